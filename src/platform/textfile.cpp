#include "platform/textfile.h"

#include "platform/clock.h"
#include "platform/textcodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

namespace {
thread_local int background_flush_depth = 0;

// Flushes the file's data to the disk. Inside a Background_Flush scope on the window thread the
// flush runs on a helper thread while the event loop turns: a disk that takes a second to flush
// must not freeze the window. The descriptor stays open until the flush has ended.
bool sync_to_disk(int fd) {
    QCoreApplication* app = QCoreApplication::instance();
    if (background_flush_depth == 0 || !app || QThread::currentThread() != app->thread()) return ::fsync(fd) == 0;
    auto result = std::make_shared<std::atomic<int>>(-1);
    std::thread([fd, result] {
        result->store(::fsync(fd) == 0 ? 1 : 0);
        // Wakes the waiting loop at once rather than at its next slice.
        if (QCoreApplication* a = QCoreApplication::instance()) QMetaObject::invokeMethod(a, [] {}, Qt::QueuedConnection);
    }).detach();
    const auto done = [&result] { return result->load() >= 0; };
    // No deadline: the descriptor may only be closed once the helper is done with it.
    while (!done()) kclock::wait_until(done, 1000);
    return result->load() == 1;
}
}  // namespace

Background_Flush::Background_Flush() { ++background_flush_depth; }
Background_Flush::~Background_Flush() { --background_flush_depth; }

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

namespace {

// Splits Windows-1252 bytes into lines at CR LF, LF or CR (a final line end starts no further
// line), keeping at most `limit` lines (all when negative).
QStringList split_lines(const QByteArray& b, qsizetype limit = -1) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n && (limit < 0 || lines.size() < limit); ++i) {
        if (b[i] == '\r' || b[i] == '\n') {
            lines.append(textcodec::from_ansi(b.constData() + start, i - start));
            if (b[i] == '\r' && i + 1 < n && b[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n && (limit < 0 || lines.size() < limit)) lines.append(textcodec::from_ansi(b.constData() + start, n - start));
    return lines;
}

// Writes all of `bytes` to `fd`; false on any failure (a full disk included).
bool write_all(int fd, const char* p, qint64 left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// The atomic write that never follows a link at the target's name: a new file made exclusively
// beside it (O_EXCL: a link planted at the temporary name is refused, not followed), written,
// synced, then renamed over the name, which replaces the directory entry itself, link or file.
bool write_replacing_links(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    auto fail = [&] {
        ::close(fd);
        ::unlink(temp.constData());
        return false;
    };
    // A regular file keeps its permissions; otherwise those of any new file.
    struct stat st{};
    mode_t mode = 0;
    if (::lstat(target.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return fail();
    if (!write_all(fd, bytes.constData(), bytes.size()) || !sync_to_disk(fd)) return fail();
    if (::close(fd) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

}  // namespace

std::optional<QStringList> read_lines(const QString& path, qint64 max_bytes) {
    auto bytes = read_bytes(path, max_bytes);
    if (!bytes) return std::nullopt;
    return split_lines(*bytes);
}

bool write_bytes(const QString& path, const QByteArray& bytes, Links links) {
    if (links == Links::Replace) return write_replacing_links(path, bytes);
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
    if (!f.flush() || f.error() != QFileDevice::NoError || !sync_to_disk(f.handle())) {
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

bool write_lines(const QString& path, const QStringList& lines, Links links) {
    return write_bytes(path, join_crlf(lines), links);
}

bool append_bytes(const QString& path, const QByteArray& bytes, bool sync) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    const off_t start = st.st_size;
    bool ok = write_all(fd, bytes.constData(), bytes.size());
    if (ok && sync) ok = sync_to_disk(fd);
    if (!ok) {
        // Whatever part reached the file goes again: the next line never joins half a line.
        (void)::ftruncate(fd, start);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        // Some file systems report a failed write only when the file is closed.
        const int again = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
        if (again >= 0) {
            (void)::ftruncate(again, start);
            ::close(again);
        }
        return false;
    }
    return true;
}

bool append_lines(const QString& path, const QStringList& lines, bool sync) {
    return append_bytes(path, join_crlf(lines), sync);
}

bool truncate(const QString& path) { return ::truncate(QFile::encodeName(path).constData(), 0) == 0; }

std::optional<Head> read_head(const QString& path, qint64 max_line_bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    Head head;
    QByteArray kept;
    bool in_first_line = true;
    bool after_cr = false;  // the first line ended with CR: a LF right after belongs to it
    // A first line that runs on past this (a device, a file of one endless line) is taken as
    // ending there, with no line after it.
    constexpr qint64 Max_Scan_Bytes = 1024 * 1024;
    qint64 scanned = 0;
    for (;;) {
        if (in_first_line && scanned >= Max_Scan_Bytes) break;
        const QByteArray piece = f.read(64 * 1024);
        if (piece.isEmpty()) break;
        scanned += piece.size();
        head.Empty = false;
        qsizetype i = 0;
        if (in_first_line) {
            for (; i < piece.size(); ++i) {
                const char c = piece[i];
                if (c == '\r' || c == '\n') {
                    in_first_line = false;
                    after_cr = c == '\r';
                    ++i;
                    break;
                }
                if (c != ' ') head.First_Line_Blank = false;
                if (kept.size() < max_line_bytes) kept += c;
            }
            if (in_first_line) continue;
        }
        if (after_cr && i < piece.size()) {
            if (piece[i] == '\n') ++i;
            after_cr = false;
        }
        if (!after_cr && i < piece.size()) {
            head.More_Lines = true;
            break;
        }
    }
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    head.First_Line = textcodec::from_ansi(kept);
    return head;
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
    if (!d_->file.flush() || d_->file.error() != QFileDevice::NoError || !sync_to_disk(d_->file.handle())) {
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
