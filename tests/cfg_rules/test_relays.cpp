// Relay roles, the relay choice of the idle tab, multiplex starting and the small check-box
// handlers: each row a sequence of clicks and picks, the messages in order with the answers
// given, and the controls at the end.
#include "rules_fixture.h"

#include <functional>

namespace {

// One row of the table. CaseTable queues the answers, runs actions, compares messages, then runs
// check, so a message raised inside check is not compared.
struct Relay_Case {
    const char* title;
    std::vector<int> answers;  // given in order (default button after them)
    // Works on the window built for its own row. Some rows also hold expectations here, for states
    // that a later step of the same row changes again.
    std::function<void(frmConfig&, clsFormCtrl1&)> actions;
    // Compared as a whole, in order and number: an empty list means that no message may appear.
    std::vector<int> messages;
    std::function<void(frmConfig&, clsFormCtrl1&)> check;
};

// The helpers are public and static because the lambdas of the table, which stand outside the
// class, call them.
class RelayRulesTest : public RulesTest {
public:
    // Relays set as a shown record sets them.
    static void relays(frmConfig& f, std::initializer_list<int> active) {
        // Under this flag the roles can be set in any combination without a message. The same
        // setValue without it counts as a change: a start relay ticked by a program outside the
        // flag asks message 47.
        Program_State.Initialising = vb::True;
        // All four relays are cleared first, so a relay missing from the list ends inactive and
        // without a role. Indexes start at 0: {0, 1} means relays 1 and 2.
        for (int r = 0; r < 4; ++r) {
            f.chkRelActive(r).setValue(0);
            f.chkAsAccessory(r).setValue(0);
            f.chkStartRelay(r).setValue(0);
        }
        for (int r : active) {
            f.chkRelActive(r).setValue(1);
            // The role boxes are enabled here by hand, since under the flag this helper does not
            // count on the relay box to do it.
            f.chkAsAccessory(r).setEnabled(true);
            f.chkStartRelay(r).setEnabled(true);
        }
        Program_State.Initialising = vb::False;
    }
    // Runs fn at once with the flag set, to prepare a state that clicks would refuse or change.
    // The flag ends False whatever it was before, so calls must not be nested: the inner one would
    // end the quiet of the outer one.
    static void quiet(const std::function<void()>& fn) {
        Program_State.Initialising = vb::True;
        fn();
        Program_State.Initialising = vb::False;
    }
};

// Like equipment below, takes the zero-based relay index, and the index must have a box because
// the pointer is used directly.
forms::CheckBox& ign(int n) { return *cfg_rules::AsIGN_Box(n); }
forms::CheckBox& equipment(int n) { return *cfg_rules::Equipment_Box(n); }

const std::vector<Relay_Case>& relay_cases() {
    using F = frmConfig;
    using C = clsFormCtrl1;
    // Built once, at the first call, and shared afterwards. The outer lambdas capture nothing and
    // get the form and controls as parameters, because each row runs on a window fetched after a
    // new SetUp.
    static const std::vector<Relay_Case> cases = {
        {"relays 1 and 2 active, relay 1 cleared: ticked again", {},
         [](F& f, C&) {
             // Relay 2 is given a role as well, to show that the refused click on relay 1 leaves
             // relay 2 and its role alone.
             RelayRulesTest::quiet([&] { f.chkAsAccessory(1).setValue(1); });
             click(f.chkRelActive(0));
         },
         {54},
         [](F& f, C&) {
             EXPECT_EQ(f.chkRelActive(0).Value(), 1);
             EXPECT_EQ(f.chkRelActive(1).Value(), 1);
             EXPECT_EQ(f.chkAsAccessory(1).Value(), 1);
         }},
        {"relay 1 clear, relay 3 ticked: cleared again", {},
         [](F& f, C&) {
             // Both starting relays must be off: the row is about ticking relay 3 while relay 1 is
             // clear.
             RelayRulesTest::quiet([&] { f.chkRelActive(0).setValue(0); f.chkRelActive(1).setValue(0); });
             click(f.chkRelActive(2));
         },
         {56}, [](F& f, C&) { EXPECT_EQ(f.chkRelActive(2).Value(), 0); }},
        {"the last relay cleared: start and multiplex switched off, then message 55", {},
         [](F& f, C&) {
             // Relay 2 is cleared quietly, so relay 1 is the last one active when it is clicked.
             RelayRulesTest::quiet([&] {
                 f.chkRelActive(1).setValue(0);
                 f.chkAsAccessory(0).setValue(1);
                 f.chkStartVehEnable->setValue(1);
                 f.chkEnable->setValue(1);
             });
             click(f.chkRelActive(0));
         },
         {55},
         [](F& f, C&) {
             EXPECT_EQ(f.chkAsAccessory(0).Value(), 0);
             EXPECT_EQ(f.chkStartVehEnable->Value(), 0);
             EXPECT_FALSE(f.chkStartVehEnable->Enabled());
             EXPECT_EQ(f.chkEnable->Value(), 0);
             EXPECT_FALSE(f.chkEnable->Enabled());
             EXPECT_FALSE(f.fraStartConfig->Enabled());
         }},
        {"a relay ticked again enables the start and multiplex boxes", {},
         [](F& f, C&) {
             RelayRulesTest::quiet([&] { f.chkRelActive(1).setValue(0); });
             // The first click clears the last active relay and gives message 55. The second ticks
             // it again without a message, and the boxes must come back enabled.
             click(f.chkRelActive(0));
             click(f.chkRelActive(0));
         },
         {55},
         [](F& f, C&) {
             EXPECT_TRUE(f.chkStartVehEnable->Enabled());
             EXPECT_TRUE(f.chkEnable->Enabled());
             EXPECT_TRUE(f.chkAsAccessory(0).Enabled());
         }},
        {"start role over the accessory role: message 47", {},
         [](F& f, C&) {
             click(f.chkAsAccessory(1));
             click(f.chkStartRelay(1));
         },
         {47},
         [](F& f, C&) {
             EXPECT_EQ(f.chkAsAccessory(1).Value(), 0);
             EXPECT_EQ(f.chkStartRelay(1).Value(), 1);
         }},
        {"accessory role over the start role: no message", {},
         [](F& f, C&) {
             // The reverse order of the row above: start is set first and accessory clicked
             // second. The role clicked last wins both times, but here nothing is asked.
             RelayRulesTest::quiet([&] { f.chkStartRelay(1).setValue(1); });
             click(f.chkAsAccessory(1));
         },
         {},
         [](F& f, C&) {
             EXPECT_EQ(f.chkStartRelay(1).Value(), 0);
             EXPECT_EQ(f.chkAsAccessory(1).Value(), 1);
         }},
        {"as-ignition on relay index 2: its other roles cleared, no relay analysis", {},
         [](F& f, C&) {
             // Four roles are put on one relay at once, which works only under the flag. The
             // as-ignition box is then set outside it, so that its own handling has to clear them
             // all.
             RelayRulesTest::quiet([&] {
                 f.chkRelActive(2).setValue(1);
                 f.chkAsAccessory(2).setValue(1);
                 f.chkStartRelay(2).setValue(1);
                 equipment(2).setValue(1);
             });
             ign(2).setValue(1);
         },
         {},
         [](F& f, C&) {
             EXPECT_EQ(f.chkRelActive(2).Value(), 0);
             EXPECT_EQ(f.chkAsAccessory(2).Value(), 0);
             EXPECT_EQ(f.chkStartRelay(2).Value(), 0);
             EXPECT_EQ(equipment(2).Value(), 0);
             EXPECT_EQ(ign(2).Value(), 1);
         }},
        {"a start relay ticked by a program asks message 47 too", {},
         [](F& f, C&) { f.chkStartRelay(1).setValue(1); }, {47}, [](F&, C&) {}},
        {"equipment on relay index 3 clears its as-ignition role", {},
         [](F& f, C&) {
             RelayRulesTest::quiet([&] { ign(3).setValue(1); });
             equipment(3).setValue(1);
             (void)f;
         },
         {},
         [](F& f, C&) {
             EXPECT_EQ(ign(3).Value(), 0);
             EXPECT_EQ(f.chkRelActive(3).Value(), 0);
         }},
        {"relay 4 clicked on clears its as-ignition and equipment roles, off clears its others", {},
         [](F& f, C&) {
             RelayRulesTest::quiet([&] { ign(3).setValue(1); });
             click(f.chkRelActive(3));
             // Checked in the middle of the row, while the relay is on; the clicks that follow
             // test the way back, from 1 to 0, with an accessory role to clear.
             EXPECT_EQ(ign(3).Value(), 0);
             click(f.chkAsAccessory(3));
             click(f.chkRelActive(3));
         },
         {},
         [](F& f, C&) {
             EXPECT_EQ(f.chkRelActive(3).Value(), 0);
             EXPECT_EQ(f.chkAsAccessory(3).Value(), 0);
             EXPECT_EQ(f.chkStartRelay(3).Value(), 0);
         }},
        {"relay 1 clicked clears its as-ignition and equipment boxes", {},
         [](F& f, C&) {
             // With relay 2 off, the first click clears the last relay, hence message 55, and the
             // second ticks relay 1 again.
             RelayRulesTest::quiet([&] { ign(0).setValue(1); f.chkRelActive(1).setValue(0); });
             click(f.chkRelActive(0));
             click(f.chkRelActive(0));
         },
         {55}, [](F&, C&) { EXPECT_EQ(ign(0).Value(), 0); }},
        {"relay choice: message 37 once", {1},
         [](F& f, C&) {
             // Answer 1 is OK. It confirms the choice of a single relay once, so going on from
             // index 1 to index 2 asks nothing more.
             pick(f.cboDevice, 1);
             pick(f.cboDevice, 2);
         },
         {37}, [](F& f, C&) { EXPECT_EQ(f.cboDevice->ListIndex(), 2); }},
        {"ALL, then relay 1: asked again", {1, 1},
         [](F& f, C&) {
             pick(f.cboDevice, 1);
             // Index 4 is ALL. Going back to it drops the confirmation, so the next single relay
             // asks message 37 again and uses the second answer.
             pick(f.cboDevice, 4);
             pick(f.cboDevice, 0);
         },
         {37, 37}, [](F&, C&) { EXPECT_NE(cFormProcess().Independence_Confirmed, vb::False); }},
        {"Cancel to message 37: back to ALL", {2},
         [](F& f, C&) { pick(f.cboDevice, 2); }, {37},
         [](F& f, C&) {
             EXPECT_EQ(f.cboDevice->ListIndex(), 4);
             EXPECT_EQ(cFormProcess().Independence_Confirmed, vb::False);
         }},
        {"multiplex without the start box: message 40, cleared", {},
         [](F& f, C&) { click(f.chkEnable); }, {40},
         [](F& f, C&) {
             EXPECT_EQ(f.chkEnable->Value(), 0);
             EXPECT_FALSE(f.txtResistor->Enabled());
         }},
        {"multiplex, Cancel to message 45: cleared, resistor controls disabled", {2},
         [](F& f, C&) {
             // The start box is ticked so that the click passes the check of message 40 and
             // reaches message 45. Answer 2 is Cancel, and message 46 is then not asked.
             RelayRulesTest::quiet([&] { f.chkStartVehEnable->setValue(1); });
             click(f.chkEnable);
         },
         {45},
         [](F& f, C&) {
             EXPECT_EQ(f.chkEnable->Value(), 0);
             EXPECT_FALSE(f.txtResistor->Enabled());
             EXPECT_FALSE(f.lblResistor->Enabled());
             EXPECT_FALSE(f.cmdMTPLValidate->Enabled());
         }},
        {"multiplex accepted: relays 3 and 4 reserved and locked", {1, 1},
         [](F& f, C&) {
             // Gives relays 3 and 4 roles that the multiplex must take away: accessory and
             // as-ignition on relay 3, start on relay 4. Neither relay is active yet.
             RelayRulesTest::quiet([&] {
                 f.chkStartVehEnable->setValue(1);
                 f.chkAsAccessory(2).setValue(1);
                 f.chkStartRelay(3).setValue(1);
                 ign(2).setValue(1);
             });
             click(f.chkEnable);
         },
         {45, 46},
         [](F& f, C& c) {
             EXPECT_EQ(f.chkEnable->Value(), 1);
             // Indexes 2 and 3, relays 3 and 4: active though nobody ticked them, without
             // accessory or start role, and locked against clicks.
             for (int r : {2, 3}) {
                 EXPECT_EQ(f.chkRelActive(r).Value(), 1) << r;
                 EXPECT_EQ(f.chkAsAccessory(r).Value(), 0) << r;
                 EXPECT_EQ(f.chkStartRelay(r).Value(), 0) << r;
                 EXPECT_FALSE(f.chkRelActive(r).Enabled()) << r;
                 EXPECT_FALSE(f.chkAsAccessory(r).Enabled()) << r;
                 EXPECT_FALSE(f.chkStartRelay(r).Enabled()) << r;
             }
             EXPECT_EQ(ign(2).Value(), 0);
             EXPECT_TRUE(c.lblMultiplexRelays->Visible());
             EXPECT_EQ(f.chkStarterNOActive->Value(), 1);
             EXPECT_TRUE(f.txtResistor->Enabled());
             EXPECT_FALSE(f.chkShowResValue->Visible());
             EXPECT_FALSE(f.lblNResp->Visible());
         }},
        {"multiplex switched off: relays 3 and 4 stay active and are free", {1, 1},
         [](F& f, C&) {
             RelayRulesTest::quiet([&] { f.chkStartVehEnable->setValue(1); });
             // The first click uses both answers and gives messages 45 and 46; the second switches
             // the multiplex off without asking. The locks go, but the relays keep the value 1.
             click(f.chkEnable);
             click(f.chkEnable);
         },
         {45, 46},
         [](F& f, C& c) {
             for (int r : {2, 3}) {
                 EXPECT_EQ(f.chkRelActive(r).Value(), 1) << r;
                 EXPECT_TRUE(f.chkRelActive(r).Enabled()) << r;
                 EXPECT_TRUE(f.chkStartRelay(r).Enabled()) << r;
             }
             EXPECT_FALSE(c.lblMultiplexRelays->Visible());
             EXPECT_EQ(f.chkStarterNOActive->Value(), 0);
             EXPECT_FALSE(f.txtResistor->Enabled());
         }},
        {"pulse start and stop boxes stay opposite", {},
         [](F&, C& c) {
             click(*c.chkPulseInpStart);
             // Written as 1 minus the other box, so the row does not depend on which box is ticked
             // at the start. Checking after each of the two clicks covers both directions.
             EXPECT_EQ(c.chkPulseInpStop->Value(), 1 - c.chkPulseInpStart->Value());
             click(*c.chkPulseInpStart);
         },
         {},
         [](F&, C& c) { EXPECT_EQ(c.chkPulseInpStop->Value(), 1 - c.chkPulseInpStart->Value()); }},
        {"start-off input box cleared: the list to none and disabled, no message", {},
         [](F&, C& c) {
             c.chkWithStartOffInput->setValue(1);
             EXPECT_TRUE(c.cboStartOffInput->Enabled());
             // A real choice is made first, so that the index 8 found at the end, the entry for
             // none, must come from clearing the box.
             pick(*c.cboStartOffInput, 5);
             c.chkWithStartOffInput->setValue(0);
         },
         {},
         [](F&, C& c) {
             EXPECT_EQ(c.cboStartOffInput->ListIndex(), 8);
             EXPECT_FALSE(c.cboStartOffInput->Enabled());
         }},
        {"two-minute anti-theft delay cleared then checked", {},
         [](F&, C& c) {
             c.chkAntvDelay2MMode->setValue(1);
             // The 90 must not survive: after the box is cleared and ticked again the field shows
             // 0.
             c.txtAntvDelay2MSecs->setText("90");
             c.chkAntvDelay2MMode->setValue(0);
             EXPECT_FALSE(c.txtAntvDelay2MSecs->Visible());
             c.chkAntvDelay2MMode->setValue(1);
         },
         {},
         [](F&, C& c) {
             EXPECT_TRUE(c.txtAntvDelay2MSecs->Visible());
             EXPECT_EQ(c.txtAntvDelay2MSecs->Text(), "0");
         }},
        {"hot start by the outside temperature enables its box", {},
         [](F&, C& c) {
             c.chkHotStartByText->setValue(1);
             EXPECT_TRUE(c.txtHotStartText->Enabled());
             c.chkHotStartByText->setValue(0);
         },
         {}, [](F&, C& c) { EXPECT_FALSE(c.txtHotStartText->Enabled()); }},
        {"second idle delay: a left click shows it, a right click runs nothing", {},
         [](F& f, C&) {
             // Puts the second delay into its off state, so that the first left click is known to
             // show it and the next one to hide it.
             cFormProcess().check_Enabling_Second_Delay(vb::False);
             click(*f.chk2ndDelayEnable);
             EXPECT_TRUE(f.txtDIPSW(3).Visible());
             click(*f.chk2ndDelayEnable);
             EXPECT_FALSE(f.txtDIPSW(2).Visible());
             // The value is 1 here, yet the delay must stay hidden: neither setting the value nor
             // the right click may show it.
             f.chk2ndDelayEnable->setValue(1);
             click(*f.chk2ndDelayEnable, Qt::RightButton);
         },
         {}, [](F& f, C&) { EXPECT_FALSE(f.lblTimeSeparate->Visible()); }},
    };
    return cases;
}

TEST_F(RelayRulesTest, CaseTable) {
    for (const Relay_Case& c : relay_cases()) {
        SCOPED_TRACE(c.title);
        // The framework calls SetUp once for the whole test, not once per row. This pair gives
        // each row a fresh start, the first pass undoing the framework's own SetUp, so both must
        // bear being called repeatedly.
        TearDown();
        SetUp();
        frmConfig& f = Rules_Window();
        relays(f, {0, 1});
        for (int a : c.answers) answers.push_msgbox(a);
        // Drops whatever was recorded while the window was built and the relays were set, so that
        // only the messages of the actions are compared.
        clear_messages();
        c.actions(f, FormCtrl1());
        // An expectation, not an assertion: after a difference the check and the remaining rows
        // still run, and the trace names the row.
        EXPECT_EQ(messages(), c.messages);
        c.check(f, FormCtrl1());
    }
}

// Opening the relay list stores the idle page into the relay shown; a relay chosen then shows
// its own record.
TEST_F(RelayRulesTest, RelayListStoresThePageBeforeAnotherRelayIsShown) {
    frmConfig& f = Rules_Window();
    // One answer is enough for the three picks below, as message 37 is asked at the first one
    // only.
    answers.push_msgbox(1);
    f.txtIdleSpeed->setText("900");
    // The event is raised before each pick because it does the storing; it must come while the old
    // relay is still shown, or the text would go to the wrong record.
    f.cboDevice->GotFocus.raise(-1);
    pick(f.cboDevice, 1);
    EXPECT_NE(f.txtIdleSpeed->Text(), "900");
    f.txtIdleSpeed->setText("1000");
    f.cboDevice->GotFocus.raise(-1);
    pick(f.cboDevice, 0);
    // 900 was stored at the first opening of the list and 1000 at the second, so each relay must
    // get its own text back when it is chosen again.
    EXPECT_EQ(f.txtIdleSpeed->Text(), "900");
    f.cboDevice->GotFocus.raise(-1);
    pick(f.cboDevice, 1);
    EXPECT_EQ(f.txtIdleSpeed->Text(), "1000");
    EXPECT_EQ(messages(), std::vector<int>{37});
}

TEST_F(RelayRulesTest, ResistorInParallel) {
    Rules_Window();
    // The calibration is set before any conversion, so that the results do not depend on what the
    // configuration held earlier.
    Current_Config.Calibration.RMIN = 100;
    Current_Config.Calibration.RSTE = 255;
    Current_Config.Calibration.Multiplex_R_Resolution = 40;
    for (int ohms : {1000, 2500, 4000}) {
        const vb::Integer got = cFormProcess().Update_Resistor_Value_In_Parallel(static_cast<vb::Integer>(ohms));
        const uint8_t step = modKestrelOn::Ohms_To_Multiplex_Step(static_cast<int16_t>(ohms));
        // The value must be one that a step can represent: the ohms are turned into a step and
        // back, and the form has to give the same number.
        EXPECT_EQ(got, modKestrelOn::Multiplex_Step_To_Ohms(step)) << ohms;
        // The line above would still pass if both conversions were wrong in the same way; this one
        // ties the result to the input. For 2500 ohms it accepts 2460 to 2540, one resolution of
        // 40 either way.
        EXPECT_LE(std::abs(got - ohms), 40) << ohms;
    }
}

}  // namespace
