// The RF display's compilation, reset, login state, notification icon and status list commands,
// and the look at the serial devices that stands for the adapter's plug events.
#include "rf_display_support.h"

#include "idle_data/frmVehAdmin.h"
#include "idle_data/modDataProcess.h"
#include "link/clsSetupComm.h"
#include "platform/workbook.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "module_sim/sim_runner.h"
#include "server/clsPWDProcess.h"
#include "server/frmPassword.h"
#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"
#include "texts/message_table.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace rfdisplaytest;

namespace {

QString record_file(const QString& vehicle) {
    const QString path = modDataProcess::Idle_File_Name(vehicle);
    EXPECT_TRUE(textfile::write_lines(
        path, {modDataProcess::Idle_Export_Header(),
               vehicle + ";2019-03-04 05:06:07;2021-05-20 10:00:00;000:01:30:00;000:02:00:00;000:00:00:00;000:00:00:00;000:00:00:00;2.5"}));
    return path;
}

QString table_file(const QString& vehicle) {
    const QString path = modDataProcess::Idle_File_Name(vehicle);
    EXPECT_TRUE(textfile::write_lines(path, {modDataProcess::Idle_Table_Header(), vehicle + "   2024-03-01 10:00:00   1   2   3   4   5   "}));
    return path;
}

}  // namespace

// The on-screen list takes the vehicles whose idle file is of the ";" format; the compilation
// command writes the file and makes the workbook; without files, message 100.
TEST_F(DisplayTest, CompilationFromTheScreen) {
    list({"12", "A7", "B2"}, {1, 255, 0});
    int16_t n = -1;
    EXPECT_EQ(page().OnSceen_Compilation_Idle_Files_List(n), "");
    EXPECT_EQ(n, 0);
    rf().mnuCompilFrom_Click(0);
    EXPECT_EQ(messages_of(100), 1);

    const QString f12 = record_file("12");
    table_file("A7");
    const QString fb2 = record_file("B2");
    EXPECT_EQ(page().OnSceen_Compilation_Idle_Files_List(n), f12 + QChar(0) + fb2 + QChar(0));
    EXPECT_EQ(n, 2);
    const size_t opened = workbook::opened_documents().size();
    rf().mnuCompilFrom_Click(0);
    const QStringList lines = textfile::read_lines(Compilation_Temp_File).value_or(QStringList());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("12;"));
    EXPECT_TRUE(lines[2].startsWith("B2;"));
    EXPECT_EQ(workbook::opened_documents().size(), opened + 1);
    EXPECT_EQ(answers_.msgboxes.size(), 1u) << "no message after a compilation that worked";

    Program_State.Excel_Available = vb::False;
    rf().mnuCompilFrom_Click(0);
    EXPECT_EQ(messages_of(126), 1);
    Program_State.Excel_Available = vb::True;
    rf().mnuCompilFrom_Click(1);
    EXPECT_EQ(messages_of(98), 1) << "the server compilation needs a login";
}

// Files picked on disk: one file gives its path, several their paths joined by character 0;
// files of the old format are left out; Cancel gives an empty list (message 100).
TEST_F(DisplayTest, CompilationFromTheHardDisk) {
    const QString f12 = record_file("12");
    const QString fa7 = table_file("A7");
    const QString fb2 = record_file("B2");
    int16_t n = -1;
    answers_.push_files({f12});
    EXPECT_EQ(page().HardDisk_Compilation_Idle_Files_List(n), f12);
    EXPECT_EQ(n, 1);
    ASSERT_FALSE(answers_.files.empty());
    EXPECT_EQ(answers_.files.back().filter_index, 2);
    EXPECT_EQ(answers_.files.back().init_dir, Data_Folder);
    answers_.push_files({f12, fa7, fb2});
    EXPECT_EQ(page().HardDisk_Compilation_Idle_Files_List(n), f12 + QChar(0) + fb2);
    EXPECT_EQ(n, 2);
    answers_.push_file_cancel();
    EXPECT_EQ(page().HardDisk_Compilation_Idle_Files_List(n), "");
    EXPECT_EQ(n, 0);
    answers_.push_file_cancel();
    rf().mnuCompilFrom_Click(2);
    EXPECT_EQ(messages_of(100), 1);
}

// Reset: every lamp white, a new scan cycle asked for.
TEST_F(DisplayTest, ResetMakesEveryVehicleAbsent) {
    list({"12", "A7"}, {1, 0});
    rf().mnuRFShow_Click(4);
    EXPECT_EQ(page().Listed_Page.Statuses, (QVector<uint8_t>{255, 255}));
    EXPECT_EQ(rf().shpStatus(0).FillColor(), 0xFFFFFF);
    EXPECT_EQ(rf().shpStatus(1).FillColor(), 0xFFFFFF);
    EXPECT_EQ(RFControlsSetup().Requiring_WKScan(), vb::True);
    EXPECT_EQ(RF_Scan_Suspended, vb::False);
}

TEST_F(DisplayTest, LoginStateInTheValueBar) {
    rf().Update_NetLogin_Status(vb::True);
    EXPECT_EQ(rf().staRFShow(1).Panels(7).Text(), "Internet: On");
    EXPECT_EQ(rf().mnuNetLogin(1).Caption(), "Logout");
    rf().Update_NetLogin_Status(vb::False);
    EXPECT_EQ(rf().staRFShow(1).Panels(7).Text(), "Internet : Off");
    EXPECT_EQ(rf().mnuNetLogin(1).Caption(), "Login");
}

// Line 1 of the status list is the previous cycle's on-site count until the cycle's idle files
// are updated; an unreachable network folder gets the local file only and a grey lamp.
TEST_F(DisplayTest, StatusListOnSiteLineAndNetworkLamp) {
    list({"12", "A7"}, {1, 255});
    page().Listed_Page.On_Site_Count = 5;
    page().Clear_Scanned_Vehicles_Number();
    EXPECT_EQ(page().Previous_On_Site_Count, 5);
    RF_Idle_Files_Updated = vb::False;
    page().Save_Vehicle_Status_List(1);
    EXPECT_EQ(textfile::read_lines(modRFProcess::Local_Status_List_File()).value_or(QStringList()).value(0), "5");
    RF_Idle_Files_Updated = vb::True;
    page().Save_Vehicle_Status_List(1);
    EXPECT_EQ(textfile::read_lines(modRFProcess::Local_Status_List_File()).value_or(QStringList()).value(0), "1");
    EXPECT_EQ(rf().staRFShow(1).Panels(6).Text(), "1");

    Network_Folder.Root_Path = QDir(testenv::root()).filePath("gone");
    modRFProcess::Set_Network_Folder(Network_Folder);
    rf().shpNetFdr->setFillColor(0x00FF00);
    page().Save_Vehicle_Status_List(1);
    EXPECT_EQ(rf().shpNetFdr->FillColor(), 0xC0C0C0);
    EXPECT_FALSE(QFileInfo::exists(Network_Status_List_File));

    ASSERT_TRUE(QDir().mkpath(Network_Folder.Temp_Path));
    page().Save_Vehicle_Status_List(1);
    EXPECT_EQ(rf().shpNetFdr->FillColor(), 0x00FF00);
    EXPECT_EQ(textfile::read_bytes(Network_Status_List_File).value_or(QByteArray()), QByteArray("1\r\n2\r\n12;1\r\nA7;255\r\n"));
    page().Save_Vehicle_Status_List(0);  // 0 writes nothing
}

// The notification icon: a left click brings the window back and starts the scan; a right
// button release at Y 0 pops up the notification menu.
TEST_F(DisplayTest, NotificationIconMessages) {
    rf().Hide();
    rf().Tray_Mouse_Message(514);
    EXPECT_TRUE(rf().Visible());
    EXPECT_TRUE(RFControlsSetup().RF_WakeupScan_Status());
    RFControlsSetup().Stop_Current_RF_Activity();

    bool popped = false;
    QTimer::singleShot(50, [&] {
        if (QWidget* w = QApplication::activePopupWidget()) {
            popped = true;
            w->close();
        }
    });
    rf().Tray_Mouse_Message(517, 0);
    EXPECT_TRUE(popped);
    Program_State.Closing = vb::True;
    rf().Hide();
    rf().Tray_Mouse_Message(514);
    EXPECT_FALSE(rf().Visible()) << "ignored while the program closes";
    Program_State.Closing = vb::False;
}

// The look at the serial devices: the adapter's device vanishing closes the port; coming back,
// it reconnects. Another device coming or going changes nothing.
TEST_F(DisplayTest, SerialDeviceWatch) {
    const QString link = QDir(testenv::root()).filePath("ttyKRX");
    const QString other = QDir(testenv::root()).filePath("ttyOther");
    ASSERT_TRUE(QFile::link(run_.path(), link));
    modsim::SimRunner::set_ports({link, other});
    RF_Watchdog_Enabled = vb::True;  // a scan without the reactivate box: the watchdog reconnects
    rf().Poll_Serial_Devices();  // what is there now
    rf().Poll_Serial_Devices();
    ASSERT_TRUE(textfile::write_lines(other, {"x"}));
    rf().Poll_Serial_Devices();
    EXPECT_NE(Program_State.Connected, vb::False);
    QFile::remove(other);
    rf().Poll_Serial_Devices();
    EXPECT_NE(Program_State.Connected, vb::False);

    ASSERT_TRUE(QFile::remove(link));
    rf().Poll_Serial_Devices();
    EXPECT_EQ(Program_State.Connected, vb::False);
    EXPECT_EQ(trace().filter("SysInfo1_DeviceRemoveComplete").size(), 1);
    EXPECT_EQ(messages_of(92), 0) << "the watchdog reconnects: no message";
    ASSERT_TRUE(QFile::link(run_.path(), link));
    rf().Poll_Serial_Devices();
    EXPECT_NE(Program_State.Connected, vb::False);
    EXPECT_EQ(trace().filter("SysInfo1_DeviceArrival: Auto reconnection").size(), 1);
    RFControlsSetup().Stop_Current_RF_Activity();
}

// The adapter arriving while the program views a published fleet: the viewer's timers stop and
// the connect command is offered; nothing connects by itself.
TEST_F(DisplayTest, AdapterArrivalInVisualisationMode) {
    SetupComm().Close_Communication();
    ASSERT_EQ(Program_State.Connected, vb::False);
    Network_Folder.Root_Path = QDir(testenv::root()).filePath("share");
    modRFProcess::Set_Network_Folder(Network_Folder);
    Network_Folder.Enabled = vb::True;
    modRFProcess::Set_Visualisation_Mode(true);
    EXPECT_TRUE(rf().tmrSimulationClock->Enabled());
    EXPECT_FALSE(rf().mnuRFShow(1).Enabled());
    rf().SysInfo1_DeviceArrival("COM1");
    EXPECT_FALSE(rf().tmrSimulationClock->Enabled());
    EXPECT_FALSE(rf().tmrVehMonitor->Enabled());
    EXPECT_TRUE(rf().mnuRFShow(1).Enabled());
    EXPECT_FALSE(rf().mnuSimulation->Enabled());
    EXPECT_EQ(Program_State.Connected, vb::False);
}

// The network folder box sits at the right end of the panel that names the folder: panel 11 of
// the scanning values, panel 6 of the visualisation values; the PAN strip covers the value cells
// under the headings 8 to 10.
TEST_F(DisplayTest, StatusFramesOverTheBars) {
    Network_Folder.Root_Path = QDir(testenv::root()).filePath("share");
    modRFProcess::Set_Network_Folder(Network_Folder);
    auto inside = [this](int bar, int panel) {
        forms::StatusBar& b = rf().staRFShow(bar);
        const double left = rf().picNetFdrStat->Left();
        return left >= b.Panels(panel).Left() && left + rf().picNetFdrStat->Width() <= b.Panels(panel).Left() + b.Panels(panel).Width() &&
               rf().picNetFdrStat->Top() == b.Top() + 40;
    };
    page().Place_Network_Folder_Status_Frame();
    EXPECT_TRUE(inside(1, 11));
    Network_Folder.Enabled = vb::True;
    modRFProcess::Set_Visualisation_Mode(true);
    page().Place_Network_Folder_Status_Frame();
    EXPECT_TRUE(inside(3, 6));

    Network_Folder.Enabled = vb::False;
    modRFProcess::Set_Visualisation_Mode(false);
    page().Place_Pans_Status_Frame();
    forms::StatusBar& heads = rf().staRFShow(0);
    EXPECT_GE(rf().picPanStatus->Left(), heads.Panels(8).Left());
    EXPECT_LE(rf().picPanStatus->Left() + rf().picPanStatus->Width(), heads.Panels(10).Left() + heads.Panels(10).Width());
    EXPECT_GT(rf().picPanStatus->Top(), rf().staRFShow(1).Top());
}

// "Programmation" opens the access code panel owned by the display and pauses the scan until the
// dialog closes (a wrong code is told and the panel stays); "Gestion Véh." opens the vehicle
// administration the same way.
TEST_F(DisplayTest, ConfigurationAccessAndVehicleAdministration) {
    ASSERT_TRUE(start_scan());
    rf().mnuRFShow_Click(3);
    frmPassword& pwd = frmPassword_();
    EXPECT_TRUE(pwd.Visible());
    EXPECT_EQ(pwd.Owner(), &rf());
    EXPECT_TRUE(pwd.fraPWD(0).Visible());
    EXPECT_NE(RF_Scan_Suspended, vb::False);
    pwd.cmdCancel_Click(0);
    EXPECT_EQ(RF_Scan_Suspended, vb::False);
    EXPECT_EQ(RF_New_Cycle_Requested, vb::True);

    // A wrong code typed and "Valider" clicked: told (message 156), the panel stays open with what
    // was typed, for another try.
    rf().mnuRFShow_Click(3);
    frmPassword& again = frmPassword_();
    answers_.msgboxes.clear();
    QTest::keyClicks(again.txtPassword(0).widget(), QStringLiteral("wrong"));
    QTest::mouseClick(again.cmdOK(0).widget(), Qt::LeftButton);
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, testenv::prompt_of(message_table::Wrong_Access_Code));
    EXPECT_EQ(answers_.msgboxes[0].title,
              modErrInfo::Message_For(message_table::Wrong_Access_Code, LanguageProcess().LanguageID).Title);
    EXPECT_TRUE(again.Visible());
    EXPECT_EQ(again.txtPassword(0).Text(), "*****");
    EXPECT_EQ(PWDProcess().Password_Input(), "wrong");
    // Enter in the box does the same.
    QTest::keyClick(again.txtPassword(0).widget(), Qt::Key_Return);
    EXPECT_EQ(answers_.msgboxes.size(), 2u);
    EXPECT_TRUE(again.Visible());
    again.cmdCancel_Click(0);

    RF_New_Cycle_Requested = vb::False;
    rf().mnuRFShow_Click(6);
    frmVehAdmin& admin = frmVehAdmin_();
    EXPECT_TRUE(admin.Visible());
    EXPECT_EQ(admin.Owner(), &rf());
    EXPECT_NE(RF_Scan_Suspended, vb::False);
    admin.Unload();
    EXPECT_EQ(RF_Scan_Suspended, vb::False);
    EXPECT_EQ(RF_New_Cycle_Requested, vb::True);
    RFControlsSetup().Stop_Current_RF_Activity();
}
