#pragma once
// Command enabling around every exchange with the module, and the interface log (the traffic
// list of the hardware terminal).
#include "platform/runtime/vb.h"

#include <QString>
#include <functional>

// The state last asked of modKestrelOn::Enable_Commands (False after start-up).
extern vb::Boolean Commands_Enabled;

namespace modKestrelOn {

// The flag Commands_Enabled (callers save it before a long operation and restore it after).
vb::Boolean Commands_Enabled();
// Enables (True) or disables (False) every command of the configuration window that talks to
// the module: the window's commands follow `enabled` And Program_State.Connected; the flag
// keeps `enabled` as asked. Disabling then waits 300 ms with the window loop running.
void Enable_Commands(vb::Boolean enabled);
// Told after every change of the flag (the serial line's owner reads it: the live readings wait
// while the commands are disabled for one). Set once by the link.
void Set_Commands_Changed_Hook(void (*changed)());

// The interface log. While the manual interface window is visible, a line is added at the end
// of its list; otherwise nothing happens (missed lines are not shown later).
void Log_To_Interface(const QString& text);
// True while the interface list shows what Log_To_Interface sends (callers spare building texts).
bool Interface_Log_Shown();
void Clear_Interface_Log();

// Where the log goes: the manual interface window registers its list here while it is loaded.
// `visible` tells whether the window is shown now; `add` appends one line; `clear` empties it.
struct Interface_Log_Target {
    std::function<bool()> visible;
    std::function<void(const QString&)> add;
    std::function<void()> clear;
};
void Set_Interface_Log_Target(const Interface_Log_Target& target);
void Clear_Interface_Log_Target();

}  // namespace modKestrelOn
