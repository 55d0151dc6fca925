#pragma once
// Process-list services: how many running programs carry a given word in their name.
#include <QString>
#include <QStringList>
#include <cstdint>

extern uint8_t Instance_Count;

namespace modAPIFunctions {
// True when at least one running process's executable name holds `text` within its first 20
// characters (case ignored); sets Instance_Count (0, 1 or 2: the walk stops past 1).
bool Count_Running_Instances(const QString& text);
// The executable names of the running processes (the process list, read from /proc).
QStringList Running_Executable_Names();
}  // namespace modAPIFunctions
