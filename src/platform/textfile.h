#pragma once
// ANSI text files with CR LF lines, written atomically (temporary name, then rename), so a
// failure never leaves half a file in place.
#include <QString>
#include <QStringList>
#include <optional>

namespace textfile {

// Size above which a reader refuses a file unless it names its own limit: far above any file
// the program reads, low enough that a padded or runaway file is never loaded whole.
constexpr qint64 Default_Max_Bytes = 64LL * 1024 * 1024;

// Reads a whole file as Windows-1252 and splits it into lines at CR LF, LF or CR.
// A final line end does not start a further empty line. nullopt when the file can't be read
// or is larger than `max_bytes` (nothing beyond the limit is read).
std::optional<QStringList> read_lines(const QString& path, qint64 max_bytes = Default_Max_Bytes);

// Reads raw bytes; nullopt when the file can't be read or is larger than `max_bytes`.
std::optional<QByteArray> read_bytes(const QString& path, qint64 max_bytes = Default_Max_Bytes);

// Writes every line followed by CR LF, as Windows-1252, atomically. False on any failure;
// the previous file (if any) is then left as it was.
bool write_lines(const QString& path, const QStringList& lines);

// Writes the bytes atomically: into a temporary file beside the target, unbuffered, every write
// checked and the data synced to the disk before the rename. False on any failure (a full disk
// included); the previous file (if any) is then left exactly as it was.
bool write_bytes(const QString& path, const QByteArray& bytes);

// Appends the lines (CR LF each) to the file, creating it; not atomic by nature (logs). False
// when not every byte was written.
bool append_lines(const QString& path, const QStringList& lines);

// write_lines for a file that only its owner may read or write (0600), also when it replaces a
// file that others could read.
bool write_private_lines(const QString& path, const QStringList& lines);

// The rules of write_bytes for a file that arrives in pieces (a download): a temporary file
// beside the target, unbuffered writes each checked, the data synced to the disk, then the
// rename. Until commit() succeeds the target is untouched; a writer dropped without commit()
// removes its temporary file.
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
