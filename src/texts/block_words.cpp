#include "texts/block_words.h"

#include "texts/text_tables.h"

namespace texts {

namespace {

// Each row: a block's short name, then its words.
const Text_Row block_words[] = {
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
    for (const Text_Row& r : block_words)
        if (short_name == QLatin1String(r.target)) return pick(r, french);
    return short_name;
}

QString Relay_Idle_Block_In_Words(int relay, bool french) {
    return french ? QStringLiteral("ralenti (relais %1)").arg(relay) : QStringLiteral("idle (relay %1)").arg(relay);
}

QString Part_Outcome_In_Words(const QString& block_words, int taken, int uncertain, int not_sent, int of, bool french) {
    QString counts = (french ? QStringLiteral("%1 sur %2 reçues") : QStringLiteral("%1 of %2 received")).arg(taken).arg(of);
    if (uncertain > 0)
        counts += (french ? (uncertain > 1 ? QStringLiteral(", %1 non confirmées") : QStringLiteral(", %1 non confirmée"))
                          : QStringLiteral(", %1 not confirmed"))
                      .arg(uncertain);
    if (not_sent > 0)
        counts += (french ? (not_sent > 1 ? QStringLiteral(", %1 non envoyées") : QStringLiteral(", %1 non envoyée"))
                          : QStringLiteral(", %1 not sent"))
                      .arg(not_sent);
    return block_words + QStringLiteral(" (") + counts + QLatin1Char(')');
}

}  // namespace texts
