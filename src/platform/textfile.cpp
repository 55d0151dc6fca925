#include "platform/textfile.h"

#include "platform/textcodec.h"

#include <QFile>
#include <QSaveFile>

namespace textfile {

std::optional<QByteArray> read_bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

std::optional<QStringList> read_lines(const QString& path) {
    auto bytes = read_bytes(path);
    if (!bytes) return std::nullopt;
    QStringList lines;
    const QByteArray& b = *bytes;
    qsizetype start = 0;
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (b[i] == '\r' || b[i] == '\n') {
            lines.append(textcodec::from_ansi(b.mid(start, i - start)));
            if (b[i] == '\r' && i + 1 < n && b[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.append(textcodec::from_ansi(b.mid(start)));
    return lines;
}

bool write_bytes(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // Unbuffered: a write the disk takes only in part (full disk, file size limit) then comes
    // back short and is refused here; through Qt's buffer the short write would go unnoticed
    // and commit() would put the truncated file in place.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

static QByteArray join_crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) {
        out += textcodec::to_ansi(l);
        out += "\r\n";
    }
    return out;
}

bool write_lines(const QString& path, const QStringList& lines) {
    return write_bytes(path, join_crlf(lines));
}

bool append_lines(const QString& path, const QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray b = join_crlf(lines);
    return f.write(b) == b.size();
}

}  // namespace textfile
