#pragma once
// The configuration window's side of the account windows' port (server/server_window_port.h).
#include "server/server_window_port.h"

namespace config_window_ports {

// The implementation over frmConfig, its FormCtrl1 screens and the firmware window
// (config_window/server_window_port.cpp, with its registration); lives for the whole program.
Server_Window_Port& Server_Window_Services();
// Registers it as the account windows' window port.
void Register_Server_Window();

}  // namespace config_window_ports
