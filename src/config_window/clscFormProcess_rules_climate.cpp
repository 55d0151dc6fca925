// clscFormProcess: the start-output conflict when the start configuration is switched off, the
// multiplex relays, hiding the option frames, the climate grid and the alarm's battery level.
#include "config_window/clscFormProcess.h"

#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess_rules.h"
#include "config_window/frmConfig_commands.h"
#include "config_window/frmConfig.h"
#include "texts/clsLanguageProcess.h"
#include "link/clsDULoad.h"

namespace {

// The codes are entry positions in the cboOUT lists, so a new order of those entries has to be
// followed here. The rules for the output functions use the same positions.
constexpr int Function_Alarm = 4;
constexpr int Function_Bypass = 5;
constexpr int Function_None = 22;
constexpr int Message_Start_Outputs_Released = 51;

// The climate grid has four rows: 0 and 1 are the cold pair, 2 and 3 the hot pair, and the odd row
// of each pair is shown only in keyless mode.
bool row_ok(vb::Integer row) { return row >= 0 && row <= 3; }

}  // namespace

// Sets the outputs with ALARM or BYPASS back to none, then stores the auxiliary block and, with a
// module connected, sends it. With the lists at 4, 22, 5 and 9 they end at 22, 22, 22 and 9, and
// the message appears once.
void clscFormProcess::Release_Start_Dependent_Outputs() {
    // A record being shown keeps its outputs: no refusal, message or module traffic then.
    if (Config_Show_Running()) return;
    frmConfig& f = frmConfig_();
    bool first = true;
    for (int n = 0; n <= 3; ++n) {
        forms::ComboBox& list = f.cboOUT(n);
        const int fn = list.ListIndex();
        if (fn != Function_Alarm && fn != Function_Bypass) continue;
        // The change raises the list's Click, so outside start-up the output analysis runs and
        // puts the option frame away before the block is collected below.
        list.setListIndex(Function_None);
        if (first) {
            cfg_rules::Show_Message(Message_Start_Outputs_Released);
            first = false;
        }
    }
    if (first) return;  // nothing changed: nothing stored or sent
    // The new block is collected straight into the current record, so the old one is kept here to
    // be put back if the module does not take it whole.
    const Auxiliary_Block before = Current_Config.Config.Auxiliary;
    Current_Config.Config.Auxiliary = CollectProcess().Collect_Auxiliary_Block();
    if (Program_State.Connected != vb::False) {
        const Auxiliary_Block copy = Current_Config.Config.Auxiliary;
        const Transfer_Result sent = DULoad().Upload_AUX_Block(copy);
        if (!sent.Whole()) {
            // As after the tab's own upload: the module may hold part of the block only, so the
            // stored block stays as it was and the tab counts as changed (leaving it asks to send
            // it again); the user is told what the module did not take.
            Current_Config.Config.Auxiliary = before;
            // The tab failure is reported only when Report_Refusals returns false.
            if (!frmConfig_commands::Report_Refusals(sent))
                frmConfig_commands::Report_Tab_Upload_Failure(sent, frmConfig_commands::Tab_Auxiliary);
        }
    }
}

// Relays 2 and 3 get the same values whichever way the mode goes: start and accessory cleared,
// active ticked. The argument decides the locking of their boxes, the label and the starter box,
// so after switching off the relays stay active but can be edited again.
void clscFormProcess::Set_Multiplex_Relays(vb::Boolean on) {
    frmConfig& f = frmConfig_();
    const bool v = on != vb::False;
    f.chkStartRelay(2).setValue(0);
    f.chkStartRelay(3).setValue(0);
    if (FormCtrl1().lblMultiplexRelays) FormCtrl1().lblMultiplexRelays->setVisible(v);
    for (int r = 2; r <= 3; ++r) {
        f.chkAsAccessory(r).setValue(0);
        f.chkRelActive(r).setValue(1);
        // The active box is bound to MouseUp and not to Click, so ticking it from code does not
        // clear the as-ignition role; that is done here.
        FormCtrl1().UnSelecting_asIGN_Relay(r);
        f.chkRelActive(r).setEnabled(!v);
        f.chkAsAccessory(r).setEnabled(!v);
        f.chkStartRelay(r).setEnabled(!v);
    }
    f.chkStarterNOActive->setValue(v ? 1 : 0);
}

// Unlike Hide_Optional_Auxiliary_Frames, this stores nothing for the old owners and simply drops
// them. The frames taken from clsFormCtrl1 are pointers that may be null, hence the test in the
// loop.
void clscFormProcess::Hiding_Auxiliary_Options_Frames() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    for (forms::Control* frame :
         {static_cast<forms::Control*>(&f.fraAlarm.get()), static_cast<forms::Control*>(&f.fraLEDOptions.get()),
          static_cast<forms::Control*>(&f.fraClimate.get()), static_cast<forms::Control*>(&f.fraTime.get()),
          static_cast<forms::Control*>(c.fraClimStart), static_cast<forms::Control*>(c.fraFIDDelay),
          static_cast<forms::Control*>(c.fraSTPDelay), static_cast<forms::Control*>(c.fraTMRDelay),
          static_cast<forms::Control*>(c.fraKeylessAntivol), static_cast<forms::Control*>(c.fraSTPULSE),
          static_cast<forms::Control*>(c.fraBRAKEApp), static_cast<forms::Control*>(c.fraPulseKlessIGN),
          static_cast<forms::Control*>(c.fraRelayBoost)})
        if (frame) frame->setVisible(false);
    // The frames still hold the settings of the record shown before: with no owner, the next
    // output selection loads them from the store instead of storing them over the new record.
    PO_Frame_Output = Alarm_Frame_Output = LED_Frame_Output = Climate_Frame_Output = 4;
    // 4 lies outside the output numbers 0 to 3 and the extended ones 0 and 1, so it differs from
    // whichever output is selected next.
    FID_Frame_Output = STP_Frame_Output = Keyless_Frame_Output = Timer_Frame_Output = 4;
    Pulse_Input_Frame_Output = Pulse_IGN_Frame_Output = 4;
    Ext_Keyless_Frame_Output = Ext_Boost_Frame_Output = 4;
}

// ---- Climate grid -------------------------------------------------------------------------------

void clscFormProcess::Analyzing_Climate_Mode_Selection(vb::Integer row) {
    if (!row_ok(row)) return;
    frmConfig& f = frmConfig_();
    const int m = f.chkClimMode(row).Value();
    // Values are reset before the controls are locked: clearing a ticked trigger box raises its
    // Click, and Analyzing_Climate_Trigger_Mode then enables the set delay. The setEnabled calls
    // that follow have the last word.
    if (m == 0) {
        f.chkClimTriggerOn(row).setValue(0);
        f.chkImmediatOff(row).setValue(0);
        f.txtClimSetDelay(row).setText(QStringLiteral("0"));
        f.txtClimActiDelay(row).setText(QStringLiteral("0"));
        f.txtClimDeactiDelay(row).setText(QStringLiteral("0"));
    }
    const bool on = m != 0;
    f.chkClimTriggerOn(row).setEnabled(on);
    f.txtClimSetDelay(row).setEnabled(on);
    f.chkImmediatOff(row).setEnabled(on);
    f.txtClimActiDelay(row).setEnabled(on);
    f.txtClimDeactiDelay(row).setEnabled(on);
    // Comes last so that the partner row receives the reset values and the new locks.
    Check_To_Copy_Climate_Controls(row);
}

// A trigger and a set delay exclude each other: with the trigger ticked the delay goes to 0 and is
// locked, with it cleared the delay can be typed again.
void clscFormProcess::Analyzing_Climate_Trigger_Mode(vb::Integer row) {
    if (!row_ok(row)) return;
    frmConfig& f = frmConfig_();
    const int t = f.chkClimTriggerOn(row).Value();
    if (t != 0) f.txtClimSetDelay(row).setText(QStringLiteral("0"));
    f.txtClimSetDelay(row).setEnabled(t == 0);
    Check_To_Copy_Climate_Controls(row);
}

// Without keyless mode the odd rows follow the even ones, and a change in row 0 or 2 refreshes
// both pairs. The copy raises events of rows 1 and 3, which come back here and stop at the row
// test, so copying does not start itself again.
void clscFormProcess::Check_To_Copy_Climate_Controls(vb::Integer row) {
    if ((row == 0 || row == 2) && Climate_Key_Dependence == 0) {
        Copy_Climate_Row(0, 1);
        Copy_Climate_Row(2, 3);
    }
}

void clscFormProcess::Copy_Climate_Row(vb::Integer source, vb::Integer target) {
    if (!row_ok(source) || !row_ok(target)) return;
    frmConfig& f = frmConfig_();
    // The two arrays must keep the same order: positions 0, 1 and 5 are boxes copied by value, 2
    // to 4 are fields copied as text.
    const std::array<forms::Control*, 6> from = {&f.chkClimMode(source), &f.chkClimTriggerOn(source),
                                                 &f.txtClimSetDelay(source), &f.txtClimActiDelay(source),
                                                 &f.txtClimDeactiDelay(source), &f.chkImmediatOff(source)};
    const std::array<forms::Control*, 6> to = {&f.chkClimMode(target), &f.chkClimTriggerOn(target),
                                               &f.txtClimSetDelay(target), &f.txtClimActiDelay(target),
                                               &f.txtClimDeactiDelay(target), &f.chkImmediatOff(target)};
    // Locks are copied before the values, so that the events raised by the values can still adjust
    // them for the target row.
    for (size_t i = 0; i < from.size(); ++i) to[i]->setEnabled(from[i]->Enabled());
    // Values in the same order; each change raises the target's Click or Change at once.
    to[0]->setValue(from[0]->Value());
    // The mode has gone first because its Click clears the rest of the row when the box ends at 0.
    // The trigger precedes the set delay because a ticked trigger resets that delay to 0.
    to[1]->setValue(from[1]->Value());
    to[2]->setText(from[2]->Text());
    to[3]->setText(from[3]->Text());
    to[4]->setText(from[4]->Text());
    to[5]->setValue(from[5]->Value());
}

// Starts from an open grid, takes away the rows the mode excludes, then locks the rows without a
// ticked mode box. A mode other than 0 to 2 excludes no row.
void clscFormProcess::Analyzing_Climate_Heating_Mode(vb::Integer mode) {
    frmConfig& f = frmConfig_();
    Climate_Heat_Mode = static_cast<vb::Byte>(mode);
    Enable_Climate_Rows(vb::B(Climate_Key_Dependence != 0));
    switch (mode) {
    case 0:  // BLOWER
        for (int row = 0; row <= 3; ++row) f.chkClimTriggerOn(row).setValue(0);
        break;
    case 1:  // HEATER: the hot rows go
        // Row 2 has to come first: outside keyless mode its Click copies its still enabled state
        // to row 3, which is locked only after that.
        for (int row : {2, 3}) {
            f.chkClimMode(row).setValue(0);
            f.chkClimMode(row).setEnabled(false);
        }
        break;
    case 2:  // COOLER: the cold rows go
        for (int row : {0, 1}) {
            f.chkClimMode(row).setValue(0);
            f.chkClimMode(row).setEnabled(false);
        }
        break;
    default:
        break;
    }
    Lock_Unselected_Climate_Rows();
}

// Opens the trigger and delays of each row whatever its mode box says, so
// Lock_Unselected_Climate_Rows has to run afterwards.
void clscFormProcess::Enable_Climate_Rows(vb::Boolean keyless) {
    frmConfig& f = frmConfig_();
    for (int row = 0; row <= 3; ++row) {
        f.chkClimMode(row).setEnabled(row % 2 == 0 || keyless != vb::False);
        f.chkClimTriggerOn(row).setEnabled(true);
        f.txtClimSetDelay(row).setEnabled(true);
        f.txtClimActiDelay(row).setEnabled(true);
        f.txtClimDeactiDelay(row).setEnabled(true);
    }
}

void clscFormProcess::Lock_Unselected_Climate_Rows() {
    frmConfig& f = frmConfig_();
    for (int row = 0; row <= 3; ++row) {
        // A ticked row keeps its settings; in the others no old trigger or delay is left behind a
        // clear mode box.
        if (f.chkClimMode(row).Value() != 0) continue;
        f.chkClimTriggerOn(row).setEnabled(false);
        f.txtClimSetDelay(row).setEnabled(false);
        f.txtClimActiDelay(row).setEnabled(false);
        f.txtClimDeactiDelay(row).setEnabled(false);
        f.chkClimTriggerOn(row).setValue(0);
        f.txtClimSetDelay(row).setText(QStringLiteral("0"));
        f.txtClimActiDelay(row).setText(QStringLiteral("0"));
        f.txtClimDeactiDelay(row).setText(QStringLiteral("0"));
    }
}

void clscFormProcess::Analyze_Climate_Keyless_Mode() {
    frmConfig& f = frmConfig_();
    // The flag is set before a box changes, because the Clicks raised below read it to decide
    // whether rows are copied.
    Climate_Key_Dependence = static_cast<vb::Byte>(f.chkPlusKeyless->Value() != 0 ? 1 : 0);
    const bool k = Climate_Key_Dependence != 0;
    f.chkClimMode(0).setEnabled(true);
    f.chkClimMode(2).setEnabled(true);
    f.chkClimMode(1).setEnabled(k);
    f.chkClimMode(3).setEnabled(k);
    if (!k) {
        f.chkClimMode(1).setValue(0);
        f.chkClimMode(3).setValue(0);
    }
    // The boxes opened above may belong to rows the heating mode excludes, so the mode is applied
    // again. In mode 2, for example, boxes 0 and 1 are enabled above, then cleared and locked
    // here.
    Analyzing_Climate_Heating_Mode(Climate_Heat_Mode);
    cfg_rules::Load_Climate_Mode_Name(k);
    Show_Keyless_Climate_Rows(vb::B(k));
}

void clscFormProcess::Show_Keyless_Climate_Rows(vb::Boolean visible) {
    frmConfig& f = frmConfig_();
    const bool v = visible != vb::False;
    for (int row : {1, 3}) {
        f.chkClimMode(row).setVisible(v);
        f.chkClimTriggerOn(row).setVisible(v);
        f.txtClimSetDelay(row).setVisible(v);
        f.txtClimActiDelay(row).setVisible(v);
        f.txtClimDeactiDelay(row).setVisible(v);
        f.chkImmediatOff(row).setVisible(v);
    }
}

void clscFormProcess::Number_Climate_Frame_Caption(vb::Integer n) {
    forms::Frame& frame = frmConfig_().fraClimate;
    const QString c = frame.Caption().trimmed();
    if (c.size() < 2) return;  // no output number to replace
    // Replaces the last two characters, one digit and the bracket: a caption ending in "1)" ends
    // in "3)" for n = 2. The number has to stay a single digit, which holds for outputs 0 to 3.
    frame.setCaption(c.left(c.size() - 2) + QString::number(n + 1) + QLatin1Char(')'));
}

// Undoes the list locking of Masking_cboOut for whichever output was covered; the cover frame
// itself is not touched.
void clscFormProcess::Enable_Output_Combos() {
    frmConfig& f = frmConfig_();
    for (int n = 0; n <= 3; ++n) f.cboOUT(n).setEnabled(true);
}

void clscFormProcess::Analyzing_Alarm_Battery_Level_Checking() {
    frmConfig& f = frmConfig_();
    // The existence test comes first, so a missing option button counts as not selected and the
    // level stays locked.
    f.txtAlarmBatteryLevel->setEnabled(f.optAlarmMode.exists(1) && f.optAlarmMode(1).selected());
}

namespace cfg_rules {

void Load_Climate_Mode_Name(bool UseKless) {
    frmConfig* loaded = forms::loaded_instance<frmConfig>();
    if (!loaded) return;
    frmConfig& w = *loaded;
    // The list has to supply at least four names, since entries 0 to 3 are read by index.
    const QStringList& names = LanguageProcess().Climate_Mode_List(UseKless);
    for (int i = 0; i < 4; ++i)
        if (forms::Control* box = w.find_control(QStringLiteral("chkClimMode"), i)) box->setCaption(names[i]);
}

}  // namespace cfg_rules
