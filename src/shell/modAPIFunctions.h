#pragma once
// Process-list services: how many running programs carry a given word in their name.
#include <QString>
#include <QStringList>
#include <cstdint>

extern uint8_t Instance_Count;

namespace modAPIFunctions {
// The environment variable that sets a process's instance scope: only processes started in the
// same scope (the value in their start-up environment; unset or unreadable: the common scope)
// are listed and counted. The test runner gives each test program its own scope, so that test
// programs running side by side never take each other's copies for this program's.
inline constexpr const char* Instance_Scope_Variable = "KESTRELON_INSTANCE_SCOPE";

// True when at least one running process's executable name holds `text` within its first 20
// characters (case ignored); sets Instance_Count (0, 1 or 2: the walk stops past 1).
bool Count_Running_Instances(const QString& text);
// The executable names of the running processes of this process's user and desktop login and
// of its instance scope (the process list, read from /proc; ended processes not yet collected
// by their parent are left out). The login is the X display and the Wayland display a process
// was started with; where neither process has a display, its login session (XDG_SESSION_ID).
// So a second person on a shared machine, or the same person in a second desktop login, runs
// a copy of their own.
QStringList Running_Executable_Names();
}  // namespace modAPIFunctions
