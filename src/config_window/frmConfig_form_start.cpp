// Design-time controls of the configuration window, start page: start conditions, anti-start
// and start output ports, start duration, engine pulses, running time, STARTER NO input.
// One row per control: name, index (-1 outside arrays), kind, container (nullptr: the window),
// container index, caption or text, left, top, width, height in twips, flags.
#include "config_window/frmConfig_form.h"

namespace config_form {

namespace {

// Lays out the start page as a flat table that spells out a control tree. The first row is the
// page frame with no container, and each later row names its parent by container name and index. A
// frame is listed before the controls it holds, so reading from top to bottom never meets an
// unknown parent. Positions count from the container's own corner: txtStarterLimit at left 1920
// inside fraStarterNO at 5400 stands 7320 twips from the page's left edge. Names may repeat when
// the index differs, as with lblTSigne 0 and 1, so name and index together identify a control.
const Design_Control Rows_fraStartConfig[] = {
    {"fraStartConfig", -1, Frame, nullptr, -1, "Configuration-Démarrage", 7920, 4560, 8925, 5292, HD},
    {"fraStartConditions", -1, Frame, "fraStartConfig", -1, "Conditions", 240, 1080, 8415, 2052, 0},
    {"txtSTTemperatureMax", -1, TextBox, "fraStartConditions", -1, "200", 6000, 337, 600, 252, 0},
    {"txtSTTemperatureMin", -1, TextBox, "fraStartConditions", -1, "-200", 3480, 337, 600, 252, 0},
    {"txtStartVoltage", -1, TextBox, "fraStartConditions", -1, "12.1", 264, 708, 432, 252, 0},
    {"txtTminErr", -1, TextBox, "fraStartConditions", -1, "-198", 3240, 684, 600, 252, 0},
    {"txtTmaxErr", -1, TextBox, "fraStartConditions", -1, "198", 6000, 720, 600, 252, 0},
    {"chkUseWithExtSensor", -1, CheckBox, "fraStartConditions", -1, "Sonde externe", 1200, 1668, 1452, 220, H},
    {"txtStartVoltage2", -1, TextBox, "fraStartConditions", -1, "12.1", 6000, 1200, 600, 252, 0},
    {"cboBAT2Channel", -1, Combo, "fraStartConditions", -1, nullptr, 1908, 1212, 1236, 288, 0},
    {"lblSTTemperatureMax", -1, Label, "fraStartConditions", -1, "Max. ", 4320, 360, 400, 216, 0},
    {"lblSTTemperatureMin", -1, Label, "fraStartConditions", -1, "Min.", 1428, 360, 396, 216, 0},
    {"lblStartVoltage", -1, Label, "fraStartConditions", -1, "Voltage min. (V)", 120, 348, 1100, 220, 0},
    {"lblTintHyste", -1, Label, "fraStartConditions", -1, "Hystérésis ( °C )", 1440, 720, 1452, 216, 0},
    {"lblTSigne", 0, Label, "fraStartConditions", -1, "(+)", 2748, 732, 396, 216, 0},
    {"lblTSigne", 1, Label, "fraStartConditions", -1, "(-)", 5520, 744, 396, 216, 0},
    {"lblStartVoltage2", -1, Label, "fraStartConditions", -1, "Voltage min. (V)", 4680, 1224, 1332, 220, 0},
    {"lblBat2Channel", -1, Label, "fraStartConditions", -1, "Entrée pour batterie 2", 120, 1224, 1572, 220, 0},
    {"fraCompIGN", -1, Frame, "fraStartConfig", -1, "Port Démarrage", 4680, 4188, 3015, 645, 0},
    {"cboStartPort2", -1, Combo, "fraCompIGN", -1, nullptr, 72, 180, 1260, 288, 0},
    {"chkStartPort2Inversion", -1, CheckBox, "fraCompIGN", -1, "Inversion", 1440, 240, 1092, 252, 0},
    {"fraChargingDelay", -1, Frame, "fraStartConfig", -1, "En marche (min)", 240, 4188, 1935, 645, 0},
    {"txtChargingDelay", -1, TextBox, "fraChargingDelay", -1, "15", 240, 240, 600, 252, 0},
    {"shpSysInfo", 2, Lamp, "fraChargingDelay", -1, nullptr, 1200, 279, 192, 192, 0},
    {"fraStartDuration", -1, Frame, "fraStartConfig", -1, "Démarrage", 240, 3180, 8415, 1100, 0},
    {"txtStartDelay", -1, TextBox, "fraStartDuration", -1, "30", 1320, 283, 540, 288, 0},
    {"txtTryPeriod", -1, TextBox, "fraStartDuration", -1, "30", 7680, 283, 540, 288, 0},
    {"txtNumTry", -1, TextBox, "fraStartDuration", -1, "1", 5400, 283, 540, 288, 0},
    {"txtStartDuration", -1, TextBox, "fraStartDuration", -1, "5", 3132, 285, 540, 288, 0},
    // fit: two full lines high (design 375).
    {"Label13", 6, Label, "fraStartDuration", -1, "Délai (sec)  Max. 60 sec", 240, 240, 975, 390, 0},
    {"Label13", 3, Label, "fraStartDuration", -1, "Durée max. (sec)", 2040, 240, 975, 390, 0},
    {"Label13", 5, Label, "fraStartDuration", -1, "Periode (sec)", 6360, 240, 1215, 390, 0},
    {"Label13", 4, Label, "fraStartDuration", -1, "Nombre d'essais", 4320, 240, 615, 390, 0},
    {"shpSysInfo", 1, Lamp, "fraStartDuration", -1, nullptr, 3720, 312, 192, 192, 0},
    {"fraMotorRotation", -1, Frame, "fraStartConfig", -1, "Impulsions", 2280, 4200, 2415, 645, 0},
    {"txtStartRotation", -1, TextBox, "fraMotorRotation", -1, nullptr, 252, 240, 600, 288, 0},
    {"fraAntiStart", -1, Frame, "fraStartConfig", -1, "Port Anti-démarrage", 2520, 348, 2772, 636, 0},
    {"cboAntiStartPort", -1, Combo, "fraAntiStart", -1, nullptr, 120, 246, 1260, 288, 0},
    {"fraStartOutput2", -1, Frame, "fraStartConfig", -1, "Sortie de démarrage", 228, 360, 2172, 645, 0},
    {"cboStartOutput", -1, Combo, "fraStartOutput2", -1, nullptr, 360, 240, 1260, 288, 0},
    {"fraStarterNO", -1, Frame, "fraStartConfig", -1, "Entrée STARTER NO", 5400, 360, 3252, 645, 0},
    {"chkInvStarterNO", -1, CheckBox, "fraStarterNO", -1, "Inversion", 120, 240, 1095, 255, 0},
    {"txtStarterLimit", -1, TextBox, "fraStarterNO", -1, "6.0", 1920, 225, 615, 252, 0},
    {"lblVAINP", 3, Label, "fraStarterNO", -1, nullptr, 2640, 240, 492, 252, 0},
    {"lblStarterLimit", -1, Label, "fraStarterNO", -1, "Limite (V)", 1200, 240, 732, 252, 0},
};

}  // namespace

// Publishes the table above, which the unnamed namespace otherwise keeps private to this source.
// The row count comes from std::size, so a row can be added or removed without touching this line;
// the array must stay a real array for that, since std::size does not accept a plain pointer. The
// group refers to the static rows, which live as long as the program. The name repeats that of the
// first row, so renaming the page frame means changing both, along with the container field of its
// direct children. The last field is true here but false for the reading panel, so choose it
// afresh when copying a group.
const Design_Group Group_fraStartConfig{"fraStartConfig", Rows_fraStartConfig, std::size(Rows_fraStartConfig), true};

}  // namespace config_form
