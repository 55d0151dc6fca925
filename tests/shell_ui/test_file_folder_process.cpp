// Text file helpers: error codes, last-line reading and dropping, path pieces.
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "shell/clsFileFolderProcess.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Writes the bytes exactly as given: without the Text flag no line end is translated, so a case
// controls its own CR LF pairs. A file of the same name is overwritten.
QString write_raw(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(testenv::root()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    return path;
}

// Reads in binary too, so comparisons see line ends and ANSI bytes as they stand on disk.
QByteArray read_raw(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

struct CodeCase {
    const char* what;
    QByteArray content;  // empty + missing=true means no file at all
    bool missing;
    int code;
};

// The code depends on the first line alone: 82 when no file can be opened, 102 when that line is
// empty or blank even if data follows, 0 otherwise.
TEST(FileFolderProcess, FileErrorCodes) {
    const CodeCase cases[] = {
        {"missing file", "", true, 82},
        {"empty file", "", false, 102},
        {"first line three blanks", "   \r\nDATA\r\n", false, 102},
        {"first line empty, data after", "\r\nDATA\r\n", false, 102},
        {"one data line", "DATA\r\n", false, 0},
        {"data line without line end", "DATA", false, 0},
        {"ANSI accents", "\xC9tape\r\n", false, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The missing case must not call write_raw, so n advances only for files really written;
        // nothing.txt is a name this test never creates.
        const QString path = c.missing ? QDir(testenv::root()).filePath("nothing.txt")
                                       : write_raw(QString("f%1.txt").arg(n++), c.content);
        EXPECT_EQ(FileFolderProcess().File_Error_Code(path), c.code) << c.what;
    }
    EXPECT_EQ(FileFolderProcess().File_Error_Code(testenv::root()), 82) << "a folder is no file";
}

TEST(FileFolderProcess, LastDataLineString) {
    // Starting at -1 shows that the call itself stores the 0 expected in code, not that it was
    // left over.
    vb::Integer count = -1, code = -1;
    // A, B and an empty third line: the last line read is empty, three lines counted.
    const QString p1 = write_raw("a.txt", "A\r\nB\r\n\r\n");
    EXPECT_EQ(FileFolderProcess().LastDataLineString(p1, count, code), "");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(code, 0);

    // The blanks around the last line are trimmed from the result, and the heading is included in
    // the count of two.
    const QString p2 = write_raw("b.txt", "HEAD\r\n  2024-01-01;5  \r\n");
    EXPECT_EQ(FileFolderProcess().LastDataLineString(p2, count, code), "2024-01-01;5");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(code, 0);

    // A blank first line stops the reading: X is neither returned nor counted, and the code
    // matches File_Error_Code for such a file.
    const QString p3 = write_raw("c.txt", "  \r\nX\r\n");
    EXPECT_EQ(FileFolderProcess().LastDataLineString(p3, count, code), "");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(code, 102);

    EXPECT_EQ(FileFolderProcess().LastDataLineString(QDir(testenv::root()).filePath("no.txt"), count, code), "");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(code, 82);
}

TEST(FileFolderProcess, DataStringAtLine) {
    // Line numbers start at 0 and the returned text is trimmed. The final line end opens no fourth
    // line, so index 3 is past the end and gives 117 with an empty string.
    const QString p = write_raw("d.txt", "first\r\n  second \r\nthird\r\n");
    vb::Integer code = -1;
    EXPECT_EQ(FileFolderProcess().DataStringAtLine(p, 0, code), "first");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FileFolderProcess().DataStringAtLine(p, 1, code), "second");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FileFolderProcess().DataStringAtLine(p, 2, code), "third");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FileFolderProcess().DataStringAtLine(p, 3, code), "");
    EXPECT_EQ(code, 117);
    EXPECT_EQ(FileFolderProcess().DataStringAtLine(QDir(testenv::root()).filePath("no.txt"), 0, code), "");
    EXPECT_EQ(code, 82);
}

struct DeleteCase {
    const char* what;
    QByteArray before;
    QByteArray after;
};

TEST(FileFolderProcess, DeleteLastDataLine) {
    // The first line is kept as a heading, so a file with no other data line stays byte for byte
    // the same. When a line is cut, the rest is rewritten without its empty lines: A, empty, B, C
    // becomes A, B, each ended by CR LF.
    const DeleteCase cases[] = {
        {"two lines", "A\r\nB\r\n", "A\r\n"},
        {"last line without line end", "A\r\nB", "A\r\n"},
        {"one data line is kept", "A\r\n", "A\r\n"},
        {"one data line and an empty line is kept", "A\r\n\r\n", "A\r\n\r\n"},
        {"empty lines inside vanish", "A\r\n\r\nB\r\nC\r\n", "A\r\nB\r\n"},
        // A file that ends with an empty line loses its last data line, not only the line end.
        {"trailing empty line", "A\r\nB\r\n\r\n", "A\r\n"},
        {"several trailing empty lines", "H\r\nA\r\nB\r\n\r\n\r\n", "H\r\nA\r\n"},
        // Trailing blanks on the last line do not shift the cut.
        {"trailing blanks on the last line", "A\r\nB  \r\n", "A\r\n"},
        {"last line of blanks only", "A\r\nB\r\n   \r\n", "A\r\n"},
        {"blank first line: untouched", "   \r\nA\r\nB\r\n", "   \r\nA\r\nB\r\n"},
        {"empty file: untouched", "", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own file, so one deletion cannot affect the next case's starting
        // bytes.
        const QString path = write_raw(QString("del%1.txt").arg(n++), c.before);
        FileFolderProcess().Delete_LastDataLine(path);
        EXPECT_EQ(read_raw(path), c.after) << c.what;
    }
    // A missing file stays missing.
    const QString missing = QDir(testenv::root()).filePath("gone.txt");
    // The call must neither raise an error nor create the file by opening it for writing.
    FileFolderProcess().Delete_LastDataLine(missing);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(FileFolderProcess, DeleteLastDataLineKeepsAnsiBytes) {
    // A lone E9 byte is é in the ANSI code page but is not valid UTF-8, so decoding and rewriting
    // the file as UTF-8 would change the kept line and fail the comparison.
    const QString path = write_raw("ansi.txt", "V\xE9hicule;1\r\nV\xE9hicule;2\r\n");
    FileFolderProcess().Delete_LastDataLine(path);
    EXPECT_EQ(read_raw(path), QByteArray("V\xE9hicule;1\r\n"));
}

// Blank here means a length of zero: a file holding just a line end is not blank, although
// File_Error_Code gives 102 for an empty first line. A missing file raises error 53 rather than
// returning a code.
TEST(FileFolderProcess, TextFileIsBlank) {
    EXPECT_EQ(FileFolderProcess().TextFile_Is_Blank(write_raw("e.txt", "")), vb::True);
    EXPECT_EQ(FileFolderProcess().TextFile_Is_Blank(write_raw("f.txt", "\r\n")), vb::False);
    try {
        FileFolderProcess().TextFile_Is_Blank(QDir(testenv::root()).filePath("none.txt"));
        FAIL() << "a missing file must raise";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number, 53);
    }
}

TEST(FileFolderProcess, PathPieces) {
    struct P {
        const char* path;
        const char* name;
        const char* folder;
        const char* ext;
    };
    const P cases[] = {
        {"C:\\Brenmore Technologie\\KestrelOn\\Data\\ABC123.idl", "ABC123.idl",
         "C:\\Brenmore Technologie\\KestrelOn\\Data", "idl"},
        {"/tmp/root/Temp/KRX_vehlist.cfg", "KRX_vehlist.cfg", "/tmp/root/Temp", "cfg"},
        {"KRX_GENCONF.ini", "KRX_GENCONF.ini", "", "ini"},
        {"C:\\file.krx", "file.krx", "C:\\", "krx"},
        {"/file.krx", "file.krx", "/", "krx"},
        {"/tmp/folder/", "folder", "/tmp", ""},
        {"archive.tar.gz", "archive.tar.gz", "", "gz"},
        {"noext", "noext", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileFolderProcess().WithoutPathFileName(c.path), QString(c.name)) << c.path;
        EXPECT_EQ(FileFolderProcess().FilenameFolder(c.path), QString(c.folder)) << c.path;
        EXPECT_EQ(FileFolderProcess().FileNameExtension(c.path), QString(c.ext)) << c.path;
    }
}

}  // namespace
