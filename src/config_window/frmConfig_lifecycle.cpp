// The configuration window's build: what the start-up makes of the window before it shows it,
// the window's start-up routines and its life-cycle events. Creating the window runs nothing;
// the program's start-up (apps/modKestrelOn_startup.cpp) and the tests' support build it here.
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_lifecycle.h"

#include "config/modRFSubs_address.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/modFormCtrl1.h"
#include "config_window/modKRXCHRUpdate_window.h"
#include "config_window/readings_view.h"
#include "link/frmCommInterface.h"
#include "link/frmInterface.h"
#include "link/modCommunication.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "shell/clsTools.h"
#include "shell/modKestrelOn_exit.h"
#include "shell/modKestrelOn_startup.h"
#include "shell/tray_icon.h"

namespace {

// The run-time controls whose events the window handles, in binding order.
void List_Bound_Controls() {
    clsFormCtrl1& c = FormCtrl1();
    // A reference to the shared list, not a copy: whatever is pushed here is what other callers of
    // Bound_Form_Controls see.
    std::vector<modKestrelOn::Bound_Control>& bindings = modKestrelOn::Bound_Form_Controls();
    // Each entry pairs a control's name with its pointer and a space-separated list of events. The
    // pointer is read from the factory at the moment of the call, so the factory must have made
    // its controls before this runs.
    auto bind = [&bindings](const char* name, forms::Control* control, const char* events) {
        bindings.push_back({QString::fromLatin1(name), control, QString::fromLatin1(events)});
    };
    // Emptied first, so building the window again replaces the entries instead of listing each
    // control twice.
    bindings.clear();
    bind("txtClimTCold", c.txtClimTCold, "Change KeyUp");
    bind("txtClimTHot", c.txtClimTHot, "Change KeyUp");
    bind("chkHotStartByText", c.chkHotStartByText, "Click");
    bind("txtHotStartText", c.txtHotStartText, "Change KeyUp");
    bind("chkAcquiMode", c.chkAcquiMode, "Click");
    bind("chkPulseInpStart", c.chkPulseInpStart, "Click");
    bind("chkPulseInpStop", c.chkPulseInpStop, "Click");
    bind("cmdShowFIDInputs", c.cmdShowFIDInputs, "Click");
    bind("cboStartInput", c.cboStartInput, "Click");
    bind("cboStartOffInput", c.cboStartOffInput, "Click");
    bind("chkWithStartOffInput", c.chkWithStartOffInput, "Click");
    bind("txtSTPDelay", c.txtSTPDelay, "Change KeyUp");
    bind("cboNonRPMInput", c.cboNonRPMInput, "Click");
    bind("cmdAntivolAdvanced", c.cmdAntivolAdvanced, "Click");
    bind("chkAntivolNoInput", c.chkAntivolNoInput, "Click");
    // Listed with no events: the control keeps its place in the binding order, but no handler is
    // named for it.
    bind("chkAntvResetIdle", c.chkAntvResetIdle, "");
    bind("chkAntvDelay2MMode", c.chkAntvDelay2MMode, "Click");
    bind("txtTMRDelay", c.txtTMRDelay, "Change KeyUp");
    bind("txtloBATDelay", c.txtloBATDelay, "Change KeyUp");
    // The relay number is both the name's suffix and the factory's argument, so relay 2 gives
    // chkAsIGNREL2 with the control returned by Set_asIGN_Event(2). Relays count from 1, not 0.
    for (vb::Byte relay = 1; relay <= 3; ++relay)
        bindings.push_back({QStringLiteral("chkAsIGNREL%1").arg(relay), c.Set_asIGN_Event(relay), "Click"});
    for (vb::Byte relay = 1; relay <= 3; ++relay)
        bindings.push_back(
            {QStringLiteral("chkEquipmentREL%1").arg(relay), c.Set_EquipmentRelay(relay), "Click"});
    bind("chkVDNCoolingStart", c.chkVDNCoolingStart, "Click");
    bind("txtVDNStopTin", c.txtVDNStopTin, "Change KeyUp");
    bind("cmdShowKlessStopInput", c.cmdShowKlessStopInput, "Click");
    bind("cboSTPUSEInput", c.cboSTPUSEInput, "Click");
    bind("cmdShowBrakeFrame", c.cmdShowBrakeFrame, "Click");
    bind("cboBRAKEOutput", c.cboBRAKEOutput, "Click");
    bind("cboBRAKEInput", c.cboBRAKEInput, "Click");
    bind("optKlessIGNActiveMode0", c.optKlessIGNActiveMode0, "Click");
    bind("optKlessIGNActiveMode1", c.optKlessIGNActiveMode1, "Click");
}

}  // namespace

// The order matters. The window is loaded before its controls are rearranged, the factory and the
// RF panel are initialised before anything is bound, and the list of bound controls comes last
// because it stores the pointers as they stand then.
frmConfig& Build_Config_Window(bool standard_screen) {
    frmConfig& form = frmConfig_();
    form.Load();
    form.Arrange_Idle_Temperature_Controls();
    FormCtrl1().Init_Application();
    RFPanel::Init_Application();
    // Only the placing of the standard screen is optional; events are bound and listed either way.
    if (standard_screen) FormCtrl1().Setup_Application();
    form.Bind_Runtime_Events();
    List_Bound_Controls();
    return form;
}

// Starts the window's RF state from an empty address and link state, then lists the RF panel's
// controls. The panel's control pointers are copied here, so RFPanel::Init_Application has to come
// first.
void frmConfig::Bind_RF_Panel_Events() {
    Module_RF_Block = modRFSubs::Empty_RF_Address();
    RF_Vehicle_Link = modRFSubs::Empty_RF_Link_State();
    const RFPanel::Panel_Controls& p = RFPanel::Controls();
    // Assigning the whole list drops earlier entries, so a second call does not pile up
    // duplicates. The four period and duration boxes carry an empty event string.
    modKestrelOn::Bound_RF_Panel_Controls() = {
        {QStringLiteral("cmdConnectRF"), p.cmdConnectRF, QStringLiteral("Click")},
        {QStringLiteral("cmdStopCheckRF"), p.cmdStopCheckRF, QStringLiteral("Click")},
        {QStringLiteral("cmdDoScan"), p.cmdDoScan, QStringLiteral("Click")},
        {QStringLiteral("cmdWakeupScan"), p.cmdWakeupScan, QStringLiteral("Click")},
        {QStringLiteral("lstVehicles"), p.lstVehicles, QStringLiteral("Click")},
        {QStringLiteral("lstSleepVehicles"), p.lstSleepVehicles, QStringLiteral("Click")},
        {QStringLiteral("cmdDiagnostic"), p.cmdDiagnostic, QStringLiteral("Click")},
        {QStringLiteral("cmdGetSignal"), p.cmdGetSignal, QStringLiteral("Click")},
        {QStringLiteral("cboSignalDevice"), p.cboSignalDevice, QStringLiteral("Click")},
        {QStringLiteral("cmdRFSaveFile"), p.cmdRFSaveFile, QStringLiteral("Click")},
        {QStringLiteral("cmdSpecificSave"), p.cmdSpecificSave, QStringLiteral("Click")},
        {QStringLiteral("txtRFScanPeriod0"), p.txtRFScanPeriod0, QString()},
        {QStringLiteral("txtRFScanPeriod1"), p.txtRFScanPeriod1, QString()},
        {QStringLiteral("txt0KeyDuration0"), p.txt0KeyDuration0, QString()},
        {QStringLiteral("txt0KeyDuration1"), p.txt0KeyDuration1, QString()},
    };
    Bind_RF_Command_Events();
}

// Adds a second label and box, index 1, beside those of index 0, and hides the controls of the
// second delay. The first part is skipped unless both index 0 controls are present; the hiding at
// the end happens in either case.
void frmConfig::Arrange_Idle_Temperature_Controls() {
    // The idle temperature boxes join the window with its idle page; until then only the
    // second idle delay is concerned.
    if (find_control(QStringLiteral("lblIdleTempC"), 0) && find_control(QStringLiteral("txtColdTemp"), 0)) {
        // An element that already exists is reused and only a lacking one is loaded, so the
        // routine can run again on the same window.
        forms::Control& label = find_control(QStringLiteral("lblIdleTempC"), 1)
                                    ? ctl(QStringLiteral("lblIdleTempC"), 1)
                                    : Load(QStringLiteral("lblIdleTempC"), 1);
        forms::Control& box = find_control(QStringLiteral("txtColdTemp"), 1)
                                  ? ctl(QStringLiteral("txtColdTemp"), 1)
                                  : Load(QStringLiteral("txtColdTemp"), 1);
        label.setVisible(true);
        box.setVisible(true);
        // Both texts are written on every run that finds the controls, so a repeated call puts 0
        // and 100 back over whatever the boxes held.
        ctl<forms::TextBox>(QStringLiteral("txtColdTemp"), 0).setText(QStringLiteral("0"));
        ctl<forms::TextBox>(QStringLiteral("txtColdTemp"), 1).setText(QStringLiteral("100"));
    }
    lblTimeSeparate->setVisible(false);
    lbl2ndDelayUnit->setVisible(false);
    txtDIPSW(2).setVisible(false);
    txtDIPSW(3).setVisible(false);
}

void frmConfig::Create_Tray_Icon() {
    frmRFShow& rf = frmRFShow_();
    QWidget* config_window = window();
    // Without a window to take it from, the tray gets an empty icon rather than a null pointer
    // being followed.
    const QIcon icon = config_window ? config_window->windowIcon() : QIcon();
    // The callback captures nothing and looks the display up when it is invoked. If that window
    // has been unloaded by then, nothing happens, and no stale reference is used.
    tray::Create_Tray_Icon(rf.window(), icon, [] {
        if (frmRFShow* rf = forms::loaded_instance<frmRFShow>()) rf->Restore_From_Tray();
    });
}

namespace modKestrelOn {

void Add_Interface_Menu_Item() {
    frmConfig& form = frmConfig_();
    // Entry 1 is loaded only the first time; later calls just set its caption and state again.
    forms::MenuItem& item = form.mnuInterface.exists(1) ? form.mnuInterface(1) : form.mnuInterface.Load(1);
    item.setCaption(QStringLiteral("Interface Manuel 2"));
    item.setVisible(true);
    item.setEnabled(false);
}

void Add_App_Download_Button() {
    Interface_Listing_Active = vb::False;
    Interface_Window_Open = vb::False;
    // Form_Load sets this same flag, so whichever of the two runs last decides whether
    // Unload_Flagged_Windows will reach the configuration window.
    Config_Window_Loaded = vb::False;
    Comm_Interface_Window_Open = vb::False;
    frmConfig& form = frmConfig_();
    forms::CommandButton& first = form.cmdAPPUpload(0);
    forms::CommandButton& second = form.cmdAPPUpload.exists(1) ? form.cmdAPPUpload(1) : form.cmdAPPUpload.Load(1);
    second.setVisible(true);
    second.setEnabled(true);
    second.setCaption(QStringLiteral("--> ORDI"));
    Tools().PlaceHorizontal(first, second, 200);
}

// A window is unloaded only when its flag is set and a loaded instance is found. Asking for the
// loaded instance, instead of calling an accessor such as frmConfig_(), avoids creating a window
// just to close it. The flags are read here but not cleared.
void Unload_Flagged_Windows() {
    if (Interface_Window_Open != vb::False)
        if (frmInterface* f = forms::loaded_instance<frmInterface>()) f->Unload();
    if (Comm_Interface_Window_Open != vb::False)
        if (frmCommInterface* f = forms::loaded_instance<frmCommInterface>()) f->Unload();
    if (Config_Window_Loaded != vb::False)
        if (frmConfig* f = forms::loaded_instance<frmConfig>()) f->Unload();
}

}  // namespace modKestrelOn

// ---- Life cycle ---------------------------------------------------------------------------

void frmConfig::Form_Load() {
    // The flag and the frame's visibility are set together so that they agree from the start.
    App_Mode_Panel_Shown = vb::False;
    fraAppMode->setVisible(false);
    fraInpPolar->setVisible(true);
    Config_Window_Loaded = vb::True;
}

// Runs at each activation, so the module commands are matched to the current connection state and
// the readings are shown again whenever the user comes back to the window.
void frmConfig::Form_Activate() {
    Empty_Activate_Step();
    modFormCtrl1::Enable_Module_Commands(Program_State.Connected);
    readings_view::Show();
}

void frmConfig::Form_GotFocus() {
    modKRXCHRUpdate::Restrict_Config_Controls();
}

// Closing the window ends the program once the start-up has armed the exit (the exit sequence
// runs once, whichever main window is closed first).
void frmConfig::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    if (Exit_Armed != vb::False) {
        // Disarmed before the exit sequence starts: if that sequence closes windows and leads back
        // here, the test above fails and the exit does not run a second time. Cancel is left
        // untouched, so this handler never holds back the closing.
        Exit_Armed = vb::False;
        modKestrelOn::Exit_Application();
    }
}

void frmConfig::Form_Unload(int& Cancel) {
    (void)Cancel;
    modKestrelOn::Unload_Flagged_Windows();
}
