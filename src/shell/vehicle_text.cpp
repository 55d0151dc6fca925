#include "shell/vehicle_text.h"

namespace vehicle_text {

bool Is_Valid_Vehicle_Text(const QString& text) {
    if (text.isEmpty() || text.size() > Vehicle_Text_Max_Length) return false;
    if (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' ')) return false;
    // Single blanks only: runs of blanks are the table file's field separator.
    if (text.contains(QLatin1String("  "))) return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ascii_alnum = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        // Accented letters of the ANSI page (É, ç...) are letters of a vehicle name too.
        const bool latin_letter = u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7;
        if (!(ascii_alnum || latin_letter || u == u'-' || u == u'_' || u == u' ')) return false;
    }
    return true;
}

}  // namespace vehicle_text
