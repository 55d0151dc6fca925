#pragma once
// The port the top folder implements: the program's exit (shell/modKestrelOn_exit.h).
namespace apps_ports {

// Registers the exit sequence.
void Register();

}  // namespace apps_ports
