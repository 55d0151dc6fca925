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
    EXPECT_EQ(names_in(mnt.path()), (QStringList{"KRX_CLIENT.CFG", "config.krx", "filler"}));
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
