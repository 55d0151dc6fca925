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
#include "shell/modKestrelOn_units.h"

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

#undef KR_FIELD

}  // namespace tab_binding
