// The repeater diagnostic, the signal strength poll, the remote vehicle link and the activity
// control, against the simulator's RF master.
#include "rf_engine_support.h"
#include "link/line_hand_over.h"

#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "editions/edition.h"
#include "link/clsDULoad.h"
#include "rf/display/clsRFShow.h"
#include "link/modKestrelOn_status.h"
#include "rf/display/frmRFShow_lamps.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace rftest;

namespace {

void select(forms::Control* list, const QString& entry) {
    auto* l = dynamic_cast<forms::ListControl*>(list);
    ASSERT_NE(l, nullptr);
    l->AddItem(entry);
    l->setListIndex(l->ListCount() - 1);
}

QStringList rf_frames(const QStringList& frames) {
    QStringList out;
    for (const QString& f : frames)
        if (f.startsWith("RF")) out << f;
    return out;
}

class Diagnostic : public RFEngineTest {
protected:
    // A master of a 3-PAN network, with the repeater lamps on the RF panel and on the RF display.
    void Three_PAN_Master() {
        make_master(3);
        int16_t pans = 3;
        RFPanel::Setup_Slave_PAN_Controls(pans);
        RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(pans);
    }
};
using SignalPoll = RFEngineTest;
class VehicleLink : public RFEngineTest {
protected:
    // The key vehicle "12" on the page, selected and linked (a key vehicle is only checked,
    // never woken); the frame list cleared before the link. The activation's result.
    int16_t link_vehicle_12() {
        fleet().add_vehicle(vehicle("12"));
        RFControlsSetup().Wakeing_Up_RF_Device("12");
        RFShow().Listed_Page.Names = {"12"};
        RFShow().Listed_Page.Statuses = {1};
        RFShow().Listed_Page.Count = 1;
        select(RFPanel::Controls().lstVehicles, "12");
        sim().clear_frames();
        const int16_t code = RFControlsSetup().Activating_RF_Communication();
        skip_status_loop();
        return code;
    }
    // Keeps the status loop out: it starts from the window loop only while connected.
    static void skip_status_loop() {
        Program_State.Connected = vb::False;
        QCoreApplication::processEvents();
        Program_State.Connected = vb::True;
    }
};
using ActivityControl = RFEngineTest;

}  // namespace

TEST_F(Diagnostic, SinglePanSendsNothing) {
    sim().clear_frames();
    EXPECT_EQ(RFControlsSetup().Activate_RF_Diagnostic(), 0);
    EXPECT_TRUE(rf_frames(frames()).isEmpty());
    EXPECT_EQ(RFPanel::Repeater_Lamp_Color(0), modKestrelOn::Status_Lamp_Color(0));
    EXPECT_EQ(RFPanel::Controls().chkRFMasterPAN->Value(), 1);
    EXPECT_EQ(RFPanel::Controls().chkRFPAN->Value(), 1);
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblNumPANs), "1");
}

// The colour a lamp shows for a repeater state.
long lamp_color(int state) { return modKestrelOn::Status_Lamp_Color(state); }

TEST_F(Diagnostic, RepeaterCases) {
    Three_PAN_Master();
    struct Case {
        const char* name;
        bool up1, up2, silent_chain;
        int result;
        QStringList sent;
        int lamp1, lamp2;
    };
    const Case cases[] = {
        {"both answer", true, true, false, 0, {"RFDT"}, 1, 1},
        {"repeater 2 dead", true, false, false, 77, {"RFDT", "RFDT", "RFDT"}, 0, 0},
        {"chain silent", true, false, true, 77,
         {"RFDT", "RFPC1", "RFPC2", "RFDT", "RFPC1", "RFPC2", "RFDT", "RFPC1", "RFPC2"}, 1, 0},
    };
    for (const Case& c : cases) {
        fleet().set_repeater_up(1, c.up1);
        fleet().set_repeater_up(2, c.up2);
        if (c.silent_chain) sim().set_reply("RFDT", "");
        // A run in which the master answered a frame past its time-out (a busy machine kept its
        // thread from running) proves nothing of the program: it runs again (three runs at most).
        int16_t result = 0;
        for (int run = 0; run < 3; ++run) {
            sim().clear_frames();
            result = RFControlsSetup().Activate_RF_Diagnostic();
            bool master_late = false;
            for (const modsim::FrameRecord& f : sim().frames())
                master_late = master_late || (f.reply_start_ms >= 0 &&
                                              f.reply_start_ms - double(f.ms) >
                                                  clsCommunicationProcess::Reply_Timeout(QString::fromLatin1(f.frame)));
            if (!master_late) break;
        }
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(rf_frames(frames()), c.sent) << c.name;
        EXPECT_EQ(RFPanel::Repeater_Lamp_Color(0), lamp_color(c.lamp1)) << c.name;
        EXPECT_EQ(RFPanel::Repeater_Lamp_Color(1), lamp_color(c.lamp2)) << c.name;
        EXPECT_EQ(RFShow_Lamps::Repeater_Lamp_Color(0), lamp_color(c.lamp1)) << c.name;
        EXPECT_EQ(RFShow_Lamps::Repeater_Lamp_Color(1), lamp_color(c.lamp2)) << c.name;
        sim().clear_reply("RFDT");
    }
    // A passing check rebuilds the signal poll's device list.
    auto* combo = dynamic_cast<forms::ListControl*>(RFPanel::Controls().cboSignalDevice);
    ASSERT_NE(combo, nullptr);
    combo->Clear();
    fleet().set_repeater_up(2, true);
    EXPECT_EQ(RFControlsSetup().Activate_RF_Diagnostic(), 0);
    EXPECT_EQ(combo->ListCount(), 2);
    EXPECT_EQ(combo->List(1), "PAN2");
}

// A command of the user's run inside the wake-up scan's start (its settling pause, the repeater
// test's wait for the chain) links a vehicle: the master's own commands stop there, none goes out
// relayed to the vehicle, and the scan does not start.
TEST_F(Diagnostic, AVehicleLinkedInsideItsWaitsStopsTheScansStart) {
    Three_PAN_Master();
    const struct {
        const char* when;
        bool after_chain_test;  // else in the settling pause
        QStringList sent;
    } cases[] = {{"in the settling pause", false, {}}, {"while the chain test awaits its reply", true, {"RFDT"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        sim().set_reply("RFDT", "");  // a silent chain: each repeater is checked next
        sim().clear_frames();
        QTimer link;
        link.setInterval(1);
        QObject::connect(&link, &QTimer::timeout, [&] {
            if (c.after_chain_test && !sim().frame_texts().contains("RFDT")) return;
            RF_Vehicle_Link.Connected = -1;
            RF_Vehicle_Link.Relay_Count = 1;
            link.stop();
        });
        link.start();
        (void)RFControlsSetup().Activating_RF_Wakeup_Scan();
        EXPECT_EQ(rf_frames(frames()), c.sent);
        EXPECT_FALSE(RFControlsSetup().RF_WakeupScan_Status());
        RF_Vehicle_Link = {};
        sim().clear_reply("RFDT");
    }
}

TEST_F(Diagnostic, NotAUsableMasterDoesNothing) {
    Repeater_Count = 3;  // controls built for another PAN count
    sim().clear_frames();
    EXPECT_EQ(RFControlsSetup().Activate_RF_Diagnostic(), 0);
    EXPECT_EQ(RFControlsSetup().Activating_RF_Wakeup_Scan(), 0);
    EXPECT_EQ(RFControlsSetup().Activating_Get_RF_Signal_Strength(), 0);
    EXPECT_TRUE(rf_frames(frames()).isEmpty());
    EXPECT_FALSE(RFControlsSetup().RF_Activity_Status());
}

TEST_F(SignalPoll, RepeaterPollShowsTheValue) {
    make_master(3);
    RFControlsSetup().Update_RF_Combo_Items();
    auto* combo = dynamic_cast<forms::ListControl*>(RFPanel::Controls().cboSignalDevice);
    combo->setListIndex(1);  // "PAN2"
    sim().set_reply("RFPS2", "128\r");
    sim().clear_frames();
    EXPECT_EQ(RFControlsSetup().Activating_Get_RF_Signal_Strength(), 0);
    ASSERT_TRUE(run_until([this] { return rf_frames(frames()).size() >= 3; }, 5000));
    auto* bar = dynamic_cast<forms::ProgressBar*>(RFPanel::Controls().prgSignal);
    EXPECT_EQ(bar->Value(), 128);
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblSignal), "50.2 %");
    for (const QString& f : rf_frames(frames())) EXPECT_EQ(f, "RFPS2");  // nothing woken
    // A reply above 255 shows as full strength; four characters change nothing.
    sim().set_reply("RFPS2", "300\r");
    ASSERT_TRUE(run_until([bar] { return bar->Value() == 255; }, 5000));
    sim().set_reply("RFPS2", "1000\r");
    sim().clear_frames();
    ASSERT_TRUE(run_until([this] { return rf_frames(frames()).size() >= 3; }, 5000));
    EXPECT_EQ(bar->Value(), 255);
    // The same button stops the poll.
    EXPECT_EQ(RFControlsSetup().Activating_Get_RF_Signal_Strength(), 0);
    EXPECT_FALSE(RFControlsSetup().RF_Activity_Status());
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblSignal), ".0 %");
}

// Twenty empty replies end a poll; the next poll counts from zero again. (Each level query
// after an unanswered one waits out the late reply it could be taken for: four time-outs a turn.)
TEST_F(SignalPoll, EmptyRepliesCountFromZeroInEveryPoll) {
    make_master(2);
    fleet().set_repeater_up(1, false);
    RFControlsSetup().Update_RF_Combo_Items();
    auto* combo = dynamic_cast<forms::ListControl*>(RFPanel::Controls().cboSignalDevice);
    combo->setListIndex(0);
    for (int poll = 0; poll < 2; ++poll) {
        sim().clear_frames();
        EXPECT_EQ(RFControlsSetup().Activating_Get_RF_Signal_Strength(), 0);
        ASSERT_TRUE(run_until([] { return !RFControlsSetup().RF_Activity_Status(); }, 30000));
        EXPECT_EQ(rf_frames(frames()).filter("RFPS1").size(), 20) << "poll " << poll;
    }
}

// A vehicle chosen in the combo box is woken first, key vehicle or not; none woken gives 85.
TEST_F(SignalPoll, VehicleIsWokenFirst) {
    fleet().add_vehicle(vehicle("12"));
    auto* combo = dynamic_cast<forms::ListControl*>(RFPanel::Controls().cboSignalDevice);
    combo->AddItem("12");
    combo->AddItem("44");
    combo->setListIndex(1);
    EXPECT_EQ(RFControlsSetup().Activating_Get_RF_Signal_Strength(), 85);
    combo->setListIndex(0);
    sim().clear_frames();
    EXPECT_EQ(RFControlsSetup().Activating_Get_RF_Signal_Strength(), 0);
    ASSERT_TRUE(run_until([this] { return rf_frames(frames()).filter("RFGS12").size() >= 2; }, 5000));
    EXPECT_EQ(rf_frames(frames()).mid(0, 2), (QStringList{"RFRW1", "RFSR12"}));
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblSignal), "78.4 %");
    RFControlsSetup().Stop_Current_RF_Activity();
}

// The link relays every command with "RFTX" and runs the status loop for the linked vehicle.
TEST_F(VehicleLink, StatusLoopIsRelayed) {
    fleet().add_vehicle(vehicle("12"));
    RFControlsSetup().Wakeing_Up_RF_Device("12");
    select(RFPanel::Controls().lstVehicles, "12");
    EXPECT_EQ(RFControlsSetup().Activating_RF_Communication(), 0);
    // The linked vehicle's live readings get the line from the hand-over that follows the command
    // (as the panel's button asks it), and step on from the window loop; they stop once a few
    // relayed channels went out.
    line_hand_over::Hand_Over();
    EXPECT_TRUE(modKestrelOn::Live_Readings_Running());
    ASSERT_TRUE(run_until([&] { return frames().filter("RFTXDISP?").size() >= 3; }, 10000)) << frames().join(" | ").toStdString();
    modKestrelOn::Stop_Live_Readings();
    RFControlsSetup().Close_RF_Communication();
    EXPECT_EQ(RF_Vehicle_Link.Connected, vb::False);
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblRFConnectVeh), "");
}

// Renaming the linked vehicle (the upload's NSER) moves the link to the new number.
TEST_F(VehicleLink, FollowsTheNewNumber) {
    EXPECT_EQ(link_vehicle_12(), 0);
    EXPECT_EQ(rf_frames(frames()), QStringList{"RFSR12"});
    EXPECT_EQ(RF_Vehicle_Link.Connected, vb::True);
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblRFConnectVeh), "12");
    EXPECT_EQ(CommunicationProcess().Send_Command("NSER?"), "12");
    EXPECT_TRUE(frames().contains("RFTXNSER?"));

    // The general block's upload sends the new number last (relayed to the vehicle) and then
    // moves the link and the vehicle page to it.
    General_Block renamed = Current_Config.Config.General;
    renamed.NSER = " 555 ";
    sim().clear_frames();
    (void)DULoad().Upload_GEN_Block(renamed);
    const QStringList sent = frames();
    const qsizetype nser = sent.indexOf("RFTXNSER555");
    ASSERT_GE(nser, 0) << sent.join(" | ").toStdString();
    EXPECT_TRUE(sent.mid(nser + 1).contains("RFSR555")) << sent.join(" | ").toStdString();
    skip_status_loop();
    EXPECT_EQ(RF_Vehicle_Link.Connected, vb::True);
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblRFConnectVeh), "555");
    EXPECT_EQ(RFShow().Listed_Page.Names, QStringList{"555"});
    EXPECT_TRUE(frames().contains("RFSR555"));

    // A new number the vehicle does not answer to: message 99, the link closed, the page kept.
    forms::ScriptedAnswerer answers;
    RFControlsSetup().Changing_Vehicle_Number_Alarm("NSER777");
    EXPECT_EQ(RF_Vehicle_Link.Connected, vb::False);
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].prompt, testenv::prompt_of(99));
    EXPECT_EQ(RFShow().Listed_Page.Names, QStringList{"555"});
    EXPECT_FALSE(RFControlsSetup().RF_Activity_Status());
}

// An upload cut off before the new number went out (the vehicle left the radio's range on the
// way) leaves the link on the number the vehicle still has: no move, no message 99.
TEST_F(VehicleLink, UploadCutOffBeforeTheNumberKeepsTheLink) {
    ASSERT_EQ(link_vehicle_12(), 0);
    ASSERT_EQ(RF_Vehicle_Link.Connected, vb::True);

    ASSERT_TRUE(fleet().set_in_range("12", false));
    forms::ScriptedAnswerer answers;
    General_Block renamed = Current_Config.Config.General;
    renamed.NSER = "555";
    sim().clear_frames();
    (void)DULoad().Upload_GEN_Block(renamed);
    EXPECT_TRUE((DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off));
    const QStringList sent = frames();
    EXPECT_FALSE(sent.contains("RFTXNSER555")) << sent.join(" | ").toStdString();
    EXPECT_FALSE(sent.contains("RFSR555")) << sent.join(" | ").toStdString();
    EXPECT_TRUE(answers.msgboxes.empty()) << answers.prompts().join(" / ").toStdString();
    EXPECT_EQ(RF_Vehicle_Link.Connected, vb::True);
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblRFConnectVeh), "12");
    EXPECT_EQ(RFShow().Listed_Page.Names, QStringList{"12"});
}

// The editions without RF leave the call out: a link state left from elsewhere is not touched.
TEST_F(VehicleLink, StandardEditionUploadLeavesTheRFSideAlone) {
    fleet().add_vehicle(vehicle("12"));
    RF_Vehicle_Link.Connected = vb::True;
    RF_Vehicle_Link.Relay_Count = 1;
    RFPanel::Set_Caption(RFPanel::Controls().lblRFConnectVeh, "12");
    set_edition(EditionKind::Standard);
    General_Block renamed = Current_Config.Config.General;
    renamed.NSER = "555";
    sim().clear_frames();
    (void)DULoad().Upload_GEN_Block(renamed);
    set_edition(EditionKind::RF);
    EXPECT_TRUE(frames().contains("RFTXNSER555") || frames().contains("NSER555")) << frames().join(" | ").toStdString();
    EXPECT_FALSE(frames().contains("RFSR555"));
    EXPECT_FALSE(frames().contains("RFRW1"));
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblRFConnectVeh), "12");
    RF_Vehicle_Link = RF_Link_State{};
}

TEST_F(VehicleLink, KeyVehicleUnderAnotherNumberGives85) {
    fleet().add_vehicle(vehicle("12"));
    RFControlsSetup().Wakeing_Up_RF_Device("12");
    sim().set_reply("RFSR12", "13 1\r");
    select(RFPanel::Controls().lstVehicles, "12");
    sim().clear_frames();
    EXPECT_EQ(RFControlsSetup().Activating_RF_Communication(), 85);
    EXPECT_EQ(rf_frames(frames()), QStringList{"RFSR12"});  // no wake-up for a key vehicle
    EXPECT_EQ(RF_Vehicle_Link.Connected, vb::False);
}

TEST_F(ActivityControl, SelectionAndFlags) {
    // Nothing selected, or one vehicle in each list: 73.
    EXPECT_EQ(RFControlsSetup().Activating_Scan_IDLE_Data(), 73);
    select(RFPanel::Controls().lstVehicles, "12");
    select(RFPanel::Controls().lstSleepVehicles, "7");
    EXPECT_EQ(RFControlsSetup().Activating_RF_Communication(), 73);
    // Stop with nothing running: only the stop flag.
    RF_Stop_Flag = vb::False;
    RFControlsSetup().Stop_Current_RF_Activity();
    EXPECT_EQ(RF_Stop_Flag, vb::True);
    // Requiring a new cycle takes True only.
    RFControlsSetup().Requiring_WKScan(1);
    EXPECT_EQ(RFControlsSetup().Requiring_WKScan(), vb::False);
    RFControlsSetup().Requiring_WKScan(vb::True);
    EXPECT_EQ(RFControlsSetup().Requiring_WKScan(), vb::True);
    // Asking for the live readings while closing starts nothing.
    Program_State.Closing = vb::True;
    RFControlsSetup().Do_RF_Communication(true);
    EXPECT_FALSE(modKestrelOn::Live_Readings_Running());
    Program_State.Closing = vb::False;
}

// Starting another activity stops the running one: the idle read stops the scan.
TEST_F(ActivityControl, OneActivityAtATime) {
    use_fake_time();
    set_scan_times(600, 30);
    fleet().add_vehicle(vehicle("12"));
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([this] { return !fleet().readings().empty(); }, 10000));
    select(RFPanel::Controls().lstVehicles, "12");
    EXPECT_EQ(RFControlsSetup().Activating_Scan_IDLE_Data(), 0);
    EXPECT_FALSE(RFControlsSetup().RF_WakeupScan_Status());
    ASSERT_TRUE(run_until([] { return !RFPanel::Caption_Of(RFPanel::Controls().lblRFIdleTimes[5]).isEmpty(); }, 5000));
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblRFIdleTimes[5]), "12");
    EXPECT_EQ(RFControlsSetup().Activating_Scan_IDLE_Data(), 0);  // the same button stops it
    EXPECT_FALSE(RFControlsSetup().RF_Activity_Status());
    EXPECT_TRUE(RFPanel::Caption_Of(RFPanel::Controls().lblRFIdleTimes[5]).isEmpty());
}
