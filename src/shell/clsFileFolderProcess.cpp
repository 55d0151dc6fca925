/*
 * Answers questions about text files and takes paths apart. The members that work on lines ask
 * File_Error_Code first and read the whole file only when it gives 0, so a missing file or a blank
 * first line stops them early. Nothing is kept between calls: the file can change or vanish
 * between the check and the read, so the read result is tested again. The path members work on the
 * string alone and never touch the disk.
 */
#include "shell/clsFileFolderProcess.h"

#include "platform/singleton.h"
#include "platform/textfile.h"
#include "shell/modErrorLog.h"

#include <QFileInfo>
#include <optional>

clsFileFolderProcess& FileFolderProcess() { return Singleton<clsFileFolderProcess>::get(); }

namespace {

bool is_file(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

bool is_blank(const QString& line) { return vb::Trim(line).isEmpty(); }

bool is_separator(QChar c) { return c == '\\' || c == '/'; }

// The path without trailing separators, except a lone root ("/" or "C:\").
QString strip_trailing_separators(const QString& path) {
    QString p = path;
    while (p.size() > 1 && is_separator(p.back())) {
        // Without this stop "C:\" would shrink to "C:", which no longer names the root;
        // "C:\logs\\" still loses both separators.
        if (p.size() == 3 && p[1] == ':') break;  // "C:\"
        p.chop(1);
    }
    return p;
}

qsizetype last_separator(const QString& p) {
    for (qsizetype i = p.size() - 1; i >= 0; --i)
        if (is_separator(p[i])) return i;
    return -1;
}

}  // namespace

vb::Boolean clsFileFolderProcess::TextFile_Is_Blank(const QString& path) {
    if (!is_file(path)) vb::raise(53, "File not found", "TextFile_Is_Blank");
    const auto bytes = textfile::read_bytes(path);
    if (!bytes) vb::raise(53, "File not found", "TextFile_Is_Blank");
    // Counts bytes, so a file with just a line break is not blank here, while File_Error_Code
    // gives 102 for it.
    return vb::B(bytes->isEmpty());
}

vb::Integer clsFileFolderProcess::File_Error_Code(const QString& path) {
    if (!is_file(path)) return Code_File_Missing;
    // Only the first line decides: the file is not read whole (a file padded with millions of
    // lines costs no more than its first one).
    const auto head = textfile::read_head(path);
    if (!head) return Code_File_Missing;
    if (head->Empty || head->First_Line_Blank) return Code_File_Blank;
    return Code_OK;
}

void clsFileFolderProcess::Delete_LastDataLine(const QString& path) {
    if (File_Error_Code(path) != Code_OK) return;
    const auto lines = textfile::read_lines(path);
    if (!lines) return;
    // The last data line is the last line that holds more than blanks; blank lines after it
    // go with it, so a trailing empty line or trailing blanks never shift the cut.
    qsizetype last_data = -1;
    int data_lines = 0;
    for (qsizetype i = 0; i < lines->size(); ++i) {
        if (!is_blank(lines->at(i))) {
            last_data = i;
            ++data_lines;
        }
    }
    // The code check above means the first line holds data, so a count of 1 is that line alone and
    // it stays.
    if (data_lines <= 1) return;
    QStringList kept;
    // Lines A, empty, B, C, blanks give last_data 3 and keep A and B; a line of spaces before the
    // cut stays, since only zero-length lines are dropped.
    for (qsizetype i = 0; i < last_data; ++i)
        if (!lines->at(i).isEmpty()) kept.append(lines->at(i));
    if (!textfile::write_lines(path, kept))
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Delete_LastDataLine: ") + path);
}

QString clsFileFolderProcess::LastDataLineString(const QString& path, vb::Integer& line_count,
                                                 vb::Integer& code) {
    code = File_Error_Code(path);
    line_count = 0;
    if (code != Code_OK) return {};
    const auto lines = textfile::read_lines(path);
    if (!lines || lines->isEmpty()) return {};
    line_count = vb::checked_i16(lines->size());
    return vb::Trim(lines->last());
}

QString clsFileFolderProcess::DataStringAtLine(const QString& path, vb::Integer line_index,
                                               vb::Integer& code) {
    code = File_Error_Code(path);
    if (code != Code_OK) return {};
    const auto lines = textfile::read_lines(path);
    // A negative index and a failed read count as a missing line too; with three lines, index 2 is
    // the last accepted.
    if (!lines || line_index < 0 || line_index >= lines->size()) {
        code = Code_Line_Missing;
        return {};
    }
    return vb::Trim(lines->at(line_index));
}

QString clsFileFolderProcess::WithoutPathFileName(const QString& path) {
    const QString p = strip_trailing_separators(path);
    if (p.size() == 1 && is_separator(p[0])) return {};
    if (p.size() == 3 && p[1] == ':' && is_separator(p[2])) return {};
    const qsizetype i = last_separator(p);
    return i < 0 ? p : p.mid(i + 1);
}

QString clsFileFolderProcess::FilenameFolder(const QString& path) {
    const QString p = strip_trailing_separators(path);
    const qsizetype i = last_separator(p);
    if (i < 0) return {};
    // Must come before the next two cases: for "C:\" i is 2, and the root would be returned as its
    // own parent.
    if (p.size() == 1 || (p.size() == 3 && p[1] == ':')) return {};  // a root has no parent
    if (i == 0) return p.left(1);                                     // "/x" -> "/"
    if (i == 2 && p[1] == ':') return p.left(3);                      // "C:\x" -> "C:\"
    return p.left(i);
}

// Taking the name first keeps a folder's dot out of the search: "C:\v1.2\notes" gives "",
// "a.tar.gz" gives "gz".
QString clsFileFolderProcess::FileNameExtension(const QString& path) {
    const QString name = WithoutPathFileName(path);
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0) return {};
    return vb::Trim(name.mid(dot + 1));
}
