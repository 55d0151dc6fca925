// What others can plant under the names of the program's files, in its own folders and in the
// shared folder: a symbolic link is replaced by every writer and never written through, a named
// pipe freezes nothing, and something that is no scanner file under the scanner file's name is
// no other scanning program. Also: the take-over of a stopped program's folder publishes this
// program's files, and a status list naming a vehicle twice shows it once.
#include "netfolder_support.h"

#include "config/modKRXFiling.h"
#include "idle_data/clsVehAdmin.h"
#include "idle_data/modDataProcess.h"
#include "idle_data/vehadmin_lock.h"
#include "platform/forms/dialogs.h"
#include "platform/workbook.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/display/clsRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "support/foreign_scanner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace netfolder_test;

namespace {

bool make_link(const QString& target, const QString& at) {
    QFile::remove(at);
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
}
bool make_fifo(const QString& at) {
    QFile::remove(at);
    return ::mkfifo(QFile::encodeName(at).constData(), 0666) == 0;
}
struct stat lstat_of(const QString& path) {
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}
bool regular(const QString& path) { return S_ISREG(lstat_of(path).st_mode); }

// A step that waits for good (a read of a pipe) ends the test program with a message instead of
// leaving it hanging until the test runner's limit.
class Deadline {
public:
    Deadline(const char* what, int seconds) {
        what_ = what;
        std::signal(SIGALRM, [](int) {
            const char msg[] = "\nthe program froze: ";
            (void)!::write(2, msg, sizeof msg - 1);
            (void)!::write(2, what_, std::strlen(what_));
            ::_exit(1);
        });
        ::alarm(static_cast<unsigned>(seconds));
    }
    ~Deadline() { ::alarm(0); }

private:
    static inline const char* what_ = "";
};

QString reading(const QString& vehicle) {
    return vehicle + ";2019-04-12 08:30:00;2024-03-04 01:00:05;000:00:01:00;000:01:00:00;000:00:00:00;001:01:01:01;000:00:00:00;2.5";
}

bool trace_holds(const QString& text) {
    return textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList()).join('\n').contains(text);
}

}  // namespace

// In every folder the program writes (Data, Temp, ExportData, the program folder's settings and
// client files, the shared folder), a link planted at a file's name, to a file of someone
// else's or to a named pipe standing in for a device, is replaced by the program's own file;
// what it points at is never written, replaced or created.
TEST_F(SharedFolder, EveryFolderReplacesAPlantedLinkNeverItsTarget) {
    const QString victim = QDir(testenv::root()).filePath("victim.txt");
    const QString pipe = QDir(testenv::root()).filePath("device");
    ASSERT_TRUE(make_fifo(pipe));
    Data_Folder = paths::sub_folder("Data");
    ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
    Current_Client.Client_Code = "ABC";
    QDir().mkpath(paths::sub_folder("ExportData"));
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC12.idl"), {"header", "my reading"}));
    Client_File_Path = modKRXFiling::Client_Path();

    struct Case {
        const char* folder;
        QString name;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"Data: the scan stores a reading", Local_Data("ABCH00.idl"), [] { return RFControlsSetup().Save_Idle_Data_File(reading("H00")); }},
        {"Temp: the folder choice", Local_Temp("KRX_bckfolder.dat"), [this] { return modRFProcess::Write_Network_Folder_File(Network_Folder); }},
        {"Temp: the scan time", Local_Temp("KRX_scantime.dat"),
         [] {
             Scan_Time_Info info;
             return modRFProcess::Build_Scan_Time_File(info);
         }},
        {"Temp: the PAN address", modRFProcess::PAN_Address_File_Path(), [] { return modRFProcess::Save_PAN_Address_File(RF_Block{}); }},
        {"Temp: the scan history (appended)", modErrorLog::Scan_History_Log_Path(),
         [] {
             modErrorLog::Write_Scan_History_Log("a line");
             return true;
         }},
        {"ExportData: a workbook", QDir(paths::sub_folder("ExportData")).filePath("report.xlsx"),
         [] {
             workbook::Sheet sheet;
             sheet.set_data(1, 1, "idle");
             workbook::Save_Error error;
             return sheet.save_xlsx(QDir(paths::sub_folder("ExportData")).filePath("report.xlsx"), error);
         }},
        {"program folder: the settings", modKRXFiling::Settings_Path(), [] { return modKRXFiling::Write_General_Settings(Program_Settings); }},
        {"program folder: the client file", modKRXFiling::Client_Path(),
         [] { return modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")); }},
        {"shared folder: an idle file", Net_Data("ABC12.idl"), [] { return modRFProcess::Copy_To_Network_Data(Local_Data("ABC12.idl")) == 0; }},
        {"shared folder: the client file", Net_Temp("KRX_CLIENT.CFG"),
         [] {
             modRFProcess::Publish_Client_File();
             return true;
         }},
    };
    for (const Case& c : cases) {
        for (const QString& target : {victim, pipe}) {
            const std::string what = std::string(c.folder) + (target == pipe ? " (link to a device)" : " (link to a file)");
            ASSERT_TRUE(textfile::write_bytes(victim, "precious\r\n"));
            const ino_t victim_inode = lstat_of(victim).st_ino;
            ASSERT_TRUE(make_link(target, c.name)) << what;
            {
                Deadline deadline(c.folder, 20);
                EXPECT_TRUE(c.write()) << what;
            }
            EXPECT_EQ(textfile::read_bytes(victim).value_or("<unreadable>"), QByteArray("precious\r\n")) << what;
            EXPECT_EQ(lstat_of(victim).st_ino, victim_inode) << what << ": replaced";
            EXPECT_TRUE(S_ISFIFO(lstat_of(pipe).st_mode)) << what << ": the device was replaced";
            EXPECT_TRUE(regular(c.name)) << what;
            const QByteArray written = textfile::read_bytes(c.name).value_or("");
            EXPECT_FALSE(written.isEmpty()) << what;
            EXPECT_FALSE(written.contains("precious")) << what << ": the target's content was taken in";
        }
    }
    // The reading stored through the link is a whole idle file of the vehicle.
    const QStringList idle = textfile::read_lines(Local_Data("ABCH00.idl")).value_or(QStringList());
    ASSERT_EQ(idle.size(), 2);
    EXPECT_EQ(idle[1], reading("H00"));
}

// Named pipes planted in the shared folder under the names of the files a viewer reads, and
// under the scanner file's name at a scanning program's start: nothing waits on them. The
// viewer reads them as missing or damaged files; the scanning program replaces the pipe by its
// scanner file and publishes.
TEST_F(SharedFolder, NamedPipesInTheSharedFolderFreezeNothing) {
    Network_Folder.Enabled = vb::True;  // a viewer
    modRFProcess::Use_Network_Folder_Paths();
    for (const QString& f : {Network_Scan_Time_File, Network_Status_List_File, Vehicle_Admin_File, Vehicle_List_File,
                             Net_Data("ABC12.idl")})
        ASSERT_TRUE(make_fifo(f)) << f.toStdString();
    {
        Deadline deadline("the viewer's reads", 20);
        EXPECT_TRUE(modRFProcess::Read_Scan_Time_File() == (Scan_Time_Info{0, vb::False, 0}));
        EXPECT_NE(RFShow().Load_Network_Status_List(), 0);
        EXPECT_TRUE(VehAdmin().Read_Admin_File().Vehicles.isEmpty());
        EXPECT_EQ(VehAdmin().Vehicle_List_Count(), 0);
        EXPECT_EQ(RFShow().RF_Vehicles_Listing(), 0);
        EXPECT_FALSE(modRFProcess::Acquisition_Date_Vehicles().has_value());
        int16_t code = 0;
        EXPECT_EQ(modDataProcess::Idle_File_Type(Net_Data("ABC12.idl"), code), 0);
        // The writers' lock of the administration file: a pipe under its name is no lock.
        ASSERT_TRUE(make_fifo(vehadmin_lock::lock_path(Vehicle_Admin_File)));
        vehadmin_lock::Guard lock(Vehicle_Admin_File);
        EXPECT_TRUE(lock.locked());
    }

    // The scanning program's start, a pipe under the scanner file's name.
    Network_Folder.Enabled = vb::False;
    modRFProcess::Use_Local_Folder_Paths();
    ASSERT_TRUE(make_fifo(Net_Temp("KRX_scanner.dat")));
    QElapsedTimer clock;
    clock.start();
    {
        Deadline deadline("the scanner file's claim", 20);
        EXPECT_EQ(modRFProcess::Claim_Network_Folder(), modRFProcess::Folder_Claim::Ours);
    }
    EXPECT_LT(clock.elapsed(), modRFProcess::Scanner_Watch_Ms()) << "watched as another scanner's file";
    EXPECT_TRUE(regular(Net_Temp("KRX_scanner.dat")));
    EXPECT_EQ(scanner_identity_on_share(), modRFProcess::Scanner_Identity());
}

// Under the scanner file's name, something no scanning program writes: no other scanner is
// reported (message 133) and none is waited for. What can be replaced is replaced at once and
// this program publishes; a folder there cannot be, and leaves the shared folder unpublished,
// said in the scan history. A file of the right shape is still another program's (watched).
TEST_F(SharedFolder, SomethingElseUnderTheScannerFileNameIsNoOtherScanner) {
    struct Case {
        const char* what;
        std::function<bool(const QString&)> plant;
        modRFProcess::Folder_Claim claim;
    };
    auto bytes_file = [](const QByteArray& b) { return [b](const QString& f) { return textfile::write_bytes(f, b); }; };
    const Case cases[] = {
        {"a folder", [](const QString& f) { return QDir().mkpath(f); }, modRFProcess::Folder_Claim::Unreachable},
        {"a binary file", bytes_file(QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16) + QByteArray(3000, '\xff')),
         modRFProcess::Folder_Claim::Ours},
        {"a 300 MB file",
         [](const QString& f) {
             QFile file(f);
             return file.open(QIODevice::WriteOnly) && file.write("OTHER-PC;4242;f00d\r\n1\r\n") > 0 &&
                    file.resize(300LL * 1024 * 1024);  // sparse: costs no disk
         },
         modRFProcess::Folder_Claim::Ours},
        {"an empty file", bytes_file(""), modRFProcess::Folder_Claim::Ours},
        {"text of another shape", bytes_file("hello\r\nworld\r\n"), modRFProcess::Folder_Claim::Ours},
        {"a named pipe", [](const QString& f) { return make_fifo(f); }, modRFProcess::Folder_Claim::Ours},
        {"a dangling link", [this](const QString& f) { return make_link(Net_Temp("nowhere"), f); }, modRFProcess::Folder_Claim::Ours},
    };
    const QString file = Net_Temp("KRX_scanner.dat");
    for (const Case& c : cases) {
        modRFProcess::Release_Network_Folder();
        QDir(file).removeRecursively();
        QFile::remove(file);
        ASSERT_TRUE(c.plant(file)) << c.what;
        forms::ScriptedAnswerer answers;
        answers.push_file(QDir(share).filePath("KRX_bckfolder.dat"));
        QElapsedTimer clock;
        clock.start();
        modRFProcess::Choose_Backup_Folder();
        EXPECT_LT(clock.elapsed(), modRFProcess::Scanner_Watch_Ms()) << c.what << ": watched as another scanner's file";
        EXPECT_TRUE(answers.msgboxes.empty()) << c.what << ": " << (answers.msgboxes.empty() ? "" : answers.msgboxes[0].prompt.toStdString());
        EXPECT_EQ(modRFProcess::Network_Folder_Claim(), c.claim) << c.what;
        if (c.claim == modRFProcess::Folder_Claim::Ours) {
            EXPECT_TRUE(regular(file)) << c.what;
            EXPECT_EQ(scanner_identity_on_share(), modRFProcess::Scanner_Identity()) << c.what;
        } else {
            EXPECT_TRUE(QFileInfo(file).isDir()) << c.what << ": the folder is not the program's to remove";
            // Every publishing step asks again; the scan history says it once.
            for (int i = 0; i < 3; ++i) EXPECT_FALSE(modRFProcess::Network_Folder_Ours()) << c.what;
            EXPECT_EQ(textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList()).filter("KRX_scanner.dat non remplacé").size(), 1)
                << c.what;
        }
    }
    // The right shape from another computer: watched for a beat, then taken.
    modRFProcess::Release_Network_Folder();
    QDir(file).removeRecursively();
    ASSERT_TRUE(textfile::write_lines(file, {"OTHER-PC;99;x", "3", "2024-03-04 10:00:00"}));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(modRFProcess::Claim_Network_Folder(), modRFProcess::Folder_Claim::Ours);
    EXPECT_GE(clock.elapsed(), modRFProcess::Scanner_Watch_Ms() - 100);
}

// Another scanning program publishes into the folder and dies; once this one has taken the
// folder over, the folder holds this program's fleet: its idle files (the dead program's gone),
// its Temp files and its client file, as when the folder is first chosen.
TEST_F(SharedFolder, TakeOverPublishesThisProgramsIdleFiles) {
    Two_Fleets(share);
    ASSERT_TRUE(textfile::write_lines(Net_Temp("KRX_CLIENT.CFG"), {"OTHER"}));
    ASSERT_TRUE(textfile::write_lines(Client_File_Path = QDir(testenv::root()).filePath("KRX_CLIENT.CFG"), {"ABC"}));
    testenv::Foreign_Scanner other(Net_Temp(""), 50);
    ASSERT_TRUE(other.started());
    ASSERT_EQ(modRFProcess::Claim_Network_Folder(), modRFProcess::Folder_Claim::Taken);
    other.kill();
    ASSERT_TRUE(run_until([] { return modRFProcess::Network_Folder_Claim() == modRFProcess::Folder_Claim::Ours; }, 5000));
    EXPECT_EQ(textfile::read_lines(Net_Data("ABC12.idl")).value_or(QStringList{"<none>"}), (QStringList{"header", "my reading"}));
    EXPECT_FALSE(QFileInfo::exists(Net_Data("ABCOTHER.idl")));
    EXPECT_EQ(textfile::read_lines(Net_Temp("KRX_vehlist.cfg")).value_or(QStringList{"<none>"}), (QStringList{" 1", "12"}));
    EXPECT_EQ(textfile::read_lines(Net_Temp("KRX_CLIENT.CFG")).value_or(QStringList{"<none>"}), QStringList{"ABC"});
    EXPECT_EQ(scanner_identity_on_share(), modRFProcess::Scanner_Identity());
}

// A published status list naming a vehicle twice: the viewer's page shows it once, with the
// status of its first line, and the repeat is written to the scan history.
TEST_F(SharedFolder, AVehicleNamedTwiceInTheStatusListIsShownOnce) {
    Network_Folder.Enabled = vb::True;
    modRFProcess::Use_Network_Folder_Paths();
    ASSERT_TRUE(textfile::write_lines(Network_Status_List_File, {"2", "4", "12;1", "A7;0", "12;0", " a7 ;1"}));
    ASSERT_EQ(RFShow().Load_Network_Status_List(), 0);
    const Vehicle_Page& page = RFShow().Listed_Page;
    ASSERT_EQ(page.Count, 2);
    EXPECT_EQ(page.Names, (QStringList{"12", "A7"}));
    EXPECT_EQ(page.Statuses, (QVector<uint8_t>{1, 0}));
    EXPECT_TRUE(trace_holds("véhicule répété ignoré: 12"));
    EXPECT_TRUE(trace_holds("véhicule répété ignoré: a7"));
}
