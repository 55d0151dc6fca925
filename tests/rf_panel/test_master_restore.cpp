// The simulator as an RF master and the restore of the saved master settings against it.
#include "rf_panel_support.h"

#include "link/clsDULoad.h"
#include "module_sim/module_sim.h"
#include "module_sim/rf_fleet.h"
#include "module_sim/sim_runner.h"
#include "rf/engine/modRFSubs.h"
#include "shell/modErrInfo.h"
#include "support/test_env.h"
#include "texts/clsLanguageProcess.h"

#include <gtest/gtest.h>

using rfpanel_test::trace_texts;

namespace {

class MasterRestore : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        testenv::ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        QDir().mkpath(QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn/Temp"));
        master = modsim::master_block(3);
        Saved_Master_RF_Block = master;
    }
    // Frames other than queries ("XXXX?" with an optional index) since the last clear.
    QStringList non_queries() {
        QStringList out;
        for (const QString& f : frames())
            if (!f.contains('?')) out << f;
        return out;
    }
    RF_Block master;
};

}  // namespace

TEST(RFMasterSimulator, NoMasterByDefaultAndTheOptionMakesOne) {
    modsim::Options o;
    QString error;
    bool help = false;
    ASSERT_TRUE(modsim::parse_options({"--rf-master", "4"}, o, &error, &help)) << error.toStdString();
    EXPECT_EQ(o.rf_master_pans, 4);
    EXPECT_FALSE(modsim::parse_options({"--rf-master", "x"}, o, &error, &help));
    modsim::SimRunner plain;
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(modsim::rf_block(plain.sim()), RF_Block{});
    modsim::Options four = testenv::fast_sim_options();
    four.rf_master_pans = 4;
    modsim::SimRunner master(four);
    ASSERT_TRUE(master.ok());
    EXPECT_EQ(modsim::rf_block(master.sim()), modsim::master_block(4));
    modsim::Fleet fleet(master.sim());
    EXPECT_EQ(fleet.control("rfforget"), "OK");
    EXPECT_EQ(modsim::rf_block(master.sim()), RF_Block{});
    EXPECT_EQ(fleet.control("rfmaster 2"), "OK");
    EXPECT_EQ(modsim::rf_block(master.sim()), modsim::master_block(2));
    EXPECT_EQ(fleet.control("rfmaster 0"), "ERR bad PAN count");
}

// The block written over the link stays in the module and reads back the same.
TEST_F(MasterRestore, TheModuleKeepsWhatItIsSent) {
    EXPECT_TRUE(DULoad().Upload_RF_Block(master).All_Taken());
    EXPECT_EQ(modsim::rf_block(sim()), master);
    EXPECT_EQ(DULoad().Download_RF_Block().value, master);
}

TEST_F(MasterRestore, EqualBlockOnlyReads) {
    modsim::set_rf_block(sim(), master);
    sim().clear_frames();
    modRFSubs::Restore_Master_PAN_Address();
    const QStringList sent = frames();
    ASSERT_FALSE(sent.isEmpty());
    for (const QString& f : sent) EXPECT_TRUE(f.contains('?')) << f.toStdString();
    EXPECT_TRUE(sent.contains("RFAD?7"));
    EXPECT_FALSE(trace_texts().contains(QString::fromUtf8("Do_Wakeup_Scan - Erreur: Adresse PAN maître changée!")));
}

// A module that forgot its settings gets the saved ones back.
TEST_F(MasterRestore, DifferentBlockIsWrittenBack) {
    modsim::forget_rf_block(sim());
    Current_Config.RF = RF_Block{};
    sim().clear_frames();
    modRFSubs::Restore_Master_PAN_Address();
    const QStringList sets = non_queries();
    EXPECT_EQ(sets, (QStringList{"RFEN1", "RFLA0", "RFNP1", "RFPA4660", "RFAD3", "RFAD320", "RFAD513", "RFAD796",
                                 "RFAD1024", "RFAD1281", "RFAD1537", "RFAD1793"}))
        << frames().join(' ').toStdString();
    // The upload starts with its board check, after the reads.
    EXPECT_EQ(frames().count("TEST?"), 2);
    EXPECT_EQ(modsim::rf_block(sim()), master);
    EXPECT_EQ(Module_RF_Block, master);
    EXPECT_EQ(Current_Config.RF, master);
    EXPECT_TRUE(trace_texts().contains(QString::fromUtf8("Do_Wakeup_Scan - Erreur: Adresse PAN maître changée!")));
}

TEST_F(MasterRestore, NothingWithoutAModuleOrWithoutASavedMaster) {
    modsim::forget_rf_block(sim());
    Saved_Master_RF_Block = RF_Block{};  // nothing was ever saved: the radio is not wiped
    sim().clear_frames();
    modRFSubs::Restore_Master_PAN_Address();
    EXPECT_TRUE(frames().isEmpty());
    Saved_Master_RF_Block = master;
    Program_State.Connected = vb::False;
    modRFSubs::Restore_Master_PAN_Address();
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_EQ(modsim::rf_block(sim()), RF_Block{});
}

// A module that does not take the saved settings keeps its own: the program records what the
// module holds, not what it wished, traces it and tells the user. Refused (known in step), the
// block is read back and the message names the value refused and the one the module keeps
// (151); not confirmed (a line more after every reply to the PAN id), the block read before the
// write is kept (152).
TEST_F(MasterRestore, ABlockTheModuleDoesNotTakeIsToldAndTheRecordKeepsTheModules) {
    LanguageProcess().LanguageID = 0;
    RF_Block pan_refused = master;
    pan_refused.RFPA = 0;
    struct Case {
        const char* what;
        bool refused;  // else a line more after each reply to "RFPA4660"
        int message;
        QString sent, kept;    // the message's values in words
        RF_Block record;       // Module_RF_Block and Current_Config.RF after
        int32_t module_pan;    // the PAN id the module holds after
    };
    const Case cases[] = {
        {"PAN id refused", true, 151, "RF Application, PAN ID: 4660", "0", pan_refused, 0},
        // The module took it, but never in step: the program cannot know it.
        {"PAN id not confirmed", false, 152, {}, {}, RF_Block{}, 4660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modsim::forget_rf_block(sim());
        Module_RF_Block = RF_Block{};
        Current_Config.RF = RF_Block{};
        if (c.refused) sim().set_reply("RFPA4660", "ERRO\r");
        else sim().set_extra_line("RFPA4660", "OK", 5, 0);
        answers_.msgboxes.clear();
        sim().clear_frames();
        const auto not_restored = [] { return trace_texts().filter(QString::fromUtf8("Adresse PAN maître non rétablie")).size(); };
        const qsizetype traced = not_restored();
        modRFSubs::Restore_Master_PAN_Address();
        sim().clear_reply("RFPA4660");
        sim().clear_extra_line("RFPA4660");
        EXPECT_TRUE(frames().contains("RFPA4660")) << frames().join(' ').toStdString();
        EXPECT_EQ(modsim::rf_block(sim()).RFPA, c.module_pan);
        if (c.refused) {
            EXPECT_EQ(modsim::rf_block(sim()), pan_refused);
        }
        EXPECT_EQ(Module_RF_Block, c.record);
        EXPECT_EQ(Current_Config.RF, c.record);
        EXPECT_FALSE(trace_texts().contains(QString::fromUtf8("Do_Wakeup_Scan - Erreur: Adresse PAN maître changée!")));
        EXPECT_EQ(not_restored(), traced + 1);
        ASSERT_EQ(answers_.msgboxes.size(), 1u);
        EXPECT_EQ(answers_.msgboxes[0].title, modErrInfo::Message_For(c.message, 0).Title);
        if (!c.sent.isEmpty()) {
            EXPECT_EQ(answers_.msgboxes[0].prompt, testenv::prompt_of(c.message).arg(c.sent, c.kept));
        }
    }
}
