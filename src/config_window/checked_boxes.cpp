#include "config_window/checked_boxes.h"

#include "config/program_records.h"
#include "platform/forms/forms.h"
#include "platform/globals.h"

#include <algorithm>
#include <cmath>

namespace cfg_rules {

// Byte fields hold 0..255, Integer fields 0..32767; the delays of the neighbouring boxes are whole seconds; hour boxes
// show two digits, minute boxes 0..59; a hysteresis of 255 counts is 82 K (147 °F); outside
// temperatures share the range of the hot start temperature box.
const std::vector<Checked_Box>& Checked_Boxes() {
    static const std::vector<Checked_Box> boxes = {
        {"txtDutyIn", false, 1, {0, 32767}, {0, 32767}},
        {"txtFIDDelay", false, 5, {0, 255}, {0, 255}},
        {"txtPulseKlessIGNDelay", false, 5, {0, 255}, {0, 255}},
        {"txtRelayBoostDelay", false, 30, {0, 255}, {0, 255}},
        {"txtClimTminPlus", false, 2, {0, 82}, {0, 147}},
        {"txtClimTMaxMinus", false, 2, {0, 82}, {0, 147}},
        {"txtClimVreadDisablingTime", false, 5, {0, 255}, {0, 255}},
        {"txtAntvDelay2MSecs", false, 120, {0, 32767}, {0, 32767}},
        {"txtAntivolDelayHour", false, 0, {0, 99}, {0, 99}},
        {"txtAntivolDelayMinute", false, 0, {0, 59}, {0, 59}},
        {"txtAntvWinterDelayHrs", false, 0, {0, 99}, {0, 99}},
        {"txtAntvWinterDelayMins", false, 0, {0, 59}, {0, 59}},
        {"txtAntvWinterTemp", true, 0, {-200, 200}, {-328, 392}},
        {"txtColdStartText", true, 0, {-200, 200}, {-328, 392}},
    };
    return boxes;
}

bool Checked_Box_Range(const QString& name, Box_Range& range) {
    for (const Checked_Box& b : Checked_Boxes()) {
        if (name != QLatin1String(b.name)) continue;
        range = Program_Settings.Unit_System == 1 ? b.us : b.metric;
        return true;
    }
    return false;
}

namespace {

double held(const forms::TextBox& box, double v) {
    Box_Range r;
    if (!Checked_Box_Range(box.Name(), r) || std::isnan(v)) return v;
    return std::clamp(v, r.Lo, r.Hi);
}

}  // namespace

double Checked_Box_Value(const forms::TextBox& box) { return held(box, vb::Val(box.Text())); }
double Checked_Box_Point_Value(const forms::TextBox& box) { return held(box, vb::Val_Decimal(box.Text())); }

}  // namespace cfg_rules
