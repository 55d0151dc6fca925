#pragma once
// Line-oriented text file helpers: test a file, read its last line or line n, drop its last
// data line, take a path apart. Results are numeric codes that callers test:
//   0   the file exists and its first line is not blank
//   82  the file does not exist (or cannot be read)
//   102 the file is empty, or its first line is blank (empty or blanks only)
//   117 (DataStringAtLine only) the file ended before the requested line
// Files are read as ANSI text; returned lines are trimmed of leading and trailing blanks.
// One global instance, reached through FileFolderProcess().
#include "platform/runtime/vb.h"

#include <QString>

class clsFileFolderProcess {
public:
    static constexpr vb::Integer Code_OK = 0;
    static constexpr vb::Integer Code_File_Missing = 82;
    static constexpr vb::Integer Code_File_Blank = 102;
    static constexpr vb::Integer Code_Line_Missing = 117;

    // True when the file has no content at all. A missing file raises error 53.
    vb::Boolean TextFile_Is_Blank(const QString& path);
    // 82 missing, 102 no line or blank first line, else 0.
    vb::Integer File_Error_Code(const QString& path);
    // Rewrites the file without its last data line (the last line that is not blank), and
    // without the empty or blank lines after it; empty lines inside the file are dropped.
    // Leaves the file unchanged when its code is not 0 or it holds a single data line.
    void Delete_LastDataLine(const QString& path);
    // The last line, trimmed (empty when it is blank); line_count = number of lines read.
    // When code is not 0: "" and line_count 0.
    QString LastDataLineString(const QString& path, vb::Integer& line_count, vb::Integer& code);
    // Line `line_index` (from 0), trimmed. "" when code is not 0; code 117 when the file ends first.
    QString DataStringAtLine(const QString& path, vb::Integer line_index, vb::Integer& code);
    // Last component of a path ("\" or "/" separated).
    QString WithoutPathFileName(const QString& path);
    // The path without its last component and the separator before it.
    QString FilenameFolder(const QString& path);
    // The extension of the last component without its point, trimmed; "" when none.
    QString FileNameExtension(const QString& path);
};

clsFileFolderProcess& FileFolderProcess();
