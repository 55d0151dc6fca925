// The network folder seen from the scanning program: derived paths, publishing into the shared
// folder, the scan time file, the reach probe, and the guards that keep local files safe.
#include "netfolder_support.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "platform/forms/dialogs.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "config_window/rf_panel.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "shell/modErrInfo.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace netfolder_test;

namespace {

class Publishing : public ::testing::Test {
protected:
    void SetUp() override {
        Make_Local_Tree();
        Current_Client.Client_Code = "ABC";
        share = QDir(testenv::root()).filePath("share");
        QDir().mkpath(share);
        modRFProcess::Create_Backup_Tree(share);
    }
    // This program publishes into the share.
    void Publish_To_Share() {
        Network_Folder = Network_Folder_Setting{};
        Network_Folder.Root_Path = share;
        modRFProcess::Set_Network_Folder(Network_Folder);
        ASSERT_EQ(Network_Folder.Valid, vb::True);
    }
    QString Net_Temp(const QString& name) const { return QDir(share).filePath(kTree + "/Temp/" + name); }
    QString Net_Data(const QString& name) const { return QDir(share).filePath(kTree + "/Data/" + name); }

    QString share;
};

}  // namespace

// Paths derived from a root, and a root line left empty.
TEST_F(Publishing, DerivedPaths) {
    const QString fleet = QDir(testenv::root()).filePath("E/Fleet");
    Network_Folder_Setting s;
    s.Root_Path = fleet;
    modRFProcess::Set_Network_Folder(s);
    const QString temp = fleet + "/Brenmore Technologie/KestrelOn/Temp";
    EXPECT_EQ(s.Valid, vb::True);
    EXPECT_EQ(s.Temp_Path, temp);
    EXPECT_EQ(s.Data_Path, fleet + "/Brenmore Technologie/KestrelOn/Data");
    EXPECT_EQ(Network_Status_List_File, temp + "/KRX_vehstatuslist.dat");
    EXPECT_EQ(Network_Scan_Time_File, temp + "/KRX_scantime.dat");
    EXPECT_EQ(Network_Client_File, temp + "/KRX_CLIENT.CFG");

    ASSERT_TRUE(textfile::write_lines(modRFProcess::Network_Folder_File_Path(), {"", "True"}));
    const Network_Folder_Setting empty = modRFProcess::Read_Network_Folder_File();
    EXPECT_EQ(empty.Valid, vb::False);
    EXPECT_TRUE(empty.Temp_Path.isEmpty());
    EXPECT_TRUE(empty.Data_Path.isEmpty());

    // The local copy of an idle file, whatever Data_Folder says.
    Data_Folder = share;
    EXPECT_EQ(modRFProcess::Local_Idle_File_Path("12"), Local_Data("ABC12.idl"));
    EXPECT_EQ(modRFProcess::Local_Idle_File_Path(""), "");
}

// Two listed vehicles, one without a local idle file: one file is published, and what the share
// held before is cleared.
TEST_F(Publishing, IdleFilesOfTheListedVehicles) {
    Publish_To_Share();
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehlist.cfg"), {" 2", "12", "A7"}));
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC12.idl"), {"header", "reading"}));
    ASSERT_TRUE(textfile::write_lines(Net_Data("ABCold.idl"), {"stale"}));
    ASSERT_TRUE(textfile::write_lines(Net_Temp("stale.dat"), {"stale"}));

    modRFProcess::Publish_Idle_Files();

    EXPECT_EQ(QDir(QFileInfo(Net_Data("x")).path()).entryList(QDir::Files), QStringList{"ABC12.idl"});
    EXPECT_EQ(*textfile::read_lines(Net_Data("ABC12.idl")), (QStringList{"header", "reading"}));
    EXPECT_FALSE(QFileInfo::exists(Net_Temp("stale.dat")));

    // A viewer (or no folder) publishes nothing.
    QFile::remove(Net_Data("ABC12.idl"));
    Network_Folder.Enabled = vb::True;
    modRFProcess::Publish_Idle_Files();
    EXPECT_FALSE(QFileInfo::exists(Net_Data("ABC12.idl")));
}

// A root whose tree is the local installation, directly or through a link, is refused: never a
// valid folder, the commands show message 129, and publishing leaves every local file in place.
TEST_F(Publishing, LocalRootIsRefusedAndLocalFilesStay) {
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehlist.cfg"), {" 2", "12", "A7"}));
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_PANadr.cfg"), {"pan"}));
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehstatuslist.dat"), {"0", "2", "12;1", "A7;255"}));
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC12.idl"), {"header", "reading"}));
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC99.idl"), {"header", "reading"}));
    const auto before = Local_Files();
    ASSERT_EQ(before.size(), 5u);

    const QString link = QDir(testenv::root()).filePath("link-to-root");
    ASSERT_EQ(::symlink(QFile::encodeName(testenv::root()).constData(), QFile::encodeName(link).constData()), 0);
    // A folder whose tree's Data is a link to the local Data folder.
    const QString tricky = QDir(testenv::root()).filePath("tricky");
    QDir().mkpath(tricky + "/" + kTree);
    ASSERT_EQ(::symlink(QFile::encodeName(Local_Data("")).constData(),
                        QFile::encodeName(tricky + "/" + kTree + "/Data").constData()),
              0);
    QDir().mkpath(tricky + "/" + kTree + "/Temp");

    for (const QString& root : {testenv::root(), link, tricky, testenv::root() + "/./share/.."}) {
        SCOPED_TRACE(root.toStdString());
        EXPECT_TRUE(modRFProcess::Is_Local_Backup_Root(root));
        Network_Folder_Setting s;
        s.Root_Path = root;
        modRFProcess::Set_Network_Folder(s);
        EXPECT_EQ(s.Valid, vb::False);

        // Both commands refuse it before touching anything.
        Network_Folder = Network_Folder_Setting{};
        QFile::remove(modRFProcess::Network_Folder_File_Path());
        forms::ScriptedAnswerer answers;
        answers.push_file(QDir(root).filePath("KRX_bckfolder.dat"));
        answers.push_file(QDir(root).filePath("KRX_bckfolder.dat"));
        modRFProcess::Create_Backup_Folder();
        modRFProcess::Choose_Backup_Folder();
        ASSERT_EQ(answers.msgboxes.size(), 2u);
        EXPECT_TRUE(answers.msgboxes[0].prompt == modErrInfo::Message_For(129, 0).Prompt ||
                    answers.msgboxes[0].prompt == modErrInfo::Message_For(129, 1).Prompt);
        EXPECT_FALSE(QFileInfo::exists(modRFProcess::Network_Folder_File_Path()));
        EXPECT_TRUE(Network_Folder == Network_Folder_Setting{});

        // Even a setting forced valid publishes nothing and deletes nothing.
        Network_Folder.Root_Path = root;
        Network_Folder.Temp_Path = root + "/" + kTree + "/Temp";
        Network_Folder.Data_Path = root + "/" + kTree + "/Data";
        Network_Folder.Valid = vb::True;
        Network_Folder.Enabled = vb::False;
        modRFProcess::Empty_Network_Folders();
        modRFProcess::Publish_Idle_Files();
        EXPECT_EQ(Local_Files(), before);
    }
    // The tree under a plain folder beside it is accepted.
    EXPECT_FALSE(modRFProcess::Is_Local_Backup_Root(share));
}

// The acquisition date file: only a file of exactly one header line is deleted, and only from
// the local Data folder.
TEST_F(Publishing, AcquisitionDateDeletesOnlyHeaderOnlyLocalFiles) {
    modRFProcess::Use_Local_Folder_Paths();
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehlist.cfg"), {" 5", "1", "2", "3", "4", "5"}));
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC1.idl"), {"header", "r1", "r2"}));
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC2.idl"), {"header"}));
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC3.idl"), {"", "r3"}));  // empty first line, a reading
    ASSERT_TRUE(textfile::write_bytes(Local_Data("ABC5.idl"), ""));           // empty: not a header-only file

    modRFProcess::Update_Acquisition_Date_File();

    EXPECT_EQ(*textfile::read_lines(Local_Temp("KRX_acquidate.dat")), (QStringList{"r2", "r3"}));
    EXPECT_FALSE(QFileInfo::exists(Local_Data("ABC2.idl")));
    EXPECT_EQ(*textfile::read_lines(Local_Data("ABC3.idl")), (QStringList{"", "r3"}));
    EXPECT_TRUE(QFileInfo::exists(Local_Data("ABC5.idl")));

    // After a run as a viewer the paths point into the share: nothing there is deleted.
    ASSERT_TRUE(textfile::write_lines(Net_Temp("KRX_vehlist.cfg"), {" 1", "7"}));
    ASSERT_TRUE(textfile::write_lines(Net_Data("ABC7.idl"), {"header"}));
    Network_Folder.Root_Path = share;
    Network_Folder.Enabled = vb::True;
    modRFProcess::Set_Network_Folder(Network_Folder);
    modRFProcess::Use_Network_Folder_Paths();
    ASSERT_EQ(Vehicle_List_File, Net_Temp("KRX_vehlist.cfg"));
    modRFProcess::Update_Acquisition_Date_File();
    EXPECT_EQ(*textfile::read_lines(Net_Data("ABC7.idl")), QStringList{"header"});
    // Nor while the share's Data folder is reached through a link in the local tree.
    Network_Folder.Enabled = vb::False;
    modRFProcess::Use_Local_Folder_Paths();
    const QString linked = Local_Data("ABC8.idl");
    ASSERT_TRUE(textfile::write_lines(Net_Data("ABC8.idl"), {"header"}));
    ASSERT_EQ(::symlink(QFile::encodeName(Net_Data("ABC8.idl")).constData(), QFile::encodeName(linked).constData()), 0);
    EXPECT_FALSE(modRFProcess::Is_Local_Idle_File(linked));
}

// Published files are written under a temporary name in the target folder and renamed: a viewer
// that opened the old file keeps reading it whole, and no temporary file is left behind.
TEST_F(Publishing, PublishedFilesAreRenamedIntoPlace) {
    Publish_To_Share();
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehlist.cfg"), {" 1", "12"}));
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehstatuslist.dat"), {"1", "1", "12;1"}));
    ASSERT_TRUE(textfile::write_lines(Net_Temp("KRX_vehstatuslist.dat"), {"0", "1", "12;255"}));
    // A second name for the published file's current content, as a reader holding it open sees it.
    const QString reader = QDir(testenv::root()).filePath("share/reader.dat");
    ASSERT_EQ(::link(QFile::encodeName(Net_Temp("KRX_vehstatuslist.dat")).constData(),
                     QFile::encodeName(reader).constData()),
              0);

    modRFProcess::Publish_Temp_Files();

    EXPECT_EQ(*textfile::read_lines(Net_Temp("KRX_vehstatuslist.dat")), (QStringList{"1", "1", "12;1"}));
    EXPECT_EQ(*textfile::read_lines(reader), (QStringList{"0", "1", "12;255"}));
    // (and the scanner file that names this program as the folder's publisher)
    EXPECT_EQ(QDir(QFileInfo(Net_Temp("x")).path()).entryList(QDir::Files),
              (QStringList{"KRX_scanner.dat", "KRX_vehlist.cfg", "KRX_vehstatuslist.dat"}));
    // Idle files too.
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC12.idl"), {"h", "new"}));
    ASSERT_TRUE(textfile::write_lines(Net_Data("ABC12.idl"), {"h", "old"}));
    const QString idle_reader = QDir(testenv::root()).filePath("share/idle_reader.dat");
    ASSERT_EQ(::link(QFile::encodeName(Net_Data("ABC12.idl")).constData(), QFile::encodeName(idle_reader).constData()), 0);
    EXPECT_EQ(modRFProcess::Copy_To_Network_Data(Local_Data("ABC12.idl")), 0);
    EXPECT_EQ(*textfile::read_lines(idle_reader), (QStringList{"h", "old"}));
    EXPECT_EQ(*textfile::read_lines(Net_Data("ABC12.idl")), (QStringList{"h", "new"}));
}

// The scan time file: built from the scan, published, read back by a viewer.
TEST_F(Publishing, ScanTimeFile) {
    Publish_To_Share();
    EXPECT_TRUE(modRFProcess::Read_Scan_Time_File() == (Scan_Time_Info{60, vb::False, 0}));  // not published

    RF_Scan_Times = {300, 20};
    RF_WakeupScan_Status = vb::True;
    modRFProcess::Set_Scan_Message_Number(2);
    Network_Scan_Time = Scan_Time_Info{60, vb::False, 0};
    modRFProcess::Publish_Scan_Time_File();
    EXPECT_TRUE(Network_Scan_Time == (Scan_Time_Info{60, vb::False, 0}));  // unchanged
    EXPECT_EQ(*textfile::read_lines(Local_Temp("KRX_scantime.dat")), (QStringList{"300", "True", "2"}));
    EXPECT_EQ(*textfile::read_lines(Network_Scan_Time_File), (QStringList{"300", "True", "2"}));

    // Active only while the status list is published.
    EXPECT_TRUE(modRFProcess::Read_Scan_Time_File() == (Scan_Time_Info{300, vb::False, 2}));
    ASSERT_TRUE(textfile::write_lines(Network_Status_List_File, {"0", "0"}));
    EXPECT_TRUE(modRFProcess::Read_Scan_Time_File() == (Scan_Time_Info{300, vb::True, 2}));

    // Damaged lines read as 0 each.
    ASSERT_TRUE(textfile::write_lines(Network_Scan_Time_File, {"abc", "maybe", "300"}));
    EXPECT_TRUE(modRFProcess::Read_Scan_Time_File() == (Scan_Time_Info{0, vb::False, 0}));

    // A viewer publishes nothing.
    Network_Folder.Enabled = vb::True;
    RF_Scan_Times = {120, 20};
    modRFProcess::Publish_Scan_Time_File();
    EXPECT_EQ(textfile::read_lines(Network_Scan_Time_File)->value(0), "abc");
}

TEST_F(Publishing, ProbeOfTheNetworkFolder) {
    Publish_To_Share();
    modRFProcess::Probe_Network_Folder();
    EXPECT_EQ(Network_Probe_State, (Network_Probe_Result{vb::True, vb::False}));

    Network_Folder.Temp_Path = share + "/missing";
    modRFProcess::Probe_Network_Folder();
    EXPECT_EQ(Network_Probe_State, (Network_Probe_Result{vb::False, vb::True}));

    Network_Probe_State.Found = vb::True;
    Network_Folder = Network_Folder_Setting{};
    modRFProcess::Probe_Network_Folder();
    EXPECT_EQ(Network_Probe_State.Found, vb::False);
}

// A reading stored while this program publishes: its idle file is read once and written once,
// and the published copy is what was written (the local file is not read again for it).
TEST_F(Publishing, StoredReadingIsPublishedFromWhatWasWritten) {
    Publish_To_Share();
    Data_Folder = paths::sub_folder("Data");
    const QString line = "12;2019-04-12 08:30:00;2024-03-05 10:00:00;000:00:01:00;000:01:00:00;000:00:00:00;001:01:01:01;000:00:00:00;2.5";
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC12.idl"),
                                      {QString::fromUtf8("VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC DÉLAI;ARRÊT;EN MARCHE;VERSION"),
                                       QString(line).replace("2024-03-05", "2024-03-04")}));
    textfile::Access_Count local(Local_Data("ABC12.idl"));
    textfile::Access_Count published(Net_Data("ABC12.idl"));
    ASSERT_TRUE(RFControlsSetup().Save_Idle_Data_File(line));
    EXPECT_EQ(local.reads(), 1);
    EXPECT_EQ(local.writes(), 1);
    EXPECT_EQ(published.writes(), 1);
    EXPECT_EQ(textfile::read_bytes(Net_Data("ABC12.idl")).value_or("<none>"), textfile::read_bytes(Local_Data("ABC12.idl")).value_or("-"));
    EXPECT_EQ(textfile::read_lines(Net_Data("ABC12.idl")).value_or(QStringList()).size(), 3);
}
