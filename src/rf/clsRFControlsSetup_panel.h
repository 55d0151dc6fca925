#pragma once
// The RF panel of the configuration window's wireless tab as the RF engine uses it: the controls
// it reads (lists, boxes, device combo) and shows its state in (counts, captions, lamps, signal
// bar). The panel's layout, captions and removal belong to the panel's own build; until it
// exists, Init_Application makes these controls (hidden with the wireless tab) so that the engine
// and the configuration window's handlers have them.
//
// The RFPanel functions are the entry points the shell and the configuration window call; they
// forward to the engine (RFControlsSetup()).
#include "platform/runtime/vb.h"

#include <QString>
#include <array>
#include <cstdint>

namespace forms {
class Control;
}

// Mirrors the wake-up scan's running flag for the shell (True while the scan runs).
extern int16_t RF_WakeupScan_Status;

namespace RFPanel {

constexpr int Max_Repeater_Lamps = 15;

struct Panel_Controls {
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

// Creates the panel's controls on the configuration window and resets the RF activity state.
void Init_Application();

bool RF_Activity_Status();
void Stop_Current_RF_Activity();
void Delete_RF_Idle_Temp_File();
QString RF_Idle_Temp_File_Path();
int16_t Activating_RF_Wakeup_Scan();
void Do_RF_Communication(bool on);

// Small helpers over the controls (nothing when the control does not exist).
void Set_Caption(forms::Control* c, const QString& text);
QString Caption_Of(forms::Control* c);
// The RF panel's and the RF display's lamp of repeater element `element` (repeater element + 1).
void Set_Repeater_Lamp(int element, int state);
int Repeater_Lamp_State(int element);  // -1 when the lamp does not exist

// The panel's activity captions in the interface language ("RFDoScan", "RFStopScan",
// "RFDoWakeupScan", "RFStopWakeupScan", "RFGetSignal", "RFStopGetSignal").
QString RF_Caption(const char* name);

}  // namespace RFPanel
