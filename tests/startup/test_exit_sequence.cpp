// The exit sequence: its fixed order (port, notice, files, instances, windows), run once
// whichever main window is closed, and its variants (visualisation mode, editions without RF,
// the serial control's internal error).
#include "startup_support.h"

#include "config/modKRXFiling.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "module_sim/sim_runner.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "platform/singleton.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "shell/clsTools.h"
#include "shell/frmInfo2.h"
#include "apps/modKestrelOn_exit.h"
#include "shell/tray_icon.h"
#include "support/test_env.h"
#include "link/module_serial.h"

#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

using namespace startup_test;

namespace {

// What the exit sequence has done so far, seen from the window loop while it waits.
struct Snapshot {
    int64_t ms = 0;
    bool port_open = false;
    bool notice = false;
    bool closing = false;
    bool local_status_list = false;
    bool published_status_list = false;
    bool tray_file = false;
    bool settings_file = false;
    bool idle_temp_file = false;
};

Snapshot take_snapshot(int64_t start) {
    Snapshot s;
    s.ms = kclock::tick_count() - start;
    s.port_open = Module_Serial_Control().PortOpen();
    s.notice = forms::instance_exists<frmInfo2>() && frmInfo2_().is_loaded() && frmInfo2_().Visible();
    s.closing = Program_State.Closing != vb::False;
    s.local_status_list = QFileInfo::exists(Temp_File("KRX_vehstatuslist.dat"));
    s.published_status_list = !Network_Status_List_File.isEmpty() && QFileInfo::exists(Network_Status_List_File);
    s.tray_file = QFileInfo::exists(Temp_File("KRX_Systray.dat"));
    s.settings_file = QFileInfo::exists(App_File("KRX_GENCONF.ini"));
    s.idle_temp_file = QFileInfo::exists(Temp_File("idledata.TMP"));
    return s;
}

// Closes a main window the way a user does and records a snapshot at every sample meanwhile.
// The program's clock moves 10 ms at each sample and not otherwise: each wait of the sequence
// spans the same number of samples however fast or loaded the machine is.
std::vector<Snapshot> close_and_watch(forms::Form& window) {
    std::vector<Snapshot> snapshots;
    int64_t now = kclock::tick_count();
    const int64_t start = now;
    kclock::set_clock_for_tests([&now] { return now; });
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        now += 10;
        snapshots.push_back(take_snapshot(start));
    });
    sampler.start(10);
    window.Unload(forms::vbFormControlMenu);
    sampler.stop();
    kclock::set_clock_for_tests(nullptr);
    return snapshots;
}

void prepare_client_file() {
    QDir().mkpath(paths::sub_folder("Temp"));
    ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
}

QString make_backup_folder(bool viewer) {
    const QString root = testenv::root() + "/share";
    QDir().mkpath(root);
    modRFProcess::Create_Backup_Tree(root);
    Network_Folder_Setting folder;
    folder.Root_Path = root;
    folder.Enabled = vb::B(viewer);
    modRFProcess::Set_Network_Folder(folder);
    EXPECT_TRUE(modRFProcess::Write_Network_Folder_File(folder));
    return folder.Temp_Path;
}

}  // namespace

class ExitSequence : public Flushing_Test<> {
protected:
    forms::ScriptedAnswerer answers;
    int exits = 0;

    void SetUp() override {
        prepare_client_file();
        modKestrelOn::Set_Exit_Completed_Handler([this] { ++exits; });
    }
};

// The scanning RF program connected to a master PAN: RF files withdrawn and the port closed
// before the closing notice; the notice stays about a second; then the temporary files, the
// tray icon, the settings file, the instances and the windows.
TEST_F(ExitSequence, ScanningProgramInFixedOrder) {
    Edition_Scope edition_scope(EditionKind::RF);
    modsim::SimRunner sim;
    ASSERT_TRUE(sim.ok());
    sim.sim().set_reply("RFEN?", "1\r");
    sim.sim().set_reply("RFNP?", "1\r");
    sim.sim().set_reply("RFAD?0", "1\r");
    RF_Block master;
    master.RFEN = 1;
    master.RFNP = 1;
    master.RFAD.Vehicle_Number = 1;
    ASSERT_TRUE(modRFProcess::Save_PAN_Address_File(master));
    make_backup_folder(false);
    ASSERT_TRUE(Start_Program());
    ASSERT_EQ(Program_State.Connected, vb::True);
    ASSERT_EQ(RF_WakeupScan_Status, vb::True);
    ASSERT_TRUE(QFileInfo::exists(Network_Status_List_File));
    ASSERT_TRUE(QFileInfo::exists(Temp_File("KRX_vehstatuslist.dat")));
    ASSERT_TRUE(QFileInfo::exists(Temp_File("KRX_Systray.dat")));
    ASSERT_TRUE(textfile::write_lines(Temp_File("idledata.TMP"), {"reading"}));
    ASSERT_TRUE(QFile::remove(App_File("KRX_GENCONF.ini")));
    QFile::remove(Temp_File("KRX_vehlist.cfg"));

    const std::vector<Snapshot> snapshots = close_and_watch(frmRFShow_());

    EXPECT_EQ(exits, 1);
    std::vector<Snapshot> before_notice, during_notice;
    for (const Snapshot& s : snapshots) {
        if (s.notice)
            during_notice.push_back(s);
        else if (during_notice.empty())
            before_notice.push_back(s);
    }
    // The 500 ms wait after closing the port: RF activity stopped, status lists deleted, not
    // yet closing.
    ASSERT_FALSE(before_notice.empty());
    for (const Snapshot& s : before_notice) {
        EXPECT_FALSE(s.port_open);
        EXPECT_FALSE(s.closing);
        EXPECT_FALSE(s.local_status_list);
        EXPECT_FALSE(s.published_status_list);
        EXPECT_TRUE(s.tray_file);
        EXPECT_FALSE(s.settings_file);
        EXPECT_TRUE(s.idle_temp_file);
    }
    EXPECT_GE(before_notice.back().ms - before_notice.front().ms, 480);
    // The notice: closing, port closed, files not yet touched; about one second.
    ASSERT_FALSE(during_notice.empty());
    for (const Snapshot& s : during_notice) {
        EXPECT_TRUE(s.closing);
        EXPECT_FALSE(s.port_open);
        EXPECT_TRUE(s.tray_file);
        EXPECT_FALSE(s.settings_file);
        EXPECT_TRUE(s.idle_temp_file);
    }
    EXPECT_GE(during_notice.back().ms - during_notice.front().ms, 980);
    EXPECT_LE(during_notice.back().ms - during_notice.front().ms, 1020);
    EXPECT_EQ(frmInfo2_().Closing_Text, "Le programme est en cours de fermeture! Veuillez patienter!");

    // Afterwards.
    EXPECT_FALSE(RFPanel::RF_Activity_Status());
    EXPECT_FALSE(QFileInfo::exists(Temp_File("idledata.TMP")));
    EXPECT_FALSE(QFileInfo::exists(Temp_File("KRX_Systray.dat")));
    EXPECT_EQ(tray::Shown_Icon(), nullptr);
    EXPECT_EQ(textfile::read_lines(Temp_File("KRX_vehlist.cfg")).value_or(QStringList()), QStringList{" 0"});
    const General_Settings written = modKRXFiling::Read_General_Settings();
    EXPECT_EQ(written.Current_Language, Program_Settings.Current_Language);
    EXPECT_EQ(written.Comm_Port, 1);
    EXPECT_FALSE(frmConfig_().is_loaded());
    EXPECT_FALSE(frmRFShow_().is_loaded());
    EXPECT_FALSE(frmInfo2_().is_loaded());
    EXPECT_FALSE((Singleton<clsSetupComm, 0>::exists()));
    EXPECT_FALSE(Singleton<clsCommunicationProcess>::exists());
    EXPECT_FALSE(Singleton<clsTools>::exists());
}

// Closing the RF display and then the configuration window (or the other way round) runs the
// sequence once.
TEST_F(ExitSequence, RunsOnceWhicheverWindowIsClosedFirst) {
    Edition_Scope edition_scope(EditionKind::RF);
    Ports no_port({});
    answers.push_msgbox(forms::vbCancel);
    ASSERT_TRUE(Start_Program());
    ASSERT_TRUE(frmConfig_().is_loaded());
    frmConfig_().Unload(forms::vbFormControlMenu);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(frmRFShow_().is_loaded());
    frmRFShow_().Show();
    frmRFShow_().Unload(forms::vbFormControlMenu);
    EXPECT_EQ(exits, 1);
}

// A viewer leaves the published and local status lists and the vehicle lists as they are.
TEST_F(ExitSequence, VisualisationModeKeepsTheSharedFiles) {
    Edition_Scope edition_scope(EditionKind::RF);
    Ports no_port({});
    const QString network_temp = make_backup_folder(true);
    ASSERT_TRUE(Start_Program());
    ASSERT_EQ(Network_Folder.Enabled, vb::True);
    const QString published = QDir(network_temp).filePath("KRX_vehstatuslist.dat");
    ASSERT_TRUE(textfile::write_lines(published, {"1", "1", "12;1"}));
    ASSERT_TRUE(textfile::write_lines(Temp_File("KRX_vehstatuslist.dat"), {"0", "0"}));
    ASSERT_TRUE(textfile::write_lines(Temp_File("KRX_vehlist.cfg"), {" 1", "A7"}));
    ASSERT_TRUE(textfile::write_lines(QDir(network_temp).filePath("KRX_vehlist.cfg"), {" 1", "12"}));

    close_and_watch(frmRFShow_());

    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(QFileInfo::exists(published));
    EXPECT_TRUE(QFileInfo::exists(Temp_File("KRX_vehstatuslist.dat")));
    EXPECT_EQ(textfile::read_lines(Temp_File("KRX_vehlist.cfg")).value_or(QStringList()), (QStringList{" 1", "A7"}));
    EXPECT_EQ(textfile::read_lines(QDir(network_temp).filePath("KRX_vehlist.cfg")).value_or(QStringList()),
              (QStringList{" 1", "12"}));
    EXPECT_FALSE(QFileInfo::exists(Temp_File("KRX_Systray.dat")));
    EXPECT_TRUE(QFileInfo::exists(App_File("KRX_GENCONF.ini")));
}

// The editions without RF, closed while connected: port closed first, English notice, settings
// written, no RF file touched.
TEST_F(ExitSequence, EditionsWithoutRFTouchNoRFFile) {
    for (EditionKind kind : {EditionKind::Quick, EditionKind::Standard}) {
        SCOPED_TRACE(Edition_Name(kind));
        reset_globals_for_tests();
        prepare_client_file();
        modKestrelOn::Set_Exit_Completed_Handler([this] { ++exits; });
        exits = 0;
        Edition_Scope edition_scope(kind);
        modsim::SimRunner sim;
        ASSERT_TRUE(sim.ok());
        General_Settings english;
        english.Comm_Port = 1;
        english.Comm_Settings = "57600,N,8,1";
        english.Current_Language = 0;
        ASSERT_TRUE(modKRXFiling::Write_General_Settings(english));
        ASSERT_TRUE(Start_Program());
        SetupComm().Setup_Communication(false);
        ASSERT_EQ(Program_State.Connected, vb::True);
        ASSERT_TRUE(textfile::write_lines(Temp_File("KRX_vehstatuslist.dat"), {"0", "0"}));
        ASSERT_TRUE(textfile::write_lines(Temp_File("idledata.TMP"), {"reading"}));
        ASSERT_TRUE(QFile::remove(App_File("KRX_GENCONF.ini")));

        const std::vector<Snapshot> snapshots = close_and_watch(frmConfig_());

        EXPECT_EQ(exits, 1);
        bool saw_notice = false;
        for (const Snapshot& s : snapshots) {
            EXPECT_FALSE(s.port_open);
            saw_notice |= s.notice;
            if (s.notice) {
                EXPECT_FALSE(s.settings_file);
            }
        }
        EXPECT_TRUE(saw_notice);
        EXPECT_EQ(frmInfo2_().Closing_Text, "The program is closing! Please wait!");
        EXPECT_TRUE(QFileInfo::exists(Temp_File("KRX_vehstatuslist.dat")));
        EXPECT_TRUE(QFileInfo::exists(Temp_File("idledata.TMP")));
        EXPECT_FALSE(QFileInfo::exists(Temp_File("KRX_vehlist.cfg")));
        EXPECT_EQ(modKRXFiling::Read_General_Settings().Current_Language, 0);
        EXPECT_FALSE(frmConfig_().is_loaded());
        Flush_Events();
    }
}

// After the serial control's internal error the windows are still unloaded and the settings
// written, but the tool group stays and the last wait is skipped.
TEST_F(ExitSequence, InternalSerialErrorEndsEarly) {
    Edition_Scope edition_scope(EditionKind::Standard);
    Ports no_port({});
    ASSERT_TRUE(Start_Program());
    ASSERT_TRUE(QFile::remove(App_File("KRX_GENCONF.ini")));
    Transport_State.Error_Number = 8021;
    const int64_t start = kclock::tick_count();

    frmConfig_().Unload(forms::vbFormControlMenu);

    const int64_t took = kclock::tick_count() - start;
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(QFileInfo::exists(App_File("KRX_GENCONF.ini")));
    EXPECT_FALSE(frmConfig_().is_loaded());
    EXPECT_FALSE((Singleton<clsSetupComm, 0>::exists()));
    EXPECT_TRUE(Singleton<clsTools>::exists());
    EXPECT_TRUE(Singleton<clsCommunicationProcess>::exists());
    // Not connected: the notice's second is the only wait left.
    EXPECT_GE(took, 950);
}

// The closing notice follows the language of the settings.
TEST(ClosingNotice, FollowsTheSettingsLanguage) {
    const struct {
        uint8_t language;
        const char* text;
    } cases[] = {{1, "Le programme est en cours de fermeture! Veuillez patienter!"},
                 {0, "The program is closing! Please wait!"},
                 {2, "Le programme est en cours de fermeture! Veuillez patienter!"}};
    for (const auto& c : cases) {
        Program_Settings.Current_Language = c.language;
        frmInfo2_().show_Closing_Message();
        EXPECT_EQ(frmInfo2_().lblInfo->Caption(), c.text);
        EXPECT_TRUE(frmInfo2_().Visible());
        frmInfo2_().show_Server_Info2(4);
        EXPECT_FALSE(frmInfo2_().is_loaded());
    }
    Flush_Events();
}
