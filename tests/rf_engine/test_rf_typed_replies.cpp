// The signal poll, the repeater diagnostic and the one-vehicle read take each reply as the link
// read it by its frame's reply shape (command_catalogue::Reply), against the simulator's fleet.
#include "rf_engine_support.h"

#include "link/modKestrelOn_status.h"
#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "shell/clsTools.h"

#include <gtest/gtest.h>

using namespace rftest;

namespace {

QStringList rf_frames(const QStringList& frames) {
    QStringList out;
    for (const QString& f : frames)
        if (f.startsWith("RF")) out << f;
    return out;
}

long lamp_color(int state) { return modKestrelOn::Status_Lamp_Color(state); }

using TypedReplies = RFEngineTest;

}  // namespace

// The chain's reply read as a list of repeaters: the module's refusal names none (the check is
// not passed on a network of one repeater either), and a list with two blanks in a row names its
// repeaters all the same. A silent chain has each repeater checked on its own (their lamps lit),
// and is asked again: only its list passes the check.
TEST_F(TypedReplies, DiagnosticReadsTheChainsListOfRepeaters) {
    struct Case {
        const char* name;
        int pans;
        const char* chain_reply;  // nullptr: the fleet's own
        int result;
        QStringList sent;
        int lamp1, lamp2;
    };
    const Case cases[] = {
        {"refusal, one repeater", 2, "ERRO\r", 77, {"RFDT", "RFDT", "RFDT"}, 0, 0},
        {"refusal, two repeaters", 3, "ERRO\r", 77, {"RFDT", "RFDT", "RFDT"}, 0, 0},
        {"two blanks between", 3, "2  1\r", 0, {"RFDT"}, 1, 1},
        {"the fleet's list", 3, nullptr, 0, {"RFDT"}, 1, 1},
        {"one of two named", 3, "2\r", 77, {"RFDT", "RFDT", "RFDT"}, 0, 0},
        {"silent chain", 3, "", 77, {"RFDT", "RFPC1", "RFPC2", "RFDT", "RFPC1", "RFPC2", "RFDT", "RFPC1", "RFPC2"}, 1, 1},
    };
    for (const Case& c : cases) {
        make_master(c.pans);
        int16_t pans = static_cast<int16_t>(c.pans);
        RFPanel::Setup_Slave_PAN_Controls(pans);
        if (c.chain_reply) sim().set_reply("RFDT", c.chain_reply);
        sim().clear_frames();
        EXPECT_EQ(RFControlsSetup().Activate_RF_Diagnostic(), c.result) << c.name;
        EXPECT_EQ(rf_frames(frames()), c.sent) << c.name;
        EXPECT_EQ(RFPanel::Repeater_Lamp_Color(0), lamp_color(c.lamp1)) << c.name;
        if (c.pans > 2) {
            EXPECT_EQ(RFPanel::Repeater_Lamp_Color(1), lamp_color(c.lamp2)) << c.name;
        }
        sim().clear_reply("RFDT");
        RFPanel::Remove_Slave_PAN_Controls(pans);
    }
}

// A repeater's level read as a number: the refusal is an answer that shows nothing (the poll goes
// on past twenty of them), a level shows on the bar and in percent.
TEST_F(TypedReplies, SignalPollTakesTheLevelAsANumber) {
    make_master(2);
    RFControlsSetup().Update_RF_Combo_Items();
    auto* combo = dynamic_cast<forms::ListControl*>(RFPanel::Controls().cboSignalDevice);
    ASSERT_NE(combo, nullptr);
    combo->setListIndex(0);  // "PAN1"
    auto* bar = dynamic_cast<forms::ProgressBar*>(RFPanel::Controls().prgSignal);
    ASSERT_NE(bar, nullptr);
    sim().set_reply("RFPS1", "64\r");
    sim().clear_frames();
    EXPECT_EQ(RFControlsSetup().Activating_Get_RF_Signal_Strength(), 0);
    ASSERT_TRUE(run_until([bar] { return bar->Value() == 64; }, 5000));
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().lblSignal), "25.1 %");
    sim().set_reply("RFPS1", "ERRO\r");
    sim().clear_frames();
    ASSERT_TRUE(run_until([this] { return rf_frames(frames()).size() >= 25; }, 20000));
    EXPECT_TRUE(RFControlsSetup().RF_Activity_Status()) << "refusals counted as silence";
    EXPECT_EQ(bar->Value(), 64);
    RFControlsSetup().Stop_Current_RF_Activity();
}

// One vehicle's reading stored as the fleet served it (a number with a blank in it), one frame
// sent; the refusal stores nothing and is not asked again off the remote vehicle link.
TEST_F(TypedReplies, OneVehicleReadStoresTheFleetsReading) {
    clsRFControlsSetup& rf = RFControlsSetup();
    fleet().add_vehicle(vehicle("BUS 12"));
    ASSERT_TRUE(rf.Wakeing_Up_RF_Device("BUS 12"));
    sim().clear_frames();
    EXPECT_EQ(rf.Request_Idling_Counters_of_Vehicle_forSaving("BUS 12", vb::True), 0);
    EXPECT_EQ(rf_frames(frames()), QStringList{"RFILBUS 12"});
    const std::vector<modsim::Fleet_Reading> served = fleet().readings();
    ASSERT_FALSE(served.empty());
    const RF_Idle_Data& shown = rf.Last_Idle_Data_Value();
    EXPECT_EQ(shown.Vehicle, "BUS 12");
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(shown.Counters[k], Tools().SecondsToDate_V2(double(served.back().counters[k]))) << "counter " << k;

    sim().set_reply("RFILBUS 12", "ERRO\r");
    sim().clear_frames();
    EXPECT_EQ(rf.Request_Idling_Counters_of_Vehicle_forSaving("BUS 12", vb::True), 85);
    EXPECT_EQ(rf_frames(frames()), QStringList{"RFILBUS 12"});
    EXPECT_TRUE(rf.Last_Idle_Data_Value().Vehicle.isEmpty());
}

// A read left unanswered is sent once more over the remote vehicle link (relayed), and only there.
TEST_F(TypedReplies, OneVehicleReadUnansweredIsSentAgainOnlyOverTheVehicleLink) {
    clsRFControlsSetup& rf = RFControlsSetup();
    sim().clear_frames();
    EXPECT_EQ(rf.Request_Idling_Counters_of_Vehicle_forSaving("44", vb::True), 85);
    EXPECT_EQ(rf_frames(frames()), QStringList{"RFIL44"});

    RF_Vehicle_Link.Connected = vb::True;
    RF_Vehicle_Link.Relay_Count = 1;
    sim().clear_frames();
    EXPECT_EQ(rf.Request_Idling_Counters_of_Vehicle_forSaving("44", vb::True), 85);
    EXPECT_EQ(rf_frames(frames()), (QStringList{"RFTXRFIL44", "RFTXRFIL44"}));
    RF_Vehicle_Link.Connected = vb::False;
    RF_Vehicle_Link.Relay_Count = 0;
}
