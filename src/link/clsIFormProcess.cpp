/*
 * Runs the module's calibration dialog: one input form whose frames serve voltage, engine speed,
 * temperatures, multiplex resistor, analog inputs and installation date. Show_Calibration_Form
 * picks the frame, fills in the current readings and then shows the form modeless. The resistor
 * calibration is a small state machine held in Resistor_Step: program the potentiometer to one
 * end, type the measured ohms, do the same at the other end, then compute the line and send it.
 * The enabled state of the text box and the two buttons carries the progress inside a step.
 * Results go into Current_Config.Calibration, where the two ends of the line follow what the
 * module took.
 */
#include "link/clsIFormProcess.h"

#include "config/config_image.h"
#include "config/config_window_port.h"
#include "config/program_records.h"
#include "link/clsDULoad.h"
#include "link/frmInput.h"
#include "platform/runtime/vb.h"
#include "platform/singleton.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "config/modKestrelOn_units.h"
#include "texts/clsLanguageProcess.h"

namespace {

constexpr int Message_Resistor_Empty = 49;
// Handed to Calibration_Line with the two measured resistances when the second one is accepted.
constexpr int16_t Calibration_Steps = 256;

// A message text of the calibration dialog in the current language (1 French, else English).
QString lang_text(const char* french, const char* english) {
    return QString::fromUtf8(LanguageProcess().LanguageID == 1 ? french : english);
}

QString number_text(const QString& text) {
    QString t = vb::Trim(text);
    return Tools().ConvertToValueString(t);
}

// Message number 255 goes with a text filled in by the caller, here one of the calibration
// captions, where the other call in these functions passes a bare message number.
void show_caller_message(Calibration_Text text) {
    Message_Info m;
    m.Prompt = Calibration_Caption(text);
    m.Buttons = 48;  // OK, exclamation
    m.Title = Calibration_Caption(Calibration_Text::Error_Title);
    modErrInfo::Show_Message(255, m);
}

}  // namespace

// The texts are looked up at each call, so a caption set after a language change comes out in the
// new language. Titles and resistor steps come from the language object, the error texts from the
// pairs written here.
QString Calibration_Caption(Calibration_Text text) {
    const clsLanguageProcess& lp = LanguageProcess();
    switch (text) {
        case Calibration_Text::RPM_Title: return lp.RPMCalibTitles;
        case Calibration_Text::Voltage_Title: return lp.VoltCalibTitles;
        case Calibration_Text::Temperature_Title: return lp.TempCalibTitles;
        case Calibration_Text::Multiplex_Title: return lp.MTPLCalibTitles;
        case Calibration_Text::Install_Date_Title: return lp.InstallDateTitle;
        case Calibration_Text::Analog_Title: return lp.ANINputCalibTitle;
        case Calibration_Text::Res_Step1: return lp.ResCalibStep1;
        case Calibration_Text::Res_Step2: return lp.ResCalibStep2;
        case Calibration_Text::Res_Step3: return lp.ResCalibStep3;
        case Calibration_Text::Res_Step1_Title: return lp.ResCalibStep1Title;
        case Calibration_Text::Res_Step2_Title: return lp.ResCalibStep2Title;
        case Calibration_Text::Res_Step3_Title: return lp.ResCalibStep3Title;
        case Calibration_Text::Offset_Too_Large:
            // An offset is a temperature difference, so only the 9/5 scale applies and no 32 is
            // added: 82 x 1.8 = 147.6, given as 147.
            if (Program_Settings.Unit_System == 1)
                return lang_text("Le décalage de température est trop grand (au plus 147 °F)!\r\n"
                                 "La normalisation n'a pas été envoyée.",
                                 "The temperature offset is too large (at most 147 °F)!\r\n"
                                 "The calibration was not sent.");
            return lang_text("Le décalage de température est trop grand (au plus 82 °C)!\r\n"
                             "La normalisation n'a pas été envoyée.",
                             "The temperature offset is too large (at most 82 °C)!\r\n"
                             "The calibration was not sent.");
        // The 16383 ohm limit fits the doubled value kept in a signed 16-bit word: 2 x 16383 =
        // 32766, just under 32767.
        case Calibration_Text::Resistor_Too_Large:
            return lang_text("Les valeurs de résistance mesurées sont hors limites!\r\n"
                             "Le minimum doit être inférieur à 16383 ohms et l'écart inférieur à 16300 ohms.",
                             "The measured resistor values are out of range!\r\n"
                             "The minimum must be below 16383 ohms and the span below 16300 ohms.");
        case Calibration_Text::Error_Title: return lang_text("Attention", "Attention");
    }
    return {};
}

clsIFormProcess& IFormProcess() { return Singleton<clsIFormProcess>::get(); }
bool IFormProcess_Exists() { return Singleton<clsIFormProcess>::exists(); }
void Release_IFormProcess() { Singleton<clsIFormProcess>::release(); }

// input_ has to be set and the form loaded before Init_Calibration_Frames, which reaches the
// frames and buttons through it.
clsIFormProcess::clsIFormProcess() {
    input_ = &frmInput_();
    input_->Load();
    Reset_Calibration_State();
    Init_Calibration_Frames();
}

// Resistor_Step and Line are left alone here: opening the multiplex calibration sets the step to
// 0, and Line is written just before step 2 displays it.
void clsIFormProcess::Reset_Calibration_State() {
    Min_Reading = 0;
    Max_Reading = 0;
    Busy = false;
}

// The reading button is enabled again as well, because the resistor steps disable it and the next
// kind of calibration opened on the same form needs it.
void clsIFormProcess::Hide_Calibration_Frames() {
    input_->fraRPMCalib->setVisible(false);
    input_->fraTemperCalib->setVisible(false);
    input_->fraMultiplexCalib->setVisible(false);
    input_->fraANInpCalib->setVisible(false);
    input_->cmReadingUpdate->setEnabled(true);
}

void clsIFormProcess::Init_Calibration_Frames() {
    Hide_Calibration_Frames();
    Tools().PlaceObj(*input_->fraRPMCalib, 200, 150);
    Tools().PlaceObj(*input_->fraTemperCalib, 200, 150);
    Tools().PlaceObj(*input_->fraMultiplexCalib, 200, 150);
    Tools().PlaceObj(*input_->fraANInpCalib, 200, 150);
}

// Hiding the frames first leaves just the requested one visible. The placements form a chain, each
// control positioned from the one before it: frame, reading button, cmdGetFactor, cmdClose.
// Changing their order would place a button from a stale position.
template <class F>
void clsIFormProcess::Layout_Frame(F& frame) {
    Hide_Calibration_Frames();
    frame.setVisible(true);
    Tools().PlaceObj(frame, 200, 150);
    Tools().PlaceVertical(frame, *input_->cmReadingUpdate, 200);
    Tools().PlaceHorizontal(*input_->cmReadingUpdate, *input_->cmdGetFactor, 200);
    Tools().PlaceHorizontal(*input_->cmdGetFactor, *input_->cmdClose, 200);
}

void clsIFormProcess::Layout_RPM_Voltage() {
    Layout_Frame(*input_->fraRPMCalib);
    input_->cmdGetFactor->setVisible(true);
}

void clsIFormProcess::Layout_Temperature() {
    Layout_Frame(*input_->fraTemperCalib);
    input_->cmdGetFactor->setEnabled(false);
    input_->cmdGetFactor->setVisible(false);
}

void clsIFormProcess::Layout_Analog_Inputs() {
    Layout_Frame(*input_->fraANInpCalib);
    input_->cmdGetFactor->setEnabled(false);
    input_->cmdGetFactor->setVisible(false);
}

// The reading button is disabled after Layout_Frame, not before, since that call enables it
// through Hide_Calibration_Frames. The text box stays closed until the potentiometer has been
// programmed.
void clsIFormProcess::Layout_Multiplex() {
    Layout_Frame(*input_->fraMultiplexCalib);
    input_->cmdGetFactor->setVisible(true);
    input_->cmReadingUpdate->setEnabled(false);
    input_->txtNewRes->setEnabled(false);
}

// kind selects the calibration: 0 voltage, 1 engine speed, 2 temperatures, 3 multiplex resistor, 4
// analog inputs, 5 installation date. Kinds 0, 1 and 5 share one frame, and the second text box is
// shown for the date alone, to hold the time. The old texts are cleared first so that nothing from
// the previous calibration remains.
void clsIFormProcess::Show_Calibration_Form(uint8_t kind, forms::Form& owner) {
    frmInput& in = *input_;
    in.txtNewInput1->setVisible(false);
    in.txtNewInput1->setText(QString());
    in.txtNewInput->setText(QString());
    in.lblOldInput->setCaption(QString());
    forms::Frame* shown = nullptr;
    switch (kind) {
        case 0:
            in.setCaption(Calibration_Caption(Calibration_Text::Voltage_Title));
            Layout_RPM_Voltage();
            shown = &*in.fraRPMCalib;
            break;
        case 1:
            in.setCaption(Calibration_Caption(Calibration_Text::RPM_Title));
            Layout_RPM_Voltage();
            shown = &*in.fraRPMCalib;
            break;
        case 2:
            in.setCaption(Calibration_Caption(Calibration_Text::Temperature_Title));
            Layout_Temperature();
            shown = &*in.fraTemperCalib;
            break;
        case 3:
            // For this kind Update_Current_Reading below goes to Accept_Resistor_Reading, which
            // returns at once while Busy is set. Without the flag, opening the dialog with its
            // text box still empty would bring up the empty-value message.
            Busy = true;
            in.setCaption(Calibration_Caption(Calibration_Text::Multiplex_Title));
            Layout_Multiplex();
            Resistor_Step = 0;
            Show_Resistor_Step();
            shown = &*in.fraMultiplexCalib;
            break;
        case 4:
            in.setCaption(Calibration_Caption(Calibration_Text::Analog_Title));
            Layout_Analog_Inputs();
            shown = &*in.fraANInpCalib;
            break;
        case 5:
            in.txtNewInput1->setVisible(true);
            in.setCaption(Calibration_Caption(Calibration_Text::Install_Date_Title));
            Layout_RPM_Voltage();
            shown = &*in.fraRPMCalib;
            break;
        default:
            break;
    }
    Update_Current_Reading(kind);
    // Sized first, then shown owned by the configuration window: the first showing centres the
    // dialog, at its size, on its owner.
    in.setWidth(shown ? shown->Left() + shown->Width() + 400 : 400);
    // The height comes from the last button of the placement chain, so the layout must have run
    // before this.
    in.setHeight(in.cmdClose->Top() + in.cmdClose->Height() + 600);
    in.Show(forms::vbModeless, &owner);
    // The form is modeless, so Show returns while the dialog is open; from here on a press of the
    // reading button can be accepted.
    Busy = false;
}

// Refreshes the dialog from the captions of the configuration window, without a query to the
// module. Kind 3 is the exception: there is no reading to copy, and the call accepts the
// resistance typed by the user.
void clsIFormProcess::Update_Current_Reading(uint8_t kind) {
    frmInput& in = *input_;
    Config_Window_Port& cfg = Config_Window();
    switch (kind) {
        case 0:
            in.lblOldInput->setCaption(*cfg.Reading_Caption(Reading::Voltage, 0));
            break;
        case 1:
            in.lblOldInput->setCaption(*cfg.Reading_Caption(Reading::Engine_Speed, -1));
            break;
        case 2:
            // As the window shows them, in its unit (degrees F with the US units, as the
            // dialog's captions say); the offset is computed in degrees C from them.
            for (int n = 0; n < 2; ++n) in.lblTemperature(n).setCaption(*cfg.Reading_Caption(Reading::Temperature, n));
            // Remembered with the captions: the numbers on the labels stay in this unit even if
            // the program setting changes while the dialog is open.
            in.Reading_Unit_System = Program_Settings.Unit_System;
            break;
        case 3:
            Accept_Resistor_Reading();
            break;
        case 4:
            // Input 2 is not read here. An input without a caption leaves its label as it was.
            for (int n : {0, 1, 3})
                if (const std::optional<QString> reading = cfg.Reading_Caption(Reading::Analog_Input, n))
                    in.lblAnVolt(n).setCaption(*reading);
            break;
        case 5: {
            in.lblOldInput->setCaption(*cfg.Reading_Caption(Reading::Install_Date, -1));
            // Date and time are cut from one instant, so they cannot fall on either side of
            // midnight.
            const vb::DateTime now = vb::Now();
            in.txtNewInput->setText(vb::Format_Date(now, "yyyy-mm-dd"));
            in.txtNewInput1->setText(vb::Format_Date(now, "hh:mm:ss"));
            break;
        }
        default:
            break;
    }
}

namespace {

QString line_caption(int16_t rmax, int16_t rmin, float resolution) {
    return " R max. = " + vb::CStr((long long)rmax) + "\r\n" + " R ofs. = " + vb::CStr((long long)rmin) + "\r\n" +
           " Reso  = " + vb::CStr_Single(resolution);
}

}  // namespace

// Sets the dialog up for the current step and returns it to the state that waits for programming.
// Steps 0 and 1 show the resistance expected from the stored calibration; step 2 shows the
// computed line and sends it, so each call made in step 2 sends it again.
void clsIFormProcess::Show_Resistor_Step() {
    frmInput& in = *input_;
    const Calibration_Block& cal = Current_Config.Calibration;
    in.lblResCalibInfo->setCaption(Calibration_Caption(Calibration_Text::Res_Step1));
    if (Resistor_Step == 0) {
        in.lblResCalibStep->setCaption(Calibration_Caption(Calibration_Text::Res_Step1_Title));
        // The stored values are doubled ohms, hence the half. With RMIN 200 and a resolution of
        // 11, (200 + 11) x 0.5 = 105.5 is shown as 105.
        in.lblOldRes->setCaption(
            vb::CStr((long long)vb::Int((double(cal.RMIN) + double(cal.Multiplex_R_Resolution)) * 0.5)));
        in.txtNewRes->setText(QString());
    } else if (Resistor_Step == 1) {
        in.lblResCalibStep->setCaption(Calibration_Caption(Calibration_Text::Res_Step2_Title));
        in.lblOldRes->setCaption(vb::CStr((long long)vb::Int(double(cal.RMAX) * 0.5)));
        in.txtNewRes->setText(QString());
    } else {
        in.lblResCalibStep->setCaption(Calibration_Caption(Calibration_Text::Res_Step3_Title));
        // This caption must come before the sending, which replaces it with the module's line when
        // an end was not taken.
        in.lblResCalibInfo->setCaption(line_caption(Line.RMAX, Line.RMIN, Line.Multiplex_R_Resolution));
        Program_Resistor_Line();
    }
    // The closed text box is also the mark that Step_Awaits_Programming reads. In step 2 both
    // buttons end up disabled, as nothing is left to program or measure.
    in.txtNewRes->setEnabled(false);
    in.cmdGetFactor->setEnabled(Resistor_Step < 2);
    in.cmReadingUpdate->setEnabled(false);
}

// Sends the two ends separately, so one may be taken and the other not. The current cal values are
// passed as the old ones, which is why each is overwritten only after its own answer.
void clsIFormProcess::Program_Resistor_Line() {
    Calibration_Block& cal = Current_Config.Calibration;
    const Resistor_Calibration& line = Line;
    const auto words = [](int16_t v) { return vb::CStr((long long)v); };
    // Each end is the window's once the module took it; refused, the window takes the module's.
    const bool max_taken = Value_Taken(DULoad().RMaxCalib_DownUpload(line.RMAX), words(line.RMAX), words(cal.RMAX),
                                       Module_Value_Into(cal.RMAX, [] { return DULoad().RMaxCalib_DownUpload(); }, words));
    if (max_taken) cal.RMAX = line.RMAX;
    const bool min_taken = Value_Taken(DULoad().RMinCalib_DownUpload(line.RMIN), words(line.RMIN), words(cal.RMIN),
                                       Module_Value_Into(cal.RMIN, [] { return DULoad().RMinCalib_DownUpload(); }, words));
    if (min_taken) cal.RMIN = line.RMIN;
    // With both ends taken, the ohms per step stored by Accept_Resistor_Reading already fit them.
    // Otherwise the ends may mix new and old, and the figure is derived again: RMAX 20000, RMIN
    // 400 and RSTE 256 give 19600 / 256 = 76.5625. A step count of zero gives 0 instead of a
    // division.
    if (max_taken && min_taken) return;
    // The line the module holds: ohms per step as a download derives them from its two ends.
    cal.Multiplex_R_Resolution =
        cal.RSTE != 0 ? float(vb::Div(double(static_cast<long long>(cal.RMAX) - cal.RMIN), cal.RSTE)) : 0.0f;
    input_->lblResCalibInfo->setCaption(line_caption(cal.RMAX, cal.RMIN, cal.Multiplex_R_Resolution));
}

// There is no separate flag: the text box is opened by a successful Programming_Res_Value and
// closed by Show_Resistor_Step, so its state tells whether the end has been programmed.
bool clsIFormProcess::Step_Awaits_Programming() const {
    return Resistor_Step < 2 && !input_->txtNewRes->Enabled();
}

// Drives the potentiometer to the end that the current step measures. Bytes 255, 255 go out in
// step 0, whose reading is kept as the minimum, and 0, 0 in step 1, whose reading is the maximum.
void clsIFormProcess::Programming_Res_Value() {
    frmInput& in = *input_;
    if (Resistor_Step == 0)
        MTP_Bytes = {1, 255, 255};
    else if (Resistor_Step == 1)
        MTP_Bytes = {1, 0, 0};
    Multiplex_Block block;
    block.MTPL = MTP_Bytes[0];
    block.RESI = {MTP_Bytes[1], MTP_Bytes[2]};
    // The multiplex block counts one more set command when the resistor value is shown, so it is
    // switched on for this upload and off again on both ways out, normal return and exception.
    Config_Window().Set_Resistor_Value_Shown(true);
    Transfer_Result sent;
    try {
        sent = DULoad().Upload_MTP_Block(block);
    } catch (...) {
        Config_Window().Set_Resistor_Value_Shown(false);
        throw;
    }
    Config_Window().Set_Resistor_Value_Shown(false);
    if (!sent.All_Taken()) {
        // The module does not hold its potentiometer at that end: nothing is to be measured, the
        // step stays (its Programmer button programs it again) and the user is told.
        if (Program_State.Closing == vb::False) {
            const int language = LanguageProcess().LanguageID == 1 ? 1 : 0;
            Message_Info m;
            // A refusal in step has its own message. In the other cases the message lists each
            // command whose outcome is not Taken, joined by commas, with the caption of the step.
            if (sent.Refused_In_Step()) {
                m = sent.Refused_Message_Info(language);
            } else {
                QStringList commands;
                for (const Step_Keeper::Set& s : sent.sets)
                    if (s.outcome != Step_Keeper::Outcome::Taken) commands << s.command;
                m = sent.Value_Message_Info(Transfer_Result::Value_Not_Confirmed_Message, language,
                                            commands.join(QStringLiteral(", ")), in.lblResCalibStep->Caption());
            }
            modErrInfo::Show_Message(255, m);
        }
        return;
    }
    // Opening the text box ends the wait for programming. The buttons swap roles: the end cannot
    // be programmed again until the typed reading has been accepted.
    in.txtNewRes->setEnabled(true);
    in.cmdGetFactor->setEnabled(false);
    in.cmReadingUpdate->setEnabled(true);
    in.lblResCalibInfo->setCaption(Calibration_Caption(Calibration_Text::Res_Step2));
}

// Only the instruction text changes here; the typed value is tested when it is accepted.
void clsIFormProcess::Check_New_Resistor_Change() {
    input_->lblResCalibInfo->setCaption(Calibration_Caption(Calibration_Text::Res_Step3));
}

void clsIFormProcess::Accept_Resistor_Reading() {
    if (Busy) return;
    const QString text = vb::Trim(input_->txtNewRes->Text());
    // A single character counts as empty too: "7" is turned down, while "07" goes on to the range
    // test.
    if (text.size() < 2) {
        modErrInfo::Show_Message(Message_Resistor_Empty);
        return;
    }
    const float reading = float(vb::Val(number_text(text)));
    // The test is written as a negated comparison so that a value that is not a number fails it as
    // well.
    if (Resistor_Step == 0) {
        // The calibration line holds twice the lowest resistance in a 16-bit word.
        if (!(reading >= 0) || reading > Max_Resistor_Reading) {
            show_caller_message(Calibration_Text::Resistor_Too_Large);
            return;
        }
        // Kept as measured, without doubling, because Calibration_Line takes both readings in this
        // form. It stays valid if the second reading is turned down, so only that one has to be
        // typed again.
        Min_Reading = reading;
        Resistor_Step = 1;
    } else if (Resistor_Step == 1) {
        Resistor_Calibration line;
        try {
            line = modKestrelOn::Calibration_Line(Min_Reading, reading, Calibration_Steps);
        } catch (const vb::VbError&) {
            // Values that overflow the calibration words: nothing stored, the step stays.
            show_caller_message(Calibration_Text::Resistor_Too_Large);
            return;
        }
        Max_Reading = reading;
        // The step count and the ohms per step are the window's at once (the step count is not
        // sent); each end once the module took it (Show_Resistor_Step sends them).
        Calibration_Block& cal = Current_Config.Calibration;
        // Line has to be in place before Show_Resistor_Step runs in step 2, which displays and
        // sends from it.
        Line = line;
        cal.RSTE = line.RSTE;
        cal.Multiplex_R_Resolution = line.Multiplex_R_Resolution;
        Resistor_Step = 2;
    }
    // The step has already moved on: after the minimum this asks for the other end, after the
    // maximum it shows the line and sends it.
    Show_Resistor_Step();
}
