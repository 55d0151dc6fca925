// The shared network folder as other people and programs can write it: one scanning program
// publishes there at a time (another's live scanner file keeps the folder, a stopped one's is
// taken over), links planted in it are replaced and never followed, the vehicle administration
// file is published under its lock, and what a shared folder supplies is read within limits.
#include "netfolder_support.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "idle_data/clsVehAdmin.h"
#include "idle_data/modDataProcess.h"
#include "idle_data/vehadmin_lock.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "rf/display/clsRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "support/foreign_scanner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace netfolder_test;

// Another scanning program, alive, publishes into the folder: this one publishes nothing there
// and deletes nothing. When that program dies (its file stops beating), this one takes the
// folder over, publishes its Temp files, and at its exit leaves the folder free again.
TEST_F(SharedFolder, AnotherLiveScannerKeepsTheFolderUntilItStops) {
    Two_Fleets(share);
    testenv::Foreign_Scanner other(Net_Temp(""), 50);
    ASSERT_TRUE(other.started());

    EXPECT_EQ(modRFProcess::Claim_Network_Folder(), modRFProcess::Folder_Claim::Taken);
    EXPECT_FALSE(modRFProcess::Network_Folder_Ours());
    const QByteArray status = bytes(Net_Temp("KRX_vehstatuslist.dat"));
    modRFProcess::Publish_Temp_Files();
    modRFProcess::Publish_Idle_Files();
    RF_Scan_Times = {300, 20};
    modRFProcess::Publish_Scan_Time_File();
    EXPECT_EQ(modRFProcess::Copy_To_Network_Data(Local_Data("ABC12.idl")), 2);
    EXPECT_EQ(bytes(Net_Temp("KRX_vehstatuslist.dat")), status);
    EXPECT_EQ(textfile::read_lines(Net_Temp("KRX_vehlist.cfg")).value_or(QStringList{"<unreadable>"}), (QStringList{" 1", "OTHER"}));
    EXPECT_EQ(textfile::read_lines(Net_Data("ABCOTHER.idl")).value_or(QStringList{"<unreadable>"}), (QStringList{"header", "their reading"}));
    EXPECT_FALSE(QFileInfo::exists(Net_Data("ABC12.idl")));
    EXPECT_FALSE(QFileInfo::exists(Net_Temp("KRX_scantime.dat")));
    EXPECT_EQ(scanner_identity_on_share(), QString::fromLatin1(other.identity()));

    // Still beating after several of this program's beats: still theirs.
    kclock::wait_ms(400);
    EXPECT_EQ(modRFProcess::Network_Folder_Claim(), modRFProcess::Folder_Claim::Taken);

    // The other program dies.
    other.kill();
    ASSERT_TRUE(run_until([] { return modRFProcess::Network_Folder_Claim() == modRFProcess::Folder_Claim::Ours; }, 5000));
    EXPECT_EQ(scanner_identity_on_share(), modRFProcess::Scanner_Identity());
    EXPECT_EQ(textfile::read_lines(Net_Temp("KRX_vehstatuslist.dat")).value_or(QStringList{"<unreadable>"}), (QStringList{"1", "1", "12;1"}));
    EXPECT_EQ(modRFProcess::Copy_To_Network_Data(Local_Data("ABC12.idl")), 0);
    // This program's file beats.
    const QString first = textfile::read_lines(Net_Temp("KRX_scanner.dat")).value_or(QStringList()).value(1);
    ASSERT_TRUE(run_until([&] { return textfile::read_lines(Net_Temp("KRX_scanner.dat")).value_or(QStringList()).value(1) != first; }, 2000));

    // At the exit the folder is left free.
    modRFProcess::Release_Network_Folder();
    EXPECT_FALSE(QFileInfo::exists(Net_Temp("KRX_scanner.dat")));
}

// A scanner file left by a program of this computer that no longer runs is taken over at once;
// one left by another computer's program after it has not beaten for the watch.
TEST_F(SharedFolder, AStoppedScannersFileIsTakenOver) {
    modRFProcess::Scanner_Watch_Ms() = 1500;
    // A process of this computer that has ended.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(gone, &status, 0), gone);
    const QString here = QSysInfo::machineHostName() + ";" + QString::number(gone) + ";dead";
    ASSERT_TRUE(textfile::write_lines(Net_Temp("KRX_scanner.dat"), {here, "17", "2024-03-04 10:00:00"}));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(modRFProcess::Claim_Network_Folder(), modRFProcess::Folder_Claim::Ours);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(scanner_identity_on_share(), modRFProcess::Scanner_Identity());
    modRFProcess::Release_Network_Folder();

    // Another computer's file that does not beat: taken after the watch.
    ASSERT_TRUE(textfile::write_lines(Net_Temp("KRX_scanner.dat"), {"OTHER-PC;99;x", "3", "2024-03-04 10:00:00"}));
    clock.restart();
    EXPECT_EQ(modRFProcess::Claim_Network_Folder(), modRFProcess::Folder_Claim::Ours);
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_EQ(scanner_identity_on_share(), modRFProcess::Scanner_Identity());

    // A viewer claims nothing.
    modRFProcess::Release_Network_Folder();
    Network_Folder.Enabled = vb::True;
    EXPECT_EQ(modRFProcess::Claim_Network_Folder(), modRFProcess::Folder_Claim::Not_Publishing);
    EXPECT_FALSE(QFileInfo::exists(Net_Temp("KRX_scanner.dat")));
}

// The backup folder commands on a folder another program scans into: message 133, nothing
// published, nothing deleted.
TEST_F(SharedFolder, ChoosingAFolderAnotherProgramScansIntoSaysSo) {
    Two_Fleets(share);
    testenv::Foreign_Scanner other(Net_Temp(""), 50);
    Network_Folder = Network_Folder_Setting{};
    forms::ScriptedAnswerer answers;
    answers.push_file(QDir(share).filePath("KRX_bckfolder.dat"));
    modRFProcess::Choose_Backup_Folder();
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].prompt, modErrInfo::Message_For(133, 0).Prompt);
    EXPECT_EQ(answers.msgboxes[0].style, 48);
    EXPECT_EQ(textfile::read_lines(Net_Temp("KRX_vehstatuslist.dat")).value_or(QStringList{"<unreadable>"}), (QStringList{"1", "1", "OTHER;1"}));
    EXPECT_EQ(textfile::read_lines(Net_Data("ABCOTHER.idl")).value_or(QStringList{"<unreadable>"}), (QStringList{"header", "their reading"}));
    EXPECT_EQ(modErrInfo::Message_For(133, 1).Title, QString::fromUtf8("Dossier simulation occupé!"));
}

// Links planted in the shared folder: every write replaces the link itself and never touches
// its target; emptying the folders removes links without following them; a tree folder that is
// a link makes the folder unusable for publishing.
TEST_F(SharedFolder, PlantedLinksAreReplacedNeverFollowed) {
    const QString victim = QDir(testenv::root()).filePath("victim.txt");
    ASSERT_TRUE(textfile::write_lines(victim, {"precious"}));
    auto plant = [&](const QString& at) {
        QFile::remove(at);
        return ::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(at).constData()) == 0;
    };
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehstatuslist.dat"), {"1", "1", "12;1"}));
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehlist.cfg"), {" 1", "12"}));
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC12.idl"), {"header", "my reading"}));
    ASSERT_TRUE(textfile::write_lines(Client_File_Path = QDir(testenv::root()).filePath("KRX_CLIENT.CFG"), {"ABC"}));
    for (const char* name : {"KRX_vehstatuslist.dat", "KRX_scantime.dat", "KRX_vehlist.cfg"}) ASSERT_TRUE(plant(Net_Temp(name)));
    ASSERT_TRUE(plant(Net_Data("ABC12.idl")));

    modRFProcess::Publish_Temp_Files();
    RF_Scan_Times = {60, 20};
    modRFProcess::Set_Scan_Message_Number(1);
    modRFProcess::Publish_Scan_Time_File();
    EXPECT_EQ(modRFProcess::Copy_To_Network_Data(Local_Data("ABC12.idl")), 0);
    EXPECT_EQ(textfile::read_lines(victim).value_or(QStringList{"<unreadable>"}), QStringList{"precious"});
    for (const QString& f : {Net_Temp("KRX_vehstatuslist.dat"), Net_Temp("KRX_scantime.dat"), Net_Temp("KRX_vehlist.cfg"),
                             Net_Data("ABC12.idl")})
        EXPECT_FALSE(QFileInfo(f).isSymLink()) << f.toStdString();
    EXPECT_EQ(textfile::read_lines(Net_Temp("KRX_vehstatuslist.dat")).value_or(QStringList{"<unreadable>"}), (QStringList{"1", "1", "12;1"}));
    EXPECT_EQ(textfile::read_lines(Net_Data("ABC12.idl")).value_or(QStringList{"<unreadable>"}), (QStringList{"header", "my reading"}));

    // Emptying the folders: a link to a read-only file goes, the file keeps its mode.
    ASSERT_TRUE(QFile::setPermissions(victim, QFileDevice::ReadOwner));
    ASSERT_TRUE(plant(Net_Data("ABCOLD.idl")));
    modRFProcess::Empty_Network_Folders();
    EXPECT_FALSE(QFileInfo(Net_Data("ABCOLD.idl")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(victim));
    EXPECT_EQ(QFile::permissions(victim) & QFileDevice::WriteOwner, QFileDevice::Permissions{});
    EXPECT_TRUE(QFileInfo::exists(Net_Temp("KRX_scanner.dat")));  // this program still holds it
    ASSERT_TRUE(QFile::setPermissions(victim, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // The Data folder replaced by a link to a folder elsewhere: nothing is written or deleted
    // there.
    const QString elsewhere = QDir(testenv::root()).filePath("elsewhere");
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(textfile::write_lines(elsewhere + "/keep.txt", {"mine"}));
    const QString data = share + "/" + kTree + "/Data";
    QDir(data).removeRecursively();
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(data).constData()), 0);
    EXPECT_FALSE(modRFProcess::Network_Tree_Safe());
    modRFProcess::Publish_Idle_Files();
    EXPECT_NE(modRFProcess::Copy_To_Network_Data(Local_Data("ABC12.idl")), 0);
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{"keep.txt"});

    // A viewer's writes into the share (the vehicle administration file) replace links too.
    Network_Folder.Enabled = vb::True;
    modRFProcess::Use_Network_Folder_Paths();
    ASSERT_TRUE(plant(Vehicle_Admin_File));
    Vehicle_Admin_Data admin;
    admin.Vehicles << Vehicle_Fuel_Entry{"12", 1, "30"};
    EXPECT_TRUE(VehAdmin().Write_Admin_File(admin));
    EXPECT_EQ(textfile::read_lines(victim).value_or(QStringList{"<unreadable>"}), QStringList{"precious"});
    EXPECT_FALSE(QFileInfo(Vehicle_Admin_File).isSymLink());
}

// The vehicle administration file goes into the share under its writers' lock: while a viewer
// holds the lock of the shared copy, it is not replaced (the other files are), and once the
// lock is free it is.
TEST_F(SharedFolder, AdministrationFileIsPublishedUnderItsLock) {
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehadmin.cfg"), {"mine"}));
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehlist.cfg"), {" 1", "12"}));
    ASSERT_TRUE(textfile::write_lines(Net_Temp("KRX_vehadmin.cfg"), {"viewer's edit"}));
    vehadmin_lock::wait_ms() = 100;
    {
        vehadmin_lock::Guard viewer(Net_Temp("KRX_vehadmin.cfg"));
        ASSERT_TRUE(viewer.locked());
        modRFProcess::Publish_Temp_Files();
        EXPECT_EQ(textfile::read_lines(Net_Temp("KRX_vehadmin.cfg")).value_or(QStringList{"<unreadable>"}), QStringList{"viewer's edit"});
        EXPECT_EQ(textfile::read_lines(Net_Temp("KRX_vehlist.cfg")).value_or(QStringList{"<unreadable>"}), (QStringList{" 1", "12"}));
        EXPECT_TRUE(textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList()).join('\n').contains("KRX_vehadmin.cfg"));
    }
    modRFProcess::Publish_Temp_Files();
    EXPECT_EQ(textfile::read_lines(Net_Temp("KRX_vehadmin.cfg")).value_or(QStringList{"<unreadable>"}), QStringList{"mine"});
}

// What a shared folder supplies is read within a limit: a file padded to 50 MB under the name
// of a scan time file, a vehicle list, an administration file or an idle file is refused
// without being read whole.
TEST_F(SharedFolder, FilesFromTheShareAreReadWithinLimits) {
    auto read_so_far = [] {
        QFile io("/proc/self/io");
        if (!io.open(QIODevice::ReadOnly)) return qint64(-1);
        for (const QByteArray& line : io.readAll().split('\n'))
            if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
        return qint64(-1);
    };
    auto padded = [](const QString& path, const QByteArray& head) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(head);
        return f.resize(50LL * 1024 * 1024);  // sparse: costs no disk
    };
    Network_Folder.Enabled = vb::True;  // a viewer
    modRFProcess::Use_Network_Folder_Paths();
    ASSERT_TRUE(padded(Network_Scan_Time_File, "300\r\nTrue\r\n2\r\n"));
    ASSERT_TRUE(padded(Network_Status_List_File, "1\r\n1\r\n12;1\r\n"));
    ASSERT_TRUE(padded(Vehicle_List_File, " 1\r\n12\r\n"));
    ASSERT_TRUE(padded(Vehicle_Admin_File, "1\r\n"));
    ASSERT_TRUE(padded(Net_Data("ABC12.idl"), "VEHICULE;INST. DATE\r\n12;x\r\n"));

    const qint64 before = read_so_far();
    ASSERT_GE(before, 0);
    EXPECT_TRUE(modRFProcess::Read_Scan_Time_File() == (Scan_Time_Info{0, vb::False, 0}));
    EXPECT_TRUE(VehAdmin().Read_Admin_File().Vehicles.isEmpty());
    EXPECT_EQ(VehAdmin().Vehicle_List_Count(), 0);
    EXPECT_EQ(RFShow().RF_Vehicles_Listing(), 0);
    EXPECT_FALSE(modDataProcess::Append_Idle_Line(Net_Data("ABC12.idl"), modDataProcess::Idle_Export_Header(), "12;y"));
    int16_t code = 0;
    EXPECT_EQ(modDataProcess::Idle_File_Type(Net_Data("ABC12.idl"), code), modDataProcess::Record_File);
    EXPECT_LT(read_so_far() - before, 4 * 1024 * 1024) << "a padded file was read whole";
}
