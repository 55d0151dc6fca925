// The RF start checks against the simulator: one case per outcome, with its trace lines in
// order, the repeater controls it leaves and the network folder file it writes.
#include "rf_panel_support.h"

#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "link/transfer_result.h"
#include "platform/clock.h"
#include "rf/display/frmAddressProg.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "rf/engine/modRFSubs.h"
#include "shell/modErrInfo.h"
#include "support/foreign_scanner.h"
#include "texts/clsLanguageProcess.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

using namespace rfpanel_test;

namespace {

const QString kRead = QString::fromUtf8("Lire l'addresse RF du PAN maître");
const QString kCheck = QString::fromUtf8("Vérifier les PANs répétiteurs");
const QString kMissing = QString::fromUtf8("Erreur: Fichier PAN adresse non trouvée!");
const QString kChanged = QString::fromUtf8("Erreur: Adresse PAN changée!");
const QString kControls = QString::fromUtf8("Créer des controles de PANs répétiteurs");
const QString kLimit = QString::fromUtf8("Erreur: Adresse PAN dépasse sa limite!");
const QString kList = QString::fromUtf8("Créer le fichier-liste");
const QString kFolder = QString::fromUtf8("Mise à jour du fichier de dossier de réseau");

enum class Saved { None, Same, Other_IEEE, Damaged };
enum class Share { None, Reachable, Unreachable };

struct Case {
    const char* name;
    RF_Block module;
    Saved saved;
    Share share;
    int result;
    QStringList traces;
    int repeater_count;   // -1: not set by the checks
    int last_label;       // highest repeater label element made on the panel, 0 none
};

RF_Block vehicle_module() {
    RF_Block b;
    b.RFEN = 1;
    b.RFAD.Vehicle_Number = 25;
    return b;
}

class StartChecks : public PanelModuleTest {};

}  // namespace

TEST_F(StartChecks, CaseTable) {
    const QStringList ok = {kRead, kCheck, kControls, kList, kFolder};
    const Case cases[] = {
        {"count 1", modsim::master_block(1), Saved::Same, Share::None, 0, ok, 0, 0},
        {"count 16", modsim::master_block(16), Saved::Same, Share::None, 0, ok, 15, 14},
        {"count 17", modsim::master_block(17), Saved::Same, Share::None, 78, {kRead, kCheck, kControls, kLimit}, -1, 0},
        {"not a master", vehicle_module(), Saved::Same, Share::None, 78, {kRead, kCheck}, -1, 0},
        {"IEEE differs", modsim::master_block(3), Saved::Other_IEEE, Share::None, 125, {kRead, kCheck, kChanged}, -1, 0},
        {"no PAN file", modsim::master_block(3), Saved::None, Share::None, 125, {kRead, kCheck, kMissing}, -1, 0},
        {"unreadable PAN file", modsim::master_block(3), Saved::Damaged, Share::None, 125, {kRead, kCheck, kChanged}, -1, 0},
        {"network folder reachable", modsim::master_block(3), Saved::Same, Share::Reachable, 0, ok, 2, 1},
        {"network folder unreachable", modsim::master_block(3), Saved::Same, Share::Unreachable, 0, ok, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each case: the last case's controls, files and traces gone.
        int16_t previous = static_cast<int16_t>(Repeater_Count + 1);
        if (Repeater_Controls_Loaded != vb::False) RFPanel::Remove_Slave_PAN_Controls(previous);
        Repeater_Controls_Loaded = vb::False;
        Repeater_Count = -1;
        Saved_Master_RF_Block = RF_Block{};
        QFile::remove(modErrorLog::Scan_History_Log_Path());
        QFile::remove(modRFSubs::PAN_Address_File_Path());
        QFile::remove(modRFProcess::Network_Folder_File_Path());
        QFile::remove(modRFProcess::Local_Temp_File("KRX_vehlist.cfg"));
        answers_.msgboxes.clear();

        modsim::set_rf_block(sim(), c.module);
        RF_Block file = c.module;
        if (c.saved == Saved::Other_IEEE) file.RFAD.IEEE_Address += 1;
        if (c.saved != Saved::None) {
            ASSERT_TRUE(modRFSubs::Save_PAN_Address_File(file));
        }
        if (c.saved == Saved::Damaged) {
            ASSERT_TRUE(textfile::write_lines(modRFSubs::PAN_Address_File_Path(), {"x", " 1 "}));
        }

        const QString root = QDir(testenv::root()).filePath(c.share == Share::Reachable ? "share" : "gone");
        Network_Folder = Network_Folder_Setting{};
        if (c.share != Share::None) {
            if (c.share == Share::Reachable) {
                QDir().mkpath(root);
                modRFProcess::Create_Backup_Tree(root);
            }
            Network_Folder.Root_Path = root;
            modRFProcess::Set_Network_Folder(Network_Folder);
            Network_Folder.Enabled = vb::True;  // the last run viewed
            Client_File_Path = QDir(testenv::root()).filePath("KRX_CLIENT.CFG");
            ASSERT_TRUE(textfile::write_lines(Client_File_Path, {"ABC"}));
        }

        EXPECT_EQ(modRFProcess::Check_RF_Network_At_Start(), c.result);
        EXPECT_EQ(trace_texts(), c.traces);
        EXPECT_EQ(Module_RF_Block, c.module);
        EXPECT_EQ(Current_Config.RF, c.module);
        EXPECT_FALSE(frmAddressProg_().is_loaded());
        EXPECT_TRUE(answers_.msgboxes.empty());
        EXPECT_EQ(Repeater_Count, c.repeater_count);
        EXPECT_EQ(Repeater_Controls_Loaded, c.repeater_count >= 0 ? vb::True : vb::False);
        if (c.last_label > 0) {
            EXPECT_NE(frmConfig_().find_control(QStringLiteral("lblSlavePAN%1").arg(c.last_label)), nullptr);
            EXPECT_NE(frmRFShow_().find_control("shpPanStatus", c.last_label), nullptr);
        }
        EXPECT_EQ(frmConfig_().find_control(QStringLiteral("lblSlavePAN%1").arg(c.last_label + 1)), nullptr);
        if (c.result == 0) {
            EXPECT_EQ(Saved_Master_RF_Block, c.module);
            EXPECT_TRUE(QFileInfo::exists(modRFProcess::Local_Temp_File("KRX_vehlist.cfg")));
        }
        if (c.result != 125) {
            EXPECT_EQ(frmRFShow_().staRFShow(1).Panels(11).Text(), Network_Folder.Root_Path);
        }
        if (c.share != Share::None) {
            // This computer scans: the choice is written with the visualisation flag off.
            EXPECT_EQ(Network_Folder.Enabled, vb::False);
            EXPECT_EQ(textfile::read_lines(modRFProcess::Network_Folder_File_Path()).value_or(QStringList()).value(1), "False");
            EXPECT_EQ(QFileInfo::exists(QDir(root).filePath("Brenmore Technologie/KestrelOn/Temp/KRX_CLIENT.CFG")),
                      c.share == Share::Reachable);
        }
    }
}

// Another copy of the RF edition scans into the chosen network folder (its scanner file keeps
// beating): the start checks tell the user with message 133, publish nothing over it (no client
// file, no Temp files), and let this program scan all the same.
TEST_F(StartChecks, AnotherScannerOnTheNetworkFolderIsReportedNotOverwritten) {
    const RF_Block master = modsim::master_block(1);
    modsim::set_rf_block(sim(), master);
    ASSERT_TRUE(modRFSubs::Save_PAN_Address_File(master));
    const QString root = QDir(testenv::root()).filePath("share");
    QDir().mkpath(root);
    modRFProcess::Create_Backup_Tree(root);
    const QString temp = QDir(root).filePath("Brenmore Technologie/KestrelOn/Temp");
    ASSERT_TRUE(textfile::write_lines(QDir(temp).filePath("KRX_vehstatuslist.dat"), {"1", "1", "OTHER;1"}));
    ASSERT_TRUE(textfile::write_lines(modRFProcess::Local_Status_List_File(), {"1", "1", "12;1"}));
    Client_File_Path = QDir(testenv::root()).filePath("KRX_CLIENT.CFG");
    ASSERT_TRUE(textfile::write_lines(Client_File_Path, {"ABC"}));
    Network_Folder = Network_Folder_Setting{};
    Network_Folder.Root_Path = root;
    modRFProcess::Set_Network_Folder(Network_Folder);
    modRFProcess::Scanner_Beat_Ms() = 100;
    modRFProcess::Scanner_Watch_Ms() = 600;
    testenv::Foreign_Scanner other(temp, 50);
    answers_.msgboxes.clear();

    EXPECT_EQ(modRFProcess::Check_RF_Network_At_Start(), 0);
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, modErrInfo::Message_For(133, LanguageProcess().LanguageID).Prompt);
    EXPECT_FALSE(QFileInfo::exists(QDir(temp).filePath("KRX_CLIENT.CFG")));
    modRFProcess::Publish_Temp_Files();
    EXPECT_EQ(*textfile::read_lines(QDir(temp).filePath("KRX_vehstatuslist.dat")), (QStringList{"1", "1", "OTHER;1"}));
    EXPECT_TRUE(trace_texts().join('\n').contains(QString::fromUtf8("dossier simulation utilisé par un autre programme")));
    // This computer scans: its choice file says so.
    EXPECT_EQ(textfile::read_lines(modRFProcess::Network_Folder_File_Path()).value_or(QStringList()).value(1), "False");
    modRFProcess::Release_Network_Folder();
}

// The master's radio block not read (its replies out of step: a line more after every reply of
// one of its bytes; or no reply at all): the checks say what the read found, 149 or 21, and no
// more. Never "not a master" (78) for a module whose block was not read, and the scan does not
// start; the block the program knew stays.
TEST_F(StartChecks, ABlockNotReadIsToldAsSuchAndJudgedNoFurther) {
    const RF_Block master = modsim::master_block(3);
    modsim::set_rf_block(sim(), master);
    ASSERT_TRUE(modRFSubs::Save_PAN_Address_File(master));
    const int language = LanguageProcess().LanguageID;
    const QString out_of_step =
        Transfer_Result::Out_Of_Step_Message_Info(Transfer_Result::Not_Done::Radio_Address, language).Prompt;
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "a silent module" : "a line more after every reply of RFAD?6");
        Module_RF_Block = RF_Block{};
        if (silent) sim().set_fault(modsim::Fault::NoReply);
        else sim().set_extra_line("RFAD?6", "77", 5, 0);
        answers_.msgboxes.clear();
        EXPECT_EQ(modRFProcess::Check_RF_Network_At_Start(), modRFProcess::Start_Check_Not_Read);
        sim().clear_extra_line("RFAD?6");
        sim().set_fault(modsim::Fault::None);
        EXPECT_EQ(answers_.prompts(), QStringList{silent ? modErrInfo::Message_For(21, language).Prompt : out_of_step});
        EXPECT_EQ(Module_RF_Block, RF_Block{});
        EXPECT_FALSE(frmAddressProg_().is_loaded());
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
    }
}
