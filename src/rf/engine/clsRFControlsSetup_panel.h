#pragma once
// The RF engine's entries that the shell, the configuration window and the RF display call
// (RFPanel functions forwarding to RFControlsSetup()), the wake-up scan's running flag and the
// PAN limits. The RF panel's controls are the configuration window's (config_window/rf_panel.h);
// the engine shows its state on them through the panel's view (rf_panel_view_port.h).
#include "rf/engine/clsRFControlsSetup.h"  // RF_WakeupScan_Status

#include <QString>
#include <cstdint>

namespace RFPanel {

// Elements of the repeater label and lamp arrays (repeaters 1 to 16).
constexpr int Max_Repeater_Lamps = 16;
// The highest PAN count the program handles (the master and 15 repeaters); the RF start checks
// and the RF display's repeater lamps use the same limit.
constexpr int16_t Max_PAN_Count = 16;

bool RF_Activity_Status();
void Stop_Current_RF_Activity();
void Delete_RF_Idle_Temp_File();
QString RF_Idle_Temp_File_Path();
int16_t Activating_RF_Wakeup_Scan();
void Do_RF_Communication(bool on);

}  // namespace RFPanel
