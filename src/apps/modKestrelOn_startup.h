#pragma once
// The program's start-up, run by each program's main before its window loop: it builds the
// configuration window (config_window/frmConfig_lifecycle.h) and ends with the edition's main
// window shown. Throws modKestrelOn::Program_End when the program ends during it (another copy
// running, the client code prompt cancelled, the RF scan start interrupted by a close).
namespace modKestrelOn {

void Run_Startup();

}  // namespace modKestrelOn
