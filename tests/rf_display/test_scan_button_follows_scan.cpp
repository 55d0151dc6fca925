// The wireless tab's scan button and elapsed box follow the wake-up scan, however it starts,
// over the simulator's RF master and fleet in fake time.
#include "rf_display_support.h"

#include <QTest>

using namespace rfdisplaytest;

namespace {

bool scanning() { return RFControlsSetup().RF_WakeupScan_Status(); }
std::string button() { return RFPanel::Caption_Of(RFPanel::Controls().cmdWakeupScan).toStdString(); }
std::string elapsed() { return RFPanel::Caption_Of(RFPanel::Controls().lblElapsed).toStdString(); }

}  // namespace

// The scan is stopped with the button between two cycles (in the dead period at a cycle's end),
// then started again: by the button, the RF display's watchdog, its Déconnecter and Connecter,
// and a click on its notification icon. At once the button offers to stop the scan and the
// elapsed box starts from 00:00; then the box counts on while the scan lists, the button as it is.
TEST_F(DisplayTest, ScanButtonAndElapsedBoxFollowEveryStart) {
    use_fake_time();
    set_scan_times(8, 2);
    fleet().add_vehicle(vehicle("12", 1));
    frmConfig_().Bind_RF_Command_Events();
    rf().Show();
    QWidget* scan_button = RFPanel::Controls().cmdWakeupScan->widget();
    ASSERT_NE(scan_button, nullptr);
    auto click_button = [scan_button] { QTest::mouseClick(scan_button, Qt::LeftButton); };
    struct Start_Way {
        const char* way;
        std::function<void()> start;
    };
    const Start_Way ways[] = {
        {"the button", click_button},
        {"the watchdog", [this] { rf().tmrMonitoring_Timer(); }},
        {"Déconnecter and Connecter",
         [this] {
             rf().mnuRFShow_Click(1);
             ASSERT_EQ(Program_State.Connected, vb::False);
             rf().mnuRFShow_Click(1);
         }},
        {"the notification icon", [this] { rf().Tray_Mouse_Message(514); }},
    };
    click_button();
    ASSERT_TRUE(scanning()) << "the button did not start the scan";
    for (const Start_Way& w : ways) {
        SCOPED_TRACE(w.way);
        ASSERT_TRUE(run_until([] { return RFControlsSetup().Scan_State_Snapshot().Dead_Period_Logged; }, 30000));
        click_button();
        ASSERT_FALSE(scanning());
        EXPECT_EQ(button(), "Do scan");
        ASSERT_NE(elapsed(), "00:00");

        w.start();
        ASSERT_TRUE(scanning());
        EXPECT_EQ(button(), "Stop scan");
        EXPECT_EQ(elapsed(), "00:00");
        clear_sim_frames();
        ASSERT_TRUE(run_until([this] { return !frames().filter("RFLS").isEmpty(); }, 20000)) << "the scan does not list";
        ASSERT_TRUE(run_until([] { return elapsed() != "00:00"; }, 20000)) << "the elapsed box stood still";
        EXPECT_EQ(button(), "Stop scan");
    }
    RFControlsSetup().Stop_Current_RF_Activity();
}

// Stopped with the button during a break (a repeater gone silent), the scan starts again with a
// new cycle once the repeater is back: it lists at once and the elapsed box counts from 00:00,
// instead of sitting out the rest of the stopped scan's minute of break.
TEST_F(DisplayTest, ScanStoppedInABreakStartsAFreshCycle) {
    make_master(2);
    use_fake_time();
    set_scan_times(60, 30);
    fleet().add_vehicle(vehicle("12", 1));
    frmConfig_().Bind_RF_Command_Events();
    QWidget* scan_button = RFPanel::Controls().cmdWakeupScan->widget();
    ASSERT_NE(scan_button, nullptr);
    QTest::mouseClick(scan_button, Qt::LeftButton);
    ASSERT_TRUE(scanning());
    fleet().set_repeater_up(1, false);
    ASSERT_TRUE(run_until([] { return RF_Scan_In_Break != vb::False; }, 30000)) << "no break";
    // Time stands still from here: the break would last as long as the test waits.
    hold_time = [] { return true; };
    QTest::mouseClick(scan_button, Qt::LeftButton);
    ASSERT_FALSE(scanning());
    fleet().set_repeater_up(1, true);
    QTest::mouseClick(scan_button, Qt::LeftButton);
    ASSERT_TRUE(scanning()) << "the repeater check failed";
    EXPECT_EQ(button(), "Stop scan");
    EXPECT_EQ(elapsed(), "00:00");
    clear_sim_frames();
    EXPECT_TRUE(run_until([this] { return !frames().filter("RFLS").isEmpty(); }, 10000)) << "the scan sits in the old break";
    EXPECT_EQ(RF_Scan_In_Break, vb::False);
    RFControlsSetup().Stop_Current_RF_Activity();
}
