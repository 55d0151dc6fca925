/*
 * Puts a block's short name and the counts of its upload into French or English words. The names
 * come from a fixed table, and the outcome text is the block's words followed by the counts in
 * brackets. The overload that takes single numbers fills a Part_Counts and passes it on.
 */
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
    // The comparison is exact and minds the case: "STA" is found, while "sta" falls through and
    // comes back unchanged.
    for (const Text_Row& r : block_words)
        if (short_name == QLatin1String(r.target)) return pick(r, french);
    return short_name;
}

QString Relay_Idle_Block_In_Words(int relay, bool french) {
    return french ? QStringLiteral("ralenti (relais %1)").arg(relay) : QStringLiteral("idle (relay %1)").arg(relay);
}

QString Part_Outcome_In_Words(const QString& block_words, const Part_Counts& counts, bool french) {
    QString words = (french ? QStringLiteral("%1 sur %2 reçues") : QStringLiteral("%1 of %2 received")).arg(counts.taken).arg(counts.of);
    // Each other outcome, when any value had it: French agrees with the count ("1 refusée",
    // "2 refusées"); "sans réponse" stays as it is.
    const struct {
        int n;
        const char* one;
        const char* more;
        const char* english;
    } others[] = {
        {counts.refused, "refusée", "refusées", "refused"},
        {counts.uncertain, "non confirmée", "non confirmées", "not confirmed"},
        {counts.unanswered, "sans réponse", "sans réponse", "unanswered"},
        {counts.not_sent, "non envoyée", "non envoyées", "not sent"},
    };
    // Outcomes with a count of 0 add nothing. In French, 8 values with 5 taken, 1 refused and 2
    // not sent give "5 sur 8 reçues, 1 refusée, 2 non envoyées".
    for (const auto& o : others)
        if (o.n > 0)
            words += QStringLiteral(", %1 ").arg(o.n) + QString::fromUtf8(french ? (o.n > 1 ? o.more : o.one) : o.english);
    return block_words + QStringLiteral(" (") + words + QLatin1Char(')');
}

QString Part_Outcome_In_Words(const QString& block_words, int taken, int uncertain, int not_sent, int of, bool french) {
    // refused and unanswered keep their default of 0, so the text never mentions them.
    Part_Counts counts;
    counts.of = of;
    counts.taken = taken;
    counts.uncertain = uncertain;
    counts.not_sent = not_sent;
    return Part_Outcome_In_Words(block_words, counts, french);
}

}  // namespace texts
