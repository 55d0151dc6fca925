// A linked vehicle answering under its new number: the wireless tab's lists, the signal device
// list and their counts take the new number, and a selection stays on the renamed vehicle.
#include "rf_engine/rf_engine_support.h"
#include "sweep/sweep_support.h"

#include "platform/forms/controls.h"
#include "rf/display/clsRFShow.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace rftest;

namespace {

// Plain pauses (the 500 ms holds of the line, the wake-up settle times) are skipped; the fleet
// lives in the same time, reply waits run in real time.
class RenameLists : public RFEngineTest {
protected:
    void SetUp() override {
        RFEngineTest::SetUp();
        if (HasFatalFailure()) return;
        skip_ = std::make_unique<sweep::Pause_Skipper>();
        fleet().set_clock([s = skip_.get()] { return s->now(); });
    }
    void TearDown() override {
        RFEngineTest::TearDown();
        skip_.reset();
    }
    std::unique_ptr<sweep::Pause_Skipper> skip_;
};

forms::ListControl& list_of(forms::Control* c) { return dynamic_cast<forms::ListControl&>(*c); }

QStringList entries(forms::Control* c) {
    QStringList out;
    forms::ListControl& l = list_of(c);
    for (int i = 0; i < l.ListCount(); ++i) out << l.List(i);
    return out;
}

void fill(forms::Control* c, const QStringList& items, int selected) {
    forms::ListControl& l = list_of(c);
    l.Clear();
    for (const QString& s : items) l.AddItem(s);
    l.setListIndex(selected);
}

// The link's status loop starts from the window loop only while connected: kept out of these
// tests, which look at the lists only.
void keep_status_loop_out() {
    Program_State.Connected = vb::False;
    QCoreApplication::processEvents();
    Program_State.Connected = vb::True;
}

// The key vehicle 12 (awake: a key vehicle is only checked, never woken) picked in the list
// and linked.
void link_to_12() {
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    ASSERT_TRUE(RFControlsSetup().Wakeing_Up_RF_Device("12"));
    fill(c.lstVehicles, {"12"}, 0);
    fill(c.lstSleepVehicles, {}, -1);
    ASSERT_EQ(RFControlsSetup().Activating_RF_Communication(), 0);
    keep_status_loop_out();
    ASSERT_EQ(RFPanel::Caption_Of(c.lblRFConnectVeh), "12");
}

struct Case {
    const char* what;
    QStringList keyed, keyless;
    int keyed_selected, keyless_selected;
    QStringList keyed_after, keyless_after;
    int keyed_selected_after, keyless_selected_after;
};

}  // namespace

TEST_F(RenameLists, TheListsFollowTheLinkToTheNewNumber) {
    const Case cases[] = {
        {"a key vehicle", {"11", "12", "13"}, {"7"}, 1, -1, {"11", "55", "13"}, {"7"}, 1, -1},
        {"a keyless vehicle", {"11"}, {"7", "12"}, -1, 1, {"11"}, {"7", "55"}, -1, 1},
        {"the new number heard already", {"12", "13", "55"}, {}, 0, -1, {"13", "55"}, {}, 1, -1},
        {"another vehicle selected", {"11", "12"}, {}, 0, -1, {"11", "55"}, {}, 0, -1},
    };
    fleet().add_vehicle(vehicle("12"));
    fleet().add_vehicle(vehicle("55"));
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        link_to_12();
        fill(c.lstVehicles, k.keyed, k.keyed_selected);
        fill(c.lstSleepVehicles, k.keyless, k.keyless_selected);
        RFControlsSetup().Update_RF_Combo_Items_From();
        RFControlsSetup().Changing_Vehicle_Number_Alarm("NSER55");
        keep_status_loop_out();
        ASSERT_EQ(RF_Vehicle_Link.Connected, vb::True);
        EXPECT_EQ(RFPanel::Caption_Of(c.lblRFConnectVeh), "55");
        EXPECT_EQ(entries(c.lstVehicles), k.keyed_after);
        EXPECT_EQ(entries(c.lstSleepVehicles), k.keyless_after);
        EXPECT_EQ(list_of(c.lstVehicles).ListIndex(), k.keyed_selected_after);
        EXPECT_EQ(list_of(c.lstSleepVehicles).ListIndex(), k.keyless_selected_after);
        EXPECT_EQ(RFPanel::Caption_Of(c.lblListCount).trimmed(), QString::number(k.keyed_after.size()));
        EXPECT_EQ(RFPanel::Caption_Of(c.lblListCount2).trimmed(), QString::number(k.keyless_after.size()));
        EXPECT_TRUE(entries(c.cboSignalDevice).contains("55"));
        EXPECT_FALSE(entries(c.cboSignalDevice).contains("12"));
        RFControlsSetup().Close_RF_Communication();
    }
}

// A vehicle that does not answer under its new number keeps its entries: message 99 says so.
TEST_F(RenameLists, NoAnswerKeepsTheListsAsTheyWere) {
    forms::ScriptedAnswerer answers;
    fleet().add_vehicle(vehicle("12"));
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    link_to_12();
    fill(c.lstVehicles, {"11", "12"}, 1);
    RFControlsSetup().Changing_Vehicle_Number_Alarm("NSER77");
    EXPECT_EQ(RF_Vehicle_Link.Connected, vb::False);
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].prompt, testenv::prompt_of(99));
    EXPECT_EQ(entries(c.lstVehicles), (QStringList{"11", "12"}));
    EXPECT_EQ(list_of(c.lstVehicles).ListIndex(), 1);
}
