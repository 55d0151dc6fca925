// Design-time controls of the configuration window, reading panel: idle times with their reset
// buttons, idle speed, temperatures, battery voltages.
// One row per control: name, index (-1 outside arrays), kind, container (nullptr: the window),
// container index, caption or text, left, top, width, height in twips, flags.
#include "config_window/frmConfig_form.h"

namespace config_form {

namespace {

const Design_Control Rows_fraAllReading[] = {
    {"fraAllReading", -1, Frame, nullptr, -1, "Lecture ", 10188, 1152, 2500, 7700, 0},
    {"chkShowIdle", -1, CheckBox, "fraAllReading", -1, "Afficher Temps ralenti", 240, 8160, 2028, 204, HD},
    {"fraRPMReading", -1, Frame, "fraAllReading", -1, "Ralenti (RPM)", 150, 3804, 2200, 804, 0},
    {"lblRPMReading", -1, Label, "fraRPMReading", -1, nullptr, 192, 288, 1548, 204, 0},
    {"lblIdlPulses", -1, Label, "fraRPMReading", -1, nullptr, 1356, 528, 756, 192, D},
    {"fraVoltage", 1, Frame, "fraAllReading", -1, "Batterie (V)", 150, 6840, 2200, 684, 0},
    {"lblVoltage", 1, Label, "fraVoltage", 1, nullptr, 192, 288, 1548, 192, 0},
    {"fraTemperature", 1, Frame, "fraAllReading", -1, "Température (°C)", 150, 5400, 2200, 684, 0},
    {"lblTemperature", 1, Label, "fraTemperature", 1, nullptr, 192, 288, 1548, 192, 0},
    {"fraVoltage", 0, Frame, "fraAllReading", -1, "Batterie (V)", 150, 6120, 2200, 684, 0},
    {"lblVoltage", 0, Label, "fraVoltage", 0, nullptr, 192, 288, 1548, 192, 0},
    {"fraIdlTime", -1, Frame, "fraAllReading", -1, "Temps Ralenti", 150, 315, 2200, 3420, 0},
    {"cmdResetIdl", 5, Button, "fraIdlTime", -1, "R", 1428, 2952, 252, 252, 0},
    {"cmdResetAll", -1, Button, "fraIdlTime", -1, "E", 1896, 132, 252, 252, 0},
    {"cmdResetIdl", 0, Button, "fraIdlTime", -1, "R", 1440, 528, 252, 252, 0},
    {"cmdResetIdl", 2, Button, "fraIdlTime", -1, "R", 1440, 1488, 252, 252, 0},
    {"cmdResetIdl", 3, Button, "fraIdlTime", -1, "R", 1440, 1968, 252, 252, 0},
    {"cmdResetIdl", 1, Button, "fraIdlTime", -1, "R", 1428, 1008, 252, 252, 0},
    {"cmdResetIdl", 4, Button, "fraIdlTime", -1, "R", 1440, 2436, 252, 252, 0},
    // fit: a full line high (design 192).
    {"lblIdlTime", 5, Label, "fraIdlTime", -1, "000:00:00:00", 192, 3024, 1068, 210, 0},
    // fit: "Compteur d'entrée" on one line, clear of the reset button below it (design 204,
    // 2784, 1452 wide).
    {"lblIdleTotalTime", 5, Label, "fraIdlTime", -1, "À entrée", 204, 2748, 1850, 204, 0},
    {"lblIdlTime", 0, Label, "fraIdlTime", -1, "000:00:00:00", 192, 576, 1068, 192, 0},
    {"lblIdlTime", 2, Label, "fraIdlTime", -1, "000:00:00:00", 192, 1536, 1068, 192, 0},
    {"lblIdleTotalTime", 2, Label, "fraIdlTime", -1, "Après délai", 192, 1344, 1260, 204, 0},
    {"lblIdlTime", 1, Label, "fraIdlTime", -1, "000:00:00:00", 192, 1056, 1068, 192, 0},
    {"lblIdleTotalTime", 1, Label, "fraIdlTime", -1, "Total", 192, 864, 1260, 204, 0},
    {"lblDateFormat", -1, Label, "fraIdlTime", -1, "(JJJ:HH:MM:SS)", 192, 192, 1260, 192, D},
    {"lblIdleTotalTime", 0, Label, "fraIdlTime", -1, "Normal", 192, 384, 1260, 204, 0},
    {"lblIdlTime", 3, Label, "fraIdlTime", -1, "000:00:00:00", 192, 2016, 1068, 192, 0},
    {"lblIdleTotalTime", 3, Label, "fraIdlTime", -1, "Arrêt", 240, 1800, 1020, 210, 0},
    {"lblIdlTime", 4, Label, "fraIdlTime", -1, "000:00:00:00", 192, 2496, 1068, 192, 0},
    {"lblIdleTotalTime", 4, Label, "fraIdlTime", -1, "En marche", 204, 2304, 1452, 204, 0},
    {"fraTemperature", 0, Frame, "fraAllReading", -1, "Température (°C)", 150, 4680, 2200, 684, 0},
    {"lblTemperature", 0, Label, "fraTemperature", 0, nullptr, 192, 288, 1548, 192, 0},
};

}  // namespace

const Design_Group Group_fraAllReading{"fraAllReading", Rows_fraAllReading, std::size(Rows_fraAllReading), false};

}  // namespace config_form
