#include "apps/apps_ports.h"

#include "apps/modKestrelOn_exit.h"
#include "apps/modKestrelOn_startup.h"

namespace apps_ports {

void Register() {
    Register_Program_Exit_Port(modKestrelOn::Exit_Sequence());
    modKestrelOn::Bind_Life_Cycle_Events();
}

}  // namespace apps_ports
