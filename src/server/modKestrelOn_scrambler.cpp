#include "server/modKestrelOn_scrambler.h"

#include "platform/globals.h"
#include "platform/textcodec.h"

namespace modKestrelOn {

namespace {

constexpr uint32_t kSeed = 327680;
uint32_t rnd_state = kSeed;

const GlobalReset reset_rnd([] { rnd_state = kSeed; });

// A fraction in [0, 1): the next number of the sequence for a positive argument, the number
// drawn last for 0.
double rnd(int64_t argument) {
    if (argument > 0) rnd_state = (rnd_state * 1140671485u + 12820163u) & 0xFFFFFFu;
    return double(rnd_state) / 16777216.0;
}

int code_of(QChar c) {
    const QByteArray b = textcodec::to_ansi(QString(c));
    return b.isEmpty() ? 63 : int(static_cast<unsigned char>(b[0]));
}

}  // namespace

void Restart_Random_Sequence() { rnd_state = kSeed; }

int64_t Key_Code_Sum(const QString& key) {
    int64_t sum = 0;
    for (QChar c : key) sum += code_of(c);
    return sum;
}

QString Scramble_Text(const QString& text, const QString& key) {
    const int64_t sum = Key_Code_Sum(key);
    QString result;
    for (QChar c : text) {
        const int r = int(rnd(sum) * 1000) % 1000;
        const QString group = QStringLiteral("%1%2").arg(r, 3, 10, QLatin1Char('0')).arg(code_of(c), 3, 10, QLatin1Char('0'));
        result.prepend(group);
    }
    return result;
}

QString Unscramble_Text(const QString& line) {
    QString result;
    // Positions count from 1: the code of each group stands at 4, 10, 16, ...
    for (qsizetype p = 4; p < line.size(); p += 6) {
        const QString digits = line.mid(p - 1, 3);
        bool ok = true;
        for (QChar d : digits) ok = ok && d.isDigit() && d.unicode() < 128;
        const int code = ok ? digits.toInt(&ok) : -1;
        if (!ok || code < 0 || code > 255) return QString();  // a damaged line
        result.prepend(textcodec::from_ansi(QByteArray(1, char(code))));
    }
    return result;
}

}  // namespace modKestrelOn
