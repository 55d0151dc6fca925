/*
 * Builds the RF controls on a host form at run time, then captions, resizes and removes them. The
 * host must be given first. The build runs once: it adds the design rows, finds the controls by
 * name, stores their pointers in the shared Panel_Controls and keeps six built sizes. The two
 * layouts work from those sizes, so they need the build before them. Repeater labels and lamps
 * above element 0 come and go with the PAN count. Removal by name also clears the stored pointers
 * to controls that are gone, which is what the null checks throughout the code rely on.
 */
#include "config_window/rf_panel.h"

#include "config/rf_globals.h"
#include "link/modKestrelOn_status.h"
#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "config_window/rf_panel_design.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/rf_display_port.h"
#include "shell/clsTools.h"
#include "shell/modErrorLog.h"
#include "texts/clsLanguageProcess.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

namespace RFPanel {

namespace {

// The controls themselves (Controls()) and the button colour are kept by rf_panel_controls.cpp,
// below this file.
forms::Form& (*g_host)() = nullptr;  // wiring, set once at start-up: not reset with the globals
bool g_built = false;
// Width then height of fraRFAnalyze (0, 1), fraListScan (2, 3) and lstVehicles (4, 5). Zeros until
// the build fills it.
std::array<float, 6> g_full_layout_sizes{};

const GlobalReset reset_panel([] {
    g_built = false;
    g_full_layout_sizes = {};
});

using forms::Control;

// Calls the wired function on each use, so no reference to the form is kept here.
forms::Form& host() {
    if (!g_host) throw std::logic_error("the RF panel's host window was not given at start-up");
    return g_host();
}

// Adds one control through the configuration window's run-time factory. A failed add (a name
// already in use) leaves the variable as it was.
Control* add(Control*& var, const char* type_name, const QString& name, Control* container) {
    // When the add fails but var already holds a control, that control is returned, so the caller
    // applies its settings to it again instead of stopping.
    if (Control* c = host().Add_Form_Control(QString::fromLatin1(type_name), name, container)) var = c;
    return var;
}

void size(Control* c, double w, double h) {
    if (!c) return;
    c->setWidth(w);
    c->setHeight(h);
}
void at(Control* c, double left, double top) {
    if (!c) return;
    c->setLeft(left);
    c->setTop(top);
}
void right_of(Control* a, Control* b, double gap) {
    if (a && b) Tools().PlaceHorizontal(*a, *b, static_cast<float>(gap));
}
void below(Control* a, Control* b, double gap) {
    if (a && b) Tools().PlaceVertical(*a, *b, static_cast<float>(gap));
}
// A missing control counts as 0, so a frame sized from it gets the margin alone.
double right_edge(Control* c) { return c ? c->Left() + c->Width() : 0; }
double bottom(Control* c) { return c ? c->Top() + c->Height() : 0; }

void caption(Control* c, const QString& text) {
    if (c) c->setCaption(text);
}
void show(Control* c) {
    if (c) c->setVisible(true);
}

void trace(const QString& text) { modErrorLog::Write_Scan_History_Log(text); }

// Every variable of the panel with the name of the control it holds.
template <class Visit>
void for_each_variable(Panel_Controls& c, Visit visit) {
    // The two txtRFScanPeriod and two txt0KeyDuration boxes are listed here and visited again as
    // array elements below: two variables hold the same control, and both have to be filled and
    // cleared. A variable left out of this function is neither bound by the build nor cleared on
    // removal.
    const std::pair<const char*, Control**> single[] = {
        {"fraRFAnalyze", &c.fraRFAnalyze},     {"fraRFStatus", &c.fraRFStatus},
        {"fraRFParams1", &c.fraRFParams1},     {"fraRFIdleTimes1", &c.fraRFIdleTimes1},
        {"fraListScan", &c.fraListScan},       {"fraRFDiagnostic", &c.fraRFDiagnostic},
        {"fraPAN_PC", &c.fraPAN_PC},           {"fraSlavePANs", &c.fraSlavePANs},
        {"fraRFSignal", &c.fraRFSignal},       {"lblRFScanPeriod", &c.lblRFScanPeriod},
        {"lbl0KeyDuration", &c.lbl0KeyDuration}, {"lblPANNo", &c.lblPANNo},
        {"lblVehKey", &c.lblVehKey},           {"lblVehKeyless", &c.lblVehKeyless},
        {"cmdConnectRF", &c.cmdConnectRF},     {"cmdStopCheckRF", &c.cmdStopCheckRF},
        {"cmdDoScan", &c.cmdDoScan},           {"cmdWakeupScan", &c.cmdWakeupScan},
        {"lstVehicles", &c.lstVehicles},       {"lstSleepVehicles", &c.lstSleepVehicles},
        {"cmdDiagnostic", &c.cmdDiagnostic},   {"cmdGetSignal", &c.cmdGetSignal},
        {"cboSignalDevice", &c.cboSignalDevice}, {"cmdRFSaveFile", &c.cmdRFSaveFile},
        {"cmdSpecificSave", &c.cmdSpecificSave}, {"txtRFScanPeriod0", &c.txtRFScanPeriod0},
        {"txtRFScanPeriod1", &c.txtRFScanPeriod1}, {"txt0KeyDuration0", &c.txt0KeyDuration0},
        {"txt0KeyDuration1", &c.txt0KeyDuration1}, {"lblListCount", &c.lblListCount},
        {"lblListCount2", &c.lblListCount2},   {"lblListCountTot", &c.lblListCountTot},
        {"lblListCount2Tot", &c.lblListCount2Tot}, {"lblRFConnectVeh", &c.lblRFConnectVeh},
        {"lblRFConnected", &c.lblRFConnected}, {"lblElapsed", &c.lblElapsed},
        {"lblSignal", &c.lblSignal},           {"prgSignal", &c.prgSignal},
        {"chkReactivateScan", &c.chkReactivateScan}, {"chkRFMasterPAN", &c.chkRFMasterPAN},
        {"chkRFPAN", &c.chkRFPAN},             {"lblNumPANs", &c.lblNumPANs},
    };
    for (const auto& [name, var] : single) visit(QString::fromLatin1(name), *var);
    // Joins the array's name and the index: lbl2Points gives lbl2Points0 and lbl2Points1. With
    // first_bare, element 0 takes the name without a number.
    auto elements = [&visit](const char* name, auto& array, bool first_bare = false) {
        for (size_t i = 0; i < array.size(); ++i)
            visit(first_bare && i == 0 ? QString::fromLatin1(name) : QString::fromLatin1(name) + QString::number(i), array[i]);
    };
    elements("lbl2Points", c.lbl2Points);
    elements("lblTimeHint", c.lblTimeHint);
    elements("txtRFScanPeriod", c.txtRFScanPeriod);
    elements("txt0KeyDuration", c.txt0KeyDuration);
    elements("lblRFIdleTimes", c.lblRFIdleTimes);
    elements("lblRFIdleName", c.lblRFIdleName);
    elements("lblSlavePAN", c.lblSlavePAN);
    elements("shpPANStatus", c.shpPANStatus, true);  // lamp 0 is "shpPANStatus", the others numbered
}

// Builds the panel from its rows (rf_panel_design.cpp) and takes its controls
// into the variables; what the rows do not hold follows: the normal button colour, the signal
// bar's range, the built sizes the full layout goes back to.
void Create_RF_Controls() {
    forms::Form& f = host();
    Add_Panel_Controls(f);
    Panel_Controls& c = Controls();
    // Has to follow Add_Panel_Controls, as it looks the controls up on the form. A name with no
    // control yet, such as lblSlavePAN1, leaves its variable as it was.
    for_each_variable(c, [&f](const QString& name, Control*& var) {
        if (Control* found = f.find_control(name)) var = found;
    });
    // Taken from the freshly built button, before a running activity can give it the active
    // colour.
    if (c.cmdWakeupScan) Set_Normal_Button_Color(c.cmdWakeupScan->BackColor());
    if (auto* bar = dynamic_cast<forms::ProgressBar*>(c.prgSignal)) {
        bar->setScrolling(1);
        bar->setValue(0);
        bar->setMin(0);
        bar->setMax(255);
    }
    auto kept = [](Control* x, bool height) { return x ? static_cast<float>(height ? x->Height() : x->Width()) : 0.f; };
    // RF_Simple_Form and RF_Full_Form read these by index, so the order here must stay in step
    // with them.
    g_full_layout_sizes = {kept(c.fraRFAnalyze, false), kept(c.fraRFAnalyze, true), kept(c.fraListScan, false),
                           kept(c.fraListScan, true),   kept(c.lstVehicles, false), kept(c.lstVehicles, true)};
}

}  // namespace

void Set_Host_Form(forms::Form& (*host_form)()) { g_host = host_form; }

const std::array<float, 6>& Full_Layout_Sizes() { return g_full_layout_sizes; }

void Init_Application() {
    // Only the global reset clears the flag: a call after the panel's removal does not build it
    // again.
    if (g_built) return;  // built once per run
    // Set ahead of the work, so a call arriving during the build returns at once.
    g_built = true;
    // Keeps the RF display window (its repeater lamps go with the panel's).
    RF_Display().Make_Display();
    // Comes before the saved texts are copied, because Set_Caption does nothing while a control's
    // variable is null.
    Create_RF_Controls();
    // Texts the settings file put into the scan time boxes before the boxes existed.
    clsRFControlsSetup& rf = RFControlsSetup();
    Panel_Controls& c = Controls();
    // An empty saved text leaves the row's default. Box 1 stands at the left and holds the
    // minutes, box 0 the seconds, so the defaults read 01:00 for the scan period and 00:10 for the
    // key duration.
    if (!rf.txtRFScanPeriod0.isEmpty()) Set_Caption(c.txtRFScanPeriod0, rf.txtRFScanPeriod0);
    if (!rf.txtRFScanPeriod1.isEmpty()) Set_Caption(c.txtRFScanPeriod1, rf.txtRFScanPeriod1);
    if (!rf.txt0KeyDuration0.isEmpty()) Set_Caption(c.txt0KeyDuration0, rf.txt0KeyDuration0);
    if (!rf.txt0KeyDuration1.isEmpty()) Set_Caption(c.txt0KeyDuration1, rf.txt0KeyDuration1);
    RF_Files_Updating = vb::False;
    rf.Reset_RF_State();
}

// ---- Repeater PAN labels and lamps ------------------------------------------------------------

namespace {

void Add_Label_Control(uint8_t n) {
    // Element 0 comes from the design rows, so only higher ones are made here; the upper bound
    // keeps the array index valid.
    if (n < 1 || n >= Max_Repeater_Lamps) return;
    Control*& l = Controls().lblSlavePAN[n];
    if (!add(l, "VB.Label", QStringLiteral("lblSlavePAN") + QString::number(n), Controls().fraSlavePANs)) return;
    l->setVisible(true);
    // Str puts a space before a positive number, so element 1 reads "PAN  2" with two spaces, like
    // the "PAN  1" of the design row.
    l->setCaption(QStringLiteral("PAN ") + vb::Str(n + 1));
    l->setFontBold(false);
    l->setBorderStyle(0);
    l->setAppearance(1);
    l->setWidth(600);
    l->setHeight(200);
}

void trace_bad_count(int16_t n) {
    trace(QString::fromUtf8("Setup_Slave_PAN_Controls - Erreur en l'adresse du PAN-maître :") + QString::number(n));
}

}  // namespace

void Add_Shape_Control(uint8_t& ShpNo) {
    if (ShpNo < 1 || ShpNo >= Max_Repeater_Lamps) return;
    Control*& s = Controls().shpPANStatus[ShpNo];
    if (!add(s, "VB.Shape", QStringLiteral("shpPANStatus") + QString::number(ShpNo), Controls().fraSlavePANs)) return;
    s->setVisible(true);
    if (auto* shape = dynamic_cast<forms::Shape*>(s)) {
        // In VB's numbering shape 3 is a circle and fill style 0 is solid; without the solid fill
        // the lamp's colour would not show.
        shape->setShape(3);
        shape->setFillStyle(0);
        modKestrelOn::Set_Status_Lamp(*shape, 0);
    }
    s->setWidth(200);
    s->setHeight(200);
}

void Setup_Slave_PAN_Controls(int16_t& PAnNo) {
    Panel_Controls& c = Controls();
    // A count of 1 leaves no repeater to show, so element 0 is hidden; elements added for an
    // earlier, larger count are not touched.
    if (PAnNo == 1) {
        if (c.lblSlavePAN[0]) c.lblSlavePAN[0]->setVisible(false);
        if (c.shpPANStatus[0]) c.shpPANStatus[0]->setVisible(false);
        trace_bad_count(PAnNo);
        return;
    }
    if (PAnNo < 2 || PAnNo > Max_PAN_Count) {
        trace_bad_count(PAnNo);
        return;
    }
    // One PAN of the count has no lamp, and element 0 exists already: a count of 5 adds elements 1
    // to 3, which makes four lamps in all.
    for (uint8_t n = 1; n <= PAnNo - 2; ++n) {
        Add_Label_Control(n);
        Add_Shape_Control(n);
    }
    // Runs upwards because each label is placed from the one before it, and each lamp from its own
    // label. The gap of 60 matches element 0 in the design rows: 150 + 600 + 60 = 810.
    for (size_t n = 1; n <= static_cast<size_t>(PAnNo - 2); ++n) {
        right_of(c.lblSlavePAN[n - 1], c.lblSlavePAN[n], 500);
        right_of(c.lblSlavePAN[n], c.shpPANStatus[n], 60);
    }
    // An earlier count of 1 may have hidden element 0.
    show(c.lblSlavePAN[0]);
    show(c.shpPANStatus[0]);
    // The indicators show the count held in Module_RF_Block, not the PAnNo argument.
    const int16_t pans = Module_RF_Block.RFAD.Vehicle_Number;
    if (c.chkRFMasterPAN) c.chkRFMasterPAN->setValue(Module_RF_Block.RFNP != 0 ? 1 : 0);
    if (c.chkRFPAN) c.chkRFPAN->setValue(pans > 0 ? 1 : 0);
    caption(c.lblNumPANs, QString::number(pans));
}

void Remove_Slave_PAN_Controls(int16_t& nPans) {
    Panel_Controls& c = Controls();
    if (nPans <= 0) return;
    if (nPans == 1) {
        if (c.lblSlavePAN[0]) c.lblSlavePAN[0]->setVisible(false);
        if (c.shpPANStatus[0]) c.shpPANStatus[0]->setVisible(false);
        return;
    }
    // Expects the count given to Setup_Slave_PAN_Controls; a smaller one leaves the higher
    // elements in place. For a count of 2 the loop does not run.
    for (int n = 1; n <= nPans - 2 && n < Max_Repeater_Lamps; ++n) {
        // Controls already gone are passed over.
        vb::Trap([&] { Remove_Form_Control(QStringLiteral("lblSlavePAN") + QString::number(n)); });
        // Trapped apart from the label, so a missing label does not keep the lamp from being
        // removed.
        vb::Trap([&] { Remove_Form_Control(QStringLiteral("shpPANStatus") + QString::number(n)); });
    }
}

void Reset_PAN_Status_Display() {
    Panel_Controls& c = Controls();
    if (c.chkRFMasterPAN) c.chkRFMasterPAN->setValue(0);
    if (c.chkRFPAN) c.chkRFPAN->setValue(0);
    caption(c.lblNumPANs, QString());
    const int16_t pans = Module_RF_Block.RFAD.Vehicle_Number;
    // A master with 4 PANs has elements 0 to 2 reset, in the panel and in the RF display alike.
    if (Module_RF_Block.RFNP != 0 && pans >= 2)
        for (int e = 0; e <= pans - 2 && e < Max_Repeater_Lamps; ++e) Set_Repeater_Lamp(e, 0);
}

// ---- Layouts and removal ------------------------------------------------------------------------

void RF_Simple_Form() {
    Panel_Controls& c = Controls();
    for (Control* x : {c.fraRFParams1, c.fraRFIdleTimes1, c.fraRFStatus, c.fraRFDiagnostic, c.fraRFSignal, c.cmdStopCheckRF})
        if (x) x->setVisible(false);
    // Doubles the built size, not the current one, so a repeated call does not enlarge the list
    // again.
    size(c.lstVehicles, 2 * g_full_layout_sizes[4], 2 * g_full_layout_sizes[5]);
    // Works from the inside out, since each frame is measured from what it holds. With the rows'
    // values the list becomes 2800 wide at left 150, so this frame gets 2950 + 300 = 3250, and the
    // outer one 150 + 3250 + 300 = 3700.
    if (c.fraListScan) {
        c.fraListScan->setWidth(right_edge(c.lstVehicles) + 300);
        c.fraListScan->setHeight(bottom(c.lstVehicles) + 300);
    }
    if (c.fraRFAnalyze) {
        c.fraRFAnalyze->setWidth(right_edge(c.fraListScan) + 300);
        c.fraRFAnalyze->setHeight(bottom(c.fraListScan) + 300);
    }
}

void RF_Full_Form() {
    Panel_Controls& c = Controls();
    for (Control* x : {c.fraRFParams1, c.fraRFIdleTimes1, c.fraRFStatus, c.fraRFDiagnostic, c.cmdStopCheckRF, c.fraRFSignal})
        if (x) x->setVisible(true);
    const auto& k = g_full_layout_sizes;
    size(c.fraRFAnalyze, k[0], k[1]);
    size(c.fraListScan, k[2], k[3]);
    size(c.lstVehicles, k[4], k[5]);
    // Sizes come from the build, but these places are fixed here and differ from the rows, which
    // put fraListScan at 150, 250.
    at(c.fraListScan, 200, 300);
    at(c.cmdWakeupScan, 250, 300);
    // The button has to be in place first, as the list is positioned from it.
    below(c.cmdWakeupScan, c.lstVehicles, 80);
}

void Remove_Form_Control(const QString& name) {
    forms::Form& f = host();
    // Raises an error when the name is unknown, which skips the clean-up below; callers that
    // accept missing controls wrap the call in vb::Trap.
    f.Controls_Remove(name);
    // The controls inside a removed frame go with it: no variable of the panel keeps pointing
    // at a control that is gone.
    const std::vector<Control*> live = f.Controls();
    // Compares addresses only and does not follow var, which may point at a control already
    // destroyed.
    auto forget = [&live](const QString&, Control*& var) {
        if (var && std::find(live.begin(), live.end(), var) == live.end()) var = nullptr;
    };
    for_each_variable(Controls(), forget);
}

// The names come from the design rows. Repeater elements 1 and up are not among them and go with
// their frame, fraSlavePANs.
void Remove_RF_Application_Controls() {
    // The controls inside a frame go with it; the names already gone are passed over.
    for (const QString& name : Panel_Control_Names()) vb::Trap([&] { Remove_Form_Control(name); });
}

// Works from the engine's running state and not from the present captions, so it can be called
// again at any time after a change.
void Show_Activity_Captions() {
    const clsRFControlsSetup& rf = RFControlsSetup();
    Panel_Controls& c = Controls();
    Set_Caption(c.cmdWakeupScan, RF_Caption(rf.RF_WakeupScan_Status() ? "RFStopWakeupScan" : "RFDoWakeupScan"));
    Set_Caption(c.cmdDoScan, RF_Caption(rf.Idle_Read_Running() ? "RFStopScan" : "RFDoScan"));
    Set_Caption(c.cmdGetSignal, RF_Caption(rf.Signal_Poll_Running() ? "RFStopGetSignal" : "RFGetSignal"));
}

}  // namespace RFPanel
