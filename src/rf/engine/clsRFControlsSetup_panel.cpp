/*
 * Passes calls straight to the engine without state, checks or error handling of its own, so an
 * exception reaches the caller.
 */
#include "rf/engine/clsRFControlsSetup_panel.h"

namespace RFPanel {

bool RF_Activity_Status() { return RFControlsSetup().RF_Activity_Status(); }
void Stop_Current_RF_Activity() { RFControlsSetup().Stop_Current_RF_Activity(); }
void Delete_RF_Idle_Temp_File() { RFControlsSetup().Delete_RF_Idle_Temp_File(); }
// Static in the class, so the path is available without going through RFControlsSetup().
QString RF_Idle_Temp_File_Path() { return clsRFControlsSetup::RF_Idle_Temp_File_Path(); }
int16_t Activating_RF_Wakeup_Scan() { return RFControlsSetup().Activating_RF_Wakeup_Scan(); }
void Do_RF_Communication(bool on) { RFControlsSetup().Do_RF_Communication(on); }

}  // namespace RFPanel
