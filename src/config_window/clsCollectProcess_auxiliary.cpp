// The auxiliary tab to and from the auxiliary block: one mask byte per output function, the
// climate controls and the per-output option store.
#include "config_window/clsCollectProcess.h"

#include "config_window/clsCollectProcess_util.h"
#include "config_window/clscFormProcess_validate.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"

#include <functional>

using namespace collect_util;

namespace {

// Mask fields of the main function codes 0 to 21 (code 15 lives in the option store).
uint8_t* main_mask(Auxiliary_Block& b, int code) {
    switch (code) {
    case 0: return &b.R1OM;
    case 1: return &b.IGOM;
    case 2: return &b.LEOM;
    case 3: return &b.PUOM;
    case 4: return &b.ALOM;
    case 5: return &b.KYOM;
    case 6: return &b.CLOM;
    case 7: return &b.ATOM;
    case 8: return &b.HEAT;
    case 9: return &b.FDOM;
    case 10: return &b.ASOM;
    case 11: return &b.SPOM;
    case 12: return &b.TMOM;
    case 13: return &b.ICOM;
    case 14: return &b.SPSM;
    case 16: return &b.R1MO;
    case 17: return &b.IFOM;
    case 18: return &b.ARIO;
    case 19: return &b.A2OM;
    case 20: return &b.DSOM;
    case 21: return &b.FO21;
    default: return nullptr;
    }
}

uint8_t* ext_mask(Auxiliary_Block& b, int code) {
    switch (code) {
    case 0: return &b.EKOM;
    case 1: return &b.EBOM;
    case 2: return &b.EIOM;
    case 3: return &b.EAOM;
    case 4: return &b.ERBO;
    case 5: return &b.ERIO;
    case 6: return &b.EFOM;
    case 7: return &b.ESOM;
    case 8: return &b.FE21;
    default: return nullptr;
    }
}

// The output number k of an open option frame: the digit before the caption's last character.
int frame_output(const forms::Control& frame) {
    const QString c = frame.Caption().trimmed();
    if (c.size() < 2) return 0;
    return static_cast<int>(vb::Val(QString(c[c.size() - 2])));
}

}  // namespace

Auxiliary_Block clsCollectProcess::Collect_Auxiliary_Block() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    // Fields without a control (the anti-theft output mask) keep the value last shown.
    Auxiliary_Block b = stored_aux_;

    // 1-3. Function masks from the lists.
    std::array<uint8_t, 22> masks{};
    for (int n = 0; n < 4; ++n) {
        const int code = f.cboOUT(n).ListIndex();
        if (code >= 0 && code < 22) masks[code] |= static_cast<uint8_t>(1 << n);
    }
    std::array<uint8_t, 9> ext{};
    for (int e = 0; e < 2; ++e) {
        const int code = f.cboExtOUT(e).ListIndex();
        if (code >= 0 && code < 9) ext[code] |= static_cast<uint8_t>(1 << e);
    }
    for (int j = 0; j < 22; ++j)
        if (uint8_t* m = main_mask(b, j)) *m = masks[j];
    Pulse_IGN_Outputs = masks[15];
    for (int j = 0; j < 9; ++j) *ext_mask(b, j) = ext[j];

    // 4. No fast-idle output left: its inputs go.
    if (b.FDOM == 0) Clear_FID_Inputs();

    // 5. Climate controls.
    b.CLET = static_cast<uint8_t>(check(*c.chkClimUseText));
    const uint8_t s = b.CLET == 1 ? 0 : 1;
    b.CLHT = Read_Temperature_Count(*c.txtClimTHot, s);
    b.CLCT = Read_Temperature_Count(*c.txtClimTCold, s);
    b.CLHR = Read_Hysteresis_Count(*c.txtClimTMaxMinus);
    b.CLCR = Read_Hysteresis_Count(*c.txtClimTminPlus);
    b.CVRD = to_byte(cfg_rules::Checked_Box_Value(*c.txtClimVreadDisablingTime));

    // 6. The open option frame into the store (the first visible one only).
    struct Open_Frame {
        forms::Control* frame;
        std::function<void(int)> save;
    };
    const std::array<Open_Frame, 10> frames{{
        {&f.fraTime.get(), [this](int k) { PO_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {&f.fraAlarm.get(), [this](int k) { Alarm_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {&f.fraLEDOptions.get(), [this](int k) { LEDOptions_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {&f.fraClimate.get(), [this](int k) { Climate_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {c.fraFIDDelay, [this](int k) { FIDDelay_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {c.fraSTPDelay, [this](int k) { STPDelay_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {c.fraTMRDelay, [this](int k) { DisableTimer_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {c.fraKeylessAntivol,
         [this](int k) {
             if (k > 4) {
                 ExtKeylessOption_Data_Input(static_cast<vb::Byte>(k - 5));
                 ExtKeylessBlinking_Data_Input(static_cast<vb::Byte>(k - 5));
             } else {
                 KeylessOption_Data_Input(static_cast<vb::Byte>(k - 1));
                 KeylessBlinking_Data_Input(static_cast<vb::Byte>(k - 1));
             }
         }},
        {c.fraPulseKlessIGN, [this](int k) { PulseKlessIGNDelay_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {c.fraRelayBoost, [this](int k) { ExtBoostRelayDelay_Data_Input(static_cast<vb::Byte>(k - 5)); }},
    }};
    for (const Open_Frame& of : frames) {
        if (!of.frame || !of.frame->Visible()) continue;
        const int k = frame_output(*of.frame);
        if (k >= 1) of.save(k);  // a caption without its number names no output
        break;
    }

    // 7. Main outputs.
    b.TMMD = 0;
    b.KLBM = 0;
    for (int n = 0; n < 4; ++n) {
        b.DLAY[n] = PO_Store[n];
        b.ALDU[n] = Alarm_Store[n];
        b.LDOP[n] = LED_Option_Store[n];
        b.CLEN[n] = Climate_Store[n];
        b.LEOF[n] = LED_Cond_Off_Store[n];
        b.FDDL[n] = FID_Delay_Store[n];
        b.SPDL[n] = STP_Delay_Store[n];
        b.TMDL[n] = Timer_Delay_Store[n];
        if (Timer_Mode_Store[n]) b.TMMD |= static_cast<uint8_t>(1 << n);
        b.KLMD[n] = Keyless_Option_Store[n];
        if (Keyless_Blink_Store[n]) b.KLBM |= static_cast<uint8_t>(1 << n);
        b.PKID[n] = Pulse_IGN_Delay_Store[n];
    }
    b.RTOM = b.TMOM & b.TMMD;
    b.ITOM = b.TMOM & static_cast<uint8_t>(~b.TMMD);

    // 8. Extended outputs.
    b.EKLB = 0;
    for (int e = 0; e < 2; ++e) {
        b.ELMD[e] = Ext_Keyless_Option_Store[e];
        if (Ext_Keyless_Blink_Store[e]) b.EKLB |= static_cast<uint8_t>(1 << e);
        b.ERBD[e] = Ext_Boost_Delay_Store[e];
    }

    // 9. Lists of the run-time controls.
    b.SPSI = low_byte(val_of_bit(c.cboSTPUSEInput->ListIndex()));
    const int brake = c.cboBRAKEOutput->ListIndex();
    b.BRAP = static_cast<uint8_t>(brake < 0 ? 0 : brake);
    b.BDIN = low_byte(val_of_bit(c.cboBRAKEInput->ListIndex()));

    // 10. The pulse keyless IGN outputs split by their active mode.
    const auto [pkim, pkio] = Pulse_IGN_Store_Bitmaps();
    b.PKIM = pkim;
    b.PKIO = pkio;
    return b;
}

void clsCollectProcess::Show_Auxiliary_Block(const Auxiliary_Block& block) {
    Show_Guard guard(*this);
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    stored_aux_ = block;
    Auxiliary_Block b = block;

    set_Pulse_IGN_Store_Bitmaps(b.PKIM, b.PKIO);

    set_check(*c.chkClimUseText, b.CLET);
    const uint8_t s = b.CLET == 1 ? 0 : 1;
    Show_Temperature_Count(*c.txtClimTHot, s, b.CLHT);
    Show_Temperature_Count(*c.txtClimTCold, s, b.CLCT);
    Show_Hysteresis_Count(*c.txtClimTMaxMinus, b.CLHR);
    Show_Hysteresis_Count(*c.txtClimTminPlus, b.CLCR);
    c.txtClimVreadDisablingTime->setText(plain(b.CVRD));

    for (int n = 0; n < 4; ++n) {
        PO_Store[n] = b.DLAY[n];
        Alarm_Store[n] = b.ALDU[n];
        LED_Option_Store[n] = b.LDOP[n];
        Climate_Store[n] = b.CLEN[n];
        LED_Cond_Off_Store[n] = b.LEOF[n];
        FID_Delay_Store[n] = b.FDDL[n];
        STP_Delay_Store[n] = b.SPDL[n];
        Timer_Delay_Store[n] = b.TMDL[n];
        Keyless_Option_Store[n] = b.KLMD[n];
        Timer_Mode_Store[n] = (b.TMMD >> n) & 1;
        Keyless_Blink_Store[n] = (b.KLBM >> n) & 1;
        Pulse_IGN_Delay_Store[n] = b.PKID[n];
    }
    for (int e = 0; e < 2; ++e) {
        Ext_Keyless_Option_Store[e] = b.ELMD[e];
        Ext_Keyless_Blink_Store[e] = (b.EKLB >> e) & 1;
        Ext_Boost_Delay_Store[e] = b.ERBD[e];
    }

    select(*c.cboSTPUSEInput, bit_of(b.SPSI, 8));
    select(*c.cboBRAKEOutput, b.BRAP);
    select(*c.cboBRAKEInput, bit_of(b.BDIN, 8));

    // Main lists: NONE, then every code whose mask holds the output (the highest code wins).
    for (int n = 0; n < 4; ++n) select(f.cboOUT(n), 22);
    for (int j = 0; j < 22; ++j) {
        const uint8_t mask = j == 15 ? Pulse_IGN_Outputs : *main_mask(b, j);
        for (int n = 0; n < 4; ++n)
            if ((mask >> n) & 1) select(f.cboOUT(n), j);
    }
    for (int e = 0; e < 2; ++e) select(f.cboExtOUT(e), 9);
    for (int j = 0; j < 9; ++j) {
        const uint8_t mask = *ext_mask(b, j);
        for (int e = 0; e < 2; ++e)
            if ((mask >> e) & 1) select(f.cboExtOUT(e), j);
    }
}
