// Design-time controls of the configuration window, auxiliary outputs page and its option
// frames: outputs, climate control, alarm, LED options, door lock timing.
// One row per control: name, index (-1 outside arrays), kind, container (nullptr: the window),
// container index, caption or text, left, top, width, height in twips, flags.
#include "config_window/frmConfig_form.h"

namespace config_form {

namespace {

// Describes the auxiliary output page and its option frames as constant tables, one per top-level
// frame, with a Group_ constant for each. The frames don't depend on each other's rows, but the
// Label13 array is shared with groups in other files. Index values carry meaning: within a frame,
// equal indexes in different arrays tend to belong to the same output or mode. Row order is not
// index order in places, so look a control up by name and index rather than by position.
const Design_Control Rows_fraAuxOutputs[] = {
    {"fraAuxOutputs", -1, Frame, nullptr, -1, "Sorties auxiliaires", 13680, 4080, 2112, 1668, H},
    {"cboExtOUT", 0, Combo, "fraAuxOutputs", -1, nullptr, 120, 1200, 1695, 288, 0},
    {"cboOUT", 0, Combo, "fraAuxOutputs", -1, nullptr, 120, 612, 1695, 288, 0},
    {"fraNone2", -1, Frame, "fraAuxOutputs", -1, nullptr, 1512, 192, 372, 372, HD},
    {"lblAuxOut", 0, Label, "fraAuxOutputs", -1, "OUT1- (200 mA)", 120, 360, 1335, 255, 0},
    {"shpAuxOutput2", 0, Lamp, "fraAuxOutputs", -1, nullptr, 1596, 984, 192, 192, 0},
};

// fraCLIMConfig is a grid in which the index is the row. Modes 0 to 3 are cold with key, cold
// keyless, hot with key and hot keyless, and row i lies at top 840 + 360 * i: index 2 gives 1560
// in every column, from chkClimMode at left 120 to chkImmediatOff at 7272. A fifth row would start
// at 2280 and end past the frame's height of 2415, so the frame would have to grow. optHeatMode 0
// and 1 occupy almost the same spot, left 228 and 240, and only 0 carries H; showing both needs
// one of them moved.
const Design_Control Rows_fraClimate[] = {
    {"fraClimate", -1, Frame, nullptr, -1, "Climate Control", 3840, 7464, 9132, 4212, H},
    {"cboCLIMInput", -1, Combo, "fraClimate", -1, nullptr, 2280, 330, 1575, 288, 0},
    {"chkPlusKeyless", -1, CheckBox, "fraClimate", -1, "Key dependence", 4200, 300, 2055, 375, 0},
    {"lblClimOnInput", -1, Label, "fraClimate", -1, "Activation Input", 240, 360, 1812, 252, 0},
    {"fraCLIMConfig", -1, Frame, "fraClimate", -1, "Configuration", 252, 1560, 8652, 2415, 0},
    {"chkClimMode", 0, CheckBox, "fraCLIMConfig", -1, "Cold - Key On", 120, 840, 2055, 255, 0},
    {"chkClimMode", 1, CheckBox, "fraCLIMConfig", -1, "Cold - Keyless", 120, 1200, 2055, 255, 0},
    {"chkClimMode", 2, CheckBox, "fraCLIMConfig", -1, "Hot - Key On", 120, 1560, 2055, 255, 0},
    {"chkClimMode", 3, CheckBox, "fraCLIMConfig", -1, "Hot - Keyless", 120, 1920, 2055, 255, 0},
    {"chkClimTriggerOn", 0, CheckBox, "fraCLIMConfig", -1, nullptr, 2280, 840, 255, 255, 0},
    {"chkClimTriggerOn", 1, CheckBox, "fraCLIMConfig", -1, nullptr, 2280, 1200, 255, 255, 0},
    {"chkClimTriggerOn", 2, CheckBox, "fraCLIMConfig", -1, nullptr, 2280, 1560, 255, 255, 0},
    {"chkClimTriggerOn", 3, CheckBox, "fraCLIMConfig", -1, nullptr, 2280, 1920, 255, 255, 0},
    {"txtClimSetDelay", 0, TextBox, "fraCLIMConfig", -1, "00", 3312, 840, 495, 285, 0},
    {"txtClimSetDelay", 1, TextBox, "fraCLIMConfig", -1, "00", 3312, 1200, 495, 285, 0},
    {"txtClimSetDelay", 2, TextBox, "fraCLIMConfig", -1, "00", 3312, 1560, 495, 285, 0},
    {"txtClimSetDelay", 3, TextBox, "fraCLIMConfig", -1, "00", 3312, 1920, 495, 285, 0},
    {"txtClimActiDelay", 0, TextBox, "fraCLIMConfig", -1, "60", 4512, 840, 495, 285, 0},
    {"txtClimDeactiDelay", 0, TextBox, "fraCLIMConfig", -1, "60", 5832, 840, 495, 285, 0},
    {"txtClimActiDelay", 1, TextBox, "fraCLIMConfig", -1, "60", 4512, 1200, 495, 285, 0},
    {"txtClimActiDelay", 2, TextBox, "fraCLIMConfig", -1, "60", 4512, 1560, 495, 285, 0},
    {"txtClimActiDelay", 3, TextBox, "fraCLIMConfig", -1, "60", 4512, 1920, 495, 285, 0},
    {"txtClimDeactiDelay", 1, TextBox, "fraCLIMConfig", -1, "60", 5832, 1200, 495, 285, 0},
    {"txtClimDeactiDelay", 2, TextBox, "fraCLIMConfig", -1, "60", 5832, 1560, 495, 285, 0},
    {"txtClimDeactiDelay", 3, TextBox, "fraCLIMConfig", -1, "60", 5832, 1920, 495, 285, 0},
    {"chkImmediatOff", 0, CheckBox, "fraCLIMConfig", -1, nullptr, 7272, 840, 732, 192, 0},
    {"chkImmediatOff", 1, CheckBox, "fraCLIMConfig", -1, nullptr, 7272, 1200, 732, 192, 0},
    {"chkImmediatOff", 2, CheckBox, "fraCLIMConfig", -1, nullptr, 7272, 1560, 732, 192, 0},
    {"chkImmediatOff", 3, CheckBox, "fraCLIMConfig", -1, nullptr, 7272, 1920, 732, 192, 0},
    {"lblClimSetDelay", -1, Label, "fraCLIMConfig", -1, "Set Delay (min.)", 2964, 240, 1176, 372, 0},
    {"lblClimActiDelay", -1, Label, "fraCLIMConfig", -1, "Activation Delay (min)", 4152, 240, 1332, 372, 0},
    {"lblClimTrigger", -1, Label, "fraCLIMConfig", -1, "Déclenchement", 1740, 240, 1116, 372, 0},
    {"lblClimDeactiDelay", -1, Label, "fraCLIMConfig", -1, "Deactivation Delay (min)", 5352, 240, 1440, 372, 0},
    {"lblClimInstruct", -1, Label, "fraCLIMConfig", -1, "(Set all Time in minutes)", 120, 240, 1452, 372, 0},
    {"lblImmediatOff", -1, Label, "fraCLIMConfig", -1, "Deactivation if rpm > 0", 6792, 240, 1236, 372, 0},
    {"fraHeatMode", -1, Frame, "fraClimate", -1, "Heating/Cooling mode", 240, 720, 8652, 735, 0},
    {"optHeatMode", 0, Option, "fraHeatMode", -1, "BLOWER", 228, 360, 1215, 255, H},
    {"optHeatMode", 1, Option, "fraHeatMode", -1, "HEATER", 240, 360, 1215, 255, 0},
    {"optHeatMode", 2, Option, "fraHeatMode", -1, "COOLER", 2640, 360, 1095, 255, 0},
    {"optHeatMode", 3, Option, "fraHeatMode", -1, "OTHER", 5160, 360, 1095, 255, 0},
};

// The battery level box stands next to optAlarmMode 1, the low-voltage choice, and is the only row
// here with D. Read with their captions, the other texts start the alarm at 5 periods of 2 seconds
// with a 50 % duty cycle, that is 1 second on in each period.
const Design_Control Rows_fraAlarm[] = {
    {"fraAlarm", -1, Frame, nullptr, -1, "Alarme", 11160, 1560, 7365, 1188, H},
    {"optAlarmMode", 1, Option, "fraAlarm", -1, "bas voltage", 2400, 300, 1572, 252, 0},
    {"optAlarmMode", 0, Option, "fraAlarm", -1, "Avant démarrage", 240, 300, 1812, 252, 0},
    {"cmdAlarmSave", -1, Button, "fraAlarm", -1, "Quit", 6000, 300, 1092, 252, H},
    {"txtAlarmNumPeriods", -1, TextBox, "fraAlarm", -1, "5", 1920, 720, 492, 288, 0},
    {"txtAlarmDutyCycle", -1, TextBox, "fraAlarm", -1, "50", 6600, 720, 492, 288, 0},
    {"txtAlarmPeriod", -1, TextBox, "fraAlarm", -1, "2", 4200, 720, 492, 288, 0},
    {"txtAlarmBatteryLevel", -1, TextBox, "fraAlarm", -1, "12.3", 4200, 282, 492, 288, D},
    {"lblAlarmNumPeriods", -1, Label, "fraAlarm", -1, "Nombre de périodes", 240, 720, 1572, 216, 0},
    {"lblAlarmDutyCycle", -1, Label, "fraAlarm", -1, "Rapport cyclique ( % )", 4800, 720, 1740, 216, 0},
    {"lblAlarmPeriod", -1, Label, "fraAlarm", -1, "Période ( sec )", 2640, 720, 1212, 216, 0},
};

// The three activity options fill two columns: 0 and 1 on the left at 360 and 720, 2 on the right
// at 360 above the check box. They are elements of one array in one frame, as alternatives of a
// single choice.
const Design_Control Rows_fraLEDOptions[] = {
    {"fraLEDOptions", -1, Frame, nullptr, -1, "Options LED", 11160, 120, 7365, 1185, H},
    {"chklLedConditionOff", -1, CheckBox, "fraLEDOptions", -1, "Éteint avec conditions", 2880, 721, 2172, 252, 0},
    {"cmdLEDSave", -1, Button, "fraLEDOptions", -1, "Sauvergarder", 5640, 300, 1455, 375, H},
    {"optLedActivity", 0, Option, "fraLEDOptions", -1, "LED interne", 120, 360, 2535, 255, 0},
    {"optLedActivity", 1, Option, "fraLEDOptions", -1, "État du module", 120, 720, 2535, 255, 0},
    {"optLedActivity", 2, Option, "fraLEDOptions", -1, "État du moteur", 2880, 360, 2535, 255, 0},
};

// Both labels have the same caption, so only position tells the boxes apart: Label13 8 ends at
// 2310, just before txtdDelay at 2445, and Label13 9 ends at 5796, just before txtDutyOut at 5925.
// Label13 also has elements 0, 1, 2 and 7 in other groups, so a new one needs an unused index.
const Design_Control Rows_fraTime[] = {
    {"fraTime", -1, Frame, nullptr, -1, "Configuration-Temps", 804, 6612, 7365, 1305, H},
    {"txtdDelay", -1, TextBox, "fraTime", -1, "3", 2445, 351, 492, 288, 0},
    {"txtDutyOut", -1, TextBox, "fraTime", -1, "255", 5925, 345, 492, 288, 0},
    {"cmdDoorLockOK", -1, Button, "fraTime", -1, "Sauvergarder", 120, 720, 1695, 375, 0},
    {"Label13", 9, Label, "fraTime", -1, "Délai avant signal ( sec )", 3600, 360, 2196, 216, 0},
    {"Label13", 8, Label, "fraTime", -1, "Délai avant signal ( sec )", 120, 390, 2190, 210, 0},
};

}  // namespace

// The order of these definitions has no bearing on the form's order, which the header gives;
// there, groups from other files come between these.
const Design_Group Group_fraAuxOutputs{"fraAuxOutputs", Rows_fraAuxOutputs, std::size(Rows_fraAuxOutputs), true};
const Design_Group Group_fraClimate{"fraClimate", Rows_fraClimate, std::size(Rows_fraClimate), true};
const Design_Group Group_fraAlarm{"fraAlarm", Rows_fraAlarm, std::size(Rows_fraAlarm), true};
const Design_Group Group_fraLEDOptions{"fraLEDOptions", Rows_fraLEDOptions, std::size(Rows_fraLEDOptions), true};
const Design_Group Group_fraTime{"fraTime", Rows_fraTime, std::size(Rows_fraTime), true};

}  // namespace config_form
