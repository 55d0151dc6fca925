// The trace file and its rotation, the folder tree, waits, deadlines and time stamps.
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_folders.h"
#include "shell/modKestrelOn_time.h"
#include "shell/modTime.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

namespace {

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// A fixed wall clock for the trace and time-stamp texts.
struct FixedNow {
    explicit FixedNow(const vb::DateTime& d) {
        vb::set_now_for_tests(&d);
        vb::user_locale().time_separator = ':';
    }
    ~FixedNow() { vb::set_now_for_tests(nullptr); }
};

// The tick clock replaced by the real elapsed time added to a chosen starting tick.
struct ShiftedClock {
    explicit ShiftedClock(int64_t start_tick) {
        timer.start();
        kclock::set_clock_for_tests([this, start_tick] { return start_tick + timer.elapsed(); });
    }
    ~ShiftedClock() { kclock::set_clock_for_tests(nullptr); }
    QElapsedTimer timer;
};

}  // namespace

TEST(TraceFile, ShortAndLongLineFormsByteForByte) {
    modKestrelOn::Create_Data_Folders();
    ASSERT_TRUE(modErrorLog::Rotate_Scan_History_Log());
    FixedNow now({2021, 5, 20, 14, 3, 9, 42});

    vb::Err().Clear();
    modErrorLog::Write_Scan_History_Log("Ouverture du programme");

    vb::Err().Number = 53;
    vb::Err().Description = "Fichier introuvable";
    modErrorLog::Write_Scan_History_Log("Lecture du fichier");

    // The error path of a trapped cable error carries its code and text.
    // (the handler of the trapping routine writes it; the error is cleared when it ends).
    vb::Trap([] { modErrorLog::Raise_USB_Cable_Error(1, "SysInfo1_DeviceRemoveComplete"); },
             [] {
                 EXPECT_EQ(vb::Err().Number, -2147221503L);
                 EXPECT_EQ(vb::Err().Source, "SysInfo1_DeviceRemoveComplete");
                 modErrorLog::Write_Scan_History_Log("SysInfo1_DeviceRemoveComplete");
             });
    modErrorLog::Write_Scan_History_Log("Fin");

    const QByteArray expected =
        "2021-05-20 14:03:09      Ouverture du programme\r\n"
        "2021-05-20 14:03:09      Lecture du fichier      Code d'erreur : 53      "
        "D\xE9scription : Fichier introuvable\r\n"
        "2021-05-20 14:03:09      SysInfo1_DeviceRemoveComplete      Code d'erreur : -2147221503"
        "      D\xE9scription : C\xE2" "ble USB d\xE9" "connect\xE9!\r\n"
        "2021-05-20 14:03:09      Fin\r\n";
    EXPECT_EQ(file_bytes(modErrorLog::Scan_History_Log_Path()), expected);
    EXPECT_EQ(QFileInfo(modErrorLog::Scan_History_Log_Path()).path(), paths::sub_folder("Temp"));
}

TEST(TraceFile, CableTexts) {
    EXPECT_EQ(modErrorLog::USB_Cable_Message(1), QString::fromUtf8("Câble USB déconnecté!"));
    EXPECT_EQ(modErrorLog::USB_Cable_Message(2), QString::fromUtf8("Câble USB reconnecté lui-même!"));
    EXPECT_EQ(modErrorLog::USB_Cable_Message(3), "");
    try {
        modErrorLog::Raise_USB_Cable_Error(2, "src");
        FAIL() << "no error raised";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number, -2147221504L + 2);
        EXPECT_EQ(e.description, QString::fromUtf8("Câble USB reconnecté lui-même!"));
    }
}

TEST(TraceFile, RotationKeepsExactlyThePreviousRun) {
    modKestrelOn::Create_Data_Folders();
    const QString log = modErrorLog::Scan_History_Log_Path();
    const QString bck = modErrorLog::Scan_History_Backup_Path();
    vb::Err().Clear();

    // First run: no previous log, so no backup either.
    ASSERT_TRUE(modErrorLog::Rotate_Scan_History_Log());
    EXPECT_FALSE(QFileInfo::exists(bck));
    EXPECT_EQ(file_bytes(log), QByteArray());
    modErrorLog::Write_Scan_History_Log("run 1 line 1");
    modErrorLog::Write_Scan_History_Log("run 1 line 2");
    const QByteArray run1 = file_bytes(log);

    // Second run.
    ASSERT_TRUE(modErrorLog::Rotate_Scan_History_Log());
    EXPECT_EQ(file_bytes(bck), run1);
    EXPECT_EQ(file_bytes(log), QByteArray());
    modErrorLog::Write_Scan_History_Log("run 2 line 1");
    const QByteArray run2 = file_bytes(log);
    EXPECT_TRUE(run2.endsWith("      run 2 line 1\r\n"));
    EXPECT_EQ(run2.count("\r\n"), 1);

    // Third run: the backup holds the second run only.
    ASSERT_TRUE(modErrorLog::Rotate_Scan_History_Log());
    EXPECT_EQ(file_bytes(bck), run2);
}

TEST(TraceFile, WritingNeverStopsTheProgram) {
    // No folder tree at all: the line is dropped, nothing is thrown.
    EXPECT_NO_THROW(modErrorLog::Write_Scan_History_Log("sans dossier"));
    EXPECT_FALSE(modErrorLog::Rotate_Scan_History_Log());
}

TEST(FolderTree, CreatedInItsOrderAndFtpHidden) {
    const QStringList tree = modKestrelOn::Data_Folder_Tree();
    const QString root = testenv::root();
    const QString app = root + "/Brenmore Technologie/KestrelOn";
    const QStringList expected = {root + "/Brenmore Technologie", app, app + "/Data", app + "/Databackup",
                                  app + "/ExportData", app + "/ConfigData", app + "/Firmware",
                                  app + "/Temp", app + "/FTP"};
    EXPECT_EQ(tree, expected);

    EXPECT_EQ(modKestrelOn::Create_Data_Folders(), expected);
    for (const QString& folder : expected) EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(modKestrelOn::Is_FTP_Folder_Hidden());

    // A second start creates nothing; missing folders come back in their order.
    EXPECT_EQ(modKestrelOn::Create_Data_Folders(), QStringList());
    ASSERT_TRUE(QDir(app + "/Temp").removeRecursively());
    ASSERT_TRUE(QDir(app + "/Data").removeRecursively());
    EXPECT_EQ(modKestrelOn::Create_Data_Folders(), (QStringList{app + "/Data", app + "/Temp"}));

    // An "FTP" folder made visible is hidden again at the next start.
    ASSERT_TRUE(QFile::remove(app + "/.hidden"));
    EXPECT_FALSE(modKestrelOn::Is_FTP_Folder_Hidden());
    modKestrelOn::Create_Data_Folders();
    EXPECT_TRUE(modKestrelOn::Is_FTP_Folder_Hidden());
}

TEST(Waits, ZeroReturnsWithoutEventsAndAWaitRunsThem) {
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    modTime::Wait_Milliseconds(0);
    EXPECT_FALSE(fired);

    const int64_t start = modTime::Tick_Count();
    modTime::Wait_Milliseconds(300);
    EXPECT_TRUE(fired);
    EXPECT_GE(modTime::Elapsed_Milliseconds(start), 300);
}

// A pause lasts its whole length in real time, wherever within a tick of the clock it starts
// (the module refuses a set command sent less than its wake-up time after WKUP).
TEST(Waits, APauseIsNeverShortOfItsLength) {
    using namespace std::chrono;
    QTimer busy;  // other events meanwhile (bytes, timers) wake the wait often
    busy.setTimerType(Qt::PreciseTimer);
    busy.start(1);
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(microseconds(137 * i % 1000));  // start anywhere in a tick
        const auto start = steady_clock::now();
        modTime::Wait_Milliseconds(5);
        EXPECT_GE(duration_cast<microseconds>(steady_clock::now() - start).count(), 5000) << "pause " << i;
    }
}

TEST(Waits, ElapsedOfNowIsZero) {
    kclock::set_clock_for_tests([] { return int64_t{123456789}; });
    EXPECT_EQ(modTime::Elapsed_Milliseconds(modTime::Tick_Count()), 0);
    kclock::set_clock_for_tests(nullptr);
}

// The tick count is 64-bit: waits and differences stay right past 2^31 ms (24.9 days) and
// past 2^32 ms (49.7 days), where a 32-bit count overflows or wraps.
TEST(Waits, TickCountPastTheThirtyTwoBitLimits) {
    for (const int64_t start_tick : {(int64_t{1} << 31) - 100, (int64_t{1} << 32) - 100}) {
        ShiftedClock clock(start_tick);
        const int64_t start = modTime::Tick_Count();
        EXPECT_GE(start, start_tick);

        QElapsedTimer real;
        real.start();
        modTime::Wait_Milliseconds(300);  // crosses the limit while waiting
        // The shifted clock counts whole milliseconds, begun anywhere inside its first one: the
        // pause is 300 of its ticks, so at least 299 whole real milliseconds.
        EXPECT_GE(real.elapsed(), 299);
        EXPECT_LT(real.elapsed(), 30000);
        const int64_t elapsed = modTime::Elapsed_Milliseconds(start);
        EXPECT_GE(elapsed, 300);
        EXPECT_LT(elapsed, 30000);
        EXPECT_GT(modTime::Tick_Count(), start_tick + 100);  // past the limit, not wrapped

        const Tick_Deadline deadline = modKestrelOn::Start_Deadline(200);
        EXPECT_EQ(deadline.End_Tick - deadline.Start_Tick, 200);
        real.restart();
        modKestrelOn::Wait_Deadline(deadline);
        EXPECT_GE(modTime::Tick_Count(), deadline.End_Tick);
        EXPECT_LT(real.elapsed(), 30000);
    }
}

TEST(Waits, DeadlineAlreadyPastReturnsAtOnce) {
    const Tick_Deadline past = modKestrelOn::Start_Deadline(-10);
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    modKestrelOn::Wait_Deadline(past);
    EXPECT_FALSE(fired);

    const Tick_Deadline soon = modKestrelOn::Start_Deadline(150);
    modKestrelOn::Wait_Deadline(soon);
    EXPECT_TRUE(fired);
    EXPECT_GE(modTime::Tick_Count(), soon.End_Tick);
}

TEST(TimeStamp, HoursMinutesSecondsAndMilliseconds) {
    {
        FixedNow now({2021, 5, 20, 9, 5, 3, 42});
        EXPECT_EQ(modTime::Time_Stamp_Text(), "09:05:03.042");
    }
    FixedNow late({2021, 5, 20, 23, 59, 59, 999});
    EXPECT_EQ(modTime::Time_Stamp_Text(), "23:59:59.999");
}

// A root that does not exist yet (a fresh KESTRELON_ROOT) is made with the tree: the traces,
// the PAN address file and the idle files of the first start have their folders.
TEST(FolderTree, MissingRootIsMadeToo) {
    const QByteArray saved = qgetenv("KESTRELON_ROOT");
    const QString root = testenv::root() + "/not/yet/there";
    qputenv("KESTRELON_ROOT", root.toLocal8Bit());
    const QStringList created = modKestrelOn::Create_Data_Folders();
    qputenv("KESTRELON_ROOT", saved);
    EXPECT_EQ(created.size(), 9);
    EXPECT_TRUE(QFileInfo(root + "/Brenmore Technologie/KestrelOn/Temp").isDir());
}
