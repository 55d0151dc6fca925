#include "platform/textcodec.h"
#include "platform/textfile.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(TextCodec, AccentedLabelsRoundTripAsSingleBytes) {
    const QString text = QString::fromUtf8("Température °C É È œ €");
    const QByteArray bytes = textcodec::to_ansi(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[text.indexOf(QChar(0xB0))]), 0xB0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[text.indexOf(QChar(0xC9))]), 0xC9);
    EXPECT_EQ(static_cast<unsigned char>(bytes[text.indexOf(QChar(0xC8))]), 0xC8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[text.indexOf(QChar(0x20AC))]), 0x80);
    EXPECT_EQ(textcodec::from_ansi(bytes), text);
    EXPECT_FALSE(textcodec::is_ansi_representable(QString::fromUtf8("漢")));
}

TEST(TextFile, WritesCrLfAndReadsAnyLineEnd) {
    const QString p = QDir(testenv::root()).filePath("a.txt");
    ASSERT_TRUE(textfile::write_lines(p, {"Version", QString::fromUtf8("Délai"), ""}));
    EXPECT_EQ(*textfile::read_bytes(p), QByteArray("Version\r\nD\xe9lai\r\n\r\n"));
    EXPECT_EQ(*textfile::read_lines(p), (QStringList{"Version", QString::fromUtf8("Délai"), ""}));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a\nb\rc\r\nd");
    f.close();
    EXPECT_EQ(*textfile::read_lines(p), (QStringList{"a", "b", "c", "d"}));
    EXPECT_FALSE(textfile::read_lines(p + ".missing").has_value());
}

TEST(TextFile, InterruptedWriteLeavesTheOldFile) {
    const QString p = QDir(testenv::root()).filePath("keep.txt");
    ASSERT_TRUE(textfile::write_lines(p, {"old"}));
    // A writer that dies half-way (no destructor, no commit) leaves the file as it was.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QSaveFile s(p);
        if (s.open(QIODevice::WriteOnly)) {
            s.write("new content, half written");
            s.flush();
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(*textfile::read_lines(p), QStringList{"old"});
    // A write into a folder that does not exist fails and creates nothing.
    EXPECT_FALSE(textfile::write_lines(QDir(testenv::root()).filePath("no/such/dir/f.txt"), {"x"}));
    EXPECT_FALSE(QDir(testenv::root()).exists("no"));
}

// ---- Writes that cannot reach the disk -------------------------------------------------------

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

// Runs `body` in a child process whose files cannot grow past `limit` bytes (the kernel fails
// the write with EFBIG past that offset, as a full disk fails it). Returns the child's exit code.
int run_with_file_size_limit(rlim_t limit, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

QByteArray content(int size, char fill) {
    QByteArray b(size, fill);
    for (int i = 0; i < size; i += 100) b[i] = '\n';
    return b;
}

QStringList names_in(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

}  // namespace

TEST(TextFile, WriteThatFailsAfterSomeBytesKeepsTheOldFileAndReportsIt) {
    struct Case {
        int size;     // bytes to write
        rlim_t limit; // the writer fails past this many bytes
    };
    // Files smaller than a write buffer (settings, client file), one just above it, a larger one.
    const Case cases[] = {{300, 0}, {300, 100}, {5000, 4096}, {20000, 16384}, {200000, 65536}};
    for (const Case& c : cases) {
        const QString dir = QDir(testenv::root()).filePath(QString("w%1_%2").arg(c.size).arg(c.limit));
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString p = QDir(dir).filePath("KRX_GENCONF.ini");
        const QByteArray old = content(40, 'o');
        ASSERT_TRUE(textfile::write_bytes(p, old));
        const QByteArray fresh = content(c.size, 'n');
        const int rc = run_with_file_size_limit(c.limit, [&] { return textfile::write_bytes(p, fresh) ? 1 : 0; });
        EXPECT_EQ(rc, 0) << c.size << " bytes, failing after " << c.limit << ": reported as written";
        EXPECT_EQ(textfile::read_bytes(p).value_or("<unreadable>"), old) << c.size << "/" << c.limit;
        EXPECT_EQ(names_in(dir), QStringList{"KRX_GENCONF.ini"}) << "a temporary file was left";
        // The same write with room enough succeeds.
        EXPECT_EQ(run_with_file_size_limit(rlim_t(c.size) + 10, [&] { return textfile::write_bytes(p, fresh) ? 1 : 0; }), 1);
        EXPECT_EQ(textfile::read_bytes(p).value_or(""), fresh);
    }
    // Appending to a log past the limit reports it too.
    const QString log = QDir(testenv::root()).filePath("trace.log");
    EXPECT_EQ(run_with_file_size_limit(10, [&] { return textfile::append_lines(log, {"a line longer than ten bytes"}) ? 1 : 0; }), 0);
}

// An append that stops short (the kernel takes the bytes up to the file size limit, then fails
// the write, as a full disk does) leaves nothing of its line: the next line never joins half of
// it. Every line of the file stays whole.
TEST(TextFile, AppendWritesTheWholeLineOrNothing) {
    const QString p = QDir(testenv::root()).filePath("idledata.TMP");
    const QString first = "12;2019-04-12 08:30:00;2024-03-04 01:00:05;000:00:01:00;000:01:00:00;000:00:00:00;001:01:01:01;000:00:00:00;2.5";
    ASSERT_TRUE(textfile::append_lines(p, {first}, true));
    const QByteArray before = textfile::read_bytes(p).value_or("");
    for (bool sync : {false, true}) {
        // Room for 20 more bytes: the line of 40 gets 20 of them, then the write fails.
        const int rc = run_with_file_size_limit(rlim_t(before.size()) + 20, [&] {
            return textfile::append_lines(p, {"7;2019-04-12 08:30:00;2024-03-04 01:0"}, sync) ? 1 : 0;
        });
        EXPECT_EQ(rc, 0) << "a short append reported as written";
        EXPECT_EQ(textfile::read_bytes(p).value_or(""), before) << "half a line left behind";
    }
    // Two lines in one append: both or neither.
    EXPECT_EQ(run_with_file_size_limit(rlim_t(before.size()) + 50, [&] {
                  return textfile::append_lines(p, {first, first}) ? 1 : 0;
              }),
              0);
    EXPECT_EQ(textfile::read_bytes(p).value_or(""), before);
    // With room, the append goes through.
    ASSERT_TRUE(textfile::append_lines(p, {first, first}, true));
    EXPECT_EQ(*textfile::read_lines(p), (QStringList{first, first, first}));
}

// A symbolic link planted at a file's name in a folder others can write: a write in Replace
// mode replaces the link itself with the new file and never touches what it points to; Follow
// mode (the program's own folders) writes the target, as it always did.
TEST(TextFile, ReplaceModeNeverWritesThroughALink) {
    const QString shared = QDir(testenv::root()).filePath("shared");
    const QString outside = QDir(testenv::root()).filePath("outside.txt");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(textfile::write_bytes(outside, "precious\r\n"));
    const QString name = QDir(shared).filePath("KRX_scantime.dat");
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(name).constData()), 0);

    ASSERT_TRUE(textfile::write_lines(name, {"60", "True", "1"}, textfile::Links::Replace));
    EXPECT_EQ(textfile::read_bytes(outside).value_or(""), QByteArray("precious\r\n"));
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    EXPECT_EQ(textfile::read_bytes(name).value_or(""), QByteArray("60\r\nTrue\r\n1\r\n"));
    EXPECT_EQ(names_in(shared), QStringList{"KRX_scantime.dat"});  // no temporary file left
    // A link to a file that does not exist yet: nothing is created at its target either.
    const QString dangling = QDir(shared).filePath("KRX_vehlist.cfg");
    const QString planted = QDir(testenv::root()).filePath("planted.cfg");
    ASSERT_EQ(::symlink(QFile::encodeName(planted).constData(), QFile::encodeName(dangling).constData()), 0);
    ASSERT_TRUE(textfile::write_bytes(dangling, "0\r\n", textfile::Links::Replace));
    EXPECT_FALSE(QFileInfo::exists(planted));
    EXPECT_EQ(textfile::read_bytes(dangling).value_or(""), QByteArray("0\r\n"));

    // Follow mode writes through the link.
    const QString followed = QDir(shared).filePath("followed.dat");
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(followed).constData()), 0);
    ASSERT_TRUE(textfile::write_bytes(followed, "new\r\n"));
    EXPECT_EQ(textfile::read_bytes(outside).value_or(""), QByteArray("new\r\n"));
    EXPECT_TRUE(QFileInfo(followed).isSymLink());
}

// The head of a file: its first line, whether it is blank, whether another line follows, read
// without loading the file whole.
TEST(TextFile, HeadOfAFile) {
    struct Case {
        QByteArray bytes;
        QString first;
        bool blank, more, empty;
    };
    const QByteArray long_line(100000, 'A');
    const Case cases[] = {
        {"", "", true, false, true},
        {"\r\n", "", true, false, false},
        {"\r\n\r\n", "", true, true, false},
        {"   \r\nx", "   ", true, true, false},
        {"HEAD", "HEAD", false, false, false},
        {"HEAD\r\n", "HEAD", false, false, false},
        {"HEAD\r", "HEAD", false, false, false},
        {"HEAD\n\n", "HEAD", false, true, false},
        {"HEAD\r\nline", "HEAD", false, true, false},
        {"  V\xC9HICULE;\rx", QString::fromUtf8("  VÉHICULE;"), false, true, false},
        {long_line + "\r\nX", QString(4096, 'A'), false, true, false},
        {QByteArray(70000, ' ') + "x\r\n", QString(4096, ' '), false, false, false},
    };
    const QString p = QDir(testenv::root()).filePath("head.txt");
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(textfile::write_bytes(p, c.bytes));
        const auto h = textfile::read_head(p);
        ASSERT_TRUE(h.has_value()) << n;
        EXPECT_EQ(h->First_Line, c.first) << n;
        EXPECT_EQ(h->First_Line_Blank, c.blank) << n;
        EXPECT_EQ(h->More_Lines, c.more) << n;
        EXPECT_EQ(h->Empty, c.empty) << n;
        // The line count agrees with the whole-file reader's.
        EXPECT_EQ(h->More_Lines, textfile::read_lines(p)->size() > 1) << n;
        ++n;
    }
    // A line end split between two reads.
    ASSERT_TRUE(textfile::write_bytes(p, QByteArray(65535, 'B') + "\r\n"));
    EXPECT_FALSE(textfile::read_head(p)->More_Lines);
    EXPECT_FALSE(textfile::read_head(p + ".missing").has_value());
    // A device that never ends a line is read no further than the limit.
    const auto zero = textfile::read_head("/dev/zero");
    ASSERT_TRUE(zero.has_value());
    EXPECT_FALSE(zero->More_Lines);
    EXPECT_EQ(zero->First_Line.size(), 4096);
}

TEST(TextFile, FullFileSystemKeepsTheOldFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir mnt;
    ASSERT_TRUE(mnt.isValid());
    QProcess m;
    m.start("mount", {"-t", "tmpfs", "-o", "size=256k", "kr_full_test", mnt.path()});
    if (!m.waitForFinished(20000) || m.exitCode() != 0) GTEST_SKIP() << "tmpfs mount refused here";
    struct Unmount {
        QString path;
        ~Unmount() { QProcess::execute("umount", {path}); }
    } unmount{mnt.path()};

    const QString small = QDir(mnt.path()).filePath("KRX_CLIENT.CFG");
    const QString large = QDir(mnt.path()).filePath("config.krx");
    const QByteArray small_old = content(200, 's'), large_old = content(30000, 'l');
    ASSERT_TRUE(textfile::write_bytes(small, small_old));
    ASSERT_TRUE(textfile::write_bytes(large, large_old));
    // A file 4090 bytes long: its block has 6 bytes left.
    const QString temp = QDir(mnt.path()).filePath("idledata.TMP");
    const QByteArray temp_old = QByteArray(4088, 'l') + "\r\n";
    ASSERT_TRUE(textfile::append_bytes(temp, temp_old));
    // Fill the file system.
    {
        QFile filler(QDir(mnt.path()).filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    EXPECT_FALSE(textfile::write_bytes(small, content(500, 'S')));  // under the 16 KiB buffer
    EXPECT_FALSE(textfile::write_lines(small, {"ABC", "/data", "/export"}));
    EXPECT_FALSE(textfile::write_bytes(large, content(40000, 'L')));
    EXPECT_EQ(textfile::read_bytes(small).value_or(""), small_old);
    EXPECT_EQ(textfile::read_bytes(large).value_or(""), large_old);
    EXPECT_EQ(names_in(mnt.path()), (QStringList{"KRX_CLIENT.CFG", "config.krx", "filler", "idledata.TMP"}));
    // An append into the last few bytes of a file's block gets them, then meets the full disk:
    // it is cut back, and the file keeps only whole lines.
    EXPECT_FALSE(textfile::append_lines(temp, {QString(40, 'r')}, true));
    EXPECT_EQ(textfile::read_bytes(temp).value_or(""), temp_old);
    // Room again: the write goes through.
    ASSERT_TRUE(QFile::remove(QDir(mnt.path()).filePath("filler")));
    EXPECT_TRUE(textfile::write_bytes(small, content(500, 'S')));
    EXPECT_EQ(textfile::read_bytes(small).value_or(""), content(500, 'S'));
}

TEST(TextFile, ReadersRefuseFilesLargerThanTheirLimit) {
    const QString p = QDir(testenv::root()).filePath("padded.ini");
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("line 1\r\nline 2\r\n");
    f.write(QByteArray(100000, ' '));
    f.close();
    EXPECT_FALSE(textfile::read_lines(p, 65536).has_value());
    EXPECT_FALSE(textfile::read_bytes(p, 100015).has_value());
    EXPECT_TRUE(textfile::read_bytes(p, 100016).has_value());  // exactly the limit
    EXPECT_EQ(textfile::read_lines(p, 200000)->first(), "line 1");
    // Beyond the default limit nothing is read at all (a sparse file costs no disk).
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(textfile::Default_Max_Bytes + 1));
    f.close();
    EXPECT_FALSE(textfile::read_lines(p).has_value());
}
