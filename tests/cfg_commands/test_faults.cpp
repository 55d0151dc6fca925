// The faults mended in the window's commands, each with the case that shows it: nothing replaces
// the configuration in use unless it was read whole, a save counts only once written, a failed
// upload is reported and leaves the tab changed, counters show zero only once reset, the
// application mode is never decoded from stale values, and a vehicle number names no file
// unless it is plain.
#include "commands_fixture.h"

#include "config/modKRXFiling.h"
#include "link/clsDULoad.h"
#include "link/modCommunication.h"
#include "link/serial_low_latency.h"
#include "module_sim/param_store.h"
#include "shell/clsTools.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "texts/message_lines.h"
#include "link/module_serial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

namespace {

QString config_path(const QString& name) {
    QDir().mkpath(paths::sub_folder("ConfigData"));
    return QDir(paths::sub_folder("ConfigData")).filePath(name);
}

// The window showing `image` as the configuration in use.
void In_Use(const Config_Image& image) {
    Current_Config = image;
    CollectProcess().Show_Configuration(image.Config);
}

// The upload cut-off message in English: the blocks received, the one the upload was cut off in
// (which the module holds in part), those not received; its lines kept short enough for the box.
QString Upload_Cut_Prompt(const QString& received, const QString& cut, const QString& missing) {
    return texts::Lines_Within(modErrInfo::Message_For(clsDULoad::Upload_Cut_Off_Message, 0).Prompt.arg(received, cut, missing));
}

Config_Image Marked_Image(const QString& number) {
    Config_Image image = modKestrelOn::Default_Config_Image();
    image.Config.General.NSER = number;
    image.Config.Start.STDU = 33;
    return image;
}

// ---- Open and download --------------------------------------------------------------------------

// A file Ouvrir cannot read (missing, cut short, no configuration file) is refused by its name
// and the configuration in use stays.
TEST_F(CommandsTest, OpeningAMissingOrDamagedFileKeepsTheConfigurationInUse) {
    frmConfig& f = Window(EditionKind::Standard);
    const QString truncated = config_path("short.krx");
    ASSERT_TRUE(textfile::write_lines(truncated, {"Version: 2.4.106", "12"}));
    const QString garbage = config_path("garbage.krx");
    ASSERT_TRUE(textfile::write_lines(garbage, {"Version", "garbage"}));
    for (const QString& path : {config_path("missing.krx"), truncated, garbage}) {
        In_Use(Marked_Image("INUSE1"));
        const Config_Image before = Current_Config;
        const Config_File_Info file_before = Current_Config_File;
        answers_.msgboxes.clear();
        answers_.push_file(path);
        f.mnuFileOpen_Click();
        EXPECT_TRUE(Current_Config == before) << path.toStdString();
        EXPECT_TRUE(Current_Config_File == file_before) << path.toStdString();
        EXPECT_EQ(CollectProcess().Collect_Configuration().General.NSER, "INUSE1");
        // The file cannot be opened: message 69, naming the file on a line of its own.
        EXPECT_EQ(prompts(), QStringList{QFileInfo(path).fileName() + "\r\n" + prompt(69)}) << path.toStdString();
        EXPECT_TRUE(f.Enabled());
    }
}

TEST_F(CommandsTest, AFailedOrPartialDownloadKeepsTheConfigurationInUse) {
    frmConfig& f = Window(EditionKind::RF);
    Module_Holds(Marked_Image("MODULE"));
    Connect(forms::vbCancel);
    ASSERT_NE(Program_State.Connected, vb::False);
    struct Case {
        const char* what;
        std::function<void(modsim::Simulator&)> fault;
        const char* cut_in;  // the block the download is cut off in, in words
    };
    const Case cases[] = {
        {"unanswered query", [](modsim::Simulator& s) { s.set_reply("NSER?", ""); }, "general"},
        // Garbled: no number, no reply. Once, the query is asked again once the board test is
        // answered; here the three board tests that follow are garbled too.
        {"garbled reply", [](modsim::Simulator& s) { s.set_fault(modsim::Fault::Garbled, 40, 4); }, "idle (relay 1)"},
    };
    for (const Case& c : cases) {
        In_Use(Marked_Image("INUSE2"));
        const Config_Image before = Current_Config;
        c.fault(run_.sim());
        answers_.msgboxes.clear();
        answers_.push_msgbox(forms::vbOK);
        f.mnuDowload_Click();
        run_.sim().clear_reply("NSER?");
        run_.sim().set_fault(modsim::Fault::None);
        EXPECT_EQ(prompts(), (QStringList{prompt(12), prompt(clsDULoad::Download_Cut_Off_Message).arg(c.cut_in)})) << c.what;
        EXPECT_NE(Program_State.Connected, vb::False) << c.what;  // the module answers the board check
        EXPECT_TRUE(Current_Config == before) << c.what;
        EXPECT_EQ(CollectProcess().Collect_Configuration().General.NSER, "INUSE2") << c.what;
        EXPECT_TRUE(f.fraVersion->Visible());
        EXPECT_TRUE(f.cmdDownload->Enabled()) << c.what;
    }
    // A whole download then takes the module's image.
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbOK);
    f.mnuDowload_Click();
    EXPECT_EQ(prompts(), QStringList{prompt(12)});
    EXPECT_EQ(Current_Config.Config.General.NSER, "MODULE");
}

// ---- Save ----------------------------------------------------------------------------------------

TEST_F(CommandsTest, SaveOfANewConfigurationAsksForAFileAndCountsOnlyWhenWritten) {
    frmConfig& f = Window(EditionKind::Standard);
    f.mnuFileNew_Click();
    ASSERT_EQ(Current_Config_File.Saved, 0);
    // Never saved: Save goes through the save dialog instead of writing "newkrx.tmp".
    answers_.push_file_cancel();
    f.mnuFileSave_Click();
    ASSERT_EQ(answers_.files.size(), 1u);
    EXPECT_TRUE(answers_.files[0].save);
    EXPECT_FALSE(QFile::exists(paths::app_file("newkrx.tmp")));
    EXPECT_EQ(Current_Config_File.Saved, 0);
    // A write that fails: message 65, still not saved, file name and caption unchanged.
    const Config_File_Info before = Current_Config_File;
    answers_.push_file(QDir(paths::app_folder()).filePath("no/such/folder/x.krx"));
    f.mnuFileSave_Click();
    EXPECT_EQ(prompts(), QStringList{prompt(65)});
    EXPECT_TRUE(Current_Config_File == before);
    EXPECT_EQ(f.staKrx->Panels(6).Text(), before.Caption);
    // A write that succeeds: saved, and the next Save writes the same file without a dialog.
    answers_.msgboxes.clear();
    answers_.push_file(config_path("first.krx"));
    f.mnuFileSave_Click();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(Current_Config_File.Saved, 1);
    EXPECT_EQ(f.staKrx->Panels(6).Text(), "first.krx");
    const size_t dialogs = answers_.files.size();
    QFile::remove(config_path("first.krx"));
    f.mnuFileSave_Click();
    EXPECT_EQ(answers_.files.size(), dialogs);
    EXPECT_TRUE(QFile::exists(config_path("first.krx")));
    EXPECT_TRUE(QFile::exists(paths::app_file(modKRXFiling::Settings_File_Name)));
}

// The quick edition saves its charger preset forced (input 2 negative among others) and shows it on
// the tabs as it writes; a save that fails (message 65) gives the tabs back as the user had them,
// and the configuration in use stays as it was. One that succeeds shows what it saved.
TEST_F(CommandsTest, AFailedQuickSaveGivesTheTabsBack) {
    frmConfig& f = Window(EditionKind::Quick);
    f.mnuFileNew_Click();
    Config_Record mine = CollectProcess().Collect_Configuration();
    mine.General.IPOL = 255;  // every "Négative" box clear: the preset ticks input 2
    CollectProcess().Show_Configuration(mine);
    const Config_Record shown = CollectProcess().Collect_Configuration();
    ASSERT_EQ(shown.General.IPOL, 255);
    const Config_Image in_use = Current_Config;
    answers_.push_file(QDir(paths::app_folder()).filePath("no/such/folder/quick.krx"));
    f.mnuFileSaveAs_Click();
    EXPECT_EQ(prompts(), QStringList{prompt(65)});
    EXPECT_TRUE(CollectProcess().Collect_Configuration() == shown) << "the tabs show IPOL "
                                                                   << int(CollectProcess().Collect_Configuration().General.IPOL);
    EXPECT_TRUE(Current_Config == in_use);
    // Written: the tabs show the preset as the file holds it.
    answers_.msgboxes.clear();
    answers_.push_file(config_path("quick.krx"));
    f.mnuFileSaveAs_Click();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(CollectProcess().Collect_Configuration().General.IPOL, 255 - 4);
    EXPECT_TRUE(CollectProcess().Collect_Configuration() == Current_Config.Config);
    QFile::remove(config_path("quick.krx"));
}

TEST_F(CommandsTest, AVehicleNumberNamesNoFileUnlessItIsPlain) {
    frmConfig& f = Window(EditionKind::RF);
    Current_Client.Client_Code = "ABC";
    // Numbers the program put in the box (the typing rule refuses them where they are typed).
    for (const char* number : {"../x", "a/b", "..\\..\\evil", "C:x", "x.krx", "ABCDEFGHIJKL", "BUS  12"}) {
        answers_.msgboxes.clear();
        answers_.files.clear();
        f.txtnewNserie->setText(QString::fromUtf8(number));
        f.mnuFileSaveAs_Click();
        EXPECT_EQ(prompts(), QStringList{prompt(76)}) << number;
        EXPECT_TRUE(answers_.files.empty()) << number;  // refused before any path is built
    }
    // A number the module reports ("NSER?") is held to the same rule.
    Module_Holds(Marked_Image("../../evil"));
    Connect(forms::vbOK);
    ASSERT_EQ(Current_Config.Config.General.NSER, "../../evil");
    answers_.msgboxes.clear();
    f.mnuFileSaveAs_Click();
    EXPECT_EQ(prompts(), QStringList{prompt(76)});
    EXPECT_TRUE(answers_.files.empty());
    // A number the rule accepts is proposed after the client code.
    for (const char* number : {"TRUCK_9", "BUS 12"}) {
        answers_.files.clear();
        f.txtnewNserie->setText(number);
        answers_.push_file_cancel();
        f.mnuFileSaveAs_Click();
        ASSERT_EQ(answers_.files.size(), 1u);
        EXPECT_EQ(answers_.files[0].file_name, QStringLiteral("ABC") + number);
    }
}

// ---- Uploads -------------------------------------------------------------------------------------

TEST_F(CommandsTest, AFailedUploadIsReportedAndTheTabStaysChanged) {
    frmConfig& f = Window(EditionKind::RF);
    Module_Holds(Marked_Image("MOD1"));
    Connect(forms::vbOK);
    ASSERT_EQ(Current_Config.Config.General.NSER, "MOD1");
    run_.sim().set_reply("NSER", "");  // the module never answers the vehicle number

    // Whole image: message 13, then the failure; the configuration in use stays.
    f.txtnewNserie->setText("NEW1");
    const Config_Image before = Current_Config;
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbOK);
    f.mnuUpload_Click();
    // The general block (the vehicle number last) went unanswered: the upload ends there, the
    // RF block is not sent.
    // The general block's values went out before its vehicle number: the module took them all
    // but the last, which it left unanswered.
    const int general = clsDULoad::Part_Set_Commands(QStringLiteral("GEN"), false);
    const QString general_cut = QStringLiteral("general (%1 of %2 received, 1 unanswered)").arg(general - 1).arg(general);
    EXPECT_EQ(prompts(), (QStringList{prompt(13), Upload_Cut_Prompt("calibration, hardware, idle (relays 1 to 4), start, "
                                                                    "auxiliary, multiplex",
                                                                    general_cut, "RF")}));
    EXPECT_NE(Program_State.Connected, vb::False);  // the module answers the board check
    EXPECT_TRUE(Current_Config == before);

    // Per tab, on leaving it: message 38, Yes, the cut-off as a whole upload tells it (the tab's
    // one block cut off); the next leave asks again.
    const QString tab_cut = Upload_Cut_Prompt("none", general_cut, "none");
    f.tabConfig->setSelectedIndex(1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        answers_.msgboxes.clear();
        answers_.push_msgbox(forms::vbYes);
        Press_Another_Tab();
        EXPECT_EQ(prompts(), (QStringList{prompt(38), tab_cut})) << attempt;
        EXPECT_EQ(Current_Config.Config.General.NSER, "MOD1") << attempt;
    }
    // The per-tab button: the same.
    answers_.msgboxes.clear();
    f.cmdUpload_Click();
    EXPECT_EQ(prompts(), QStringList{tab_cut});
    EXPECT_EQ(Current_Config.Config.General.NSER, "MOD1");

    // Once the module answers, the kept change reaches it and the tab counts as unchanged.
    run_.sim().clear_reply("NSER");
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbYes);
    Press_Another_Tab();
    EXPECT_EQ(prompts(), QStringList{prompt(38)});
    EXPECT_EQ(Current_Config.Config.General.NSER, "NEW1");
    EXPECT_EQ(run_.sim().with_lock([&] { return modsim::param_store(run_.sim())->vehicle_number(); }), "NEW1");
}

// An upload cut off by an unplugged cable (the simulator's port goes away in the start block):
// the message names the blocks the module received and those it did not; the configuration in
// use stays as it was, so the window's still counts as not in the module, and once the cable is
// back the next upload sends every block.
TEST_F(CommandsTest, AnUploadCutOffSaysWhichBlocksReachedTheModule) {
    frmConfig& f = Window(EditionKind::RF);
    modsim::Simulator& sim = run_.sim();
    Module_Holds(Marked_Image("MOD1"));
    Connect(forms::vbOK);
    ASSERT_EQ(Current_Config.Config.General.NSER, "MOD1");

    // The frame at which the start block begins, from an upload of what the module holds.
    sim.clear_frames();
    answers_.push_msgbox(forms::vbOK);
    f.mnuUpload_Click();
    const QStringList whole = frames();
    int start_block = -1;
    for (int i = 0; i < whole.size() && start_block < 0; ++i)
        if (Block_Of_Frame(whole[i]) == command_catalogue::Block::STA) start_block = i;
    ASSERT_GT(start_block, 0);

    // The user (in French) changes the vehicle number and uploads; the cable goes at the start
    // block.
    LanguageProcess().LanguageID = 1;
    f.txtnewNserie->setText("NEW1");
    const Config_Image before = Current_Config;
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbOK);
    sim.set_fault(modsim::Fault::Disconnect, start_block);
    f.mnuUpload_Click();
    ASSERT_TRUE(sim.disconnected());
    ASSERT_EQ(answers_.msgboxes.size(), 2u);
    EXPECT_EQ(answers_.msgboxes[1].title, QString::fromUtf8("Téléchargement vers le module interrompu!"));
    EXPECT_EQ(answers_.msgboxes[1].prompt,
              texts::Lines_Within(modErrInfo::Message_For(clsDULoad::Upload_Cut_Off_Message, 1)
                  .Prompt.arg(QString::fromUtf8("calibration, matériel, ralenti (relais 1 à 4)"),
                              // Its first value went out and got no reply; the rest were not sent.
                              QString::fromUtf8("démarrage (0 sur %1 reçues, 1 sans réponse, %2 non envoyées)")
                                  .arg(clsDULoad::Part_Set_Commands(QStringLiteral("STA"), false))
                                  .arg(clsDULoad::Part_Set_Commands(QStringLiteral("STA"), false) - 1),
                              QString::fromUtf8("auxiliaire, multiplex, général, RF"))));
    // The module answers no board check: the link is closed, and the status bar says so.
    EXPECT_EQ(Program_State.Connected, vb::False);
    EXPECT_EQ(f.staKrx->Panels(1).Text(), LanguageProcess().DisconnectString);
    LanguageProcess().LanguageID = 0;
    using B = command_catalogue::Block;
    const std::vector<clsDULoad::Block_Outcome> expected{{B::CAL, true},  {B::HS, true},   {B::ID, true},
                                                         {B::STA, false}, {B::AUX, false}, {B::MTP, false},
                                                         {B::GEN, false}, {B::RF, false}};
    EXPECT_EQ(DULoad().Last_Transfer().blocks, expected);
    EXPECT_TRUE(Current_Config == before);
    EXPECT_EQ(sim.with_lock([&] { return modsim::param_store(sim)->vehicle_number(); }), "MOD1");

    // The cable back: a new port, connected without reading the module.
    if (Program_State.Connected != vb::False) f.mnuConnect_Click();
    sim.stop();
    sim.set_fault(modsim::Fault::None);
    ASSERT_TRUE(sim.start());
    modsim::SimRunner::set_ports({sim.port_path()});
    answers_.msgboxes.clear();
    Connect(forms::vbCancel);
    ASSERT_NE(Program_State.Connected, vb::False);
    sim.clear_frames();
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbOK);
    answers_.push_msgbox(forms::vbOK);
    f.mnuUpload_Click();
    // Connected anew without a download: the configuration shown was not read from this module.
    EXPECT_EQ(prompts(), (QStringList{prompt(146), prompt(13)}));
    std::set<B> sent;
    for (const QString& frame : frames())
        if (const auto b = Block_Of_Frame(frame)) sent.insert(*b);
    for (B b : clsDULoad::Image_Upload_Order()) EXPECT_TRUE(sent.count(b)) << command_catalogue::Block_Name(b).toStdString();
    EXPECT_EQ(sim.with_lock([&] { return modsim::param_store(sim)->vehicle_number(); }), "NEW1");
    EXPECT_EQ(Current_Config.Config.General.NSER, "NEW1");
}

// ---- Idle counters, total time ---------------------------------------------------------------

// Each reset goes out once through the step-keeper: a counter shows zero only once the module
// confirmed its reset in step. Refused in step, the counter keeps what it showed and message 19
// says so. Not confirmed (a line more on the link), each counter is read back in step and shows
// what the module holds; the one the module kept is told by message 19.
TEST_F(CommandsTest, CountersShowZeroOnlyOnceTheModuleConfirmedTheReset) {
    frmConfig& f = Window(EditionKind::RF);
    Connect(forms::vbCancel);
    ASSERT_NE(Program_State.Connected, vb::False);
    const QString shown = QStringLiteral("001:02:03:04");
    const auto hold = [&] {
        run_.sim().with_lock([&] {
            for (int k = 0; k < 5; ++k) modsim::param_store(run_.sim())->set_counter(k, 3723u + uint32_t(k));
            return 0;
        });
        for (int i = 0; i <= 5; ++i) f.lblIdlTime(i).setCaption(shown);
    };
    hold();
    run_.sim().clear_frames();
    answers_.msgboxes.clear();
    f.cmdResetIdl_Click(1);
    EXPECT_EQ(command_frames(), QStringList{"EIDL2"});
    EXPECT_EQ(f.lblIdlTime(1).Caption(), "000:00:00:00");
    EXPECT_TRUE(prompts().isEmpty());

    // The module refuses counter 3's reset, in step: it keeps its time, and message 19 says so.
    run_.sim().set_reply("EIDL3", "ERRO\r");
    hold();
    run_.sim().clear_frames();
    answers_.msgboxes.clear();
    f.cmdResetAll_Click();
    EXPECT_EQ(command_frames(), (QStringList{"EIDL1", "EIDL2", "EIDL3", "EIDL4", "EIDL5", "EIDL6"}));
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(f.lblIdlTime(i).Caption(), i == 2 ? shown : QString("000:00:00:00")) << i;
    EXPECT_EQ(prompts(), QStringList{prompt(19)});

    // The same, with a line "OK" 20 ms after counter 2's acknowledgement: taken for counter 3's
    // reply, it would have counter 3 shown reset. Not confirmed in step, every counter is read
    // back: counter 3 shows what the module still holds, and message 19 says it was not reset.
    hold();
    run_.sim().set_extra_line("EIDL2", "OK", 20, 1);
    run_.sim().clear_frames();
    answers_.msgboxes.clear();
    f.cmdResetAll_Click();
    run_.sim().clear_extra_line("EIDL2");
    EXPECT_EQ(frames().filter("EIDL").size(), 6) << frames().join(' ').toStdString();  // none sent twice
    EXPECT_TRUE(frames().contains("DISP?5")) << frames().join(' ').toStdString();      // counter 3 read back
    EXPECT_EQ(f.lblIdlTime(2).Caption(), Tools().SecondsToDate(3725));
    for (const int i : {0, 1, 3, 4}) EXPECT_EQ(f.lblIdlTime(i).Caption(), "000:00:00:00") << i;
    EXPECT_EQ(prompts(), QStringList{prompt(19)});
    EXPECT_EQ(run_.sim().with_lock([&] { return modsim::param_store(run_.sim())->counter(2); }), 3725u);

    // A single reset refused: the counter shown stays.
    answers_.msgboxes.clear();
    f.lblIdlTime(2).setCaption(shown);
    f.cmdResetIdl_Click(2);
    EXPECT_EQ(f.lblIdlTime(2).Caption(), shown);
    EXPECT_EQ(prompts(), QStringList{prompt(19)});

    // R.A.Z wakes the module and zeroes the total time.
    run_.sim().clear_frames();
    f.staKrx->Panels(5).setText(shown);
    f.cmdReset_Click();
    EXPECT_EQ(command_frames(), QStringList{"WKUP"});
    EXPECT_EQ(f.staKrx->Panels(5).Text(), "000:00:00:00");
}

// ---- Application mode ------------------------------------------------------------------------------

TEST_F(CommandsTest, ApplicationModeSendAndReadBackOverTheManualPath) {
    frmConfig& f = Window(EditionKind::RF);
    Connect(forms::vbCancel);
    ASSERT_NE(Program_State.Connected, vb::False);
    answers_.msgboxes.clear();
    f.cmdAppMode_Click();
    ASSERT_TRUE(f.fraAppMode->Visible());
    ASSERT_TRUE(f.cboAppMode->ListCount() >= 4);

    // Mode 2 sends "ARTC1", "STFO1", "FORT0".
    f.cboAppMode->setListIndex(2);
    run_.sim().clear_frames();
    f.cmdAPPUpload_Click(0);
    EXPECT_EQ(command_frames(), (QStringList{"ARTC1", "STFO1", "FORT0"}));
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(f.App_Mode_Transfer, vb::False);

    // Read-back of mode 1 selects it.
    run_.sim().with_lock([&] {
        modsim::Options& o = run_.sim().options_locked();
        o.artc = 0, o.stfo = 0, o.fort = 1;
    });
    f.cmdAPPUpload_Click(1);
    EXPECT_EQ(f.cboAppMode->ListIndex(), 1);
    EXPECT_EQ(f.Chosen_App_Mode, 1);

    // A combination of no mode keeps the last decoded mode.
    run_.sim().with_lock([&] {
        modsim::Options& o = run_.sim().options_locked();
        o.artc = 1, o.stfo = 0, o.fort = 1;
    });
    f.cmdAPPUpload_Click(1);
    EXPECT_EQ(f.cboAppMode->ListIndex(), 1);
    EXPECT_TRUE(prompts().isEmpty());

    // A missing reply is reported; earlier values are not decoded as this module's.
    run_.sim().with_lock([&] {
        modsim::Options& o = run_.sim().options_locked();
        o.artc = 1, o.stfo = 0, o.fort = 0;
    });
    ARTC_Value = 1, STFO_Value = 1, FORT_Value = 0;  // mode 2 from an earlier read
    run_.sim().set_reply("ARTC?", "");
    f.cmdAPPUpload_Click(1);
    EXPECT_EQ(prompts(), QStringList{prompt(60)});
    EXPECT_EQ(f.cboAppMode->ListIndex(), 1);
    EXPECT_EQ(ARTC_Value, 0);

    // Without a link the panel closes.
    f.mnuConnect_Click();
    f.cmdAppMode_Click();
    EXPECT_FALSE(f.fraAppMode->Visible());
    EXPECT_TRUE(f.fraInpPolar->Visible());
    EXPECT_EQ(f.cmdAppMode->Caption(), "APP >>");
}

// ---- Low-latency port mode -----------------------------------------------------------------------

TEST_F(CommandsTest, LowLatencyIsAskedWithoutHarmWhereTheDeviceRefusesIt) {
    Window(EditionKind::RF);
    EXPECT_EQ(link_serial::Request_Low_Latency(-1), link_serial::Low_Latency::Unsupported);
    Connect(forms::vbCancel);
    ASSERT_NE(Program_State.Connected, vb::False);
    // The simulator's pseudo-terminal has no serial_struct: nothing changes, the link works.
    EXPECT_EQ(link_serial::Request_Low_Latency(static_cast<int>(Module_Serial_Control().CommID())), link_serial::Low_Latency::Unsupported);
    EXPECT_EQ(CommunicationProcess().Send_nd_Get("TEST?"), "DONE");
}

}  // namespace
