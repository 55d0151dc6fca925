// Field accessors over the window's check-box arrays and lists, and the tab compare tests.
#include "config_window/clsCollectProcess.h"

#include "config_window/clsCollectProcess_util.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "config_window/tab_binding.h"

#include <cstdlib>

using namespace collect_util;

// Check-box arrays as bit masks: box i is bit i (the binding rows' mask conversion).
#define KR_MASK_PAIR(Name, array, n)                                                            \
    vb::Byte clsCollectProcess::Name() { return tab_binding::Mask_Value(array, n); }          \
    void clsCollectProcess::set_##Name(vb::Byte v) { tab_binding::Show_Mask(array, n, v); }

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

vb::Byte clsCollectProcess::Inputs_Polarity_Config() { return tab_binding::Mask_Value("chkInpPolar", 8, true); }
void clsCollectProcess::set_Inputs_Polarity_Config(vb::Byte v) { tab_binding::Show_Mask("chkInpPolar", 8, v, true); }

QString clsCollectProcess::Vehicle_Number_Input() {
    frmConfig& f = frmConfig_();
    const QString t = f.txtnewNserie->Text().trimmed();
    f.lblVehNSerie->setCaption(t);
    return t;
}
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
    vb::Byte v = 0;
    tab_binding::Collect_Field(tab_binding::Conv::Bit_Selection, 8, {"cboIdleInput"}, {}, &v);
    return v;
}
void clsCollectProcess::set_Idle_Input_Selection(vb::Byte v) {
    tab_binding::Show_Field(tab_binding::Conv::Bit_Selection, 8, {"cboIdleInput"}, {}, &v);
}

int16_t clsCollectProcess::Non_RPM_Input_Code(forms::ComboBox& list) {
    return static_cast<int16_t>(val_of_bit(list.ListIndex()) % 1024);
}
void clsCollectProcess::set_Non_RPM_Input_Code(forms::ComboBox& list, int16_t code) {
    select(list, bit_of(code, 10));
}

void clsCollectProcess::Clear_FID_Inputs() {
    clsFormCtrl1& c = FormCtrl1();
    c.ShowFID_Enabled = vb::False;
    c.set_FID_Input_Configuration(0);
    c.Show_Idle_Inputs(c.ShowFID_Enabled);
}

// ---- Compare tests ------------------------------------------------------------------------

namespace {

// Equal within one sensor count either way (the difference taken as a signed 16-bit number).
bool near(int stored, int tab) { return std::abs(static_cast<int16_t>(stored - tab)) <= 1; }
vb::Integer differs(bool same) { return same ? 0 : -1; }

}  // namespace

vb::Integer clsCollectProcess::Compare_General_Block(const General_Block& t, const Config_Record& stored) {
    const General_Block& s = stored.General;
    // Every field the tab edits; the 2-minute mode flag is compared through AV2M.
    return differs(t.DMAP == s.DMAP && t.IPOL == s.IPOL && t.NSER == s.NSER && t.ACMP == s.ACMP &&
                   t.AUDL == s.AUDL && t.RSTM == s.RSTM && t.ANTI == s.ANTI && t.ATDL == s.ATDL &&
                   t.AVSW == s.AVSW && t.AVDL == s.AVDL && t.ACQS == s.ACQS && t.QATV == s.QATV &&
                   t.AVWT == s.AVWT && t.AVWD == s.AVWD && t.AVNI == s.AVNI && t.AVRS == s.AVRS &&
                   t.AV2M == s.AV2M && t.AIRC == s.AIRC && t.KLUT == s.KLUT && t.KLSI == s.KLSI &&
                   t.EQRM == s.EQRM);
}

vb::Integer clsCollectProcess::Compare_Idle_Block(const Idle_Block& t, const Config_Record& stored, int r) {
    if (r < 0 || r > 3) return -1;
    const Idle_Block& s = stored.Idle[r];
    // The degree values and the period follow from TSET, RIHT and IDLE; MASK from IPUL.
    return differs(t.CONI == s.CONI && t.INVI == s.INVI && t.IPUL == s.IPUL && t.DUTI == s.DUTI &&
                   t.TSET == s.TSET && t.IDLE == s.IDLE && t.TIMS == s.TIMS && t.D2RN == s.D2RN &&
                   t.D2EN == s.D2EN && t.ORLN == s.ORLN && t.RIHT == s.RIHT && t.AINN == s.AINN &&
                   t.AIVN == s.AIVN && t.AVL == s.AVL && t.SINP == s.SINP && t.SAIN == s.SAIN &&
                   t.INID == s.INID && t.PUST == s.PUST && t.PUAR == s.PUAR && t.FIAN == s.FIAN &&
                   t.NRPI == s.NRPI && t.NRIM == s.NRIM && t.NRAI == s.NRAI);
}

vb::Integer clsCollectProcess::Compare_Start_Block(const Start_Block& t, const Config_Record& stored) {
    const Start_Block& s = stored.Start;
    const Start_Temperature_Block& tt = t.Start_Temperature;
    const Start_Temperature_Block& st = s.Start_Temperature;
    return differs(t.STEN == s.STEN && t.STIV == s.STIV && t.STOM == s.STOM && t.STVO == s.STVO &&
                   t.STDU == s.STDU && t.CHDL == s.CHDL && t.SROT == s.SROT && t.ASPO == s.ASPO &&
                   t.ESSN == s.ESSN && t.ESPR == s.ESPR && t.STDL == s.STDL && t.STPO == s.STPO &&
                   t.STLV == s.STLV && t.VBA2 == s.VBA2 && t.CBA2 == s.CBA2 && t.STTE == s.STTE &&
                   t.Hot_Outside_Start == s.Hot_Outside_Start && t.STAP == s.STAP && t.ST2V == s.ST2V &&
                   t.SASR == s.SASR && t.SAAI == s.SAAI && t.STBV == s.STBV && t.ASIV == s.ASIV &&
                   t.SBTE == s.SBTE && t.QCST == s.QCST && t.SIAT == s.SIAT && t.SSTI == s.SSTI &&
                   near(st.TSMA, tt.TSMA) && near(st.TSMI, tt.TSMI) && near(st.TSER, tt.TSER) &&
                   near(st.TXER, tt.TXER) && near(s.STOH, t.STOH) && near(s.CETL, t.CETL));
}

vb::Integer clsCollectProcess::Compare_Auxiliary_Block(const Auxiliary_Block& t, const Config_Record& stored) {
    const Auxiliary_Block& s = stored.Auxiliary;
    bool same = t.PUOM == s.PUOM && t.R1OM == s.R1OM && t.IGOM == s.IGOM && t.LEOM == s.LEOM &&
                t.ALOM == s.ALOM && t.KYOM == s.KYOM && t.CLOM == s.CLOM && t.ATOM == s.ATOM &&
                t.HEAT == s.HEAT && t.FDOM == s.FDOM && t.ASOM == s.ASOM && t.SPOM == s.SPOM &&
                t.TMOM == s.TMOM && t.ICOM == s.ICOM && t.SPSM == s.SPSM && t.R1MO == s.R1MO &&
                t.IFOM == s.IFOM && t.ARIO == s.ARIO && t.A2OM == s.A2OM && t.DSOM == s.DSOM &&
                t.FO21 == s.FO21 && t.EKOM == s.EKOM && t.EBOM == s.EBOM && t.EIOM == s.EIOM &&
                t.EAOM == s.EAOM && t.ERBO == s.ERBO && t.ERIO == s.ERIO && t.EFOM == s.EFOM &&
                t.ESOM == s.ESOM && t.FE21 == s.FE21 && t.SPSI == s.SPSI && t.BRAP == s.BRAP &&
                t.BDIN == s.BDIN && t.CLET == s.CLET && t.CVRD == s.CVRD && t.TMMD == s.TMMD &&
                t.RTOM == s.RTOM && t.ITOM == s.ITOM && t.KLBM == s.KLBM && t.EKLB == s.EKLB &&
                t.PKIO == s.PKIO && t.PKIM == s.PKIM && t.AVOM == s.AVOM && t.DLAY == s.DLAY &&
                t.ALDU == s.ALDU && t.LDOP == s.LDOP && t.LEOF == s.LEOF && t.FDDL == s.FDDL &&
                t.SPDL == s.SPDL && t.TMDL == s.TMDL && t.KLMD == s.KLMD && t.PKID == s.PKID &&
                t.CLEN == s.CLEN && t.ELMD == s.ELMD && t.ERBD == s.ERBD &&
                near(s.CLHT, t.CLHT) && near(s.CLCT, t.CLCT) && near(s.CLHR, t.CLHR) && near(s.CLCR, t.CLCR);
    return differs(same);
}

vb::Integer clsCollectProcess::Compare_Multiplex_Block(const Multiplex_Block& t, const Config_Record& stored) {
    return differs(t.MTPL == stored.Multiplex.MTPL && t.RESI == stored.Multiplex.RESI);
}

vb::Integer clsCollectProcess::Compare_RF_Block(const RF_Block& t, const Config_Image& stored) {
    return differs(t == stored.RF);
}
