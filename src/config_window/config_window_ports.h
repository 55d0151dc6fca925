#pragma once
// The ports that lower folders declare and the configuration window implements, registered at
// start-up.
class Config_Window_Port;

namespace config_window_ports {

// Registers the window as the configuration window port (config/config_window_port.h) and as
// the host of the RF panel's controls (RFPanel::Set_Host_Form).
void Register();

// The window's implementation of the configuration window port (config_window_port.cpp).
Config_Window_Port& Window_Port();

}  // namespace config_window_ports
