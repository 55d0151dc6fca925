/*
 * Runs the calibration dialog: the user enters a reference value beside the current reading, and
 * the form derives a new factor or offset, sends it and updates Current_Config.
 * Program_State.Calibration_Kind selects the branch both in Program_Calibration and in the typing
 * checks of the shared entry box. The program buttons go through Run_Program_Button, which locks
 * the commands, runs the action and unlocks them. The actions compute a value, upload it through
 * DULoad and let Value_Taken decide whether the sent, the module's own or the earlier value stays.
 * The resistor steps are handed to IFormProcess instead.
 */
#include "link/frmInput.h"

#include "config/config_window_port.h"
#include "config/program_records.h"
#include "link/clsDULoad.h"
#include "link/clsIFormProcess.h"
#include "link/link_captions.h"
#include "platform/runtime/vb.h"
#include "shell/clsTools.h"
#include "shell/clsUnitConversion.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "config/modKestrelOn_units.h"
#include "shell/modKestrelOn_values.h"
#include "texts/clsLanguageProcess.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Message_Not_A_Number = 44;
constexpr int Message_Communication = 21;

// The number a text holds: trimmed, "," or "." as the decimal sign, leading number.
double number_of(const QString& text) {
    QString t = vb::Trim(text);
    return vb::Val(Tools().ConvertToValueString(t));
}

bool has_text(const QString& text) { return !vb::Trim(text).isEmpty(); }

bool us_units() { return Program_Settings.Unit_System == 1; }

// A calibration factor as the module keeps it: in thousandths.
QString factor_text(float factor) { return QString::number(double(factor), 'f', 3); }

// A temperature of the dialog in degrees C, from the unit system it is written in.
float celsius(double shown, int unit_system) {
    // Any system other than 1 is taken as Celsius and passes unchanged.
    return unit_system == 1 ? UnitConversion().Farenheit_To_Celcius(float(shown)) : float(shown);
}

// The reference temperature's default and ceiling, in the unit the dialog shows: 25 and 57
// degrees C, 77 and 134 degrees F.
QString reference_default() { return us_units() ? QStringLiteral("77.0") : QStringLiteral("25.0"); }
// 57 degrees C is exactly 134.6 degrees F, so the Fahrenheit ceiling is the whole degree below it.
double reference_max() { return us_units() ? 134 : 57; }

// ---- Field checks while typing --------------------------------------------------------------
// A text that is not a real number is replaced by the default (message 44); an empty text
// passes. Returns the accepted text and its length.
frmInput::Field_Entry validate_real_field(forms::TextBox& box, const QString& default_text) {
    QString text = vb::Trim(box.Text());
    // An empty text is let through so that the user can clear the box before typing a new value.
    if (!text.isEmpty() && Tools().Check_A_Real_Valid_Number_String(text) == vb::False) {
        modErrInfo::Show_Message(Message_Not_A_Number);
        text = default_text;
        box.setText(text);
        // The cursor goes behind the replaced text, so typing continues at its end.
        box.setSelStart(int(text.size()));
    }
    return {text, int(text.size())};
}

// The box's own text (which its Change event has accepted) is checked, not the entry last
// accepted in any box: a key released in one box never writes another box's text into it.
void clamp_field_max(forms::TextBox& box, frmInput::Field_Entry& entry, double max) {
    // With a maximum of 16, "17.5" becomes "16" with length 2, while "12.5" stays as typed. Only
    // the upper end is checked here; a negative number passes.
    entry.Text = vb::Trim(box.Text());
    if (number_of(entry.Text) > max) entry.Text = vb::CStr(max);
    entry.Length = int(entry.Text.size());
    box.setText(entry.Text);
    box.setSelStart(entry.Length);
}

void limit_field_decimals(forms::TextBox& box, int decimals) {
    const QString text = box.Text();
    if (text.isEmpty()) return;
    const double number = number_of(text);
    // Counts characters, not decimals: one or two digits, the decimal sign and the decimals. With
    // decimals at 1, "9.87" keeps three characters and becomes "9.8", and "12.34" keeps four and
    // becomes "12.3". The text is cut, not rounded, and the count fits numbers below 100.
    int keep = std::fabs(number) < 10 ? decimals + 2 : decimals + 3;
    // The minus sign takes one character of its own, so "-9.87" becomes "-9.8".
    if (number < 0) ++keep;
    box.setText(text.left(keep));
    box.setSelStart(int(box.Text().size()));
}

void make_field_positive(forms::TextBox& box) {
    const double number = number_of(box.Text());
    // The box is rewritten only for a negative number; other text keeps the form in which it was
    // typed.
    if (number < 0) box.setText(vb::CStr(std::fabs(number)));
}

}  // namespace

frmInput& frmInput_() { return forms::instance<frmInput>(); }

frmInput::frmInput() : Form("frmInput") {}

// Builds the four calibration frames at the same origin, 200 by 150, so they cover one another and
// one at a time can be of use. Controls that repeat per sensor or input are arrays whose index is
// handed on to the handlers and from there to the module calls.
void frmInput::Form_Design() {
    using namespace forms;
    setBorderStyle(1);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    // Sized here, placed when shown: centred on the configuration window that opens it.
    setWidth(5000);
    setHeight(3000);

    // Battery voltage, engine speed and installation date. The frame is as wide as the three
    // buttons under it (left 200, 1300 each, 200 apart: they end at 4500).
    fraRPMCalib.create().Move(200, 150, 4300, 1300);
    lblOldInputTitle.create(0, fraRPMCalib).Move(150, 250, 1900, 220);
    lblOldInput.create(fraRPMCalib).Move(150, 500, 1900, 285);
    lblOldInput->setBackColor(vbWhite);
    lblOldInput->setBorderStyle(1);
    lblOldInput->setAlignment(2);
    lblNewInputTitle.create(0, fraRPMCalib).Move(2250, 250, 1900, 220);
    txtNewInput.create(fraRPMCalib).Move(2250, 500, 1900, 285);
    txtNewInput->setAlignment(2);
    txtNewInput1.create(fraRPMCalib).Move(2250, 850, 1900, 285);
    txtNewInput1->setAlignment(2);
    txtNewInput1->setVisible(false);

    // Temperature sensors.
    fraTemperCalib.create().Move(200, 150, 4700, 1500);
    lblOldInputTitle.create(1, fraTemperCalib).Move(2000, 200, 900, 220);
    lblNewInputTitle.create(1, fraTemperCalib).Move(3000, 200, 900, 220);
    for (int n = 0; n < 2; ++n) {
        // Rows are 450 apart: the first sensor sits at 500, the second at 950.
        const double top = 500 + n * 450;
        lblTemperSelect.create(n, fraTemperCalib).Move(150, top + 30, 1800, 220);
        Label& current = lblTemperature.create(n, fraTemperCalib);
        current.Move(2000, top, 900, 285);
        current.setBackColor(vbWhite);
        current.setBorderStyle(1);
        current.setAlignment(2);
        txtNewTemperature.create(n, fraTemperCalib).Move(3000, top, 900, 285);
        txtNewTemperature(n).setAlignment(2);
        cmdTempProgram.create(n, fraTemperCalib).Move(3950, top, 700, 285);
        cmdTempProgram(n).setCaption("PROG.");
    }

    // Multiplex resistor.
    fraMultiplexCalib.create().Move(200, 150, 4700, 2000);
    lblResCalibStep.create(fraMultiplexCalib).Move(150, 250, 4400, 220);
    lblResCalibStep->setFontBold(true);
    lblResCalibInfo.create(fraMultiplexCalib).Move(150, 550, 4400, 700);
    lblResCalibInfo->setWordWrap(true);
    lblOldRes.create(fraMultiplexCalib).Move(150, 1450, 1500, 285);
    lblOldRes->setBackColor(vbWhite);
    lblOldRes->setBorderStyle(1);
    lblOldRes->setAlignment(2);
    txtNewRes.create(fraMultiplexCalib).Move(1800, 1450, 1500, 285);
    txtNewRes->setAlignment(2);
    txtNewRes->setEnabled(false);

    // Analog inputs 0, 1 and 3 (input 2 is hidden).
    fraANInpCalib.create().Move(200, 150, 5300, 2400);
    lblOldInputTitle.create(2, fraANInpCalib).Move(1700, 200, 900, 220);
    lblOldInputTitle(2).setCaption("Courant");
    lblNewInputTitle.create(2, fraANInpCalib).Move(2700, 200, 900, 220);
    lblNewInputTitle(2).setCaption("Nouvelle");
    lblVOffset.create(fraANInpCalib).Move(3700, 200, 700, 220);
    lblVOffset->setCaption("Offset");
    lblVOffset->setVisible(false);
    const char* names[] = {"PARK", "NEUTRAL", "ANINP2", "STARTER NO"};
    for (int n = 0; n < 4; ++n) {
        const double top = 500 + n * 450;
        lblAnInpSelect.create(n, fraANInpCalib).Move(150, top + 30, 1500, 220);
        lblAnInpSelect(n).setCaption(names[n]);
        Label& current = lblAnVolt.create(n, fraANInpCalib);
        current.Move(1700, top, 900, 285);
        current.setBackColor(vbWhite);
        current.setBorderStyle(1);
        current.setAlignment(2);
        txtNewANVolt.create(n, fraANInpCalib).Move(2700, top, 900, 285);
        txtNewANVolt(n).setAlignment(2);
        txtANVoltOffset.create(n, fraANInpCalib).Move(3700, top, 700, 285);
        txtANVoltOffset(n).setVisible(false);
        cmdAnInpProgram.create(n, fraANInpCalib).Move(4500, top, 700, 285);
        cmdAnInpProgram(n).setCaption("PROG.");
        // Input 2 keeps its hidden controls, so the array index stays equal to the input number
        // used in ACAL, AOFS and the upload calls.
        if (n == 2) {
            lblAnInpSelect(n).setVisible(false);
            current.setVisible(false);
            txtNewANVolt(n).setVisible(false);
            cmdAnInpProgram(n).setVisible(false);
        }
    }

    cmReadingUpdate.create().Move(200, 1700, 1300, 375);
    cmdGetFactor.create().Move(1700, 1700, 1300, 375);
    cmdClose.create().Move(3200, 1700, 1300, 375);

    cmReadingUpdate->MouseUp = [this](int Button, int Shift, float X, float Y) {
        cmReadingUpdate_MouseUp(Button, Shift, X, Y);
    };
    cmdGetFactor->Click = [this] { cmdGetFactor_Click(); };
    cmdClose->Click = [this] { cmdClose_Click(); };
    cmdTempProgram(0).MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        cmdTempProgram_MouseDown(Index, Button, Shift, X, Y);
    };
    // Both buttons share one handler, which tells them apart by the Index it receives.
    cmdTempProgram(1).MouseDown = cmdTempProgram(0).MouseDown;
    for (int n = 0; n < 4; ++n) {
        cmdAnInpProgram(n).Click = [this](int Index) { cmdAnInpProgram_Click(Index); };
        txtNewANVolt(n).Change = [this](int Index) { txtNewANVolt_Change(Index); };
        txtNewANVolt(n).KeyUp = [this](int Index, int& KeyCode, int Shift) {
            txtNewANVolt_KeyUp(Index, KeyCode, Shift);
        };
    }
    for (int n = 0; n < 2; ++n) {
        txtNewTemperature(n).Change = [this](int Index) { txtNewTemperature_Change(Index); };
        txtNewTemperature(n).KeyUp = [this](int Index, int& KeyCode, int Shift) {
            txtNewTemperature_KeyUp(Index, KeyCode, Shift);
        };
    }
    txtNewInput->Change = [this] { txtNewInput_Change(); };
    txtNewInput->KeyUp = [this](int& KeyCode, int Shift) { txtNewInput_KeyUp(KeyCode, Shift); };
    txtNewRes->KeyUp = [this](int& KeyCode, int Shift) { txtNewRes_KeyUp(KeyCode, Shift); };
}

void frmInput::Form_Load() { Apply_Captions(); }

void frmInput::Apply_Captions() { link_captions::Caption_Calibration_Window(*this); }

void frmInput::Form_Unload(int& Cancel) {
    (void)Cancel;
    // The resistor process lives no longer than the window. Code that may run after the unload has
    // to ask IFormProcess_Exists first, as Run_Program_Button does.
    Release_IFormProcess();
}

// ---- Buttons ------------------------------------------------------------------------------

void frmInput::Run_Program_Button(forms::CommandButton& button, const std::function<void()>& action) {
    // Read before the action runs, because closing the dialog sets the kind to 6 and the test at
    // the end must judge the kind the button was pressed for.
    const int kind = Program_State.Calibration_Kind;
    if (Program_State.Connected != vb::False) {
        button.setEnabled(false);
        // Commands stay locked while the action talks to the module. The matching unlock at the
        // end is reached after success, after a caught error and when there was no connection.
        modKestrelOn::Enable_Commands(vb::False);
        try {
            // The factor methods compute before the upload call, so an error thrown in one of them
            // leaves its value unsent and the stored one unchanged.
            action();
        } catch (const vb::VbError&) {
            // A computation that fails ends the action without a message.
        }
    } else {
        modErrInfo::Show_Message(Message_Communication);
    }
    // A multiplex step the module did not take stays to be programmed again.
    const bool again = kind == 3 && IFormProcess_Exists() && IFormProcess().Step_Awaits_Programming();
    // For kinds other than 3 the button comes back whenever the link is still up. For kind 3 it
    // stays disabled after a step the module took, and comes back only if that step still awaits
    // programming. The connection is read again here because it can have dropped during the
    // action.
    button.setEnabled((kind != 3 || again) && Program_State.Connected != vb::False);
    modKestrelOn::Enable_Commands(vb::True);
}

void frmInput::cmdGetFactor_Click() {
    Run_Program_Button(*cmdGetFactor, [this] { Program_Calibration(Program_State.Calibration_Kind); });
}

void frmInput::cmdTempProgram_MouseDown(int Index, int Button, int Shift, float X, float Y) {
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    // Calls the offset routine directly, as Program_Calibration has no case for temperatures.
    Run_Program_Button(cmdTempProgram(Index), [this, Index] { Program_Temperature_Offset(Index); });
}

void frmInput::cmdAnInpProgram_Click(int Index) {
    // A kind without a case falls into the default of Program_Calibration and sends nothing there;
    // the factor and offset of the input go out in Program_Analog_Input.
    Run_Program_Button(cmdAnInpProgram(Index), [this, Index] {
        Program_Calibration(Program_State.Calibration_Kind);
        Program_Analog_Input(Index);
    });
}

void frmInput::cmReadingUpdate_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button != forms::vbLeftButton) return;
    IFormProcess().Update_Current_Reading(Program_State.Calibration_Kind);
}

void frmInput::cmdClose_Click() {
    // Kind 6 has no case in Program_Calibration and is ignored by the typing checks of
    // txtNewInput, so no calibration is selected once the dialog closes.
    Program_State.Calibration_Kind = 6;
    cmdGetFactor->setEnabled(true);
    Unload();
}

// ---- Actions ------------------------------------------------------------------------------

void frmInput::Program_Calibration(int kind) {
    // A reference, so the assignments below change the shared configuration itself.
    Calibration_Block& cal = Current_Config.Calibration;
    switch (kind) {
        case 0: {
            const float factor = New_Voltage_Factor();
            // The stored factor is replaced by the sent one only when the whole transfer was
            // taken. On a refusal the reader passed as the last argument fetches the module's own
            // factor into the same field, so the false branch must not assign anything. The other
            // calibrations follow the same pattern.
            if (Value_Taken(DULoad().VoltageCalib_DownUpload(factor), factor_text(factor), factor_text(cal.VCAL),
                            Module_Value_Into(cal.VCAL, [] { return DULoad().VoltageCalib_DownUpload(); }, factor_text)))
                cal.VCAL = factor;
            break;
        }
        case 1: {
            const float factor = New_RPM_Factor();
            if (Value_Taken(DULoad().RPMCalib_DownUpload(factor), factor_text(factor), factor_text(cal.RCAL),
                            Module_Value_Into(cal.RCAL, [] { return DULoad().RPMCalib_DownUpload(); }, factor_text)))
                cal.RCAL = factor;
            break;
        }
        case 3:
            IFormProcess().Programming_Res_Value();
            break;
        case 5:
            // The result is the date to keep in every outcome, so it can be assigned without a
            // test, and the configuration window then shows that same date.
            cal.INDA = Send_Install_Date(Entered_Install_Date(), cal.INDA);
            Config_Window().Show_Installation_Date(cal.INDA);
            break;
        default:
            break;
    }
}

// True only when the query was read back completely; a partial read counts as a failure.
bool Read_In_Step(const std::function<void()>& query) { return DULoad().Read_Back(query).read_whole; }

namespace {

void show_value_message(const Transfer_Result& r, int number, const QString& sent, const QString& kept) {
    // While the program is closing no message box may hold up the exit.
    if (Program_State.Closing != vb::False) return;
    Message_Info m = r.Value_Message_Info(number, LanguageProcess().LanguageID == 1 ? 1 : 0, sent, kept);
    // Number 255 goes with a Message_Info filled in by the caller, here and in
    // Program_Temperature_Offset.
    modErrInfo::Show_Message(255, m);
}

}  // namespace

// Returns true when everything was taken, and the caller then stores the sent value. On false the
// caller leaves its field alone, since read_back may already have written the module's value
// there. The user is told which value now stands: the one read back, or the earlier one.
bool Value_Taken(const Transfer_Result& r, const QString& sent, const QString& before,
                 const std::function<std::optional<QString>()>& read_back) {
    if (r.All_Taken()) return true;
    // Refused in step, the module kept its own value: the window takes it, read back in step
    // (the window's own may be a file's, opened since the module was read). Not read so, what the
    // module holds is not known: the window keeps the one before.
    std::optional<QString> held;
    // Reading back is tried only after a refusal in step and not while closing; otherwise held
    // stays empty and the message names the value before.
    if (r.Refused_In_Step() && Program_State.Closing == vb::False) held = read_back();
    if (held) show_value_message(r, Transfer_Result::Value_Refused_Message, sent, *held);
    else show_value_message(r, Transfer_Result::Value_Not_Confirmed_Message, sent, before);
    return false;
}

Install_Date_Time Send_Install_Date(const Install_Date_Time& date, const Install_Date_Time& before) {
    // Starting from the earlier date means that an unconfirmed transfer without a read-back
    // returns it unchanged.
    Install_Date_Time kept = before;
    const auto words = [](const Install_Date_Time& d) { return modKestrelOn::Format_Date_Time(d); };
    // Refused, the module holds its own date, or one of both when it took some of the date's
    // bytes and refused the others: read back in step.
    if (Value_Taken(DULoad().Upload_Install_Date(date), words(date), words(before),
                    Module_Value_Into(kept, [] { return DULoad().Download_Install_Date(); }, words)))
        kept = date;
    return kept;
}

void frmInput::Program_Temperature_Offset(int n) {
    const std::optional<int16_t> word = New_Temperature_Offset(n);
    // An offset too large for the low byte is reported and nothing is sent, so the stored offset
    // stays.
    if (!word) {
        Message_Info m;
        m.Prompt = Calibration_Caption(Calibration_Text::Offset_Too_Large);
        m.Buttons = 48;
        m.Title = Calibration_Caption(Calibration_Text::Error_Title);
        modErrInfo::Show_Message(255, m);
        return;
    }
    int16_t& offset = Current_Config.Calibration.TOSN[size_t(n)];
    const auto words = [](int16_t v) { return QString::number(v); };
    if (Value_Taken(DULoad().TemperCalib_DownUpload(uint8_t(n), *word), words(*word), words(offset),
                    Module_Value_Into(offset, [n] { return DULoad().TemperCalib_DownUpload(uint8_t(n)); }, words)))
        offset = *word;
}

void frmInput::Program_Analog_Input(int n) {
    Calibration_Block& cal = Current_Config.Calibration;
    const float factor = New_Analog_Factor(n);
    float& kept_factor = cal.ACAL[size_t(n)];
    if (Value_Taken(DULoad().ANInput_VoltageCalib_DownUpload(uint8_t(n), factor), factor_text(factor), factor_text(kept_factor),
                    Module_Value_Into(kept_factor, [n] { return DULoad().ANInput_VoltageCalib_DownUpload(uint8_t(n)); }, factor_text)))
        kept_factor = factor;
    // The offset goes again unchanged; refused, the window takes the module's.
    int16_t& offset = cal.AOFS[size_t(n)];
    // A copy is needed because the read-back may overwrite offset, while the message must still
    // name the value that was sent. The result of Value_Taken is not used: when the value is
    // taken, the field already holds it.
    const int16_t sent = offset;
    const auto words = [](int16_t v) { return QString::number(v); };
    Value_Taken(DULoad().ANInput_CountOffset_DownUpload(uint8_t(n), sent), words(sent), words(sent),
                Module_Value_Into(offset, [n] { return DULoad().ANInput_CountOffset_DownUpload(uint8_t(n)); }, words));
}

// ---- Computations ---------------------------------------------------------------------------

float frmInput::New_Voltage_Factor() {
    // Turns the shown voltage back into counts with the old factor, then divides by the reference.
    // With an old factor of 80, a reading of 12.5 and a reference of 12.0, the counts are 1000 and
    // the new factor is 83.333.
    const float old = Current_Config.Calibration.VCAL;
    const QString current = lblOldInput->Caption(), reference = txtNewInput->Text();
    // With either text missing the old factor is returned, and the caller sends that one again.
    if (!has_text(current) || !has_text(reference)) return old;
    const float product = float(number_of(current)) * old;  // single precision
    // Rounds to a whole number of counts before the division, so the result depends on whole
    // counts and not on the decimals of the caption.
    const vb::Long counts = vb::CLng(product);
    return vb::CSng(vb::Div(counts, number_of(reference)));
}

float frmInput::New_RPM_Factor() {
    const float old = Current_Config.Calibration.RCAL;
    if (!has_text(txtNewInput->Text())) {
        forms::MsgBox("Error:", forms::vbOKOnly);
        // After the message the old factor is returned, so the caller still uploads it.
        return old;
    }
    const double rpm = number_of(txtNewInput->Text());
    // The pulse reading comes from the configuration window, not from this dialog.
    const double pulses = number_of(*Config_Window().Reading_Caption(Reading::Idle_Pulses, -1));
    const float per_pulse = vb::CSng(vb::Div(rpm, pulses));
    // The factor is the entered speed per pulse, divided by 60. At 600 rpm and a reading of 100
    // pulses, that is 6 per pulse and a factor of 0.1.
    return vb::CSng(vb::Div(per_pulse, 60));
}

float frmInput::New_Analog_Factor(int n) {
    const Calibration_Block& cal = Current_Config.Calibration;
    const float old = cal.ACAL[size_t(n)];
    const QString current = lblAnVolt(n).Caption(), reference = txtNewANVolt(n).Text();
    if (!has_text(current) || !has_text(reference)) return old;
    const float product = float(number_of(current)) * old;
    const vb::Long counts = vb::CLng(product);
    // Works like the voltage factor, but takes the input's count offset off first. With 1000
    // counts, an offset of 10 and a reference of 12.0, the factor is 990 / 12 = 82.5.
    return vb::CSng(vb::Div(double(counts) - cal.AOFS[size_t(n)], number_of(reference)));
}

std::optional<int16_t> frmInput::New_Temperature_Offset(int n) {
    const int16_t old = Current_Config.Calibration.TOSN[size_t(n)];
    const QString current = lblTemperature(n).Caption(), reference = txtNewTemperature(n).Text();
    // With no reading or no reference the old word is returned as it is, and the caller sends it
    // again.
    if (!has_text(current) || !has_text(reference)) return old;
    // In degrees C whatever the window shows: the reading in the unit it was copied in, the
    // reference in the unit the dialog's captions show.
    const float offset = modKestrelOn::Sensor_Offset_Celsius(old);
    // The shown reading already contains the old offset, so it is taken out before the comparison;
    // otherwise each new calibration would build on the last. A reading of 25 with an offset of 2
    // gives 23, and a reference of 26 then makes the new offset e equal to 3, not 1.
    const float shown_less_offset = celsius(number_of(current), Reading_Unit_System) - offset;
    const float e = celsius(number_of(reference), Program_Settings.Unit_System) - shown_less_offset;
    // The sign is dropped before rounding down, so positive and negative offsets both round
    // towards zero.
    const double counts = vb::Int(std::fabs(e) / modKestrelOn::Kelvin_Per_Count);
    // The size lives in the low byte; the high byte only carries the sign.
    if (counts > 255) return std::nullopt;
    // Sign and size, not two's complement: 6 counts are sent as 6 when e is positive and as 262,
    // or 0x0106, when it is negative. The word therefore lies between 0 and 511.
    return int16_t(e >= 0 ? counts : counts + 256);
}

Install_Date_Time frmInput::Entered_Install_Date() {
    // The two texts are only trimmed here; their form as a date is not checked.
    return {vb::Trim(txtNewInput->Text()), vb::Trim(txtNewInput1->Text())};
}

// ---- Typing checks --------------------------------------------------------------------------

void frmInput::txtNewInput_Change() {
    const int kind = Program_State.Calibration_Kind;
    // The same box also takes the installation date for kind 5, which a number check would replace
    // with a default.
    if (kind != 0 && kind != 1) return;
    // The default depends on the kind: 12.1 for the voltage, 600 for the engine speed.
    Last_Valid_Entry = validate_real_field(*txtNewInput, kind == 0 ? "12.1" : "600");
    make_field_positive(*txtNewInput);
}

void frmInput::txtNewInput_KeyUp(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
    const int kind = Program_State.Calibration_Kind;
    if (kind == 0) {
        // The ceiling comes before the cut, so the cut sees at most two digits before the decimal
        // sign: "17.55" becomes "16", and "12.34" passes the ceiling and becomes "12.3".
        clamp_field_max(*txtNewInput, Last_Valid_Entry, 16);
        limit_field_decimals(*txtNewInput, 1);
    } else if (kind == 1) {
        // Engine speed has a ceiling of 4000 and no cut of its decimals.
        clamp_field_max(*txtNewInput, Last_Valid_Entry, 4000);
    }
}

void frmInput::txtNewANVolt_Change(int Index) {
    Last_Valid_Entry = validate_real_field(txtNewANVolt(Index), "12.0");
    // The cut follows the check, so it works on a text already accepted or replaced by the
    // default.
    limit_field_decimals(txtNewANVolt(Index), 1);
}

void frmInput::txtNewANVolt_KeyUp(int Index, int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
    // The ceiling waits for the key release, while the number check runs on each change.
    clamp_field_max(txtNewANVolt(Index), Last_Valid_Entry, 16);
    limit_field_decimals(txtNewANVolt(Index), 1);
}

void frmInput::txtNewTemperature_Change(int Index) {
    Last_Valid_Entry = validate_real_field(txtNewTemperature(Index), reference_default());
}

void frmInput::txtNewTemperature_KeyUp(int Index, int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
    // The ceiling is looked up at each key release, so it follows the unit system in use at that
    // moment.
    clamp_field_max(txtNewTemperature(Index), Last_Valid_Entry, reference_max());
}

void frmInput::txtNewRes_KeyUp(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
    // The resistor entry is judged by IFormProcess, which also runs the programming steps;
    // Last_Valid_Entry is not touched here.
    IFormProcess().Check_New_Resistor_Change();
}
