// The auxiliary tab's hand rows (tab_binding::hand): one mask byte per output function, the
// climate controls and the per-output option store, and the pulse keyless IGN outputs.
#include "config_window/clsCollectProcess.h"

#include "config_window/clsCollectProcess_util.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "config_window/tab_binding.h"

#include <functional>

using namespace collect_util;

namespace {

// Mask fields of the main function codes 0 to 21 (code 15 lives in the option store).
uint8_t* main_mask(Auxiliary_Block& b, int code) {
    // Code 15 and values outside 0 to 21 give a null pointer, so a caller looping over all 22
    // codes must test the result or handle 15 apart before it dereferences.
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

// Mask fields of the extended outputs' function codes 0 to 8, where bit 0 and bit 1 are the two
// extended outputs. Every code in that range has a field, so the loops below dereference the
// result without a test; a new code needs a case here as well as longer loops.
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
    // A caption ending in "3)" gives 3. Only one digit is read, and a character that is no digit
    // gives 0, which the caller takes as no output.
    const QString c = frame.Caption().trimmed();
    if (c.size() < 2) return 0;
    return static_cast<int>(vb::Val(QString(c[c.size() - 2])));
}

}  // namespace

// An output or code out of range leaves the block untouched.
void clsCollectProcess::Set_Output_Function(Auxiliary_Block& b, int output, int code) {
    if (output < 0 || output > 3 || code < 0 || code > 21) return;
    // Output 2 has bit 0x04: with code 5 that bit is set in KYOM and cleared in the other masks,
    // while the bits of outputs 0, 1 and 3 stay as they were.
    const auto bit = static_cast<uint8_t>(1 << output);
    for (int j = 0; j < 22; ++j)
        if (uint8_t* m = main_mask(b, j)) *m = static_cast<uint8_t>(j == code ? *m | bit : *m & ~bit);
    // Code 15 (pulse keyless IGN) lives in the pulse store's two masks.
    if (code != 15) {
        // Both masks lose the bit, since an output found in either one counts as a pulse keyless
        // IGN output when the block is shown.
        b.PKIM = static_cast<uint8_t>(b.PKIM & ~bit);
        b.PKIO = static_cast<uint8_t>(b.PKIO & ~bit);
    } else if (!((b.PKIM | b.PKIO) & bit)) {
        // An output new to code 15 starts in PKIM, the mask without the active mode. One already
        // in PKIM or PKIO is left there, so its mode survives.
        b.PKIM = static_cast<uint8_t>(b.PKIM | bit);
    }
}

namespace tab_binding::hand {

// Builds the masks anew from the lists, whose index is the function code. Run it before
// Collect_Option_Store, which derives two masks from TMOM, and before Collect_Pulse_IGN_Store,
// which reads Pulse_IGN_Outputs.
void Collect_Output_Functions(Auxiliary_Block& b) {
    frmConfig& f = frmConfig_();
    clsCollectProcess& p = CollectProcess();
    std::array<uint8_t, 22> masks{};
    for (int n = 0; n < 4; ++n) {
        const int code = f.cboOUT(n).ListIndex();
        // Outputs 0 and 3 both on code 4 give masks[4] = 0x09. No selection (-1) and the NONE
        // entry (22) fall outside the test and set no bit.
        if (code >= 0 && code < 22) masks[code] |= static_cast<uint8_t>(1 << n);
    }
    std::array<uint8_t, 9> ext{};
    for (int e = 0; e < 2; ++e) {
        const int code = f.cboExtOUT(e).ListIndex();
        if (code >= 0 && code < 9) ext[code] |= static_cast<uint8_t>(1 << e);
    }
    for (int j = 0; j < 22; ++j)
        if (uint8_t* m = main_mask(b, j)) *m = masks[j];
    // Code 15 has no field in main_mask, so the loop above skips it and its mask goes to the pulse
    // store instead.
    p.Pulse_IGN_Outputs = masks[15];
    for (int j = 0; j < 9; ++j) *ext_mask(b, j) = ext[j];

    // Collecting can therefore change the window too: without an output on code 9 the fast-idle
    // inputs are cleared.
    if (b.FDOM == 0) p.Clear_FID_Inputs();
}

void Show_Output_Functions(const Auxiliary_Block& block) {
    frmConfig& f = frmConfig_();
    // A copy, because the mask helpers hand out writable pointers and the caller's block is const.
    Auxiliary_Block b = block;
    // Main lists: NONE, then every code whose mask holds the output (the highest code wins).
    for (int n = 0; n < 4; ++n) select(f.cboOUT(n), 22);
    for (int j = 0; j < 22; ++j) {
        // Code 15 comes from the pulse store, so Show_Pulse_IGN_Store has to run first or the
        // lists show the previous block's outputs.
        const uint8_t mask = j == 15 ? CollectProcess().Pulse_IGN_Outputs : *main_mask(b, j);
        for (int n = 0; n < 4; ++n)
            if ((mask >> n) & 1) select(f.cboOUT(n), j);
    }
    // Index 9, one past the last extended code, is what an output keeps when no mask holds its
    // bit.
    for (int e = 0; e < 2; ++e) select(f.cboExtOUT(e), 9);
    for (int j = 0; j < 9; ++j) {
        const uint8_t mask = *ext_mask(b, j);
        for (int e = 0; e < 2; ++e)
            if ((mask >> e) & 1) select(f.cboExtOUT(e), j);
    }
}

// Works in two steps: the values still on screen in the open option frame go into the store, then
// the whole store is copied to the block. Without the first step the latest entries in that frame
// would be missing.
void Collect_Option_Store(Auxiliary_Block& b) {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    clsCollectProcess& p = CollectProcess();
    // The open option frame into the store (the first visible one only).
    struct Open_Frame {
        forms::Control* frame;
        std::function<void(int)> save;
    };
    // Captions number the main outputs 1 to 4 and the extended ones from 5, so k - 1 and k - 5 are
    // the store indexes. Each accessor saves only if the output's selected function is the frame's
    // own; otherwise the store stays unchanged.
    const std::array<Open_Frame, 10> frames{{
        {&f.fraTime.get(), [&p](int k) { p.PO_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {&f.fraAlarm.get(), [&p](int k) { p.Alarm_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {&f.fraLEDOptions.get(), [&p](int k) { p.LEDOptions_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {&f.fraClimate.get(), [&p](int k) { p.Climate_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {c.fraFIDDelay, [&p](int k) { p.FIDDelay_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {c.fraSTPDelay, [&p](int k) { p.STPDelay_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {c.fraTMRDelay, [&p](int k) { p.DisableTimer_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {c.fraKeylessAntivol,
         [&p](int k) {
             // Main and extended outputs share this frame: k = 6 saves to extended entry 1, k = 2
             // to main entry 1.
             if (k > 4) {
                 p.ExtKeylessOption_Data_Input(static_cast<vb::Byte>(k - 5));
                 p.ExtKeylessBlinking_Data_Input(static_cast<vb::Byte>(k - 5));
             } else {
                 p.KeylessOption_Data_Input(static_cast<vb::Byte>(k - 1));
                 p.KeylessBlinking_Data_Input(static_cast<vb::Byte>(k - 1));
             }
         }},
        {c.fraPulseKlessIGN, [&p](int k) { p.PulseKlessIGNDelay_Data_Input(static_cast<vb::Byte>(k - 1)); }},
        {c.fraRelayBoost, [&p](int k) { p.ExtBoostRelayDelay_Data_Input(static_cast<vb::Byte>(k - 5)); }},
    }};
    for (const Open_Frame& of : frames) {
        if (!of.frame || !of.frame->Visible()) continue;
        const int k = frame_output(*of.frame);
        if (k >= 1) of.save(k);  // a caption without its number names no output
        break;
    }

    // Main outputs.
    b.TMMD = 0;
    // Cleared first, like TMMD, because the loop only adds bits.
    b.KLBM = 0;
    for (int n = 0; n < 4; ++n) {
        b.DLAY[n] = p.PO_Store[n];
        b.ALDU[n] = p.Alarm_Store[n];
        b.LDOP[n] = p.LED_Option_Store[n];
        b.CLEN[n] = p.Climate_Store[n];
        b.LEOF[n] = p.LED_Cond_Off_Store[n];
        b.FDDL[n] = p.FID_Delay_Store[n];
        b.SPDL[n] = p.STP_Delay_Store[n];
        b.TMDL[n] = p.Timer_Delay_Store[n];
        if (p.Timer_Mode_Store[n]) b.TMMD |= static_cast<uint8_t>(1 << n);
        b.KLMD[n] = p.Keyless_Option_Store[n];
        if (p.Keyless_Blink_Store[n]) b.KLBM |= static_cast<uint8_t>(1 << n);
        b.PKID[n] = p.Pulse_IGN_Delay_Store[n];
    }
    // Splits the timer outputs by mode: TMOM 0x0B with TMMD 0x02 gives RTOM 0x02 and ITOM 0x09.
    // TMMD must be complete by now, hence after the loop.
    b.RTOM = b.TMOM & b.TMMD;
    b.ITOM = b.TMOM & static_cast<uint8_t>(~b.TMMD);

    // Extended outputs.
    b.EKLB = 0;
    for (int e = 0; e < 2; ++e) {
        b.ELMD[e] = p.Ext_Keyless_Option_Store[e];
        if (p.Ext_Keyless_Blink_Store[e]) b.EKLB |= static_cast<uint8_t>(1 << e);
        b.ERBD[e] = p.Ext_Boost_Delay_Store[e];
    }
}

// Fills the store only and sets no control. RTOM and ITOM are not read back, as collecting derives
// them again from TMOM and TMMD.
void Show_Option_Store(const Auxiliary_Block& b) {
    clsCollectProcess& p = CollectProcess();
    for (int n = 0; n < 4; ++n) {
        p.PO_Store[n] = b.DLAY[n];
        p.Alarm_Store[n] = b.ALDU[n];
        p.LED_Option_Store[n] = b.LDOP[n];
        p.Climate_Store[n] = b.CLEN[n];
        p.LED_Cond_Off_Store[n] = b.LEOF[n];
        p.FID_Delay_Store[n] = b.FDDL[n];
        p.STP_Delay_Store[n] = b.SPDL[n];
        p.Timer_Delay_Store[n] = b.TMDL[n];
        p.Keyless_Option_Store[n] = b.KLMD[n];
        // Unpacks one bit per output: TMMD 0x05 gives modes 1, 0, 1, 0.
        p.Timer_Mode_Store[n] = (b.TMMD >> n) & 1;
        p.Keyless_Blink_Store[n] = (b.KLBM >> n) & 1;
        p.Pulse_IGN_Delay_Store[n] = b.PKID[n];
    }
    for (int e = 0; e < 2; ++e) {
        p.Ext_Keyless_Option_Store[e] = b.ELMD[e];
        p.Ext_Keyless_Blink_Store[e] = (b.EKLB >> e) & 1;
        p.Ext_Boost_Delay_Store[e] = b.ERBD[e];
    }
}

// Outputs on code 15 go to PKIO when their active-mode bit is set and to PKIM otherwise, so no
// output lands in both.
void Collect_Pulse_IGN_Store(Auxiliary_Block& b) {
    const auto [pkim, pkio] = CollectProcess().Pulse_IGN_Store_Bitmaps();
    b.PKIM = pkim;
    b.PKIO = pkio;
}

void Show_Pulse_IGN_Store(const Auxiliary_Block& b) { CollectProcess().set_Pulse_IGN_Store_Bitmaps(b.PKIM, b.PKIO); }

}  // namespace tab_binding::hand
