#include "texts/block_words.h"

namespace texts {

namespace {

struct Block_Words {
    const char* short_name;
    const char* french;
    const char* english;
};

constexpr Block_Words kWords[] = {
    {"CAL", "calibration", "calibration"},
    {"HS", "matériel", "hardware"},
    {"ID", "ralenti (relais 1 à 4)", "idle (relays 1 to 4)"},
    {"STA", "démarrage", "start"},
    {"AUX", "auxiliaire", "auxiliary"},
    {"PO", "auxiliaire (impulsions)", "auxiliary (pulses)"},
    {"AL", "auxiliaire (alarme)", "auxiliary (alarm)"},
    {"CL", "auxiliaire (climat)", "auxiliary (climate)"},
    {"MTP", "multiplex", "multiplex"},
    {"GEN", "général", "general"},
    {"RF", "RF", "RF"},
};

}  // namespace

QString Block_In_Words(const QString& short_name, bool french) {
    for (const Block_Words& w : kWords)
        if (short_name == QLatin1String(w.short_name)) return QString::fromUtf8(french ? w.french : w.english);
    return short_name;
}

QString Relay_Idle_Block_In_Words(int relay, bool french) {
    return french ? QStringLiteral("ralenti (relais %1)").arg(relay) : QStringLiteral("idle (relay %1)").arg(relay);
}

}  // namespace texts
