// Design-time controls of the configuration window, general and multiplex pages: anti-theft,
// input polarity, main outputs, autonomous delay, the start enable box, multiplex and notes.
// One row per control: name, index (-1 outside arrays), kind, container (nullptr: the window),
// container index, caption or text, left, top, width, height in twips, flags.
#include "config_window/frmConfig_form.h"

namespace config_form {

namespace {

// Describes the general and multiplex page controls as constant tables, each wrapped in a Group_
// constant that hands its name, rows and row count to the form builder. The tables sit in an
// unnamed namespace, so other files reach the rows only through those constants. A container row
// comes before the rows placed in it. Parents are matched by name string and index, which the
// compiler can't check, so renaming a frame means changing its children's rows too.
const Design_Control Rows_fraAntivol[] = {
    {"fraAntivol", -1, Frame, nullptr, -1, "Antivol", 204, 1008, 3972, 1176, H},
    {"cboAntivolInput", -1, Combo, "fraAntivol", -1, nullptr, 240, 360, 1332, 288, 0},
    // Widths and heights below marked "fit" hold their texts in the window's font (the twips of
    // the design were a little short): "Bouton poussoire" whole (design 1692 wide).
    {"chkANTVSwitch", -1, CheckBox, "fraAntivol", -1, "Bouton poussoire", 1680, 360, 1740, 252, 0},
    {"shpSysInfo", 5, Lamp, "fraAntivol", -1, nullptr, 240, 720, 216, 216, H},
    {"shpSysInfo", 6, Lamp, "fraAntivol", -1, nullptr, 3480, 360, 216, 216, 0},
};

const Design_Control Rows_fraInpPolar[] = {
    {"fraInpPolar", -1, Frame, nullptr, -1, "Polarité d'entrées", 252, 7980, 2292, 1000, H},
    {"chkInpPolar", 0, CheckBox, "fraInpPolar", -1, "INP0", 1440, 360, 735, 220, 0},
    {"lblInpPolar", -1, Label, "fraInpPolar", -1, "Négative", 120, 360, 975, 220, 0},
    // fit: "(Positive si non sélectionnée)" on one line (design 2124 wide).
    {"lblInpPolComment", -1, Label, "fraInpPolar", -1, nullptr, 132, 660, 2700, 216, 0},
};

// Captions on the left pair with controls near 2400 by their top values: "Accessoire" at 1080 goes
// with chkAsAccessory at 1080, "Signal" at 1800 with the lamp at 1800. Move both halves of a pair
// together.
const Design_Control Rows_fraGenConfig[] = {
    {"fraGenConfig", -1, Frame, nullptr, -1, "Sorties principaux", 180, 8928, 2976, 2556, 0},
    {"chkRelActive", 0, CheckBox, "fraGenConfig", -1, nullptr, 2400, 720, 255, 192, 0},
    {"chkAsAccessory", 0, CheckBox, "fraGenConfig", -1, nullptr, 2400, 1080, 255, 192, 0},
    {"chkStartRelay", 0, CheckBox, "fraGenConfig", -1, nullptr, 2400, 1470, 255, 192, HD},
    {"shpRelState", 0, Lamp, "fraGenConfig", -1, nullptr, 2400, 1800, 192, 192, 0},
    {"lblRelSelect", -1, Label, "fraGenConfig", -1, "Sélection", 240, 708, 1100, 192, 0},
    // fit: a full line high (design 192).
    {"lblAsAccessory", -1, Label, "fraGenConfig", -1, "Accessoire", 240, 1080, 1100, 210, 0},
    {"lblRelSignal", -1, Label, "fraGenConfig", -1, "Signal", 240, 1800, 1100, 210, 0},
    {"lblRelay", -1, Label, "fraGenConfig", -1, "Relais", 240, 360, 1100, 192, 0},
    {"lblRelayNo", 0, Label, "fraGenConfig", -1, "1", 2268, 348, 492, 192, 0},
    {"lblStartRelay", -1, Label, "fraGenConfig", -1, "Démarrage", 240, 1440, 1100, 210, 0},
    {"lblWireColorTitle", -1, Label, "fraGenConfig", -1, "Couleur-fil", 228, 2160, 1100, 192, 0},
    {"lblRelWireColor", 0, Label, "fraGenConfig", -1, "(Orange)", 1896, 2160, 1100, 192, 0},
};

// This box stands directly on the window, so its position counts from the window and it needs a
// group of its own.
const Design_Control Rows_chkStartVehEnable[] = {
    {"chkStartVehEnable", -1, CheckBox, nullptr, -1, "Activer le démarrage", 3732, 2544, 5000, 375, H},
};

// The two delay boxes run against their index: element 1 at left 240 is the hours and element 0 at
// 720 the minutes, as the "(HH:MM)" caption shows, with the colon at 612 between them.
const Design_Control Rows_fraAutonomeDelay[] = {
    {"fraAutonomeDelay", -1, Frame, nullptr, -1, "Délai-Autonome", 7068, -12, 3696, 1140, H},
    {"txtAutoHysteresis", -1, TextBox, "fraAutonomeDelay", -1, "3", 2400, 720, 1000, 288, 0},
    {"txtAutonomeDelay", 0, TextBox, "fraAutonomeDelay", -1, "00", 720, 360, 300, 288, 0},
    {"txtAutonomeDelay", 1, TextBox, "fraAutonomeDelay", -1, "00", 240, 360, 300, 288, 0},
    {"lblAutoHysteresis", -1, Label, "fraAutonomeDelay", -1, "Hystérésis (s)", 1200, 720, 1092, 220, 0},
    {"lblAutonomeDelayCount", -1, Label, "fraAutonomeDelay", -1, "00:00:00", 2400, 360, 1000, 220, 0},
    {"lblAutonomeDelayUnit", -1, Label, "fraAutonomeDelay", -1, "(HH:MM)", 240, 720, 732, 220, 0},
    {"lblAutoDelay", -1, Label, "fraAutonomeDelay", -1, "Temps écoulé", 1200, 396, 1200, 192, 0},
    {"Label13", 1, Label, "fraAutonomeDelay", -1, ":", 612, 396, 96, 220, 0},
};

// Frames nest two deep here and each position counts from the direct container. txtResistor
// therefore lies about 504 + 228 + 5280 = 6012 twips from the window's left edge, and moving
// fraMultiplex carries everything with it.
const Design_Control Rows_fraMultiplex[] = {
    {"fraMultiplex", -1, Frame, nullptr, -1, nullptr, 504, 4872, 7452, 2772, H},
    {"fraMTPLex", -1, Frame, "fraMultiplex", -1, "Multiplex", 228, 192, 6975, 1245, 0},
    {"chkShowResValue", -1, CheckBox, "fraMTPLex", -1, "Afficher valeur", 3360, 720, 1815, 375, HD},
    {"chkEnable", -1, CheckBox, "fraMTPLex", -1, "Activer", 240, 360, 1335, 255, 0},
    {"txtResistor", -1, TextBox, "fraMTPLex", -1, "5000", 5280, 345, 615, 285, D},
    {"chkStarterNOActive", -1, CheckBox, "fraMTPLex", -1, "Activer STARTER NO", 240, 840, 2535, 255, HD},
    {"cmdMTPLValidate", -1, Button, "fraMTPLex", -1, "Valider", 5280, 720, 1215, 375, D},
    {"lblNResp", -1, Label, "fraMTPLex", -1, nullptr, 6000, 360, 495, 255, HD},
    {"lblResistor", -1, Label, "fraMTPLex", -1, "Resistor (Ohms)", 3240, 360, 1695, 255, D},
    {"fraNotes", -1, Frame, "fraMultiplex", -1, "Notes", 240, 1560, 6975, 975, 0},
    {"lblPullUpComment", -1, Label, "fraNotes", -1, nullptr, 240, 360, 6495, 495, 0},
};

}  // namespace

// A const object at namespace scope is private to its file by default; the extern declaration in
// the included header is what lets other files link to these groups.
const Design_Group Group_fraAntivol{"fraAntivol", Rows_fraAntivol, std::size(Rows_fraAntivol), true};
const Design_Group Group_fraInpPolar{"fraInpPolar", Rows_fraInpPolar, std::size(Rows_fraInpPolar), true};
const Design_Group Group_fraGenConfig{"fraGenConfig", Rows_fraGenConfig, std::size(Rows_fraGenConfig), true};
const Design_Group Group_chkStartVehEnable{"chkStartVehEnable", Rows_chkStartVehEnable, std::size(Rows_chkStartVehEnable), true};
const Design_Group Group_fraAutonomeDelay{"fraAutonomeDelay", Rows_fraAutonomeDelay, std::size(Rows_fraAutonomeDelay), true};
const Design_Group Group_fraMultiplex{"fraMultiplex", Rows_fraMultiplex, std::size(Rows_fraMultiplex), true};

}  // namespace config_form
