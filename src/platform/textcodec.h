#pragma once
// Windows-1252 ("ANSI") text: the program's own files and the module's replies are single-byte
// text in that code page. Internally text is QString (UTF-16).
#include <QByteArray>
#include <QString>

namespace textcodec {

// Bytes 0x80..0x9F map as Windows-1252 does; the five undefined bytes map to U+0080.. (C1).
QString from_ansi(const QByteArray& bytes);
QString from_ansi(const char* bytes, qsizetype size);
// Characters outside Windows-1252 become '?'.
QByteArray to_ansi(const QString& text);
// True when every character of `text` exists in Windows-1252.
bool is_ansi_representable(const QString& text);

}  // namespace textcodec
