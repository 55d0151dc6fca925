// Input assignment and conflict checks: each row a sequence of user actions on the input lists
// and boxes, the messages in order, and the final state of the controls.
#include "rules_fixture.h"

#include <functional>

namespace {

// Runs user actions against the input lists and boxes of the configuration window and checks which
// claims on an input are refused. A row of the table holds the actions, the message numbers
// expected in order and a check of the controls afterwards; the loop rebuilds the window for each
// row, so rows do not depend on one another. In the refused cases the control changed last gives
// way and the earlier claim stays. Two further tests cover the state flags that suspend the checks
// and a language selection made early.
struct Input_Case {
    const char* title;
    std::function<void(frmConfig&, clsFormCtrl1&)> actions;
    // Compared whole with the messages seen, so an empty list demands silence and a repeated
    // number demands a repeat.
    std::vector<int> messages;
    std::function<void(frmConfig&, clsFormCtrl1&)> check;
};

class InputRulesTest : public RulesTest {};

const std::vector<Input_Case>& input_cases() {
    using F = frmConfig;
    using C = clsFormCtrl1;
    // Built once and shared; the row lambdas capture nothing and receive the window as arguments,
    // because it is replaced between rows.
    static const std::vector<Input_Case> cases = {
        {"anti-theft INP3, then the door list on INP3",
         [](F& f, C&) {
             pick(f.cboAntivolInput, 3);
             pick(f.cboPulse, 3);
         },
         {81},
         [](F& f, C&) {
             // Entry 8 of this list means no input, and the delay box and label are hidden along
             // with the lost selection.
             EXPECT_EQ(f.cboPulse->ListIndex(), 8);
             EXPECT_EQ(f.cboAntivolInput->ListIndex(), 3);
             EXPECT_FALSE(f.txtDutyIn->Visible());
             EXPECT_FALSE(f.lblDutyIn->Visible());
         }},
        {"door list on INP4 shows its delay",
         [](F& f, C&) { pick(f.cboPulse, 4); },
         {},
         [](F& f, C&) {
             EXPECT_EQ(f.cboPulse->ListIndex(), 4);
             EXPECT_TRUE(f.txtDutyIn->Visible());
         }},
        {"idle input 3, then the anti-start port on INP3",
         [](F& f, C&) {
             click(f.chkInput(3));
             pick(f.cboAntiStartPort, 3);
         },
         {81},
         [](F& f, C&) {
             EXPECT_EQ(f.cboAntiStartPort->ListIndex(), 8);
             EXPECT_EQ(f.chkInput(3).Value(), 1);
         }},
        {"anti-start port on INP3, then idle input 3 clicked on",
         [](F& f, C&) {
             pick(f.cboAntiStartPort, 3);
             click(f.chkInput(3));
         },
         {11},
         [](F& f, C&) {
             // The same clash as in the row before, in the other order: the box is now the one
             // undone, and the message is 11 instead of 81.
             EXPECT_EQ(f.chkInput(3).Value(), 0);
             EXPECT_EQ(f.cboAntiStartPort->ListIndex(), 3);
         }},
        {"idle input set by code is not tested",
         [](F& f, C&) {
             pick(f.cboAntiStartPort, 3);
             // Setting the value bypasses the click, so both claims on INP3 remain.
             f.chkInput(3).setValue(1);
         },
         {},
         [](F& f, C&) { EXPECT_EQ(f.chkInput(3).Value(), 1); }},
        {"start input and brake input on INP2",
         [](F&, C& c) {
             pick(*c.cboStartInput, 2);
             pick(*c.cboBRAKEInput, 2);
         },
         {81},
         [](F&, C& c) {
             EXPECT_EQ(c.cboStartInput->ListIndex(), 2);
             EXPECT_EQ(c.cboBRAKEInput->ListIndex(), 8);
         }},
        {"start-off, pulse start inputs refused too",
         [](F& f, C& c) {
             pick(f.cboAntivolInput, 6);
             pick(*c.cboStartOffInput, 6);
             // The start-off list has already fallen back to 8 here, so INP6 is still held by the
             // anti-theft list alone.
             pick(*c.cboSTPUSEInput, 6);
         },
         {81, 81},
         [](F&, C& c) {
             EXPECT_EQ(c.cboStartOffInput->ListIndex(), 8);
             EXPECT_EQ(c.cboSTPUSEInput->ListIndex(), 8);
         }},
        {"anti-theft input taken by the door input",
         [](F& f, C&) {
             pick(f.cboPulse, 1);
             pick(f.cboAntivolInput, 1);
         },
         {64},
         [](F& f, C&) { EXPECT_EQ(f.cboAntivolInput->ListIndex(), 8); }},
        {"start port 2 on INP4 while the non-RPM input is INP4",
         [](F& f, C& c) {
             pick(*c.cboNonRPMInput, 4);
             std::vector<int> seen;
             // Wraps the installed handler to note the index before passing the event on. The old
             // handler is copied in the capture before the assignment replaces it. When it puts
             // the list back, the wrapper runs again, so the whole path is recorded.
             f.cboStartPort2->Click = [&f, &seen, old = f.cboStartPort2->Click]() mutable {
                 seen.push_back(f.cboStartPort2->ListIndex());
                 old.raise(-1);
             };
             pick(f.cboStartPort2, 4);
             // In this list 8 is PARK, 9 is NEUTRAL and 10 is none. A put-back by way of 8, which
             // is none in the INP lists, would select PARK for a moment and record 4, 8, 10.
             EXPECT_EQ(seen, (std::vector<int>{4, 10}));  // never through entry 8
         },
         {22},
         [](F& f, C& c) {
             EXPECT_EQ(f.cboStartPort2->ListIndex(), 10);
             EXPECT_EQ(c.cboNonRPMInput->ListIndex(), 4);
         }},
        {"non-RPM input on INP4 while the start port 2 is INP4",
         [](F& f, C& c) {
             pick(f.cboStartPort2, 4);
             pick(*c.cboNonRPMInput, 4);
         },
         {22},
         [](F& f, C& c) {
             EXPECT_EQ(c.cboNonRPMInput->ListIndex(), 10);
             EXPECT_EQ(f.cboStartPort2->ListIndex(), 4);
         }},
        {"the same with PARK used for idle control: message 22 twice",
         [](F& f, C& c) {
             click(f.chkANInp(0));
             pick(f.cboStartPort2, 4);
             pick(*c.cboNonRPMInput, 4);
         },
         {22, 22},
         [](F&, C& c) { EXPECT_EQ(c.cboNonRPMInput->ListIndex(), 10); }},
        {"start port 2 on PARK while the battery-2 channel is PARK",
         [](F& f, C&) {
             // This list has its own numbering: 0 is PARK, 1 is NEUTRAL and 2 is none, so PARK is
             // 0 here but 8 in the start port 2 list.
             pick(f.cboBAT2Channel, 0);
             pick(f.cboStartPort2, 8);
         },
         {22},
         [](F& f, C&) { EXPECT_EQ(f.cboStartPort2->ListIndex(), 10); }},
        {"start port 2 on NEUTRAL while NEUTRAL is an idle input",
         [](F& f, C&) {
             click(f.chkANInp(1));
             pick(f.cboStartPort2, 9);
         },
         {22},
         [](F& f, C&) { EXPECT_EQ(f.cboStartPort2->ListIndex(), 10); }},
        {"battery-2 channel on NEUTRAL while the start port 2 is NEUTRAL",
         [](F& f, C&) {
             pick(f.cboStartPort2, 9);
             pick(f.cboBAT2Channel, 1);
         },
         {70},
         [](F& f, C&) {
             EXPECT_EQ(f.cboBAT2Channel->ListIndex(), 2);
             EXPECT_EQ(f.cboStartPort2->ListIndex(), 9);
         }},
        {"PARK clicked on for idle control while the non-RPM input is PARK",
         [](F& f, C& c) {
             pick(*c.cboNonRPMInput, 8);
             click(f.chkANInp(0));
         },
         {11},
         [](F& f, C&) { EXPECT_EQ(f.chkANInp(0).Value(), 0); }},
        {"the same with the right button: no test",
         [](F& f, C& c) {
             pick(*c.cboNonRPMInput, 8);
             // Set by code first, so a final value of 1 shows that the right click neither undid
             // the box nor toggled it.
             f.chkANInp(0).setValue(1);
             click(f.chkANInp(0), Qt::RightButton);
         },
         {},
         [](F& f, C&) { EXPECT_EQ(f.chkANInp(0).Value(), 1); }},
        {"climate input on INP5 while idle input 5 is checked",
         [](F& f, C&) {
             click(f.chkInput(5));
             pick(f.cboCLIMInput, 5);
         },
         {63},
         [](F& f, C&) { EXPECT_EQ(f.cboCLIMInput->ListIndex(), 8); }},
        {"climate input on INP5 while the anti-theft input is INP5: accepted",
         [](F& f, C&) {
             pick(f.cboAntivolInput, 5);
             // Sharing is not refused for every pair: these two may both hold INP5, whereas idle
             // input 5 blocks the climate list in the row above.
             pick(f.cboCLIMInput, 5);
         },
         {},
         [](F& f, C&) { EXPECT_EQ(f.cboCLIMInput->ListIndex(), 5); }},
        {"none is never refused",
         [](F& f, C& c) {
             pick(f.cboAntivolInput, 2);
             pick(f.cboPulse, 8);
             pick(f.cboStartPort2, 10);
             pick(f.cboBAT2Channel, 2);
             pick(*c.cboNonRPMInput, 10);
         },
         {},
         [](F&, C&) {}},
        {"anti-theft input chosen clears the anti-theft without input",
         [](F& f, C& c) {
             c.chkAntivolNoInput->setValue(1);
             pick(f.cboAntivolInput, 2);
         },
         {},
         [](F&, C& c) { EXPECT_EQ(c.chkAntivolNoInput->Value(), 0); }},
    };
    return cases;
}

TEST_F(InputRulesTest, CaseTable) {
    for (const Input_Case& c : input_cases()) {
        SCOPED_TRACE(c.title);
        // The framework has already run SetUp once, so each pass tears down first; the last SetUp
        // is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        frmConfig& f = Rules_Window();
        // Drops anything shown while the window was being built, leaving only the row's messages.
        clear_messages();
        c.actions(f, FormCtrl1());
        EXPECT_EQ(messages(), c.messages);
        c.check(f, FormCtrl1());
    }
}

TEST_F(InputRulesTest, NothingIsTestedWhileTheWindowIsFilledOrTheLanguageChanges) {
    frmConfig& f = Rules_Window();
    pick(f.cboAntivolInput, 3);
    // Each flag is raised alone, so either must be enough to suspend the test while INP3 is
    // already taken.
    Program_State.Initialising = vb::True;
    pick(f.cboPulse, 3);
    Program_State.Initialising = vb::False;
    Program_State.Language_Changing = vb::True;
    pick(f.cboAntiStartPort, 3);
    click(f.chkInput(3));
    Program_State.Language_Changing = vb::False;
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(f.cboPulse->ListIndex(), 3);
    EXPECT_EQ(f.cboAntiStartPort->ListIndex(), 3);
    // The next change by the user is tested.
    pick(f.cboPulse, 4);
    // The list already stands at 3, so it moves to 4 first to make the return to 3 a real change.
    pick(f.cboPulse, 3);
    EXPECT_EQ(messages(), std::vector<int>{81});
}

// The language tables select the anti-theft list before the run-time controls exist.
TEST_F(InputRulesTest, LanguageBeforeTheRunTimeControlsDoesNotFail) {
    frmConfig& f = frmConfig_();
    f.Load();
    LanguageProcess().Select_Language(0);
    EXPECT_EQ(f.cboAntivolInput->ListIndex(), 8);
    // Nothing is checked after this call; the test passes if it returns without failing.
    FormCtrl1().Clear_Antitheft_Without_Input();
}

}  // namespace
