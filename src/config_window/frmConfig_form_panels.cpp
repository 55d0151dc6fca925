// Design-time controls of the configuration window around the pages: application-mode panel,
// versions, information panel, system error, vehicle number, transfer frame and buttons, the
// click-catching frame.
// One row per control: name, index (-1 outside arrays), kind, container (nullptr: the window),
// container index, caption or text, left, top, width, height in twips, flags.
#include "config_window/frmConfig_form.h"

namespace config_form {

namespace {

// Describes the controls around the configuration pages as small constant tables, several with a
// single row, and exposes each as its own group. Buttons placed straight on the window get a group
// each, while panels bring their contents along in the same table. Many texts are starting values
// in the shape of the real data, and a nullptr text leaves the control without one at first.
const Design_Control Rows_cmdAppMode[] = {
    {"cmdAppMode", -1, Button, nullptr, -1, "APP >>", 12600, 3120, 1095, 375, 0},
};

// cmdAPPUpload is an array element, index 0, although it is the only one listed, so it must be
// looked up with that index and not with -1. The combo row has no field for list entries; they
// have to be filled in elsewhere.
const Design_Control Rows_fraAppMode[] = {
    {"fraAppMode", -1, Frame, nullptr, -1, "Application Mode", 11640, 3720, 7095, 975, 0},
    {"cmdAPPUpload", 0, Button, "fraAppMode", -1, "--> MODULE", 3600, 360, 1455, 375, D},
    {"cboAppMode", -1, Combo, "fraAppMode", -1, nullptr, 240, 360, 3135, 315, 0},
};

const Design_Control Rows_fraVersion[] = {
    {"fraVersion", -1, Frame, nullptr, -1, "Version", 3744, 0, 2730, 1425, 0},
    {"lblVersion", 0, Label, "fraVersion", -1, "Hardware", 240, 360, 2175, 255, 0},
    {"lblVersion", 1, Label, "fraVersion", -1, "Software", 240, 840, 2175, 255, 0},
};

// Lamps pair with labels by height: shpSysInfo 0 at 382 belongs to the stop signal, and 3 at 756
// to the autonomous mode at 750. The zeros show the expected formats, a twelve-character vehicle
// number, a year-first date and a time, and the label widths have to hold them.
const Design_Control Rows_fraInfo[] = {
    {"fraInfo", -1, Frame, nullptr, -1, nullptr, 1140, 2460, 8130, 1425, 0},
    {"cmdReset", -1, Button, "fraInfo", -1, "R.A.Z", 6984, 588, 900, 300, D},
    {"lblStopSignal", -1, Label, "fraInfo", -1, "Signal d'arrêt", 4200, 382, 1335, 210, 0},
    {"shpSysInfo", 0, Lamp, "fraInfo", -1, nullptr, 6000, 382, 210, 192, 0},
    {"lblVehicleNumber", -1, Label, "fraInfo", -1, "Numéro de véhicule", 120, 360, 1815, 255, 0},
    {"lblVehNSerie", -1, Label, "fraInfo", -1, "000000000000", 2040, 345, 1860, 220, 0},
    {"shpSysInfo", 3, Lamp, "fraInfo", -1, nullptr, 6012, 756, 216, 192, 0},
    {"lblAutonomeMode", -1, Label, "fraInfo", -1, "Autonome", 4200, 750, 1335, 210, D},
    {"lblInstallDate", -1, Label, "fraInfo", -1, "0000-00-00", 2040, 720, 1020, 220, 0},
    {"lblInstallDateTitle", -1, Label, "fraInfo", -1, "Date d'installation", 120, 735, 1815, 255, 0},
    {"lblInstallTime", -1, Label, "fraInfo", -1, "00:00:00", 3120, 720, 780, 220, 0},
    {"lblAutonomeComment", -1, Label, "fraInfo", -1, nullptr, 4200, 1080, 3615, 210, D},
};

const Design_Control Rows_fraDownUpload[] = {
    {"fraDownUpload", -1, Frame, nullptr, -1, "Téléchargement en cours", 3360, 2160, 2730, 780, H},
    {"prgLoadParam", -1, Progress, "fraDownUpload", -1, nullptr, 120, 360, 2490, 300, 0},
};

// The error label starts without text. Its height of 648 leaves room for three lines at the 210
// twips the page tables use for a full line.
const Design_Control Rows_fraSystemError[] = {
    {"fraSystemError", -1, Frame, nullptr, -1, "État d'erreur", 1728, -24, 2655, 1152, 0},
    {"lblSysError", -1, Label, "fraSystemError", -1, nullptr, 480, 360, 1848, 648, 0},
    {"shpSysInfo", 4, Lamp, "fraSystemError", -1, nullptr, 180, 468, 192, 192, 0},
};

const Design_Control Rows_fraNSerie[] = {
    {"fraNSerie", -1, Frame, nullptr, -1, "Numéro de véhicule", 480, 3840, 2010, 1140, 0},
    {"txtnewNserie", -1, TextBox, "fraNSerie", -1, "XXXXXXXXXXXX", 120, 360, 1740, 288, 0},
};

// This button and cmdDownload are separate groups, so each can be placed without the other.
const Design_Control Rows_cmdUpload[] = {
    {"cmdUpload", -1, Button, nullptr, -1, "-->MODULE", 11160, 708, 1335, 375, D},
};

const Design_Control Rows_cmdDownload[] = {
    {"cmdDownload", -1, Button, nullptr, -1, "-->ORDI", 11676, 240, 1335, 375, D},
};

// The frame has no caption and no children; its use lies in the area it covers, so don't drop it
// as empty.
const Design_Control Rows_fraNone[] = {
    {"fraNone", -1, Frame, nullptr, -1, nullptr, 10320, 4080, 570, 495, H},
};

}  // namespace

// The last value is false for every group in this file and for the menus, but true for the groups
// of the configuration pages. Keep that split when adding a group.
const Design_Group Group_cmdAppMode{"cmdAppMode", Rows_cmdAppMode, std::size(Rows_cmdAppMode), false};
const Design_Group Group_fraAppMode{"fraAppMode", Rows_fraAppMode, std::size(Rows_fraAppMode), false};
const Design_Group Group_fraVersion{"fraVersion", Rows_fraVersion, std::size(Rows_fraVersion), false};
const Design_Group Group_fraInfo{"fraInfo", Rows_fraInfo, std::size(Rows_fraInfo), false};
const Design_Group Group_fraDownUpload{"fraDownUpload", Rows_fraDownUpload, std::size(Rows_fraDownUpload), false};
const Design_Group Group_fraSystemError{"fraSystemError", Rows_fraSystemError, std::size(Rows_fraSystemError), false};
const Design_Group Group_fraNSerie{"fraNSerie", Rows_fraNSerie, std::size(Rows_fraNSerie), false};
const Design_Group Group_cmdUpload{"cmdUpload", Rows_cmdUpload, std::size(Rows_cmdUpload), false};
const Design_Group Group_cmdDownload{"cmdDownload", Rows_cmdDownload, std::size(Rows_cmdDownload), false};
const Design_Group Group_fraNone{"fraNone", Rows_fraNone, std::size(Rows_fraNone), false};

}  // namespace config_form
