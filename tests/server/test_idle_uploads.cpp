// The idle file uploads of a logged-in user: handed over without waiting, retried at the next
// idle files update after the server went away, never lost (the pending list outlives the
// program).
#include "platform/clock.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "rf/engine/rf_server_port.h"
#include "server/clsInetProcess.h"
#include "server/ftp_server.h"
#include "server/idle_uploads.h"
#include "server/server_settings.h"
#include "shell/modErrorLog.h"
#include "support/test_env.h"

#include "platform/forms/dialogs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kAccountPassword = QStringLiteral("test-account-pw");

class IdleUploadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn");
        for (const char* sub : {"", "/Temp", "/Data"}) QDir().mkpath(app_ + sub);
        QDir::setCurrent(app_);
    }
    // Logs "alice" in on `srv` as the Internet menu does.
    void log_in(const LocalFtpServer& srv) {
        QDir().mkpath(srv.home("maker") + "/alice");
        QFile reg(srv.home("maker") + "/user.krxc");
        ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
        reg.write("alice\tsecret\n");
        reg.close();
        textfile::write_lines(server_settings::File_Path(),
                              {"FTP_Host=" + srv.host(), "FTP_User=maker", "FTP_Password=" + kAccountPassword});
        ASSERT_TRUE(InetProcess().Connect_Server_Account());
        ASSERT_EQ(InetProcess().Look_Up_Server_Login("alice"), 0);
        InetProcess().FTP_User_Login({{"alice", "secret"}, 0});
        ASSERT_TRUE(RF_Server().Net_Login_Found());
    }
    QString idle(const QString& name, const QByteArray& bytes) {
        const QString path = app_ + "/Data/" + name;
        EXPECT_TRUE(textfile::write_bytes(path, bytes));
        return path;
    }
    static QByteArray server_file(const LocalFtpServer& srv, const QString& name) {
        return textfile::read_bytes(srv.home("maker") + "/alice/" + name).value_or("<none>");
    }
    static bool wait_for(const std::function<bool()>& done, int ms = 20000) { return kclock::wait_until(done, ms); }
    static QString trace() {
        return QString::fromUtf8(textfile::read_bytes(modErrorLog::Scan_History_Log_Path()).value_or(""));
    }
    QString app_;
    forms::ScriptedAnswerer answers;
};

}  // namespace

TEST_F(IdleUploadsTest, HandedOverWithoutWaitingRetriedAfterTheServerCameBack) {
    LocalFtpServer srv({"maker:" + kAccountPassword + ":maker"});
    ASSERT_TRUE(srv.started());
    log_in(srv);
    const QString v1 = idle("KRX1.idl", "VEHICULE;1\r\nday 1\r\n");
    const QString v2 = idle("KRX2.idl", "VEHICULE;2\r\nday 1\r\n");
    RF_Server().Idle_File_Written(v1);
    RF_Server().Idle_File_Written(v2);
    RF_Server().Idle_File_Written(v1);  // still waiting its turn: not queued twice
    // Nothing ran yet: the calls came back before any byte went out.
    EXPECT_EQ(server_file(srv, "KRX1.idl"), "<none>");
    EXPECT_EQ(IdleUploads().Pending(), (QStringList{v1, v2}));
    ASSERT_TRUE(wait_for([] { return IdleUploads().Pending().isEmpty(); }));
    EXPECT_EQ(server_file(srv, "KRX1.idl"), "VEHICULE;1\r\nday 1\r\n");
    EXPECT_EQ(server_file(srv, "KRX2.idl"), "VEHICULE;2\r\nday 1\r\n");
    EXPECT_FALSE(QFile::exists(clsIdleUploads::Pending_File_Path()));

    // The server goes away: the upload fails, is traced and waits, on disk too.
    srv.stop();
    idle("KRX1.idl", "VEHICULE;1\r\nday 2\r\n");
    RF_Server().Idle_File_Written(v1);
    ASSERT_TRUE(wait_for([] { return !IdleUploads().Failed().isEmpty(); }));
    EXPECT_EQ(IdleUploads().Failed(), QStringList{v1});
    EXPECT_TRUE(trace().contains("Upload_File: KRX1.idl"));
    EXPECT_EQ(textfile::read_lines(clsIdleUploads::Pending_File_Path()).value_or(QStringList()), QStringList{v1});
    // An update while it is still away: sent again, fails again, still waiting.
    RF_Server().Idle_Files_Updated();
    ASSERT_TRUE(wait_for([] { return !IdleUploads().Failed().isEmpty(); }));
    EXPECT_EQ(IdleUploads().Pending(), QStringList{v1});

    // Back again: the next files update sends it.
    ASSERT_TRUE(srv.restart());
    RF_Server().Idle_Files_Updated();
    ASSERT_TRUE(wait_for([] { return IdleUploads().Pending().isEmpty(); }));
    EXPECT_EQ(server_file(srv, "KRX1.idl"), "VEHICULE;1\r\nday 2\r\n");
    EXPECT_FALSE(QFile::exists(clsIdleUploads::Pending_File_Path()));

    // Logged out: nothing is sent.
    InetProcess().FTP_Net_Logout();
    const QString v3 = idle("KRX3.idl", "VEHICULE;3\r\n");
    RF_Server().Idle_File_Written(v3);
    EXPECT_TRUE(IdleUploads().Pending().isEmpty());
    EXPECT_TRUE(answers.msgboxes.empty());
}

// Uploads still pending when the program ends are sent after the next login, at the first update.
TEST_F(IdleUploadsTest, PendingListOutlivesTheProgram) {
    const QString v1 = idle("KRX1.idl", "VEHICULE;1\r\n");
    const QString gone = app_ + "/Data/KRX9.idl";
    ASSERT_TRUE(textfile::write_lines(clsIdleUploads::Pending_File_Path(), {v1, gone}));
    Singleton<clsIdleUploads>::release();
    EXPECT_EQ(IdleUploads().Failed(), (QStringList{v1, gone}));
    LocalFtpServer srv({"maker:" + kAccountPassword + ":maker"});
    ASSERT_TRUE(srv.started());
    RF_Server().Idle_Files_Updated();  // not logged in yet: they wait
    EXPECT_EQ(IdleUploads().Failed().size(), 2);
    log_in(srv);
    RF_Server().Idle_Files_Updated();
    ASSERT_TRUE(wait_for([] { return IdleUploads().Pending().isEmpty(); }));
    EXPECT_EQ(server_file(srv, "KRX1.idl"), "VEHICULE;1\r\n");
    EXPECT_TRUE(trace().contains("KRX9.idl : the file is gone"));
}
