// The FTP command layer against a real local FTP server.
#include "server/clsFTPCommand.h"
#include "server/ftp_server.h"
#include "server/modFTPFile.h"
#include "shell/modErrorLog.h"
#include "support/test_env.h"

#include "platform/clock.h"
#include "platform/forms/dialogs.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// RefusedLoginAndNoPasswordAnywhere searches the log, the message box and the operation texts for
// this exact string, so it must stay distinctive enough not to turn up there by chance.
const QString kPassword = QStringLiteral("s3cr3t-Pw");

// A failed ASSERT_TRUE returns from this helper alone, so the calling test is marked failed but
// runs on. The bytes reach the disk when f is destroyed at the end.
void write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Listings are entries joined by NUL characters. Splitting an empty string would give one empty
// entry, so that case is handled first and yields an empty list.
QStringList entries(const QString& listing) { return listing.isEmpty() ? QStringList() : listing.split(QChar(0)); }

// An FTP command object with its own transfer control, connected as the owners connect.
struct Link {
    // Declared before cmd, which receives its address in the constructor, so that it is destroyed
    // after cmd.
    ftp::Transfer control;
    clsFTPCommand cmd;
    QStringList states;
    Link() {
        cmd.Application_Init(&control);
        // The callback captures this, so a Link must not be copied or moved once built. It is also
        // where the global FTP_Host_Connected becomes true.
        control.state_changed = [this](int s) {
            states << QString::number(s);
            if (s == ftp::Host_Connected) FTP_Host_Connected = true;
        };
    }
    // User_connectHost by itself contacts nobody; the login happens during FTP_listDir. The
    // callback sets the global flag on the way, which is why Set_Connection_State can hand the
    // outcome to cmd only after the listing.
    QString connect(const LocalFtpServer& srv, const QString& user, const QString& password = kPassword) {
        // The flag is global and would otherwise keep its value from an earlier connection, making
        // a refused login look connected.
        FTP_Host_Connected = modFTPFile::Reset_FTP_State();
        cmd.User_connectHost(srv.host(), user, password);
        const QString listing = cmd.FTP_listDir();
        cmd.Set_Connection_State(FTP_Host_Connected);
        return listing;
    }
};

class FtpCommand : public ::testing::Test {
protected:
    // FtpsSettingNeverSendsTheAccountInClear writes its ini file into a folder on this path
    // without creating it, so it depends on this step.
    void SetUp() override {
        QDir().mkpath(QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn/Temp"));
    }
    // An unreadable log gives an empty string, which would satisfy a check that something is
    // absent. Pair such checks with one for text that must be there.
    QString trace() const {
        QFile f(modErrorLog::Scan_History_Log_Path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

}  // namespace

TEST(FtpListing, PiecesBecomeEntriesInServerOrder) {
    // The "./" line is dropped while "../" stays, and no separator follows the last entry.
    EXPECT_EQ(clsFTPCommand::Listing_From_Pieces({"a.idl\r\nsub/\r\n../\r\n./\r\n"}),
              QString("a.idl") + QChar(0) + "sub/" + QChar(0) + "../");
    // Empty lines go, a last line without CR is ignored.
    EXPECT_EQ(clsFTPCommand::Listing_From_Pieces({"z\r\n\r\nb\r\ntail"}), QString("z") + QChar(0) + "b");
    EXPECT_EQ(clsFTPCommand::Listing_From_Pieces({}), "");
    // A line that straddles two pieces is taken whole.
    QString text;
    QStringList want;
    // Lines are 29 characters for the numbers 0 to 9 and 30 for the rest, 1790 in all, so there
    // are two pieces. The first ends 14 characters into the line of number 34 (290 + 24 * 30 =
    // 1010), leaving "file-with-a-lo" to be joined with the second piece.
    for (int i = 0; i < 60; ++i) {
        want << QStringLiteral("file-with-a-long-name-%1.idl").arg(i);
        text += want.last() + "\r\n";
    }
    QStringList pieces;
    for (int p = 0; p < text.size(); p += 1024) pieces << text.mid(p, 1024);
    ASSERT_GT(pieces.size(), 1);
    EXPECT_EQ(clsFTPCommand::Listing_From_Pieces(pieces), want.join(QChar(0)));
}

TEST(FtpEntries, ClassifyAndLocalNames) {
    // Expected kinds: 0 blank, 1 parent folder, 2 leading dot, 3 trailing slash, 4 plain file.
    // "../" and "./" also start with a dot, yet they give 1 and 3, so the dot rule must not win
    // over them.
    struct Case {
        QString entry;
        int kind;
        QString name;
        QString trimmed;
    } cases[] = {
        {"  sub/  ", 3, "sub", "sub/"}, {"../", 1, "", "../"}, {".hidden", 2, "", ".hidden"},
        {"./", 3, ".", "./"},           {"   ", 0, "", ""},    {"a.idl", 4, "a.idl", "a.idl"},
    };
    for (Case c : cases) {
        QString name;
        // Besides filling name, the call trims its first argument in place, which the last check
        // in the loop reads: "  sub/  " becomes "sub/" with the name "sub".
        EXPECT_EQ(modFTPFile::Classify_Remote_Entry(c.entry, name), c.kind);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(c.entry, c.trimmed);
    }
    // An empty result means the name is refused. An entry such as "../../x" would otherwise point
    // outside the folder a download is meant for.
    for (const char* bad : {"../../x", "a/b", "a\\b", "..", ".", "x\ty", "sub/", ""})
        EXPECT_EQ(modFTPFile::Local_File_Name(QString::fromLatin1(bad)), "") << bad;
    // Outer blanks are trimmed rather than refused.
    EXPECT_EQ(modFTPFile::Local_File_Name(" f.idl "), "f.idl");
    EXPECT_FALSE(modFTPFile::Login_Matches({"user", "Secret"}, {"user", "secret"}));
    EXPECT_TRUE(modFTPFile::Login_Matches({"user", "secret"}, {"user", "secret"}));
    EXPECT_FALSE(modFTPFile::Login_Complete({"user", ""}));
}

TEST_F(FtpCommand, ConnectListsFoldersWalksAndReportsStates) {
    LocalFtpServer srv({"user:" + kPassword + ":user"});
    ASSERT_TRUE(srv.started());
    write_file(srv.home("user") + "/a.idl", "x");
    QDir().mkpath(srv.home("user") + "/sub");
    write_file(srv.home("user") + "/sub/in.idl", "y");
    Link link;
    const QStringList root = entries(link.connect(srv, "user"));
    EXPECT_TRUE(FTP_Host_Connected);
    // Just the first four states are compared, since later operations may report more.
    EXPECT_EQ(link.states.mid(0, 4), QStringList({"1", "2", "3", "4"}));
    // Compared as sets because the order in which the server lists a folder is not part of the
    // test.
    EXPECT_EQ(QSet<QString>(root.begin(), root.end()), QSet<QString>({"a.idl", "sub/"}));
    // A listing with entries is followed by "pwd"; EmptyListingGivesStatus2AndNoPwd covers the
    // case where it is left out.
    EXPECT_EQ(link.control.operations_started(), QStringList({"dir", "pwd"}));

    // Below the account's root the listing gains a leading "../", which the root listing above
    // does not have.
    EXPECT_EQ(entries(link.cmd.FTP_Change_Directory("sub")), QStringList({"../", "in.idl"}));
    EXPECT_EQ(link.cmd.FTP_Error_Status(), 0);
    const QStringList up = entries(link.cmd.FTP_Change_Parent_Directory());
    EXPECT_EQ(QSet<QString>(up.begin(), up.end()), QSet<QString>({"a.idl", "sub/"}));
    // A missing folder: status 3, the folder stays where it was.
    link.cmd.FTP_Change_Directory("nowhere");
    EXPECT_EQ(link.cmd.FTP_Error_Status(), 3);
    // The empty string stands for the root, where the move to the parent folder had led.
    EXPECT_EQ(link.control.remote_folder(), "");
}

TEST_F(FtpCommand, LongListingKeepsEveryEntry) {
    LocalFtpServer srv({"user:" + kPassword + ":user"});
    ASSERT_TRUE(srv.started());
    QSet<QString> want;
    for (int i = 0; i < 70; ++i) {
        want << QStringLiteral("vehicle-idle-file-number-%1.idl").arg(i);
        // The lookup repeats the name inserted just before, so constFind cannot return the end
        // iterator.
        write_file(srv.home("user") + "/" + *want.constFind(QStringLiteral("vehicle-idle-file-number-%1.idl").arg(i)), "1");
    }
    Link link;
    const QStringList got = entries(link.connect(srv, "user"));
    // The count is checked as well because the set comparison would hide an entry listed twice.
    EXPECT_EQ(got.size(), 70);
    EXPECT_EQ(QSet<QString>(got.begin(), got.end()), want);
}

TEST_F(FtpCommand, EmptyListingGivesStatus2AndNoPwd) {
    LocalFtpServer srv({"user:" + kPassword + ":user"});
    ASSERT_TRUE(srv.started());
    Link link;
    EXPECT_EQ(link.connect(srv, "user"), "");
    // A refused login also returns an empty string, so the listing alone does not tell an empty
    // folder from a failure; the status has to be read.
    EXPECT_EQ(link.cmd.FTP_Error_Status(), 2);
    EXPECT_EQ(link.control.operations_started(), QStringList({"dir"}));
}

TEST_F(FtpCommand, NotConnectedSendsNothing) {
    LocalFtpServer srv({"user:" + kPassword + ":user"});
    ASSERT_TRUE(srv.started());
    Link link;
    // Neither FTP_listDir nor Set_Connection_State follows, so cmd holds an account but no
    // connection. Each call below must then give its failure value without starting an operation.
    link.cmd.User_connectHost(srv.host(), "user", kPassword);
    EXPECT_EQ(link.cmd.FTP_Change_Directory("x"), "");
    EXPECT_EQ(link.cmd.FTP_Error_Status(), 3);
    EXPECT_EQ(link.cmd.FTP_Change_Parent_Directory(), "");
    EXPECT_FALSE(link.cmd.FTP_File_Delete("x"));
    link.cmd.FTP_Folder_Creation("x");
    link.cmd.FTP_Put_File(testenv::root() + "/x");
    link.cmd.FTP_Get_File("x", testenv::root() + "/x");
    EXPECT_EQ(link.cmd.Make_FTP_Client_Folder(""), std::nullopt);
    // Without a connection the answer is true for any name, so true is no proof that the folder is
    // on the server.
    EXPECT_TRUE(link.cmd.FTP_Folder_Exsisted("anything"));
    EXPECT_TRUE(link.control.operations_started().isEmpty());
    EXPECT_TRUE(srv.commands().isEmpty());
}

TEST_F(FtpCommand, PutGetMakeRemoveDelete) {
    LocalFtpServer srv({"user:" + kPassword + ":user"});
    ASSERT_TRUE(srv.started());
    write_file(srv.home("user") + "/keep.txt", "k");
    // The blank in the path checks that the local name travels as one quoted argument; the remote
    // name is its last part, "f.idl".
    const QString local = testenv::root() + "/dir with blank/f.idl";
    write_file(local, "VEHICULE;1\r\n");
    Link link;
    link.connect(srv, "user");
    link.cmd.FTP_Put_File(local);
    EXPECT_EQ(link.control.operations_started().last(), "put \"" + local + "\" \"f.idl\"");
    QFile stored(srv.home("user") + "/f.idl");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), "VEHICULE;1\r\n");

    const QString back = testenv::root() + "/back.idl";
    link.cmd.FTP_Get_File("f.idl", back);
    EXPECT_EQ(link.cmd.FTP_Error_Status(), 0);
    EXPECT_TRUE(QFile::exists(back));

    // The optional carries the fresh listing after the folder is made, and is empty when there is
    // no connection.
    const std::optional<QString> after_mkdir = link.cmd.Make_FTP_Client_Folder("new folder");
    ASSERT_TRUE(after_mkdir);
    EXPECT_TRUE(entries(*after_mkdir).contains("new folder/"));
    EXPECT_TRUE(QDir(srv.home("user") + "/new folder").exists());
    link.cmd.FTP_Folder_Delete("f.idl");  // a file entry: nothing is sent
    EXPECT_FALSE(srv.commands().contains("RMD f.idl"));
    // The trailing slash marks the entry as a folder, which is what lets the command go out.
    link.cmd.FTP_Folder_Delete("new folder/");
    EXPECT_FALSE(QDir(srv.home("user") + "/new folder").exists());
    EXPECT_TRUE(link.cmd.FTP_File_Delete("f.idl"));
    EXPECT_FALSE(QFile::exists(srv.home("user") + "/f.idl"));

    // Commands after "quit" still go out (a new connection is opened).
    link.cmd.DisconnectHost();
    EXPECT_TRUE(entries(link.cmd.FTP_listDir()).contains("keep.txt"));
}

TEST_F(FtpCommand, UnsafeArgumentsAreRefused) {
    LocalFtpServer srv({"user:" + kPassword + ":user"});
    ASSERT_TRUE(srv.started());
    write_file(srv.home("user") + "/victim", "v");
    Link link;
    link.connect(srv, "user");
    const int before = int(link.control.operations_started().size());
    // A line break would end the FTP command line and turn the rest into a second command, here a
    // DELE. A quote would close the quoted argument early. The NUL is appended as a QChar because
    // a C string literal would stop at it.
    for (const QString& bad : {QString("a\r\nDELE victim"), QString("a\nDELE victim"), QString("a\"b"),
                               QString("a") + QChar(0) + "b"}) {
        link.cmd.FTP_Folder_Creation(bad);
        // Refusal reports status 4 here but 3 for a folder change below.
        EXPECT_EQ(link.cmd.FTP_Error_Status(), 4);
        EXPECT_FALSE(link.cmd.FTP_File_Delete(bad));
        link.cmd.FTP_Get_File(bad, testenv::root() + "/x");
        link.cmd.FTP_Change_Directory(bad);
        EXPECT_EQ(link.cmd.FTP_Error_Status(), 3);
    }
    // Connecting has already started operations, so the count is compared with the earlier one
    // rather than with zero.
    EXPECT_EQ(link.control.operations_started().size(), before);
    EXPECT_TRUE(QFile::exists(srv.home("user") + "/victim"));
    EXPECT_EQ(ftp::Transfer().execute("mkdir \"a\" \"b\""), 0);  // wrong argument count
    EXPECT_EQ(ftp::Transfer().execute("site \"exec\""), 0);       // unknown operation
}

TEST_F(FtpCommand, SlowTransferIsCutAt5sWithoutPartialFile) {
    LocalFtpServer srv({}, {"slow:" + kPassword + ":slow"}, 1000);
    ASSERT_TRUE(srv.started());
    write_file(srv.home("slow") + "/big.idl", QByteArray(40000, 'x'));
    Link link;
    link.connect(srv, "slow");
    const QString local_dir = testenv::root() + "/fetch";
    QDir().mkpath(local_dir);
    const int64_t start = kclock::tick_count();
    link.cmd.FTP_Get_File("big.idl", local_dir + "/big.idl");
    const int64_t took = kclock::tick_count() - start;
    // The lower bound shows that the time limit ended the transfer and not an early error, which
    // would also leave status 4 unexplained.
    EXPECT_GE(took, 4900);
    EXPECT_LT(took, 30000);
    EXPECT_EQ(link.cmd.FTP_Error_Status(), 4);
    // Hidden and system files are included so that a partial file left under another name is found
    // too.
    EXPECT_TRUE(QDir(local_dir).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    EXPECT_TRUE(trace().contains("get \"big.idl\""));
}

TEST_F(FtpCommand, SecondCommandQueuesBehindTheRunningOne) {
    LocalFtpServer srv({}, {"slow:" + kPassword + ":slow"}, 1000);
    ASSERT_TRUE(srv.started());
    write_file(srv.home("slow") + "/one.idl", QByteArray(2500, 'o'));
    Link link;
    link.connect(srv, "slow");
    const QString local = testenv::root() + "/one.idl";
    // While the download waits, another handler (an idle file upload, say) sends a command.
    bool second_done = false, first_running = false;
    // The timer can fire only while FTP_Get_File processes events as it waits, so the second
    // command is entered from inside the first one's call.
    QTimer::singleShot(100, [&] {
        // Recorded to prove the overlap; had the download already finished, the other checks would
        // pass without any queueing.
        first_running = link.control.still_executing();
        link.cmd.FTP_Folder_Creation("later");
        second_done = true;
    });
    link.cmd.FTP_Get_File("one.idl", local);
    kclock::wait_until([&] { return second_done; }, 20000);
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first_running);
    // The full 2500 bytes show that the second command did not cut the download short.
    EXPECT_EQ(f.size(), 2500);
    EXPECT_TRUE(QDir(srv.home("slow") + "/later").exists());
}

TEST_F(FtpCommand, RefusedLoginAndNoPasswordAnywhere) {
    LocalFtpServer srv({"user:" + kPassword + ":user"});
    ASSERT_TRUE(srv.started());
    Link link;
    // The wrong password ends in the real one, so the search at the end would catch either of
    // them.
    EXPECT_EQ(link.connect(srv, "user", "wrong-" + kPassword), "");
    EXPECT_FALSE(FTP_Host_Connected);
    EXPECT_FALSE(link.states.contains("4"));
    EXPECT_TRUE(link.states.contains("11"));
    // The good password: a failure traced on the way (a missing file).
    link.connect(srv, "user");
    link.cmd.FTP_Get_File("missing.idl", testenv::root() + "/m.idl");
    EXPECT_FALSE(QFile::exists(testenv::root() + "/m.idl"));
    // Must exist before msg_FTP is called, so that the message box is recorded in answers.
    forms::ScriptedAnswerer answers;
    link.cmd.msg_FTP();
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    const QString shown = answers.msgboxes[0].prompt;
    EXPECT_TRUE(shown.contains("ftp://127.0.0.1"));
    EXPECT_TRUE(shown.contains("********"));
    const QString log = trace();
    // Proves that the log was readable and holds the failure, without which the search for the
    // password below would mean little.
    EXPECT_TRUE(log.contains("missing.idl"));
    for (const QString& text : {shown, log, link.control.url(), link.control.operations_started().join('\n')}) {
        EXPECT_FALSE(text.contains(kPassword));
    }
}

TEST_F(FtpCommand, ASlowCommandIsCutEvenWhileANestedOneWaitsBehindIt) {
    LocalFtpServer srv({}, {"slow:" + kPassword + ":slow"}, 1000);
    ASSERT_TRUE(srv.started());
    write_file(srv.home("slow") + "/big.idl", QByteArray(40000, 'b'));
    Link link;
    link.connect(srv, "slow");
    bool second_done = false;
    // The nested call sits on top of the download's own wait, so FTP_Get_File cannot return before
    // it does. The time limit must therefore take effect while the inner wait is running, or both
    // would hang until the slow transfer ends.
    QTimer::singleShot(300, [&] {
        link.cmd.FTP_Folder_Creation("after");  // waits, nested, behind the download
        second_done = true;
    });
    const int64_t start = kclock::tick_count();
    link.cmd.FTP_Get_File("big.idl", testenv::root() + "/big.idl");
    // No further wait is needed, as the nested call has to finish before the outer one returns.
    EXPECT_TRUE(second_done);
    EXPECT_LT(kclock::tick_count() - start, 20000);
    EXPECT_FALSE(QFile::exists(testenv::root() + "/big.idl"));
    EXPECT_TRUE(QDir(srv.home("slow") + "/after").exists());
}

TEST_F(FtpCommand, FtpsSettingNeverSendsTheAccountInClear) {
    LocalFtpServer srv({"user:" + kPassword + ":user"});  // a server without TLS
    ASSERT_TRUE(srv.started());
    const QString app = QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn");
    QFile settings(app + "/KRX_SERVER.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("FTPS=True\r\n");
    // Closing flushes the setting to disk before the connection is made.
    settings.close();
    Link link;
    EXPECT_EQ(link.connect(srv, "user"), "");
    EXPECT_EQ(link.control.protocol(), "FTPS");
    EXPECT_FALSE(FTP_Host_Connected);
    const QStringList seen = srv.commands();
    // AUTH shows that encryption was asked for; with no TLS on the server, the attempt must end
    // before USER or PASS is sent.
    EXPECT_FALSE(seen.filter("AUTH").isEmpty());
    EXPECT_TRUE(seen.filter("USER").isEmpty());
    EXPECT_TRUE(seen.filter("PASS").isEmpty());
}

TEST_F(FtpCommand, ServerWithoutMlsdIsListedByList) {
    LocalFtpServer srv({"user:" + kPassword + ":user"}, {}, 1000, false);
    ASSERT_TRUE(srv.started());
    // LIST gives text lines with columns parted by blanks, so a name that has blanks itself must
    // be taken whole.
    write_file(srv.home("user") + "/name with blanks.idl", "x");
    QDir().mkpath(srv.home("user") + "/sub dir");
    Link link;
    const QStringList got = entries(link.connect(srv, "user"));
    EXPECT_EQ(QSet<QString>(got.begin(), got.end()), QSet<QString>({"name with blanks.idl", "sub dir/"}));
    EXPECT_FALSE(srv.commands().filter("LIST").isEmpty());
    // An empty subfolder still yields "../", so its listing is not empty.
    EXPECT_EQ(entries(link.cmd.FTP_Change_Directory("sub dir")), QStringList({"../"}));
}
