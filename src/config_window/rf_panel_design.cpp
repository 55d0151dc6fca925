// The RF panel's controls as rows (platform/forms/design_table.h), in the order they are made:
// the network analysis frame with the vehicle lists, the remote vehicle link, the idle counters,
// the scan times and the savings; the diagnostics frame; the signal strength frame. Places and
// sizes in twips inside the container. The controls are added at run time (the editions without
// RF remove them again); their texts in the interface language come from the language step.
#include "config_window/rf_panel_design.h"

#include "platform/forms/design_table.h"
#include "platform/forms/vbconst.h"

#include <iterator>

namespace RFPanel {

namespace {

using namespace forms::design;

// A bordered value: flat, fixed single border.
constexpr unsigned Value = BORDER | FLAT;
// A count or a reading: a bordered value, centred.
constexpr unsigned Count = BORDER | FLAT | CENTRE;
const long Heading_Blue = forms::QBColor(9);
constexpr long Face = forms::vbButtonFace;

// The scan time boxes (330 x 252) show two digits whole in the window's font; the rows' titles
// (1900), hints (750) and the signal percentage (650) fit their longest texts ("Durée de
// balayage", "(MM:SS)", "00.0 %"). A bordered value 240 high shows its digits wherever its
// edges fall on the pixels.
// clang-format off
const Design_Control Rows_Analysis[] = {
    // name               index kind      container        #   text                   left  top   width height flags look               fore          back
    {"fraRFAnalyze",        -1, Frame,    nullptr,         -1, "Analyse du réseau",       0,    0, 8200, 4606, H, BOLD,              Heading_Blue},
    {"fraListScan",         -1, Frame,    "fraRFAnalyze",  -1, "Liste des véhicules",   150,  250, 3250, 2804, 0, BOLD},
    {"chkReactivateScan",   -1, CheckBox, "fraListScan",   -1, "Barrer",               1950,  250,  800,  220, 0},
    {"cmdWakeupScan",       -1, Button,   "fraListScan",   -1, nullptr,                 150,  250, 1000,  252, 0},
    {"cmdStopCheckRF",      -1, Button,   "fraListScan",   -1, nullptr,                1200,  250,  600,  252, 0},
    {"lstVehicles",         -1, List,     "fraListScan",   -1, nullptr,                 150,  582, 1400, 1580, 0},
    {"lstSleepVehicles",    -1, List,     "fraListScan",   -1, nullptr,                1600,  582, 1400, 1580, 0},
    {"lblListCount",        -1, Label,    "fraListScan",   -1, "0",                     150, 2212,  500,  220, 0, Count,             No_Color,     Face},
    {"lblListCount2",       -1, Label,    "fraListScan",   -1, "0",                    1600, 2212,  500,  220, 0, Count,             No_Color,     Face},
    {"lblListCountTot",     -1, Label,    "fraListScan",   -1, "0",                     150, 2482,  500,  220, 0, Count,             No_Color,     Face},
    {"lblListCount2Tot",    -1, Label,    "fraListScan",   -1, "0",                    1600, 2482,  500,  220, 0, Count,             No_Color,     Face},
    {"lblVehKey",           -1, Label,    "fraListScan",   -1, "[Clé]",                 700, 2212,  600,  220, D, BORDERLESS | FLAT, No_Color,     Face},
    {"lblVehKeyless",       -1, Label,    "fraListScan",   -1, "[Sans Clé]",           2150, 2212,  800,  220, D, BORDERLESS | FLAT, No_Color,     Face},
    {"fraRFStatus",         -1, Frame,    "fraRFAnalyze",  -1, "État de la connection",3550,  250, 1850, 1342, 0, BOLD},
    {"cmdConnectRF",        -1, Button,   "fraRFStatus",   -1, "Connecter",             150,  250, 1500,  252, 0},
    {"lblRFConnectVeh",     -1, Label,    "fraRFStatus",   -1, "",                      150,  602, 1500,  220, 0, Value},
    {"lblRFConnected",      -1, Label,    "fraRFStatus",   -1, "",                      150,  922, 1500,  220, 0, Value},
    {"fraRFIdleTimes1",     -1, Frame,    "fraRFAnalyze",  -1, "Temps ralenti",         150, 3204, 7900, 1252, 0, BOLD},
    {"cmdDoScan",           -1, Button,   "fraRFIdleTimes1", -1, nullptr,               150,  250, 2200,  252, 0},
    // The five counters, then the vehicle at the left (element 5).
    {"lblRFIdleName0",      -1, Label,    "fraRFIdleTimes1", -1, nullptr,              1418,  652, 1068,  220, 0, BORDERLESS},
    {"lblRFIdleTimes0",     -1, Label,    "fraRFIdleTimes1", -1, nullptr,              1418,  882, 1068,  220, 0, Count},
    {"lblRFIdleName1",      -1, Label,    "fraRFIdleTimes1", -1, nullptr,              2686,  652, 1068,  220, 0, BORDERLESS},
    {"lblRFIdleTimes1",     -1, Label,    "fraRFIdleTimes1", -1, nullptr,              2686,  882, 1068,  220, 0, Count},
    {"lblRFIdleName2",      -1, Label,    "fraRFIdleTimes1", -1, nullptr,              3954,  652, 1068,  220, 0, BORDERLESS},
    {"lblRFIdleTimes2",     -1, Label,    "fraRFIdleTimes1", -1, nullptr,              3954,  882, 1068,  220, 0, Count},
    {"lblRFIdleName3",      -1, Label,    "fraRFIdleTimes1", -1, nullptr,              5222,  652, 1068,  220, 0, BORDERLESS},
    {"lblRFIdleTimes3",     -1, Label,    "fraRFIdleTimes1", -1, nullptr,              5222,  882, 1068,  220, 0, Count},
    {"lblRFIdleName4",      -1, Label,    "fraRFIdleTimes1", -1, nullptr,              6490,  652, 1068,  220, 0, BORDERLESS},
    {"lblRFIdleTimes4",     -1, Label,    "fraRFIdleTimes1", -1, nullptr,              6490,  882, 1068,  220, 0, Count},
    {"lblRFIdleName5",      -1, Label,    "fraRFIdleTimes1", -1, nullptr,               150,  652, 1068,  220, 0, BORDERLESS},
    {"lblRFIdleTimes5",     -1, Label,    "fraRFIdleTimes1", -1, nullptr,               150,  882, 1068,  220, 0, Count},
    // The scan period and the key duration as minutes : seconds.
    {"fraRFParams1",        -1, Frame,    "fraRFAnalyze",  -1, "Paramètres de balayage",3550, 1692, 4500, 1010, 0, BOLD},
    {"lblRFScanPeriod",     -1, Label,    "fraRFParams1",  -1, "Périod de balayage",    150,  250, 1900,  220, 0},
    {"txtRFScanPeriod0",    -1, TextBox,  "fraRFParams1",  -1, "00",                   2590,  250,  330,  252, 0, FLAT | CENTRE},
    {"txtRFScanPeriod1",    -1, TextBox,  "fraRFParams1",  -1, "01",                   2150,  250,  330,  252, 0, FLAT | CENTRE},
    {"lbl2Points0",         -1, Label,    "fraRFParams1",  -1, ":",                    2485,  250,  100,  220, D, BORDERLESS | CENTRE},
    {"lbl2Points1",         -1, Label,    "fraRFParams1",  -1, ":",                    2485,  590,  100,  220, D, BORDERLESS | CENTRE},
    {"txt0KeyDuration0",    -1, TextBox,  "fraRFParams1",  -1, "10",                   2590,  590,  330,  252, 0, FLAT | CENTRE},
    {"txt0KeyDuration1",    -1, TextBox,  "fraRFParams1",  -1, "00",                   2150,  590,  330,  252, 0, FLAT | CENTRE},
    {"lblTimeHint0",        -1, Label,    "fraRFParams1",  -1, "(MM:SS)",              2970,  250,  750,  220, D, BORDERLESS | CENTRE},
    {"lblTimeHint1",        -1, Label,    "fraRFParams1",  -1, "(MM:SS)",              2970,  590,  750,  220, D, BORDERLESS | CENTRE},
    {"lbl0KeyDuration",     -1, Label,    "fraRFParams1",  -1, "Durée",                 150,  590, 1900,  220, 0, BORDERLESS},
    // The idle files' saving.
    {"cmdRFSaveFile",       -1, Button,   "fraRFAnalyze",  -1, "Save",                 3550, 2802, 2400,  252, 0},
    {"cmdSpecificSave",     -1, Button,   "fraRFAnalyze",  -1, "Selective Save",       6100, 2802, 1950,  252, 0},
    // The cycle's elapsed time beside the scan period ("MM:SS"), wide enough for its digits
    // beside the label's own margin, so that they show on one line in the box's middle.
    {"lblElapsed",          -1, Label,    "fraRFParams1",  -1, "",                     3770,  250,  600,  220, D, Count},
};

const Design_Control Rows_Diagnostic[] = {
    {"fraRFDiagnostic",     -1, Frame,    nullptr,         -1, "Diagnostiques",           0,    0, 8200, 1700, H, BOLD,              Heading_Blue},
    {"fraPAN_PC",           -1, Frame,    "fraRFDiagnostic", -1, "PAN-Ordinateur",      150,  250, 5000,  600, 0, BOLD},
    {"lblPANNo",            -1, Label,    "fraPAN_PC",     -1, "ID",                    150,  250,  180,  220, 0, BORDERLESS},
    {"lblNumPANs",          -1, Label,    "fraPAN_PC",     -1, "",                      630,  250,  800,  240, 0, Value},
    {"chkRFPAN",            -1, CheckBox, "fraPAN_PC",     -1, "PAN",                  1730,  250,  700,  220, D, RIGHT},
    {"chkRFMasterPAN",      -1, CheckBox, "fraPAN_PC",     -1, "PAN-Master",           2730,  250, 1200,  220, D, RIGHT},
    {"cmdDiagnostic",       -1, Button,   "fraRFDiagnostic", -1, "Vérifier",           5450,  450, 1200,  252, 0},
    // The repeaters' labels and lamps: element 0 here, the others made for the PAN count.
    {"fraSlavePANs",        -1, Frame,    "fraRFDiagnostic", -1, "PAN-Répétiteur",      150,  950, 5000,  600, 0, BOLD},
    {"lblSlavePAN0",        -1, Label,    "fraSlavePANs",  -1, "PAN  1",                150,  250,  600,  220, H, BORDERLESS},
    {"shpPANStatus",        -1, Lamp,     "fraSlavePANs",  -1, nullptr,                 810,  250,  192,  192, H},
};

const Design_Control Rows_Signal[] = {
    {"fraRFSignal",         -1, Frame,    "fraRFAnalyze",  -1, "Intensité",            5550,  250, 2500, 1342, 0, BOLD},
    {"cmdGetSignal",        -1, Button,   "fraRFSignal",   -1, "Activer",               150,  250, 1600,  252, 0},
    {"cboSignalDevice",     -1, Combo,    "fraRFSignal",   -1, nullptr,                 150,  602, 1600,  330, 0, PLAIN,             No_Color,     forms::vbWindowBackground},
    // The bar gives up what the percentage needs, so the frame keeps its width.
    {"prgSignal",           -1, Progress, "fraRFSignal",   -1, nullptr,                 150, 1032, 1450,  252, 0},
    {"lblSignal",           -1, Label,    "fraRFSignal",   -1, "00.0 %",               1650, 1032,  650,  240, 0, Count,             No_Color,     Face},
};
// clang-format on

const Design_Group Group_Analysis{"fraRFAnalyze", Rows_Analysis, std::size(Rows_Analysis), false};
const Design_Group Group_Diagnostic{"fraRFDiagnostic", Rows_Diagnostic, std::size(Rows_Diagnostic), false};
const Design_Group Group_Signal{"fraRFSignal", Rows_Signal, std::size(Rows_Signal), false};

const Design_Group* const Groups[] = {&Group_Analysis, &Group_Diagnostic, &Group_Signal};

}  // namespace

void Add_Panel_Controls(forms::Form& form) {
    for (const Design_Group* group : Groups) Add_Group(form, *group);
}

QStringList Panel_Control_Names() {
    QStringList names;
    for (const Design_Group* group : Groups)
        for (std::size_t i = 0; i < group->count; ++i) names << QString::fromLatin1(group->rows[i].name);
    return names;
}

}  // namespace RFPanel
