#pragma once
// The program's exit, as a port. The sequence (apps/modKestrelOn_exit.cpp) reaches every
// subsystem, so it lives in the top folder; the close requests of the two main windows (the
// configuration window and the RF display) run it through this port. It runs once: the first
// close request clears Exit_Armed before calling it.
#include "platform/port.h"

class Program_Exit_Port {
public:
    virtual ~Program_Exit_Port() = default;
    // Stops the RF activity, closes the serial port, shows the closing notice for a second,
    // removes the temporary files and the tray icon, writes the settings file, releases the
    // class instances and unloads every window, in a fixed order.
    virtual void Exit_Application() = 0;
};

// The registered exit. Using it before one was registered throws std::logic_error.
Program_Exit_Port& Program_Exit();
void Register_Program_Exit_Port(Program_Exit_Port& port);
ports::Slot<Program_Exit_Port>& Program_Exit_Slot();

namespace modKestrelOn {

// The exit sequence.
inline void Exit_Application() { Program_Exit().Exit_Application(); }

}  // namespace modKestrelOn
