// The tab binding tables: one row per field, in the order the tabs are shown, each naming the
// command catalogue row it carries; hand rows hold the fields made of several controls or with
// rules of their own, and name the catalogue rows they carry.
#include "config_window/tab_binding.h"

#include "link/default_image.h"
#include "config/modKestrelOn_units.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsCollectProcess_util.h"
#include "config_window/clscFormProcess.h"
#include "config_window/checked_boxes.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "link/command_catalogue.h"
#include "platform/globals.h"

#include <variant>

using namespace collect_util;

namespace tab_binding {

namespace {

// Yields a captureless lambda that turns a block into a pointer to one of its members, wrapped in
// Field_Ref. The member is pasted in as text after "b.", so a path works as well as a name: AVL[1]
// and Start_Temperature.TSMI are both used below. The block must be non-const, because the pointer
// is also used to write.
#define KR_FIELD(Block, member) [](Block & b) -> Field_Ref { return &b.member; }
// The comparison for members that are held as whole records or arrays and so have no single value
// to point at. It relies on the member type's own ==, so a part that operator leaves out would
// never count as a difference.
#define KR_SAME(Block, member) [](const Block& x, const Block& y) { return x.member == y.member; }

// ---- General tab ------------------------------------------------------------------------------

void collect_vehicle_number(General_Block& b) { b.NSER = CollectProcess().Vehicle_Number_Input(); }
void show_vehicle_number(const General_Block& b) { CollectProcess().set_Vehicle_Number_Input(b.NSER); }
void collect_ignition_relays(General_Block& b) { b.AIRC = FormCtrl1().AsIGN_Config(); }
void show_ignition_relays(const General_Block& b) { FormCtrl1().set_AsIGN_Config(b.AIRC); }
// The 2-minute delay counts only while its mode box is ticked; the box follows the delay.
void collect_two_minute_delay(General_Block& b) {
    clsFormCtrl1& c = FormCtrl1();
    // The flag is collected first because the next line decides by it.
    b.Antitheft_2Min_Mode = static_cast<uint8_t>(check(*c.chkAntvDelay2MMode));
    // The text of the delay box is read only while the mode is on. With the box unticked and 90
    // typed in, AV2M becomes 0, and the next show writes 0 over the 90.
    b.AV2M = b.Antitheft_2Min_Mode != 0 ? to_int(cfg_rules::Checked_Box_Value(*c.txtAntvDelay2MSecs)) : 0;
}
void show_two_minute_delay(const General_Block& b) {
    clsFormCtrl1& c = FormCtrl1();
    c.txtAntvDelay2MSecs->setText(plain(b.AV2M));
    // The tick is derived from the delay and not from Antitheft_2Min_Mode, so a block in which
    // only AV2M has been filled still shows correctly. A ticked box with a delay of 0 therefore
    // comes back unticked.
    set_check(*c.chkAntvDelay2MMode, b.AV2M > 0 ? 1 : 0);
}
void collect_keyless_stop_inputs(General_Block& b) { b.KLSI = FormCtrl1().Keyless_StopInputs_Configuration(); }
void show_keyless_stop_inputs(const General_Block& b) { FormCtrl1().set_Keyless_StopInputs_Configuration(b.KLSI); }
void collect_equipment_relays(General_Block& b) { b.EQRM = FormCtrl1().EquipmentRelay_Config(); }
void show_equipment_relays(const General_Block& b) { FormCtrl1().set_EquipmentRelay_Config(b.EQRM); }

}  // namespace

const std::vector<Binding_Row<General_Block>>& General_Rows() {
    using B = General_Block;
    using M = Rows_Of<B>;
    // Built on the first call and kept until the program ends, so the returned reference and the
    // rows in it stay valid for callers. A row's place matters wherever a later row reads a
    // control or field that an earlier one sets.
    static const std::vector<Binding_Row<B>> rows{
        M::hand("vehicle number", collect_vehicle_number, show_vehicle_number, {M::is("NSER", KR_FIELD(B, NSER))}),
        M::row({"chkRelActive"}, "DMAP", KR_FIELD(B, DMAP), Conv::Check_Mask, 4),
        M::row({"chkInpPolar"}, "IPOL", KR_FIELD(B, IPOL), Conv::Check_Mask, 8 | Mask_Inverted),
        M::row({"chkAsAccessory"}, "ACMP", KR_FIELD(B, ACMP), Conv::Check_Mask, 4),
        M::row({"chkStartRelay"}, "RSTM", KR_FIELD(B, RSTM), Conv::Check_Mask, 4),
        M::hand("ignition relays", collect_ignition_relays, show_ignition_relays, {M::is("AIRC", KR_FIELD(B, AIRC))}),
        M::row({"chkKeylessUseTime"}, "KLUT", KR_FIELD(B, KLUT), Conv::Check),
        M::pair({"txtAutonomeDelay", 1}, {"txtAutonomeDelay", 0}, "AUDL", KR_FIELD(B, AUDL), Pair_Two_Digits),
        M::row({"cboAntivolInput"}, "ANTI", KR_FIELD(B, ANTI), Conv::List_Bit, 8),
        M::row({"txtAutoHysteresis"}, "ATDL", KR_FIELD(B, ATDL), Conv::Plain),
        M::row({"chkANTVSwitch"}, "AVSW", KR_FIELD(B, AVSW), Conv::Check),
        M::pair({"txtAntivolDelayHour"}, {"txtAntivolDelayMinute"}, "AVDL", KR_FIELD(B, AVDL),
                Pair_Two_Digits | Pair_Checked),
        M::row({"chkAcquiMode"}, "ACQS", KR_FIELD(B, ACQS), Conv::Check),
        M::row({"chkQuickAntivol"}, "QATV", KR_FIELD(B, QATV), Conv::Check),
        // The mode flag is not a module value: it is compared through the delay.
        M::hand("2-minute delay", collect_two_minute_delay, show_two_minute_delay, {M::is("AV2M", KR_FIELD(B, AV2M))}),
        M::pair({"txtAntvWinterDelayHrs"}, {"txtAntvWinterDelayMins"}, "AVWD", KR_FIELD(B, AVWD),
                Pair_Two_Digits | Pair_Checked),
        M::temperature({"txtAntvWinterTemp"}, "AVWT", KR_FIELD(B, AVWT), Sensor_External),
        M::row({"chkAntivolNoInput"}, "AVNI", KR_FIELD(B, AVNI), Conv::Check),
        M::row({"chkAntvResetIdle"}, "AVRS", KR_FIELD(B, AVRS), Conv::Check),
        M::hand("keyless stop inputs", collect_keyless_stop_inputs, show_keyless_stop_inputs,
                {M::is("KLSI", KR_FIELD(B, KLSI))}),
        M::hand("equipment relays", collect_equipment_relays, show_equipment_relays, {M::is("EQRM", KR_FIELD(B, EQRM))}),
    };
    return rows;
}

namespace {

// ---- Idle tab ---------------------------------------------------------------------------------

// The door input list: entry 8 is "none"; a mask of several bits shows its lowest.
void collect_door_input(Idle_Block& b) {
    // The list index is also the bit number of the input, so the order of the list entries must
    // follow the input numbers.
    const int pulse = frmConfig_().cboPulse->ListIndex();
    // Entry 8 is caught before the conversion because its bit would be 256, outside the eight
    // input bits.
    b.IPUL = pulse == 8 ? 0 : val_of_bit(pulse);
    // The complement of IPUL within eight bits. Entry 2 gives IPUL 4 and MASK 251; "none" gives 0
    // and 255. The subtraction equals a bitwise complement only while IPUL lies in 0 to 255.
    b.MASK = static_cast<int16_t>(255 - b.IPUL);
}
void show_door_input(const Idle_Block& b) {
    frmConfig& f = frmConfig_();
    // "None" is selected first, so a mask without any of the eight input bits leaves the list
    // there.
    select(*f.cboPulse, 8);
    // A number and-ed with its own negative keeps just the lowest set bit: 12 gives 4, which is
    // entry 2. Showing a mask of 12 and then collecting it stores 4, since the list can hold one
    // input.
    if (b.IPUL & 0xFF) select(*f.cboPulse, bit_of(b.IPUL & -b.IPUL & 0xFF, 8));
}
// The second delay's boxes follow its enabling box.
void show_second_delay_enabling(const Idle_Block&) {
    // Reads the tick from the control and not from the block, so it has to run after the D2EN row
    // has shown chk2ndDelayEnable. Placed earlier it would follow the previous tick.
    cFormProcess().check_Enabling_Second_Delay(frmConfig_().chk2ndDelayEnable->Value() == 1 ? vb::True : vb::False);
}
// Engine speed in RPM <-> pulse period, and the module's idle limit by the calibration's divisor.
void collect_idle_speed(Idle_Block& b) {
    // The period is stored whatever the calibration says, because show_idle_speed works from it.
    b.Idle_Period = modKestrelOn::RPM_To_Pulse_Period(to_long(point_value(*frmConfig_().txtIdleSpeed)));
    // The divisor comes from the global Current_Config and not from the block being filled, so the
    // same speed can give another IDLE under another calibration.
    const int16_t divisor = Current_Config.Calibration.Speed_Divisor;
    // Without a positive divisor no limit can be worked out, and IDLE keeps the value the block
    // already had.
    if (divisor > 0) b.IDLE = modKestrelOn::Idle_Limit_Of_Period(b.Idle_Period, divisor);
}
void show_idle_speed(const Idle_Block& b) {
    // The speed is rebuilt from Idle_Period, not from IDLE. Code that fills a block from a
    // module's IDLE value has to set Idle_Period as well, or the box shows the speed of an older
    // period.
    frmConfig_().txtIdleSpeed->setText(plain(modKestrelOn::Pulse_Period_To_RPM(b.Idle_Period)));
}
void collect_acceleration_inputs(Idle_Block& b) { b.FIAN = FormCtrl1().FID_Input_Configuration(); }
void show_acceleration_inputs(const Idle_Block& b) { FormCtrl1().set_FID_Input_Configuration(b.FIAN); }
// One list for the digital (low byte) and analog (high byte) input used without engine speed.
void collect_non_rpm_input(Idle_Block& b) {
    const int16_t code = CollectProcess().Non_RPM_Input_Code(*FormCtrl1().cboNonRPMInput);
    // A code of 258 splits into 2 here and 1 in the next line. The split expects a code of zero or
    // more, as % keeps the sign of a negative number.
    b.NRPI = static_cast<uint8_t>(code % 256);
    b.NRAI = static_cast<uint8_t>(code / 256);
}
void show_non_rpm_input(const Idle_Block& b) {
    // The reverse of the split: 1 * 256 + 2 gives 258 again. The code fits the signed 16 bits as
    // long as NRAI is at most 127.
    CollectProcess().set_Non_RPM_Input_Code(*FormCtrl1().cboNonRPMInput, static_cast<int16_t>(b.NRAI * 256 + b.NRPI));
}

}  // namespace

const std::vector<Binding_Row<Idle_Block>>& Idle_Rows() {
    using B = Idle_Block;
    using M = Rows_Of<B>;
    // The D2EN row must stay ahead of the "second delay boxes" row, which reads its tick. The
    // three AVL rows share one mnemonic, each binding its own element of the array. The RIHT row
    // is marked if_present because its box does not exist until start-up has added it. The two
    // temperature rows also name a field for the limit in degrees, next to the sensor count.
    static const std::vector<Binding_Row<B>> rows{
        M::row({"chkInput"}, "CONI", KR_FIELD(B, CONI), Conv::Check_Mask, 8),
        M::row({"chkInpInvert"}, "INVI", KR_FIELD(B, INVI), Conv::Check_Mask, 8),
        M::hand("door input", collect_door_input, show_door_input,
                {M::is("IPUL", KR_FIELD(B, IPUL)), M::follows("MASK")}),
        M::row({"txtDutyIn"}, "DUTI", KR_FIELD(B, DUTI), Conv::Plain),
        M::pair({"txtDIPSW", 1}, {"txtDIPSW", 0}, "TIMS", KR_FIELD(B, TIMS), Pair_Hours_First),
        M::pair({"txtDIPSW", 3}, {"txtDIPSW", 2}, "D2RN", KR_FIELD(B, D2RN), Pair_Hours_First),
        M::row({"chk2ndDelayEnable"}, "D2EN", KR_FIELD(B, D2EN), Conv::Check),
        M::row({"chkOrLogic"}, "ORLN", KR_FIELD(B, ORLN), Conv::Check_Mask, 3),
        M::hand("second delay boxes", nullptr, show_second_delay_enabling),
        // The lower limit and, once start-up has added it to the page, the upper limit.
        M::temperature({"txtColdTemp", 0}, "TSET", KR_FIELD(B, TSET), Sensor_External)
            .with_degrees(KR_FIELD(B, Temperature_Limit_C)),
        M::temperature({"txtColdTemp", 1}, "RIHT", KR_FIELD(B, RIHT), Sensor_External)
            .with_degrees(KR_FIELD(B, Hot_Temperature_Limit_C))
            .if_present(),
        M::hand("idle speed", collect_idle_speed, show_idle_speed, {M::is("IDLE", KR_FIELD(B, IDLE))}),
        M::row({"chkANInp"}, "AINN", KR_FIELD(B, AINN), Conv::Check_Mask, 3),
        M::row({"chkAINPInvert"}, "AIVN", KR_FIELD(B, AIVN), Conv::Check_Mask, 3),
        M::row({"txtAINPLimit", 0}, "AVL", KR_FIELD(B, AVL[0]), Conv::Milli),
        M::row({"txtAINPLimit", 1}, "AVL", KR_FIELD(B, AVL[1]), Conv::Milli),
        M::row({"txtAINPLimit", 2}, "AVL", KR_FIELD(B, AVL[2]), Conv::Milli),
        M::row({"chkStopInput"}, "SINP", KR_FIELD(B, SINP), Conv::Check_Mask, 8),
        M::row({"chkStopANInput"}, "SAIN", KR_FIELD(B, SAIN), Conv::Check_Mask, 3),
        M::row({"cboIdleInput"}, "INID", KR_FIELD(B, INID), Conv::Bit_Selection, 8),
        M::row({"chkPulseInpStart"}, "PUST", KR_FIELD(B, PUST), Conv::Check),
        M::row({"chkPulseInpStop"}, "PUAR", KR_FIELD(B, PUAR), Conv::Check),
        M::hand("acceleration inputs", collect_acceleration_inputs, show_acceleration_inputs,
                {M::is("FIAN", KR_FIELD(B, FIAN))}),
        M::hand("non-RPM input", collect_non_rpm_input, show_non_rpm_input,
                {M::is("NRPI", KR_FIELD(B, NRPI)), M::is("NRAI", KR_FIELD(B, NRAI))}),
        M::row({"chkNonRPMMomSwitch"}, "NRIM", KR_FIELD(B, NRIM), Conv::Check),
    };
    return rows;
}

namespace {

// ---- Start tab --------------------------------------------------------------------------------

// Start signal 2: one list for the digital inputs (STPO, entries 0 to 7) and the analog ones
// (STAP, entries 8 and 9); entry 10 is "none".
void collect_start_signal_2(Start_Block& b) {
    // The list index becomes a bit: entries 0 to 7 give 1 to 128, entries 8 and 9 give 256 and
    // 512, and entry 10 gives 1024.
    const int16_t port = val_of_bit(frmConfig_().cboStartPort2->ListIndex());
    // "None" has to be tested before the analog branch, where 1024 / 256 would be stored as an
    // analog mask of 4.
    if (port >= 1024) {
        b.STPO = 0;
        b.STAP = 0;
    } else if (port <= 255) {
        b.STPO = static_cast<uint8_t>(port);
        b.STAP = 0;
    } else {
        b.STPO = 0;
        // Moves the analog bits down to start at bit 0: entry 8 gives 1 and entry 9 gives 2.
        b.STAP = static_cast<uint8_t>(port / 256);
    }
}
// Puts both masks back into one number before looking for the bit: STAP 2 with STPO 0 gives 512,
// which is bit 9 and so entry 9. Collecting never leaves both masks set, so a single bit is
// expected here. The 10 is the number of the "none" entry.
void show_start_signal_2(const Start_Block& b) { select(*frmConfig_().cboStartPort2, bit_of(b.STAP * 256 + b.STPO, 10)); }

// The start temperature window (internal sensor): its limits and the two error temperatures
// between them; the hysteresis counts are the differences.
void collect_start_temperature(Start_Block& s) {
    frmConfig& f = frmConfig_();
    Start_Temperature_Block& b = s.Start_Temperature;
    // Starts from a fresh block so that no value of an earlier collect or read survives in it.
    b = Start_Temperature_Block{};
    b.Temperature_Max_C = Read_Celsius(*f.txtSTTemperatureMax);
    b.Temperature_Min_C = Read_Celsius(*f.txtSTTemperatureMin);
    b.Tmin_Err_C = Read_Celsius(*f.txtTminErr);
    b.Tmax_Err_C = Read_Celsius(*f.txtTmaxErr);
    // Both differences expect the error temperatures to lie inside the window. With a minimum of
    // 5, a lower error of 8, an upper error of 55 and a maximum of 60, the results are 3 and 5. An
    // error temperature outside its limit makes the number handed to to_byte negative.
    b.Hysteresis_Min_C = to_byte(b.Tmin_Err_C - b.Temperature_Min_C);
    b.Hysteresis_Max_C = to_byte(b.Temperature_Max_C - b.Tmax_Err_C);
    // The same four boxes are read a second time, now as counts of the internal sensor. The counts
    // come from the boxes themselves and not from the degrees stored above.
    b.TSMI = Read_Count(*f.txtSTTemperatureMin, Sensor_Internal);
    b.TSMA = Read_Count(*f.txtSTTemperatureMax, Sensor_Internal);
    b.Tmin_Err_Count = Read_Count(*f.txtTminErr, Sensor_Internal);
    b.Tmax_Err_Count = Read_Count(*f.txtTmaxErr, Sensor_Internal);
    // The module's hysteresis values are differences of counts, not converted degree differences,
    // so all four counts must be known first. A TSMI of 100 and a lower error count of 104 give a
    // TSER of 4.
    b.TSER = to_byte(b.Tmin_Err_Count - b.TSMI);
    b.TXER = to_byte(b.TSMA - b.Tmax_Err_Count);
    // Needs TXER from the line above. With TSMA 200 and an upper error count of 194, TXER is 6 and
    // the result 194, so it equals Tmax_Err_Count whenever the difference fits a byte.
    b.TSMA_Less_TXER = static_cast<int16_t>(b.TSMA - b.TXER);
}
void show_start_temperature(const Start_Block& s) {
    frmConfig& f = frmConfig_();
    const Start_Temperature_Block& b = s.Start_Temperature;
    // Only the counts are used for showing; the degree fields are not read. The two error counts
    // must be present as absolute values, since nothing here rebuilds them from TSER and TXER.
    Show_Count(*f.txtSTTemperatureMin, Sensor_Internal, b.TSMI);
    Show_Count(*f.txtSTTemperatureMax, Sensor_Internal, b.TSMA);
    Show_Count(*f.txtTminErr, Sensor_Internal, b.Tmin_Err_Count);
    Show_Count(*f.txtTmaxErr, Sensor_Internal, b.Tmax_Err_Count);
    // This box is looked up by name and skipped when the form does not have it. The cast is
    // unchecked, so a control of that name must be a TextBox.
    if (forms::Control* stop = f.find_control(QStringLiteral("txtVDNStopTin"), -1))
        Show_Count(static_cast<forms::TextBox&>(*stop), Sensor_Internal, b.TSMA_Less_TXER);
}

}  // namespace

const std::vector<Binding_Row<Start_Block>>& Start_Rows() {
    using B = Start_Block;
    using M = Rows_Of<B>;
    // Used for values that pass through a temperature box as text, so that a difference of a
    // single count after the conversion is not taken for a change.
    constexpr Same Near = Same::Within_One_Count;
    // A hand row takes part in the unit change only when it asks to, which is why the temperature
    // window ends with refreshed_on_unit_change. Without it, its boxes would keep showing degrees
    // in the former unit. The four counts of that window that go to the module are compared with
    // the one-count tolerance.
    static const std::vector<Binding_Row<B>> rows{
        M::row({"chkStartVehEnable"}, "STEN", KR_FIELD(B, STEN), Conv::Check),
        M::row({"cboStartOutput"}, "STOM", KR_FIELD(B, STOM), Conv::Bit_Selection, 4),
        M::row({"txtStartVoltage"}, "STVO", KR_FIELD(B, STVO), Conv::Milli),
        M::row({"txtStartDuration"}, "STDU", KR_FIELD(B, STDU), Conv::Plain),
        M::row({"txtChargingDelay"}, "CHDL", KR_FIELD(B, CHDL), Conv::Plain),
        // The module keeps the rotation limit in two commands.
        M::row({"txtStartRotation"}, "SROT", KR_FIELD(B, SROT), Conv::Milli, Milli_Whole).also("SRO2"),
        M::row({"cboAntiStartPort"}, "ASPO", KR_FIELD(B, ASPO), Conv::List_Bit, 8),
        M::row({"txtNumTry"}, "ESSN", KR_FIELD(B, ESSN), Conv::Plain),
        M::row({"txtTryPeriod"}, "ESPR", KR_FIELD(B, ESPR), Conv::Plain),
        M::hand("start signal 2", collect_start_signal_2, show_start_signal_2,
                {M::is("STPO", KR_FIELD(B, STPO)), M::is("STAP", KR_FIELD(B, STAP))}),
        M::row({"chkStartPort2Inversion"}, "ST2V", KR_FIELD(B, ST2V), Conv::Check_Inverted),
        M::row({"txtStartDelay"}, "STDL", KR_FIELD(B, STDL), Conv::Plain),
        M::hand("start temperature window", collect_start_temperature, show_start_temperature,
                {M::is("TSMI", KR_FIELD(B, Start_Temperature.TSMI), Near),
                 M::is("TSMA", KR_FIELD(B, Start_Temperature.TSMA), Near),
                 M::is("TSER", KR_FIELD(B, Start_Temperature.TSER), Near),
                 M::is("TXER", KR_FIELD(B, Start_Temperature.TXER), Near)})
            .refreshed_on_unit_change(),
        M::row({"chkInvStarterNO"}, "STIV", KR_FIELD(B, STIV), Conv::Check),
        M::row({"txtStarterLimit"}, "STLV", KR_FIELD(B, STLV), Conv::Milli, Milli_One_Decimal),
        M::row({"txtStartVoltage2"}, "VBA2", KR_FIELD(B, VBA2), Conv::Milli),
        M::row({"cboBAT2Channel"}, "CBA2", KR_FIELD(B, CBA2), Conv::List_Index),
        // STTE carries both boxes: the inside sensor in bit 0, the hot outside start in bit 1.
        M::row({"chkUseWithExtSensor"}, "STTE", KR_FIELD(B, STTE), Conv::Check),
        M::row({"chkHotStartByText"}, "STTE", KR_FIELD(B, Hot_Outside_Start), Conv::Check),
        M::temperature({"txtHotStartText"}, "STOH", KR_FIELD(B, STOH), Sensor_External, Near),
        M::temperature({"txtColdStartText"}, "CETL", KR_FIELD(B, CETL), Sensor_External, Near),
        M::row({"chkAntiStartReset"}, "SASR", KR_FIELD(B, SASR), Conv::Check),
        M::row({"chkHoodInversion"}, "ASIV", KR_FIELD(B, ASIV), Conv::Check),
        M::row({"chkVDNCoolingStart"}, "SBTE", KR_FIELD(B, SBTE), Conv::Check),
        M::row({"cboStartInput"}, "SAAI", KR_FIELD(B, SAAI), Conv::List_Bit, 8),
        M::row({"txtloBATDelay"}, "STBV", KR_FIELD(B, STBV), Conv::Plain),
        M::row({"chkQuickStart"}, "QCST", KR_FIELD(B, QCST), Conv::Check),
        M::row({"chkWithStartOffInput"}, "SIAT", KR_FIELD(B, SIAT), Conv::Check),
        M::row({"cboStartOffInput"}, "SSTI", KR_FIELD(B, SSTI), Conv::List_Bit, 8),
    };
    return rows;
}

namespace {

// The climate limits' sensor: the external one when CLET (the row before) says so.
int climate_sensor(const Auxiliary_Block& b) { return b.CLET == 1 ? Sensor_External : Sensor_Internal; }

}  // namespace

// In the option list, several mnemonics share the comparison of one member when their values live
// in the same record: DUTO is compared through DLAY, and ALPE, ALDT, ALBE and ALVB through ALDU. A
// change to any compared part of such a record therefore marks its whole group as different, not
// just the one command.
const std::vector<Binding_Row<Auxiliary_Block>>& Auxiliary_Rows() {
    using B = Auxiliary_Block;
    using M = Rows_Of<B>;
    constexpr Same Near = Same::Within_One_Count;
    // The output function lists: one mask per function, over the four outputs and the two
    // extended outputs.
    std::vector<Carried<B>> functions{
        M::is("R1OM", KR_FIELD(B, R1OM)), M::is("IGOM", KR_FIELD(B, IGOM)), M::is("LEOM", KR_FIELD(B, LEOM)),
        M::is("PUOM", KR_FIELD(B, PUOM)), M::is("ALOM", KR_FIELD(B, ALOM)), M::is("KYOM", KR_FIELD(B, KYOM)),
        M::is("CLOM", KR_FIELD(B, CLOM)), M::is("ATOM", KR_FIELD(B, ATOM)), M::is("HEAT", KR_FIELD(B, HEAT)),
        M::is("FDOM", KR_FIELD(B, FDOM)), M::is("ASOM", KR_FIELD(B, ASOM)), M::is("SPOM", KR_FIELD(B, SPOM)),
        M::is("TMOM", KR_FIELD(B, TMOM)), M::is("ICOM", KR_FIELD(B, ICOM)), M::is("SPSM", KR_FIELD(B, SPSM)),
        M::is("R1MO", KR_FIELD(B, R1MO)), M::is("IFOM", KR_FIELD(B, IFOM)), M::is("ARIO", KR_FIELD(B, ARIO)),
        M::is("A2OM", KR_FIELD(B, A2OM)), M::is("DSOM", KR_FIELD(B, DSOM)), M::is("FO21", KR_FIELD(B, FO21)),
        M::is("EKOM", KR_FIELD(B, EKOM)), M::is("EBOM", KR_FIELD(B, EBOM)), M::is("EIOM", KR_FIELD(B, EIOM)),
        M::is("EAOM", KR_FIELD(B, EAOM)), M::is("ERBO", KR_FIELD(B, ERBO)), M::is("ERIO", KR_FIELD(B, ERIO)),
        M::is("EFOM", KR_FIELD(B, EFOM)), M::is("ESOM", KR_FIELD(B, ESOM)), M::is("FE21", KR_FIELD(B, FE21)),
    };
    // The per-output option store: the pulse, alarm and climate records of each output and
    // the option arrays; the timer mode also splits TMOM into RTOM and ITOM.
    std::vector<Carried<B>> options{
        M::equal("DLAY", KR_SAME(B, DLAY)), M::equal("DUTO", KR_SAME(B, DLAY)),
        M::equal("ALDU", KR_SAME(B, ALDU)), M::equal("ALPE", KR_SAME(B, ALDU)),
        M::equal("ALDT", KR_SAME(B, ALDU)), M::equal("ALBE", KR_SAME(B, ALDU)),
        M::equal("ALVB", KR_SAME(B, ALDU)),
        M::equal("CLEN", KR_SAME(B, CLEN)), M::equal("CLTR", KR_SAME(B, CLEN)),
        M::equal("CLIN", KR_SAME(B, CLEN)), M::equal("CLHM", KR_SAME(B, CLEN)),
        M::equal("CLKL", KR_SAME(B, CLEN)), M::equal("CLOF", KR_SAME(B, CLEN)),
        M::equal("CLSD", KR_SAME(B, CLEN)), M::equal("CLAD", KR_SAME(B, CLEN)),
        M::equal("CLDD", KR_SAME(B, CLEN)),
        M::equal("LDOP", KR_SAME(B, LDOP)), M::equal("LEOF", KR_SAME(B, LEOF)),
        M::equal("FDDL", KR_SAME(B, FDDL)), M::equal("SPDL", KR_SAME(B, SPDL)),
        M::equal("TMDL", KR_SAME(B, TMDL)), M::is("TMMD", KR_FIELD(B, TMMD)),
        M::is("RTOM", KR_FIELD(B, RTOM)), M::is("ITOM", KR_FIELD(B, ITOM)),
        M::equal("KLMD", KR_SAME(B, KLMD)), M::is("KLBM", KR_FIELD(B, KLBM)),
        M::equal("PKID", KR_SAME(B, PKID)),
        M::equal("ELMD", KR_SAME(B, ELMD)), M::is("EKLB", KR_FIELD(B, EKLB)),
        M::equal("ERBD", KR_SAME(B, ERBD)),
    };
    // Rows with a null function work in one direction only, which lets collecting and showing
    // follow different orders in one table. Collecting takes the output functions first, ahead of
    // the option store, which splits TMOM; showing fills the function lists near the end, after
    // the option store. The CLET row must precede CLHT and CLCT, since climate_sensor reads CLET
    // to choose their sensor. Moving a row affects whichever directions it serves.
    static const std::vector<Binding_Row<B>> rows{
        M::hand("output functions", hand::Collect_Output_Functions, nullptr, functions),
        M::hand("pulse keyless IGN outputs", nullptr, hand::Show_Pulse_IGN_Store),
        M::row({"chkClimUseText"}, "CLET", KR_FIELD(B, CLET), Conv::Check),
        M::temperature({"txtClimTHot"}, "CLHT", KR_FIELD(B, CLHT), Sensor_External, Near).with_sensor(climate_sensor),
        M::temperature({"txtClimTCold"}, "CLCT", KR_FIELD(B, CLCT), Sensor_External, Near).with_sensor(climate_sensor),
        M::hysteresis({"txtClimTMaxMinus"}, "CLHR", KR_FIELD(B, CLHR), Near),
        M::hysteresis({"txtClimTminPlus"}, "CLCR", KR_FIELD(B, CLCR), Near),
        M::row({"txtClimVreadDisablingTime"}, "CVRD", KR_FIELD(B, CVRD), Conv::Plain),
        M::hand("option store", hand::Collect_Option_Store, hand::Show_Option_Store, options),
        M::row({"cboSTPUSEInput"}, "SPSI", KR_FIELD(B, SPSI), Conv::List_Bit, 8),
        M::row({"cboBRAKEOutput"}, "BRAP", KR_FIELD(B, BRAP), Conv::List_Index),
        M::row({"cboBRAKEInput"}, "BDIN", KR_FIELD(B, BDIN), Conv::List_Bit, 8),
        M::hand("pulse keyless IGN store", hand::Collect_Pulse_IGN_Store, nullptr,
                {M::is("PKIO", KR_FIELD(B, PKIO)), M::is("PKIM", KR_FIELD(B, PKIM))}),
        M::hand("output function lists", nullptr, hand::Show_Output_Functions),
        // No control: the anti-theft output mask keeps the value last shown.
        M::kept("AVOM", KR_FIELD(B, AVOM)),
    };
    return rows;
}

namespace {

// ---- Multiplex tab ----------------------------------------------------------------------------

// The resistor value goes to the nearest step of the module; the box and the step label then
// show that step.
void collect_resistor(Multiplex_Block& b) {
    // Collecting this field also writes to the form, so calling it changes what the user sees.
    frmConfig& f = frmConfig_();
    const int16_t ohms = to_int(value(*f.txtResistor));
    const uint8_t code = modKestrelOn::Ohms_To_Multiplex_Step(ohms);
    // Both elements get the same step, and showing reads just the first.
    b.RESI = {code, code};
    f.lblNResp->setCaption(plain(code));
    // Replaces the typed value with the resistance of the chosen step, so the box no longer
    // suggests a precision the module does not store.
    f.txtResistor->setText(plain(modKestrelOn::Multiplex_Step_To_Ohms(code)));
}
void show_resistor(const Multiplex_Block& b) {
    // Only the box is filled here; the step label lblNResp is left as it is until the next
    // collect.
    frmConfig_().txtResistor->setText(plain(modKestrelOn::Multiplex_Step_To_Ohms(b.RESI[0])));
}

}  // namespace

const std::vector<Binding_Row<Multiplex_Block>>& Multiplex_Rows() {
    using B = Multiplex_Block;
    using M = Rows_Of<B>;
    // The first two rows share the MTPL field, one bit each: both boxes ticked give 3, only
    // chkStarterNOActive gives 2. Each row must leave the other's bit alone.
    static const std::vector<Binding_Row<B>> rows{
        M::row({"chkEnable"}, "MTPL", KR_FIELD(B, MTPL), Conv::Check_Bit, 0),
        M::row({"chkStarterNOActive"}, "MTPL", KR_FIELD(B, MTPL), Conv::Check_Bit, 1),
        M::hand("resistor", collect_resistor, show_resistor, {M::equal("RESI", KR_SAME(B, RESI))}),
    };
    return rows;
}

// ---- The unit change ----------------------------------------------------------------------------

void Refresh_All_Units(const Config_Record& record, int relay) {
    // Each table is paired with its own part of the record, so a new tab needs a line here for its
    // temperatures to follow the unit.
    Refresh_Units(General_Rows(), record.General);
    // A negative relay number falls back to the first entry before the cast, as it would otherwise
    // turn into a huge index. Other numbers wrap within 0 to 3, so 5 picks entry 1.
    Refresh_Units(Idle_Rows(), record.Idle[static_cast<size_t>(relay < 0 ? 0 : relay % 4)]);
    Refresh_Units(Start_Rows(), record.Start);
    Refresh_Units(Auxiliary_Rows(), record.Auxiliary);
    Refresh_Units(Multiplex_Rows(), record.Multiplex);
}

// ---- Plain number boxes --------------------------------------------------------------------------

namespace {

// Collects the range and the default of each plain number box in one table. The defaults are taken
// by value because a row's field function needs a block it may modify; the pointer it returns
// leads into this local copy and is used before the copy goes away.
template <class Block>
void add_plain_boxes(const std::vector<Binding_Row<Block>>& rows, Block defaults, std::vector<Plain_Box>& out) {
    for (const Binding_Row<Block>& row : rows) {
        // Hand rows have no single control to describe. The test for empty carries protects the
        // front() call below.
        if (row.is_hand() || row.conv != Conv::Plain || row.carries.empty()) continue;
        Plain_Box box;
        box.control = row.control;
        // A row may carry a second mnemonic through also(); the range is looked up by the first
        // one alone.
        box.mnemonic = row.carries.front().mnemonic;
        // Fills lo and hi when the mnemonic has a known range; a box without one is left out of
        // the result.
        if (!Width_Range(box.mnemonic, box.lo, box.hi)) continue;
        // The field can point at different types, so visit picks the matching branch. The lambda
        // states double as its result because every branch must return the same type.
        box.def = std::visit(
            [](auto p) -> double {
                using P = decltype(p);
                // Decided at compile time, because an empty reference cannot be dereferenced and a
                // QString cannot be cast to double; the other branch would not compile for them.
                // Both get a default of 0.
                if constexpr (std::is_same_v<P, std::monostate> || std::is_same_v<P, QString*>) return 0;
                else return static_cast<double>(*p);
            },
            row.field(defaults));
        out.push_back(box);
    }
}

}  // namespace

// The boxes come out in tab order and, within a tab, in row order. The list is built anew on each
// call and belongs to the caller.
std::vector<Plain_Box> Plain_Boxes() {
    const Config_Record d = modKestrelOn::Default_Config_Record();
    std::vector<Plain_Box> out;
    add_plain_boxes(General_Rows(), d.General, out);
    // One Idle table serves all the relays, so its boxes are listed once, with the defaults of the
    // first entry.
    add_plain_boxes(Idle_Rows(), d.Idle[0], out);
    add_plain_boxes(Start_Rows(), d.Start, out);
    add_plain_boxes(Auxiliary_Rows(), d.Auxiliary, out);
    // Adds nothing at present, since the Multiplex table has bit boxes and a hand row but no plain
    // one; a plain row added there is picked up without a change here.
    add_plain_boxes(Multiplex_Rows(), d.Multiplex, out);
    return out;
}

#undef KR_SAME
#undef KR_FIELD

}  // namespace tab_binding
