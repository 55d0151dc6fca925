#pragma once
// The RF settings of one module (RF_Block) and their radio address packed into the eight bytes
// that "RFAD?" 0 to 7 read: the empty block and link state, packing and unpacking, comparison,
// the shared globals of the master PAN, the PAN address file "KRX_PANadr.cfg", the restore of
// the saved master settings, and the routines that move a block in and out of the RF address
// window (frmAddressProg).
#include "config/config_image.h"
#include "rf/rf_globals.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The master PAN's settings as last written by the address window and saved in the PAN address
// file; the start checks and the restore compare the module against it.
extern RF_Block Saved_Master_RF_Block;

namespace modRFSubs {

using RF_Address_Bytes = std::array<uint8_t, 8>;  // b0 .. b7

// Largest value of each address field (14, 12, 14 and 24 bits) and of the PAN id.
constexpr int32_t Max_Vehicle_Number = 16383;
constexpr int32_t Max_Client_Number = 4095;
constexpr int32_t Max_Network_Number = 16383;
constexpr int32_t Max_IEEE_Address = 16777215;
constexpr int32_t Max_PAN_ID = 65535;

// An RF block with every field 0.
RF_Block Empty_RF_Address();
// A link state with both fields 0.
RF_Link_State Empty_RF_Link_State();
// vehicle = b0 + (b1 And 63) * 256; client = b1 \ 64 + b2 * 4 + (b3 And 3) * 1024;
// network = b3 \ 4 + b4 * 64; IEEE = b5 + b6 * 256 + b7 * 65536.
RF_Address Unpack_RF_Address(const RF_Address_Bytes& b);
// The eight bytes that Unpack_RF_Address reads back. A field outside its range (negative, or
// wider than its bits) raises vb::VbError(6) (overflow) instead of spilling into its neighbour.
RF_Address_Bytes Pack_RF_Address(const RF_Address& a);
// True when every address field lies within its range (what Pack_RF_Address accepts).
bool RF_Address_In_Range(const RF_Address& a);
// True when any of RFEN, RFLA, RFNP, RFPA or the four address numbers differs.
bool RF_Address_Differs(const RF_Block& a, const RF_Block& b);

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
// saved block into the module (and into Module_RF_Block and Current_Config.RF) and traces it.
void Restore_Master_PAN_Address();

// ---- The RF address window -----------------------------------------------------------------
// The block the window shows: RFEN 1, the PAN id box, the two check boxes, the address boxes.
RF_Block Read_Address_Form();
// The four numbers of the window's boxes (each box's leading number; the IEEE address from its
// three byte boxes, least significant first).
RF_Address Read_Address_Numbers();
// Shows `block` in the window (RFEN is not shown).
void Show_Address_Form(const RF_Block& block);
void Show_Address_Numbers(const RF_Address& address);

}  // namespace modRFSubs
