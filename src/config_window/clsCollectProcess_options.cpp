// The per-output option store behind the auxiliary tab's shared option frames.
#include "config_window/clsCollectProcess.h"

#include "config/modKestrelOn_defaults.h"
#include "config_window/clsCollectProcess_util.h"
#include "config_window/checked_boxes.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"

using namespace collect_util;

namespace {

constexpr vb::Byte LED_Code = 2, PO_Code = 3, Alarm_Code = 4, Climate_Code = 6, Keyless_Code = 7,
                   FID_Code = 9, STP_Code = 11, Timer_Code = 12, Pulse_IGN_Code = 15,
                   Ext_Keyless_Code = 3, Ext_Boost_Code = 4;

// The function code of main output n (the list entry as a Byte; 0 without a selection).
vb::Byte main_code(vb::Byte n) {
    const int i = frmConfig_().cboOUT(n).ListIndex();
    return static_cast<vb::Byte>(i < 0 ? 0 : i);
}
vb::Byte ext_code(vb::Byte e) {
    const int i = frmConfig_().cboExtOUT(e).ListIndex();
    return static_cast<vb::Byte>(i < 0 ? 0 : i);
}

template <class Array>
vb::Byte boxes_get(Array& boxes) {
    int sum = 0;
    for (int i = 0; i < 4; ++i) sum += (1 << i) * boxes(i).Value();
    return static_cast<vb::Byte>(sum & 0xFF);
}
template <class Array>
void boxes_let(Array& boxes, vb::Byte v) {
    for (int i = 0; i < 4; ++i) boxes(i).setValue((v >> i) & 1);
}

// The first selected LED activity button as 2 ^ i; 1 when none is.
vb::Byte led_activity() {
    frmConfig& f = frmConfig_();
    for (int i = 0; i <= 2; ++i)
        if (f.optLedActivity(i).selected()) return static_cast<vb::Byte>(1 << i);
    return 1;
}
void set_led_activity(vb::Byte v) {
    frmConfig& f = frmConfig_();
    for (int i = 0; i <= 2; ++i) {
        if ((v >> i) & 1) {
            f.optLedActivity(i).setValue(vb::True);
            return;
        }
    }
}

vb::Byte heat_mode() {
    frmConfig& f = frmConfig_();
    for (int i = 0; i <= 3; ++i)
        if (f.optHeatMode(i).selected()) return static_cast<vb::Byte>(i);
    return 4;
}

}  // namespace

std::pair<vb::Byte, vb::Byte> clsCollectProcess::Pulse_IGN_Store_Bitmaps() const {
    vb::Byte pkim = 0, pkio = 0;
    for (int n = 0; n < 4; ++n) {
        if (!((Pulse_IGN_Outputs >> n) & 1)) continue;
        if ((Pulse_IGN_Active_Modes >> n) & 1) pkio |= static_cast<vb::Byte>(1 << n);
        else pkim |= static_cast<vb::Byte>(1 << n);
    }
    return {pkim, pkio};
}

void clsCollectProcess::set_Pulse_IGN_Store_Bitmaps(vb::Byte PKIM, vb::Byte PKIO) {
    Pulse_IGN_Outputs = 0;
    Pulse_IGN_Active_Modes = 0;
    for (int n = 0; n < 4; ++n) {
        const vb::Byte bit = static_cast<vb::Byte>(1 << n);
        if (PKIO & bit) {
            Pulse_IGN_Outputs |= bit;
            Pulse_IGN_Active_Modes |= bit;
        }
        if (PKIM & bit) Pulse_IGN_Outputs |= bit;
    }
}

// ---- The property family --------------------------------------------------------------------
// get: out of range -> 0; another function -> its code, store unchanged; else frame -> store.
#define KR_MAIN_GET(Name, code)                                  \
    vb::Byte clsCollectProcess::Name(vb::Byte n) {               \
        if (n > 3) return 0;                                     \
        const vb::Byte fcode = main_code(n);                     \
        if (fcode != code) return fcode;
#define KR_EXT_GET(Name, code)                                   \
    vb::Byte clsCollectProcess::Name(vb::Byte n) {               \
        if (n > 1) return 0;                                     \
        const vb::Byte fcode = ext_code(n);                      \
        if (fcode != code) return fcode;
#define KR_LET(Name, code, last)                                         \
    void clsCollectProcess::set_##Name(vb::Byte n, vb::Byte LinkID) {    \
        if (LinkID != code || n > last) return;

KR_MAIN_GET(LEDOptions_Data_Input, LED_Code)
    LED_Option_Store[n] = led_activity();
    LED_Cond_Off_Store[n] = static_cast<vb::Byte>(frmConfig_().chklLedConditionOff->Value());
    return fcode;
}
KR_LET(LEDOptions_Data_Input, LED_Code, 3)
    set_led_activity(LED_Option_Store[n]);
    set_check(*frmConfig_().chklLedConditionOff, LED_Cond_Off_Store[n]);
}

KR_MAIN_GET(PO_Data_Input, PO_Code)
    frmConfig& f = frmConfig_();
    PO_Store[n].DUTO = to_int(value(*f.txtDutyOut));
    PO_Store[n].DLAY = to_int(value(*f.txtdDelay));
    return fcode;
}
KR_LET(PO_Data_Input, PO_Code, 3)
    frmConfig& f = frmConfig_();
    f.txtDutyOut->setText(plain(PO_Store[n].DUTO));
    f.txtdDelay->setText(plain(PO_Store[n].DLAY));
}

KR_MAIN_GET(Alarm_Data_Input, Alarm_Code)
    frmConfig& f = frmConfig_();
    Alarm_Block& a = Alarm_Store[n];
    a.ALDU = to_byte(value(*f.txtAlarmNumPeriods));
    a.ALPE = to_byte(value(*f.txtAlarmPeriod));
    a.ALDT = to_byte(value(*f.txtAlarmDutyCycle));
    a.ALBE = f.optAlarmMode(1).selected() ? 1 : 0;
    // Both voltages are written in the user's number format: a decimal comma counts.
    double level = point_value(*f.txtAlarmBatteryLevel);
    const double start = point_value(*f.txtStartVoltage);
    if (!(level > start)) {
        level = start + 0.2;
        f.txtAlarmBatteryLevel->setText(real_text(std::nearbyint(level * 1000) / 1000));
    }
    a.ALVB = to_int(level * 1000);
    for (Alarm_Block& other : Alarm_Store) {
        other.ALVB = a.ALVB;
        other.ALBE = a.ALBE;
    }
    return fcode;
}
KR_LET(Alarm_Data_Input, Alarm_Code, 3)
    frmConfig& f = frmConfig_();
    const Alarm_Block& a = Alarm_Store[n];
    f.txtAlarmNumPeriods->setText(plain(a.ALDU));
    f.txtAlarmPeriod->setText(plain(a.ALPE));
    f.txtAlarmDutyCycle->setText(plain(a.ALDT));
    f.optAlarmMode(a.ALBE != 0 ? 1 : 0).setValue(vb::True);
    f.txtAlarmBatteryLevel->setEnabled(a.ALBE != 0);
    f.txtAlarmBatteryLevel->setText(real_text(a.ALVB * 0.001));
}

KR_MAIN_GET(Climate_Data_Input, Climate_Code)
    frmConfig& f = frmConfig_();
    Climate_Block& c = Climate_Store[n];
    c.CLIN = static_cast<vb::Byte>(val_of_bit(f.cboCLIMInput->ListIndex()) % 256);
    c.CLEN = boxes_get(f.chkClimMode);
    c.CLTR = boxes_get(f.chkClimTriggerOn);
    c.CLKL = static_cast<vb::Byte>(f.chkPlusKeyless->Value());
    c.CLOF = boxes_get(f.chkImmediatOff);
    c.CLHM = heat_mode();
    for (int k = 0; k < 4; ++k) {
        c.CLSD[k] = to_byte(value(f.txtClimSetDelay(k)));
        c.CLAD[k] = to_byte(value(f.txtClimActiDelay(k)));
        c.CLDD[k] = to_byte(value(f.txtClimDeactiDelay(k)));
    }
    return fcode;
}
KR_LET(Climate_Data_Input, Climate_Code, 3)
    frmConfig& f = frmConfig_();
    Climate_Block& c = Climate_Store[n];
    select(*f.cboCLIMInput, bit_of(c.CLIN, 8));
    boxes_let(f.chkClimMode, c.CLEN);
    boxes_let(f.chkClimTriggerOn, c.CLTR);
    c.CLKL = c.CLKL & 1;
    set_check(*f.chkPlusKeyless, c.CLKL);
    boxes_let(f.chkImmediatOff, c.CLOF);
    f.optHeatMode(c.CLHM & 3).setValue(vb::True);
    for (int k = 0; k < 4; ++k) {
        f.txtClimSetDelay(k).setText(plain(c.CLSD[k]));
        f.txtClimActiDelay(k).setText(plain(c.CLAD[k]));
        f.txtClimDeactiDelay(k).setText(plain(c.CLDD[k]));
    }
}

// The keyless option: a 0 is stored as 1 and the first box ticked.
static vb::Byte keyless_option_read() {
    clsFormCtrl1& c = FormCtrl1();
    vb::Byte v = c.KeylessOption_Input();
    if (v == 0) {
        v = 1;
        c.set_KeylessOption_Input(1);
    }
    return v;
}

KR_MAIN_GET(KeylessOption_Data_Input, Keyless_Code)
    Keyless_Option_Store[n] = keyless_option_read();
    return fcode;
}
KR_LET(KeylessOption_Data_Input, Keyless_Code, 3)
    FormCtrl1().set_KeylessOption_Input(Keyless_Option_Store[n]);
}

KR_MAIN_GET(KeylessBlinking_Data_Input, Keyless_Code)
    Keyless_Blink_Store[n] = static_cast<vb::Byte>(FormCtrl1().chkKeylessBlinking->Value());
    return fcode;
}
KR_LET(KeylessBlinking_Data_Input, Keyless_Code, 3)
    set_check(*FormCtrl1().chkKeylessBlinking, Keyless_Blink_Store[n]);
}

KR_MAIN_GET(FIDDelay_Data_Input, FID_Code)
    FID_Delay_Store[n] = to_byte(cfg_rules::Checked_Box_Value(*FormCtrl1().txtFIDDelay));
    return fcode;
}
KR_LET(FIDDelay_Data_Input, FID_Code, 3)
    FormCtrl1().txtFIDDelay->setText(plain(FID_Delay_Store[n]));
}

KR_MAIN_GET(STPDelay_Data_Input, STP_Code)
    STP_Delay_Store[n] = to_long(point_value(*FormCtrl1().txtSTPDelay) * 1000);
    return fcode;
}
KR_LET(STPDelay_Data_Input, STP_Code, 3)
    FormCtrl1().txtSTPDelay->setText(real_text(STP_Delay_Store[n] * 0.001));
}

KR_MAIN_GET(DisableTimer_Data_Input, Timer_Code)
    clsFormCtrl1& c = FormCtrl1();
    Timer_Delay_Store[n] = to_byte(point_value(*c.txtTMRDelay));
    Timer_Mode_Store[n] = c.DisableTimer_Mode();
    return fcode;
}
KR_LET(DisableTimer_Data_Input, Timer_Code, 3)
    clsFormCtrl1& c = FormCtrl1();
    c.txtTMRDelay->setText(plain(Timer_Delay_Store[n]));
    c.set_DisableTimer_Mode(Timer_Mode_Store[n]);
}

KR_MAIN_GET(PulseKlessIGNDelay_Data_Input, Pulse_IGN_Code)
    clsFormCtrl1& c = FormCtrl1();
    const vb::Byte bit = static_cast<vb::Byte>(1 << n);
    Pulse_IGN_Active_Modes = c.PulseKlessIGN_ActiveMode() ? (Pulse_IGN_Active_Modes | bit)
                                                          : (Pulse_IGN_Active_Modes & ~bit);
    Pulse_IGN_Delay_Store[n] = to_byte(cfg_rules::Checked_Box_Point_Value(*c.txtPulseKlessIGNDelay));
    return fcode;
}
KR_LET(PulseKlessIGNDelay_Data_Input, Pulse_IGN_Code, 3)
    clsFormCtrl1& c = FormCtrl1();
    c.set_PulseKlessIGN_ActiveMode((Pulse_IGN_Active_Modes >> n) & 1);
    c.txtPulseKlessIGNDelay->setText(plain(Pulse_IGN_Delay_Store[n]));
}

KR_EXT_GET(ExtKeylessOption_Data_Input, Ext_Keyless_Code)
    Ext_Keyless_Option_Store[n] = keyless_option_read();
    return fcode;
}
KR_LET(ExtKeylessOption_Data_Input, Ext_Keyless_Code, 1)
    FormCtrl1().set_KeylessOption_Input(Ext_Keyless_Option_Store[n]);
}

KR_EXT_GET(ExtKeylessBlinking_Data_Input, Ext_Keyless_Code)
    Ext_Keyless_Blink_Store[n] = static_cast<vb::Byte>(FormCtrl1().chkKeylessBlinking->Value());
    return fcode;
}
KR_LET(ExtKeylessBlinking_Data_Input, Ext_Keyless_Code, 1)
    set_check(*FormCtrl1().chkKeylessBlinking, Ext_Keyless_Blink_Store[n]);
}

KR_EXT_GET(ExtBoostRelayDelay_Data_Input, Ext_Boost_Code)
    Ext_Boost_Delay_Store[n] = to_byte(cfg_rules::Checked_Box_Point_Value(*FormCtrl1().txtRelayBoostDelay));
    return fcode;
}
KR_LET(ExtBoostRelayDelay_Data_Input, Ext_Boost_Code, 1)
    FormCtrl1().txtRelayBoostDelay->setText(plain(Ext_Boost_Delay_Store[n]));
}

#undef KR_MAIN_GET
#undef KR_EXT_GET
#undef KR_LET
