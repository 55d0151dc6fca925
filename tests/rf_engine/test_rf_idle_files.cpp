// Per-vehicle idle files: one line per vehicle and calendar day, the on-demand reading of one
// vehicle and its result, and vehicle numbers that must never reach a file path.
#include "rf_engine_support.h"

#include "platform/forms/controls.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "rf/display/clsRFShow.h"
#include "rf/display/modRFShow.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QProcess>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace rftest;

namespace {

const QByteArray kHeader = "VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC D\xC9LAI;ARR\xCAT;EN MARCHE;VERSION\r\n";

QString reading(const QString& vehicle, const QString& when, const QString& total) {
    return vehicle + ";2019-04-12 08:30:00;" + when + ";000:00:01:00;" + total + ";000:00:00:00;001:01:01:01;000:00:00:00;2.5";
}

void select(forms::Control* list, const QString& entry) {
    auto* l = dynamic_cast<forms::ListControl*>(list);
    ASSERT_NE(l, nullptr);
    l->AddItem(entry);
    l->setListIndex(l->ListCount() - 1);
}

using IdleFiles = RFEngineTest;

// A small file system mounted over a folder for the scope (root only); unmounted at the end.
class Small_File_System {
public:
    Small_File_System(const QString& folder, const QString& size) : folder_(folder) {
        if (::geteuid() != 0) return;
        QDir().mkpath(folder);
        ok_ = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=" + size, "kr_idle_test", folder}) == 0;
    }
    ~Small_File_System() {
        if (ok_) QProcess::execute("umount", {"-l", folder_});
    }
    bool ok() const { return ok_; }
    // Takes every free block.
    void fill() const { fill(folder_); }
    static void fill(const QString& folder) {
        QFile filler(QDir(folder).filePath("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    // Space again.
    static void empty(const QString& folder) { QFile::remove(QDir(folder).filePath("filler")); }

private:
    QString folder_;
    bool ok_ = false;
};

// The program's Data and Temp folders on a disk that fills up: each a small file system of its
// own, mounted for the scope (root). Where mounting is refused, the file size limit of the
// process that fills the disk (RLIMIT_FSIZE) fails every write as a full disk does.
class Full_Disk {
public:
    Full_Disk() : data_(paths::sub_folder("Data"), "256k"), temp_(paths::sub_folder("Temp"), "64k") {
        QDir().mkpath(paths::sub_folder("Data"));
        QDir().mkpath(paths::sub_folder("Temp"));
    }
    ~Full_Disk() { release(); }
    bool mounted() const { return data_.ok() && temp_.ok(); }
    // Fills the disk for the calling process (`mounted`: as this object found it, in a child).
    static void fill(bool mounted) {
        if (mounted) {
            Small_File_System::fill(paths::sub_folder("Data"));
            Small_File_System::fill(paths::sub_folder("Temp"));
            return;
        }
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit l{};
        ::getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    void fill() {
        if (!mounted()) {
            limit_.emplace();
            ::getrlimit(RLIMIT_FSIZE, &*limit_);
        }
        fill(mounted());
    }
    // Space returns.
    void release() {
        if (mounted()) {
            Small_File_System::empty(paths::sub_folder("Data"));
            Small_File_System::empty(paths::sub_folder("Temp"));
        }
        if (limit_) ::setrlimit(RLIMIT_FSIZE, &*limit_);
        limit_.reset();
    }

private:
    Small_File_System data_, temp_;
    std::optional<rlimit> limit_;  // this process's own, while it is lowered
};

// An RF idle data line of exactly `length` bytes with its line end (the version field pads it).
QString reading_of_length(const QString& vehicle, const QString& when, int length) {
    QString line = vehicle + ";2019-04-12 08:30:00;" + when + ";000:00:01:00;000:01:00:00;000:00:00:00;001:01:01:01;000:00:00:00;";
    return line + QString(length - 2 - line.size(), '2');
}

}  // namespace

// Same day: the new reading replaces the last line; next day: it is appended. Exact bytes.
TEST_F(IdleFiles, OneLinePerVehicleAndDay) {
    clsRFControlsSetup& rf = RFControlsSetup();
    const QString a = reading("BUS 12", "2024-03-04 01:00:05", "000:01:00:00");
    const QString b = reading("BUS 12", "2024-03-04 23:59:59", "000:02:00:00");
    const QString c = reading("BUS 12", "2024-03-05 00:00:01", "000:03:00:00");
    ASSERT_TRUE(rf.Save_Idle_Data_File(a));
    const QString file = idle_file("BUS 12");
    EXPECT_EQ(QFileInfo(file).fileName(), "KRXBUS 12.idl");
    EXPECT_EQ(textfile::read_bytes(file).value_or(""), kHeader + a.toLatin1() + "\r\n");
    ASSERT_TRUE(rf.Save_Idle_Data_File(b));
    EXPECT_EQ(textfile::read_bytes(file).value_or(""), kHeader + b.toLatin1() + "\r\n");
    ASSERT_TRUE(rf.Save_Idle_Data_File(c));
    EXPECT_EQ(textfile::read_bytes(file).value_or(""), kHeader + b.toLatin1() + "\r\n" + c.toLatin1() + "\r\n");

    // A file holding only its header gets the reading appended.
    QDir().mkpath(Data_Folder);
    ASSERT_TRUE(textfile::write_bytes(idle_file("7"), kHeader));
    ASSERT_TRUE(rf.Save_Idle_Data_File(reading("7", "2024-03-04 01:00:05", "x")));
    EXPECT_EQ(textfile::read_lines(idle_file("7")).value_or(QStringList()).size(), 2);

    // Lines that are no reading store nothing.
    EXPECT_FALSE(rf.Save_Idle_Data_File("7;2019-04-12 08:30:00;yesterday;a;b;c;d;e;2.5"));
    EXPECT_FALSE(rf.Save_Idle_Data_File(reading("../evil", "2024-03-04 01:00:05", "x")));
    EXPECT_FALSE(QFileInfo::exists(QDir(Data_Folder).filePath("../KRX../evil.idl")));
}

// A last line that holds no reading the idle data window can read (here a counter that is none)
// is no reading of the day to replace: the day's reading goes after it, and a later reading of
// the same day replaces that reading only.
TEST_F(IdleFiles, ALastLineThatHoldsNoReadingIsNeverReplaced) {
    clsRFControlsSetup& rf = RFControlsSetup();
    QDir().mkpath(Data_Folder);
    const QByteArray damaged =
        "D1;2019-04-12 08:30:00;2024-03-04 01:00:05;999:99:99:9999999;000:01:00:00;000:00:00:00;001:01:01:01;000:00:00:00;2.5";
    ASSERT_TRUE(textfile::write_bytes(idle_file("D1"), kHeader + damaged + "\r\n"));
    const QString b = reading("D1", "2024-03-04 12:00:00", "000:02:00:00");
    const QString c = reading("D1", "2024-03-04 23:00:00", "000:03:00:00");
    ASSERT_TRUE(rf.Save_Idle_Data_File(b));
    EXPECT_EQ(textfile::read_bytes(idle_file("D1")).value_or(""), kHeader + damaged + "\r\n" + b.toLatin1() + "\r\n");
    ASSERT_TRUE(rf.Save_Idle_Data_File(c));
    EXPECT_EQ(textfile::read_bytes(idle_file("D1")).value_or(""), kHeader + damaged + "\r\n" + c.toLatin1() + "\r\n");
}

// "Needs a reading": an empty idle file always; otherwise when the acquisition date file's
// last reading of the vehicle is from an earlier day.
TEST_F(IdleFiles, VehicleNeedsIdleRead) {
    clsRFControlsSetup& rf = RFControlsSetup();
    const vb::DateTime today{2024, 3, 5, 10, 0, 0, 0};
    vb::set_now_for_tests(&today);
    QDir().mkpath(Data_Folder);
    QDir().mkpath(QFileInfo(modRFProcess::Acquisition_Date_File()).path());
    ASSERT_TRUE(textfile::write_bytes(idle_file("E"), kHeader));
    ASSERT_TRUE(textfile::write_lines(modRFProcess::Acquisition_Date_File(),
                                      {reading("E", "2024-03-05 01:00:00", "x"), reading("OLD", "2024-03-04 23:00:00", "x"),
                                       reading("NEW", "2024-03-05 01:00:00", "x")}));
    EXPECT_TRUE(rf.Vehicle_Needs_Idle_Read("E"));
    for (const char* v : {"OLD", "NEW", "GONE"}) ASSERT_TRUE(rf.Save_Idle_Data_File(reading(v, "2024-03-03 01:00:00", "x")));
    EXPECT_TRUE(rf.Vehicle_Needs_Idle_Read("OLD"));
    EXPECT_FALSE(rf.Vehicle_Needs_Idle_Read("NEW"));
    EXPECT_FALSE(rf.Vehicle_Needs_Idle_Read("GONE"));  // has readings, not in the date file
    EXPECT_TRUE(rf.Vehicle_Needs_Idle_Read("NEVER"));  // no idle file at all

    // The scan asks of every vehicle it hears: unchanged files are not read again for it, and
    // the answers follow the files once they change.
    {
        textfile::Access_Count dates(modRFProcess::Acquisition_Date_File());
        textfile::Access_Count old_file(idle_file("OLD"));
        EXPECT_TRUE(rf.Vehicle_Needs_Idle_Read("OLD"));
        EXPECT_FALSE(rf.Vehicle_Needs_Idle_Read("NEW"));
        EXPECT_EQ(dates.reads(), 0);
        EXPECT_EQ(old_file.reads(), 0);
    }
    ASSERT_TRUE(textfile::write_lines(modRFProcess::Acquisition_Date_File(),
                                      {reading("NEW", "2024-03-04 01:00:00", "x"), reading("OLD", "2024-03-05 02:00:00", "x")}));
    EXPECT_FALSE(rf.Vehicle_Needs_Idle_Read("OLD"));
    EXPECT_TRUE(rf.Vehicle_Needs_Idle_Read("NEW"));
    ASSERT_TRUE(rf.Save_Idle_Data_File(reading("E", "2024-03-05 01:00:00", "x")));  // its first reading
    EXPECT_FALSE(rf.Vehicle_Needs_Idle_Read("E"));  // no longer empty, and not in the date file
}

// One vehicle's counters: 0 only when a reading was stored; a reply without a vehicle is 85, an
// idle file that cannot be written is reported, not called a success.
TEST_F(IdleFiles, OneVehicleOnDemandReportsWhatHappened) {
    clsRFControlsSetup& rf = RFControlsSetup();
    fleet().add_vehicle(vehicle("12"));
    EXPECT_TRUE(rf.Wakeing_Up_RF_Device("12"));
    EXPECT_EQ(rf.Request_Idling_Counters_of_Vehicle_forSaving("12", vb::True), 0);
    EXPECT_EQ(textfile::read_lines(idle_file("12")).value_or(QStringList()).size(), 2);
    EXPECT_EQ(rf.Request_Idling_Counters_of_Vehicle_forSaving("", vb::True), 73);
    EXPECT_EQ(rf.Request_Idling_Counters_of_Vehicle_forSaving("44", vb::True), 85);  // no answer

    sim().set_reply("RFIL12", "20190412083000 2.5 1 2 3 4 5\r");  // seven items: no vehicle
    EXPECT_EQ(rf.Request_Idling_Counters_of_Vehicle_forSaving("12", vb::True), 85);
    sim().clear_reply("RFIL12");

    // The data folder is a file: nothing can be written there.
    Data_Folder = QDir(testenv::root()).filePath("blocked");
    ASSERT_TRUE(textfile::write_lines(Data_Folder, {"x"}));
    EXPECT_EQ(rf.Request_Idling_Counters_of_Vehicle_forSaving("12", vb::True), clsRFControlsSetup::Idle_Save_Failed_Message);
}

// A reading names its vehicle: one that comes after its time-out (the master slow, or a busy
// machine that kept the program from looking in time) is still the vehicle's reading, stored and
// told as such, not a vehicle that did not answer (85).
TEST_F(IdleFiles, AReadingPastItsTimeOutIsStillTheVehiclesReading) {
    clsRFControlsSetup& rf = RFControlsSetup();
    fleet().add_vehicle(vehicle("12"));
    ASSERT_TRUE(rf.Wakeing_Up_RF_Device("12"));
    const double timeout = clsCommunicationProcess::Reply_Timeout(QStringLiteral("RFIL12"));
    sim().set_command_latency_ms("RFIL12", timeout * 2, 1);
    EXPECT_EQ(rf.Request_Idling_Counters_of_Vehicle_forSaving("12", vb::True), 0);
    EXPECT_EQ(fleet().readings().size(), 1u);
    EXPECT_EQ(textfile::read_lines(idle_file("12")).value_or(QStringList()).size(), 2);
}

// Reading one vehicle while the scan runs: the scan stops (its readings stored), the result is
// returned at once, and the scan starts again afterwards.
TEST_F(IdleFiles, SpecificSaveReturnsThenRestartsTheScan) {
    use_fake_time();
    set_scan_times(600, 30);
    fleet().add_vehicle(vehicle("12"));
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([this] { return !fleet().readings().empty(); }, 10000));
    select(RFPanel::Controls().lstVehicles, "12");
    const int16_t result = RFControlsSetup().Save_Specific_Vehicle_IDLE_File();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(RFControlsSetup().RF_WakeupScan_Status()) << "the result comes before the restart";
    EXPECT_EQ(fleet().readings().size(), 2u);
    EXPECT_EQ(textfile::read_lines(idle_file("12")).value_or(QStringList()).size(), 2);
    ASSERT_TRUE(run_until([] { return RFControlsSetup().RF_WakeupScan_Status(); }, 5000));
}

// Vehicle numbers from the air that could leave the data folder or break a line are refused:
// never listed, never read, never written; numbers with inner blanks are kept.
TEST_F(IdleFiles, UnsafeVehicleNumbersAreRefused) {
    use_fake_time();
    set_scan_times(7, 2);
    for (const QByteArray& n : {QByteArray("../x"), QByteArray("A;B"), QByteArray("C\\D"), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX")})
        fleet().add_vehicle(vehicle(n, 1));
    fleet().add_vehicle(vehicle("BUS 12", 1));
    // A hand-edited page entry is never asked for either.
    Vehicle_Page& page = RFShow().Listed_Page;
    page.Names = {"../../y"};
    page.Statuses = {255};
    page.Count = 1;
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([] { return RFControlsSetup().Scan_State_Snapshot().Cycle_Number >= 2; }, 20000));
    RFControlsSetup().Stop_Current_RF_Activity();
    QStringList asked;
    for (const auto& f : fleet().frames())
        if (f.frame.startsWith("RFIL") || f.frame.startsWith("RFSR")) asked << QString::fromLatin1(f.frame);
    // The new vehicle is confirmed under its own number before it joins the page.
    EXPECT_EQ(asked, (QStringList{"RFSRBUS 12", "RFILBUS 12"}));
    QStringList files;
    QDirIterator it(testenv::root(), {"*.idl"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QFileInfo(it.next()).fileName();
    EXPECT_EQ(files, QStringList{"KRXBUS 12.idl"});
    EXPECT_EQ(RFShow().Listed_Page.Names, (QStringList{"../../y", "BUS 12"}));
}

// A reading whose idle file cannot be written stays in the temporary file for the next update.
TEST_F(IdleFiles, UnwrittenReadingIsKeptForTheNextUpdate) {
    use_fake_time();
    set_scan_times(7, 2);
    fleet().add_vehicle(vehicle("12"));
    const QString data = Data_Folder;
    Data_Folder = QDir(testenv::root()).filePath("blocked");
    ASSERT_TRUE(textfile::write_lines(Data_Folder, {"x"}));
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([] { return RFControlsSetup().Scan_State_Snapshot().Cycle_Number >= 2; }, 20000));
    ASSERT_EQ(fleet().readings().size(), 1u);
    const QStringList kept = textfile::read_lines(clsRFControlsSetup::RF_Idle_Temp_File_Path()).value_or(QStringList());
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].startsWith("12;"));
    Data_Folder = data;
    RFControlsSetup().Stop_Current_RF_Activity();  // stores what the temporary file holds
    EXPECT_EQ(textfile::read_lines(idle_file("12")).value_or(QStringList()).value(1), kept[0]);
}

// A module never installed answers the installation date "00000000000000": its reading is stored
// like any other, that field as the module gave it ("0000-00-00 00:00:00"), so the vehicle is read
// once a day, not at every cycle with each reading lost. A reply whose date is no date at all
// (month 13) is still refused. The fleet display's compilation takes the stored file: one reading
// without an installation date gives no period (code 3), and no failure.
TEST_F(IdleFiles, NeverInstalledModuleReadingIsStored) {
    use_fake_time();
    set_scan_times(7, 2);
    modsim::Fleet_Vehicle never = vehicle("N1");
    never.install_date = "00000000000000";
    fleet().add_vehicle(never);
    fleet().add_vehicle(vehicle("12"));
    modsim::Fleet_Vehicle garbled = vehicle("G1");
    garbled.install_date = "20191312083000";
    fleet().add_vehicle(garbled);
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([] { return RFControlsSetup().Scan_State_Snapshot().Cycle_Number >= 4; }, 40000));
    RFControlsSetup().Stop_Current_RF_Activity();

    const QStringList lines = textfile::read_lines(idle_file("N1")).value_or(QStringList());
    ASSERT_EQ(lines.size(), 2) << "the never-installed module's reading was not stored";
    const QStringList f = lines[1].split(';');
    ASSERT_EQ(f.size(), 9) << lines[1].toStdString();
    EXPECT_EQ(f[0], "N1");
    EXPECT_EQ(f[1], "0000-00-00 00:00:00");
    EXPECT_TRUE(f[2].startsWith("2024-03-04 ")) << f[2].toStdString();
    EXPECT_EQ(f[8], "2.5");
    const QStringList dates = textfile::read_lines(modRFProcess::Acquisition_Date_File()).value_or(QStringList());
    EXPECT_TRUE(dates.contains(lines[1])) << dates.join(" / ").toStdString();

    // Read as often as a vehicle with an installation date: once, that day.
    auto readings_of = [this](const QByteArray& v) {
        int n = 0;
        for (const auto& r : fleet().readings()) n += r.vehicle == v ? 1 : 0;
        return n;
    };
    EXPECT_EQ(readings_of("12"), 1);
    EXPECT_EQ(readings_of("N1"), 1) << "read again at each cycle";
    // The impossible date is still refused (and so asked again).
    EXPECT_FALSE(QFileInfo::exists(idle_file("G1")));
    EXPECT_GE(readings_of("G1"), 2);

    int16_t code = -1;
    EXPECT_EQ(modRFProcess::Compile_Idle_File_Line(idle_file("N1"), code), "");
    EXPECT_EQ(code, 3);
}

// The scan's temporary file on a full disk (a 64 KiB file system mounted over the Temp folder
// and filled up): the reading that meets it is not appended in part, waits in memory, and reaches
// its idle file at the files update with the readings the file holds.
TEST_F(IdleFiles, AReadingThatMeetsAFullDiskReachesItsIdleFile) {
    Small_File_System temp(paths::sub_folder("Temp"), "64k");
    if (!temp.ok()) GTEST_SKIP() << "mounting a small file system needs root (the append alone is tested under a file size limit)";
    use_fake_time();
    set_scan_times(20, 2);
    fleet().add_vehicle(vehicle("12"));
    ASSERT_TRUE(start_scan());
    // This cycle's earlier readings fill the temporary file's first block but 16 bytes.
    const QString file = clsRFControlsSetup::RF_Idle_Temp_File_Path();
    QStringList earlier;
    for (int k = 0; k < 34; ++k) earlier << reading_of_length(QString("T%1").arg(k), "2024-03-04 00:30:00", 120);
    ASSERT_TRUE(textfile::append_lines(file, earlier));
    temp.fill();

    // The answer reaches the scan as an event, after the vehicle has given it.
    ASSERT_TRUE(run_until([this] { return !fleet().readings().empty(); }, 10000));
    EXPECT_TRUE(run_until([] { return clsRFControlsSetup::Idle_Readings_Waiting(); }, 5000)) << "the reading does not wait in memory";
    EXPECT_EQ(QFileInfo(file).size(), 34 * 120) << "part of a line was left in the file";

    // The files update stores every reading: the file's and the one in memory.
    ASSERT_TRUE(run_until([this] { return QFileInfo::exists(idle_file("12")); }, 15000)) << "the reading was lost";
    const QStringList lines = textfile::read_lines(idle_file("12")).value_or(QStringList());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("12;")) << lines[1].toStdString();
    for (int k = 0; k < 34; ++k) EXPECT_EQ(textfile::read_lines(idle_file(QString("T%1").arg(k))).value_or(QStringList()).size(), 2) << k;
    EXPECT_FALSE(clsRFControlsSetup::Idle_Readings_Waiting());
    RFControlsSetup().Activating_RF_Wakeup_Scan();  // stops the scan
}

// The scan's readings on a full disk through a kill. A program whose Data and Temp folders are
// full runs its files update: no idle file can be written, nor a new temporary file. It is killed
// (SIGKILL) before space returns: the temporary file still holds every reading, and the next
// start stores each into its idle file, once.
TEST_F(IdleFiles, ReadingsOnAFullDiskOutliveAKill) {
    Full_Disk disk;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KR_FULL_DISK_ROOT", testenv::root());
    env.insert("KR_FULL_DISK_MOUNTED", disk.mounted() ? "1" : "0");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=IdleFiles.DISABLED_ScanOntoAFullDiskThenWait"});
    QByteArray out;
    const QDeadlineTimer limit(180000);
    while (!out.contains("FILES UPDATE DONE") && child.state() != QProcess::NotRunning && !limit.hasExpired()) {
        child.waitForReadyRead(1000);
        out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("FILES UPDATE DONE")) << out.toStdString() << child.readAllStandardError().toStdString();
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    const QString file = clsRFControlsSetup::RF_Idle_Temp_File_Path();
    const QStringList kept = textfile::read_lines(file).value_or(QStringList());
    ASSERT_EQ(kept.size(), 20) << "readings lost with the killed program";
    disk.release();
    use_fake_time();
    set_scan_times(600, 30);
    ASSERT_TRUE(start_scan());
    for (const QString& line : kept) {
        const QString vehicle = line.section(';', 0, 0);
        EXPECT_EQ(textfile::read_lines(idle_file(vehicle)).value_or(QStringList()).join(" | ").toStdString(),
                  (QString::fromLatin1(kHeader).trimmed() + " | " + line).toStdString());
    }
    RFControlsSetup().Activating_RF_Wakeup_Scan();  // stops the scan
}

// The program that ReadingsOnAFullDiskOutliveAKill kills, in its program root: it scans twenty
// vehicles, fills the disk once their readings are in the temporary file, runs the files update,
// says so, and waits.
TEST_F(IdleFiles, DISABLED_ScanOntoAFullDiskThenWait) {
    const QByteArray root = qgetenv("KR_FULL_DISK_ROOT");
    ASSERT_FALSE(root.isEmpty()) << "run by ReadingsOnAFullDiskOutliveAKill";
    qputenv("KESTRELON_ROOT", root);
    QDir::setCurrent(QString::fromLocal8Bit(root));
    modRFProcess::Use_Local_Folder_Paths();
    use_fake_time();
    set_scan_times(20, 3);
    for (int i = 1; i <= 20; ++i) fleet().add_vehicle(vehicle("F" + QByteArray::number(i)));
    bool full = false;
    hold_time = [&] { return !full && fleet().readings().size() >= 20; };
    ASSERT_TRUE(start_scan());
    const QString file = clsRFControlsSetup::RF_Idle_Temp_File_Path();
    ASSERT_TRUE(run_until([&] { return textfile::read_lines(file).value_or(QStringList()).size() == 20; }, 120000));
    Full_Disk::fill(qgetenv("KR_FULL_DISK_MOUNTED") == "1");
    full = true;
    ASSERT_TRUE(run_until([] { return RFControlsSetup().Scan_State_Snapshot().Files_Update_Done &&
                                      !RFControlsSetup().Scan_State_Snapshot().Files_Updating; }, 120000));
    hold_time = [] { return true; };
    std::printf("FILES UPDATE DONE\n");
    std::fflush(stdout);
    run_until([] { return false; }, 600000);
    ADD_FAILURE() << "never killed";
}

// At the exit on a full disk, the readings that the last update could not store stay in the
// temporary file, the only place that holds them, and the next start stores them.
TEST_F(IdleFiles, ReadingsOnAFullDiskStayInTheTemporaryFileAtTheExit) {
    Full_Disk disk;
    use_fake_time();
    set_scan_times(600, 30);
    for (int i = 1; i <= 5; ++i) fleet().add_vehicle(vehicle("E" + QByteArray::number(i)));
    ASSERT_TRUE(start_scan());
    const QString file = clsRFControlsSetup::RF_Idle_Temp_File_Path();
    ASSERT_TRUE(run_until([&] { return textfile::read_lines(file).value_or(QStringList()).size() == 5; }, 60000));
    const QStringList readings = *textfile::read_lines(file);
    disk.fill();
    RFControlsSetup().Activating_RF_Wakeup_Scan();  // stops the scan: its update stores nothing
    ASSERT_FALSE(RFControlsSetup().RF_WakeupScan_Status());
    RFControlsSetup().Delete_RF_Idle_Temp_File();  // the exit
    EXPECT_EQ(textfile::read_lines(file).value_or(QStringList()).join(" | ").toStdString(), readings.join(" | ").toStdString());

    disk.release();
    ASSERT_TRUE(start_scan());
    for (const QString& line : readings)
        EXPECT_EQ(textfile::read_lines(idle_file(line.section(';', 0, 0))).value_or(QStringList()).value(1).toStdString(),
                  line.toStdString());
    RFControlsSetup().Activating_RF_Wakeup_Scan();
}

// A reading that its idle file already holds is not stored again: the temporary file kept it
// after it was stored (a full disk kept the file from being emptied over two days, then the
// program was killed).
TEST_F(IdleFiles, ReadingsAlreadyStoredAreNotStoredAgain) {
    use_fake_time();
    set_scan_times(600, 30);
    const QString a = reading("A1", "2024-03-02 22:00:00", "000:04:00:00");
    const QString b = reading("A1", "2024-03-03 22:00:00", "000:05:00:00");
    const QString c = reading("C3", "2024-03-03 23:00:00", "000:06:00:00");
    QDir().mkpath(Data_Folder);
    const QByteArray stored = kHeader + a.toLatin1() + "\r\n" + b.toLatin1() + "\r\n";
    ASSERT_TRUE(textfile::write_bytes(idle_file("A1"), stored));
    const QString file = clsRFControlsSetup::RF_Idle_Temp_File_Path();
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(textfile::write_lines(file, {a, b, c}));
    ASSERT_TRUE(start_scan());
    EXPECT_EQ(textfile::read_bytes(idle_file("A1")).value_or(""), stored);
    EXPECT_EQ(textfile::read_lines(idle_file("C3")).value_or(QStringList()).value(1), c);
    EXPECT_EQ(QFileInfo(file).size(), 0);
    RFControlsSetup().Activating_RF_Wakeup_Scan();
}

// Readings left in the temporary file by a run that was killed are stored in their idle files
// when the next scan starts, before the file is emptied; readings that could not be stored at
// the exit stay in the file for the next start.
TEST_F(IdleFiles, ReadingsLeftByAnEndedRunAreStoredAtTheNextStart) {
    use_fake_time();
    set_scan_times(600, 30);
    const QString file = clsRFControlsSetup::RF_Idle_Temp_File_Path();
    QDir().mkpath(QFileInfo(file).path());
    const QString a = reading("A1", "2024-03-03 22:00:00", "000:04:00:00");
    const QString b = reading("B2", "2024-03-03 23:30:00", "000:05:00:00");
    ASSERT_TRUE(textfile::write_lines(file, {a, b}));
    ASSERT_TRUE(start_scan());
    EXPECT_EQ(textfile::read_lines(idle_file("A1")).value_or(QStringList()).value(1), a);
    EXPECT_EQ(textfile::read_lines(idle_file("B2")).value_or(QStringList()).value(1), b);
    EXPECT_EQ(QFileInfo(file).size(), 0);  // emptied once stored

    // A reading whose idle file cannot be written when the scan stops...
    fleet().add_vehicle(vehicle("12"));
    ASSERT_TRUE(run_until([this] { return !fleet().readings().empty(); }, 10000));
    const QString data = Data_Folder;
    Data_Folder = QDir(testenv::root()).filePath("blocked");
    ASSERT_TRUE(textfile::write_lines(Data_Folder, {"x"}));
    RFControlsSetup().Activating_RF_Wakeup_Scan();  // stops the scan
    ASSERT_FALSE(RFControlsSetup().RF_WakeupScan_Status());
    // ...stays in the temporary file at the exit, and is stored at the next start.
    RFControlsSetup().Delete_RF_Idle_Temp_File();
    ASSERT_TRUE(QFileInfo::exists(file));
    const QStringList kept = textfile::read_lines(file).value_or(QStringList());
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].startsWith("12;"));
    Data_Folder = data;
    ASSERT_TRUE(start_scan());
    EXPECT_EQ(textfile::read_lines(idle_file("12")).value_or(QStringList()).value(1), kept[0]);
    RFControlsSetup().Activating_RF_Wakeup_Scan();
}

// The idle files update of a cycle is spread over several steps, with the window loop turning
// between them: after its one-second pause, reading the temporary file, storing the readings,
// the page and lists, and the acquisition date file each take steps of their own. Its result is
// that of one update: every idle file, the acquisition date file with each vehicle's last line.
// (A list reply later than the latest a reply is taken, on a machine too busy to read it, skips
// its vehicle for the cycle: the test then says so and looks again after the next cycle's
// update, which lists that vehicle again.)
TEST_F(IdleFiles, FilesUpdateRunsInSlicesWithTheWindowLoopTurning) {
    use_fake_time();
    set_scan_times(20, 3);
    for (int i = 1; i <= 40; ++i) fleet().add_vehicle(vehicle("V" + QByteArray::number(i)));
    clsRFControlsSetup& rf = RFControlsSetup();
    uint64_t first_step = 0, last_step = 0;
    int ticks = 0;
    bool first_update_over = false;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const auto s = rf.Scan_State_Snapshot();
        if (first_update_over || !s.Files_Updating || s.Waiting) return;  // not updating, or in its pause
        if (first_step == 0) first_step = rf.Steps_Run;
        last_step = rf.Steps_Run;
        ++ticks;
    });
    probe.start();
    ASSERT_TRUE(start_scan());
    auto updated_in = [&rf](int cycle) {
        const auto s = rf.Scan_State_Snapshot();
        return s.Cycle_Number > cycle || (s.Cycle_Number == cycle && s.Files_Update_Done && !s.Files_Updating);
    };
    ASSERT_TRUE(run_until([&] { return updated_in(1); }, 30000));
    first_update_over = true;
    probe.stop();
    EXPECT_GE(ticks, 6) << "the window loop turned while the files were updated";
    EXPECT_GE(last_step - first_step, 6u) << "steps taken by the update after its pause";
    auto skipped = [this] {
        QStringList out;
        for (int i = 1; i <= 40; ++i)
            if (textfile::read_lines(idle_file("V" + QString::number(i))).value_or(QStringList()).size() != 2)
                out << "V" + QString::number(i);
        return out;
    };
    if (const QStringList first = skipped(); !first.isEmpty()) {
        std::printf("Skipped in the first cycle, looked for after the second: %s\n", qPrintable(first.join(' ')));
        RecordProperty("skipped_in_first_cycle", first.join(' ').toStdString());
        ASSERT_TRUE(run_until([&] { return updated_in(2); }, 60000));
        ASSERT_EQ(rf.Scan_State_Snapshot().Cycle_Number, 2);
    }
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(textfile::read_lines(idle_file("V" + QString::number(i))).value_or(QStringList()).size(), 2) << i;
    const QStringList dates = textfile::read_lines(modRFProcess::Acquisition_Date_File()).value_or(QStringList());
    ASSERT_EQ(dates.size(), 40);
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(dates[i - 1], textfile::read_lines(idle_file("V" + QString::number(i))).value_or(QStringList()).value(1));
    EXPECT_TRUE(textfile::read_lines(clsRFControlsSetup::RF_Idle_Temp_File_Path()).value_or(QStringList{"x"}).isEmpty());
}

// Each reading stored reads its vehicle's idle file at most once and writes it once, whatever
// the file holds: none yet, its header only, an earlier day's reading, a reading of the same
// day (replaced), a blank first line. Counted where every file is read and written.
TEST_F(IdleFiles, EachReadingReadsAndWritesItsFileOnce) {
    clsRFControlsSetup& rf = RFControlsSetup();
    const QString first = reading("BUS 12", "2024-03-04 01:00:05", "000:01:00:00");
    const QString same_day = reading("BUS 12", "2024-03-04 23:59:59", "000:02:00:00");
    const QString next_day = reading("BUS 12", "2024-03-05 00:00:01", "000:03:00:00");
    struct Case {
        const char* what;
        QByteArray before;  // null: no file
        QString line;
        int reads;
        QByteArray after;
    };
    const QByteArray a = first.toLatin1() + "\r\n", b = same_day.toLatin1() + "\r\n", c = next_day.toLatin1() + "\r\n";
    const Case cases[] = {
        {"no file yet", QByteArray(), first, 0, kHeader + a},
        {"header only", kHeader, first, 1, kHeader + a},
        {"an earlier day", kHeader + a, next_day, 1, kHeader + a + c},
        {"the same day", kHeader + a, same_day, 1, kHeader + b},
        // The last line is blank, so no reading of that day is seen: added, the blanks dropped.
        {"the same day, blank lines after it", kHeader + a + "\r\n  \r\n", same_day, 1, kHeader + a + b},
        {"a blank first line", "  \r\n" + a, same_day, 1, "  \r\n" + a + b},
    };
    QDir().mkpath(Data_Folder);
    const QString file = idle_file("BUS 12");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        textfile::remove_file(file);
        if (!k.before.isNull()) {
            ASSERT_TRUE(textfile::write_bytes(file, k.before));
        }
        textfile::Access_Count count(file);
        ASSERT_TRUE(rf.Save_Idle_Data_File(k.line));
        EXPECT_EQ(count.reads(), k.reads);
        EXPECT_EQ(count.writes(), 1);
        EXPECT_EQ(textfile::read_bytes(file).value_or("<none>"), k.after);
    }
}
