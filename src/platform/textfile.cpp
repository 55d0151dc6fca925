#include "platform/textfile.h"

#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <vector>
#include <thread>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

// ---- Access counts ---------------------------------------------------------------------------

namespace {

struct Counted {
    QString path;  // absolute, cleaned
    int reads = 0, writes = 0;
};
std::mutex& counts_mutex() {
    static std::mutex m;
    return m;
}
std::vector<Counted*>& counts() {
    static std::vector<Counted*> c;
    return c;
}
std::atomic<int> counts_alive{0};

QString counted_name(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

void count_access(const QString& path, bool write) {
    if (counts_alive.load(std::memory_order_relaxed) == 0) return;
    const QString name = counted_name(path);
    std::lock_guard lock(counts_mutex());
    for (Counted* c : counts())
        if (c->path == name) ++(write ? c->writes : c->reads);
}

}  // namespace

struct Access_Count::Impl : Counted {};

Access_Count::Access_Count(const QString& path) : d_(new Impl) {
    d_->path = counted_name(path);
    std::lock_guard lock(counts_mutex());
    counts().push_back(d_);
    ++counts_alive;
}

Access_Count::~Access_Count() {
    {
        std::lock_guard lock(counts_mutex());
        std::erase(counts(), static_cast<Counted*>(d_));
        --counts_alive;
    }
    delete d_;
}

int Access_Count::reads() const {
    std::lock_guard lock(counts_mutex());
    return d_->reads;
}

int Access_Count::writes() const {
    std::lock_guard lock(counts_mutex());
    return d_->writes;
}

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

namespace {

// ---- Which files are read --------------------------------------------------------------------

QStringList& shared_folders() {
    static QStringList folders;
    return folders;
}
const GlobalReset reset_shared([] { shared_folders().clear(); });

bool same_inode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool stat_of(const QString& path, struct stat& st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

bool is_shared_folder(const struct stat& folder) {
    struct stat st{};
    for (const QString& shared : shared_folders())
        if (stat_of(shared, st) && same_inode(st, folder)) return true;
    return false;
}

// The folder is the program's own folder or one of its folders (Data, Temp, ExportData...).
bool is_own_folder(const QString& folder, const struct stat& folder_st) {
    struct stat app{}, st{};
    if (!stat_of(paths::app_folder(), app)) return false;
    return same_inode(folder_st, app) || (stat_of(folder + QStringLiteral("/.."), st) && same_inode(st, app));
}

// The file lies in the program's own folders or in a shared folder: the program's files are
// never links, pipes or devices there. (Elsewhere, a name the user gave may be one on purpose.)
bool in_program_folders(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    struct stat parent{};
    if (!stat_of(folder, parent)) return false;
    return is_own_folder(folder, parent) || is_shared_folder(parent);
}

// Opens a regular file for reading; -1 for anything else under the name. The entry is looked at
// before it is opened (opening a device can act on it), the open cannot wait (a pipe, a device
// put there meanwhile), and the file opened is checked once more.
int open_regular(const QString& path) {
    count_access(path, false);
    const QByteArray name = QFile::encodeName(path);
    const bool no_links = in_program_folders(path);
    struct stat st{};
    if ((no_links ? ::lstat(name.constData(), &st) : ::stat(name.constData(), &st)) != 0 || !S_ISREG(st.st_mode)) return -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (no_links ? O_NOFOLLOW : 0));
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads at most `size` bytes; fewer only at the end of the file. -1 on a read error.
qint64 read_some(int fd, char* p, qint64 size) {
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, p + got, static_cast<size_t>(size - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += n;
    }
    return got;
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void Set_Shared_Folders(const QStringList& folders) { shared_folders() = folders; }

std::optional<QByteArray> read_bytes(const QString& path, qint64 max_bytes) {
    Fd f{open_regular(path)};
    if (f.fd < 0) return std::nullopt;
    struct stat st{};
    if (::fstat(f.fd, &st) != 0) return std::nullopt;
    if (max_bytes >= 0 && st.st_size > max_bytes) return std::nullopt;
    // The size may change while the file is read: read to its end, never past the limit.
    QByteArray b;
    qint64 room = st.st_size + 1;
    for (;;) {
        const qint64 at = b.size();
        if (max_bytes >= 0) room = std::min(room, max_bytes + 1 - at);
        if (room <= 0) return std::nullopt;
        b.resize(at + room);
        const qint64 n = read_some(f.fd, b.data() + at, room);
        if (n < 0) return std::nullopt;
        b.resize(at + n);
        if (n < room) break;
        room = 64 * 1024;
    }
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

// ---- Temporary files left by a killed writer ---------------------------------------------------
//
// A write's temporary file is named after its target: "<name>.krtmp-" and six letters or digits.
// Its writer holds a lock on it (flock) from its creation until it is renamed or removed. A
// program killed in the middle of a write leaves it behind for good: the first write of a run
// into one of the program's own folders first removes from that folder every such file of this
// user that no writer holds. Shared folders, where other computers' programs write, and files of
// any other name are left alone.

constexpr char Temp_Marker[] = ".krtmp-";
constexpr qsizetype Temp_Marker_Size = sizeof(Temp_Marker) - 1;

bool is_temp_name(const QByteArray& name) {
    const qsizetype random = name.size() - 6;
    if (random - Temp_Marker_Size < 1 || name.mid(random - Temp_Marker_Size, Temp_Marker_Size) != Temp_Marker) return false;
    for (qsizetype i = random; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

std::mutex& examined_mutex() {
    static std::mutex m;
    return m;
}
// The folders written into in this run (device and inode), each looked at once.
std::set<std::pair<dev_t, ino_t>>& examined_folders() {
    static std::set<std::pair<dev_t, ino_t>> folders;
    return folders;
}
const GlobalReset reset_examined([] {
    std::lock_guard lock(examined_mutex());
    examined_folders().clear();
});

void remove_leftover_temporaries(const QString& folder) {
    struct stat st{};
    if (!stat_of(folder, st)) return;
    {
        std::lock_guard lock(examined_mutex());
        if (!examined_folders().insert({st.st_dev, st.st_ino}).second) return;
    }
    if (is_shared_folder(st) || !is_own_folder(folder, st)) return;
    const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        if (!is_temp_name(QByteArray(e->d_name))) continue;
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        // A regular file of this user's that no writer holds, still under that name.
        struct stat file{}, named{};
        if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dfd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            same_inode(file, named))
            ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Takes the writer's lock on a new temporary file. False when a sweep of another program holds
// it (it removes the file): the writer makes another. A file system without locks writes it
// unlocked, and a sweep never removes it there.
bool hold_temporary(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
    struct stat st{};
    return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// ---- The one way a file is written -----------------------------------------------------------
//
// A new file made exclusively beside the target (a link planted at the temporary name is
// refused, not followed), written, synced, then renamed over the target's name: the rename
// replaces the directory entry itself, whether file, link or pipe, and never opens it.

struct Temp_File {
    QByteArray target;
    QByteArray temp;
    int fd = -1;

    // `mode`: the new file's permissions; by default a regular file's own, else those of any
    // new file.
    bool open(const QString& path, std::optional<mode_t> mode = std::nullopt) {
        target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
        // A device or pipe the user named outside the program's folders is no file to replace.
        struct stat named{};
        if (!in_program_folders(path) && ::stat(target.constData(), &named) == 0 && !S_ISREG(named.st_mode) &&
            !S_ISDIR(named.st_mode))
            return false;
        remove_leftover_temporaries(QFileInfo(path).absolutePath());
        for (int attempt = 0;; ++attempt) {
            temp = target + Temp_Marker + "XXXXXX";
            fd = ::mkostemp(temp.data(), O_CLOEXEC);
            if (fd < 0) return false;
            if (hold_temporary(fd)) break;
            ::close(fd);
            fd = -1;
            if (attempt == 2) return false;
        }
        if (!mode) {
            struct stat st{};
            if (::lstat(target.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
                mode = st.st_mode & 0777;
            } else {
                const mode_t mask = ::umask(0);
                ::umask(mask);
                mode = 0666 & ~mask;
            }
        }
        if (::fchmod(fd, *mode) != 0) {
            drop();
            return false;
        }
        return true;
    }
    bool write(const char* p, qint64 size) { return fd >= 0 && write_all(fd, p, size); }
    // Synced, closed and renamed into place; the temporary file is gone on any failure.
    bool commit() {
        if (fd < 0) return false;
        if (!sync_to_disk(fd)) {
            drop();
            return false;
        }
        const int closed = ::close(fd);
        fd = -1;
        // Some file systems report a failed write only when the file is closed.
        if (closed != 0 || ::rename(temp.constData(), target.constData()) != 0) {
            ::unlink(temp.constData());
            return false;
        }
        return true;
    }
    // As commit(), but only when nothing at all stands under the target's name (a link
    // included): the file appears whole or not at all.
    bool commit_new() {
        if (fd < 0) return false;
        if (!sync_to_disk(fd)) {
            drop();
            return false;
        }
        const int closed = ::close(fd);
        fd = -1;
        bool placed = false;
        if (closed == 0) {
            placed = ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0;
            // A file system without that rename: a hard link is just as exclusive.
            if (!placed && (errno == EINVAL || errno == ENOSYS)) placed = ::link(temp.constData(), target.constData()) == 0;
            linkless = !placed && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS);
        }
        ::unlink(temp.constData());
        return placed;
    }
    bool linkless = false;  // the file system has neither that rename nor hard links
    void drop() {
        if (fd < 0) return;
        ::close(fd);
        fd = -1;
        ::unlink(temp.constData());
    }
    ~Temp_File() { drop(); }
};

bool write_new_file(const QString& path, const QByteArray& bytes, std::optional<mode_t> mode = std::nullopt) {
    count_access(path, true);
    Temp_File t;
    return t.open(path, mode) && t.write(bytes.constData(), bytes.size()) && t.commit();
}

// True when an entry that is no regular file stands under the name (a link, a pipe, a device):
// such an entry is replaced, never opened.
bool foreign_entry(const QByteArray& name) {
    struct stat st{};
    return ::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

}  // namespace

bool create_new_file(const QString& path, const QByteArray& bytes) {
    count_access(path, true);
    Temp_File t;
    if (!t.open(path) || !t.write(bytes.constData(), bytes.size())) return false;
    if (t.commit_new()) return true;
    if (!t.linkless) return false;
    // Such a file system (some shares): the name is taken exclusively and written in place.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes.constData(), bytes.size()) && sync_to_disk(fd);
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(name.constData());
    return ok;
}

std::optional<QStringList> read_lines(const QString& path, qint64 max_bytes) {
    auto bytes = read_bytes(path, max_bytes);
    if (!bytes) return std::nullopt;
    return split_lines(*bytes);
}

bool write_bytes(const QString& path, const QByteArray& bytes) { return write_new_file(path, bytes); }

static QByteArray join_crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) {
        out += textcodec::to_ansi(l);
        out += "\r\n";
    }
    return out;
}

bool write_lines(const QString& path, const QStringList& lines) { return write_bytes(path, join_crlf(lines)); }

bool remove_file(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st{};
    if (::lstat(name.constData(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) return false;
    // Removing needs no write permission on the file itself, only on its folder.
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

bool move_file(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    struct stat st{};
    if (::lstat(source.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (::lstat(target.constData(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) return false;  // a file stands there
        ::unlink(target.constData());            // the link itself
    }
    int moved = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) moved = ::rename(source.constData(), target.constData());
    if (moved == 0) return true;
    if (errno != EXDEV) return false;
    // Another file system: an atomic copy, then the source goes.
    const auto bytes = read_bytes(from, -1);
    if (!bytes || ::lstat(target.constData(), &st) == 0 || !write_bytes(to, *bytes)) return false;
    if (::unlink(source.constData()) != 0) {
        ::unlink(target.constData());
        return false;
    }
    return true;
}

bool append_bytes(const QString& path, const QByteArray& bytes, bool sync) {
    const QByteArray name = QFile::encodeName(path);
    // In the program's folders whatever is not a file of the program's is not appended to but
    // replaced; elsewhere a name the user gave (a log on a pipe or a device) is followed.
    const bool own = in_program_folders(path);
    if (own && foreign_entry(name)) return write_new_file(path, bytes);
    count_access(path, true);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (own ? O_NOFOLLOW : 0), 0666);
    if (fd < 0) {
        // A link or a pipe put there since it was looked at.
        if (own && (errno == ELOOP || errno == ENXIO)) return write_new_file(path, bytes);
        return false;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        if (own) {
            ::close(fd);
            return write_new_file(path, bytes);
        }
        // Written into as it is, without waiting: a pipe that takes no more fails the append.
        const bool ok = write_all(fd, bytes.constData(), bytes.size());
        return ::close(fd) == 0 && ok;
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
        const int again = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | (own ? O_NOFOLLOW : 0));
        if (again >= 0) {
            struct stat now{};
            if (::fstat(again, &now) == 0 && S_ISREG(now.st_mode) && same_inode(now, st)) (void)::ftruncate(again, start);
            ::close(again);
        }
        return false;
    }
    return true;
}

bool append_lines(const QString& path, const QStringList& lines, bool sync) {
    return append_bytes(path, join_crlf(lines), sync);
}

bool truncate(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const bool own = in_program_folders(path);
    if (own && foreign_entry(name)) return write_new_file(path, QByteArray());
    count_access(path, true);
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (own ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (own && (errno == ELOOP || errno == ENXIO)) return write_new_file(path, QByteArray());
        return false;
    }
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return own && write_new_file(path, QByteArray());
    }
    ok = ok && ::ftruncate(fd, 0) == 0;
    return ::close(fd) == 0 && ok;
}

std::optional<Head> read_head(const QString& path, qint64 max_line_bytes) {
    Fd f{open_regular(path)};
    if (f.fd < 0) return std::nullopt;
    Head head;
    QByteArray kept;
    bool in_first_line = true;
    bool after_cr = false;  // the first line ended with CR: a LF right after belongs to it
    // A first line that runs on past this (a file of one endless line) is taken as ending
    // there, with no line after it.
    constexpr qint64 Max_Scan_Bytes = 1024 * 1024;
    qint64 scanned = 0;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (;;) {
        if (in_first_line && scanned >= Max_Scan_Bytes) break;
        const qint64 got = read_some(f.fd, piece.data(), piece.size());
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        scanned += got;
        head.Empty = false;
        qint64 i = 0;
        if (in_first_line) {
            for (; i < got; ++i) {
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
        if (after_cr && i < got) {
            if (piece[i] == '\n') ++i;
            after_cr = false;
        }
        if (!after_cr && i < got) {
            head.More_Lines = true;
            break;
        }
    }
    head.First_Line = textcodec::from_ansi(kept);
    return head;
}

bool write_private_lines(const QString& path, const QStringList& lines) {
    // Owner-only from the temporary file's creation on: no byte is ever readable by others.
    return write_new_file(path, join_crlf(lines), mode_t(0600));
}

struct Checked_Writer::Impl {
    explicit Impl(const QString& p) : path(p) {}
    QString path;
    Temp_File file;
};

Checked_Writer::Checked_Writer(const QString& path) : d_(new Impl(path)) {}

Checked_Writer::~Checked_Writer() { delete d_; }

bool Checked_Writer::open() {
    failed_ = !d_->file.open(d_->path);
    return !failed_;
}

bool Checked_Writer::write(const char* data, qint64 size) {
    if (failed_ || d_->file.fd < 0) return false;
    if (!d_->file.write(data, size)) failed_ = true;
    return !failed_;
}

bool Checked_Writer::commit() {
    if (failed_ || d_->file.fd < 0) {
        cancel();
        return false;
    }
    if (!d_->file.commit()) failed_ = true;
    return !failed_;
}

void Checked_Writer::cancel() {
    d_->file.drop();
    failed_ = true;
}

std::optional<Stamp> stamp(const QString& path) {
    struct stat st{};
    if (!stat_of(path, st)) return std::nullopt;
    return Stamp{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino), static_cast<qint64>(st.st_size),
                 static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                 static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

}  // namespace textfile
