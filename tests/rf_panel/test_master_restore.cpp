// The simulator as an RF master and the restore of the saved master settings against it.
#include "rf_panel_support.h"

#include "link/clsDULoad.h"
#include "module_sim/module_sim.h"
#include "module_sim/rf_fleet.h"
#include "module_sim/sim_runner.h"
#include "rf/engine/modRFSubs.h"
#include "support/test_env.h"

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
    DULoad().Upload_RF_Block(master);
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
