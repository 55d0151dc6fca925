#include "module_sim/install_all.h"

#include "module_sim/link_handlers.h"
#include "module_sim/module_sim.h"

namespace modsim {

// Every command family the simulator serves, one line each.
void install_all(Simulator& sim) {
    install_link_handlers(sim);
}

}  // namespace modsim
