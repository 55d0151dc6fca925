#pragma once
// ANSI text files with CR LF lines, written atomically (temporary name, then rename), so a
// failure never leaves half a file in place.
#include <QString>
#include <QStringList>
#include <optional>

namespace textfile {

// Reads a whole file as Windows-1252 and splits it into lines at CR LF, LF or CR.
// A final line end does not start a further empty line. nullopt when the file can't be read.
std::optional<QStringList> read_lines(const QString& path);

// Reads raw bytes; nullopt when the file can't be read.
std::optional<QByteArray> read_bytes(const QString& path);

// Writes every line followed by CR LF, as Windows-1252, atomically. False on any failure;
// the previous file (if any) is then left as it was.
bool write_lines(const QString& path, const QStringList& lines);

// Writes the bytes atomically. False on any failure (old file left in place).
bool write_bytes(const QString& path, const QByteArray& bytes);

// Appends the lines (CR LF each) to the file, creating it; not atomic by nature (logs).
bool append_lines(const QString& path, const QStringList& lines);

}  // namespace textfile
