#include "platform/textfile.h"

#include "platform/textcodec.h"

#include <QFile>
#include <QSaveFile>

#include <unistd.h>

namespace textfile {

std::optional<QByteArray> read_bytes(const QString& path, qint64 max_bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray b;
    if (!f.isSequential()) {
        if (max_bytes >= 0 && f.size() > max_bytes) return std::nullopt;
        b = f.readAll();
    } else {
        // Devices and pipes report no size: read in pieces, stopping past the limit.
        while (!f.atEnd() && (max_bytes < 0 || b.size() <= max_bytes)) {
            const QByteArray piece = f.read(64 * 1024);
            if (piece.isEmpty()) break;
            b += piece;
        }
    }
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    if (max_bytes >= 0 && b.size() > max_bytes) return std::nullopt;
    return b;
}

std::optional<QStringList> read_lines(const QString& path, qint64 max_bytes) {
    auto bytes = read_bytes(path, max_bytes);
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
    // Unbuffered, so that each write reports the disk's answer itself: a buffered QSaveFile
    // would accept the bytes, fail to flush them on a full disk at commit() and still rename
    // the empty temporary file into place.
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 n = f.write(p, left);
        if (n <= 0) {
            f.cancelWriting();
            return false;  // the temporary file is removed, the old file stays
        }
        p += n;
        left -= n;
    }
    // File systems that allocate late report a full disk only here.
    if (!f.flush() || f.error() != QFileDevice::NoError || ::fsync(f.handle()) != 0) {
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
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
    const QByteArray b = join_crlf(lines);
    return f.write(b) == b.size() && f.flush();
}

}  // namespace textfile

namespace textfile {

bool write_private_lines(const QString& path, const QStringList& lines) {
    const auto owner_only = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The file exists owner-only before any byte goes in: the atomic writer keeps the
    // permissions of the file it replaces.
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.close();
    }
    if (!QFile::setPermissions(path, owner_only)) return false;
    const bool ok = write_lines(path, lines);
    return QFile::setPermissions(path, owner_only) && ok;
}

struct Checked_Writer::Impl {
    explicit Impl(const QString& path) : file(path) { file.setDirectWriteFallback(false); }
    QSaveFile file;
    bool open = false;
};

Checked_Writer::Checked_Writer(const QString& path) : d_(new Impl(path)) {}

Checked_Writer::~Checked_Writer() {
    if (d_->open) d_->file.cancelWriting();
    delete d_;
}

bool Checked_Writer::open() {
    // Unbuffered for the reason write_bytes gives.
    d_->open = d_->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    failed_ = !d_->open;
    return d_->open;
}

bool Checked_Writer::write(const char* data, qint64 size) {
    if (failed_ || !d_->open) return false;
    while (size > 0) {
        const qint64 n = d_->file.write(data, size);
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool Checked_Writer::commit() {
    if (failed_ || !d_->open) {
        cancel();
        return false;
    }
    if (!d_->file.flush() || d_->file.error() != QFileDevice::NoError || ::fsync(d_->file.handle()) != 0) {
        cancel();
        return false;
    }
    d_->open = false;
    if (!d_->file.commit()) {
        failed_ = true;
        return false;
    }
    return true;
}

void Checked_Writer::cancel() {
    if (d_->open) d_->file.cancelWriting();
    d_->open = false;
    failed_ = true;
}

}  // namespace textfile
