#pragma once
// Line helpers shared by the configuration file, the settings file and the client file: each
// holds one value per line, read back by position.
#include "platform/runtime/vb.h"

#include <QString>
#include <QStringList>

namespace modKRXFiling {

// A text value with a line break would shift every later line of its file.
inline bool has_line_break(const QString& s) { return s.contains('\r') || s.contains('\n'); }

// The "Date de création" header line, stamped with the present date and time.
inline QString creation_date_line() {
    return QString::fromUtf8("Date de création : ") + vb::Format_Date(vb::Now(), QStringLiteral("yyyy-mm-dd hh:mm:ss"));
}

// Hands out the file's lines in order; reading past the end is VB's "Input past end of file".
class Line_Reader {
public:
    explicit Line_Reader(const QStringList& lines) : lines_(lines) {}
    const QString& next() {
        if (pos_ >= lines_.size()) vb::raise(62, QStringLiteral("Input past end of file"));
        return lines_[pos_++];
    }

private:
    const QStringList& lines_;
    qsizetype pos_ = 0;
};

}  // namespace modKRXFiling
