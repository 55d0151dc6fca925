/*
 * Moves the radio settings between an RF_Block and the simulator's parameter store. Reading and
 * writing each run under one hold of the simulator's lock, so a frame cannot see a half-written
 * block. The address is one structure in the block but eight separate byte slots in the store.
 */
#include "module_sim/rf_master.h"

#include "config/modRFSubs_address.h"
#include "link/command_catalogue.h"
#include "module_sim/module_sim.h"
#include "module_sim/param_store.h"

namespace cc = command_catalogue;

namespace modsim {

namespace {

// The lookup result is dereferenced unchecked, so the mnemonic must exist in the catalogue.
const cc::Row& row(const char* mnemonic) { return *cc::Find(QString::fromLatin1(mnemonic)); }

}  // namespace

RF_Block rf_block(Simulator& sim) {
    return sim.with_lock([&] {
        RF_Block b;
        ParamStore* store = param_store(sim);
        // Without an installed store the caller gets a default block.
        if (!store) return b;
        b.RFEN = static_cast<uint8_t>(store->value(row("RFEN")));
        b.RFLA = static_cast<uint8_t>(store->value(row("RFLA")));
        b.RFNP = static_cast<uint8_t>(store->value(row("RFNP")));
        b.RFPA = static_cast<int32_t>(store->value(row("RFPA")));
        modRFSubs::RF_Address_Bytes bytes{};
        for (int i = 0; i < 8; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(store->value(row("RFAD"), i));
        b.RFAD = modRFSubs::Unpack_RF_Address(bytes);
        return b;
    });
}

void set_rf_block(Simulator& sim, const RF_Block& b) {
    sim.with_lock([&] {
        ParamStore* store = param_store(sim);
        if (!store) return;
        store->set_value(row("RFEN"), 0, 0, b.RFEN);
        store->set_value(row("RFLA"), 0, 0, b.RFLA);
        store->set_value(row("RFNP"), 0, 0, b.RFNP);
        store->set_value(row("RFPA"), 0, 0, b.RFPA);
        const modRFSubs::RF_Address_Bytes bytes = modRFSubs::Pack_RF_Address(b.RFAD);
        // The byte number is the slot and sub stays 0, matching the read in rf_block().
        for (int i = 0; i < 8; ++i) store->set_value(row("RFAD"), i, 0, bytes[static_cast<size_t>(i)]);
    });
}

// The count is narrowed to int16_t, so callers must keep it in that range.
RF_Block master_block(int pans) {
    RF_Block b;
    b.RFEN = 1;
    b.RFNP = 1;
    b.RFPA = 4660;
    b.RFAD.Vehicle_Number = static_cast<int16_t>(pans);
    b.RFAD.Client_Number = 5;
    b.RFAD.Network_Number = 7;
    b.RFAD.IEEE_Address = 65793;
    return b;
}

void forget_rf_block(Simulator& sim) { set_rf_block(sim, RF_Block{}); }

}  // namespace modsim
