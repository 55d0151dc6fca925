// The climate grid: the condition rows, the heating mode, the key dependence and the caption
// numbering; the alarm's battery level box.
#include "rules_fixture.h"

#include <functional>

namespace {

class ClimateRulesTest : public RulesTest {
protected:
    frmConfig& Climate_Window(bool key_dependence) {
        frmConfig& f = Rules_Window();
        Program_State.Initialising = vb::True;
        f.chkPlusKeyless->setValue(key_dependence ? 1 : 0);
        Program_State.Initialising = vb::False;
        cFormProcess().Analyze_Climate_Keyless_Mode();
        return f;
    }
};

// Without key dependence the keyless rows mirror the key-on rows.
TEST_F(ClimateRulesTest, KeylessRowsFollowWithoutKeyDependence) {
    frmConfig& f = Climate_Window(false);
    EXPECT_FALSE(f.chkClimMode(1).Visible());
    EXPECT_FALSE(f.txtClimSetDelay(3).Visible());
    click(f.chkClimMode(0));
    EXPECT_EQ(f.chkClimMode(1).Value(), 1);
    f.txtClimSetDelay(0).setText("7");
    click(f.chkClimTriggerOn(0));
    EXPECT_EQ(f.txtClimSetDelay(0).Text(), "0");
    EXPECT_FALSE(f.txtClimSetDelay(0).Enabled());
    EXPECT_EQ(f.chkClimTriggerOn(1).Value(), 1);
    EXPECT_EQ(f.txtClimSetDelay(1).Text(), "0");
    EXPECT_FALSE(f.txtClimSetDelay(1).Enabled());
    // Row 3 takes row 2's state at the same time.
    EXPECT_EQ(f.chkClimMode(3).Value(), f.chkClimMode(2).Value());
    EXPECT_EQ(f.chkClimTriggerOn(3).Enabled(), f.chkClimTriggerOn(2).Enabled());
    // A delay typed in row 2 reaches row 3 at the key release.
    click(f.chkClimMode(2));
    erase(f.txtClimActiDelay(2));
    type(f.txtClimActiDelay(2), "12");
    EXPECT_EQ(f.txtClimActiDelay(3).Text(), "12");
    EXPECT_TRUE(messages().empty());
}

TEST_F(ClimateRulesTest, KeyDependentRowsAreTheirOwn) {
    frmConfig& f = Climate_Window(true);
    EXPECT_TRUE(f.chkClimMode(1).Visible());
    EXPECT_TRUE(f.chkClimMode(3).Enabled());
    click(f.chkClimMode(0));
    EXPECT_EQ(f.chkClimMode(1).Value(), 0);
    // Clearing a mode clears its row.
    click(f.chkClimTriggerOn(0));
    click(f.chkImmediatOff(0));
    f.txtClimActiDelay(0).setText("9");
    click(f.chkClimMode(0));
    EXPECT_EQ(f.chkClimTriggerOn(0).Value(), 0);
    EXPECT_EQ(f.chkImmediatOff(0).Value(), 0);
    EXPECT_EQ(f.txtClimActiDelay(0).Text(), "0");
    EXPECT_FALSE(f.txtClimActiDelay(0).Enabled());
    EXPECT_FALSE(f.chkImmediatOff(0).Enabled());
}

struct Heat_Case {
    int mode;
    std::vector<int> modes_after;        // chkClimMode values of rows 0..3
    std::vector<bool> modes_enabled;     // their Enabled
    std::vector<int> triggers_after;
};

TEST_F(ClimateRulesTest, HeatingModes) {
    const Heat_Case cases[] = {
        {1, {1, 1, 0, 0}, {true, true, false, false}, {1, 1, 0, 0}},  // HEATER: hot rows go
        {2, {0, 0, 1, 1}, {false, false, true, true}, {0, 0, 1, 1}},  // COOLER: cold rows go
        {0, {1, 1, 1, 1}, {true, true, true, true}, {0, 0, 0, 0}},    // BLOWER: triggers go
        {3, {1, 1, 1, 1}, {true, true, true, true}, {1, 1, 1, 1}},    // OTHER: enabling only
    };
    for (const Heat_Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        frmConfig& f = Climate_Window(true);
        for (int r = 0; r < 4; ++r) {
            click(f.chkClimMode(r));
            click(f.chkClimTriggerOn(r));
        }
        cFormProcess().Analyzing_Climate_Heating_Mode(c.mode);
        EXPECT_EQ(cFormProcess().Climate_Heat_Mode, c.mode);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(f.chkClimMode(r).Value(), c.modes_after[r]) << r;
            EXPECT_EQ(f.chkClimMode(r).Enabled(), c.modes_enabled[r]) << r;
            EXPECT_EQ(f.chkClimTriggerOn(r).Value(), c.triggers_after[r]) << r;
            // A row without its mode is locked with its delays at 0.
            if (c.modes_after[r] == 0) {
                EXPECT_FALSE(f.chkClimTriggerOn(r).Enabled()) << r;
                EXPECT_EQ(f.txtClimDeactiDelay(r).Text(), "0") << r;
            }
        }
    }
}

// HEATER, then key dependence switched on: the hot rows are enabled by the row enabling and at
// once cleared and disabled again by the heating-mode rule.
TEST_F(ClimateRulesTest, HeaterThenKeyDependence) {
    frmConfig& f = Climate_Window(false);
    cFormProcess().Analyzing_Climate_Heating_Mode(1);
    click(*f.chkPlusKeyless);
    EXPECT_EQ(cFormProcess().Climate_Key_Dependence, 1);
    EXPECT_TRUE(f.chkClimMode(1).Enabled());
    EXPECT_TRUE(f.chkClimMode(1).Visible());
    for (int r : {2, 3}) {
        EXPECT_FALSE(f.chkClimMode(r).Enabled()) << r;
        EXPECT_EQ(f.chkClimMode(r).Value(), 0) << r;
    }
    // And off again: the keyless rows cleared and hidden.
    click(f.chkClimMode(1));
    click(*f.chkPlusKeyless);
    EXPECT_EQ(f.chkClimMode(1).Value(), 0);
    EXPECT_FALSE(f.chkClimMode(1).Visible());
}

TEST_F(ClimateRulesTest, CaptionNumbering) {
    frmConfig& f = Rules_Window();
    f.fraClimate->setCaption("Climate (OUT1)");
    cFormProcess().Number_Climate_Frame_Caption(3);
    EXPECT_EQ(f.fraClimate->Caption(), "Climate (OUT4)");
    cFormProcess().Number_Climate_Frame_Caption(0);
    EXPECT_EQ(f.fraClimate->Caption(), "Climate (OUT1)");
    f.fraClimate->setCaption("Climat (OUT1)");
    cFormProcess().Number_Climate_Frame_Caption(2);
    EXPECT_EQ(f.fraClimate->Caption(), "Climat (OUT3)");
}

TEST_F(ClimateRulesTest, AlarmBatteryLevelOnlyInTheLowVoltageMode) {
    frmConfig& f = Rules_Window();
    f.optAlarmMode(1).setValue(vb::True);
    cFormProcess().Analyzing_Alarm_Battery_Level_Checking();
    EXPECT_TRUE(f.txtAlarmBatteryLevel->Enabled());
    f.optAlarmMode(0).setValue(vb::True);
    cFormProcess().Analyzing_Alarm_Battery_Level_Checking();
    EXPECT_FALSE(f.txtAlarmBatteryLevel->Enabled());
}

// While a record is shown the option frames are hidden and keep their contents.
TEST_F(ClimateRulesTest, ShowHidesEveryOptionFrame) {
    frmConfig& f = Rules_Window();
    clsFormCtrl1& c = FormCtrl1();
    for (forms::Control* frame : {static_cast<forms::Control*>(&f.fraAlarm.get()),
                                  static_cast<forms::Control*>(c.fraClimStart), static_cast<forms::Control*>(c.fraBRAKEApp),
                                  static_cast<forms::Control*>(c.fraRelayBoost)})
        frame->setVisible(true);
    f.txtAlarmPeriod->setText("7");
    cFormProcess().Hiding_Auxiliary_Options_Frames();
    EXPECT_FALSE(f.fraAlarm->Visible());
    EXPECT_FALSE(c.fraClimStart->Visible());
    EXPECT_FALSE(c.fraBRAKEApp->Visible());
    EXPECT_FALSE(c.fraRelayBoost->Visible());
    EXPECT_EQ(f.txtAlarmPeriod->Text(), "7");
}

}  // namespace
