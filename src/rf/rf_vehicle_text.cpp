#include "rf/rf_vehicle_text.h"

namespace rfvehicle {

bool Is_Safe_Vehicle_Number(const QString& number) {
    if (number.isEmpty() || number.size() > Max_Vehicle_Number_Length) return false;
    if (number.contains(QLatin1String(".."))) return false;
    for (const QChar c : number) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0)) return false;
        if (u == '/' || u == '\\' || u == ';') return false;
    }
    // Leading or trailing blanks would make two names for one vehicle.
    return number.front() != QLatin1Char(' ') && number.back() != QLatin1Char(' ');
}

}  // namespace rfvehicle
