// The backup (simulation) folder choice: its file, the folder dialog and the two commands.
#include "config/rf_globals.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/modRFProcess_folder.h"
#include "shell/modErrInfo.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QStringList kTree = {
    "Brenmore Technologie", "Brenmore Technologie/KestrelOn", "Brenmore Technologie/KestrelOn/Data",
    "Brenmore Technologie/KestrelOn/Databackup", "Brenmore Technologie/KestrelOn/ExportData",
    "Brenmore Technologie/KestrelOn/ConfigData", "Brenmore Technologie/KestrelOn/Firmware",
    "Brenmore Technologie/KestrelOn/Temp",
};

class BackupFolder : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(paths::sub_folder("Temp"));
        network = QDir(testenv::root()).filePath("net");
        QDir().mkpath(network);
        steps.Publish_Idle_Files = [this] { log << "idle"; };
        steps.Publish_Temp_Files = [this] { log << "temp"; };
        steps.Use_Network_Folder_Paths = [this] { log << "paths"; };
        steps.Show_Source_Program_Status = [this] {
            log << (QFile::exists(modRFProcess::Network_Folder_File_Path()) ? "status(file)" : "status");
        };
    }
    QStringList file_lines() { return textfile::read_lines(modRFProcess::Network_Folder_File_Path()).value_or(QStringList{"<none>"}); }
    QString network;
    QStringList log;
    modRFProcess::Backup_Folder_Steps steps;
};

}  // namespace

TEST_F(BackupFolder, FileRoundTripAndDerivedPaths) {
    Network_Folder_Setting s;
    s.Root_Path = network;
    s.Enabled = vb::True;
    ASSERT_TRUE(modRFProcess::Write_Network_Folder_File(s));
    EXPECT_EQ(file_lines(), (QStringList{network, "True"}));
    const Network_Folder_Setting back = modRFProcess::Read_Network_Folder_File();
    EXPECT_EQ(back.Root_Path, network);
    EXPECT_EQ(back.Enabled, vb::True);
    EXPECT_EQ(back.Valid, vb::True);
    EXPECT_EQ(back.Temp_Path, QDir(network).filePath("Brenmore Technologie/KestrelOn/Temp"));
    EXPECT_EQ(back.Data_Path, QDir(network).filePath("Brenmore Technologie/KestrelOn/Data"));
    EXPECT_EQ(Network_Scan_Time_File, QDir(back.Temp_Path).filePath("KRX_scantime.dat"));
    EXPECT_EQ(Network_Status_List_File, QDir(back.Temp_Path).filePath("KRX_vehstatuslist.dat"));

    ASSERT_TRUE(textfile::write_lines(modRFProcess::Network_Folder_File_Path(), {network, "peut-être"}));
    EXPECT_EQ(modRFProcess::Read_Network_Folder_File().Enabled, vb::False);
    ASSERT_TRUE(textfile::write_lines(modRFProcess::Network_Folder_File_Path(), {""}));
    EXPECT_EQ(modRFProcess::Read_Network_Folder_File().Valid, vb::False);
    QFile::remove(modRFProcess::Network_Folder_File_Path());
    EXPECT_TRUE(modRFProcess::Read_Network_Folder_File() == Network_Folder_Setting{});

    s.Root_Path = "a\r\nb";
    EXPECT_FALSE(modRFProcess::Write_Network_Folder_File(s));
}

TEST_F(BackupFolder, DialogProposesTheChoiceFileAndReturnsItsFolder) {
    forms::ScriptedAnswerer answers;
    answers.push_file_cancel();
    answers.push_file(QDir(network).filePath("anything.txt"));
    EXPECT_EQ(modRFProcess::Choose_Network_Folder(), QString());
    Network_Folder.Root_Path = network;
    EXPECT_EQ(modRFProcess::Choose_Network_Folder(), network);
    ASSERT_EQ(answers.files.size(), 2u);
    EXPECT_FALSE(answers.files[0].save);
    EXPECT_EQ(answers.files[0].filter, "Tout (*.*)|*.*|Fichier DAT (*.dat)|*.dat");
    EXPECT_EQ(QFileInfo(answers.files[0].file_name).fileName(), "KRX_bckfolder.dat");
    EXPECT_EQ(answers.files[0].init_dir, paths::sub_folder("Temp"));
    EXPECT_EQ(answers.files[1].init_dir, network);
    EXPECT_EQ(QDir::currentPath(), QDir(paths::app_folder()).absolutePath());
}

// Cancelling the folder dialog of either command keeps the previous choice and its file.
TEST_F(BackupFolder, CancelKeepsThePreviousChoice) {
    Network_Folder.Root_Path = network;
    Network_Folder.Enabled = vb::True;
    modRFProcess::Set_Network_Folder(Network_Folder);
    ASSERT_TRUE(modRFProcess::Write_Network_Folder_File(Network_Folder));
    const Network_Folder_Setting before = Network_Folder;

    forms::ScriptedAnswerer answers;
    answers.push_file_cancel();
    answers.push_file_cancel();
    modRFProcess::Create_Backup_Folder(steps);
    modRFProcess::Choose_Backup_Folder(steps);
    EXPECT_EQ(answers.files.size(), 2u);
    EXPECT_TRUE(Network_Folder == before);
    EXPECT_EQ(file_lines(), (QStringList{network, "True"}));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(QDir(network).exists("Brenmore Technologie"));
}

TEST_F(BackupFolder, CreateBuildsTheTreeAndPublishes) {
    Network_Folder.Enabled = vb::True;
    forms::ScriptedAnswerer answers;
    answers.push_file(QDir(network).filePath("KRX_bckfolder.dat"));
    modRFProcess::Create_Backup_Folder(steps);
    for (const QString& folder : kTree) EXPECT_TRUE(QDir(network).exists(folder)) << folder.toStdString();
    EXPECT_EQ(Network_Folder.Root_Path, network);
    EXPECT_EQ(Network_Folder.Enabled, vb::False);  // creating makes this program the publisher
    EXPECT_EQ(Network_Folder.Valid, vb::True);
    EXPECT_EQ(file_lines(), (QStringList{network, "False"}));
    EXPECT_EQ(log, (QStringList{"idle", "temp", "status(file)"}));

    // Again under the complete tree: nothing inside is touched.
    const QString marker = QDir(network).filePath("Brenmore Technologie/KestrelOn/Data/ABC1.idl");
    ASSERT_TRUE(textfile::write_lines(marker, {"x"}));
    log.clear();
    answers.push_file(QDir(network).filePath("other.dat"));
    modRFProcess::Create_Backup_Folder(steps);
    EXPECT_EQ(*textfile::read_lines(marker), QStringList{"x"});
    EXPECT_EQ(log, (QStringList{"idle", "temp", "status(file)"}));
}

TEST_F(BackupFolder, CreateUnderAMissingRootMakesNoFolder) {
    const QString missing = QDir(testenv::root()).filePath("gone");
    modRFProcess::Create_Backup_Tree(missing);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(BackupFolder, ChooseNeedsTheTreeAndKeepsTheSide) {
    // Only the Data folder: message 129, nothing changed.
    QDir(network).mkpath("Brenmore Technologie/KestrelOn/Data");
    forms::ScriptedAnswerer answers;
    answers.push_file(QDir(network).filePath("x.dat"));
    Message_Status.Answer = 0;
    modRFProcess::Choose_Backup_Folder(steps);
    EXPECT_EQ(Message_Status.Answer, 1);  // message 129 has one OK button
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_TRUE(answers.msgboxes[0].prompt.contains("simulation")) << answers.msgboxes[0].prompt.toStdString();
    EXPECT_TRUE(Network_Folder == Network_Folder_Setting{});
    EXPECT_FALSE(QFile::exists(modRFProcess::Network_Folder_File_Path()));
    EXPECT_TRUE(log.isEmpty());

    // With Data and Temp: publishing side (Enabled False) publishes to it.
    modRFProcess::Create_Backup_Tree(network);
    answers.push_file(QDir(network).filePath("x.dat"));
    modRFProcess::Choose_Backup_Folder(steps);
    EXPECT_EQ(Network_Folder.Root_Path, network);
    EXPECT_EQ(file_lines(), (QStringList{network, "False"}));
    EXPECT_EQ(log, (QStringList{"idle", "temp"}));

    // Visualisation side keeps its flag and takes the network paths.
    log.clear();
    Network_Folder.Enabled = vb::True;
    answers.push_file(QDir(network).filePath("x.dat"));
    modRFProcess::Choose_Backup_Folder(steps);
    EXPECT_EQ(Network_Folder.Enabled, vb::True);
    EXPECT_EQ(file_lines(), (QStringList{network, "True"}));
    EXPECT_EQ(log, (QStringList{"paths", "status(file)"}));
}
