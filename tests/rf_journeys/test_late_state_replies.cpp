// Status replies later than their time-out, as a fleet of thirteen meets the wake-up scan: every
// "RFSR" answered at 1.3 or 2.0 of its time-out. The fleet's vehicles are not on the page yet, so
// each one heard is confirmed with "RFSR" before it joins (a key vehicle once, a keyless one by a
// run of wake-ups), and each keyless one is woken again before its reading: a late reply names its
// vehicle and is taken for it. One more vehicle, S13, is listed by the master but leaves its status
// requests unanswered in the first cycle: its confirmation is given up once, traced, and it is read
// in the next cycle. Judged by the fleet's frames and by the idle files after two cycles.
#include "rf_engine/rf_engine_support.h"

#include "platform/textfile.h"
#include "shell/modErrorLog.h"

#include <gtest/gtest.h>

using namespace rftest;

namespace {

struct State_Case {
    const char* name;
    double state_timeouts;  // the status replies' latency, in status reply time-outs
};

const State_Case State_Cases[] = {{"At1_3", 1.3}, {"At2_0", 2.0}};

class LateStateReplies : public RFEngineTest, public ::testing::WithParamInterface<State_Case> {};

// "RFSR" frames of the fleet log from `from` on, by the vehicle asked.
std::map<QString, int> status_requests(const std::vector<modsim::Fleet_Frame>& frames, size_t from, size_t to) {
    std::map<QString, int> asked;
    for (size_t i = from; i < to && i < frames.size(); ++i)
        if (frames[i].frame.startsWith("RFSR")) ++asked[QString::fromLatin1(frames[i].frame.mid(4))];
    return asked;
}

}  // namespace

TEST_P(LateStateReplies, EveryVehicleIsReadAndOneSkippedIsReadInTheNextCycle) {
    const State_Case c = GetParam();
    use_fake_time();
    set_scan_times(30, 10);
    QStringList numbers;
    for (int i = 0; i < 12; ++i) {
        numbers << QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0'));
        // Six with the key on, asking for a reading; six without, three of them asking.
        const uint8_t status = i < 6 ? 5 : i < 9 ? 4 : 0;
        fleet().add_vehicle(vehicle(numbers.last().toLatin1(), status));
    }
    modsim::Fleet_Vehicle silent = vehicle("S13", 4);
    silent.answers_rfsr = false;
    fleet().add_vehicle(silent);
    const int32_t timeout = clsCommunicationProcess::Reply_Timeout("RFSRV00");
    ASSERT_LT(c.state_timeouts, command_catalogue::Late_Reply_Limit_Timeouts - 1);
    sim().set_command_latency_ms("RFSR", c.state_timeouts * timeout);
    clsRFControlsSetup& rf = RFControlsSetup();
    // A wake-up's pause lasts longer than a late reply takes: fake time does not skip it while
    // that reply is on its way (it comes in the pause, as on the air).
    hold_time = [&rf] { return rf.Scan_State_Snapshot().Waking && CommunicationProcess().Late_Replies_Due() > 0; };
    ASSERT_TRUE(start_scan());
    size_t second_cycle_from = SIZE_MAX;  // the fleet frame at which the second cycle began
    const bool done = run_until([&] {
        const auto s = rf.Scan_State_Snapshot();
        if (s.Cycle_Number >= 2 && second_cycle_from == SIZE_MAX) {
            second_cycle_from = fleet().frames().size();
            fleet().set_answers_rfsr("S13", true);
        }
        return s.Cycle_Number >= 3 || (s.Cycle_Number == 2 && s.Files_Update_Done && !s.Files_Updating);
    }, 120000);
    ASSERT_TRUE(done) << "cycle " << rf.Scan_State_Snapshot().Cycle_Number;
    ASSERT_EQ(rf.Scan_State_Snapshot().Cycle_Number, 2) << "the second cycle ended without its files update";
    rf.Activating_RF_Wakeup_Scan();

    // Every vehicle has its idle file with its reading.
    QStringList missing;
    for (const QString& v : numbers + QStringList{"S13"})
        if (textfile::read_lines(idle_file(v)).value_or(QStringList()).size() < 2) missing << v;
    EXPECT_TRUE(missing.isEmpty()) << "no reading stored for " << missing.join(' ').toStdString();
    // The twelve were read in the first cycle, S13 only in the second.
    const std::vector<modsim::Fleet_Frame> frames = fleet().frames();
    ASSERT_NE(second_cycle_from, SIZE_MAX);
    const int64_t second_cycle_at = frames[second_cycle_from - 1].ms;
    QStringList read_first;
    for (const modsim::Fleet_Reading& r : fleet().readings()) {
        if (r.ms <= second_cycle_at) read_first << QString::fromLatin1(r.vehicle);
        else EXPECT_EQ(r.vehicle, "S13") << "read again in the second cycle";
    }
    read_first.sort();
    EXPECT_EQ(read_first, numbers) << "read in the first cycle";
    // Asking one vehicle is bounded: S13 was given up after one confirmation run (six requests)
    // and not asked again in that cycle; no vehicle was asked more than two wake-up runs' worth.
    const std::map<QString, int> first = status_requests(frames, 0, second_cycle_from);
    EXPECT_LE(first.count("S13") ? first.at("S13") : 0, 6);
    EXPECT_GE(first.count("S13") ? first.at("S13") : 0, 1);
    for (const auto& [vehicle, asked] : first) EXPECT_LE(asked, 12) << vehicle.toStdString() << " asked again and again";
    // The give-up is traced, for S13 alone.
    const QStringList trace = textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList());
    const QStringList given_up = trace.filter(QString::fromUtf8("sans réponse, repris au prochain cycle"));
    EXPECT_EQ(given_up.size(), 1) << given_up.join(" | ").toStdString();
    EXPECT_TRUE(given_up.value(0).contains("S13")) << given_up.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LateStateReplies, ::testing::ValuesIn(State_Cases),
                         [](const ::testing::TestParamInfo<State_Case>& i) { return std::string(i.param.name); });
