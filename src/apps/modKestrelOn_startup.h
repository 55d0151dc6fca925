#pragma once
// The program's life cycle of the configuration window: the window is the start-up object, and
// creating it (frmConfig_()) runs the whole start-up; its Load, GotFocus, QueryUnload and Unload
// events run the window's *_Event bodies (config_window/frmConfig_lifecycle.cpp).
#include "config_window/frmConfig_lifecycle.h"

namespace modKestrelOn {

// The program's life cycle, as the configuration window's life-cycle port.
Config_Window_Life_Cycle& Program_Life_Cycle();
// Registers it (Register_Program_Ports does; a test that runs the whole start-up in its own
// process does again, after its environment registered the plain life cycle).
void Bind_Life_Cycle_Events();

}  // namespace modKestrelOn
