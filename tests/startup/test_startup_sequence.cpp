// The start-up sequence of the three editions, run in this process against the module
// simulator on a real pseudo-terminal, or with no serial port at all.
#include "startup_support.h"
#include "link/modKestrelOn_status.h"

#include "support/test_env.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "link/default_image.h"
#include "config/modKestrelOn_units.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/clsFormCtrl1.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "link/module_serial.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace startup_test;

namespace {

QString prompt_of(int number) { return modErrInfo::Message_For(number, 1).Prompt; }

bool shown(const forms::ScriptedAnswerer& answers, int number) {
    return answers.prompts().contains(prompt_of(number));
}

// Writes the settings file as a user left it: English (0) or French (1), metric (0) or US (1).
void Write_Settings(int language, int units) {
    QDir().mkpath(paths::app_folder());
    General_Settings s = modKestrelOn::Default_General_Settings();
    s.Current_Language = static_cast<uint8_t>(language);
    s.Unit_System = static_cast<uint8_t>(units);
    ASSERT_TRUE(modKRXFiling::Write_General_Settings(s));
}

// The simulator answers as a master PAN whose PAN count is 1.
void Make_Master(modsim::Simulator& sim) {
    sim.set_reply("RFEN?", "1\r");
    sim.set_reply("RFNP?", "1\r");
    sim.set_reply("RFAD?0", "1\r");
}

RF_Block Master_Block() {
    RF_Block b;
    b.RFEN = 1;
    b.RFNP = 1;
    b.RFAD.Vehicle_Number = 1;
    return b;
}

struct Edition_Case {
    EditionKind kind;
    bool simulator;
};

std::string case_name(const ::testing::TestParamInfo<Edition_Case>& info) {
    return std::string(Edition_Name(info.param.kind)) + (info.param.simulator ? "_WithSimulator" : "_NoPort");
}

}  // namespace

class StartupEditions : public Flushing_Test<::testing::TestWithParam<Edition_Case>> {};

// First start of each edition: trace, files created, the edition's main window and, for the RF
// edition, the automatic connection with its RF tail.
TEST_P(StartupEditions, FirstStart) {
    const Edition_Case c = GetParam();
    Edition_Scope edition_scope(c.kind);
    std::unique_ptr<modsim::SimRunner> sim;
    std::unique_ptr<Ports> no_port;
    if (c.simulator) {
        sim = std::make_unique<modsim::SimRunner>();
        ASSERT_TRUE(sim->ok());
    } else {
        no_port = std::make_unique<Ports>(QStringList{});
    }
    forms::ScriptedAnswerer answers;
    answers.push_input("ABC");

    const uint64_t frames_before = Transport_State.Frames_Written;
    ASSERT_TRUE(Start_Program());

    const QStringList trace = Trace_Texts();
    ASSERT_GE(trace.size(), 3);
    EXPECT_EQ(trace[0], "Ouverture du programme");
    EXPECT_EQ(trace[1], QString::fromUtf8("Initialisation de paramètres"));
    EXPECT_EQ(trace[2], QString::fromUtf8("Initialisation de paramètres de configuration"));
    EXPECT_TRUE(trace.contains(QString::fromUtf8("Sélection du langage et d'unité de mesure")));

    // Settings and client files created on the first start, the client code asked once.
    ASSERT_EQ(answers.inputs.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(App_File("KRX_GENCONF.ini")));
    EXPECT_EQ(textfile::read_lines(App_File("KRX_CLIENT.CFG")).value_or(QStringList()).value(0), "ABC");
    EXPECT_EQ(Program_State.Initialising, vb::False);
    EXPECT_EQ(LanguageProcess().LanguageID, 1);  // the default settings are French

    frmConfig& config = frmConfig_();
    switch (c.kind) {
    case EditionKind::RF: {
        frmRFShow& rf = frmRFShow_();
        EXPECT_TRUE(rf.Visible());
        EXPECT_FALSE(config.Visible());
        EXPECT_EQ(config.tabConfig->TabCount(), 6);
        EXPECT_EQ(config.tabConfig->SelectedIndex(), 6);
        EXPECT_TRUE(QFileInfo::exists(Temp_File("KRX_Systray.dat")));
        EXPECT_EQ(Startup_Completed, vb::True);
        EXPECT_FALSE(modKestrelOn::Live_Readings_Running());
        if (c.simulator) {
            // Connected to the simulator, which is no master PAN: message 78, no scan.
            EXPECT_EQ(Program_State.Connected, vb::True);
            EXPECT_TRUE(shown(answers, 78));
            EXPECT_FALSE(shown(answers, 128));
            EXPECT_EQ(RF_WakeupScan_Status, vb::False);
            EXPECT_TRUE(trace.contains(QString::fromUtf8("Lire l'addresse RF du PAN maître")));
        } else {
            // No module and no backup folder choice: message 128 (OK opens the folder choice,
            // which is cancelled here).
            EXPECT_EQ(Program_State.Connected, vb::False);
            EXPECT_TRUE(shown(answers, 128));
            EXPECT_EQ(answers.files.size(), 1u);
            // The choice ran as the menu command does: its trace line is written.
            EXPECT_TRUE(trace.contains("Configurer le dossier simulation"));
            EXPECT_EQ(Network_Folder.Enabled, vb::False);
        }
        EXPECT_TRUE(trace.contains(QString::fromUtf8("Préparer l'affichage de la page principale")));
        break;
    }
    case EditionKind::Quick:
    case EditionKind::Standard: {
        // The configuration window is the main window, at the screen's top left; no automatic
        // connection.
        EXPECT_TRUE(config.Visible());
        EXPECT_EQ(config.Left(), 0);
        EXPECT_EQ(config.Top(), 0);
        EXPECT_EQ(Program_State.Connected, vb::False);
        EXPECT_FALSE(QFileInfo::exists(Temp_File("KRX_Systray.dat")));
        EXPECT_TRUE(answers.msgboxes.empty());
        EXPECT_FALSE(trace.contains("Auto - connecter le module"));
        // Only the quick edition's COM-port check tool (a program of its own) tests the board at
        // start-up; the program itself sends nothing and leaves the port closed. It is judged by its
        // own link: beside the suite's other programs a pseudo-terminal's name is soon reused,
        // and the line may carry what another program sends to the name it held before.
        EXPECT_EQ(Transport_State.Frames_Written, frames_before);
        EXPECT_FALSE(Module_Serial_Control().PortOpen());
        if (sim && c.kind == EditionKind::Quick) EXPECT_TRUE(sim->sim().frame_texts().contains("TEST?"));
        if (c.kind == EditionKind::Quick) {
            EXPECT_EQ(config.tabConfig->TabCount(), 4);
            EXPECT_EQ(Program_State.Compact_View, vb::True);
            EXPECT_EQ(FormCtrl1().Compact_Shown, vb::True);
            // The COM-port check tool ran with the language in its settings file.
            EXPECT_EQ(textfile::read_lines(App_File("LinkProbe.ini")).value_or(QStringList()), QStringList{"1"});
        } else {
            EXPECT_EQ(config.tabConfig->TabCount(), 5);
            EXPECT_EQ(Program_State.Compact_View, vb::False);
            EXPECT_FALSE(QFileInfo::exists(App_File("LinkProbe.ini")));
        }
        break;
    }
    }
    // Every event of every window's controls has one binding: none replaced another (the first
    // would have been dead code).
    QStringList twice;
    for (forms::Form* form : forms::Forms())
        for (forms::Control* control : form->Controls())
            for (const auto& [event, count] : control->event_bind_counts())
                if (count > 1)
                    twice << QStringLiteral("%1.%2(%3).%4 x%5")
                                 .arg(form->Name(), control->Name())
                                 .arg(control->Index())
                                 .arg(event)
                                 .arg(count);
    EXPECT_TRUE(twice.isEmpty()) << twice.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllEditions, StartupEditions,
                         ::testing::Values(Edition_Case{EditionKind::RF, true}, Edition_Case{EditionKind::RF, false},
                                           Edition_Case{EditionKind::Quick, true},
                                           Edition_Case{EditionKind::Quick, false},
                                           Edition_Case{EditionKind::Standard, true},
                                           Edition_Case{EditionKind::Standard, false}),
                         case_name);

class StartupLanguage : public Flushing_Test<::testing::TestWithParam<EditionKind>> {};

// The saved language and unit system are applied once start-up ends, after French was
// applied first; the previous trace becomes the backup.
TEST_P(StartupLanguage, SavedLanguageAndUnitsRestored) {
    Edition_Scope edition_scope(GetParam());
    Ports no_port({});
    Write_Settings(0, 1);
    QDir().mkpath(paths::app_folder());
    ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("XYZ")));
    QDir().mkpath(paths::sub_folder("Temp"));
    ASSERT_TRUE(textfile::write_lines(Temp_File("ScanHistoric.log"), {"previous run"}));
    forms::ScriptedAnswerer answers;
    answers.push_msgbox(forms::vbCancel);  // message 128 in the RF edition

    ASSERT_TRUE(Start_Program());

    EXPECT_TRUE(answers.inputs.empty());  // the client file was there
    EXPECT_EQ(Current_Client.Client_Code, "XYZ");
    EXPECT_EQ(textfile::read_lines(Temp_File("ScanHistoric.bck")).value_or(QStringList()), QStringList{"previous run"});
    EXPECT_EQ(Trace_Texts().value(0), "Ouverture du programme");
    EXPECT_TRUE(Trace_Texts().contains(QString::fromUtf8("Initialisation de paramètres de langages")));

    EXPECT_EQ(LanguageProcess().LanguageID, 0);
    frmConfig& config = frmConfig_();
    EXPECT_TRUE(config.mnuLangue(0).Checked());
    EXPECT_FALSE(config.mnuLangue(1).Checked());
    EXPECT_EQ(Current_Config_File.Caption, "New configuration");
    EXPECT_EQ(config.staKrx->Panels(6).Text(), "New configuration");
    EXPECT_TRUE(config.mnuUnitSystem(1).Checked());
    EXPECT_FALSE(config.mnuUnitSystem(0).Checked());
    EXPECT_EQ(Temperature_Unit_Limits[0], 4.0f);
    EXPECT_EQ(Temperature_Unit_Limits[1], 134.0f);
    if (GetParam() == EditionKind::Quick) {
        EXPECT_EQ(textfile::read_lines(App_File("LinkProbe.ini")).value_or(QStringList()), QStringList{"0"});
    }
}

INSTANTIATE_TEST_SUITE_P(AllEditions, StartupLanguage,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const ::testing::TestParamInfo<EditionKind>& info) {
                             return std::string(Edition_Name(info.param));
                         });

class StartupFiles : public Flushing_Test<> {
protected:
    Edition_Scope edition_scope{EditionKind::Standard};
    Ports no_port{{}};
    forms::ScriptedAnswerer answers;

    void SetUp() override {
        QDir().mkpath(paths::app_folder());
        ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
    }
};

// The edition's default configuration file becomes Current_Config and the window's copy.
TEST_F(StartupFiles, DefaultConfigurationFileIsRead) {
    Config_Image image = modKestrelOn::Default_Config_Image();
    image.Config.General.DMAP = 5;
    image.Config.Start.STPO = 3;
    modKRXFiling::Write_Config_File(App_File("KRXCStandardDefault.krx"), image);
    const Config_Image expected = modKRXFiling::Read_Config_File(App_File("KRXCStandardDefault.krx"));

    ASSERT_TRUE(Start_Program());

    EXPECT_TRUE(answers.msgboxes.empty());
    EXPECT_EQ(Current_Config, expected);
    EXPECT_EQ(frmConfig_().Loaded_Config, expected);
    EXPECT_EQ(Current_Config.Config.General.DMAP, 5);
}

// On the first start the shipped default file of the edition is installed in the program's
// folder and read.
TEST_F(StartupFiles, ShippedDefaultFileIsInstalledAndRead) {
    for (EditionKind kind : {EditionKind::Standard, EditionKind::Quick}) {
        SCOPED_TRACE(Edition_Name(kind));
        reset_globals_for_tests();
        SetUp();
        forms::ScriptedAnswerer local_answers;
        Edition_Scope scope(kind);
        const QString file = App_File(edition().Default_Config_File);
        QFile::remove(file);
        ASSERT_TRUE(Start_Program());
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_TRUE(local_answers.msgboxes.empty());
        EXPECT_EQ(Current_Config, modKRXFiling::Read_Config_File(file));
        EXPECT_EQ(frmConfig_().Loaded_Config, Current_Config);
        Flush_Events();
    }
}

// A damaged default file is reported (message 69) and the start-up goes on with the default
// image; a missing one keeps the default image without a message.
TEST_F(StartupFiles, DamagedDefaultConfigurationKeepsTheDefaultImage) {
    ASSERT_TRUE(textfile::write_lines(App_File("KRXCStandardDefault.krx"), {"Nom du fichier", "Version: 2809", "x"}));

    ASSERT_TRUE(Start_Program());

    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].prompt, prompt_of(69));
    EXPECT_EQ(Current_Config, modKestrelOn::Default_Config_Image());
    EXPECT_EQ(frmConfig_().Loaded_Config, Current_Config);
    EXPECT_EQ(Program_State.Initialising, vb::False);
    EXPECT_TRUE(frmConfig_().Visible());
}

TEST_F(StartupFiles, MissingDefaultConfigurationKeepsTheDefaultImage) {
    // No shipped files to install either.
    const QByteArray shipped = qgetenv("KESTRELON_DATA");
    QDir().mkpath(testenv::root() + "/no-data");
    qputenv("KESTRELON_DATA", (testenv::root() + "/no-data").toLocal8Bit());
    const bool started = Start_Program();
    qputenv("KESTRELON_DATA", shipped);
    ASSERT_TRUE(started);
    EXPECT_TRUE(answers.msgboxes.empty());
    EXPECT_EQ(Program_State.Config_File_Missing, vb::True);
    EXPECT_EQ(Current_Config, modKestrelOn::Default_Config_Image());
}

// Cancelling the client code prompt ends the program during its start-up.
TEST_F(StartupFiles, CancelledClientCodeEndsTheProgram) {
    QFile::remove(App_File("KRX_CLIENT.CFG"));
    answers.push_input_cancel();
    EXPECT_FALSE(Start_Program());
    EXPECT_FALSE(QFileInfo::exists(App_File("KRX_CLIENT.CFG")));
}

// The run-time controls the window receives events from, in binding order.
TEST_F(StartupFiles, RunTimeControlsAreBoundInOrder) {
    ASSERT_TRUE(Start_Program());
    const auto& form_bindings = modKestrelOn::Bound_Form_Controls();
    ASSERT_EQ(form_bindings.size(), 34u);
    const char* expected[] = {"txtClimTCold",  "txtClimTHot",        "chkHotStartByText", "txtHotStartText",
                              "chkAcquiMode",  "chkPulseInpStart",   "chkPulseInpStop",   "cmdShowFIDInputs",
                              "cboStartInput", "cboStartOffInput",   "chkWithStartOffInput", "txtSTPDelay",
                              "cboNonRPMInput", "cmdAntivolAdvanced", "chkAntivolNoInput", "chkAntvResetIdle",
                              "chkAntvDelay2MMode", "txtTMRDelay",   "txtloBATDelay",     "chkAsIGNREL1",
                              "chkAsIGNREL2",  "chkAsIGNREL3",       "chkEquipmentREL1",  "chkEquipmentREL2",
                              "chkEquipmentREL3", "chkVDNCoolingStart", "txtVDNStopTin",  "cmdShowKlessStopInput",
                              "cboSTPUSEInput", "cmdShowBrakeFrame", "cboBRAKEOutput",    "cboBRAKEInput",
                              "optKlessIGNActiveMode0", "optKlessIGNActiveMode1"};
    for (size_t i = 0; i < form_bindings.size(); ++i) {
        EXPECT_EQ(form_bindings[i].Name, expected[i]) << i;
        ASSERT_NE(form_bindings[i].Control, nullptr) << expected[i];
        EXPECT_EQ(form_bindings[i].Control, frmConfig_().find_control(expected[i])) << expected[i];
    }
    EXPECT_EQ(form_bindings[15].Events, "");  // chkAntvResetIdle: no event handled
    const auto& rf_bindings = modKestrelOn::Bound_RF_Panel_Controls();
    ASSERT_EQ(rf_bindings.size(), 15u);
    EXPECT_EQ(rf_bindings.front().Name, "cmdConnectRF");
    for (const auto& b : rf_bindings) EXPECT_NE(b.Control, nullptr) << b.Name.toStdString();
    // Menu elements made at start-up.
    frmConfig& f = frmConfig_();
    EXPECT_TRUE(f.mnuInterface.exists(1));
    const bool french = LanguageProcess().LanguageID == 1;  // captioned again by the language
    EXPECT_EQ(f.mnuInterface(1).Caption(), french ? "Interface manuelle 2" : "Manual Interface 2");
    EXPECT_TRUE(f.cmdAPPUpload.exists(1));
    EXPECT_EQ(f.cmdAPPUpload(1).Caption(), french ? "-->ORDI" : "-->PC");
    EXPECT_EQ(f.cmdAPPUpload(1).Left(), f.cmdAPPUpload(0).Left() + f.cmdAPPUpload(0).Width() + 200);
    EXPECT_TRUE(f.mnuFTDIPort.exists(1));
    EXPECT_FALSE(f.mnuFTDIPort(1).Visible());
    EXPECT_EQ(f.lblVersion(1).Caption(), "Software : 2.4.106");
    EXPECT_EQ(f.Software_Version_Number, 24106);
    EXPECT_EQ(Port_Reassign_Tool_Path, QDir(paths::executable_folder()).filePath("SlotShifter"));
}

// ---- The RF edition's tail ---------------------------------------------------------------------

class StartupRF : public Flushing_Test<> {
protected:
    Edition_Scope edition_scope{EditionKind::RF};
    forms::ScriptedAnswerer answers;

    void SetUp() override {
        QDir().mkpath(paths::sub_folder("Temp"));
        ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
    }
};

// A master PAN matching the PAN address file: no message, the vehicle list and status list are
// written and published, the wake-up scan starts with its watchdog.
TEST_F(StartupRF, MasterPanStartsTheScan) {
    modsim::SimRunner sim;
    ASSERT_TRUE(sim.ok());
    Make_Master(sim.sim());
    ASSERT_TRUE(modRFProcess::Save_PAN_Address_File(Master_Block()));
    const QString root = testenv::root() + "/share";
    QDir().mkpath(root);
    modRFProcess::Create_Backup_Tree(root);
    Network_Folder_Setting folder;
    folder.Root_Path = root;
    modRFProcess::Set_Network_Folder(folder);
    ASSERT_TRUE(modRFProcess::Write_Network_Folder_File(folder));

    ASSERT_TRUE(Start_Program());

    EXPECT_TRUE(answers.msgboxes.empty()) << answers.prompts().join(" / ").toStdString();
    EXPECT_EQ(Program_State.Connected, vb::True);
    EXPECT_EQ(Module_RF_Block, Master_Block());
    EXPECT_EQ(RF_WakeupScan_Status, vb::True);
    EXPECT_TRUE(frmRFShow_().tmrMonitoring->running());
    EXPECT_FALSE(frmRFShow_().tmrSimulationClock->running());
    EXPECT_EQ(Network_Folder.Enabled, vb::False);
    EXPECT_EQ(textfile::read_lines(Temp_File("KRX_vehlist.cfg")).value_or(QStringList()), QStringList{"0"});
    EXPECT_EQ(textfile::read_lines(Temp_File("KRX_vehstatuslist.dat")).value_or(QStringList()),
              (QStringList{"0", "0"}));
    EXPECT_TRUE(QFileInfo::exists(Network_Status_List_File));
    EXPECT_TRUE(QFileInfo::exists(QDir(Network_Folder.Temp_Path).filePath("KRX_CLIENT.CFG")));
    EXPECT_EQ(textfile::read_lines(modRFProcess::Network_Folder_File_Path()).value_or(QStringList()).value(1),
              "False");
}

// A PAN address file that differs from the module: message 125, no scan.
TEST_F(StartupRF, ChangedPanAddressStopsTheScan) {
    modsim::SimRunner sim;
    ASSERT_TRUE(sim.ok());
    Make_Master(sim.sim());
    RF_Block saved = Master_Block();
    saved.RFAD.IEEE_Address = 65793;
    ASSERT_TRUE(modRFProcess::Save_PAN_Address_File(saved));

    ASSERT_TRUE(Start_Program());

    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].prompt, prompt_of(125));
    EXPECT_EQ(RF_WakeupScan_Status, vb::False);
    EXPECT_TRUE(Trace_Texts().contains(QString::fromUtf8("Erreur: Adresse PAN changée!")));
    EXPECT_FALSE(QFileInfo::exists(Temp_File("KRX_vehstatuslist.dat")));
}

// No module and a valid backup folder choice: the visualisation mode, no message.
TEST_F(StartupRF, NoModuleWithBackupFolderStartsTheVisualisation) {
    Ports no_port({});
    const QString root = testenv::root() + "/share";
    QDir().mkpath(root);
    modRFProcess::Create_Backup_Tree(root);
    Network_Folder_Setting folder;
    folder.Root_Path = root;
    folder.Enabled = vb::True;  // the last run was a viewer too
    modRFProcess::Set_Network_Folder(folder);
    ASSERT_TRUE(modRFProcess::Write_Network_Folder_File(folder));

    ASSERT_TRUE(Start_Program());

    EXPECT_TRUE(answers.msgboxes.empty());
    EXPECT_EQ(Network_Folder.Enabled, vb::True);
    EXPECT_EQ(textfile::read_lines(modRFProcess::Network_Folder_File_Path()).value_or(QStringList()).value(1),
              "True");
    frmRFShow& rf = frmRFShow_();
    EXPECT_TRUE(rf.tmrSimulationClock->running());
    EXPECT_FALSE(rf.tmrMonitoring->running());
    EXPECT_FALSE(rf.staRFShow(1).Visible());
    EXPECT_TRUE(rf.staRFShow(3).Visible());
    EXPECT_FALSE(rf.mnuRFShow(1).Enabled());
    // The viewer takes its files from the network folder.
    EXPECT_EQ(Vehicle_List_File, QDir(Network_Folder.Temp_Path).filePath("KRX_vehlist.cfg"));
}

// No module and no backup folder choice: Cancel on message 128 leaves the scanning mode.
TEST_F(StartupRF, NoModuleAndCancelOnMessage128) {
    Ports no_port({});
    answers.push_msgbox(forms::vbCancel);
    ASSERT_TRUE(Start_Program());
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].prompt, prompt_of(128));
    EXPECT_TRUE(answers.files.empty());
    EXPECT_EQ(Network_Folder.Enabled, vb::False);
    EXPECT_TRUE(frmRFShow_().staRFShow(1).Visible());
}
