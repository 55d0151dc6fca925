// The server link at the program's exit: released with the tool group, so that its transfer
// control (a timer-driven FTP connection) goes while the window loop still runs, and an upload
// cut short by the exit is kept for the next login.
#include "startup/startup_support.h"

#include "apps/modKestrelOn_exit.h"
#include "config/modKRXFiling.h"
#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "platform/lifetime.h"
#include "platform/singleton.h"
#include "rf/engine/rf_server_port.h"
#include "server/clsInetProcess.h"
#include "server/ftp_server.h"
#include "server/idle_uploads.h"
#include "server/server_settings.h"
#include "support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <gtest/gtest.h>

using namespace startup_test;

namespace {

const QString kAccountPassword = QStringLiteral("exit-account-pw");

class ServerAtExit : public Flushing_Test<> {
protected:
    forms::ScriptedAnswerer answers;
    int exits = 0;

    void SetUp() override {
        QDir().mkpath(paths::sub_folder("Temp"));
        ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
        modKestrelOn::Set_Exit_Completed_Handler([this] { ++exits; });
    }
    // Logs "alice" in on `srv` as the Internet menu does.
    static void log_in(const LocalFtpServer& srv) {
        QDir().mkpath(srv.home("maker") + "/alice");
        ASSERT_TRUE(textfile::write_bytes(srv.home("maker") + "/user.krxc", "alice\tsecret\n"));
        ASSERT_TRUE(textfile::write_lines(server_settings::File_Path(), {"FTP_Host=" + srv.host(), "FTP_User=maker",
                                                                         "FTP_Password=" + kAccountPassword}));
        ASSERT_TRUE(InetProcess().Connect_Server_Account());
        ASSERT_EQ(InetProcess().Look_Up_Server_Login("alice"), 0);
        InetProcess().FTP_User_Login({{"alice", "secret"}, 0});
        ASSERT_TRUE(RF_Server().Net_Login_Found());
    }
};

}  // namespace

// A user logged in, a download running on a slow line and an idle file's upload queued behind
// it when the program is closed: the exit releases the server link (its transfer control is
// destroyed once the sequence's steps are off the stack, before the program's end: the download
// stops and its partial file goes), and the idle file stays in the pending list that the next
// login sends again.
TEST_F(ServerAtExit, ReleasedWithTheToolGroupUploadKeptPending) {
    Edition_Scope edition_scope(EditionKind::Standard);
    Ports no_port({});
    LocalFtpServer srv({}, {"maker:" + kAccountPassword + ":maker"}, 2000);
    ASSERT_TRUE(srv.started());
    ASSERT_TRUE(Start_Program());
    log_in(srv);

    // 100 kB at 2000 bytes a second: the download outlasts the exit sequence.
    ASSERT_TRUE(textfile::write_bytes(srv.home("maker") + "/alice/big.bin", QByteArray(100000, 'b')));
    const QString download = QDir(paths::sub_folder("Temp")).filePath("big.bin");
    const QPointer<ftp::Transfer> control = &InetProcess().Transfer_Control();
    ASSERT_GT(control->execute("get \"big.bin\" \"" + download + "\""), 0);
    const QString idle = QDir(paths::sub_folder("Data")).filePath("KRX7.idl");
    ASSERT_TRUE(textfile::write_bytes(idle, "VEHICULE;7\r\nday 1\r\n"));
    RF_Server().Idle_File_Written(idle);
    ASSERT_TRUE(kclock::wait_until([&] { return srv.commands().contains("RETR big.bin"); }, 20000));

    frmConfig_().Unload(forms::vbFormControlMenu);
    EXPECT_EQ(exits, 1);
    // Released by the sequence: out of its slot at once, destroyed at the first quiet moment
    // (the program's end flushes what is still waiting).
    EXPECT_FALSE(Singleton<clsInetProcess>::exists());
    ASSERT_FALSE(control.isNull());
    EXPECT_TRUE(control->still_executing());
    lifetime::flush();
    EXPECT_TRUE(control.isNull());
    EXPECT_FALSE(QFileInfo::exists(download));
    EXPECT_FALSE(QFileInfo::exists(srv.home("maker") + "/alice/KRX7.idl"));
    EXPECT_EQ(textfile::read_lines(clsIdleUploads::Pending_File_Path()).value_or(QStringList()), QStringList{idle});
}

// After the serial control's internal error the tool group stays, the server link with it.
TEST_F(ServerAtExit, KeptAfterTheInternalSerialError) {
    Edition_Scope edition_scope(EditionKind::Standard);
    Ports no_port({});
    ASSERT_TRUE(Start_Program());
    const QPointer<ftp::Transfer> control = &InetProcess().Transfer_Control();
    Transport_State.Error_Number = 8021;

    frmConfig_().Unload(forms::vbFormControlMenu);
    lifetime::flush();

    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(Singleton<clsInetProcess>::exists());
    EXPECT_FALSE(control.isNull());
}
