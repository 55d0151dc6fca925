/*
 * Packs the four radio address numbers into eight bytes and back, with neighbouring fields sharing
 * bytes b1 and b3. Packing is the exact inverse of unpacking, so the bit split in both functions
 * must change together, along with the maxima that RF_Address_In_Range tests. Only packing checks
 * the ranges, because any eight bytes unpack to numbers that fit.
 */
#include "config/modRFSubs_address.h"

#include "platform/runtime/vb.h"

namespace modRFSubs {

RF_Block Empty_RF_Address() { return RF_Block{}; }

RF_Link_State Empty_RF_Link_State() { return RF_Link_State{}; }

RF_Address Unpack_RF_Address(const RF_Address_Bytes& b) {
    // Whole-number arithmetic in 32 bits: b6 * 256 alone passes the Integer range.
    const int32_t b0 = b[0], b1 = b[1], b2 = b[2], b3 = b[3], b4 = b[4], b5 = b[5], b6 = b[6],
                  b7 = b[7];
    RF_Address a;
    a.Vehicle_Number = vb::checked_i16(b0 + (b1 & 63) * 256);
    a.Client_Number = vb::checked_i16(b1 / 64 + b2 * 4 + (b3 & 3) * 1024);
    a.Network_Number = vb::checked_i16(b3 / 4 + b4 * 64);
    a.IEEE_Address = vb::checked_i32(b5 + b6 * 256 + b7 * 65536);
    return a;
}

bool RF_Address_In_Range(const RF_Address& a) {
    return a.Vehicle_Number >= 0 && a.Vehicle_Number <= Max_Vehicle_Number && a.Client_Number >= 0 &&
           a.Client_Number <= Max_Client_Number && a.Network_Number >= 0 && a.Network_Number <= Max_Network_Number &&
           a.IEEE_Address >= 0 && a.IEEE_Address <= Max_IEEE_Address;
}

RF_Address_Bytes Pack_RF_Address(const RF_Address& a) {
    // A field wider than its bits would spill into the neighbouring field: refuse it.
    if (!RF_Address_In_Range(a)) vb::raise(6);
    // From here on the four numbers are known to be non-negative, so the masks and divisions split
    // them into plain bit groups.
    const int32_t vehicle = a.Vehicle_Number, client = a.Client_Number, network = a.Network_Number,
                  ieee = a.IEEE_Address;
    RF_Address_Bytes b{};
    b[0] = vb::CByte(vehicle & 255);
    // Vehicle 300 and client 5 give b0 = 44, b1 = 1 + 1 * 64 = 65 and b2 = 1; unpacking reads 44 +
    // 1 * 256 = 300 and 1 + 1 * 4 = 5.
    b[1] = vb::CByte(vehicle / 256 + (client & 3) * 64);
    b[2] = vb::CByte((client / 4) & 255);
    b[3] = vb::CByte((client / 4) / 256 + (network & 63) * 4);
    b[4] = vb::CByte(network / 64);
    b[5] = vb::CByte(ieee & 255);
    b[6] = vb::CByte((ieee / 256) & 255);
    b[7] = vb::CByte(ieee / 65536);
    return b;
}

bool RF_Address_Differs(const RF_Block& a, const RF_Block& b) {
    return a.RFEN != b.RFEN || a.RFLA != b.RFLA || a.RFNP != b.RFNP || a.RFPA != b.RFPA ||
           a.RFAD.Vehicle_Number != b.RFAD.Vehicle_Number || a.RFAD.Client_Number != b.RFAD.Client_Number ||
           a.RFAD.Network_Number != b.RFAD.Network_Number || a.RFAD.IEEE_Address != b.RFAD.IEEE_Address;
}

}  // namespace modRFSubs
