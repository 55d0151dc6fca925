#pragma once
// The calibration dialog: battery voltage, engine speed, the two temperature sensors, the
// multiplex resistor line, the analog inputs and the installation date. Each kind computes the
// new calibration value from the current reading (copied from the configuration window's
// status labels) and the reference value the user types, sends it to the module at once and
// stores it in Current_Config's calibration block once the module took it (the readings are
// computed with the module's values). Driven by clsIFormProcess.
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "config/config_image.h"
#include "link/transfer_result.h"
#include "platform/forms/forms.h"

#include <QString>
#include <functional>
#include <optional>

class frmInput : public forms::Form {
public:
    frmInput();

    // The text and length of the entry last accepted by the real-number check.
    struct Field_Entry {
        QString Text;
        int Length = 0;
    };
    Field_Entry Last_Valid_Entry;
    // The unit system of the temperatures last copied into lblTemperature (1: degrees F); the
    // references typed in txtNewTemperature are in the unit the dialog's captions show now.
    int Reading_Unit_System = 0;

    // ---- Kinds 0, 1, 5 ----
    FORM_CONTROL(Frame, fraRPMCalib);
    FORM_CONTROL_ARRAY(Label, lblOldInputTitle);  // 0 RPM/voltage frame, 1 temperature, 2 analog
    FORM_CONTROL_ARRAY(Label, lblNewInputTitle);
    FORM_CONTROL(Label, lblOldInput);
    FORM_CONTROL(TextBox, txtNewInput);
    FORM_CONTROL(TextBox, txtNewInput1);  // the time of the installation date
    // ---- Kind 2 ----
    FORM_CONTROL(Frame, fraTemperCalib);
    FORM_CONTROL_ARRAY(Label, lblTemperSelect);
    FORM_CONTROL_ARRAY(Label, lblTemperature);
    FORM_CONTROL_ARRAY(TextBox, txtNewTemperature);
    FORM_CONTROL_ARRAY(CommandButton, cmdTempProgram);
    // ---- Kind 3 ----
    FORM_CONTROL(Frame, fraMultiplexCalib);
    FORM_CONTROL(Label, lblResCalibStep);
    FORM_CONTROL(Label, lblResCalibInfo);
    FORM_CONTROL(Label, lblOldRes);
    FORM_CONTROL(TextBox, txtNewRes);
    // ---- Kind 4 ----
    FORM_CONTROL(Frame, fraANInpCalib);
    FORM_CONTROL_ARRAY(Label, lblAnInpSelect);
    FORM_CONTROL_ARRAY(Label, lblAnVolt);
    FORM_CONTROL_ARRAY(TextBox, txtNewANVolt);
    FORM_CONTROL_ARRAY(TextBox, txtANVoltOffset);
    FORM_CONTROL_ARRAY(CommandButton, cmdAnInpProgram);
    FORM_CONTROL(Label, lblVOffset);
    // ---- Buttons ----
    FORM_CONTROL(CommandButton, cmReadingUpdate);
    FORM_CONTROL(CommandButton, cmdGetFactor);
    FORM_CONTROL(CommandButton, cmdClose);

    // ---- Event handlers (pressing a control from code is calling its handler) ----
    void cmReadingUpdate_MouseUp(int Button, int Shift, float X, float Y);
    void cmdGetFactor_Click();
    void cmdTempProgram_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void cmdAnInpProgram_Click(int Index);
    void cmdClose_Click();
    void txtNewInput_Change();
    void txtNewInput_KeyUp(int& KeyCode, int Shift);
    void txtNewANVolt_Change(int Index);
    void txtNewANVolt_KeyUp(int Index, int& KeyCode, int Shift);
    void txtNewTemperature_Change(int Index);
    void txtNewTemperature_KeyUp(int Index, int& KeyCode, int Shift);
    void txtNewRes_KeyUp(int& KeyCode, int Shift);

    // ---- Computations (read the dialog's boxes and the configuration window's labels) ----
    // Each raises vb::VbError when it cannot compute (a division by zero, a value too large);
    // an empty reference keeps the old value.
    float New_Voltage_Factor();
    float New_RPM_Factor();
    float New_Analog_Factor(int n);
    // The new offset word of sensor n, or nullopt when its size does not fit the word's byte
    // (more than 255 counts, about 82 degrees): the caller refuses it with a message.
    std::optional<int16_t> New_Temperature_Offset(int n);
    Install_Date_Time Entered_Install_Date();

protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void Program_Calibration(int kind);
    void Program_Temperature_Offset(int n);
    void Program_Analog_Input(int n);
    // Runs a program button: disables it and the module commands, runs the action (a computation
    // that fails ends it silently; a value the module did not take is told), then enables them
    // again. Message 21 when not connected.
    void Run_Program_Button(forms::CommandButton& button, const std::function<void()>& action);
    // The fixed captions of the current language (clsLanguageProcess::Load_Calibration_Captions).
    void Apply_Captions();
};

frmInput& frmInput_();

// A value the module keeps (a calibration value, the installation date) is the window's only
// once the module took it. Value_Taken: whether the transfer `r` that sent it by itself had it
// taken. Not taken, the window keeps what the module holds and the user is told so, `sent` and
// what the window keeps in words: refused in step, the module's own value, which `read_back`
// reads back in step, stores in the window's copy and returns in words (message 151); not
// confirmed, or refused but not read back, `before`, the one the window held (152).
bool Value_Taken(const Transfer_Result& r, const QString& sent, const QString& before,
                 const std::function<std::optional<QString>()>& read_back);
// Runs `query` (single value reads) as one read back in step, by the step-keeper's read rule:
// whether its replies were confirmed its own (a query the module refused is not read).
bool Read_In_Step(const std::function<void()>& query);
// The `read_back` of Value_Taken for a value held in `field`: `query` reads the module's value,
// `words` puts it in words.
template <class T, class Query, class Words>
std::function<std::optional<QString>()> Module_Value_Into(T& field, Query query, Words words) {
    return [&field, query, words]() -> std::optional<QString> {
        T held{};
        if (!Read_In_Step([&] { held = query(); })) return std::nullopt;
        field = held;
        return words(held);
    };
}
// Sends the installation date and returns the date the module holds as far as known: `date`
// once taken; refused in step, the date read back from it; else `before`. Not taken, the user is
// told so (151, 152).
Install_Date_Time Send_Install_Date(const Install_Date_Time& date, const Install_Date_Time& before);
