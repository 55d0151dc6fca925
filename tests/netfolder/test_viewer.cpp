// A publisher and a viewer on one shared folder, in this process: the scanning program's
// installation publishes, then the globals are reset and a second installation starts without
// a module and becomes the viewer.
#include "netfolder_support.h"
#include "startup/startup_support.h"

#include "config/modKRXFiling.h"
#include "config/program_records.h"
#include "link/clsSetupComm.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "platform/globals.h"
#include "shell/modErrInfo.h"
#include "config_window/rf_panel.h"
#include "rf/display/clsRFShow.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "rf/display/rf_captions.h"
#include "config/rf_globals.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace netfolder_test;
using namespace startup_test;

namespace {

class PublisherAndViewer : public Flushing_Test<> {
protected:
    Edition_Scope edition_scope{EditionKind::RF};
    QString share;

    void SetUp() override {
        share = QDir(testenv::root()).filePath("share");
        QDir().mkpath(share);
    }
    // From here on the program runs from its own installation under the test's root.
    static void Use_Installation(const QString& name) {
        qputenv("KESTRELON_ROOT", QDir(testenv::root()).filePath(name).toLocal8Bit());
        Make_Local_Tree();
        ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
    }
    QString Net_Temp(const QString& name) const { return QDir(share).filePath(kTree + "/Temp/" + name); }
    QString Net_Data(const QString& name) const { return QDir(share).filePath(kTree + "/Data/" + name); }

    // The scanning program of two vehicles publishes its files into the share, scan running.
    void Publish() {
        Use_Installation("publisher");
        Current_Client.Client_Code = "ABC";
        ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehlist.cfg"), {" 2", "12", "A7"}));
        ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehadmin.cfg"), {"admin"}));
        ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehstatuslist.dat"), {"1", "2", "12;1", "A7;255"}));
        ASSERT_TRUE(textfile::write_lines(Local_Data("ABC12.idl"), {"header", "reading 12"}));
        ASSERT_TRUE(textfile::write_lines(Local_Data("ABCA7.idl"), {"header", "reading A7"}));
        modRFProcess::Create_Backup_Tree(share);
        Network_Folder.Root_Path = share;
        modRFProcess::Set_Network_Folder(Network_Folder);
        RF_Scan_Times = {300, 20};
        RF_WakeupScan_Status = vb::True;
        modRFProcess::Set_Scan_Message_Number(1);
        modRFProcess::Publish_Idle_Files();
        modRFProcess::Publish_Temp_Files();
        modRFProcess::Publish_Scan_Time_File();
    }

    static QString Panel(int bar, int panel) { return frmRFShow_().staRFShow(bar).Panels(panel).Text(); }
};

}  // namespace

TEST_F(PublisherAndViewer, ViewerFollowsThePublisher) {
    Publish();
    for (const char* name : {"KRX_vehstatuslist.dat", "KRX_scantime.dat", "KRX_vehlist.cfg", "KRX_vehadmin.cfg"})
        EXPECT_TRUE(QFileInfo::exists(Net_Temp(name))) << name;
    EXPECT_EQ(*textfile::read_lines(Net_Data("ABCA7.idl")), (QStringList{"header", "reading A7"}));
    EXPECT_EQ(*textfile::read_lines(Net_Temp("KRX_scantime.dat")), (QStringList{"300", "True", "1"}));

    // The viewer: its own installation, whose last run published into the same share.
    reset_globals_for_tests();
    Use_Installation("viewer");
    Network_Folder_Setting last;
    last.Root_Path = share;
    ASSERT_TRUE(modRFProcess::Write_Network_Folder_File(last));
    Ports no_port({});
    forms::ScriptedAnswerer answers;
    ASSERT_TRUE(Start_Program());

    EXPECT_TRUE(answers.msgboxes.empty()) << answers.prompts().join(" / ").toStdString();
    frmRFShow& rf = frmRFShow_();
    EXPECT_EQ(Network_Folder.Enabled, vb::True);
    EXPECT_EQ(textfile::read_lines(modRFProcess::Network_Folder_File_Path())->value(1), "True");
    EXPECT_FALSE(rf.staRFShow(0).Visible());
    EXPECT_FALSE(rf.staRFShow(1).Visible());
    EXPECT_TRUE(rf.staRFShow(2).Visible());
    EXPECT_TRUE(rf.staRFShow(3).Visible());
    EXPECT_FALSE(rf.mnuRFShow(1).Enabled());
    EXPECT_FALSE(rf.tmrMonitoring->running());
    EXPECT_TRUE(rf.tmrSimulationClock->running());
    EXPECT_TRUE(rf.tmrVehMonitor->running());
    EXPECT_EQ(Vehicle_Monitoring, vb::True);  // the publisher's scan is active
    EXPECT_EQ(Panel(3, 1), modRFProcess::RF_Scan_Status_Message(1));
    EXPECT_EQ(Panel(3, 6), share);
    EXPECT_EQ(Data_Folder, QFileInfo(Net_Data("x")).path());
    EXPECT_EQ(Vehicle_List_File, Net_Temp("KRX_vehlist.cfg"));

    // The monitor follows the published list.
    rf.tmrVehMonitor_Timer();
    EXPECT_EQ(RFShow().Listed_Page.Names, (QStringList{"12", "A7"}));
    EXPECT_EQ(RFShow().Listed_Page.Statuses, (QVector<uint8_t>{1, 255}));
    EXPECT_EQ(Panel(3, 2), "2");
    ASSERT_TRUE(textfile::write_lines(Net_Temp("KRX_vehstatuslist.dat"), {"2", "3", "12;1", "A7;0", "B2;1"}));
    rf.tmrVehMonitor_Timer();
    EXPECT_EQ(RFShow().Listed_Page.Names, (QStringList{"12", "A7", "B2"}));
    EXPECT_EQ(RFShow().Listed_Page.Statuses, (QVector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(Panel(3, 3), "2");
    // A damaged list is an error number, read again at the next tick.
    ASSERT_TRUE(textfile::write_lines(Net_Temp("KRX_vehstatuslist.dat"), {"2", "3", "12;1"}));
    rf.tmrVehMonitor_Timer();
    EXPECT_NE(Message_Status.Code, 0);
    ASSERT_TRUE(textfile::write_lines(Net_Temp("KRX_vehstatuslist.dat"), {"1", "2", "12;1", "A7;255"}));
    rf.tmrSimulationClock_Timer();
    EXPECT_EQ(Panel(3, 4), modRFProcess::Opened_Caption());

    // The publisher goes away: the clock shows it closed, the monitor stops at its next tick.
    ASSERT_TRUE(QFile::remove(Net_Temp("KRX_vehstatuslist.dat")));
    rf.tmrSimulationClock_Timer();
    EXPECT_TRUE(Panel(3, 4) == QString::fromUtf8("Fermé") || Panel(3, 4) == "Closed") << Panel(3, 4).toStdString();
    EXPECT_EQ(Panel(3, 4), modRFProcess::Closed_Caption());
    EXPECT_EQ(Panel(3, 1), modRFProcess::RF_Scan_Status_Message(0));
    rf.tmrVehMonitor_Timer();
    EXPECT_EQ(Vehicle_Monitoring, vb::False);
    EXPECT_FALSE(rf.tmrVehMonitor->running());

    // It comes back: the clock restarts the monitor.
    ASSERT_TRUE(textfile::write_lines(Net_Temp("KRX_vehstatuslist.dat"), {"1", "2", "12;1", "A7;255"}));
    rf.tmrSimulationClock_Timer();
    EXPECT_EQ(Vehicle_Monitoring, vb::True);
    EXPECT_EQ(Panel(3, 4), modRFProcess::Opened_Caption());

    // Stopped by the user, the monitor is not restarted by the clock.
    rf.mnuSimAction_Click(0);
    EXPECT_EQ(Vehicle_Monitoring, vb::False);
    EXPECT_EQ(Monitoring_Stopped_By_User, vb::True);
    EXPECT_TRUE(rf.mnuSimAction(0).Checked());
    for (int tick = 0; tick < 2; ++tick) rf.tmrSimulationClock_Timer();
    EXPECT_EQ(Vehicle_Monitoring, vb::False);
    EXPECT_FALSE(rf.tmrVehMonitor->running());
    // The user starts it again from the menu.
    rf.mnuSimAction_Click(1);
    EXPECT_EQ(Vehicle_Monitoring, vb::True);

    // The viewer wrote nothing the publisher publishes.
    EXPECT_EQ(*textfile::read_lines(Net_Temp("KRX_scantime.dat")), (QStringList{"300", "True", "1"}));
    EXPECT_EQ(*textfile::read_lines(Net_Data("ABC12.idl")), (QStringList{"header", "reading 12"}));

    // The adapter arrives: the viewer's timers stop and Connect is offered.
    rf.SysInfo1_DeviceArrival(SetupComm().Current_Port_Name());
    EXPECT_FALSE(rf.tmrSimulationClock->running());
    EXPECT_FALSE(rf.tmrVehMonitor->running());
    EXPECT_TRUE(rf.mnuRFShow(1).Enabled());
    EXPECT_FALSE(rf.mnuSimulation->Enabled());
    EXPECT_EQ(Network_Folder.Enabled, vb::True);  // still viewing until Connect
}

// A choice file with an empty root: no viewer, the program stays a scanning program.
TEST_F(PublisherAndViewer, EmptyRootGivesNoViewer) {
    Use_Installation("viewer");
    ASSERT_TRUE(textfile::write_lines(modRFProcess::Network_Folder_File_Path(), {"", "True"}));
    Ports no_port({});
    forms::ScriptedAnswerer answers;
    ASSERT_TRUE(Start_Program());
    EXPECT_TRUE(answers.msgboxes.empty());
    frmRFShow& rf = frmRFShow_();
    EXPECT_EQ(Network_Folder.Enabled, vb::False);
    EXPECT_TRUE(rf.staRFShow(1).Visible());
    EXPECT_FALSE(rf.staRFShow(3).Visible());
    EXPECT_FALSE(rf.tmrSimulationClock->running());
    EXPECT_FALSE(rf.tmrVehMonitor->running());
    EXPECT_TRUE(rf.mnuRFShow(1).Enabled());
    EXPECT_EQ(Vehicle_List_File, Local_Temp("KRX_vehlist.cfg"));
}

// Connect with a module while viewing: the mode ends, the start checks rewrite the choice file
// with "False", and the display takes the scanning layout.
TEST_F(PublisherAndViewer, ConnectLeavesTheVisualisation) {
    Use_Installation("viewer");
    modRFProcess::Create_Backup_Tree(share);
    Network_Folder_Setting last;
    last.Root_Path = share;
    last.Enabled = vb::True;
    ASSERT_TRUE(modRFProcess::Write_Network_Folder_File(last));
    forms::ScriptedAnswerer answers;
    {
        Ports no_port({});
        ASSERT_TRUE(Start_Program());
    }
    ASSERT_EQ(Network_Folder.Enabled, vb::True);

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

    frmRFShow& rf = frmRFShow_();
    rf.SysInfo1_DeviceArrival(SetupComm().Current_Port_Name());
    ASSERT_TRUE(rf.mnuRFShow(1).Enabled());
    rf.mnuRFShow_Click(1);

    ASSERT_EQ(Program_State.Connected, vb::True);
    EXPECT_EQ(Network_Folder.Enabled, vb::False);
    EXPECT_EQ(Message_Status.Code, 0);
    EXPECT_EQ(textfile::read_lines(modRFProcess::Network_Folder_File_Path())->value(1), "False");
    EXPECT_TRUE(rf.staRFShow(1).Visible());
    EXPECT_FALSE(rf.staRFShow(3).Visible());
    EXPECT_FALSE(rf.tmrSimulationClock->running());
    EXPECT_EQ(Vehicle_List_File, Local_Temp("KRX_vehlist.cfg"));
}
