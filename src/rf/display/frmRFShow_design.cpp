// The RF display's design-time form: the menus and the controls as rows
// (platform/forms/design_table.h) in the form's order, with the status bars, the timers and the
// dialog between them in code, then the design controls' handlers.
#include "rf/display/frmRFShow.h"

#include "platform/forms/design_table.h"

namespace {

using namespace forms::design;
using forms::vbBlack;
using forms::vbWhite;
using D = frmRFShow::Design;

// clang-format off
const Design_Control Rows_Menus[] = {
    // name             index kind  container         #   caption               flags
    {"mnuRFShow",          0, Menu, nullptr,          -1, "Quitter",            0, 0, 0, 0, 0},
    {"mnuInternet",       -1, Menu, nullptr,          -1, "Internet",           0, 0, 0, 0, 0},
    {"mnuNetLogin",        0, Menu, "mnuInternet",    -1, "Nouvel utilisateur", 0, 0, 0, 0, 0},
    {"mnuCompilation",    -1, Menu, nullptr,          -1, "Compilation",        0, 0, 0, 0, H},
    {"mnuCompilFrom",      0, Menu, "mnuCompilation", -1, "Écran",              0, 0, 0, 0, 0},
    {"mnuSorting",        -1, Menu, nullptr,          -1, "Trier",              0, 0, 0, 0, 0},
    {"mnuSortMode",        0, Menu, "mnuSorting",     -1, "Non trier",          0, 0, 0, 0, 0},
    {"mnuSimulation",     -1, Menu, nullptr,          -1, "Visualisation",      0, 0, 0, 0, 0},
    {"mnuSimAction",       0, Menu, "mnuSimulation",  -1, "Désactiver",         0, 0, 0, 0, 0},
    {"mnuSimAction",       1, Menu, "mnuSimulation",  -1, "Activer",            0, 0, 0, 0, 0},
    // Pop-up menus: the vehicle's, and the notification icon's.
    {"mnuVehProcess",     -1, Menu, nullptr,          -1, "Véhicule",           0, 0, 0, 0, H},
    {"mnuVehDelete",      -1, Menu, "mnuVehProcess",  -1, "Effacer",            0, 0, 0, 0, 0},
    {"mnuPopupSys",       -1, Menu, nullptr,          -1, "Système",            0, 0, 0, 0, H},
    {"mnuSysAction",       0, Menu, "mnuPopupSys",    -1, "&Restaurer",         0, 0, 0, 0, 0},
};

const Design_Control Rows_Controls[] = {
    // name          index kind     container       #   text   left          top          width          height          flags look
    // The grid's view and the grid itself (frmRFShow.cpp places them), with its scroll bars.
    {"picGridView",    -1, Picture, nullptr,        -1, nullptr,          0,           0,         12000,           6000, 0, BORDERLESS},
    {"picGrid",        -1, Picture, "picGridView",  -1, nullptr,          0,           0,         12000,           6000, 0, BORDERLESS},
    {"vsbGrid",        -1, VScroll, nullptr,        -1, nullptr,          0,           0,           255,           1575, H},
    {"hsbGrid",        -1, HScroll, nullptr,        -1, nullptr,          0,           0,           255,           1575, H},
    // The design cell: a bordered label (bold marks the selected vehicle) and its lamp.
    {"lblVeh",          0, Label,   "picGrid",      -1, "0",    D::Cell_Left, D::Cell_Top, D::Cell_Width,  D::Cell_Height, H, BORDER | CENTRE | PLAIN, vbBlack, vbWhite},
    {"shpStatus",       0, Lamp,    "picGrid",      -1, nullptr, D::Lamp_Left, D::Cell_Top, D::Lamp_Size,    D::Lamp_Size, H, 0,                      No_Color, vbWhite},
    // Over the empty grid, where the cells go.
    {"lblEmptyPage",   -1, Label,   "picGrid",      -1, nullptr, D::Cell_Left, D::Cell_Top,          9000,            480, H, WRAP | PLAIN},
    {"lstSortVeh",     -1, List,    nullptr,        -1, nullptr,          0,           0,          1215,           1035, H, SORTED},
    // The repeater lamps' strip (the lamps are made for the master's PAN count) and the
    // network folder's lamp.
    {"picPanStatus",   -1, Picture, nullptr,        -1, nullptr,          0,           0,          3000,            240, 0, BORDERLESS},
    {"shpPanStatus",    0, Lamp,    "picPanStatus", -1, nullptr,         30,          30,           165,            165, H},
    {"lblPANStatus",    0, Label,   "picPanStatus", -1, "PAN1",         245,           0,           500,            225, H},
    {"picNetFdrStat",  -1, Picture, nullptr,        -1, nullptr,        120,         120,           240,            230, H, BORDERLESS},
    {"shpNetFdr",      -1, Lamp,    "picNetFdrStat", -1, nullptr,        20,          20,           180,            180, 0},
};
// clang-format on

const Design_Group Group_Menus{"menus", Rows_Menus, std::size(Rows_Menus), false};
const Design_Group Group_Controls{"controls", Rows_Controls, std::size(Rows_Controls), false};

}  // namespace

using namespace forms;

void frmRFShow::Form_Design() {
    setCaption(QString::fromUtf8("Surveillance de véhicules"));
    Move(1200, 900, 12000, 8400);
    setKeyPreview(true);
    design::Build_Group(*this, Group_Menus);

    // Bars aligned to the bottom stack upwards in creation order: the values first, then their
    // headings, so that each heading stands above its value.
    for (int bar : {1, 0, 3, 2}) {
        StatusBar& s = staRFShow.create(bar);
        s.setAlign(2);
        s.setHeight(Design::Bar_Height);
        const int panels = bar < 2 ? 11 : 6;
        while (s.PanelCount() < panels) s.AddPanel();  // a new bar may come with one panel
        if (bar >= 2) s.setVisible(false);
    }

    design::Build_Group(*this, Group_Controls);
    for (ScrollBar* bar : {&vsbGrid.get(), &hsbGrid.get()}) {
        bar->setMin(0);
        bar->setMax(0);
    }

    Timer& watchdog = tmrMonitoring.create();
    watchdog.setInterval(60000);
    watchdog.setEnabled(false);
    Timer& clock = tmrSimulationClock.create();
    clock.setInterval(2000);
    clock.setEnabled(false);
    Timer& monitor = tmrVehMonitor.create();
    monitor.setInterval(2000);
    monitor.setEnabled(false);
    Timer& devices = tmrDeviceWatch.create();
    devices.setInterval(1000);
    devices.setEnabled(false);
    dlgCompile.create();

    Bind_Design_Events();
}

void frmRFShow::Bind_Design_Events() {
    // Elements made later copy the handlers of element 0.
    mnuRFShow(0).Click = [this](int Index) { mnuRFShow_Click(Index); };
    mnuNetLogin(0).Click = [this](int Index) { mnuNetLogin_Click(Index); };
    mnuCompilFrom(0).Click = [this](int Index) { mnuCompilFrom_Click(Index); };
    mnuSortMode(0).Click = [this](int Index) { mnuSortMode_Click(Index); };
    mnuSysAction(0).Click = [this](int Index) { mnuSysAction_Click(Index); };
    for (int i : {0, 1}) mnuSimAction(i).Click = [this](int Index) { mnuSimAction_Click(Index); };
    mnuVehDelete->Click = [this] { mnuVehDelete_Click(); };

    for (ScrollBar* bar : {&vsbGrid.get(), &hsbGrid.get()}) {
        bar->Change = [this] { Grid_Scrolled(); };
        bar->Scroll = [this] { Grid_Scrolled(); };
    }
    // A click on the grid's background is a click on the window's background.
    picGridView->Click = [this] { Form_Click(); };
    picGrid->Click = [this] { Form_Click(); };
    lblVeh(0).MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        lblVeh_MouseDown(Index, Button, Shift, X, Y);
    };
    lblVeh(0).DblClick = [this](int Index) { lblVeh_DblClick(Index); };

    tmrMonitoring->Tick = [this] { tmrMonitoring_Timer(); };
    tmrSimulationClock->Tick = [this] { tmrSimulationClock_Timer(); };
    tmrVehMonitor->Tick = [this] { tmrVehMonitor_Timer(); };
    tmrDeviceWatch->Tick = [this] { Poll_Serial_Devices(); };
}
