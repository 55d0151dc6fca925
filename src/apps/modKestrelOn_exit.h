#pragma once
// The program's exit: one sequence, run once by the first close request of either main window
// (the configuration window or the RF display) through the exit port (shell/modKestrelOn_exit.h).
// It stops the RF activity, closes the serial port, shows the closing notice for a second,
// removes the temporary files and the tray icon, writes the settings file, releases the class
// instances and unloads every window, in a fixed order.
#include "shell/modKestrelOn_exit.h"

#include <functional>

namespace modKestrelOn {

// The exit sequence as the program's exit port (registered by apps_ports::Register).
Program_Exit_Port& Exit_Sequence();

// When the exit sequence has run to its end, this handler (if any) runs: the program's main
// loop ends there (apps/app_main.cpp); tests count the exits with it.
void Set_Exit_Completed_Handler(std::function<void()> handler);

// After the main loop has ended: the status lists the exit withdrew are removed again, in case a
// write running beneath the exit put one back as it finished.
void Withdraw_Status_Lists_Again();

// RF edition: deletes the RF idle temporary file, writes the vehicle list, removes the tray
// icon and "KRX_Systray.dat" (the scanning program only for the first two); every edition:
// writes the settings file.
void Remove_Tray_Icon();
// The class instances, released in two groups in a fixed order (each is created anew when used
// again).
void Release_Process_Objects();
void Release_Tool_Objects();
// Unloads every window but the configuration, idle data and RF display windows, then those
// three: idle data, RF display, configuration.
void Unload_All_Windows();

}  // namespace modKestrelOn
