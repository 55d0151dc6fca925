#pragma once
// The controller of the calibration dialog frmInput: lays the dialog out for the calibration
// kind (Program_State.Calibration_Kind: 0 battery voltage, 1 engine speed, 2 temperature
// sensors, 3 multiplex resistor, 4 analog inputs, 5 installation date), copies the current
// readings from the configuration window, and runs the two-step multiplex resistor calibration.
//
// One global instance, IFormProcess(), created on first use (which loads the dialog) and
// released when the dialog unloads, so each opening starts afresh.
//
// The configuration window opens the dialog with:
//     Program_State.Calibration_Kind = kind;
//     IFormProcess().Show_Calibration_Form(kind, *this);
//     frmInput_().Show(forms::vbModeless, this);
#include "config/modKestrelOn_units.h"

#include <QString>
#include <array>
#include <cstdint>

class frmInput;
namespace forms {
class Form;
}

class clsIFormProcess {
public:
    clsIFormProcess();
    clsIFormProcess(const clsIFormProcess&) = delete;
    clsIFormProcess& operator=(const clsIFormProcess&) = delete;

    // Lays the dialog out for `kind` and shows it owned by `owner` (the configuration window).
    void Show_Calibration_Form(uint8_t kind, forms::Form& owner);
    void Update_frmInput_FormSize() {}
    // Copies the current readings of the kind into the dialog; kind 3 takes the measured
    // resistance instead. Temperatures are copied as the window shows them (degrees F with the
    // US units).
    void Update_Current_Reading(uint8_t kind);
    // One multiplex programming step: the module holds its potentiometer at one end. Not taken,
    // the user is told and the step stays, to be programmed again.
    void Programming_Res_Value();
    // Whether the step under way is still to be programmed (the measured value is not asked yet).
    bool Step_Awaits_Programming() const;
    void Check_New_Resistor_Change();

    // ---- State ----
    uint8_t Resistor_Step = 0;  // 0 minimum, 1 maximum, 2 done
    std::array<uint8_t, 3> MTP_Bytes{};
    float Min_Reading = 0;
    float Max_Reading = 0;
    bool Busy = false;
    // The calibration line of the two readings, sent at step 2.
    Resistor_Calibration Line;

    // The highest resistance reading the calibration line can hold (ohms as entered).
    static constexpr float Max_Resistor_Reading = 16383;

private:
    void Reset_Calibration_State();
    void Hide_Calibration_Frames();
    void Init_Calibration_Frames();
    void Layout_Multiplex();
    void Layout_Temperature();
    void Layout_Analog_Inputs();
    void Layout_RPM_Voltage();
    template <class F>
    void Layout_Frame(F& frame);
    void Show_Resistor_Step();
    void Accept_Resistor_Reading();
    // Sends the two ends of Line; Current_Config keeps each once the module took it, else the
    // module's (read back, the ohms per step then derived from the ends it holds).
    void Program_Resistor_Line();

    frmInput* input_ = nullptr;
};

// Texts of the dialog in the current language: the window titles and the multiplex steps are
// clsLanguageProcess's; the two refusal messages and their title are the dialog's own.
enum class Calibration_Text {
    RPM_Title, Voltage_Title, Temperature_Title, Multiplex_Title, Install_Date_Title,
    Analog_Title, Res_Step1, Res_Step2, Res_Step3, Res_Step1_Title, Res_Step2_Title,
    Res_Step3_Title, Offset_Too_Large, Resistor_Too_Large, Error_Title,
};
QString Calibration_Caption(Calibration_Text text);

clsIFormProcess& IFormProcess();
bool IFormProcess_Exists();
void Release_IFormProcess();
