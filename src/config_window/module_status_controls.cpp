/*
 * Finds the control that shows a given element of a lamp or a reading. Two constant tables pair
 * each id with a control name and a range of elements; the lookup functions pick the matching row,
 * then ask the window for the control by that name and element. Only the tables are kept between
 * calls, so a lookup reflects the controls the window holds at that moment.
 */
#include "config_window/module_status_controls.h"

#include "platform/forms/drawn.h"
#include "platform/forms/form_base.h"

#include <QString>

namespace module_status_controls {

namespace {

// One search serves both tables, with `key` naming the member that holds the row's id. Both range
// ends are inclusive: Relay element 7 finds the shpRelState row, element 8 finds none. A single
// control's row has No_Element at both ends, so it matches that value alone.
template <class Row, class Id>
const Row* row_of(const std::vector<Row>& rows, Id id, int element, Id Row::*key) {
    for (const Row& r : rows)
        if (r.*key == id && element >= r.first && element <= r.last) return &r;
    return nullptr;
}

}  // namespace

const std::vector<Lamp_Row>& Lamp_Rows() {
    // The table is static because row_of returns pointers into it, which must stay valid after the
    // call.
    static const std::vector<Lamp_Row> rows = {
        {Status_Lamp::Input, "shpPicInput", 0, 10},
        {Status_Lamp::Relay, "shpRelState", 0, 7},
        {Status_Lamp::System_Info, "shpSysInfo", 0, 6},
        {Status_Lamp::Aux_Output, "shpAuxOutput2", 0, 1},
        {Status_Lamp::Keyless_Switch, "shpKeylessSwitch", No_Element, No_Element},
        {Status_Lamp::Hood_Signal, "shpHoodSignal", No_Element, No_Element},
        {Status_Lamp::Non_RPM_Input, "shpNonRPMStat", No_Element, No_Element},
        {Status_Lamp::Partner_Antitheft, "shpVDNAntitheftStatus", No_Element, No_Element},
        {Status_Lamp::Partner_Cooling, "shpVDNCoolingStatus", No_Element, No_Element},
        {Status_Lamp::Brake_Output, "shpBRAKEOutput", No_Element, No_Element},
    };
    return rows;
}

const std::vector<Reading_Row>& Reading_Rows() {
    static const std::vector<Reading_Row> rows = {
        {Status_Reading::Temperature, "lblTemperature", 0, 1},
        {Status_Reading::Idle_Pulses, "lblIdlPulses", No_Element, No_Element},
        {Status_Reading::Engine_Speed, "lblRPMReading", No_Element, No_Element},
        {Status_Reading::Idle_Time, "lblIdlTime", 0, 5},
        {Status_Reading::Battery_Voltage, "lblVoltage", 0, 1},
        {Status_Reading::Analog_Input, "lblVAINP", 0, 3},
        {Status_Reading::Autonomous_Delay, "lblAutonomeDelayCount", No_Element, No_Element},
        {Status_Reading::Antitheft_Delay, "lblAntivolDelayElapsed", No_Element, No_Element},
    };
    return rows;
}

forms::Shape* Lamp_Control(forms::Form& window, Status_Lamp lamp, int element) {
    const Lamp_Row* r = row_of(Lamp_Rows(), lamp, element, &Lamp_Row::lamp);
    // The cast also gives nullptr when the control found under that name is not a Shape.
    return r ? dynamic_cast<forms::Shape*>(window.find_control(QString::fromLatin1(r->shape), element)) : nullptr;
}

forms::Control* Reading_Control(forms::Form& window, Status_Reading reading, int element) {
    const Reading_Row* r = row_of(Reading_Rows(), reading, element, &Reading_Row::reading);
    return r ? window.find_control(QString::fromLatin1(r->label), element) : nullptr;
}

}  // namespace module_status_controls
