/*
 * Hands the program's one exit sequence object to the exit port.
 */
#include "apps/apps_ports.h"

#include "apps/modKestrelOn_exit.h"

namespace apps_ports {

void Register() { Register_Program_Exit_Port(modKestrelOn::Exit_Sequence()); }

}  // namespace apps_ports
