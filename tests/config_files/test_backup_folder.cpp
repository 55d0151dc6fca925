// The backup (simulation) folder choice: its file, the folder dialog and the two commands.
#include "config/program_records.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "config/rf_globals.h"
#include "shell/modErrInfo.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The folders a complete tree holds, relative to the chosen root and each parent before its
// children. The create test looks for every one of them under the root, so a folder added to the
// tree needs a row here to be checked.
const QStringList kTree = {
    "Brenmore Technologie", "Brenmore Technologie/KestrelOn", "Brenmore Technologie/KestrelOn/Data",
    "Brenmore Technologie/KestrelOn/Databackup", "Brenmore Technologie/KestrelOn/ExportData",
    "Brenmore Technologie/KestrelOn/ConfigData", "Brenmore Technologie/KestrelOn/Firmware",
    "Brenmore Technologie/KestrelOn/Temp",
};

// What the commands publish: the local vehicle list names one vehicle with an idle file; the
// status list, the vehicle list and the administration file are the Temp files.
const QStringList kPublishedTemp = {"KRX_vehadmin.cfg", "KRX_vehlist.cfg", "KRX_vehstatuslist.dat"};

// Gives each test a local side with one publishable vehicle and an empty network root beside it.
// Client code ABC and vehicle 12 give the idle file name ABC12.idl, which the tests then look for
// in the network tree.
class BackupFolder : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(paths::sub_folder("Temp"));
        QDir().mkpath(paths::sub_folder("Data"));
        network = QDir(testenv::root()).filePath("net");
        QDir().mkpath(network);
        Current_Client.Client_Code = "ABC";
        modRFProcess::Use_Local_Folder_Paths();
        // An ASSERT that fails in SetUp keeps the test body from running, so no test goes on with
        // half of its source files.
        ASSERT_TRUE(textfile::write_lines(local("Temp/KRX_vehlist.cfg"), {"1", "12"}));
        ASSERT_TRUE(textfile::write_lines(local("Temp/KRX_vehstatuslist.dat"), {"12;1"}));
        ASSERT_TRUE(textfile::write_lines(local("Temp/KRX_vehadmin.cfg"), {"admin"}));
        ASSERT_TRUE(textfile::write_lines(local("Data/ABC12.idl"), {"VEHICULE;12"}));
        // The RF display, whose panel shows the source program's status.
        frmRFShow_().Load();
        // A marker that is neither "Opened" nor "Ouvert": finding it afterwards shows that the
        // command left the panel alone.
        status_panel().setText("<unchanged>");
    }
    // The form is unloaded only if an instance exists, and its instance is released last, so the
    // next test loads a new one.
    void TearDown() override {
        modRFProcess::Release_Network_Folder();
        if (forms::instance_exists<frmRFShow>()) frmRFShow_().Unload();
        forms::release_instance<frmRFShow>();
    }
    static QString local(const QString& name) { return QDir(paths::app_folder()).filePath(name); }
    QString tree(const QString& name) const { return QDir(network).filePath("Brenmore Technologie/KestrelOn/" + name); }
    QStringList file_lines() { return textfile::read_lines(modRFProcess::Network_Folder_File_Path()).value_or(QStringList{"<none>"}); }
    // The files of the network tree's Data or Temp folder (the scanner file left out).
    QStringList published(const QString& folder) const {
        // Sorting by name makes the result independent of the directory's own order;
        // kPublishedTemp is written in that order. A folder that does not exist gives an empty
        // list too, so an empty result alone does not prove that the folder is there.
        QStringList names = QDir(tree(folder)).entryList(QDir::Files, QDir::Name);
        names.removeAll(modRFProcess::Scanner_File_Name);
        return names;
    }
    static forms::StatusBar::Panel& status_panel() { return frmRFShow_().staRFShow(3).Panels(4); }
    QString network;
};

}  // namespace

TEST_F(BackupFolder, FileRoundTripAndDerivedPaths) {
    Network_Folder_Setting s;
    s.Root_Path = network;
    s.Enabled = vb::True;
    ASSERT_TRUE(modRFProcess::Write_Network_Folder_File(s));
    EXPECT_EQ(file_lines(), (QStringList{network, "True"}));
    // The test filled in only the root and the flag; Valid and the two paths of the record read
    // back are derived from the root.
    const Network_Folder_Setting back = modRFProcess::Read_Network_Folder_File();
    EXPECT_EQ(back.Root_Path, network);
    EXPECT_EQ(back.Enabled, vb::True);
    EXPECT_EQ(back.Valid, vb::True);
    EXPECT_EQ(back.Temp_Path, QDir(network).filePath("Brenmore Technologie/KestrelOn/Temp"));
    EXPECT_EQ(back.Data_Path, QDir(network).filePath("Brenmore Technologie/KestrelOn/Data"));
    EXPECT_EQ(Network_Scan_Time_File, QDir(back.Temp_Path).filePath("KRX_scantime.dat"));
    EXPECT_EQ(Network_Status_List_File, QDir(back.Temp_Path).filePath("KRX_vehstatuslist.dat"));

    // The second line is the flag: a text that is no boolean reads as False, and the read does not
    // fail.
    ASSERT_TRUE(textfile::write_lines(modRFProcess::Network_Folder_File_Path(), {network, "peut-être"}));
    EXPECT_EQ(modRFProcess::Read_Network_Folder_File().Enabled, vb::False);
    // A blank root line makes the record invalid.
    ASSERT_TRUE(textfile::write_lines(modRFProcess::Network_Folder_File_Path(), {""}));
    EXPECT_EQ(modRFProcess::Read_Network_Folder_File().Valid, vb::False);
    // With no file at all the read gives a default record, equal to a freshly constructed one.
    QFile::remove(modRFProcess::Network_Folder_File_Path());
    EXPECT_TRUE(modRFProcess::Read_Network_Folder_File() == Network_Folder_Setting{});

    // The file keeps one value per line. Written as it is, this root would give the lines "a", "b"
    // and "True", and the flag would be read from "b"; the write refuses it.
    s.Root_Path = "a\r\nb";
    EXPECT_FALSE(modRFProcess::Write_Network_Folder_File(s));
}

// The answers are used in the order pushed: the first call is cancelled and returns an empty
// string, the second returns the folder of the picked file. That file is never created, as only
// its folder counts.
TEST_F(BackupFolder, DialogProposesTheChoiceFileAndReturnsItsFolder) {
    forms::ScriptedAnswerer answers;
    answers.push_file_cancel();
    answers.push_file(QDir(network).filePath("anything.txt"));
    EXPECT_EQ(modRFProcess::Choose_Network_Folder(), QString());
    // Set between the two calls so that each start folder is seen: Temp while no root is chosen,
    // then the root itself.
    Network_Folder.Root_Path = network;
    EXPECT_EQ(modRFProcess::Choose_Network_Folder(), network);
    // Stops the test before the indexing below if a dialog was not shown.
    ASSERT_EQ(answers.files.size(), 2u);
    EXPECT_FALSE(answers.files[0].save);
    EXPECT_EQ(answers.files[0].filter, "Tout (*.*)|*.*|Fichier DAT (*.dat)|*.dat");
    EXPECT_EQ(QFileInfo(answers.files[0].file_name).fileName(), "KRX_bckfolder.dat");
    EXPECT_EQ(answers.files[0].init_dir, paths::sub_folder("Temp"));
    EXPECT_EQ(answers.files[1].init_dir, network);
    // The dialogs must leave the process in the application folder, whatever folder the user
    // browsed to.
    EXPECT_EQ(QDir::currentPath(), QDir(paths::app_folder()).absolutePath());
}

// Cancelling the folder dialog of either command keeps the previous choice and its file.
TEST_F(BackupFolder, CancelKeepsThePreviousChoice) {
    Network_Folder.Root_Path = network;
    Network_Folder.Enabled = vb::True;
    // The choice is put into effect and written to the file first, so that memory and file agree
    // before the commands run.
    modRFProcess::Set_Network_Folder(Network_Folder);
    ASSERT_TRUE(modRFProcess::Write_Network_Folder_File(Network_Folder));
    const Network_Folder_Setting before = Network_Folder;

    forms::ScriptedAnswerer answers;
    // One cancel for each of the two commands.
    answers.push_file_cancel();
    answers.push_file_cancel();
    modRFProcess::Create_Backup_Folder();
    modRFProcess::Choose_Backup_Folder();
    EXPECT_EQ(answers.files.size(), 2u);
    EXPECT_TRUE(Network_Folder == before);
    EXPECT_EQ(file_lines(), (QStringList{network, "True"}));
    EXPECT_TRUE(published("Data").isEmpty());
    EXPECT_TRUE(published("Temp").isEmpty());
    EXPECT_EQ(status_panel().Text(), "<unchanged>");
    // The empty lists above would also come from a tree without files; this shows that no folder
    // was made either.
    EXPECT_FALSE(QDir(network).exists("Brenmore Technologie"));
}

TEST_F(BackupFolder, CreateBuildsTheTreeAndPublishes) {
    // Starts as True so that the False expected below can only come from the command.
    Network_Folder.Enabled = vb::True;
    forms::ScriptedAnswerer answers;
    answers.push_file(QDir(network).filePath("KRX_bckfolder.dat"));
    modRFProcess::Create_Backup_Folder();
    for (const QString& folder : kTree) EXPECT_TRUE(QDir(network).exists(folder)) << folder.toStdString();
    EXPECT_EQ(Network_Folder.Root_Path, network);
    EXPECT_EQ(Network_Folder.Enabled, vb::False);  // creating makes this program the publisher
    EXPECT_EQ(Network_Folder.Valid, vb::True);
    EXPECT_EQ(file_lines(), (QStringList{network, "False"}));
    // The listed vehicle's idle file and the Temp files are published; the published status
    // list makes the source program show as open.
    EXPECT_EQ(published("Data"), QStringList{"ABC12.idl"});
    EXPECT_EQ(published("Temp"), kPublishedTemp);
    EXPECT_EQ(*textfile::read_lines(tree("Data/ABC12.idl")), QStringList{"VEHICULE;12"});
    EXPECT_TRUE(QStringList({"Opened", "Ouvert"}).contains(status_panel().Text())) << status_panel().Text().toStdString();

    // Again under the complete tree: the tree is published anew (a stale idle file goes), the
    // folders themselves stay.
    const QString stale = tree("Data/ABC1.idl");
    // ABC1.idl belongs to no listed vehicle, so publishing again must remove it.
    ASSERT_TRUE(textfile::write_lines(stale, {"x"}));
    // The added line shows that the second run copies the present content over the file already
    // published.
    ASSERT_TRUE(textfile::write_lines(local("Data/ABC12.idl"), {"VEHICULE;12", "second"}));
    // The first run left its status here; without the marker the last check would pass even if the
    // second run wrote nothing.
    status_panel().setText("<unchanged>");
    answers.push_file(QDir(network).filePath("other.dat"));
    modRFProcess::Create_Backup_Folder();
    for (const QString& folder : kTree) EXPECT_TRUE(QDir(network).exists(folder)) << folder.toStdString();
    EXPECT_EQ(published("Data"), QStringList{"ABC12.idl"});
    EXPECT_EQ(*textfile::read_lines(tree("Data/ABC12.idl")), (QStringList{"VEHICULE;12", "second"}));
    EXPECT_EQ(published("Temp"), kPublishedTemp);
    EXPECT_TRUE(QStringList({"Opened", "Ouvert"}).contains(status_panel().Text()));
}

// Calls the tree builder directly, without a dialog. Making a path with its parents would create
// the root as well, so the builder has to notice that the root is missing.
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
    // Cleared so that the 1 checked below comes from this message.
    Message_Status.Answer = 0;
    modRFProcess::Choose_Backup_Folder();
    EXPECT_EQ(Message_Status.Answer, 1);  // message 129 has one OK button
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_TRUE(answers.msgboxes[0].prompt.contains("simulation")) << answers.msgboxes[0].prompt.toStdString();
    EXPECT_TRUE(Network_Folder == Network_Folder_Setting{});
    EXPECT_FALSE(QFile::exists(modRFProcess::Network_Folder_File_Path()));
    EXPECT_TRUE(published("Data").isEmpty());

    // With Data and Temp: publishing side (Enabled False) publishes to it; the paths stay local.
    modRFProcess::Create_Backup_Tree(network);
    // The same root as before, now accepted because the missing folders were added.
    answers.push_file(QDir(network).filePath("x.dat"));
    modRFProcess::Choose_Backup_Folder();
    EXPECT_EQ(Network_Folder.Root_Path, network);
    EXPECT_EQ(file_lines(), (QStringList{network, "False"}));
    EXPECT_EQ(published("Data"), QStringList{"ABC12.idl"});
    EXPECT_EQ(published("Temp"), kPublishedTemp);
    // Publishing copies files to the network while the program goes on reading its own local list.
    EXPECT_EQ(Vehicle_List_File, local("Temp/KRX_vehlist.cfg"));
    EXPECT_EQ(status_panel().Text(), "<unchanged>");

    // Visualisation side keeps its flag, takes the network paths and shows the source
    // program's status; it publishes nothing (the stale file stays).
    modRFProcess::Release_Network_Folder();
    const QString stale = tree("Data/ABC1.idl");
    ASSERT_TRUE(textfile::write_lines(stale, {"x"}));
    // The flag is set in the global record before the command runs: choosing a folder takes the
    // side from there, whereas creating one forces it to False.
    Network_Folder.Enabled = vb::True;
    answers.push_file(QDir(network).filePath("x.dat"));
    modRFProcess::Choose_Backup_Folder();
    EXPECT_EQ(Network_Folder.Enabled, vb::True);
    EXPECT_EQ(file_lines(), (QStringList{network, "True"}));
    // On the publishing side this file would have been removed, so its presence shows that nothing
    // was published.
    EXPECT_TRUE(QFile::exists(stale));
    EXPECT_EQ(Vehicle_List_File, tree("Temp/KRX_vehlist.cfg"));
    EXPECT_EQ(Data_Folder, tree("Data"));
    EXPECT_TRUE(QStringList({"Opened", "Ouvert"}).contains(status_panel().Text())) << status_panel().Text().toStdString();
}
