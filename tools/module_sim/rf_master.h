#pragma once
// The module's radio settings as an RF master keeps them: RFEN, RFLA, RFNP, RFPA and the eight
// address bytes RFAD0..RFAD7, held in the parameter store (so "RFEN?" ... "RFAD?7" answer them
// and the set commands change them) for as long as the simulator runs. By default the module is
// no PAN master (every field 0); --rf-master PANS (or the fleet's control command
// "rfmaster PANS") makes it the master of PANS PANs, and "rfforget" puts the defaults back, as
// a module that lost its settings (the program then restores the saved master).
#include "config/config_image.h"

namespace modsim {

class Simulator;

// The block the store holds now.
RF_Block rf_block(Simulator& sim);
// Stores `block` (its address packed into the eight bytes).
void set_rf_block(Simulator& sim, const RF_Block& block);
// A master of `pans` PANs: radio on, master flag 1, PAN id 4660, address (pans, client 5,
// network 7, IEEE 65793).
RF_Block master_block(int pans);
// Every RF field back to the module's defaults (not a master).
void forget_rf_block(Simulator& sim);

}  // namespace modsim
