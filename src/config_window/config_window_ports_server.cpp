/*
 * Connects the account windows to the configuration window through one registration call.
 */
#include "config_window/config_window_ports_server.h"

namespace config_window_ports {

void Register_Server_Window() { Register_Server_Window_Port(Server_Window_Services()); }

}  // namespace config_window_ports
