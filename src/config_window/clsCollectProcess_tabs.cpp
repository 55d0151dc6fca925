// The general, idle and start tabs to and from their blocks.
#include "config_window/clsCollectProcess.h"

#include "config_window/clsCollectProcess_util.h"
#include "config_window/clscFormProcess_validate.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "config/modKestrelOn_units.h"

using namespace collect_util;

// ---- General tab ------------------------------------------------------------------------------

General_Block clsCollectProcess::Collect_General_Block() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    General_Block b{};
    b.NSER = Vehicle_Number_Input();
    b.DMAP = Active_Devices_Config();
    b.IPOL = Inputs_Polarity_Config();
    b.ACMP = Accessory_Relays_Config();
    b.RSTM = Start_Relays_Config();
    b.AIRC = c.AsIGN_Config();
    b.KLUT = static_cast<uint8_t>(check(*c.chkKeylessUseTime));
    b.AUDL = to_long(value(f.txtAutonomeDelay(1)) * 60 + value(f.txtAutonomeDelay(0)));
    b.ANTI = low_byte(val_of_bit(f.cboAntivolInput->ListIndex()));
    b.ATDL = to_byte(value(*f.txtAutoHysteresis));
    b.AVSW = static_cast<uint8_t>(check(*f.chkANTVSwitch));
    b.AVDL = to_long(cfg_rules::Checked_Box_Value(*c.txtAntivolDelayHour) * 60 +
                     cfg_rules::Checked_Box_Value(*c.txtAntivolDelayMinute));
    b.ACQS = static_cast<uint8_t>(check(*c.chkAcquiMode));
    b.QATV = static_cast<uint8_t>(check(*c.chkQuickAntivol));
    b.Antitheft_2Min_Mode = static_cast<uint8_t>(check(*c.chkAntvDelay2MMode));
    b.AV2M = b.Antitheft_2Min_Mode != 0 ? to_int(cfg_rules::Checked_Box_Value(*c.txtAntvDelay2MSecs)) : 0;
    b.AVWD = to_long(cfg_rules::Checked_Box_Value(*c.txtAntvWinterDelayHrs) * 60 +
                     cfg_rules::Checked_Box_Value(*c.txtAntvWinterDelayMins));
    b.AVWT = Read_Temperature_Count(*c.txtAntvWinterTemp, 0);
    b.AVNI = static_cast<uint8_t>(check(*c.chkAntivolNoInput));
    b.AVRS = static_cast<uint8_t>(check(*c.chkAntvResetIdle));
    b.KLSI = c.Keyless_StopInputs_Configuration();
    b.EQRM = c.EquipmentRelay_Config();
    return b;
}

void clsCollectProcess::Show_General_Block(const General_Block& b) {
    Show_Guard guard(*this);
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    set_Vehicle_Number_Input(b.NSER);
    for (int i = 0; i < 4; ++i) f.chkRelActive(i).setValue((b.DMAP >> i) & 1);
    set_Inputs_Polarity_Config(b.IPOL);
    set_Accessory_Relays_Config(b.ACMP);
    set_Start_Relays_Config(b.RSTM);
    c.set_AsIGN_Config(b.AIRC);
    set_check(*c.chkKeylessUseTime, b.KLUT);
    f.txtAutonomeDelay(0).setText(two_digits(b.AUDL % 60));
    f.txtAutonomeDelay(1).setText(two_digits(b.AUDL / 60));
    select(*f.cboAntivolInput, bit_of(b.ANTI, 8));
    f.txtAutoHysteresis->setText(plain(b.ATDL));
    set_check(*f.chkANTVSwitch, b.AVSW);
    c.txtAntivolDelayMinute->setText(two_digits(b.AVDL % 60));
    c.txtAntivolDelayHour->setText(two_digits(b.AVDL / 60));
    set_check(*c.chkAcquiMode, b.ACQS);
    set_check(*c.chkQuickAntivol, b.QATV);
    c.txtAntvDelay2MSecs->setText(plain(b.AV2M));
    set_check(*c.chkAntvDelay2MMode, b.AV2M > 0 ? 1 : 0);
    c.txtAntvWinterDelayMins->setText(two_digits(b.AVWD % 60));
    c.txtAntvWinterDelayHrs->setText(two_digits(b.AVWD / 60));
    Show_Temperature_Count(*c.txtAntvWinterTemp, 0, b.AVWT);
    set_check(*c.chkAntivolNoInput, b.AVNI);
    set_check(*c.chkAntvResetIdle, b.AVRS);
    c.set_Keyless_StopInputs_Configuration(b.KLSI);
    c.set_EquipmentRelay_Config(b.EQRM);
}

// ---- Idle tab ---------------------------------------------------------------------------------

Idle_Block clsCollectProcess::Read_Idle_Rows() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    Idle_Block b{};
    b.CONI = Idle_Inputs_Config();
    b.INVI = Inputs_Inversion_Config();
    const int pulse = f.cboPulse->ListIndex();
    b.IPUL = pulse == 8 ? 0 : val_of_bit(pulse);
    b.MASK = static_cast<int16_t>(255 - b.IPUL);
    b.DUTI = to_int(cfg_rules::Checked_Box_Value(*f.txtDutyIn));
    b.Temperature_Limit_C = Read_Temperature_Celsius(f.txtColdTemp(0));
    b.TSET = Read_Temperature_Count(f.txtColdTemp(0), 0);
    // The upper limit box joins the idle page at start-up.
    if (f.txtColdTemp.exists(1)) {
        b.Hot_Temperature_Limit_C = Read_Temperature_Celsius(f.txtColdTemp(1));
        b.RIHT = Read_Temperature_Count(f.txtColdTemp(1), 0);
    }
    b.Idle_Period = modKestrelOn::RPM_To_Pulse_Period(to_long(point_value(*f.txtIdleSpeed)));
    const int16_t divisor = Current_Config.Calibration.Speed_Divisor;
    if (divisor > 0) b.IDLE = to_long(static_cast<double>(b.Idle_Period) / divisor);
    b.TIMS = to_int(value(f.txtDIPSW(1)) * 60 + value(f.txtDIPSW(0)));
    b.D2RN = to_int(value(f.txtDIPSW(3)) * 60 + value(f.txtDIPSW(2)));
    b.D2EN = static_cast<uint8_t>(check(*f.chk2ndDelayEnable));
    b.ORLN = OR_Logic_Config();
    const Analog_Inputs_Record a = Analog_Inputs_Settings();
    b.AINN = a.AINN;
    b.AIVN = a.AIVN;
    b.AVL = a.AVL;
    b.SINP = Stop_Inputs_Config();
    b.SAIN = Stop_Analog_Inputs_Config();
    b.INID = Idle_Input_Selection();
    b.PUST = static_cast<uint8_t>(check(*c.chkPulseInpStart));
    b.PUAR = static_cast<uint8_t>(check(*c.chkPulseInpStop));
    b.FIAN = c.FID_Input_Configuration();
    const int16_t code = Non_RPM_Input_Code(*c.cboNonRPMInput);
    b.NRPI = static_cast<uint8_t>(code % 256);
    b.NRAI = static_cast<uint8_t>(code / 256);
    b.NRIM = static_cast<uint8_t>(check(*c.chkNonRPMMomSwitch));
    return b;
}

void clsCollectProcess::Show_Idle_Rows(const Idle_Block& b) {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    set_Idle_Inputs_Config(b.CONI);
    set_Inputs_Inversion_Config(b.INVI);
    select(*f.cboPulse, 8);
    if (b.IPUL & 0xFF) select(*f.cboPulse, bit_of(b.IPUL & -b.IPUL & 0xFF, 8));
    f.txtDutyIn->setText(plain(b.DUTI));
    f.txtDIPSW(1).setText(plain(b.TIMS / 60));
    f.txtDIPSW(0).setText(plain(b.TIMS % 60));
    f.txtDIPSW(3).setText(plain(b.D2RN / 60));
    f.txtDIPSW(2).setText(plain(b.D2RN % 60));
    set_check(*f.chk2ndDelayEnable, b.D2EN);
    set_OR_Logic_Config(b.ORLN);
    cFormProcess().check_Enabling_Second_Delay(f.chk2ndDelayEnable->Value() == 1 ? vb::True : vb::False);
    Show_Temperature_Count(f.txtColdTemp(0), 0, b.TSET);
    if (f.txtColdTemp.exists(1)) Show_Temperature_Count(f.txtColdTemp(1), 0, b.RIHT);
    f.txtIdleSpeed->setText(plain(modKestrelOn::Pulse_Period_To_RPM(b.Idle_Period)));
    set_Analog_Inputs_Settings({b.AINN, b.AIVN, b.AVL});
    set_Stop_Inputs_Config(b.SINP);
    set_Stop_Analog_Inputs_Config(b.SAIN);
    set_Idle_Input_Selection(b.INID);
    set_check(*c.chkPulseInpStart, b.PUST);
    set_check(*c.chkPulseInpStop, b.PUAR);
    c.set_FID_Input_Configuration(b.FIAN);
    set_Non_RPM_Input_Code(*c.cboNonRPMInput, static_cast<int16_t>(b.NRAI * 256 + b.NRPI));
    set_check(*c.chkNonRPMMomSwitch, b.NRIM);
}

vb::Byte clsCollectProcess::Collect_Idle_Block() {
    const int entry = frmConfig_().cboDevice->ListIndex();
    const vb::Byte r = static_cast<vb::Byte>(entry < 0 ? 0 : entry);
    const Idle_Block b = Read_Idle_Rows();
    if (r >= 4) {
        // "ALL" shows relay 1's record: an edit made there goes into every relay, but rows that
        // hold no edit leave each relay its own record (relays 2 to 4 may differ, unseen).
        Config_Record stored;
        stored.Idle = Relay_Idle_Store;
        if (Compare_Idle_Block(b, stored, 0) != vb::False) Relay_Idle_Store.fill(b);
    } else {
        Relay_Idle_Store[r] = b;
    }
    return r;
}

bool clsCollectProcess::All_Relays_Alike(const std::array<Idle_Block, 4>& blocks) {
    Config_Record stored;
    stored.Idle = blocks;
    for (int r = 1; r < 4; ++r)
        if (Compare_Idle_Block(blocks[0], stored, r) != vb::False) return false;
    return true;
}

void clsCollectProcess::Show_Idle_Block(vb::Byte r) {
    Show_Guard guard(*this);
    Show_Idle_Rows(Relay_Idle_Store[r % 4]);
}

Idle_Block clsCollectProcess::Get_Selected_Relay_Idle_Record() {
    const vb::Byte r = Collect_Idle_Block();
    return Relay_Idle_Store[r % 4];
}

void clsCollectProcess::Set_Selected_Relay_Idle_Record(const Idle_Block& b) {
    const int entry = frmConfig_().cboDevice->ListIndex();
    const vb::Byte s = static_cast<vb::Byte>(entry < 0 ? 0 : entry);
    Relay_Idle_Store[s % 4] = b;
    Show_Idle_Block(s);
}

std::array<Idle_Block, 4> clsCollectProcess::Collect_All_Relays_Idle_Config() {
    Collect_Idle_Block();
    return Relay_Idle_Store;
}

void clsCollectProcess::Show_All_Relays_Idle_Config(const std::array<Idle_Block, 4>& blocks) {
    Relay_Idle_Store = blocks;
    frmConfig& f = frmConfig_();
    int entry = f.cboDevice->ListIndex();
    if (entry >= 4 && !All_Relays_Alike(blocks)) {
        // Relays configured one by one are not shown as "ALL" (relay 1's record standing for
        // four that differ, which an edit would overwrite unseen): the tab opens on relay 1,
        // in the independence mode that the record already is.
        Show_Guard quiet(*this);
        f.cboDevice->setListIndex(0);
        cFormProcess().Independence_Confirmed = vb::True;
        entry = 0;
    }
    Show_Idle_Block(static_cast<vb::Byte>(entry < 0 ? 0 : entry));
}

// ---- Start tab --------------------------------------------------------------------------------

Start_Block clsCollectProcess::Collect_Start_Block() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    Start_Block b{};
    const int out = f.cboStartOutput->ListIndex();
    b.STOM = (out >= 0 && out <= 3) ? static_cast<uint8_t>(1 << out) : 0;
    b.STEN = static_cast<uint8_t>(check(*f.chkStartVehEnable));
    b.STVO = to_int(point_value(*f.txtStartVoltage) * 1000);
    b.SROT = point_value(*f.txtStartRotation) * 1000;
    b.STDU = to_int(value(*f.txtStartDuration));
    b.CHDL = to_int(value(*f.txtChargingDelay));
    b.ASPO = low_byte(val_of_bit(f.cboAntiStartPort->ListIndex()));
    b.ESSN = to_int(value(*f.txtNumTry));
    b.ESPR = to_byte(value(*f.txtTryPeriod));
    const int16_t port = val_of_bit(f.cboStartPort2->ListIndex());
    if (port >= 1024) {
        b.STPO = 0;
        b.STAP = 0;
    } else if (port <= 255) {
        b.STPO = static_cast<uint8_t>(port);
        b.STAP = 0;
    } else {
        b.STPO = 0;
        b.STAP = static_cast<uint8_t>(port / 256);
    }
    b.ST2V = static_cast<uint8_t>(1 - check(*f.chkStartPort2Inversion));
    b.STDL = to_int(value(*f.txtStartDelay));
    b.Start_Temperature = Start_Temperature_Input();
    b.STIV = static_cast<uint8_t>(check(*f.chkInvStarterNO));
    b.STLV = to_int(point_value(*f.txtStarterLimit) * 1000);
    b.VBA2 = to_int(point_value(*f.txtStartVoltage2) * 1000);
    const int bat2 = f.cboBAT2Channel->ListIndex();
    b.CBA2 = static_cast<uint8_t>(bat2 < 0 ? 0 : bat2);
    b.STTE = static_cast<uint8_t>(check(*f.chkUseWithExtSensor));
    b.Hot_Outside_Start = static_cast<uint8_t>(check(*c.chkHotStartByText));
    b.STOH = Read_Temperature_Count(*c.txtHotStartText, 0);
    b.CETL = Read_Temperature_Count(*c.txtColdStartText, 0);
    b.SASR = static_cast<uint8_t>(check(*c.chkAntiStartReset));
    b.ASIV = static_cast<uint8_t>(check(*c.chkHoodInversion));
    b.SBTE = static_cast<uint8_t>(check(*c.chkVDNCoolingStart));
    b.SAAI = low_byte(val_of_bit(c.cboStartInput->ListIndex()));
    b.STBV = to_byte(value(*c.txtloBATDelay));
    b.QCST = static_cast<uint8_t>(check(*c.chkQuickStart));
    b.SIAT = static_cast<uint8_t>(check(*c.chkWithStartOffInput));
    b.SSTI = low_byte(val_of_bit(c.cboStartOffInput->ListIndex()));
    return b;
}

void clsCollectProcess::Show_Start_Block(const Start_Block& b) {
    Show_Guard guard(*this);
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    set_check(*f.chkStartVehEnable, b.STEN);
    select(*f.cboStartOutput, bit_of(b.STOM, 4));
    f.txtStartVoltage->setText(real_text(b.STVO * 0.001));
    f.txtStartDuration->setText(plain(b.STDU));
    f.txtChargingDelay->setText(plain(b.CHDL));
    f.txtStartRotation->setText(plain(static_cast<long long>(std::floor(b.SROT * 0.001))));
    select(*f.cboAntiStartPort, bit_of(b.ASPO, 8));
    f.txtNumTry->setText(plain(b.ESSN));
    f.txtTryPeriod->setText(plain(b.ESPR));
    select(*f.cboStartPort2, bit_of(b.STAP * 256 + b.STPO, 10));
    set_check(*f.chkStartPort2Inversion, 1 - (b.ST2V != 0 ? 1 : 0));
    f.txtStartDelay->setText(plain(b.STDL));
    set_Start_Temperature_Input(b.Start_Temperature);
    set_check(*f.chkInvStarterNO, b.STIV);
    f.txtStarterLimit->setText(vb::Format(b.STLV * 0.001, QStringLiteral("#0.0")));
    f.txtStartVoltage2->setText(real_text(b.VBA2 * 0.001));
    select(*f.cboBAT2Channel, b.CBA2);
    set_check(*f.chkUseWithExtSensor, b.STTE);
    set_check(*c.chkHotStartByText, b.Hot_Outside_Start);
    Show_Temperature_Count(*c.txtHotStartText, 0, b.STOH);
    Show_Temperature_Count(*c.txtColdStartText, 0, b.CETL);
    set_check(*c.chkAntiStartReset, b.SASR);
    set_check(*c.chkHoodInversion, b.ASIV);
    set_check(*c.chkVDNCoolingStart, b.SBTE);
    select(*c.cboStartInput, bit_of(b.SAAI, 8));
    c.txtloBATDelay->setText(plain(b.STBV));
    set_check(*c.chkQuickStart, b.QCST);
    set_check(*c.chkWithStartOffInput, b.SIAT);
    select(*c.cboStartOffInput, bit_of(b.SSTI, 8));
}
