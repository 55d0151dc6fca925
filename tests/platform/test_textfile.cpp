#include "platform/paths.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <functional>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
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

namespace {

// Runs `body` in a child process; its exit code, or -1 when it had not ended within `ms` (it
// hangs: killed) or did not end normally.
int within(int ms, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    if (child < 0) return -1;
    int status = 0;
    for (int waited = 0; waited < ms; waited += 10) {
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ::usleep(10000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

bool make_link(const QString& target, const QString& at) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
}
bool make_fifo(const QString& at) { return ::mkfifo(QFile::encodeName(at).constData(), 0666) == 0; }

struct stat lstat_of(const QString& path) {
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}
bool regular(const QString& path) { return S_ISREG(lstat_of(path).st_mode); }

}  // namespace

// Whatever stands under a file's name in the program's folders, every writer replaces that
// entry itself with a regular file and never writes, replaces or creates what a link points at
// (a file of the user's, a device, a file that does not exist yet); a named pipe there neither
// blocks the write nor receives it. No temporary file is left.
TEST(TextFile, EveryWriterReplacesWhatStandsUnderTheNameNeverItsTarget) {
    struct Writer {
        const char* name;
        std::function<bool(const QString&)> write;
        QByteArray expected;
        mode_t mode;  // 0: any
    };
    const Writer writers[] = {
        {"write_bytes", [](const QString& p) { return textfile::write_bytes(p, "new\r\n"); }, "new\r\n", 0},
        {"write_lines", [](const QString& p) { return textfile::write_lines(p, {"new"}); }, "new\r\n", 0},
        {"write_private_lines", [](const QString& p) { return textfile::write_private_lines(p, {"new"}); }, "new\r\n", 0600},
        {"append_lines", [](const QString& p) { return textfile::append_lines(p, {"new"}, true); }, "new\r\n", 0},
        {"append_bytes", [](const QString& p) { return textfile::append_bytes(p, "new\r\n"); }, "new\r\n", 0},
        {"truncate", [](const QString& p) { return textfile::truncate(p); }, "", 0},
        {"Checked_Writer",
         [](const QString& p) {
             textfile::Checked_Writer w(p);
             return w.open() && w.write("ne", 2) && w.write("w\r\n", 3) && w.commit();
         },
         "new\r\n", 0},
    };
    enum Planted { Link_To_File, Dangling_Link, Fifo, Link_To_Fifo };
    const char* planted_names[] = {"link to a file", "dangling link", "named pipe", "link to a named pipe"};
    int n = 0;
    for (const Writer& w : writers) {
        for (Planted planted : {Link_To_File, Dangling_Link, Fifo, Link_To_Fifo}) {
            const QString dir = QDir(testenv::root()).filePath(QString("case%1").arg(n));
            const QString folder = paths::sub_folder(QString("case%1").arg(n++));  // a folder of the program's
            ASSERT_TRUE(QDir().mkpath(dir));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString victim = dir + "/victim.txt";
            const QString absent = dir + "/absent.txt";
            const QString pipe = dir + "/pipe";
            ASSERT_TRUE(textfile::write_bytes(victim, "precious\r\n"));
            ASSERT_TRUE(QFile::setPermissions(victim, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
            ASSERT_TRUE(make_fifo(pipe));
            const QString name = folder + "/KRX_file.dat";
            switch (planted) {
            case Link_To_File: ASSERT_TRUE(make_link(victim, name)); break;
            case Dangling_Link: ASSERT_TRUE(make_link(absent, name)); break;
            case Fifo: ASSERT_TRUE(make_fifo(name)); break;
            case Link_To_Fifo: ASSERT_TRUE(make_link(pipe, name)); break;
            }
            const std::string what = std::string(w.name) + ", " + planted_names[planted];
            const struct stat victim_before = lstat_of(victim);
            // In a child process: a write that waits on the pipe is killed, not waited for.
            EXPECT_EQ(within(10000, [&] { return w.write(name) ? 0 : 1; }), 0) << what;
            EXPECT_EQ(textfile::read_bytes(victim).value_or("<unreadable>"), QByteArray("precious\r\n")) << what;
            EXPECT_EQ(lstat_of(victim).st_mode, victim_before.st_mode) << what;
            EXPECT_EQ(lstat_of(victim).st_ino, victim_before.st_ino) << what;
            EXPECT_FALSE(QFileInfo::exists(absent)) << what;
            EXPECT_TRUE(S_ISFIFO(lstat_of(pipe).st_mode)) << what;
            EXPECT_TRUE(S_ISREG(lstat_of(name).st_mode)) << what;
            EXPECT_EQ(textfile::read_bytes(name).value_or("<unreadable>"), w.expected) << what;
            if (w.mode) EXPECT_EQ(lstat_of(name).st_mode & 0777, w.mode) << what;
            EXPECT_EQ(names_in(folder), QStringList{"KRX_file.dat"}) << what << ": a temporary file was left";
        }
    }
}

// Outside the program's folders a pipe or device is a name the user gave on purpose (a scripted
// run's log): never replaced. A whole-file write refuses it, an append writes into it without
// waiting (and fails at once when nothing reads the pipe); a link to a file is still replaced
// by a whole-file write.
TEST(TextFile, NamesTheUserGaveElsewhereAreNeverReplaced) {
    const QString dir = QDir(testenv::root()).filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pipe = dir + "/answers.log";
    ASSERT_TRUE(make_fifo(pipe));
    ASSERT_TRUE(make_link(pipe, dir + "/to_pipe.log"));
    for (const QString& name : {pipe, dir + "/to_pipe.log"}) {
        EXPECT_EQ(within(5000, [&] { return textfile::write_bytes(name, "x\r\n") ? 1 : 0; }), 0) << name.toStdString();
        EXPECT_EQ(within(5000, [&] { return textfile::append_bytes(name, "x\n") ? 1 : 0; }), 0) << "nothing reads the pipe";
        EXPECT_EQ(within(5000, [&] { return textfile::truncate(name) ? 1 : 0; }), 0);
    }
    // With a reader the append goes into the pipe.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(textfile::append_bytes(dir + "/to_pipe.log", "MSGBOX 65|x\n"));
    char got[64] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 12);
    EXPECT_EQ(QByteArray(got), QByteArray("MSGBOX 65|x\n"));
    ::close(reader);
    EXPECT_TRUE(S_ISFIFO(lstat_of(pipe).st_mode));
    EXPECT_TRUE(S_ISLNK(lstat_of(dir + "/to_pipe.log").st_mode));
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"answers.log", "to_pipe.log"}));  // no temporary file left

    const QString victim = dir + "/victim.txt";
    ASSERT_TRUE(textfile::write_bytes(victim, "precious\r\n"));
    ASSERT_TRUE(make_link(victim, dir + "/report.xlsx"));
    ASSERT_TRUE(textfile::write_bytes(dir + "/report.xlsx", "new"));
    EXPECT_EQ(textfile::read_bytes(victim).value_or(""), QByteArray("precious\r\n"));
    EXPECT_TRUE(regular(dir + "/report.xlsx"));
}

// A regular file keeps its permissions through a write; a private write makes it owner-only
// from its first byte, also when the file could be read by others before.
TEST(TextFile, WritesKeepOrNarrowPermissions) {
    const QString p = QDir(testenv::root()).filePath("KRX_CLIENT.CFG");
    ASSERT_TRUE(textfile::write_bytes(p, "a\r\n"));
    ASSERT_TRUE(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(textfile::write_lines(p, {"b"}));
    EXPECT_EQ(lstat_of(p).st_mode & 0777, mode_t(0640));
    ASSERT_TRUE(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    ASSERT_TRUE(textfile::write_private_lines(p, {"secret"}));
    EXPECT_EQ(lstat_of(p).st_mode & 0777, mode_t(0600));
    EXPECT_EQ(textfile::read_bytes(p).value_or(""), QByteArray("secret\r\n"));
}

// The exclusive creation, the move and the removal: what stands under the name is never
// followed. A creation is refused by anything there (a link too) and appears whole; a move goes
// over a link but never over a file; a removal takes a link itself.
TEST(TextFile, CreateMoveAndRemoveNeverFollowALink) {
    const QString dir = QDir(testenv::root()).filePath("cmr");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString victim = dir + "/victim.txt";
    ASSERT_TRUE(textfile::write_bytes(victim, "precious\r\n"));

    const QString created = dir + "/KRX_scanner.dat";
    EXPECT_TRUE(textfile::create_new_file(created, "one\r\n"));
    EXPECT_FALSE(textfile::create_new_file(created, "two\r\n"));
    EXPECT_EQ(textfile::read_bytes(created).value_or(""), QByteArray("one\r\n"));
    const QString dangling = dir + "/dangling.dat";
    ASSERT_TRUE(make_link(dir + "/nowhere.txt", dangling));
    EXPECT_FALSE(textfile::create_new_file(dangling, "x"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/nowhere.txt"));
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"KRX_scanner.dat", "dangling.dat", "victim.txt"}));

    const QString from = dir + "/ABC12.tmp";
    ASSERT_TRUE(textfile::write_bytes(from, "moved\r\n"));
    EXPECT_FALSE(textfile::move_file(from, created));  // a file stands there
    EXPECT_EQ(textfile::read_bytes(created).value_or(""), QByteArray("one\r\n"));
    const QString linked = dir + "/ABC12.idl";
    ASSERT_TRUE(make_link(victim, linked));
    EXPECT_TRUE(textfile::move_file(from, linked));
    EXPECT_FALSE(QFileInfo::exists(from));
    EXPECT_EQ(textfile::read_bytes(linked).value_or(""), QByteArray("moved\r\n"));
    EXPECT_EQ(textfile::read_bytes(victim).value_or(""), QByteArray("precious\r\n"));

    ASSERT_TRUE(QFile::remove(linked));
    ASSERT_TRUE(make_link(victim, linked));
    ASSERT_TRUE(QFile::setPermissions(victim, QFileDevice::ReadOwner));
    EXPECT_TRUE(textfile::remove_file(linked));
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(QFile::permissions(victim) & QFileDevice::WriteOwner, QFileDevice::Permissions{});
    EXPECT_TRUE(textfile::remove_file(victim));  // read-only: it goes all the same
    EXPECT_FALSE(QFileInfo::exists(victim));
    EXPECT_TRUE(textfile::remove_file(victim));  // nothing there any more
    EXPECT_FALSE(textfile::remove_file(testenv::root()));  // never a folder
}

// Only regular files are read, and no read waits: a named pipe without a writer (also behind a
// link), a device, a folder under a file's name read as files that cannot be read, at once. In
// a folder of the user's a link to a regular file is read; in a shared folder or the program's
// own folders it is not.
TEST(TextFile, ReadersTakeOnlyRegularFilesAndNeverWait) {
    const QString dir = QDir(testenv::root()).filePath("reads");
    ASSERT_TRUE(QDir().mkpath(dir + "/folder.dat"));
    ASSERT_TRUE(make_fifo(dir + "/pipe.dat"));
    ASSERT_TRUE(make_link(dir + "/pipe.dat", dir + "/to_pipe.dat"));
    ASSERT_TRUE(make_link("/dev/zero", dir + "/to_zero.dat"));
    const QString outside = QDir(testenv::root()).filePath("outside.txt");
    ASSERT_TRUE(textfile::write_bytes(outside, "private\r\n"));
    ASSERT_TRUE(make_link(outside, dir + "/to_file.dat"));
    ASSERT_TRUE(textfile::write_bytes(dir + "/plain.dat", "plain\r\n"));

    for (const char* name : {"pipe.dat", "to_pipe.dat", "to_zero.dat", "folder.dat"}) {
        const QString p = dir + "/" + name;
        const int rc = within(5000, [&] {
            return (textfile::read_bytes(p) ? 1 : 0) + (textfile::read_lines(p) ? 2 : 0) + (textfile::read_head(p) ? 4 : 0);
        });
        EXPECT_EQ(rc, 0) << name << (rc < 0 ? ": the read waited" : ": read as a file");
    }
    EXPECT_EQ(textfile::read_bytes(dir + "/to_file.dat").value_or(""), QByteArray("private\r\n"));
    textfile::Set_Shared_Folders({dir});
    EXPECT_FALSE(textfile::read_bytes(dir + "/to_file.dat").has_value());
    EXPECT_FALSE(textfile::read_head(dir + "/to_file.dat").has_value());
    EXPECT_EQ(textfile::read_bytes(dir + "/plain.dat").value_or(""), QByteArray("plain\r\n"));
    textfile::Set_Shared_Folders({});
    EXPECT_TRUE(textfile::read_bytes(dir + "/to_file.dat").has_value());
    // The program's own folders hold no links of its making: none is read there either.
    for (const QString& own : {paths::app_folder(), paths::sub_folder("Data"), paths::sub_folder("Temp")}) {
        ASSERT_TRUE(QDir().mkpath(own));
        const QString link = QDir(own).filePath("KRX_linked.dat");
        ASSERT_TRUE(make_link(outside, link));
        EXPECT_FALSE(textfile::read_bytes(link).has_value()) << own.toStdString();
        ASSERT_TRUE(textfile::write_bytes(QDir(own).filePath("KRX_plain.dat"), "plain\r\n"));
        EXPECT_TRUE(textfile::read_bytes(QDir(own).filePath("KRX_plain.dat")).has_value()) << own.toStdString();
    }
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
    // A file of one endless line is read no further than the limit.
    ASSERT_TRUE(textfile::write_bytes(p, QByteArray(3 * 1024 * 1024, 'Z')));
    const auto endless = textfile::read_head(p);
    ASSERT_TRUE(endless.has_value());
    EXPECT_FALSE(endless->More_Lines);
    EXPECT_EQ(endless->First_Line.size(), 4096);
    // A device is no file.
    EXPECT_FALSE(textfile::read_head("/dev/zero").has_value());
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

namespace {

// A writer in a child process in the middle of a download into `path`: its temporary file is
// made and half written. kill() ends it as a killed program ends; finish() lets it write the
// rest and put the file in place (its exit code: 0 when it did).
class Writer_Child {
public:
    explicit Writer_Child(const QString& path) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            textfile::Checked_Writer w(path);
            const bool ok = w.open() && w.write("half of it, ", 12);
            (void)!::write(ready[1], ok ? "1" : "0", 1);
            char c = 0;
            if (::read(go[0], &c, 1) != 1) ::_exit(2);
            ::_exit(ok && w.write("the rest", 8) && w.commit() ? 0 : 1);
        }
        ::close(ready[1]);
        ::close(go[0]);
        go_ = go[1];
        char c = 0;
        started_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c == '1';
        ::close(ready[0]);
    }
    ~Writer_Child() { kill(); }
    Writer_Child(const Writer_Child&) = delete;
    Writer_Child& operator=(const Writer_Child&) = delete;
    bool started() const { return started_; }
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (go_ >= 0) ::close(go_);
        go_ = -1;
    }
    int finish() {
        if (pid_ <= 0 || ::write(go_, "1", 1) != 1) return -1;
        int status = 0;
        const bool ended = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
    bool started_ = false;
};

// Every entry of the folder, in sorted order.
QStringList entries_in(const QString& dir) {
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

}  // namespace

// A write's temporary file that a program killed in the middle of a download left behind goes at
// the next run's first write into that folder of the program's. Left alone: the temporary file
// of a writer still at work, other names (a user's "ABC325.idl.backup"), a folder or a link under
// such a name, another user's file, and the files of a shared folder.
TEST(TextFile, TemporaryFilesOfAKilledWriterGoAtTheNextWriteIntoTheFolder) {
    const QString data = paths::sub_folder("Data"), shared = QDir(testenv::root()).filePath("network/Data");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(shared));
    textfile::Set_Shared_Folders({shared});
    auto plant = [&](const QString& name) {
        QFile f(QDir(data).filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write("mine") == 4;
    };
    ASSERT_TRUE(plant("ABC325.idl.backup"));
    ASSERT_TRUE(QDir(data).mkdir("X.idl.krtmp-abcdef"));
    ASSERT_TRUE(plant("target"));
    ASSERT_TRUE(QFile::link(QDir(data).filePath("target"), QDir(data).filePath("L.idl.krtmp-abcdef")));
    QStringList expected{"ABC325.idl.backup", "X.idl.krtmp-abcdef", "target", "L.idl.krtmp-abcdef"};
    if (::geteuid() == 0) {
        ASSERT_TRUE(plant("O.idl.krtmp-abcdef"));
        ASSERT_EQ(::chown(QFile::encodeName(QDir(data).filePath("O.idl.krtmp-abcdef")).constData(), 65534, 65534), 0);
        expected << "O.idl.krtmp-abcdef";
    }

    Writer_Child live(QDir(data).filePath("ABC326.idl"));
    ASSERT_TRUE(live.started());
    const QStringList live_temp = entries_in(data).filter(QRegularExpression("^ABC326\\.idl\\."));
    ASSERT_EQ(live_temp.size(), 1);
    {
        Writer_Child killed(QDir(data).filePath("ABC325.idl")), killed_shared(QDir(shared).filePath("ABC325.idl"));
        ASSERT_TRUE(killed.started());
        ASSERT_TRUE(killed_shared.started());
    }  // both killed
    const QStringList left = entries_in(data).filter(QRegularExpression("^ABC325\\.idl\\.(?!backup$)"));
    ASSERT_EQ(left.size(), 1) << entries_in(data).join(' ').toStdString();
    const QStringList left_shared = entries_in(shared);
    ASSERT_EQ(left_shared.size(), 1);

    ASSERT_TRUE(textfile::write_lines(QDir(data).filePath("KRX_other.cfg"), {"x"}));
    ASSERT_TRUE(textfile::write_lines(QDir(shared).filePath("KRX_other.cfg"), {"x"}));
    expected << live_temp << "KRX_other.cfg";
    expected.sort();
    EXPECT_EQ(entries_in(data).join(' ').toStdString(), expected.join(' ').toStdString())
        << "the killed writer's temporary file is gone, nothing else";
    QStringList shared_expected{left_shared[0], "KRX_other.cfg"};
    shared_expected.sort();
    EXPECT_EQ(entries_in(shared).join(' ').toStdString(), shared_expected.join(' ').toStdString());

    // The writer still at work puts its file in place.
    EXPECT_EQ(live.finish(), 0);
    EXPECT_EQ(textfile::read_bytes(QDir(data).filePath("ABC326.idl")).value_or(""), "half of it, the rest");
    EXPECT_TRUE(entries_in(data).filter(QRegularExpression("^ABC326\\.idl\\.")).isEmpty());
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
