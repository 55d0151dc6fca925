// Listings a server may send that the program must not take whole: one that never ends, one
// name of 50 million characters, more entries than a folder can hold, and names that cannot be
// local file names. A real local FTP server (pyftpdlib) with a handler of its own that lists
// some folders in these ways (tests/server/hostile_ftp_server.py).
#include "platform/ftp_transfer.h"
#include "server/clsFTPCommand.h"
#include "server/modFTPFile.h"
#include "shell/modErrorLog.h"
#include "support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("hostile-pw");

// The hostile server, on a free port, serving the test's root folder "ftp-hostile".
class HostileServer {
public:
    explicit HostileServer(bool with_mlsd) {
        root_ = testenv::root() + "/ftp-hostile";
        sent_ = testenv::root() + "/ftp-hostile.sent";
        for (const char* folder : {"endless", "long-name", "many-10000", "many-10001", "names", "plain"})
            QDir().mkpath(root_ + "/" + folder);
        QFile f(root_ + "/plain/a.idl");
        if (f.open(QIODevice::WriteOnly)) f.write("x");
        QStringList args{QStringLiteral(KR_SOURCE_DIR "/tests/server/hostile_ftp_server.py"), "--root", root_,
                         "--user", "user:" + kPassword, "--sent", sent_};
        if (!with_mlsd) args << "--no-mlsd";
        proc_.start(QStringLiteral("/usr/bin/python3"), args);
        if (!proc_.waitForStarted(10000)) return;
        QByteArray out;
        while (!out.contains('\n') && proc_.waitForReadyRead(20000)) out += proc_.readAllStandardOutput();
        if (out.startsWith("PORT ")) port_ = out.mid(5, out.indexOf('\n') - 5).trimmed().toInt();
    }
    ~HostileServer() {
        proc_.kill();
        proc_.waitForFinished(5000);
    }
    bool started() const { return port_ > 0; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // Bytes the last hostile listing handed to its data connection.
    qint64 sent() const {
        QFile f(sent_);
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
    }

private:
    QProcess proc_;
    QString root_, sent_;
    int port_ = 0;
};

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
    QString connect(const HostileServer& srv) {
        FTP_Host_Connected = modFTPFile::Reset_FTP_State();
        cmd.User_connectHost(srv.host(), "user", kPassword);
        const QString listing = cmd.FTP_listDir();
        cmd.Set_Connection_State(FTP_Host_Connected);
        return listing;
    }
};

QString trace() {
    QFile f(modErrorLog::Scan_History_Log_Path());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class FtpListingBounds : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { QDir().mkpath(QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn/Temp")); }
};

}  // namespace

// A listing past the byte bound (a server that keeps sending, or one name of 50 million
// characters) is cut as soon as it passes the bound, long before the operation's time runs out,
// and gives no listing; the link lists again afterwards.
TEST_P(FtpListingBounds, ListingPastTheByteBoundIsCutAndRefused) {
    HostileServer srv(GetParam());
    ASSERT_TRUE(srv.started());
    Link link;
    const QStringList root = entries(link.connect(srv));
    ASSERT_TRUE(root.contains("endless/")) << root.join(' ').toStdString();
    for (const char* folder : {"endless", "long-name"}) {
        SCOPED_TRACE(folder);
        QElapsedTimer took;
        took.start();
        const QString listing = link.cmd.FTP_Change_Directory(folder);
        EXPECT_TRUE(listing.isEmpty()) << listing.size() << " characters taken";
        EXPECT_EQ(link.cmd.FTP_Error_Status(), clsFTPCommand::Status_List_Failed);
        EXPECT_TRUE(trace().contains(QStringLiteral("dir : listing refused: more than %1 bytes").arg(ftp::Listing_Byte_Limit)))
            << trace().right(400).toStdString();
        EXPECT_FALSE(trace().contains("timed out")) << "cut by the bound, not by the operation's time";
        EXPECT_LT(took.elapsed(), clsFTPCommand::Command_Wait_Ms);
        // What the server could push before the cut: the bound and what the sockets buffer on
        // the way, far from what five seconds of sending give.
        EXPECT_LT(srv.sent(), 64 * 1024 * 1024) << srv.sent();
        // The connection was dropped with the cut listing; the next command connects again.
        const QStringList back = entries(link.cmd.FTP_Change_Parent_Directory());
        EXPECT_EQ(link.cmd.FTP_Error_Status(), clsFTPCommand::Status_Done);
        EXPECT_TRUE(back.contains("plain/")) << back.join(' ').toStdString();
    }
}

// A folder of exactly the entry bound is listed whole; one entry more and the listing is refused.
TEST_P(FtpListingBounds, ListingPastTheEntryBoundIsRefused) {
    HostileServer srv(GetParam());
    ASSERT_TRUE(srv.started());
    Link link;
    link.connect(srv);
    const QStringList full = entries(link.cmd.FTP_Change_Directory("many-10000"));
    EXPECT_EQ(link.cmd.FTP_Error_Status(), clsFTPCommand::Status_Done);
    ASSERT_EQ(full.size(), ftp::Listing_Entry_Limit + 1);  // the parent folder, then the files
    EXPECT_EQ(full.first(), "../");
    EXPECT_EQ(full.last(), "m9999.idl");
    link.cmd.FTP_Change_Parent_Directory();
    EXPECT_TRUE(link.cmd.FTP_Change_Directory("many-10001").isEmpty());
    EXPECT_EQ(link.cmd.FTP_Error_Status(), clsFTPCommand::Status_List_Failed);
    EXPECT_TRUE(trace().contains(QStringLiteral("dir : listing refused: more than %1 entries").arg(ftp::Listing_Entry_Limit)))
        << trace().right(400).toStdString();
}

// Names that cannot be local file names (too long in bytes, holding a folder separator or a
// control character) are left out of the listing and said in the trace; the others stay.
TEST_P(FtpListingBounds, NamesThatCannotBeLocalFileNamesAreLeftOut) {
    HostileServer srv(GetParam());
    ASSERT_TRUE(srv.started());
    Link link;
    link.connect(srv);
    const QStringList got = entries(link.cmd.FTP_Change_Directory("names"));
    EXPECT_EQ(link.cmd.FTP_Error_Status(), clsFTPCommand::Status_Done);
    const QString e_acute(QChar(0xE9));
    EXPECT_EQ(got, (QStringList{"../", QString(255, 'a'), e_acute.repeated(127) + "x", "ok.idl"}));
    EXPECT_TRUE(trace().contains(QStringLiteral("dir : 6 name(s) refused: longer than 255 bytes or no file name")))
        << trace().right(400).toStdString();
    // Every entry left is one a local file may be named after.
    for (const QString& e : got) {
        if (e != "../") {
            EXPECT_EQ(modFTPFile::Local_File_Name(e), e);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MlsdAndList, FtpListingBounds, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "MLSD" : "LIST"; });
