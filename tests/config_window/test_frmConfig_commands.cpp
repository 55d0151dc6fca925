// The configuration window's menu commands driven against the module simulator.
#include "config/config_image.h"
#include "link/default_image.h"
#include "config/frmPreview.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "texts/block_words.h"
#include "link/clsSetupComm.h"
#include "link/frmInterface.h"
#include "link/module_serial.h"
#include "module_sim/param_store.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/forms.h"
#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"
#include "support/connected_module.h"

#include <gtest/gtest.h>

namespace {

class WindowCommands : public ::testing::Test {
protected:
    // $KESTRELON_PORTS as it was before the test (tests point it at their own ports).
    bool had_ports_ = qEnvironmentVariableIsSet("KESTRELON_PORTS");
    QByteArray saved_ports_ = qgetenv("KESTRELON_PORTS");
    testenv::Poll_Stopper stop_polls_;  // the connect command runs the live status poll

    void SetUp() override {
        SetupComm().Initialize_General_Communication(&Module_Serial_Control(), 16);
        CommunicationProcess().Load_MSComm(Module_Serial_Control());
        SetupComm().Checking_Validate_COM_Ports();
        SetupComm().Menu_COM_Port_Input(1);
    }
    void TearDown() override {
        if (Module_Serial_Control().PortOpen()) SetupComm().Close_Communication();
        if (had_ports_)
            qputenv("KESTRELON_PORTS", saved_ports_);
        else
            qunsetenv("KESTRELON_PORTS");
    }
};

}  // namespace

TEST_F(WindowCommands, ConnectAsksThenStoresTheModulesImage) {
    modsim::SimRunner run;
    ASSERT_TRUE(run.ok());
    Config_Image module_image = modKestrelOn::Default_Config_Image();
    module_image.Config.General.NSER = "TRUCK 12";
    module_image.Config.Idle[2].TSET = 41;
    run.sim().with_lock([&] { modsim::param_store(run.sim())->load(module_image); });

    forms::ScriptedAnswerer answers;
    answers.push_msgbox(forms::vbCancel);  // message 12 refused: nothing downloaded
    frmConfig_().mnuConnect_Click();
    ASSERT_TRUE(Program_State.Connected);
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].style % 16, forms::vbOKCancel);
    EXPECT_NE(Current_Config.Config.General.NSER.trimmed(), "TRUCK 12");

    // Connect again = disconnect, then connect and accept the download.
    frmConfig_().mnuConnect_Click();
    EXPECT_FALSE(Program_State.Connected);
    answers.push_msgbox(forms::vbOK);
    frmConfig_().mnuConnect_Click();
    ASSERT_TRUE(Program_State.Connected);
    EXPECT_EQ(Current_Config.Config.General.NSER.trimmed(), "TRUCK 12");
    EXPECT_EQ(Current_Config.Config.Idle[2].TSET, 41);
    EXPECT_EQ(answers.msgboxes.size(), 2u);  // no failure message
}

TEST_F(WindowCommands, TabBlocksGoBothWaysAndAnUnansweredBlockIsNotStored) {
    modsim::SimRunner run;
    ASSERT_TRUE(run.ok());
    Current_Config = modKestrelOn::Default_Config_Image();
    Config_Image module_image = Current_Config;
    module_image.Config.General.NSER = "VAN 3";
    run.sim().with_lock([&] { modsim::param_store(run.sim())->load(module_image); });
    forms::ScriptedAnswerer answers;
    answers.push_msgbox(forms::vbCancel);
    frmConfig_().mnuConnect_Click();
    ASSERT_TRUE(Program_State.Connected);

    frmConfig_().tabConfig->setSelectedIndex(1);
    EXPECT_EQ(frmConfig_().Download_Tab_Block(), 1);
    EXPECT_EQ(Current_Config.Config.General.NSER.trimmed(), "VAN 3");
    EXPECT_EQ(CollectProcess().Collect_Configuration().General.NSER.trimmed(), "VAN 3");

    // The module stops answering one query of the block: the block in use stays.
    Config_Record shown = CollectProcess().Collect_Configuration();
    shown.General.NSER = "VAN 4";
    CollectProcess().Show_Configuration(shown);
    frmConfig_().Upload_Tab_Block(1);
    EXPECT_EQ(run.sim().with_lock([&] { return modsim::param_store(run.sim())->vehicle_number(); }).trimmed(),
              "VAN 4");
    run.sim().set_reply("NSER?", "");
    const Config_Image before = Current_Config;
    frmConfig_().Download_Tab_Block();
    EXPECT_TRUE(Current_Config == before);
    // Message 12, 146 before the tab's upload (the configuration was not read whole from the
    // module), then the download cut off in the general block (asked twice, unanswered twice).
    ASSERT_EQ(answers.msgboxes.size(), 3u);
    EXPECT_EQ(answers.msgboxes[1].prompt, modErrInfo::Message_For(146, Program_Settings.Current_Language).Prompt);
    EXPECT_EQ(answers.msgboxes[2].prompt, modErrInfo::Message_For(clsDULoad::Download_Cut_Off_Message, Program_Settings.Current_Language)
                                              .Prompt.arg(texts::Block_In_Words("GEN", Program_Settings.Current_Language == 1)));
}

TEST_F(WindowCommands, ConnectWithoutModuleShowsTheFailure) {
    modsim::SimRunner::set_ports({"/dev/null-no-such-port"});
    forms::ScriptedAnswerer answers;
    frmConfig_().mnuConnect_Click();
    EXPECT_FALSE(Program_State.Connected);
    ASSERT_FALSE(answers.msgboxes.empty());
    Message_Info m21 = modErrInfo::Message_For(21, 0);
    Message_Info m21fr = modErrInfo::Message_For(21, 1);
    const QString shown = answers.msgboxes.back().prompt;
    EXPECT_TRUE(shown == m21.Prompt || shown == m21fr.Prompt) << shown.toStdString();
}

// The port set-up shows the link on the window: its status bar, the connect and port settings
// menus, the module commands that need the link; going down also clears the idle times box.
TEST_F(WindowCommands, ThePortSetUpShowsTheLinkOnTheWindow) {
    modsim::SimRunner run;
    ASSERT_TRUE(run.ok());
    LanguageProcess().Select_Language(0);
    frmConfig& f = frmConfig_();
    EXPECT_EQ(f.mnuSetCom(16).Caption(), "COM 16");
    auto commands = [&f] {
        QString on;
        for (forms::Control* c : {(forms::Control*)&f.mnuUpDownload.get(), (forms::Control*)&f.mnuTools.get(),
                                  (forms::Control*)&f.cmdDownload.get(), (forms::Control*)&f.cmdUpload.get(),
                                  (forms::Control*)&f.fraAllReading.get(), (forms::Control*)&f.cmdReset.get()})
            on += c->Enabled() ? "1" : "0";
        return on;
    };
    f.chkShowIdle->setValue(1);
    SetupComm().set_COMM_Port(1);
    SetupComm().Setup_Communication(true);
    ASSERT_TRUE(SetupComm().Link_Is_Connected());
    EXPECT_EQ(f.staKrx->Panels(1).Text(), "Connected");
    EXPECT_EQ(f.staKrx->Panels(2).Text(), "COM 1");
    EXPECT_EQ(f.staKrx->Panels(3).Text(), "57600,N,8,1");
    EXPECT_EQ(f.mnuConnect->Caption(), "Disconnect");
    EXPECT_FALSE(f.mnuSettings->Enabled());
    // The reading panel and "R.A.Z" follow the readings, which no page of this window runs here.
    EXPECT_EQ(commands(), "111100");
    EXPECT_EQ(f.chkShowIdle->Value(), 1);

    SetupComm().Setup_Communication(true);  // the toggle disconnects
    ASSERT_FALSE(SetupComm().Link_Is_Connected());
    EXPECT_EQ(f.staKrx->Panels(1).Text(), "Disconnected");
    EXPECT_EQ(f.mnuConnect->Caption(), "Connect");
    EXPECT_TRUE(f.mnuSettings->Enabled());
    EXPECT_EQ(commands(), "000000");
    EXPECT_EQ(f.chkShowIdle->Value(), 0);

    // The port list: the usable ports enabled, a click ticks the port and shows it.
    SetupComm().Checking_Validate_COM_Ports();
    EXPECT_TRUE(f.mnuSetCom(1).Enabled());
    EXPECT_FALSE(f.mnuSetCom(16).Enabled());
    if (f.mnuSetCom(1).Checked()) SetupComm().Menu_COM_Port_Input(1);  // chosen by the set-up: unticked
    EXPECT_FALSE(f.mnuSetCom(1).Checked());
    f.staKrx->Panels(2).setText("");
    SetupComm().Menu_COM_Port_Input(1);
    EXPECT_TRUE(f.mnuSetCom(1).Checked());
    EXPECT_EQ(f.staKrx->Panels(2).Text(), "COM 1");
}

TEST_F(WindowCommands, ListAndTerminalMenusOpenTheirWindows) {
    frmConfig_().mnuList_Click();
    EXPECT_TRUE(frmPreview_().Visible());
    EXPECT_GT(frmPreview_().lstParams->ListCount(), 700);
    frmConfig_().mnuInterface_Click(0);
    EXPECT_TRUE(frmInterface_().Visible());
}

// ---- File menu ---------------------------------------------------------------------------------

#include "config/modKRXFiling.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/modKestrelOn_values.h"

#include <QDir>
#include <QFile>

namespace {

struct FileMenu : ::testing::Test {
    void SetUp() override {
        QDir().mkpath(paths::sub_folder("ConfigData"));
        Current_Config = modKestrelOn::Default_Config_Image();
        Current_Config_File = modKestrelOn::New_Config_File_Info();
        // The vehicle number box as a shown configuration leaves it (not its design-time text).
        frmConfig_().txtnewNserie->setText(Current_Config.Config.General.NSER);
    }
    QString config_path(const QString& name) { return QDir(paths::sub_folder("ConfigData")).filePath(name); }
};

}  // namespace

TEST_F(FileMenu, SaveAsThenOpenRoundTripsAndNamesTheFile) {
    forms::ScriptedAnswerer answers;
    Current_Config.Config.Idle[1].TSET = 77;
    CollectProcess().Show_Configuration(Current_Config.Config);
    Current_Config.Config.General.NSER = "123";
    CollectProcess().Show_Configuration(Current_Config.Config);
    frmConfig_().txtnewNserie->setText("123");  // the proposed name comes from the vehicle number box
    Current_Client.Client_Code = "ABC";
    answers.push_file(config_path("truck.krx"));
    frmConfig_().mnuFileSaveAs_Click();
    ASSERT_EQ(answers.files.size(), 1u);
    EXPECT_EQ(answers.files[0].file_name, "ABC123");  // client code + vehicle number
    EXPECT_TRUE(answers.files[0].save);
    ASSERT_TRUE(QFile::exists(config_path("truck.krx")));
    EXPECT_EQ(Current_Config_File.Caption, "truck.krx");
    EXPECT_EQ(frmConfig_().staKrx->Panels(6).Text(), "truck.krx");

    // New brings the default image back (also without the default file); Open reads the file.
    frmConfig_().mnuFileNew_Click();
    EXPECT_EQ(Current_Config.Config.Idle[1].TSET, modKestrelOn::Default_Config_Image().Config.Idle[1].TSET);
    EXPECT_EQ(Current_Config_File.Saved, 0);
    answers.push_file(config_path("truck.krx"));
    frmConfig_().mnuFileOpen_Click();
    EXPECT_EQ(Current_Config.Config.Idle[1].TSET, 77);
    EXPECT_EQ(Current_Config_File.Saved, 1);
    EXPECT_EQ(CollectProcess().Collect_Configuration().Idle[1].TSET, 77);
    EXPECT_TRUE(answers.msgboxes.empty());
}

TEST_F(FileMenu, DamagedFileOnOpenKeepsTheImageInUse) {
    forms::ScriptedAnswerer answers;
    ASSERT_TRUE(textfile::write_lines(config_path("bad.krx"), {"Version", "garbage"}));
    Current_Config.Config.Idle[0].TSET = 55;
    const Config_Image before = Current_Config;
    const Config_File_Info file_before = Current_Config_File;
    answers.push_file(config_path("bad.krx"));
    frmConfig_().mnuFileOpen_Click();
    EXPECT_TRUE(Current_Config == before);
    EXPECT_TRUE(Current_Config_File == file_before);
    EXPECT_EQ(answers.msgboxes.size(), 1u);  // the reader's failure message
    EXPECT_TRUE(frmConfig_().Enabled());
}

TEST_F(FileMenu, SaveWritesNewkrxAndSettingsAndReportsAFailedWrite) {
    forms::ScriptedAnswerer answers;
    Current_Config_File.File_Path = paths::app_file("newkrx.tmp");
    Current_Config_File.Saved = 1;  // a configuration never saved goes through Save As instead
    frmConfig_().mnuFileSave_Click();
    EXPECT_TRUE(QFile::exists(paths::app_file("newkrx.tmp")));
    EXPECT_TRUE(QFile::exists(paths::app_file("KRX_GENCONF.ini")));
    EXPECT_TRUE(answers.msgboxes.empty());

    Current_Config_File.File_Path = QDir(paths::app_folder()).filePath("no/such/folder/x.krx");
    frmConfig_().mnuFileSave_Click();
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].prompt, modErrInfo::Message_For(65, Program_Settings.Current_Language).Prompt);
}

TEST_F(FileMenu, CancelledDialogsChangeNothing) {
    forms::ScriptedAnswerer answers;
    const Config_Image before = Current_Config;
    answers.push_file_cancel();
    frmConfig_().mnuFileOpen_Click();
    answers.push_file_cancel();
    frmConfig_().mnuFileSaveAs_Click();
    EXPECT_TRUE(Current_Config == before);
    EXPECT_TRUE(answers.msgboxes.empty());
    EXPECT_EQ(QDir::currentPath(), QDir(paths::app_folder()).absolutePath());
}
