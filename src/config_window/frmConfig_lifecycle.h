#pragma once
// The configuration window's life cycle, as a port. The window is the program's start-up object:
// creating it raises Initialize, which runs the whole start-up; its Load, GotFocus, QueryUnload
// (the exit sequence) and Unload events belong to the program too. The program's life cycle
// (apps/modKestrelOn_startup.cpp) runs the window's *_Event bodies; a window built by hand (a
// test, a benchmark) registers a plain life cycle of its own explicitly. Each entry runs after
// the window's own part of that event.
#include "platform/port.h"

class frmConfig;

class Config_Window_Life_Cycle {
public:
    virtual ~Config_Window_Life_Cycle() = default;
    virtual void Initialize(frmConfig& form) = 0;  // the start-up sequence
    virtual void Load(frmConfig& form) = 0;
    virtual void GotFocus(frmConfig& form) = 0;
    virtual void QueryUnload(frmConfig& form, int& Cancel, int UnloadMode) = 0;
    virtual void Unload(frmConfig& form, int& Cancel) = 0;
};

// The registered life cycle. Creating the window before one was registered throws
// std::logic_error.
Config_Window_Life_Cycle& Config_Life_Cycle();
void Register_Config_Life_Cycle(Config_Window_Life_Cycle& port);
ports::Slot<Config_Window_Life_Cycle>& Config_Life_Cycle_Slot();

namespace modKestrelOn {

// Clears the interface window flags and loads the second application-mode button ("--> ORDI"),
// 200 twips right of the first.
void Add_App_Download_Button();
// The configuration window's Unload: the terminal windows flagged open, and the configuration
// window when flagged loaded.
void Unload_Flagged_Windows();

}  // namespace modKestrelOn
