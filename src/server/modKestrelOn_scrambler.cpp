/*
 * Turns text into lines of six digits per character and back, in a plain form and a keyed one.
 * Both writers prepend each group, so the last character's group stands first, and both readers
 * prepend again to restore the order. The writers share one generator state, so the digits they
 * write depend on the draws made before; the readers do not use the generator.
 */
#include "server/modKestrelOn_scrambler.h"

#include "platform/globals.h"
#include "platform/textcodec.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace modKestrelOn {

namespace {

constexpr uint32_t kSeed = 327680;
uint32_t rnd_state = kSeed;

const GlobalReset reset_rnd([] { rnd_state = kSeed; });

// A fraction in [0, 1): the next number of the sequence for a positive argument, the number
// drawn last for 0.
double rnd(int64_t argument) {
    // Unsigned wrap-around does no harm here, because only the low 24 bits are kept. From the seed
    // the first draw gives 11837123, a fraction of about 0.7055.
    if (argument > 0) rnd_state = (rnd_state * 1140671485u + 12820163u) & 0xFFFFFFu;
    return double(rnd_state) / 16777216.0;
}

int code_of(QChar c) {
    const QByteArray b = textcodec::to_ansi(QString(c));
    // Takes the first byte only, and the code of "?" when the conversion gives no byte.
    return b.isEmpty() ? 63 : int(static_cast<unsigned char>(b[0]));
}

// Two bytes drawn from the key for what `label` names.
QByteArray keyed_bytes(const QString& secret, const QString& label) {
    // The result depends on nothing but key and label, so the reader can compute it again. The
    // "shift:" and "check:" prefixes keep the two uses apart.
    return QMessageAuthenticationCode::hash(label.toUtf8(), secret.toUtf8(), QCryptographicHash::Sha256).left(2);
}

// The shift of the code of character `i` with the group's random digit `nonce`.
int keyed_shift(const QString& secret, int i, int nonce) {
    return static_cast<unsigned char>(keyed_bytes(secret, QStringLiteral("shift:%1:%2").arg(i).arg(nonce))[0]);
}

// The two-digit check of a group.
int keyed_check(const QString& secret, int i, int nonce, int shifted) {
    const QByteArray b = keyed_bytes(secret, QStringLiteral("check:%1:%2:%3").arg(i).arg(nonce).arg(shifted));
    return (static_cast<unsigned char>(b[0]) * 256 + static_cast<unsigned char>(b[1])) % 100;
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
        // An empty key has the sum 0, so the generator stands still and every group of the line
        // gets the same three digits.
        const int r = int(rnd(sum) * 1000) % 1000;
        const QString group = QStringLiteral("%1%2").arg(r, 3, 10, QLatin1Char('0')).arg(code_of(c), 3, 10, QLatin1Char('0'));
        // From a fresh seed and with a non-empty key, "AB" gives 705065 for "A", then 533066 for
        // "B", and the line is 533066705065.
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
        // isDigit() also accepts the digits of other scripts, so the range test limits them to
        // ASCII.
        for (QChar d : digits) ok = ok && d.isDigit() && d.unicode() < 128;
        const int code = ok ? digits.toInt(&ok) : -1;
        if (!ok || code < 0 || code > 255) return QString();  // a damaged line
        result.prepend(textcodec::from_ansi(QByteArray(1, char(code))));
    }
    return result;
}

QString Scramble_Text_Keyed(const QString& text, const QString& secret) {
    QString result;
    int i = 0;
    for (QChar c : text) {
        const int nonce = int(rnd(1) * 10) % 10;
        // The sum wraps at 256 to stay a byte: code 65 with shift 200 is 265, stored as 009.
        const int shifted = (code_of(c) + keyed_shift(secret, i, nonce)) % 256;
        const int check = keyed_check(secret, i, nonce, shifted);
        result.prepend(QStringLiteral("%1%2%3")
                           .arg(nonce)
                           .arg(check, 2, 10, QLatin1Char('0'))
                           .arg(shifted, 3, 10, QLatin1Char('0')));
        ++i;
    }
    return result;
}

std::optional<QString> Unscramble_Text_Keyed(const QString& line, const QString& secret) {
    // An empty line is refused, although an empty text scrambles to one.
    if (line.isEmpty() || line.size() % 6 != 0) return std::nullopt;
    for (QChar d : line)
        if (!d.isDigit() || d.unicode() >= 128) return std::nullopt;
    const int n = int(line.size() / 6);
    QString result;
    for (int g = 0; g < n; ++g) {
        const int i = n - 1 - g;  // the first group carries the last character
        const QString group = line.mid(g * 6, 6);
        const int nonce = group.left(1).toInt();
        const int check = group.mid(1, 2).toInt();
        const int shifted = group.mid(3, 3).toInt();
        // The position is part of the check, so i must count characters from 0 in text order, as
        // the writer did.
        if (shifted > 255 || keyed_check(secret, i, nonce, shifted) != check) return std::nullopt;
        // Adding 256 keeps the remainder from going negative: 9 - 200 + 256 gives 65 again.
        const int code = (shifted - keyed_shift(secret, i, nonce) + 256) % 256;
        result.prepend(textcodec::from_ansi(QByteArray(1, char(code))));
    }
    return result;
}

}  // namespace modKestrelOn
