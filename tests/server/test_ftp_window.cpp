// The manual FTP window against a real local FTP server.
#include "server/frmFTP.h"
#include "server/ftp_server.h"
#include "server/modFTPFile.h"
#include "server/remote_list.h"
#include "support/test_env.h"

#include "platform/forms/dialogs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("w1ndowPw");

void write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList rows(forms::ListBox& list) {
    QStringList r;
    for (int i = 0; i < list.ListCount(); ++i) r << list.List(i);
    return r;
}

int row_of(forms::ListBox& list, const QString& text) { return int(rows(list).indexOf(text)); }

class FtpWindow : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn/Temp"));
        srv = std::make_unique<LocalFtpServer>(QStringList{"user:" + kPassword + ":user"});
        ASSERT_TRUE(srv->started());
        write_file(srv->home("user") + "/a.idl", "A");
        write_file(srv->home("user") + "/sub/s.idl", "S");
        frmFTP& f = frmFTP_();
        f.txtFTPConnect(0).setText(srv->host());
        f.txtFTPConnect(2).setText("user");
        f.txtFTPConnect(3).setText(kPassword);
    }
    void TearDown() override { forms::release_instance<frmFTP>(); }
    std::unique_ptr<LocalFtpServer> srv;
    forms::ScriptedAnswerer answers;
};

}  // namespace

TEST_F(FtpWindow, ConnectShowsTheStateLinesInOrderAndTheListing) {
    frmFTP& f = frmFTP_();
    EXPECT_EQ(f.txtFTPConnect(3).PasswordChar(), "*");
    f.cmdFTPConnect_Click();
    const QStringList states = rows(*f.lstFTPStatus);
    ASSERT_GE(states.size(), 4);
    EXPECT_EQ(states.mid(0, 4), QStringList({"Resolving Host", "Host Resolved", "Connecting Host", "Host connected"}));
    EXPECT_EQ(states.last(), "Transfer Completed");
    EXPECT_TRUE(FTP_Host_Connected);
    const QStringList listing = rows(*f.lstRemoteFiles);
    EXPECT_EQ(QSet<QString>(listing.begin(), listing.end()), QSet<QString>({"a.idl", "sub/"}));

    // Into the folder, and back through "../".
    f.lstRemoteFiles->setListIndex(row_of(*f.lstRemoteFiles, "sub/"));
    f.lstRemoteFiles_DblClick();
    EXPECT_EQ(rows(*f.lstRemoteFiles), QStringList({"../", "s.idl"}));
    f.lstRemoteFiles->setListIndex(1);
    f.lstRemoteFiles_DblClick();  // a file: into the list of files to fetch
    EXPECT_EQ(rows(f.lstFilesBuffer(0)), QStringList({"s.idl"}));
    f.lstRemoteFiles->setListIndex(0);
    f.lstRemoteFiles_DblClick();
    EXPECT_EQ(row_of(*f.lstRemoteFiles, "../"), -1);
    EXPECT_NE(row_of(*f.lstRemoteFiles, "a.idl"), -1);
}

// What the FTP link and the file chooser read is what the window's remote list shows, and it
// goes with the window.
TEST_F(FtpWindow, RemoteListDataFollowsTheWindowsList) {
    frmFTP& f = frmFTP_();
    f.cmdFTPConnect_Click();
    ASSERT_TRUE(FTP_Host_Connected);
    EXPECT_EQ(Remote_List::Entries(), rows(*f.lstRemoteFiles));
    f.lstRemoteFiles->setListIndex(row_of(*f.lstRemoteFiles, "sub/"));
    f.lstRemoteFiles_DblClick();
    EXPECT_EQ(Remote_List::Entries(), QStringList({"../", "s.idl"}));
    f.mnuFTPQuit_Click();
    EXPECT_FALSE(f.is_loaded());
    EXPECT_TRUE(Remote_List::Entries().isEmpty());
}

TEST_F(FtpWindow, RefusedLoginLeavesTheWindowDisconnected) {
    frmFTP& f = frmFTP_();
    f.txtFTPConnect(3).setText("not-" + kPassword);
    f.cmdFTPConnect_Click();
    EXPECT_FALSE(FTP_Host_Connected);
    EXPECT_EQ(rows(*f.lstFTPStatus).last(), "File failed to transfer");
    EXPECT_EQ(f.lstRemoteFiles->ListCount(), 0);
    f.lstFilesBuffer(1).AddItem("x.idl");
    f.txtLocalFolder->setText(testenv::root());
    write_file(testenv::root() + "/x.idl", "x");
    f.cmdGet_Click(1);  // "-->" does nothing while not connected
    EXPECT_FALSE(QFile::exists(srv->home("user") + "/x.idl"));
}

TEST_F(FtpWindow, FetchSendAndHostileEntries) {
    frmFTP& f = frmFTP_();
    f.cmdFTPConnect_Click();
    const QString local = testenv::root() + "/local";
    QDir().mkpath(local);
    // The popup's "Download" does nothing before a "Change Folder", even with the folder box set.
    f.txtLocalFolder->setText(local);
    f.lstRemoteFiles->setListIndex(row_of(*f.lstRemoteFiles, "a.idl"));
    f.mnulFileAction_Click(1);
    EXPECT_FALSE(QFile::exists(local + "/a.idl"));
    // "<--" fetches into the folder box; a hostile entry writes nothing anywhere.
    f.lstFilesBuffer(0).AddItem("a.idl");
    f.lstFilesBuffer(0).AddItem("../../x");
    f.lstFilesBuffer(0).AddItem("..\\..\\y");
    f.cmdGet_Click(0);
    EXPECT_TRUE(QFile::exists(local + "/a.idl"));
    EXPECT_FALSE(QFile::exists(testenv::root() + "/x"));
    EXPECT_FALSE(QFile::exists(QFileInfo(testenv::root()).absolutePath() + "/x"));
    EXPECT_EQ(QDir(local).entryList(QDir::Files), QStringList({"a.idl"}));
    EXPECT_EQ(f.lstFilesBuffer(0).ListCount(), 3);  // the list keeps its rows
    // Clicking a row of the list of files to fetch removes it.
    f.lstFilesBuffer(0).setListIndex(1);
    f.lstFilesBuffer_Click(0);
    EXPECT_EQ(rows(f.lstFilesBuffer(0)), QStringList({"a.idl", "..\\..\\y"}));

    // "-->" sends the local files, then the remote list shows the new listing.
    write_file(local + "/up 1.idl", "U");
    f.lstFilesBuffer(1).AddItem("up 1.idl");
    f.cmdGet_Click(1);
    EXPECT_TRUE(QFile::exists(srv->home("user") + "/up 1.idl"));
    EXPECT_NE(row_of(*f.lstRemoteFiles, "up 1.idl"), -1);
}

TEST_F(FtpWindow, FolderCommandsOfThePopup) {
    frmFTP& f = frmFTP_();
    f.cmdFTPConnect_Click();
    answers.push_input("");  // "Make" with an empty answer sends nothing
    f.mnuFolderAction_Click(1);
    const int before = int(srv->commands().filter("MKD").size());
    EXPECT_EQ(before, 0);
    answers.push_input("made");
    f.mnuFolderAction_Click(1);
    EXPECT_TRUE(QDir(srv->home("user") + "/made").exists());
    ASSERT_NE(row_of(*f.lstRemoteFiles, "made/"), -1);
    // "Delete" of the folder submenu on a file entry does nothing; on a folder it removes it.
    f.lstRemoteFiles->setListIndex(row_of(*f.lstRemoteFiles, "a.idl"));
    f.mnuFolderAction_Click(0);
    EXPECT_TRUE(QFile::exists(srv->home("user") + "/a.idl"));
    f.lstRemoteFiles->setListIndex(row_of(*f.lstRemoteFiles, "made/"));
    f.mnuFolderAction_Click(0);
    EXPECT_FALSE(QDir(srv->home("user") + "/made").exists());
    EXPECT_EQ(row_of(*f.lstRemoteFiles, "made/"), -1);
    // The file submenu's "Delete".
    f.lstRemoteFiles->setListIndex(row_of(*f.lstRemoteFiles, "a.idl"));
    f.mnulFileAction_Click(0);
    EXPECT_FALSE(QFile::exists(srv->home("user") + "/a.idl"));
    // "Disconnect" says quit and lists again.
    f.cmdFTPDisconnect_Click();
    EXPECT_TRUE(srv->commands().contains("QUIT"));
    EXPECT_NE(row_of(*f.lstRemoteFiles, "sub/"), -1);
}
