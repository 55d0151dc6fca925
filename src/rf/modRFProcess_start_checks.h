#pragma once
// The RF start checks: before the scanning program starts its first wake-up scan, the module on
// the link must be the master PAN saved in the PAN address file "KRX_PANadr.cfg" (Temp folder),
// with a PAN count of 1 to 16.
#include "config/config_image.h"

#include <QString>
#include <optional>

// The master PAN's RF block as last saved in the PAN address file.
extern RF_Block Saved_Master_RF_Block;

namespace modRFProcess {

QString PAN_Address_File_Path();
// The sixteen lines of the PAN address file (French label, then " value " for each field).
bool Save_PAN_Address_File(const RF_Block& block);
// The block read from the file; nullopt when it is missing, short or holds a line that is no
// number.
std::optional<RF_Block> Load_PAN_Address_File();

// Reads the module's RF block into Module_RF_Block and Current_Config.RF and checks it: 78 when
// the module is no PAN master or its PAN count is outside 1..16, 125 when the PAN address file
// is missing or differs; 0 when the scan may start (the vehicle list file then exists, this
// computer is recorded as the scanning one in "KRX_bckfolder.dat" and the client file is
// published).
int16_t Check_RF_Network_At_Start();

}  // namespace modRFProcess
