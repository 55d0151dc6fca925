#include "shell/vehicle_text.h"

#include "platform/textcodec.h"

namespace vehicle_text {

bool Is_Vehicle_Number_Character(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) return true;
    if (u == u'-' || u == u'_' || u == u' ') return true;
    // The ANSI page's own characters from 160 up (0x80 to 0x9F are control codes in Unicode);
    // the no-break and soft hyphen look like nothing.
    if (u < 0xA1 || u == 0xAD) return false;
    return textcodec::is_ansi_representable(QString(c));
}

int Refused_Characters(const QString& text) {
    // Blanks around the number are not part of it: two blanks count only inside it.
    qsizetype first = 0, last = text.size() - 1;
    while (first <= last && text[first] == QLatin1Char(' ')) ++first;
    while (last >= first && text[last] == QLatin1Char(' ')) --last;
    int refused = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!Is_Vehicle_Number_Character(text[i]))
            ++refused;
        else if (i > first && i <= last && text[i] == QLatin1Char(' ') && text[i - 1] == QLatin1Char(' '))
            ++refused;
    }
    return refused;
}

namespace {
bool characters_ok(const QString& text) { return Refused_Characters(text) == 0; }
}  // namespace

bool Is_Valid_Vehicle_Number(const QString& number) {
    if (number.isEmpty() || number.size() > Vehicle_Number_Max_Length) return false;
    if (number.front() == QLatin1Char(' ') || number.back() == QLatin1Char(' ')) return false;
    return characters_ok(number);
}

Entry_Fault Check_Vehicle_Number_Entry(const QString& text) {
    if (text.size() > Vehicle_Number_Max_Length) return Entry_Fault::Too_Long;
    return characters_ok(text) ? Entry_Fault::None : Entry_Fault::Bad_Character;
}

}  // namespace vehicle_text
