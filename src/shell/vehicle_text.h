#pragma once
// The one check a vehicle text (a module's "NSER?" reply, an RF vehicle name) passes before it
// may become part of a file name: letters, digits, "-", "_" and single blanks inside the text, at most
// Vehicle_Text_Max_Length characters. Anything else ("/", "\", "..", ":", control characters,
// leading or trailing blanks, an empty text) is refused, so no reply can steer a path.
#include <QString>

namespace vehicle_text {

constexpr int Vehicle_Text_Max_Length = 32;

// True when `text` may be used as it is inside a file name.
bool Is_Valid_Vehicle_Text(const QString& text);

}  // namespace vehicle_text
