// List replies later than their time-out. A list turn's reply names the vehicle the master heard;
// the master's round has moved on by the time such a reply comes, so the scan takes it for what it
// says in a later turn of the same cycle, whatever came in between: the idle read of the vehicle
// heard before it (the late reply comes during that read), or the one-second pause that begins
// the idle files update (a silent turn after the key's end begins it; the reply comes in the
// pause). Judged on what the fleet was asked and on the idle files after the first update.
#include "rf_engine_support.h"

#include "platform/textfile.h"
#include "shell/modKestrelOn_commands.h"

#include <gtest/gtest.h>

using namespace rftest;

namespace {

struct Late_Case {
    const char* name;
    int key_s;                 // the key duration: the list runs past it when it is short
    double list_timeouts;      // the master's list reply latency, in list reply time-outs
    double read_timeouts;      // its idle reading latency, in reading time-outs
    const char* late_log;      // what the interface list shows for the late replies taken
};

const Late_Case Late_Cases[] = {
    // A list reply comes while the reading of the vehicle listed before it is on the line.
    {"ReplyDuringTheReadingOfTheVehicleBefore", 4, 1.1, 0.6, "Rx_LATE : "},
    // Past the key's end a late reply leaves its turn silent, which begins the files update.
    {"ReplyDuringTheFilesUpdatePause", 1, 1.1, 0.6, "Update put off, late list reply : "},
};

class LateListReplies : public RFEngineTest, public ::testing::WithParamInterface<Late_Case> {
protected:
    void SetUp() override {
        RFEngineTest::SetUp();
        if (HasFatalFailure()) return;
        modKestrelOn::Set_Interface_Log_Target({[] { return true; }, [this](const QString& s) { log_ << s; }, [] {}});
    }
    void TearDown() override {
        modKestrelOn::Clear_Interface_Log_Target();
        RFEngineTest::TearDown();
    }
    QStringList log_;
};

}  // namespace

TEST_P(LateListReplies, EveryVehicleListedAndReadInTheFirstCycle) {
    const Late_Case c = GetParam();
    use_fake_time();
    set_scan_times(40, c.key_s);
    QStringList fleet_numbers;
    for (int i = 1; i <= 12; ++i) {
        fleet_numbers << QStringLiteral("L%1").arg(i);
        fleet().add_vehicle(vehicle(fleet_numbers.last().toLatin1()));
    }
    // Later than the time-out, well within the latest a reply is still taken.
    const double list_ms = c.list_timeouts * clsCommunicationProcess::Reply_Timeout("RFLS0");
    ASSERT_LT(c.list_timeouts, command_catalogue::Late_Reply_Limit_Timeouts - 1);
    sim().set_command_latency_ms("RFLS", list_ms);
    sim().set_command_latency_ms("RFIL", c.read_timeouts * clsCommunicationProcess::Reply_Timeout("RFIL1"));
    ASSERT_TRUE(start_scan());
    clsRFControlsSetup& rf = RFControlsSetup();
    auto updated_or_over = [&rf] {
        const auto s = rf.Scan_State_Snapshot();
        return s.Cycle_Number >= 2 || (s.Files_Update_Done && !s.Files_Updating);
    };
    ASSERT_TRUE(run_until(updated_or_over, 60000));
    ASSERT_EQ(rf.Scan_State_Snapshot().Cycle_Number, 1) << "the first cycle ended without its files update";

    // Every vehicle of the fleet was read once, and its reading stored by the first update.
    QStringList read;
    for (const modsim::Fleet_Reading& r : fleet().readings()) read << QString::fromLatin1(r.vehicle);
    QStringList sorted_read = read;
    sorted_read.sort();
    QStringList sorted_fleet = fleet_numbers;
    sorted_fleet.sort();
    EXPECT_EQ(sorted_read.join(' ').toStdString(), sorted_fleet.join(' ').toStdString());
    QStringList missing;
    for (const QString& v : fleet_numbers)
        if (textfile::read_lines(idle_file(v)).value_or(QStringList()).size() != 2) missing << v;
    EXPECT_TRUE(missing.isEmpty()) << "no reading stored for " << missing.join(' ').toStdString();
    // The replies were late indeed, and taken as this case takes them.
    EXPECT_TRUE(std::any_of(log_.begin(), log_.end(), [&c](const QString& l) { return l.startsWith(c.late_log); }))
        << log_.join(" | ").toStdString();
    // Each list reply answered one list turn: the fleet was asked for its list no more than once
    // per vehicle and per silent turn, so no vehicle was listed twice in the cycle.
    const auto s = rf.Scan_State_Snapshot();
    EXPECT_EQ(s.Replies_Heard, 12);
    rf.Activating_RF_Wakeup_Scan();
}

INSTANTIATE_TEST_SUITE_P(Cases, LateListReplies, ::testing::ValuesIn(Late_Cases),
                         [](const ::testing::TestParamInfo<Late_Case>& i) { return std::string(i.param.name); });
