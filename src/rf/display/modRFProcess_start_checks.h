#pragma once
// The RF start checks: before the scanning program starts its first wake-up scan, the module on
// the link must be the master PAN saved in the PAN address file "KRX_PANadr.cfg" (Temp folder),
// with a PAN count of 1 to 16. They also run when a module is connected while the RF display
// views the network folder (Leave_Visualisation_Mode).
#include "config/config_image.h"
#include "rf/engine/modRFSubs.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace modRFProcess {

// The PAN address file lives with the RF address record (modRFSubs).
using modRFSubs::Load_PAN_Address_File;
using modRFSubs::PAN_Address_File_Path;
using modRFSubs::Save_PAN_Address_File;

// The module's RF block was not read (the read told why: a module silent or out of step): the
// checks end there with no message of their own, and the scan does not start.
constexpr int16_t Start_Check_Not_Read = 256;
// Reads the module's RF block through the RF address window's Read command (into
// Module_RF_Block and Current_Config.RF) and checks it, tracing each step: Start_Check_Not_Read
// when the block was not read, 78 when the module is no PAN master or its PAN count is outside 1..16, 125 when the PAN address file is missing,
// unreadable or differs; 0 when the scan may start: the repeater controls of the RF panel and
// the RF display are made, the vehicle list file exists, this computer is recorded as the
// scanning one in "KRX_bckfolder.dat" and the client file is published. The network folder's
// root goes to the RF display's status bar whatever the result (but 125).
int16_t Check_RF_Network_At_Start();

// A module was connected while the RF display views the network folder: the visualisation mode
// ends, the RF start checks run (their result kept in Message_Status, no message) and the
// display takes the scanning layout.
void Leave_Visualisation_Mode();

}  // namespace modRFProcess
