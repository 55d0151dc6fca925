#pragma once
// How a failing comparison shows Qt's texts and bytes: a text as its characters in quotes, bytes
// in quotes with each byte outside printable ASCII as \xNN, a list as its texts in brackets.
// CMakeLists.txt includes this header ahead of every test source, so gtest finds these printers
// wherever a test compares such values.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(QChar c, std::ostream* os) { *os << '\'' << QString(c).toStdString() << '\''; }

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"';
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '"' || b == '\\') {
            *os << '\\' << ch;
        } else if (b >= 0x20 && b < 0x7f) {
            *os << ch;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            *os << hex;
        }
    }
    *os << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(list[i], os);
    }
    *os << ']';
}
