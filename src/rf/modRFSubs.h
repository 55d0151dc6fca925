#pragma once
// RF block helpers: the empty RF block and link state, and the packing of the radio address
// into the eight bytes that "RFAD?" 0 to 7 read.
#include "config/config_image.h"
#include "rf/rf_globals.h"

#include <array>
#include <cstdint>

namespace modRFSubs {

using RF_Address_Bytes = std::array<uint8_t, 8>;  // b0 .. b7

// An RF block with every field 0.
RF_Block Empty_RF_Address();
// A link state with both fields 0.
RF_Link_State Empty_RF_Link_State();
// vehicle = b0 + (b1 And 63) * 256; client = b1 \ 64 + b2 * 4 + (b3 And 3) * 1024;
// network = b3 \ 4 + b4 * 64; IEEE = b5 + b6 * 256 + b7 * 65536.
RF_Address Unpack_RF_Address(const RF_Address_Bytes& b);
// The eight bytes that Unpack_RF_Address reads back. A field outside its range (vehicle and
// network 0..16383, client 0..4095, IEEE 0..16777215) raises vb::VbError(6) (overflow) instead
// of spilling into its neighbour.
RF_Address_Bytes Pack_RF_Address(const RF_Address& a);
// True when any of RFEN, RFLA, RFNP, RFPA or the four address numbers differs.
bool RF_Address_Differs(const RF_Block& a, const RF_Block& b);

}  // namespace modRFSubs
