#pragma once
// ANSI text files with CR LF lines, written atomically (temporary name, then rename), so a
// failure never leaves half a file in place. The one reader and writer of every file the
// program keeps.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace textfile {

// Size above which a reader refuses a file unless it names its own limit: far above any file
// the program reads, low enough that a padded or runaway file is never loaded whole.
constexpr qint64 Default_Max_Bytes = 64LL * 1024 * 1024;

// What every reader and writer holds to, in every folder:
// - Only regular files are read. A named pipe, a device, a folder or a socket under a file's
//   name reads as a file that cannot be read; the open never waits (a pipe with no writer, a
//   device that blocks), so no file can freeze the window.
// - In the program's own folders (the program folder and its Data, Temp, ExportData...) and in
//   a shared folder (Set_Shared_Folders) a symbolic link at a file's name is not read through
//   either: the program never makes one, and what was planted there could point at anything
//   (a private file that would then be copied and published). Elsewhere (a file the user
//   picked) a link to a regular file is read.
// - A whole-file write never goes through a symbolic link at the file's name: the link itself
//   is replaced by the new file, and what it pointed at is never written, replaced or created.
// - In the program's folders and a shared folder nothing but a regular file of the program's
//   is ever written or appended to: a link, pipe or device under the name is replaced.
// - Elsewhere a pipe or device is a name the user gave on purpose (a scripted run's log on a
//   pipe, /dev/stdout): it is never replaced. A whole-file write refuses it; an append follows
//   the name as given, as a shell's ">>" does, and writes into it without waiting.
// - A whole-file write's temporary file is "<name>.krtmp-" and six letters or digits, beside the
//   target and locked by its writer. One that a killed program left in one of the program's own
//   folders (never in a shared folder) is removed by the first whole-file write of a run into
//   that folder.

// Reads a whole file as Windows-1252 and splits it into lines at CR LF, LF or CR.
// A final line end does not start a further empty line. nullopt when the file can't be read
// or is larger than `max_bytes` (nothing beyond the limit is read).
std::optional<QStringList> read_lines(const QString& path, qint64 max_bytes = Default_Max_Bytes);

// Reads raw bytes; nullopt when the file can't be read or is larger than `max_bytes`.
std::optional<QByteArray> read_bytes(const QString& path, qint64 max_bytes = Default_Max_Bytes);

// The folders that other people or programs can write (the shared network folder's), in
// place of any named before; files directly in them are never read through a link.
void Set_Shared_Folders(const QStringList& folders);

// Writes every line followed by CR LF, as Windows-1252, atomically. False on any failure;
// the previous file (if any) is then left as it was.
bool write_lines(const QString& path, const QStringList& lines);

// Writes the bytes atomically: into a new temporary file beside the target, every write
// checked and the data synced to the disk, then renamed over the target's name. A regular file
// there keeps its permissions. False on any failure (a full disk included); the previous file
// (if any) is then left exactly as it was.
bool write_bytes(const QString& path, const QByteArray& bytes);

// Writes the file only when nothing at all stands under its name (a link included), at once
// whole: a reader finds no file or all of it. False when something stands there or on any
// failure (then nothing is left behind).
bool create_new_file(const QString& path, const QByteArray& bytes);

// Removes what stands under the name, a read-only file too and a link itself (what it points at
// is left as it is), never a folder. True when nothing stands there any more.
bool remove_file(const QString& path);

// Moves a file to `to`, where no file may stand yet (false then, both left as they were); a
// link there is replaced, never followed. Across file systems the file is copied atomically,
// then the source removed.
bool move_file(const QString& from, const QString& to);

// Appends the lines (CR LF each) to the file, creating it. All or nothing: a write that stops
// short (a full disk) is cut back, so the file never ends in half a line. With `sync` the bytes
// are also flushed to the disk before it counts as written (a failure there is cut back too).
// In the program's folders, a link, pipe or device under the name is replaced by a new file
// holding just these lines. False when the lines are not in the file.
bool append_lines(const QString& path, const QStringList& lines, bool sync = false);
bool append_bytes(const QString& path, const QByteArray& bytes, bool sync = false);

// While one is alive, writes made on the window thread flush their data to the disk on a helper
// thread and turn the event loop until the flush has ended, instead of blocking the window (the
// RF activities, which write all day long while the window must stay responsive). Such a write
// is a wait: handlers may run during it, as during a reply wait.
class Background_Flush {
public:
    Background_Flush();
    ~Background_Flush();
    Background_Flush(const Background_Flush&) = delete;
    Background_Flush& operator=(const Background_Flush&) = delete;
};

// Counts, while it is alive, how often the file at `path` is read (a whole-file read or a read of
// its head) and written (a whole-file write, an append, a cut) through these routines: how a
// routine touches a file, seen from the one place every file goes through.
class Access_Count {
public:
    explicit Access_Count(const QString& path);
    ~Access_Count();
    Access_Count(const Access_Count&) = delete;
    Access_Count& operator=(const Access_Count&) = delete;
    int reads() const;
    int writes() const;

private:
    struct Impl;
    Impl* d_;
};

// What tells one state of a file from the next: whole-file writes put a new file in place
// (another inode) and appends and cuts change the size and times. Lets a reader keep what it
// found in a file until the file changes. nullopt when there is no file to examine.
struct Stamp {
    quint64 Device = 0, Inode = 0;
    qint64 Size = 0, Modified_Ns = 0, Changed_Ns = 0;
    bool operator==(const Stamp&) const = default;
};
std::optional<Stamp> stamp(const QString& path);

// What a reader found in each file, kept while the file stays as it was read: a file asked
// about often and changed seldom is read once per change. At most `Max_Files` files are kept.
template <class T>
class Kept_Per_File {
public:
    static constexpr qsizetype Max_Files = 4096;
    // The value `read` made of the file at `path` (read again only once the file changed);
    // nullopt when there is no file or `read` gives none. A value read while the file changed
    // is given but not kept.
    template <class Read>
    std::optional<T> get(const QString& path, const Read& read) {
        const std::optional<Stamp> now = stamp(path);
        if (!now) return std::nullopt;
        if (const auto it = kept_.constFind(path); it != kept_.constEnd() && it->first == *now) return it->second;
        std::optional<T> value = read();
        if (value && stamp(path) == now) {
            if (kept_.size() >= Max_Files) kept_.clear();
            kept_.insert(path, {*now, *value});
        }
        return value;
    }
    void clear() { kept_.clear(); }

private:
    QHash<QString, std::pair<Stamp, T>> kept_;
};

// Empties a file in place (needs no free space); in the program's folders a link, pipe or device
// under the name is replaced by an empty file. False when there is no such file or it cannot be
// cut.
bool truncate(const QString& path);

// The start of a file, read without loading it whole: its first line (at most `max_line_bytes`
// bytes of it kept, as Windows-1252), whether that line holds more than blanks, and whether
// any further line follows it. nullopt when the file cannot be read. A first line longer than
// 1 MiB is looked at no further (an endless line costs no more than that).
struct Head {
    QString First_Line;
    bool First_Line_Blank = true;  // empty or blanks only (the whole line, not just the kept part)
    bool More_Lines = false;       // a second line exists (an empty one included)
    bool Empty = true;             // the file holds no byte
};
std::optional<Head> read_head(const QString& path, qint64 max_line_bytes = 4096);

// write_lines for a file that only its owner may read or write (0600) from its first byte, also
// when it replaces a file that others could read.
bool write_private_lines(const QString& path, const QStringList& lines);

// The rules of write_bytes for a file that arrives in pieces (a download): a new temporary file
// beside the target, writes each checked, the data synced to the disk, then the rename over the
// target's name. Until commit() succeeds the target is untouched; a writer dropped without
// commit() removes its temporary file.
class Checked_Writer {
public:
    explicit Checked_Writer(const QString& path);
    ~Checked_Writer();
    Checked_Writer(const Checked_Writer&) = delete;
    Checked_Writer& operator=(const Checked_Writer&) = delete;

    bool open();
    // False when not every byte reached the file (the writer is then failed for good).
    bool write(const char* data, qint64 size);
    // Syncs and renames into place; false on any failure (the old file, if any, stays).
    bool commit();
    // Drops the temporary file; the target stays as it was.
    void cancel();
    bool failed() const { return failed_; }

private:
    struct Impl;
    Impl* d_;
    bool failed_ = false;
};

}  // namespace textfile
