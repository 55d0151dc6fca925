#pragma once
// The RF settings of one module (RF_Block) and their radio address packed into the eight bytes
// that "RFAD?" 0 to 7 read: the empty block and link state, packing and unpacking, the range
// check and the comparison of two blocks.
#include "config/config_image.h"
#include "config/rf_globals.h"

#include <array>
#include <cstdint>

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

}  // namespace modRFSubs
