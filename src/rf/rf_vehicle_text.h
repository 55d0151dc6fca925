#pragma once
// Vehicle numbers come from any radio in range and from the shared status list. They name idle
// files ("<client><vehicle>.idl") and fill ";" separated lines, so every point where one enters
// the program refuses a number that could leave the data folder or break a line: "/", "\",
// "..", ";", control characters, or more than Max_Vehicle_Number_Length characters.
// Inner blanks are part of many fleet numbers ("BUS 12") and are kept.
#include <QString>

namespace rfvehicle {

constexpr int Max_Vehicle_Number_Length = 20;

// True when the (already trimmed) number is not empty and safe as described above.
bool Is_Safe_Vehicle_Number(const QString& number);

}  // namespace rfvehicle
