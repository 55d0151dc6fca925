// The main road against the module simulator, once per edition: connect and download, an edit on
// every tab kept on leaving it (only that block goes to the module), a discarded edit, save as,
// reopen, the same image; and the connect command's own cases.
#include "commands_fixture.h"

#include "link/modKestrelOn_status.h"

#include "config/modKRXCHRUpdate.h"
#include "config/modKRXFiling.h"
#include "config_window/frmConfig_commands.h"
#include "link/clsDULoad.h"
#include "platform/paths.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QTest>
#include <QDir>
#include <QFile>
#include <set>

namespace {

using command_catalogue::Block;

// The blocks whose set commands leaving tab `tab` may send.
std::set<Block> Blocks_Of_Tab(int tab) {
    switch (tab) {
    case 1: return {Block::GEN};
    case 2: return {Block::ID};
    case 3: return {Block::STA};
    case 4: return {Block::AUX, Block::PO, Block::AL, Block::CL};
    case 5: return {Block::MTP};
    default: return {};
    }
}

// One edit on tab `tab`, made in its controls.
void Edit_Tab(int tab) {
    clsCollectProcess& p = CollectProcess();
    frmConfig& f = frmConfig_();
    switch (tab) {
    case 1: f.txtnewNserie->setText("ROAD-8"); break;
    case 2: {
        // The idle delay's minutes (the relay list stands on "ALL": the edit is for all four).
        forms::TextBox& minutes = f.txtDIPSW(0);
        minutes.setText(minutes.Text() == "20" ? "21" : "20");
        break;
    }
    case 3: {
        Start_Block b = p.Collect_Start_Block();
        b.STDU = static_cast<int16_t>(b.STDU == 17 ? 18 : 17);
        p.Show_Start_Block(b);
        break;
    }
    case 4: {
        Auxiliary_Block b = p.Collect_Auxiliary_Block();
        b.KLBM = static_cast<uint8_t>(b.KLBM == 5 ? 6 : 5);
        p.Show_Auxiliary_Block(b);
        break;
    }
    case 5: {
        Multiplex_Block b = p.Collect_Multiplex_Block();
        b.MTPL = static_cast<uint8_t>(b.MTPL ^ 1);
        p.Show_Multiplex_Block(b);
        break;
    }
    default: break;
    }
}

// The configuration commands on which two images differ as the module would hold them.
QStringList Module_Differences(const Config_Image& a, const Config_Image& b) {
    QStringList out;
    for (const command_catalogue::Row& row : command_catalogue::Rows()) {
        if (!row.set || row.block == Block::CAL || row.block == Block::HS || row.block == Block::RF) continue;
        if (row.get_text) {
            if (command_catalogue::Module_Text(row, a) != command_catalogue::Module_Text(row, b)) out << row.set;
            continue;
        }
        if (!row.get) continue;
        for (int slot = 0; slot < row.slot_count; ++slot)
            for (int sub = 0; sub < row.sub_count; ++sub) {
                long long va = 0, vb = 0;
                try {
                    va = command_catalogue::Module_Value(row, a, slot, sub);
                    vb = command_catalogue::Module_Value(row, b, slot, sub);
                } catch (const vb::VbError&) {
                    out << QStringLiteral("%1 (no value)").arg(row.set);
                    continue;
                }
                if (row.shared && slot > 0) continue;
                if (va != vb) out << QStringLiteral("%1 %2.%3: %4 / %5").arg(row.set).arg(slot).arg(sub).arg(va).arg(vb);
            }
    }
    return out;
}

class WholeRoad : public CommandsTest, public ::testing::WithParamInterface<EditionKind> {};

TEST_P(WholeRoad, ConnectDownloadEditKeepUploadSaveReopen) {
    frmConfig& f = Window(GetParam());
    Config_Image module = modKestrelOn::Default_Config_Image();
    module.Config.General.NSER = "ROAD7";
    module.Config.Start.STDU = 12;
    Module_Holds(module);

    // Connect: message 12, OK downloads the module's image into the window.
    Connect(forms::vbOK);
    ASSERT_NE(Program_State.Connected, vb::False);
    ASSERT_EQ(prompts(), QStringList{prompt(12)});
    EXPECT_EQ(Current_Config.Config.General.NSER, "ROAD7");
    EXPECT_EQ(CollectProcess().Collect_Configuration().Start.STDU, 12);
    EXPECT_TRUE(f.fraVersion->Visible());

    // Every block tab of the edition: an edit kept with Yes on message 38 goes to the module at
    // once, and only that tab's block.
    int block_tabs = 0;
    for (int tab = 1; tab <= f.tabConfig->TabCount(); ++tab) {
        if (f.tabConfig->Tabs(tab).Key() == "WLESS") continue;
        ++block_tabs;
        f.tabConfig->setSelectedIndex(tab);
        Edit_Tab(tab);
        Config_Record edited = Current_Config.Config;
        frmConfig_commands::Routines_Of_Tab(tab)->collect(edited);
        run_.sim().clear_frames();
        answers_.msgboxes.clear();
        answers_.push_msgbox(forms::vbYes);
        Press_Another_Tab();
        EXPECT_EQ(prompts(), QStringList{prompt(38)}) << "tab " << tab;
        const QStringList sent = command_frames();
        EXPECT_FALSE(sent.isEmpty()) << "tab " << tab;
        EXPECT_EQ(sent.value(0), "WKUP") << "tab " << tab;
        const std::set<Block> allowed = Blocks_Of_Tab(tab);
        for (const QString& frame : sent) {
            if (frame == "WKUP" || frame == "SMTP") continue;
            const auto block = Block_Of_Frame(frame);
            EXPECT_TRUE(block && allowed.count(*block)) << "tab " << tab << " sent " << frame.toStdString();
        }
        EXPECT_TRUE(Current_Config.Config == edited) << "tab " << tab;
        // Left again without a change: nothing asked, nothing sent.
        run_.sim().clear_frames();
        answers_.msgboxes.clear();
        Press_Another_Tab();
        EXPECT_TRUE(prompts().isEmpty()) << "tab " << tab;
        EXPECT_TRUE(command_frames().isEmpty()) << "tab " << tab;
    }
    EXPECT_EQ(block_tabs, GetParam() == EditionKind::Quick ? 4 : 5);

    // No discards an edit: the controls show the kept block again and nothing is sent.
    f.tabConfig->setSelectedIndex(1);
    f.txtnewNserie->setText("DISCARD");
    run_.sim().clear_frames();
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbNo);
    Press_Another_Tab();
    EXPECT_EQ(prompts(), QStringList{prompt(38)});
    EXPECT_EQ(f.txtnewNserie->Text().trimmed(), "ROAD-8");
    EXPECT_TRUE(command_frames().isEmpty());

    // The module holds what the window keeps.
    const Transferred<Config_Image> read = DULoad().Download_All();
    const Config_Image& in_module = read.value;
    ASSERT_EQ(read.result.failures, 0);
    EXPECT_EQ(Module_Differences(in_module, Current_Config), QStringList{});

    // Save (never saved: through Save As), reopen after New: the same image.
    const QString path = QDir(paths::sub_folder("ConfigData")).filePath("road.krx");
    QDir().mkpath(paths::sub_folder("ConfigData"));
    Current_Client.Client_Code = "ABC";
    answers_.msgboxes.clear();
    answers_.push_file(path);
    f.mnuFileSave_Click();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(answers_.files.back().file_name, "ABCROAD-8");
    EXPECT_EQ(Current_Config_File.Saved, 1);
    const Config_Image saved = Current_Config;
    f.mnuFileNew_Click();
    EXPECT_EQ(Current_Config_File.Saved, 0);
    answers_.push_file(path);
    f.mnuFileOpen_Click();
    Config_Image expected = saved;  // the quick edition forces its charger preset into what it opens
    modKRXCHRUpdate::Apply_CHR_Configuration(expected);
    EXPECT_TRUE(modKRXFiling::Config_List_Lines(Current_Config) == modKRXFiling::Config_List_Lines(expected));
    EXPECT_EQ(CollectProcess().Collect_Configuration().General.NSER, "ROAD-8");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();

    // Connect while connected closes the link, asks nothing and greys the idle counters.
    f.mnuConnect_Click();
    EXPECT_EQ(Program_State.Connected, vb::False);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_FALSE(f.fraIdlTime->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Editions, WholeRoad,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const auto& info) {
                             switch (info.param) {
                             case EditionKind::RF: return std::string("RF");
                             case EditionKind::Quick: return std::string("Quick");
                             default: return std::string("Standard");
                             }
                         });

// ---- Connect ------------------------------------------------------------------------------------

TEST_F(CommandsTest, CancelKeepsTheImageAndOnlyTheQuickAndStandardEditionsPollAfterIt) {
    for (EditionKind kind : {EditionKind::RF, EditionKind::Quick, EditionKind::Standard}) {
        frmConfig& f = Window(kind);
        const Config_Image before = Current_Config;
        run_.sim().clear_frames();
        answers_.msgboxes.clear();
        Connect(forms::vbCancel);
        ASSERT_NE(Program_State.Connected, vb::False);
        EXPECT_TRUE(Current_Config == before);
        EXPECT_EQ(Message_Status.Answer, forms::vbCancel);
        // The idle times are usable while the readings run, greyed otherwise.
        EXPECT_EQ(f.fraIdlTime->Enabled(), modKestrelOn::Live_Readings_Running());
        EXPECT_TRUE(f.cmdDownload->Enabled());  // the bracket was closed
        // The live readings: started by the connect command in the quick and standard editions
        // (they step on from the window loop); the RF edition's window shows no page that reads.
        EXPECT_EQ(modKestrelOn::Live_Readings_Running(), kind != EditionKind::RF) << static_cast<int>(kind);
        f.mnuConnect_Click();
        ASSERT_EQ(Program_State.Connected, vb::False);
        WindowTest::TearDown();
        WindowTest::SetUp();
    }
}

TEST_F(CommandsTest, AnExitDuringThePollEndsTheProgram) {
    Window(EditionKind::Standard);
    int ended = 0;
    frmConfig_commands::Program_Ender() = [&] { ++ended; };
    // The exit sequence runs while the poll is active (here: as message 12 is answered).
    answers_.push_msgbox([](const forms::MsgBoxCall&) {
        Program_State.Closing = vb::True;
        return forms::vbCancel;
    });
    frmConfig_().mnuConnect_Click();
    EXPECT_EQ(ended, 1);
    frmConfig_commands::Program_Ender() = [] { QCoreApplication::exit(0); };
    Program_State.Closing = vb::False;
}

// The whole-image transfers take and return images: the download command shows the image the
// download returns, the upload command sends the window's tabs it has collected.
TEST_F(CommandsTest, DownloadAndUploadCommandsShowAndCollectTheWindow) {
    frmConfig& f = Window(EditionKind::Standard);
    Config_Image module = modKestrelOn::Default_Config_Image();
    module.Config.General.NSER = "SHOWN1";
    module.Calibration.INDA = {"2021-05-20", "14:03:09"};
    Module_Holds(module);
    Connect(forms::vbCancel);
    ASSERT_NE(Program_State.Connected, vb::False);
    auto in_module = [this] {
        return run_.sim().with_lock([&] { return modsim::param_store(run_.sim())->vehicle_number(); });
    };

    answers_.push_msgbox(forms::vbOK);
    f.mnuDowload_Click();
    EXPECT_EQ(f.lblInstallDate->Caption(), "2021-05-20");
    EXPECT_EQ(f.lblInstallTime->Caption(), "14:03:09");
    EXPECT_EQ(CollectProcess().Collect_Configuration().General.NSER, "SHOWN1");
    EXPECT_EQ(Current_Config.Config.General.NSER, "SHOWN1");

    // A vehicle number typed in the general tab goes with the upload command.
    Config_Record edited = CollectProcess().Collect_Configuration();
    edited.General.NSER = "TABS2";
    CollectProcess().Show_Configuration(edited);
    answers_.push_msgbox(forms::vbOK);
    f.mnuUpload_Click();
    EXPECT_EQ(in_module(), "TABS2");
    EXPECT_EQ(Current_Config.Config.General.NSER, "TABS2");
}

TEST_F(CommandsTest, DownloadAndUploadWithoutALinkAskNothing) {
    frmConfig& f = Window(EditionKind::RF);
    const Config_Image before = Current_Config;
    f.mnuDowload_Click();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_FALSE(f.cmdDownload->Enabled());  // the bracket closed, the link is down
    const int64_t start = kclock::tick_count();
    f.mnuUpload_Click();
    EXPECT_GE(kclock::tick_count() - start, 1900);  // the pause runs all the same
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_TRUE(Current_Config == before);
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(CommandsTest, IdleTabAllRelaysComparesWithRelayOneAndKeepsIntoAllFour) {
    frmConfig& f = Window(EditionKind::RF);
    Config_Image image = modKestrelOn::Default_Config_Image();
    image.Config.Idle[0].TIMS = 100;
    image.Config.Idle[1].TIMS = 200;
    f.tabConfig->setSelectedIndex(2);
    // Relay 1 on screen as start-up leaves it (a user's pick asks for the independence mode).
    Program_State.Initialising = vb::True;
    f.cboDevice->setListIndex(0);
    Program_State.Initialising = vb::False;
    CollectProcess().Show_Configuration(image.Config);
    Current_Config = image;
    Current_Config.Config = CollectProcess().Collect_Configuration();  // as the tabs hold it
    ASSERT_EQ(Current_Config.Config.Idle[1].TIMS, 200);
    f.tabConfig->setSelectedIndex(2);
    Program_State.Initialising = vb::True;
    f.cboDevice->setListIndex(4);  // "ALL": shows relay 1's record
    Program_State.Initialising = vb::False;
    // Unchanged against relay 1: nothing asked (relay 2 differs, but is not compared).
    Press_Another_Tab();
    EXPECT_TRUE(prompts().isEmpty());
    Idle_Block b = CollectProcess().Get_Selected_Relay_Idle_Record();
    EXPECT_EQ(b.TIMS, 100);
    b.TIMS = 300;
    CollectProcess().Set_Selected_Relay_Idle_Record(b);
    answers_.push_msgbox(forms::vbYes);
    Press_Another_Tab();
    EXPECT_EQ(prompts(), QStringList{prompt(39)});  // no link: keep, no traffic
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Current_Config.Config.Idle[r].TIMS, 300) << r;
    EXPECT_TRUE(frames().isEmpty());
}

// Any press on the tab strip tests the tab shown, the tab already shown pressed again included
// (and a press on the strip beside the tabs): an unsent edit is asked about, message 39 without
// a link (Yes keeps it, No shows the stored block again), message 38 with one (Yes sends the
// tab's block at once). Real presses on the strip; judged by the messages, what the tab shows,
// the frames and what the module holds.
TEST_F(CommandsTest, APressOnTheTabShownTestsThatTab) {
    frmConfig& f = Window(EditionKind::Standard);
    f.Show();
    f.tabConfig->setSelectedIndex(1);
    cFormProcess().Analyze_Config_Selection();
    auto* bar = qobject_cast<QTabBar*>(f.tabConfig->widget());
    ASSERT_NE(bar, nullptr);
    const QString stored = Current_Config.Config.General.NSER.trimmed();
    const struct {
        const char* what;
        QPoint at;
        int answer;
    } presses[] = {
        {"the tab shown, Yes", bar->tabRect(0).center(), forms::vbYes},
        {"the tab shown, No", bar->tabRect(0).center(), forms::vbNo},
        {"the page area below the tabs, No", QPoint(bar->width() / 2, bar->height() / 2), forms::vbNo},
        {"the row beside the last tab, No",
         QPoint(bar->tabRect(bar->count() - 1).right() + 20, bar->tabRect(0).center().y()), forms::vbNo},
    };
    for (const auto& p : presses) {
        Current_Config.Config.General.NSER = stored;
        CollectProcess().Show_General_Block(Current_Config.Config.General);
        f.txtnewNserie->setText("EDITED");
        answers_.msgboxes.clear();
        answers_.push_msgbox(p.answer);
        QTest::mouseClick(bar, Qt::LeftButton, {}, p.at);
        EXPECT_EQ(prompts(), QStringList{prompt(39)}) << p.what;
        EXPECT_EQ(f.tabConfig->SelectedIndex(), 1) << p.what;
        const QString kept = p.answer == forms::vbYes ? QStringLiteral("EDITED") : stored;
        EXPECT_EQ(f.txtnewNserie->Text().trimmed(), kept) << p.what;
        EXPECT_EQ(Current_Config.Config.General.NSER.trimmed(), kept) << p.what;
        // Tested again with nothing changed since: nothing asked.
        answers_.msgboxes.clear();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        EXPECT_EQ(prompts(), QStringList()) << p.what;
    }
    EXPECT_TRUE(frames().isEmpty());

    // With a link: message 38, and Yes sends the general block at once.
    Config_Image module = modKestrelOn::Default_Config_Image();
    module.Config.General.NSER = "MOD1";
    Module_Holds(module);
    Connect(forms::vbOK);
    ASSERT_NE(Program_State.Connected, vb::False);
    ASSERT_EQ(f.txtnewNserie->Text().trimmed(), "MOD1");
    f.tabConfig->setSelectedIndex(1);
    cFormProcess().Analyze_Config_Selection();
    f.txtnewNserie->setText("PRESS2");
    run_.sim().clear_frames();
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbYes);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(prompts(), QStringList{prompt(38)});
    EXPECT_TRUE(command_frames().contains("NSERPRESS2")) << command_frames().join(' ').toStdString();
    EXPECT_EQ(run_.sim().with_lock([&] { return modsim::param_store(run_.sim())->vehicle_number(); }), "PRESS2");
    EXPECT_EQ(f.tabConfig->SelectedIndex(), 1);
}

TEST_F(CommandsTest, TheWirelessTabNeverAsks) {
    frmConfig& f = Window(EditionKind::RF);
    ASSERT_EQ(f.tabConfig->Tabs(6).Key(), "WLESS");
    f.txtnewNserie->setText("CHANGED");
    f.tabConfig->setSelectedIndex(6);
    Press_Another_Tab();
    EXPECT_TRUE(prompts().isEmpty());
    // While start-up runs, the strip's handler does nothing either.
    f.tabConfig->setSelectedIndex(1);
    Program_State.Initialising = vb::True;
    Press_Another_Tab();
    Program_State.Initialising = vb::False;
    EXPECT_TRUE(prompts().isEmpty());
    // Left with the change and No: the stored number comes back.
    answers_.push_msgbox(forms::vbNo);
    Press_Another_Tab();
    EXPECT_EQ(prompts(), QStringList{prompt(39)});
    EXPECT_EQ(f.txtnewNserie->Text().trimmed(), Current_Config.Config.General.NSER.trimmed());
}

}  // namespace
