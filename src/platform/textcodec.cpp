/*
 * Converts between Windows-1252 bytes and UTF-16 text. One table serves both directions: from_ansi
 * indexes it by byte, and to_byte searches it for the code point, deciding for to_ansi and
 * is_ansi_representable alike what fits.
 */
#include "platform/textcodec.h"

namespace textcodec {

// Windows-1252 code points for bytes 0x80..0x9F (0 = undefined, kept as the C1 control).
static const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString from_ansi(const QByteArray& bytes) { return from_ansi(bytes.constData(), bytes.size()); }

QString from_ansi(const char* bytes, qsizetype size) {
    if (size <= 0) {
        QString empty;
        empty.reserve(0);  // an empty text, as before
        return empty;
    }
    QString out(size, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Byte 0x80 becomes U+20AC from the table, 0x81 has a 0 entry and stays U+0081, and 0xE9
        // lies outside the table and becomes U+00E9.
        to[i] = b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] ? kHigh[b - 0x80] : static_cast<char16_t>(b);
    }
    return out;
}

static int to_byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    if (u >= 0x80 && u < 0xA0 && !kHigh[u - 0x80]) return u;  // undefined bytes round-trip
    return -1;
}

QByteArray to_ansi(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const int b = to_byte(ch.unicode());
        // Works per UTF-16 unit, so a character stored as a surrogate pair becomes two question
        // marks.
        out.append(static_cast<char>(b < 0 ? '?' : b));
    }
    return out;
}

bool is_ansi_representable(const QString& text) {
    for (QChar ch : text)
        if (to_byte(ch.unicode()) < 0) return false;
    return true;
}

}  // namespace textcodec
