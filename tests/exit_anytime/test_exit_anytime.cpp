// The RF edition closed from its RF display at many moments of each activity, the close always
// handled inside the reply wait of a chosen exchange: the exit sequence then releases the objects
// whose step waits beneath it. Each step must find its objects alive when its wait returns, and
// then unwind; nothing is sent after the exit, no window comes back, and every released object
// is gone once the steps have returned. Also run under AddressSanitizer
// (scripts/test-sanitizers.sh).
#include "exit_anytime/exit_anytime_support.h"

#include "config_window/frmConfig.h"
#include "firmware/hex_files.h"
#include "link/clsProcessFWLoad.h"
#include "link/clsSetupComm.h"
#include "link/frmFWLoad.h"
#include "platform/forms/controls.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "link/line_hand_over.h"
#include "support/connected_module.h"
#include "config_window/rf_panel.h"

#include <gtest/gtest.h>

using namespace exit_test;

namespace {

struct Point {
    const char* prefix;  // the frame whose reply is awaited when the close comes ("" any)
    int nth;             // its occurrence, counted from the activity's start
};

std::string name_of(const Point& p) {
    std::string prefix = p.prefix[0] == ':' ? "Line" : p.prefix[0] ? p.prefix : "Any";
    return prefix + "_" + std::to_string(p.nth);
}

forms::ListControl* list(forms::Control* c) { return dynamic_cast<forms::ListControl*>(c); }

// The activities, each started the way its button starts it (from the window loop), once the
// scan has heard a few vehicles.
enum class Activity { Scan, Idle_Read, Signal_Poll, Vehicle_Link, Status_Poll, Download_All, Upload_All, Firmware };

struct Case {
    Activity activity;
    Point point;
};

const char* activity_name(Activity a) {
    switch (a) {
    case Activity::Scan: return "Scan";
    case Activity::Idle_Read: return "IdleRead";
    case Activity::Signal_Poll: return "SignalPoll";
    case Activity::Vehicle_Link: return "VehicleLink";
    case Activity::Status_Poll: return "StatusPoll";
    case Activity::Download_All: return "DownloadAll";
    case Activity::Upload_All: return "UploadAll";
    case Activity::Firmware: return "Firmware";
    }
    return "?";
}

class ExitAnytime : public Exit_Anytime_Test, public ::testing::WithParamInterface<Case> {
protected:
    // The first key vehicle the scan has listed, selected in the key vehicle list.
    QString Select_Listed_Key_Vehicle() {
        const RFPanel::Panel_Controls& c = RFPanel::Controls();
        EXPECT_TRUE(Run_Until([&] { return list(c.lstVehicles) && list(c.lstVehicles)->ListCount() > 0; }));
        if (list(c.lstSleepVehicles)) list(c.lstSleepVehicles)->setListIndex(-1);
        list(c.lstVehicles)->setListIndex(0);
        return vb::Trim(list(c.lstVehicles)->List(0));
    }
    // The first key vehicle the scan has listed selected, and the signal devices offering it,
    // chosen: what a user picks before the signal poll.
    void Choose_Signal_Device() {
        const QString vehicle = Select_Listed_Key_Vehicle();
        RFControlsSetup().Update_RF_Combo_Items();
        auto* combo = list(RFPanel::Controls().cboSignalDevice);
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->ListCount(); ++i)
            if (vb::Trim(combo->List(i)) == vehicle) combo->setListIndex(i);
    }
    // Starts `start` from the window loop, as a click would, with the close armed at `p`. The
    // exchanges are counted once the scan has stopped: a frame of the scan still awaiting its
    // answer (an event) when the activity starts is not the activity's. `choose` picks what the
    // user picks before the click, in the same turn of the loop: a scan cycle beginning between
    // the two would empty the lists (the vehicle is selected again once heard), and the click
    // would find nothing chosen.
    void Start_From_The_Loop(const Point& p, std::function<void()> start, std::function<void()> choose = {}) {
        QTimer::singleShot(0, [this, p, start, choose] {
            if (choose) choose();
            Close_RF_Display_When([nth = nth_exchange(QString::fromLatin1(p.prefix), p.nth)] {
                return !RFControlsSetup().RF_WakeupScan_Status() && nth();
            });
            start();
            returned_ = true;
        });
    }
    bool returned_ = false;
    std::optional<testenv::Screens_Give_Line> page_reads_;
};

TEST_P(ExitAnytime, ClosedInsideAReplyWait) {
    const Case k = GetParam();
    Start_RF_Program();
    if (HasFatalFailure()) return;
    switch (k.activity) {
    case Activity::Scan:
        returned_ = true;  // the scan steps from its own timer
        Close_RF_Display_When(nth_exchange(QString::fromLatin1(k.point.prefix), k.point.nth));
        break;
    case Activity::Idle_Read:
        Start_From_The_Loop(
            k.point, [] { RFControlsSetup().Activating_Scan_IDLE_Data(); }, [this] { Select_Listed_Key_Vehicle(); });
        break;
    case Activity::Signal_Poll:
        Start_From_The_Loop(
            k.point, [] { RFControlsSetup().Activating_Get_RF_Signal_Strength(); }, [this] { Choose_Signal_Device(); });
        break;
    case Activity::Vehicle_Link:
        // Linked as the panel's button links it: the hand-over that follows gives the line to the
        // vehicle's live readings.
        Start_From_The_Loop(
            k.point,
            [] {
                RFControlsSetup().Activating_RF_Communication();
                line_hand_over::Hand_Over();
            },
            [this] { Select_Listed_Key_Vehicle(); });
        break;
    case Activity::Status_Poll:
        // A page that reads the module has the line.
        page_reads_.emplace(Line_User::Live_Readings);
        Start_From_The_Loop(k.point, [] {
            RFControlsSetup().Stop_Current_RF_Activity();
            RFControlsSetup().Do_RF_Communication(true);
        });
        break;
    case Activity::Download_All:
        answers_.push_msgbox(forms::vbOK);
        Start_From_The_Loop(k.point, [] {
            RFControlsSetup().Stop_Current_RF_Activity();
            frmConfig_().mnuDowload_Click();
        });
        break;
    case Activity::Upload_All:
        answers_.push_msgbox(forms::vbOK);
        Start_From_The_Loop(k.point, [] {
            RFControlsSetup().Stop_Current_RF_Activity();
            frmConfig_().mnuUpload_Click();
        });
        break;
    case Activity::Firmware: {
        const QString hex = hexfiles::objcopy_hex(hexfiles::random_binary(2 * 1024), "firmware", 0x800);
        ASSERT_FALSE(hex.isEmpty());
        frmConfig_().mnuFirmwareUpgrade_Click();
        ASSERT_TRUE(frmFWLoad_().is_loaded());
        ASSERT_EQ(ProcessFWLoad().Read_Firmware_File(hex), 0);
        SetupComm_FW().Setup_Communication(false);
        const bool lines = QString::fromLatin1(k.point.prefix) == ":";
        const int nth = k.point.nth;
        QTimer::singleShot(0, [this, lines, nth, k] {
            modsim::Simulator& sim = run_->sim();
            if (lines) {
                // The loader's lines are no transport exchanges: the close comes inside the
                // handshake loop once the n-th line went out.
                const int base = sim.frame_count();
                Close_RF_Display_When([&sim, base, nth] {
                    int n = 0;
                    const QList<QByteArray> f = sim.frame_texts();
                    for (int i = base; i < f.size(); ++i) n += f[i].startsWith(':');
                    return n >= nth;
                });
            } else {
                Close_RF_Display_When(nth_exchange(QString::fromLatin1(k.point.prefix), nth));
            }
            frmFWLoad_().cmdFWLoad_Click();
            returned_ = true;
        });
        break;
    }
    }
    ASSERT_TRUE(Run_Until([this] { return exits > 0 && returned_; }, 60000))
        << "exits " << exits << ", fired " << (close_ && close_->fired);
    if (k.activity == Activity::Firmware && QString::fromLatin1(k.point.prefix) == ":") {
        ASSERT_TRUE(close_->fired);
        close_->in_wait = true;
        close_->frame = QString::fromLatin1(k.point.prefix);
    }
    // The live readings' frames await their answers as events: no step waits beneath the close.
    const bool readings = QString::fromLatin1(k.point.prefix).contains(QLatin1String("DISP"));
    Expect_Clean_Exit(QString::fromLatin1(k.point.prefix), !readings);
}

// Closed inside the pause an activity's start takes once it stopped the scan, before it looks at
// the panel's lists: the start reads no list of the window gone, sends nothing, and the exit runs
// once.
class ClosedBeforeTheStart : public ExitAnytime {};

TEST_P(ClosedBeforeTheStart, AnActivityStartedFromThePanelTouchesNoWindowGone) {
    Start_RF_Program();
    if (HasFatalFailure()) return;
    Select_Listed_Key_Vehicle();
    int16_t result = -1;
    const Activity activity = GetParam().activity;
    QTimer::singleShot(0, [this, activity, &result] {
        // The scan stopped and no frame awaited: the start is in its pause.
        Close_RF_Display_When([] { return !RFControlsSetup().RF_WakeupScan_Status() && !in_reply_wait(); });
        clsRFControlsSetup& rf = RFControlsSetup();
        result = activity == Activity::Idle_Read     ? rf.Activating_Scan_IDLE_Data()
                 : activity == Activity::Signal_Poll ? rf.Activating_Get_RF_Signal_Strength()
                                                     : rf.Activating_RF_Communication();
    });
    ASSERT_TRUE(Run_Until([&] { return exits > 0 && result >= 0; }, 60000)) << "exits " << exits;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(exits, 1);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(Transport_State.Frames_Written, frames_at_exit) << "sent after the exit";
}

INSTANTIATE_TEST_SUITE_P(Starts, ClosedBeforeTheStart,
                         ::testing::Values(Case{Activity::Idle_Read, {"", 0}}, Case{Activity::Signal_Poll, {"", 0}},
                                           Case{Activity::Vehicle_Link, {"", 0}}),
                         [](const auto& info) { return std::string(activity_name(info.param.activity)); });

const Case kCases[] = {
    {Activity::Scan, {"RFLS", 1}},         {Activity::Scan, {"RFLS", 6}},
    {Activity::Scan, {"RFIL", 1}},         {Activity::Scan, {"RFIL", 3}},
    {Activity::Scan, {"RFSR", 1}},         {Activity::Scan, {"RFSR", 4}},
    {Activity::Idle_Read, {"RFIL", 1}},    {Activity::Idle_Read, {"RFIL", 3}},
    {Activity::Signal_Poll, {"RFGS", 1}},  {Activity::Signal_Poll, {"RFGS", 3}},
    {Activity::Vehicle_Link, {"RFSR", 1}}, {Activity::Vehicle_Link, {"RFTXDISP", 1}},
    {Activity::Vehicle_Link, {"RFTXDISP", 6}},
    {Activity::Status_Poll, {"DISP", 1}},  {Activity::Status_Poll, {"DISP", 9}},
    {Activity::Download_All, {"", 1}},     {Activity::Download_All, {"", 60}},
    {Activity::Download_All, {"", 200}},   {Activity::Upload_All, {"", 2}},
    {Activity::Upload_All, {"", 120}},     {Activity::Firmware, {"WFUP", 1}},
    {Activity::Firmware, {"CHPR", 2}},     {Activity::Firmware, {":", 1}},
    {Activity::Firmware, {":", 12}},
};

INSTANTIATE_TEST_SUITE_P(Moments, ExitAnytime, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(activity_name(info.param.activity)) + "_" + name_of(info.param.point);
});

}  // namespace
