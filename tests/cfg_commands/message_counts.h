#pragma once
// What a transfer message says, read back as a user reads it, against itself: its lines short
// enough for the box, no parentheses inside parentheses, every part's counts adding up to its
// values ("ralenti (relais 3) (12 sur 25 reçues, 1 sans réponse, 12 non envoyées)"), no list
// that says "none" of what a part's counts show, and no part said not sent that counts values
// sent. Works on the text as the program fills it or as a box shows it (CR LF or LF).
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

namespace message_counts {

// A box as wide as the table's widest line holds about 130 characters.
constexpr int Widest_Line = 130;

// One part's counts as the message gives them.
struct Part {
    QString words;  // the part in words, before its counts
    int taken = 0, of = 0, uncertain = 0, not_sent = 0, others = 0;
    int Sent() const { return of - not_sent; }
};

inline QStringList Lines(const QString& text) { return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n'); }

// The parts with counts, in the order the message names them.
inline std::vector<Part> Parts(const QString& text, bool french) {
    const QRegularExpression group(french ? QString::fromUtf8("([^:;,]*?) \\((\\d+) sur (\\d+) reçues((?:, \\d+ [^,()]+)*)\\)")
                                          : QStringLiteral("([^:;,]*?) \\((\\d+) of (\\d+) received((?:, \\d+ [^,()]+)*)\\)"));
    const QRegularExpression other(QStringLiteral(", (\\d+) ([^,]+)"));
    std::vector<Part> parts;
    for (auto m = group.globalMatch(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))); m.hasNext();) {
        const QRegularExpressionMatch g = m.next();
        Part p;
        p.words = g.captured(1).trimmed();
        p.taken = g.captured(2).toInt();
        p.of = g.captured(3).toInt();
        for (auto o = other.globalMatch(g.captured(4)); o.hasNext();) {
            const QRegularExpressionMatch c = o.next();
            const int n = c.captured(1).toInt();
            const QString what = c.captured(2).trimmed();
            if (what.startsWith(french ? QString::fromUtf8("non confirmée") : QStringLiteral("not confirmed"))) p.uncertain += n;
            else if (what.startsWith(french ? QString::fromUtf8("non envoyée") : QStringLiteral("not sent"))) p.not_sent += n;
            else p.others += n;
        }
        parts.push_back(p);
    }
    return parts;
}

// The part named `words` among Parts(), if the message gives its counts.
inline std::optional<Part> Part_Named(const QString& text, const QString& words, bool french) {
    for (const Part& p : Parts(text, french))
        if (p.words.endsWith(words)) return p;
    return std::nullopt;
}

// Everything in `text` that contradicts itself; empty when it reads true.
inline QStringList Contradictions(const QString& text, bool french) {
    QStringList problems;
    for (const QString& line : Lines(text))
        if (line.size() >= Widest_Line) problems << QStringLiteral("a line of %1 characters: ").arg(line.size()) + line;
    int depth = 0;
    for (QChar ch : text) {
        if (ch == '(' && ++depth > 1) {
            problems << QStringLiteral("parentheses inside parentheses");
            break;
        }
        if (ch == ')') --depth;
    }
    bool uncertain = false;
    for (const Part& p : Parts(text, french)) {
        if (p.taken + p.uncertain + p.not_sent + p.others != p.of)
            problems << QStringLiteral("%1: %2 + %3 + %4 + %5 counts of %6")
                            .arg(p.words)
                            .arg(p.taken)
                            .arg(p.uncertain)
                            .arg(p.not_sent)
                            .arg(p.others)
                            .arg(p.of);
        uncertain = uncertain || p.uncertain > 0;
    }
    const QString none_unconfirmed = french ? QString::fromUtf8("non confirmé: aucun") : QStringLiteral("not confirmed: none");
    if (uncertain && text.contains(none_unconfirmed, Qt::CaseInsensitive))
        problems << QStringLiteral("\"%1\" beside values counted not confirmed").arg(none_unconfirmed);
    // Where the message lists what is not confirmed, every part with values counted so is in it.
    const QRegularExpression unconfirmed_list(french ? QString::fromUtf8("non confirmé: ([^\r\n]*)")
                                                     : QStringLiteral("not confirmed: ([^\r\n]*)"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = unconfirmed_list.match(text); m.hasMatch())
        for (const Part& p : Parts(text, french))
            if (p.uncertain > 0 && !m.captured(1).contains(p.words))
                problems << QStringLiteral("%1 counts values not confirmed, but the list of those is: %2").arg(p.words, m.captured(1));
    // The list of parts not sent (to the end of its line) holds no part with values sent.
    const QRegularExpression not_sent_list(french ? QString::fromUtf8("non envoyé: ([^\\r\\n]*)") : QStringLiteral("not sent: ([^\\r\\n]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto m = not_sent_list.globalMatch(text); m.hasNext();) {
        const QString list = m.next().captured(1);
        for (const Part& p : Parts(list, french))
            if (p.Sent() > 0) problems << QStringLiteral("%1 said not sent, with %2 values sent").arg(p.words).arg(p.Sent());
    }
    return problems;
}

}  // namespace message_counts
