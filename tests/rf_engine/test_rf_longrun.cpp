// Thirty days of wake-up scan cycles in fake time (a cycle every 8 hours) with vehicles coming
// and going: every day's reading of every vehicle is in its idle file, no file is lost, and the
// program's memory does not grow.
#include "rf_engine_support.h"

#include "platform/textfile.h"
#include "shell/clsTools.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using namespace rftest;

namespace {

long resident_kb() {
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

using LongRun = RFEngineTest;

}  // namespace

TEST_F(LongRun, ThirtyDaysOfCycles) {
    const vb::DateTime base{2024, 3, 4, 1, 0, 0, 0};
    use_fake_time(base);
    set_scan_times(8 * 3600, 1);
    const QList<QByteArray> fleet_numbers = {"1", "2", "3", "BUS 4", "BUS 5", "K6", "K7", "8"};
    for (const QByteArray& n : fleet_numbers) fleet().add_vehicle(vehicle(n, n.startsWith("K") ? 0 : 1));
    ASSERT_TRUE(start_scan());

    const int cycles = 30 * 3;
    long rss_early = 0;
    for (int cycle = 2; cycle <= cycles + 1; ++cycle) {
        ASSERT_TRUE(run_until([cycle] { return RFControlsSetup().Scan_State_Snapshot().Cycle_Number >= cycle; }, 20000))
            << "cycle " << cycle << " state " << int(RFControlsSetup().Scan_State_Snapshot().Scan_State) << " waiting "
            << RFControlsSetup().Scan_State_Snapshot().Waiting << " written " << Transport_State.Frames_Written << " seen "
            << sim().frame_count() << " now " << time_->now() << " period end " << RFControlsSetup().Scan_State_Snapshot().Period_End
            << " dead " << RFControlsSetup().Scan_State_Snapshot().Dead_Start << " scanning " << RFControlsSetup().RF_WakeupScan_Status() << " steps " << RFControlsSetup().Steps_Run << " in step " << RFControlsSetup().Step_Running() << " base " << frame_base_;
        // Vehicles come and go: one leaves the site for a few days, another asks for a
        // reading, a vehicle is retired and a new one arrives.
        switch (cycle % 12) {
        case 1: fleet().set_in_range("3", false); break;
        case 7: fleet().set_in_range("3", true); break;
        case 4: fleet().set_status("BUS 5", 1 | 4); break;
        default: break;
        }
        if (cycle == 40) fleet().remove_vehicle("8");
        if (cycle == 41) fleet().add_vehicle(vehicle("NEW 9", 1));
        if (cycle == 20) {
            // Let the first days settle before taking the reference size.
            clear_sim_frames();
            fleet().clear_frames();
            rss_early = resident_kb();
        }
        if (cycle % 10 == 0) {
            clear_sim_frames();
            fleet().clear_frames();
        }
    }
    const long rss_late = resident_kb();
    RFControlsSetup().Stop_Current_RF_Activity();

    // The last reading of each vehicle and day, as the fleet gave it.
    std::map<std::pair<QByteArray, QString>, std::array<long long, 5>> last_of_day;
    for (const auto& r : fleet().readings()) {
        const QString day = vb::Format_Date(time_->date_at(r.ms), "yyyy-mm-dd");
        last_of_day[{r.vehicle, day}] = r.counters;
    }
    ASSERT_GE(last_of_day.size(), 30u * 7u);
    std::map<QByteArray, int> days_of;
    for (const auto& [key, counters] : last_of_day) {
        const QString file = idle_file(QString::fromLatin1(key.first));
        ASSERT_TRUE(QFileInfo::exists(file)) << key.first.constData();
        const QStringList lines = textfile::read_lines(file).value_or(QStringList());
        QStringList of_day;
        for (const QString& l : lines)
            if (l.section(';', 2, 2).startsWith(key.second)) of_day << l;
        ASSERT_EQ(of_day.size(), 1) << key.first.constData() << " " << key.second.toStdString();
        QStringList expected;
        for (long long c : counters) expected << Tools().SecondsToDate_V2(static_cast<double>(c));
        EXPECT_EQ(of_day[0].split(';').mid(3, 5), expected) << key.first.constData() << " " << key.second.toStdString();
        ++days_of[key.first];
    }
    // Every file holds its header and one line per day its vehicle was read, nothing else.
    for (const auto& [vehicle, days] : days_of)
        EXPECT_EQ(textfile::read_lines(idle_file(QString::fromLatin1(vehicle))).value_or(QStringList()).size(), days + 1)
            << vehicle.constData();
    EXPECT_GE(days_of["1"], 30);
    EXPECT_GE(days_of["NEW 9"], 15);
    // Memory: no growth beyond noise over seventy cycles.
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's quarantine holds freed memory on purpose
    EXPECT_LT(rss_late - rss_early, 8 * 1024) << rss_early << " kB -> " << rss_late << " kB";
#endif
}
