// Design-time controls of the configuration window, idle page (the relay configuration): device
// and idle delay, temperature, door input, digital and analog inputs, input combinations.
// One row per control: name, index (-1 outside arrays), kind, container (nullptr: the window),
// container index, caption or text, left, top, width, height in twips, flags.
#include "config_window/frmConfig_form.h"

namespace config_form {

namespace {

// Describes the whole relay configuration page as a single table and exposes it as one group. The
// outer frame comes first, then each inner frame followed by the controls that name it as
// container, so a row's place on the page is the sum of its own offset and those of the frames
// around it. Several control arrays are split between the inner frames, which makes name and index
// together, not name alone, the identity of a row.
const Design_Control Rows_fraAllConfig[] = {
    {"fraAllConfig", -1, Frame, nullptr, -1, "Configuration-Relais", 444, 3600, 8556, 5424, 0},
    {"fraCombinInputs", 0, Frame, "fraAllConfig", -1, "Combinaison d'entrées", 3456, 3120, 2748, 1332, 0},
    {"chkOrLogic", 2, CheckBox, "fraCombinInputs", 0, "PARK et NEUTRE", 240, 984, 2295, 195, 0},
    {"chkOrLogic", 1, CheckBox, "fraCombinInputs", 0, "INP1 et INP2", 240, 672, 2295, 195, 0},
    {"chkOrLogic", 0, CheckBox, "fraCombinInputs", 0, "INP0 et INP1", 228, 336, 2295, 195, 0},
    {"fraInputPos", -1, Frame, "fraAllConfig", -1, "Entrées", 5856, 1068, 2496, 1860, 0},
    {"chkStopInput", 0, CheckBox, "fraInputPos", -1, nullptr, 1350, 1080, 255, 220, 0},
    {"chkInpInvert", 0, CheckBox, "fraInputPos", -1, nullptr, 1350, 735, 255, 220, 0},
    {"chkInput", 0, CheckBox, "fraInputPos", -1, "INP0", 1350, 315, 800, 220, 0},
    {"lblStopInput", 0, Label, "fraInputPos", -1, "Arrêt", 120, 1080, 1100, 220, 0},
    {"lblInpInvers", -1, Label, "fraInputPos", -1, "Inversion", 120, 732, 1100, 220, 0},
    {"lblInpSelect", -1, Label, "fraInputPos", -1, "Sélection", 120, 360, 1100, 220, 0},
    {"shpPicInput", 0, Lamp, "fraInputPos", -1, nullptr, 1332, 1440, 192, 192, 0},
    {"lblInpSignal", -1, Label, "fraInputPos", -1, "Signal", 120, 1440, 1100, 220, 0},
    {"fraPulse", -1, Frame, "fraAllConfig", -1, "Ouverture-Porte", 216, 2028, 5448, 924, 0},
    {"cboPulse", -1, Combo, "fraPulse", -1, nullptr, 1440, 240, 1050, 288, 0},
    {"txtDutyIn", -1, TextBox, "fraPulse", -1, "1", 4560, 240, 465, 288, H},
    {"Label13", 7, Label, "fraPulse", -1, "Entrée-Porte", 192, 240, 1068, 216, 0},
    {"lblDutyIn", -1, Label, "fraPulse", -1, "Délai min. du signal ( sec )", 2640, 240, 1908, 216, H},
    {"fraTempC", -1, Frame, "fraAllConfig", -1, "Température ( °C )", 192, 1068, 5100, 924, 0},
    {"txtDIPSW", 3, TextBox, "fraTempC", -1, "0", 3072, 306, 300, 288, H},
    {"txtDIPSW", 2, TextBox, "fraTempC", -1, "15", 3552, 306, 300, 288, H},
    {"txtColdTemp", 0, TextBox, "fraTempC", -1, "-25", 144, 300, 660, 300, 0},
    {"chk2ndDelayEnable", -1, CheckBox, "fraTempC", -1, "Activer le 2nd temps", 1032, 323, 1935, 255, 0},
    {"lblIdleTempC", 0, Label, "fraTempC", -1, "Min", 1320, 600, 375, 255, 0},
    {"lblTimeSeparate", -1, Label, "fraTempC", -1, ":", 3432, 342, 96, 216, H},
    {"lbl2ndDelayUnit", -1, Label, "fraTempC", -1, "(MM:SS)", 3912, 342, 708, 216, H},
    {"fraDevice", -1, Frame, "fraAllConfig", -1, nullptr, 240, 240, 6576, 735, 0},
    {"cboDevice", -1, Combo, "fraDevice", -1, nullptr, 36, 420, 1164, 288, HD},
    {"txtIdleSpeed", -1, TextBox, "fraDevice", -1, "800", 1656, 234, 684, 288, 0},
    {"txtDIPSW", 0, TextBox, "fraDevice", -1, "15", 4824, 234, 300, 288, 0},
    {"txtDIPSW", 1, TextBox, "fraDevice", -1, "0", 4344, 234, 300, 288, 0},
    // fit: a full line high (design 180).
    {"lblRPM", -1, Label, "fraDevice", -1, "RPM", 156, 288, 1416, 210, 0},
    {"Label13", 2, Label, "fraDevice", -1, "(MM:SS)", 5304, 270, 780, 216, 0},
    {"lblIDleDelay", -1, Label, "fraDevice", -1, "Temps-Ralenti", 2688, 252, 1548, 252, 0},
    {"Label13", 0, Label, "fraDevice", -1, ":", 4680, 270, 96, 216, 0},
    {"fraANInputs", -1, Frame, "fraAllConfig", -1, "Entrées analogiques", 192, 3036, 3108, 2175, 0},
    {"chkStopANInput", 0, CheckBox, "fraANInputs", -1, nullptr, 1440, 1440, 255, 220, 0},
    {"chkANInp", 0, CheckBox, "fraANInputs", -1, "PARK", 1440, 360, 816, 220, 0},
    {"chkAINPInvert", 0, CheckBox, "fraANInputs", -1, nullptr, 1440, 720, 375, 220, 0},
    {"txtAINPLimit", 0, TextBox, "fraANInputs", -1, "6.0", 1440, 1043, 432, 252, 0},
    {"lblStopInput", 1, Label, "fraANInputs", -1, "Arrêt", 120, 1440, 1100, 220, 0},
    {"lblVAINP", 0, Label, "fraANInputs", -1, nullptr, 1812, 1800, 492, 220, 0},
    {"lblAINPSignal", -1, Label, "fraANInputs", -1, "Signal", 120, 1788, 1100, 220, 0},
    {"lblAINPSelect", -1, Label, "fraANInputs", -1, "Sélection", 96, 348, 1100, 216, 0},
    {"lblAINPInvers", -1, Label, "fraANInputs", -1, "Inversion", 108, 720, 1100, 216, 0},
    {"lblAINPLimit", -1, Label, "fraANInputs", -1, "Limite (V)", 120, 1080, 1100, 220, 0},
    {"fraCombinInputs", 1, Frame, "fraAllConfig", -1, "Entrée-Ralentit", 3480, 4512, 2775, 732, 0},
    {"cboIdleInput", -1, Combo, "fraCombinInputs", 1, nullptr, 180, 312, 1212, 288, 0},
};

}  // namespace

// std::size counts the rows at compile time, so adding or removing a row needs no change here. The
// inner frames have no groups of their own and go with the page. When enlarging one, keep it
// inside the 8556 by 5424 outer frame: fraInputPos already reaches 5856 + 2496 = 8352 across, and
// the lower fraCombinInputs frame 4512 + 732 = 5244 down.
const Design_Group Group_fraAllConfig{"fraAllConfig", Rows_fraAllConfig, std::size(Rows_fraAllConfig), true};

}  // namespace config_form
