#pragma once
// The RF panel of the configuration window's wireless tab: about sixty controls that
// Init_Application adds to the configuration window at run time from their rows
// (rf_panel_design.cpp), once, at start-up (in every edition; the editions without RF remove
// the wireless tab, so it never shows there). The RF engine shows its state on them through the
// panel's view (rf_panel_view.cpp, the engine's RF_Panel_View_Port), which reads and writes
// them through Controls(); the configuration window shows, hides and places the two top-level
// frames fraRFAnalyze and fraRFDiagnostic; the language step captions them. The repeater PAN
// labels and lamps of the diagnostics frame are made for the master's PAN count
// (Setup_Slave_PAN_Controls); the simple and full layouts and the removal of the whole panel
// complete it. Every place and size is in twips, relative to the container.
//
// The engine's entries (RF_Activity_Status, Activating_RF_Wakeup_Scan...) and the PAN limits
// are in rf/engine/clsRFControlsSetup_panel.h.
#include "platform/runtime/vb.h"
#include "rf/engine/clsRFControlsSetup_panel.h"

#include <QString>
#include <array>
#include <cstdint>

namespace forms {
class Control;
class Form;
}

namespace RFPanel {

struct Panel_Controls {
    // Frames and titles.
    forms::Control* fraRFAnalyze = nullptr;
    forms::Control* fraRFStatus = nullptr;
    forms::Control* fraRFParams1 = nullptr;
    forms::Control* fraRFIdleTimes1 = nullptr;
    forms::Control* fraListScan = nullptr;
    forms::Control* fraRFDiagnostic = nullptr;
    forms::Control* fraPAN_PC = nullptr;
    forms::Control* fraSlavePANs = nullptr;
    forms::Control* fraRFSignal = nullptr;
    forms::Control* lblRFScanPeriod = nullptr;
    forms::Control* lbl0KeyDuration = nullptr;
    forms::Control* lblPANNo = nullptr;
    forms::Control* lblVehKey = nullptr;
    forms::Control* lblVehKeyless = nullptr;
    std::array<forms::Control*, 2> lbl2Points{};
    std::array<forms::Control*, 2> lblTimeHint{};
    std::array<forms::Control*, 2> txtRFScanPeriod{};
    std::array<forms::Control*, 2> txt0KeyDuration{};
    std::array<forms::Control*, Max_Repeater_Lamps> lblSlavePAN{};
    // Bound to the configuration window's handlers, in binding order.
    forms::Control* cmdConnectRF = nullptr;
    forms::Control* cmdStopCheckRF = nullptr;
    forms::Control* cmdDoScan = nullptr;
    forms::Control* cmdWakeupScan = nullptr;
    forms::Control* lstVehicles = nullptr;
    forms::Control* lstSleepVehicles = nullptr;
    forms::Control* cmdDiagnostic = nullptr;
    forms::Control* cmdGetSignal = nullptr;
    forms::Control* cboSignalDevice = nullptr;
    forms::Control* cmdRFSaveFile = nullptr;
    forms::Control* cmdSpecificSave = nullptr;
    forms::Control* txtRFScanPeriod0 = nullptr;
    forms::Control* txtRFScanPeriod1 = nullptr;
    forms::Control* txt0KeyDuration0 = nullptr;
    forms::Control* txt0KeyDuration1 = nullptr;
    // Shown by the engine.
    forms::Control* lblListCount = nullptr;
    forms::Control* lblListCount2 = nullptr;
    forms::Control* lblListCountTot = nullptr;
    forms::Control* lblListCount2Tot = nullptr;
    forms::Control* lblRFConnectVeh = nullptr;
    forms::Control* lblRFConnected = nullptr;
    forms::Control* lblElapsed = nullptr;
    forms::Control* lblSignal = nullptr;
    forms::Control* prgSignal = nullptr;
    forms::Control* chkReactivateScan = nullptr;
    forms::Control* chkRFMasterPAN = nullptr;
    forms::Control* chkRFPAN = nullptr;
    forms::Control* lblNumPANs = nullptr;
    std::array<forms::Control*, 6> lblRFIdleTimes{};
    std::array<forms::Control*, 6> lblRFIdleName{};
    std::array<forms::Control*, Max_Repeater_Lamps> shpPANStatus{};
};
Panel_Controls& Controls();

// The window the panel's controls live on (the configuration window), given at start-up by the
// window's registration. Building or removing controls before it is given throws
// std::logic_error.
void Set_Host_Form(forms::Form& (*host)());

// Builds the panel on the configuration window (once: a second call changes nothing) and resets
// the RF activity state.
void Init_Application();

// Button colours: a command button's own background when the panel was built, and bright blue
// for the button of a running activity.
long Normal_Button_Color();
long Active_Button_Color();
// The build keeps the first command button's own background as the normal colour.
void Set_Normal_Button_Color(long color);
// Width and height of fraRFAnalyze, fraListScan and lstVehicles as the build left them.
const std::array<float, 6>& Full_Layout_Sizes();

// ---- Repeater PAN labels and lamps of the diagnostics frame -----------------------------------
// For a PAN count of 2 to 16: labels and lamps 1 to count - 2 added, placed in one row and shown
// with element 0, and the master indicators (chkRFMasterPAN, chkRFPAN, lblNumPANs) set from
// Module_RF_Block. Count 1 hides element 0. Any count but 2 to 16 (and 1, after hiding) writes
// the trace line "Setup_Slave_PAN_Controls - Erreur en l'adresse du PAN-maître :" and the count.
void Setup_Slave_PAN_Controls(int16_t& PAnNo);
// Removes labels and lamps 1 to nPans - 2 (nPans = 1 hides element 0; element 0 stays).
void Remove_Slave_PAN_Controls(int16_t& nPans);
// Adds lamp ShpNo (1 to 15): a visible grey solid circle, 200 x 200.
void Add_Shape_Control(uint8_t& ShpNo);
// The master indicators cleared, and on a master of 2 PANs or more its lamps grey.
void Reset_PAN_Status_Display();

// ---- Layouts and removal ------------------------------------------------------------------------
// Only the vehicle list frame, its key-vehicle list twice the built size.
void RF_Simple_Form();
// The panel back to its built sizes.
void RF_Full_Form();
// Removes the panel's controls from the configuration window (missing ones are passed over).
void Remove_RF_Application_Controls();
// Removes one run-time control of the configuration window by name (error 730 when none).
void Remove_Form_Control(const QString& name);

// Small helpers over the controls (nothing when the control does not exist).
void Set_Caption(forms::Control* c, const QString& text);
QString Caption_Of(forms::Control* c);
// The RF panel's and the RF display's lamp of repeater element `element` (repeater element + 1).
void Set_Repeater_Lamp(int element, int state);
// The RF panel's lamp alone (nothing for an element it has no lamp for).
void Set_Panel_Repeater_Lamp(int element, int state);
long Repeater_Lamp_Color(int element);  // the fill colour the panel's lamp shows; -1 when it does not exist

// The panel's activity captions in the interface language ("RFDoScan", "RFStopScan",
// "RFDoWakeupScan", "RFStopWakeupScan", "RFGetSignal", "RFStopGetSignal").
QString RF_Caption(const char* name);
// The activity buttons (wake-up scan, idle read, signal poll) captioned for what a click on each
// does now: stop its activity while it runs, start it otherwise; in the interface language.
void Show_Activity_Captions();

}  // namespace RFPanel
