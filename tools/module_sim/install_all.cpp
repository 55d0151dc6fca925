#include "module_sim/install_all.h"

#include "module_sim/firmware_loader.h"
#include "module_sim/link_handlers.h"
#include "module_sim/module_sim.h"
#include "module_sim/rf_master.h"
#include "module_sim/status_channels.h"

namespace modsim {

// Every command family the simulator serves, one line each.
void install_all(Simulator& sim) {
    install_link_handlers(sim);
    { void install_param_store(Simulator&); install_param_store(sim); }  // parameter store
    install_status_channels(sim);
    install_firmware_loader(sim);
    if (const int pans = sim.options().rf_master_pans; pans > 0) set_rf_block(sim, master_block(pans));
}

}  // namespace modsim
