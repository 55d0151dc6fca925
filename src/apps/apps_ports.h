#pragma once
// The ports the top folder implements: the program's exit (shell/modKestrelOn_exit.h) and the
// configuration window's life cycle (config_window/frmConfig_lifecycle.h).
namespace apps_ports {

// Registers the exit sequence and the program's life cycle of the configuration window.
void Register();

}  // namespace apps_ports
