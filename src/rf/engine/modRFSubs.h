#pragma once
// The RF settings of the master PAN: the shared saved block, the PAN address file
// "KRX_PANadr.cfg" and the restore of the saved master settings. The empty block, the packing of
// the radio address and the comparison are in config/modRFSubs_address.h; the routines that move
// a block in and out of the RF address window are with the window (rf/display/frmAddressProg.h).
#include "config/config_image.h"

#include <QString>
#include <optional>

// The master PAN's settings as last written by the address window and saved in the PAN address
// file; the start checks and the restore compare the module against it.
extern RF_Block Saved_Master_RF_Block;

namespace modRFSubs {

// ---- PAN address file ----------------------------------------------------------------------
// "C:\Brenmore Technologie\KestrelOn\Temp\KRX_PANadr.cfg" under the program root, whatever
// folder the program runs from.
QString PAN_Address_File_Path();
// Writes the sixteen lines (French label, then " value ") of `block`, CR LF, Windows-1252,
// atomically. False when the file could not be written (the old file is then kept).
bool Save_PAN_Address_File(const RF_Block& block);
// The block read from the file by position. nullopt when the file is missing, shorter than
// sixteen lines, holds a value line that is not one whole number, or a value outside the
// field's range (a hand-edited file): the caller treats it as no saved master.
std::optional<RF_Block> Load_PAN_Address_File();
// When a module is connected and its RF block differs from Saved_Master_RF_Block, writes the
// saved block into the module (and, once the module took it, into Module_RF_Block and
// Current_Config.RF) and traces it. A block the module did not take is traced and told (message
// 151 with the fields it refused, which it keeps; 152 when not confirmed), and the two records
// keep what the module holds: read back in step after a refusal, else the block read before.
void Restore_Master_PAN_Address();

}  // namespace modRFSubs
