// The tab binding tables: one row per field, in the order the tabs are shown; hand rows hold
// the fields made of several controls or with rules of their own.
#include "config_window/tab_binding.h"

#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsCollectProcess_util.h"
#include "config_window/clscFormProcess.h"
#include "config_window/clscFormProcess_validate.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "config/modKestrelOn_units.h"

using namespace collect_util;

namespace tab_binding {

namespace {

#define KR_FIELD(Block, member) [](Block & b) -> Field_Ref { return &b.member; }

// ---- General tab ------------------------------------------------------------------------------

void collect_vehicle_number(General_Block& b) { b.NSER = CollectProcess().Vehicle_Number_Input(); }
void show_vehicle_number(const General_Block& b) { CollectProcess().set_Vehicle_Number_Input(b.NSER); }
void collect_ignition_relays(General_Block& b) { b.AIRC = FormCtrl1().AsIGN_Config(); }
void show_ignition_relays(const General_Block& b) { FormCtrl1().set_AsIGN_Config(b.AIRC); }
// The 2-minute delay counts only while its mode box is ticked; the box follows the delay.
void collect_two_minute_delay(General_Block& b) {
    clsFormCtrl1& c = FormCtrl1();
    b.Antitheft_2Min_Mode = static_cast<uint8_t>(check(*c.chkAntvDelay2MMode));
    b.AV2M = b.Antitheft_2Min_Mode != 0 ? to_int(cfg_rules::Checked_Box_Value(*c.txtAntvDelay2MSecs)) : 0;
}
void show_two_minute_delay(const General_Block& b) {
    clsFormCtrl1& c = FormCtrl1();
    c.txtAntvDelay2MSecs->setText(plain(b.AV2M));
    set_check(*c.chkAntvDelay2MMode, b.AV2M > 0 ? 1 : 0);
}
void collect_winter_temperature(General_Block& b) {
    b.AVWT = CollectProcess().Read_Temperature_Count(*FormCtrl1().txtAntvWinterTemp, 0);
}
void show_winter_temperature(const General_Block& b) {
    CollectProcess().Show_Temperature_Count(*FormCtrl1().txtAntvWinterTemp, 0, b.AVWT);
}
void collect_keyless_stop_inputs(General_Block& b) { b.KLSI = FormCtrl1().Keyless_StopInputs_Configuration(); }
void show_keyless_stop_inputs(const General_Block& b) { FormCtrl1().set_Keyless_StopInputs_Configuration(b.KLSI); }
void collect_equipment_relays(General_Block& b) { b.EQRM = FormCtrl1().EquipmentRelay_Config(); }
void show_equipment_relays(const General_Block& b) { FormCtrl1().set_EquipmentRelay_Config(b.EQRM); }

}  // namespace

const std::vector<Binding_Row<General_Block>>& General_Rows() {
    using B = General_Block;
    using M = Rows_Of<B>;
    static const std::vector<Binding_Row<B>> rows{
        M::hand(collect_vehicle_number, show_vehicle_number),
        M::row({"chkRelActive"}, KR_FIELD(B, DMAP), Conv::Check_Mask, 4),
        M::row({"chkInpPolar"}, KR_FIELD(B, IPOL), Conv::Check_Mask, 8 | Mask_Inverted),
        M::row({"chkAsAccessory"}, KR_FIELD(B, ACMP), Conv::Check_Mask, 4),
        M::row({"chkStartRelay"}, KR_FIELD(B, RSTM), Conv::Check_Mask, 4),
        M::hand(collect_ignition_relays, show_ignition_relays),
        M::row({"chkKeylessUseTime"}, KR_FIELD(B, KLUT), Conv::Check),
        M::pair({"txtAutonomeDelay", 1}, {"txtAutonomeDelay", 0}, KR_FIELD(B, AUDL), Pair_Two_Digits),
        M::row({"cboAntivolInput"}, KR_FIELD(B, ANTI), Conv::List_Bit, 8),
        M::row({"txtAutoHysteresis"}, KR_FIELD(B, ATDL), Conv::Plain),
        M::row({"chkANTVSwitch"}, KR_FIELD(B, AVSW), Conv::Check),
        M::pair({"txtAntivolDelayHour"}, {"txtAntivolDelayMinute"}, KR_FIELD(B, AVDL), Pair_Two_Digits | Pair_Checked),
        M::row({"chkAcquiMode"}, KR_FIELD(B, ACQS), Conv::Check),
        M::row({"chkQuickAntivol"}, KR_FIELD(B, QATV), Conv::Check),
        M::hand(collect_two_minute_delay, show_two_minute_delay),
        M::pair({"txtAntvWinterDelayHrs"}, {"txtAntvWinterDelayMins"}, KR_FIELD(B, AVWD), Pair_Two_Digits | Pair_Checked),
        M::hand(collect_winter_temperature, show_winter_temperature),
        M::row({"chkAntivolNoInput"}, KR_FIELD(B, AVNI), Conv::Check),
        M::row({"chkAntvResetIdle"}, KR_FIELD(B, AVRS), Conv::Check),
        M::hand(collect_keyless_stop_inputs, show_keyless_stop_inputs),
        M::hand(collect_equipment_relays, show_equipment_relays),
    };
    return rows;
}

namespace {

// ---- Idle tab ---------------------------------------------------------------------------------

// The door input list: entry 8 is "none"; a mask of several bits shows its lowest.
void collect_door_input(Idle_Block& b) {
    const int pulse = frmConfig_().cboPulse->ListIndex();
    b.IPUL = pulse == 8 ? 0 : val_of_bit(pulse);
    b.MASK = static_cast<int16_t>(255 - b.IPUL);
}
void show_door_input(const Idle_Block& b) {
    frmConfig& f = frmConfig_();
    select(*f.cboPulse, 8);
    if (b.IPUL & 0xFF) select(*f.cboPulse, bit_of(b.IPUL & -b.IPUL & 0xFF, 8));
}
// The second delay's boxes follow its enabling box.
void show_second_delay_enabling(const Idle_Block&) {
    cFormProcess().check_Enabling_Second_Delay(frmConfig_().chk2ndDelayEnable->Value() == 1 ? vb::True : vb::False);
}
// The lower limit and, once start-up has added it to the page, the upper limit.
void collect_idle_temperatures(Idle_Block& b) {
    frmConfig& f = frmConfig_();
    clsCollectProcess& p = CollectProcess();
    b.Temperature_Limit_C = p.Read_Temperature_Celsius(f.txtColdTemp(0));
    b.TSET = p.Read_Temperature_Count(f.txtColdTemp(0), 0);
    if (f.txtColdTemp.exists(1)) {
        b.Hot_Temperature_Limit_C = p.Read_Temperature_Celsius(f.txtColdTemp(1));
        b.RIHT = p.Read_Temperature_Count(f.txtColdTemp(1), 0);
    }
}
void show_idle_temperatures(const Idle_Block& b) {
    frmConfig& f = frmConfig_();
    CollectProcess().Show_Temperature_Count(f.txtColdTemp(0), 0, b.TSET);
    if (f.txtColdTemp.exists(1)) CollectProcess().Show_Temperature_Count(f.txtColdTemp(1), 0, b.RIHT);
}
// Engine speed in RPM <-> pulse period, and the module's units by the calibration's divisor.
void collect_idle_speed(Idle_Block& b) {
    b.Idle_Period = modKestrelOn::RPM_To_Pulse_Period(to_long(point_value(*frmConfig_().txtIdleSpeed)));
    const int16_t divisor = Current_Config.Calibration.Speed_Divisor;
    if (divisor > 0) b.IDLE = to_long(static_cast<double>(b.Idle_Period) / divisor);
}
void show_idle_speed(const Idle_Block& b) {
    frmConfig_().txtIdleSpeed->setText(plain(modKestrelOn::Pulse_Period_To_RPM(b.Idle_Period)));
}
void collect_acceleration_inputs(Idle_Block& b) { b.FIAN = FormCtrl1().FID_Input_Configuration(); }
void show_acceleration_inputs(const Idle_Block& b) { FormCtrl1().set_FID_Input_Configuration(b.FIAN); }
// One list for the digital (low byte) and analog (high byte) input used without engine speed.
void collect_non_rpm_input(Idle_Block& b) {
    const int16_t code = CollectProcess().Non_RPM_Input_Code(*FormCtrl1().cboNonRPMInput);
    b.NRPI = static_cast<uint8_t>(code % 256);
    b.NRAI = static_cast<uint8_t>(code / 256);
}
void show_non_rpm_input(const Idle_Block& b) {
    CollectProcess().set_Non_RPM_Input_Code(*FormCtrl1().cboNonRPMInput, static_cast<int16_t>(b.NRAI * 256 + b.NRPI));
}

}  // namespace

const std::vector<Binding_Row<Idle_Block>>& Idle_Rows() {
    using B = Idle_Block;
    using M = Rows_Of<B>;
    static const std::vector<Binding_Row<B>> rows{
        M::row({"chkInput"}, KR_FIELD(B, CONI), Conv::Check_Mask, 8),
        M::row({"chkInpInvert"}, KR_FIELD(B, INVI), Conv::Check_Mask, 8),
        M::hand(collect_door_input, show_door_input),
        M::row({"txtDutyIn"}, KR_FIELD(B, DUTI), Conv::Plain_Checked),
        M::pair({"txtDIPSW", 1}, {"txtDIPSW", 0}, KR_FIELD(B, TIMS), Pair_Hours_First),
        M::pair({"txtDIPSW", 3}, {"txtDIPSW", 2}, KR_FIELD(B, D2RN), Pair_Hours_First),
        M::row({"chk2ndDelayEnable"}, KR_FIELD(B, D2EN), Conv::Check),
        M::row({"chkOrLogic"}, KR_FIELD(B, ORLN), Conv::Check_Mask, 3),
        M::hand(nullptr, show_second_delay_enabling),
        M::hand(collect_idle_temperatures, show_idle_temperatures),
        M::hand(collect_idle_speed, show_idle_speed),
        M::row({"chkANInp"}, KR_FIELD(B, AINN), Conv::Check_Mask, 3),
        M::row({"chkAINPInvert"}, KR_FIELD(B, AIVN), Conv::Check_Mask, 3),
        M::row({"txtAINPLimit", 0}, KR_FIELD(B, AVL[0]), Conv::Milli),
        M::row({"txtAINPLimit", 1}, KR_FIELD(B, AVL[1]), Conv::Milli),
        M::row({"txtAINPLimit", 2}, KR_FIELD(B, AVL[2]), Conv::Milli),
        M::row({"chkStopInput"}, KR_FIELD(B, SINP), Conv::Check_Mask, 8),
        M::row({"chkStopANInput"}, KR_FIELD(B, SAIN), Conv::Check_Mask, 3),
        M::row({"cboIdleInput"}, KR_FIELD(B, INID), Conv::Bit_Selection, 8),
        M::row({"chkPulseInpStart"}, KR_FIELD(B, PUST), Conv::Check),
        M::row({"chkPulseInpStop"}, KR_FIELD(B, PUAR), Conv::Check),
        M::hand(collect_acceleration_inputs, show_acceleration_inputs),
        M::hand(collect_non_rpm_input, show_non_rpm_input),
        M::row({"chkNonRPMMomSwitch"}, KR_FIELD(B, NRIM), Conv::Check),
    };
    return rows;
}

namespace {

// ---- Start tab --------------------------------------------------------------------------------

// Start signal 2: one list for the digital inputs (STPO, entries 0 to 7) and the analog ones
// (STAP, entries 8 and 9); entry 10 is "none".
void collect_start_signal_2(Start_Block& b) {
    const int16_t port = val_of_bit(frmConfig_().cboStartPort2->ListIndex());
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
}
void show_start_signal_2(const Start_Block& b) { select(*frmConfig_().cboStartPort2, bit_of(b.STAP * 256 + b.STPO, 10)); }
void collect_start_temperature(Start_Block& b) { b.Start_Temperature = CollectProcess().Start_Temperature_Input(); }
void show_start_temperature(const Start_Block& b) { CollectProcess().set_Start_Temperature_Input(b.Start_Temperature); }
void collect_outside_temperatures(Start_Block& b) {
    clsFormCtrl1& c = FormCtrl1();
    b.STOH = CollectProcess().Read_Temperature_Count(*c.txtHotStartText, 0);
    b.CETL = CollectProcess().Read_Temperature_Count(*c.txtColdStartText, 0);
}
void show_outside_temperatures(const Start_Block& b) {
    clsFormCtrl1& c = FormCtrl1();
    CollectProcess().Show_Temperature_Count(*c.txtHotStartText, 0, b.STOH);
    CollectProcess().Show_Temperature_Count(*c.txtColdStartText, 0, b.CETL);
}

}  // namespace

const std::vector<Binding_Row<Start_Block>>& Start_Rows() {
    using B = Start_Block;
    using M = Rows_Of<B>;
    static const std::vector<Binding_Row<B>> rows{
        M::row({"chkStartVehEnable"}, KR_FIELD(B, STEN), Conv::Check),
        M::row({"cboStartOutput"}, KR_FIELD(B, STOM), Conv::Bit_Selection, 4),
        M::row({"txtStartVoltage"}, KR_FIELD(B, STVO), Conv::Milli),
        M::row({"txtStartDuration"}, KR_FIELD(B, STDU), Conv::Plain),
        M::row({"txtChargingDelay"}, KR_FIELD(B, CHDL), Conv::Plain),
        M::row({"txtStartRotation"}, KR_FIELD(B, SROT), Conv::Milli, Milli_Whole),
        M::row({"cboAntiStartPort"}, KR_FIELD(B, ASPO), Conv::List_Bit, 8),
        M::row({"txtNumTry"}, KR_FIELD(B, ESSN), Conv::Plain),
        M::row({"txtTryPeriod"}, KR_FIELD(B, ESPR), Conv::Plain),
        M::hand(collect_start_signal_2, show_start_signal_2),
        M::row({"chkStartPort2Inversion"}, KR_FIELD(B, ST2V), Conv::Check_Inverted),
        M::row({"txtStartDelay"}, KR_FIELD(B, STDL), Conv::Plain),
        M::hand(collect_start_temperature, show_start_temperature),
        M::row({"chkInvStarterNO"}, KR_FIELD(B, STIV), Conv::Check),
        M::row({"txtStarterLimit"}, KR_FIELD(B, STLV), Conv::Milli, Milli_One_Decimal),
        M::row({"txtStartVoltage2"}, KR_FIELD(B, VBA2), Conv::Milli),
        M::row({"cboBAT2Channel"}, KR_FIELD(B, CBA2), Conv::List_Index),
        M::row({"chkUseWithExtSensor"}, KR_FIELD(B, STTE), Conv::Check),
        M::row({"chkHotStartByText"}, KR_FIELD(B, Hot_Outside_Start), Conv::Check),
        M::hand(collect_outside_temperatures, show_outside_temperatures),
        M::row({"chkAntiStartReset"}, KR_FIELD(B, SASR), Conv::Check),
        M::row({"chkHoodInversion"}, KR_FIELD(B, ASIV), Conv::Check),
        M::row({"chkVDNCoolingStart"}, KR_FIELD(B, SBTE), Conv::Check),
        M::row({"cboStartInput"}, KR_FIELD(B, SAAI), Conv::List_Bit, 8),
        M::row({"txtloBATDelay"}, KR_FIELD(B, STBV), Conv::Plain),
        M::row({"chkQuickStart"}, KR_FIELD(B, QCST), Conv::Check),
        M::row({"chkWithStartOffInput"}, KR_FIELD(B, SIAT), Conv::Check),
        M::row({"cboStartOffInput"}, KR_FIELD(B, SSTI), Conv::List_Bit, 8),
    };
    return rows;
}

namespace {

// ---- Auxiliary tab ----------------------------------------------------------------------------

// The climate limits read with the sensor CLET names (the row before sets CLET).
void collect_climate_temperatures(Auxiliary_Block& b) {
    clsFormCtrl1& c = FormCtrl1();
    clsCollectProcess& p = CollectProcess();
    const uint8_t s = b.CLET == 1 ? 0 : 1;
    b.CLHT = p.Read_Temperature_Count(*c.txtClimTHot, s);
    b.CLCT = p.Read_Temperature_Count(*c.txtClimTCold, s);
    b.CLHR = p.Read_Hysteresis_Count(*c.txtClimTMaxMinus);
    b.CLCR = p.Read_Hysteresis_Count(*c.txtClimTminPlus);
}
void show_climate_temperatures(const Auxiliary_Block& b) {
    clsFormCtrl1& c = FormCtrl1();
    clsCollectProcess& p = CollectProcess();
    const uint8_t s = b.CLET == 1 ? 0 : 1;
    p.Show_Temperature_Count(*c.txtClimTHot, s, b.CLHT);
    p.Show_Temperature_Count(*c.txtClimTCold, s, b.CLCT);
    p.Show_Hysteresis_Count(*c.txtClimTMaxMinus, b.CLHR);
    p.Show_Hysteresis_Count(*c.txtClimTminPlus, b.CLCR);
}

}  // namespace

const std::vector<Binding_Row<Auxiliary_Block>>& Auxiliary_Rows() {
    using B = Auxiliary_Block;
    using M = Rows_Of<B>;
    static const std::vector<Binding_Row<B>> rows{
        M::hand(hand::Collect_Output_Functions, nullptr),
        M::hand(nullptr, hand::Show_Pulse_IGN_Store),
        M::row({"chkClimUseText"}, KR_FIELD(B, CLET), Conv::Check),
        M::hand(collect_climate_temperatures, show_climate_temperatures),
        M::row({"txtClimVreadDisablingTime"}, KR_FIELD(B, CVRD), Conv::Plain_Checked),
        M::hand(hand::Collect_Option_Store, hand::Show_Option_Store),
        M::row({"cboSTPUSEInput"}, KR_FIELD(B, SPSI), Conv::List_Bit, 8),
        M::row({"cboBRAKEOutput"}, KR_FIELD(B, BRAP), Conv::List_Index),
        M::row({"cboBRAKEInput"}, KR_FIELD(B, BDIN), Conv::List_Bit, 8),
        M::hand(hand::Collect_Pulse_IGN_Store, nullptr),
        M::hand(nullptr, hand::Show_Output_Functions),
    };
    return rows;
}

namespace {

// ---- Multiplex tab ----------------------------------------------------------------------------

// The resistor value goes to the nearest step of the module; the box and the step label then
// show that step.
void collect_resistor(Multiplex_Block& b) {
    frmConfig& f = frmConfig_();
    const int16_t ohms = to_int(value(*f.txtResistor));
    const uint8_t code = modKestrelOn::Ohms_To_Multiplex_Step(ohms);
    b.RESI = {code, code};
    f.lblNResp->setCaption(plain(code));
    f.txtResistor->setText(plain(modKestrelOn::Multiplex_Step_To_Ohms(code)));
}
void show_resistor(const Multiplex_Block& b) {
    frmConfig_().txtResistor->setText(plain(modKestrelOn::Multiplex_Step_To_Ohms(b.RESI[0])));
}

}  // namespace

const std::vector<Binding_Row<Multiplex_Block>>& Multiplex_Rows() {
    using B = Multiplex_Block;
    using M = Rows_Of<B>;
    static const std::vector<Binding_Row<B>> rows{
        M::row({"chkEnable"}, KR_FIELD(B, MTPL), Conv::Check_Bit, 0),
        M::row({"chkStarterNOActive"}, KR_FIELD(B, MTPL), Conv::Check_Bit, 1),
        M::hand(collect_resistor, show_resistor),
    };
    return rows;
}

#undef KR_FIELD

}  // namespace tab_binding
