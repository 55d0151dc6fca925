#pragma once
// The RF panel of the configuration window's wireless tab and the RF activity state, as start-up
// and exit use them: the panel's controls, whether an RF activity runs, stopping it, the wake-up
// scan switch, the idle temporary file and the RF communication switch of the status poll.
//
// These are services of the RF panel class (clsRFControlsSetup, global RFControlsSetup()); they
// live in this namespace until they join the class.
#include "platform/runtime/vb.h"

#include <QString>
#include <cstdint>

namespace forms {
class Control;
}

// True while the wake-up scan runs.
extern int16_t RF_WakeupScan_Status;

namespace RFPanel {

// The panel's controls that the configuration window receives events from, in binding order
// (created by Init_Application; nullptr before).
struct Panel_Controls {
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
};
Panel_Controls& Controls();

// Creates the panel's controls on the configuration window (hidden until the wireless tab is
// shown) and resets the RF activity state.
void Init_Application();

// True while an RF activity runs (vehicle link or wake-up scan).
bool RF_Activity_Status();
// Raises the stop flag and ends whichever RF activity runs.
void Stop_Current_RF_Activity();
// Deletes "<Temp>/idledata.TMP" when it exists.
void Delete_RF_Idle_Temp_File();
QString RF_Idle_Temp_File_Path();

// With a module connected: starts the wake-up scan when it is not running (the RF display's
// watchdog then runs), stops it when it runs. Returns the diagnostic code: 0 when the scan
// started or nothing was done.
int16_t Activating_RF_Wakeup_Scan();

// False: holds RF traffic (RF_Communication_Stopped), disables the module commands and waits
// 500 ms. True while connected: enables the module commands, releases RF traffic and runs the
// live status poll until it ends. Nothing while the program closes.
void Do_RF_Communication(bool on);

}  // namespace RFPanel
