// Faults of the FTP layer: listings whose names hold line breaks, DOS-style LIST lines, and a
// download onto a full disk.
#include "platform/ftp_transfer.h"
#include "platform/textfile.h"
#include "server/clsFTPCommand.h"
#include "server/ftp_server.h"
#include "server/modFTPFile.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kPassword = QStringLiteral("test-user-pw");

void write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList entries(const QString& listing) { return listing.isEmpty() ? QStringList() : listing.split(QChar(0)); }

struct Link {
    ftp::Transfer control;
    clsFTPCommand cmd;
    Link() {
        cmd.Application_Init(&control);
        control.state_changed = [](int s) {
            if (s == ftp::Host_Connected) FTP_Host_Connected = true;
        };
    }
    QString connect(const LocalFtpServer& srv, const QString& user) {
        FTP_Host_Connected = modFTPFile::Reset_FTP_State();
        cmd.User_connectHost(srv.host(), user, kPassword);
        const QString listing = cmd.FTP_listDir();
        cmd.Set_Connection_State(FTP_Host_Connected);
        return listing;
    }
};

}  // namespace

// Listing bodies as servers send them, and the entries they give.
TEST(FtpListingLines, EntriesOfEachStyle) {
    struct Case {
        const char* what;
        bool list;
        QByteArray body;
        QStringList want;
    };
    const QByteArray facts = "modify=20240101000000;perm=r;size=1;type=file; ";
    const Case cases[] = {
        {"MLSD", false,
         "type=cdir; .\r\ntype=pdir; ..\r\ntype=dir;perm=el; sub dir\r\n" + facts + "a.idl\r\n",
         {"./", "../", "sub dir/", "a.idl"}},
        {"MLSD, a name with LF inside", false, facts + "x\nb.idl\r\n" + facts + "b.idl\r\n", {"b.idl"}},
        {"MLSD, a name with CR LF inside", false, facts + "e\r\nf.idl\r\n" + facts + "g.idl\r\n", {"g.idl"}},
        {"MLSD, a name ending in CR LF", false, facts + "h\r\n\r\n" + facts + "i.idl\r\n", {"i.idl"}},
        {"MLSD, a name with CR inside", false, facts + "c\rd.idl\r\n" + facts + "d.idl\r\n", {"d.idl"}},
        {"MLSD, lines ended by LF alone", false, facts + "j.idl\n" + facts + "k.idl\n", {"j.idl", "k.idl"}},
        {"LIST, Unix", true,
         "total 8\r\ndrwxr-xr-x   2 o g 4096 Jan  1 10:00 sub dir\r\n-rw-r--r--   1 o g 20 Jan  1 10:00 name with blanks.idl\r\n"
         "lrwxrwxrwx   1 o g 5 Jan  1 10:00 ln -> a.idl\r\n",
         {"sub dir/", "name with blanks.idl", "ln"}},
        {"LIST, Unix, a name with LF inside", true,
         "-rw-r--r--   1 o g 1 Jan  1 10:00 a\nb.idl\r\n-rw-r--r--   1 o g 1 Jan  1 10:00 c.idl\r\n", {"c.idl"}},
        {"LIST, Unix, a name with CR LF inside", true,
         "-rw-r--r--   1 o g 1 Jan  1 10:00 e\r\nf.idl\r\n-rw-r--r--   1 o g 1 Jan  1 10:00 f.idl\r\n", {"f.idl"}},
        {"LIST, DOS: the name follows the size", true, "01-01-20  10:00AM                   20 report.idl\r\n", {"report.idl"}},
        {"LIST, DOS: a size that stands in the date", true, "01-20-20  10:20AM   20 20 20.idl\r\n", {"20 20.idl"}},
        {"LIST, DOS: folders and specials", true,
         "12-31-2019  11:59PM       <DIR>          sub\r\n12-31-2019  11:59PM       <DIR>          ..\r\n"
         "01-01-20  09:00  7 no-ampm.idl\r\n",
         {"sub/", "../", "no-ampm.idl"}},
        {"LIST in no known style: bare names", true, "one.idl\r\ntwo.idl\r\n", {"one.idl", "two.idl"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ftp::listing_entries(c.body, c.list), c.want) << c.what;
}

// A real server with files whose names hold CR or LF, beside the files their pieces name: each
// real file shows once, the broken names not at all (MLSD and LIST).
TEST(FtpListingLines, NamesWithLineBreaksFromARealServer) {
    for (const bool with_mlsd : {true, false}) {
        LocalFtpServer srv({"user:" + kPassword + ":user"}, {}, 1000, with_mlsd);
        ASSERT_TRUE(srv.started());
        for (const char* name : {"a\nb.idl", "e\r\nf.idl", "c\rd.idl", "b.idl", "f.idl", "plain.idl"})
            write_file(srv.home("user") + "/" + QString::fromLatin1(name), "x");
        Link link;
        QStringList got = entries(link.connect(srv, "user"));
        got.sort();
        EXPECT_EQ(got, (QStringList{"b.idl", "f.idl", "plain.idl"})) << (with_mlsd ? "MLSD" : "LIST");
    }
}

// A download onto a full file system reports the failure and leaves the old file as it was,
// with no temporary file beside it; with room again it goes through. (A small tmpfs, mounted as
// root; skipped where mounting is not allowed.)
TEST(FtpDownload, FullFileSystemKeepsTheOldFileAndReportsIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir mnt;
    ASSERT_TRUE(mnt.isValid());
    QProcess m;
    m.start("mount", {"-t", "tmpfs", "-o", "size=256k", "kr_ftp_full", mnt.path()});
    if (!m.waitForFinished(20000) || m.exitCode() != 0) GTEST_SKIP() << "tmpfs mount refused here";
    struct Unmount {
        QString path;
        ~Unmount() { QProcess::execute("umount", {path}); }
    } unmount{mnt.path()};

    LocalFtpServer srv({"user:" + kPassword + ":user"});
    ASSERT_TRUE(srv.started());
    Link link;
    link.connect(srv, "user");
    // A file smaller than a write buffer (the writes all seem to pass, the disk refuses at the
    // end) and a larger one.
    for (const int size : {3000, 60000}) {
        const QString name = QStringLiteral("fleet%1.idl").arg(size);
        QByteArray fresh(size, 'n');
        for (int i = 0; i < fresh.size(); i += 100) fresh[i] = '\n';
        write_file(srv.home("user") + "/" + name, fresh);
        const QString target = QDir(mnt.path()).filePath(name);
        const QByteArray old = "VEHICULE;old\r\n";
        ASSERT_TRUE(textfile::write_bytes(target, old));
        const QString filler_path = QDir(mnt.path()).filePath("filler");
        {
            QFile filler(filler_path);
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size()) {
            }
        }
        link.cmd.FTP_Get_File(name, target);
        EXPECT_EQ(link.cmd.FTP_Error_Status(), clsFTPCommand::Status_Command_Failed) << size << ": a full disk is no success";
        EXPECT_EQ(textfile::read_bytes(target).value_or("<unreadable>"), old) << size;
        EXPECT_EQ(QDir(mnt.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                  (QStringList{"filler", name})) << size;
        // Room again.
        ASSERT_TRUE(QFile::remove(filler_path));
        link.cmd.FTP_Get_File(name, target);
        EXPECT_EQ(link.cmd.FTP_Error_Status(), 0) << size;
        EXPECT_EQ(textfile::read_bytes(target).value_or(""), fresh) << size;
        ASSERT_TRUE(QFile::remove(target));
    }
}
