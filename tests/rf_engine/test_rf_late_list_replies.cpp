// List replies later than their time-out. A list turn's reply names the vehicle the master heard;
// the master's round has moved on by the time such a reply comes, so the scan takes it for what it
// says in a later turn of the same cycle, whatever came in between: the idle read of the vehicle
// heard before it (the late reply comes during that read), or the one-second pause that begins
// the idle files update (a silent turn after the key's end begins it; the reply comes in the
// pause). Judged on what the fleet was asked and on the idle files after the first update.
#include "rf_engine_support.h"
#include "support/one_exchange_check.h"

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

// Replies later than their time-out mixed with replies in time, as a busy radio network gives
// them: list turns answered late and in time by turns ("RFLS0" past its time-out, "RFLS1" within
// it but slowly), and status requests ("RFSR") at twice their time-out. A late reply names its
// vehicle: it is taken for what it says, never as the answer of the frame on the line, whose own
// answer is still owed; so one exchange is on the line at a time (no frame goes out while an
// answer is owed), no frame asks for a vehicle the fleet does not have, and every vehicle is read
// within two cycles.
namespace {

struct Mixed_Case {
    const char* name;
    double rfsr_timeouts;   // status requests, in their time-outs (0: at once)
    double rfls0_timeouts;  // "RFLS0" list turns
    double rfls1_timeouts;  // "RFLS1" list turns
};

const Mixed_Case Mixed_Cases[] = {
    {"LateListTurnsAmongSlowOnes", 0, 1.3, 0.6},
    {"LateStatusRequestsToo", 2.0, 1.3, 0.6},
};

class MixedLateReplies : public RFEngineTest, public ::testing::WithParamInterface<Mixed_Case> {};

// The vehicle a fleet frame names ("RFSRV11", "RFILV11", "RFTX..." aside), "" for the others.
QString vehicle_named(const QString& frame) {
    for (const char* prefix : {"RFSR", "RFIL", "RFGS"})
        if (frame.startsWith(QLatin1String(prefix))) return frame.mid(4);
    return {};
}

}  // namespace

TEST_P(MixedLateReplies, OneExchangeAtATimeAndEveryVehicleRead) {
    const Mixed_Case c = GetParam();
    use_fake_time();
    set_scan_times(40, 20);
    QStringList fleet_numbers;
    for (int i = 1; i <= 8; ++i) {
        fleet_numbers << QStringLiteral("V%1").arg(i + 10);
        // Key vehicles and keyless ones: the keyless ones are woken and asked their status.
        fleet().add_vehicle(vehicle(fleet_numbers.last().toLatin1(), i % 2 ? 1 : 0));
    }
    auto late = [this](const char* key, double timeouts) {
        if (timeouts > 0) sim().set_command_latency_ms(key, timeouts * clsCommunicationProcess::Reply_Timeout(QString::fromLatin1(key)));
    };
    late("RFSR", c.rfsr_timeouts);
    late("RFLS0", c.rfls0_timeouts);
    late("RFLS1", c.rfls1_timeouts);
    ASSERT_TRUE(start_scan());
    clsRFControlsSetup& rf = RFControlsSetup();
    // Every vehicle read by the end of the second cycle.
    auto all_read = [&] {
        QSet<QString> read;
        for (const modsim::Fleet_Reading& r : fleet().readings()) read.insert(QString::fromLatin1(r.vehicle));
        return read.size() == fleet_numbers.size();
    };
    EXPECT_TRUE(run_until([&] { return all_read() || rf.Scan_State_Snapshot().Cycle_Number > 2; }, 120000));
    EXPECT_TRUE(all_read()) << "not every vehicle read within two cycles";
    EXPECT_LE(rf.Scan_State_Snapshot().Cycle_Number, 2);
    rf.Activating_RF_Wakeup_Scan();
    run_until([this] { return frames_arrived(); }, 2000);

    const std::vector<modsim::FrameRecord> frames = sim().frames();
    // Every frame that names a vehicle names one of the fleet.
    QStringList strangers;
    for (const modsim::FrameRecord& f : frames) {
        const QString v = vehicle_named(QString::fromLatin1(f.frame));
        if (!v.isEmpty() && !fleet_numbers.contains(v)) strangers << QString::fromLatin1(f.frame);
    }
    EXPECT_TRUE(strangers.isEmpty()) << "frames naming vehicles the fleet does not have: " << strangers.join(' ').toStdString();
    // The late replies did come, and did not shift a frame ahead of another's answer.
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const modsim::FrameRecord& f) {
        return f.reply_start_ms >= 0 &&
               f.reply_start_ms - double(f.ms) > clsCommunicationProcess::Reply_Timeout(QString::fromLatin1(f.frame));
    }));
    const QStringList owed = testenv::Frames_Sent_While_Owed(frames);
    EXPECT_TRUE(owed.isEmpty()) << owed.size() << " frames sent while an answer was owed, the first: " << owed.value(0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, MixedLateReplies, ::testing::ValuesIn(Mixed_Cases),
                         [](const ::testing::TestParamInfo<Mixed_Case>& i) { return std::string(i.param.name); });

// A list turn left unanswered (the round ran dry) is still due when a vehicle's own status reply
// comes after its time-out: that reply names the vehicle asked, so it answers the status request
// and the vehicle is confirmed; the list turn's reply, should it come, is taken for what it says.
TEST_F(RFEngineTest, AStatusReplyAfterItsTimeOutConfirmsItsVehicleBesideADueListTurn) {
    fleet().add_vehicle(vehicle("V11", 1));
    ASSERT_TRUE(CommunicationProcess().Send_TX(command_catalogue::Fleet_Text(command_catalogue::Fleet::RFRW1)));
    ASSERT_TRUE(run_until_fleet_awake());
    // The list turn gets no reply at all; the status request's reply comes past its time-out,
    // well inside the list turn's late reply window.
    sim().set_reply("RFLS0", QByteArray());
    const int32_t status_timeout = clsCommunicationProcess::Reply_Timeout(QStringLiteral("RFSRV11"));
    sim().set_command_latency_ms("RFSR", 1.5 * status_timeout);
    clsRFControlsSetup& rf = RFControlsSetup();
    int shown = 0;  // rounds in which the list turn was still due as the status request went out
    for (int round = 0; round < 5 && shown < 3; ++round) {
        SCOPED_TRACE(round);
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
        EXPECT_EQ(CommunicationProcess().Send_Command("RFLS0"), "");
        // (A machine that kept this program from running past the list turn's window shows nothing.)
        if (CommunicationProcess().Late_Replies_Due() != 1) continue;
        ++shown;
        QString v11 = QStringLiteral("V11");
        EXPECT_TRUE(rf.Check_RF_Vehicle_Number(v11)) << "V11's own status reply was taken for the list turn's";
    }
    EXPECT_GT(shown, 0);
}
