// Field accessors over the window's check-box arrays and lists.
#include "config_window/clsCollectProcess.h"

#include "config_window/clsCollectProcess_util.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "config_window/tab_binding.h"

using namespace collect_util;

// Check-box arrays as bit masks: box i is bit i (the binding rows' mask conversion).
#define KR_MASK_PAIR(Name, array, n)                                                            \
    vb::Byte clsCollectProcess::Name() { return tab_binding::Mask_Value(array, n); }          \
    void clsCollectProcess::set_##Name(vb::Byte v) { tab_binding::Show_Mask(array, n, v); }

// Each line defines a getter and its setter. The number is the count of boxes, so an array of 3
// uses bits 0 to 2 and one of 4 uses bits 0 to 3; it has to match the boxes on the window.
KR_MASK_PAIR(Idle_Inputs_Config, "chkInput", 8)
KR_MASK_PAIR(Inputs_Inversion_Config, "chkInpInvert", 8)
KR_MASK_PAIR(Stop_Inputs_Config, "chkStopInput", 8)
KR_MASK_PAIR(Analog_Inputs_Config, "chkANInp", 3)
KR_MASK_PAIR(Analog_Inputs_Inversion_Config, "chkAINPInvert", 3)
KR_MASK_PAIR(Stop_Analog_Inputs_Config, "chkStopANInput", 3)
KR_MASK_PAIR(OR_Logic_Config, "chkOrLogic", 3)
KR_MASK_PAIR(Accessory_Relays_Config, "chkAsAccessory", 4)
KR_MASK_PAIR(Start_Relays_Config, "chkStartRelay", 4)
#undef KR_MASK_PAIR

vb::Byte clsCollectProcess::Active_Devices_Config() { return tab_binding::Mask_Value("chkRelActive", 4); }

// The final true inverts the mask: with only boxes 0 and 2 ticked the value is 0xFA. Getter and
// setter must both pass it, or a shown value would read back as its complement.
vb::Byte clsCollectProcess::Inputs_Polarity_Config() { return tab_binding::Mask_Value("chkInpPolar", 8, true); }
void clsCollectProcess::set_Inputs_Polarity_Config(vb::Byte v) { tab_binding::Show_Mask("chkInpPolar", 8, v, true); }

// Reading also refreshes the label, so this getter changes the window.
QString clsCollectProcess::Vehicle_Number_Input() {
    frmConfig& f = frmConfig_();
    const QString t = f.txtnewNserie->Text().trimmed();
    f.lblVehNSerie->setCaption(t);
    return t;
}
// The text is shown as given, blanks included; they are trimmed at the next read.
void clsCollectProcess::set_Vehicle_Number_Input(const QString& text) {
    frmConfig& f = frmConfig_();
    f.txtnewNserie->setText(text);
    f.lblVehNSerie->setCaption(text);
}

Analog_Inputs_Record clsCollectProcess::Analog_Inputs_Settings() {
    frmConfig& f = frmConfig_();
    Analog_Inputs_Record r;
    r.AINN = Analog_Inputs_Config();
    r.AIVN = Analog_Inputs_Inversion_Config();
    // The boxes hold volts and the record millivolts: 2.5 is stored as 2500, and the setter's
    // factor 0.001 shows it as 2.5 again.
    for (int k = 0; k < 3; ++k) r.AVL[k] = to_int(point_value(f.txtAINPLimit(k)) * 1000);
    return r;
}
void clsCollectProcess::set_Analog_Inputs_Settings(const Analog_Inputs_Record& r) {
    frmConfig& f = frmConfig_();
    set_Analog_Inputs_Config(r.AINN);
    set_Analog_Inputs_Inversion_Config(r.AIVN);
    for (int k = 0; k < 3; ++k) f.txtAINPLimit(k).setText(real_text(r.AVL[k] * 0.001));
}

vb::Byte clsCollectProcess::Idle_Input_Selection() {
    // Starts at 0, so that is the result if the conversion writes nothing.
    vb::Byte v = 0;
    tab_binding::Collect_Field(tab_binding::Conv::Bit_Selection, 8, {"cboIdleInput"}, {}, &v);
    return v;
}
void clsCollectProcess::set_Idle_Input_Selection(vb::Byte v) {
    tab_binding::Show_Field(tab_binding::Conv::Bit_Selection, 8, {"cboIdleInput"}, {}, &v);
}

int16_t clsCollectProcess::Non_RPM_Input_Code(forms::ComboBox& list) {
    // The remainder keeps the code within ten bits, below 1024, which fits int16_t; a list value
    // of exactly 1024 becomes 0.
    return static_cast<int16_t>(val_of_bit(list.ListIndex()) % 1024);
}
void clsCollectProcess::set_Non_RPM_Input_Code(forms::ComboBox& list, int16_t code) {
    // The 10 matches the ten bits that the getter keeps.
    select(list, bit_of(code, 10));
}

// Collect_Output_Functions calls this when FDOM is 0. The flag is cleared first because the last
// call passes it on to set the list's display.
void clsCollectProcess::Clear_FID_Inputs() {
    clsFormCtrl1& c = FormCtrl1();
    c.ShowFID_Enabled = vb::False;
    c.set_FID_Input_Configuration(0);
    c.Show_Idle_Inputs(c.ShowFID_Enabled);
}
