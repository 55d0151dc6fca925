// The wake-up scan against the simulator's RF master and fleet: the command order of a cycle,
// the once-a-day reading, keyless vehicles, repeater tests and breaks.
#include "rf_engine_support.h"

#include "platform/textfile.h"
#include "link/modKestrelOn_status.h"
#include "rf/display/clsRFShow.h"
#include "rf/display/frmRFShow_lamps.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"

#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace rftest;

namespace {

struct Frame {
    int64_t ms;
    QString text;
};

std::vector<Frame> frames_of(modsim::Fleet& fleet, int64_t from) {
    std::vector<Frame> out;
    for (const auto& f : fleet.frames()) out.push_back({f.ms - from, QString::fromLatin1(f.frame)});
    return out;
}

QString dump(const std::vector<Frame>& frames) {
    QStringList out;
    for (const Frame& f : frames) out << QString::number(f.ms) + " " + f.text;
    return out.join(" | ");
}

class ScanTest : public RFEngineTest {
protected:
    void SetUp() override {
        RFEngineTest::SetUp();
        if (HasFatalFailure()) return;
        modKestrelOn::Set_Interface_Log_Target({[] { return true; }, [this](const QString& s) { log_ << s; }, [this] { log_ << "(cleared)"; }});
    }
    void TearDown() override {
        modKestrelOn::Clear_Interface_Log_Target();
        RFEngineTest::TearDown();
    }
    // Runs the scan until cycle `n` has begun (or real_ms passed).
    bool run_to_cycle(int n, int real_ms = 20000) {
        return run_until([n] { return RFControlsSetup().Scan_State_Snapshot().Cycle_Number >= n; }, real_ms);
    }
    QStringList log_;
};

}  // namespace

// A vehicle that answers the second "RFSR" is woken by two "RFRW1" about 500 ms apart.
TEST_F(ScanTest, WakeAnsweredOnTheSecondStatusRequest) {
    auto v = vehicle("12");
    v.wake_latency_ms = 700;
    fleet().add_vehicle(v);
    fleet().clear_frames();
    EXPECT_TRUE(RFControlsSetup().Wakeing_Up_RF_Device("12"));
    const auto f = frames_of(fleet(), 0);
    ASSERT_EQ(f.size(), 4u) << dump(f).toStdString();
    EXPECT_EQ(f[0].text, "RFRW1");
    EXPECT_EQ(f[1].text, "RFSR12");
    EXPECT_EQ(f[2].text, "RFRW1");
    EXPECT_EQ(f[3].text, "RFSR12");
    EXPECT_GE(f[2].ms - f[0].ms, 480);
    EXPECT_LE(f[2].ms - f[0].ms, 900);
}

// One short cycle (period 7 s, key 2 s) in fake time, frame by frame. (With a 6 s period the
// second wake-up phase, which starts a second after the key end, meets the dead period before
// its last slot, and a cycle has no rescan.)
TEST_F(ScanTest, OneCycleInOrder) {
    use_fake_time();
    set_scan_times(7, 2);
    fleet().add_vehicle(vehicle("12", 1));     // key on, never read: read at once
    fleet().add_vehicle(vehicle("BUS 7", 0));  // keyless, never read: two wake-up runs first
    Vehicle_Page& page = RFShow().Listed_Page;
    page.Names = {"99"};                        // on the page, absent: asked in the rescan
    page.Statuses = {255};
    page.Count = 1;
    // The cycle's time rules count from the moment the cycle began (the fleet shares the
    // program's clock): the times below are measured from there, not from the first frame,
    // which reaches the fleet a moment later.
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_to_cycle(1));
    const int64_t start = RFControlsSetup().Scan_State_Snapshot().Start;
    ASSERT_TRUE(run_to_cycle(2)) << dump(frames_of(fleet(), 0)).toStdString();
    ASSERT_FALSE(fleet().frames().empty());
    const int64_t next_start = RFControlsSetup().Scan_State_Snapshot().Start - start;
    ASSERT_TRUE(run_until([this, start] { return fleet().frames().back().ms >= start + 7000; }, 5000));
    if (getenv("RF_PUMP_DEBUG")) fprintf(stderr, "%s\n", qPrintable(log_.join("\n")));
    if (getenv("RF_PUMP_DEBUG")) fprintf(stderr, "TRACE %s\n", qPrintable(textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList()).join("\n")));
    const auto snapshot = RFControlsSetup().Scan_State_Snapshot();
    RFControlsSetup().Stop_Current_RF_Activity();
    const auto all = frames_of(fleet(), start);
    const std::string text = dump(all).toStdString();
    std::vector<Frame> f;
    for (const Frame& x : all)
        if (x.ms < next_start) f.push_back(x);
    EXPECT_GE(next_start, 7000);  // the period

    ASSERT_GE(f.size(), 6u) << text;
    // The first wake-up phase: three RFRW1, one per 300 ms slot, never before its slot.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f[i].text, "RFRW1") << text;
        EXPECT_GE(f[i].ms, 300 * i) << text;
        EXPECT_LT(f[i].ms, 300 * i + 150) << text;
    }
    // The list scan alternates its digit up to the key end, then asks RFLS1 only. (A list sent
    // just before the key end reaches the fleet just after it: the frames of the first 50 ms
    // after it may still alternate.)
    int expected_digit = 0;
    int lists_after_key = 0;
    bool alternating = true;
    for (const Frame& x : f) {
        if (!x.text.startsWith("RFLS")) continue;
        EXPECT_GE(x.ms, 900) << text;
        if (x.ms >= 2000 + 50 || (x.ms >= 2000 && x.text != "RFLS" + QString::number(expected_digit))) alternating = false;
        if (alternating) {
            EXPECT_EQ(x.text, "RFLS" + QString::number(expected_digit)) << x.ms << " " << text;
            expected_digit ^= 1;
        } else {
            EXPECT_EQ(x.text, "RFLS1") << text;
            EXPECT_GE(x.ms, 2000) << text;
            ++lists_after_key;
        }
    }
    EXPECT_GE(lists_after_key, 1) << text;
    // The key vehicle is read right after it was listed; the keyless one after two wake-up runs.
    QStringList order;
    for (const Frame& x : f)
        if (x.ms >= 900 && !x.text.startsWith("RFLS")) order << x.text;
    const int read12 = order.indexOf("RFIL12");
    const int read7 = order.indexOf("RFILBUS 7");
    ASSERT_GE(read12, 0) << text;
    ASSERT_GE(read7, 2) << text;
    EXPECT_EQ(order.mid(read7 - 4, 4), (QStringList{"RFRW1", "RFSRBUS 7", "RFRW1", "RFSRBUS 7"})) << text;
    // The files update runs once, at the first silent list turn after the key end; then three
    // RFRW1, a silent slot, and the rescan of the absent vehicle.
    EXPECT_EQ(log_.filter("Updating files : ").size(), 1) << log_.join(" | ").toStdString();
    const int rescan = order.indexOf("RFSR99");
    ASSERT_GE(rescan, 3) << text;
    EXPECT_EQ(order.mid(rescan - 3, 3), (QStringList{"RFRW1", "RFRW1", "RFRW1"})) << text;
    // Nothing in the cycle's last two seconds (a frame sent just before may still be on its
    // way when they begin); the next cycle begins with RFRW1.
    for (const Frame& x : f) EXPECT_LT(x.ms, 5000 + 50) << text;
    bool next_cycle = false;
    for (const Frame& x : all)
        if (x.ms >= next_start) {
            EXPECT_EQ(x.text, "RFRW1") << text;
            next_cycle = true;
            break;
        }
    EXPECT_TRUE(next_cycle) << text;
    EXPECT_TRUE(snapshot.Cycle_Number >= 2);
    // The log lines of the cycle, in order.
    QStringList kinds;
    for (const QString& l : log_) {
        for (const char* k : {"SCAN Period", "SCAN ", "RFRW1 : ", "Updating files : ", "Updating files done", "Send nothing", "DEAD Period"})
            if (l.startsWith(k)) {
                kinds << k;
                break;
            }
    }
    EXPECT_EQ(kinds.mid(0, 11), (QStringList{"SCAN ", "RFRW1 : ", "RFRW1 : ", "RFRW1 : ", "SCAN Period", "Updating files : ",
                                           "Updating files done", "RFRW1 : ", "RFRW1 : ", "RFRW1 : ", "Send nothing"}))
        << log_.join(" | ").toStdString();
    // Both readings are in their files, one line each.
    for (const QString& v : {QString("12"), QString("BUS 7")}) {
        const QStringList lines = textfile::read_lines(idle_file(v)).value_or(QStringList());
        ASSERT_EQ(lines.size(), 2) << v.toStdString();
        EXPECT_TRUE(lines[1].startsWith(v + ";2019-04-12 08:30:00;2024-03-04 01:00:")) << lines[1].toStdString();
    }
}

// A vehicle read today is listed but not read again; its read-request bit makes it read again;
// a keyless vehicle that asks for a reading is woken once, not twice.
TEST_F(ScanTest, ReadOncePerDayUnlessAsked) {
    use_fake_time();
    set_scan_times(6, 2);
    fleet().add_vehicle(vehicle("12", 1));
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_to_cycle(2));
    EXPECT_EQ(fleet().readings().size(), 1u);
    ASSERT_TRUE(run_to_cycle(3));
    EXPECT_EQ(fleet().readings().size(), 1u) << "read again the same day";
    fleet().set_status("12", 1 | 4);
    ASSERT_TRUE(run_to_cycle(4));
    EXPECT_EQ(fleet().readings().size(), 2u);
    // Same day: the second reading replaced the first.
    EXPECT_EQ(textfile::read_lines(idle_file("12")).value_or(QStringList()).size(), 2);

    // A keyless vehicle with bit 2: one wake-up run before its reading.
    fleet().add_vehicle(vehicle("K9", 4));
    fleet().clear_frames();
    ASSERT_TRUE(run_to_cycle(6));
    QStringList order;
    for (const auto& f : fleet().frames()) order << QString::fromLatin1(f.frame);
    const int read = order.indexOf("RFILK9");
    ASSERT_GE(read, 2) << order.join(" | ").toStdString();
    // A new keyless vehicle answers a wake-up before it joins the page; then one run.
    EXPECT_EQ(order.mid(read - 4, 4), (QStringList{"RFRW1", "RFSRK9", "RFRW1", "RFSRK9"}));
    EXPECT_NE(order.mid(read - 6, 2), (QStringList{"RFRW1", "RFSRK9"}));
}

// A keyless vehicle already read today and without the request bit is listed, never woken.
TEST_F(ScanTest, KeylessVehicleReadTodayIsNotWoken) {
    use_fake_time();
    set_scan_times(6, 2);
    fleet().add_vehicle(vehicle("K1", 0));
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_to_cycle(2));
    ASSERT_EQ(fleet().readings().size(), 1u) << fleet_frames().join(" | ").toStdString();
    fleet().clear_frames();
    ASSERT_TRUE(run_to_cycle(3));
    bool listed = false;
    for (const auto& f : fleet().frames()) {
        EXPECT_NE(f.frame, "RFSRK1") << "woken again";
        listed = listed || f.frame.startsWith("RFLS");
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(fleet().readings().size(), 1u);
}

// PAN count 3 with repeater 2 dead: after the silent turns, repeater tests; five failed tests
// make a 60 s break; the third break puts the saved master block back into the module.
TEST_F(ScanTest, DeadRepeaterBreaksAndRestoresTheMaster) {
    make_master(3);
    use_fake_time();
    set_scan_times(600, 30);
    fleet().set_repeater_up(2, false);
    // The check before the scan would refuse to start: bring the repeater up for it.
    fleet().set_repeater_up(2, true);
    ASSERT_TRUE(start_scan());
    fleet().set_repeater_up(2, false);
    Saved_Master_RF_Block = Module_RF_Block;
    Saved_Master_RF_Block.RFPA = 4660;  // the module holds another PAN id than the saved one
    sim().set_reply("RFPA?", "0\r");
    const int turns = RFControlsSetup().Repeater_Test_Turns_Value();
    EXPECT_EQ(turns, 37);  // 5000 / 45 / 3, halves to even
    fleet().clear_frames();
    ASSERT_TRUE(run_until([] { return RF_Scan_In_Break != vb::False; }, 30000));
    QStringList order;
    for (const auto& f : fleet().frames()) order << QString::fromLatin1(f.frame);
    const int first_test = order.indexOf("RFDT");
    ASSERT_GE(first_test, 0);
    // Before the first test: the silent list turns (the wake-ups aside).
    EXPECT_EQ(order.mid(0, first_test).filter("RFLS").size(), turns) << order.join(" | ").toStdString();
    EXPECT_EQ(order.mid(first_test).filter("RFDT").size(), 5);
    // Two more breaks (without a valid reply between) restore the master.
    ASSERT_TRUE(run_until([] { return RFControlsSetup().Scan_State_Snapshot().Break_Count >= 2; }, 30000));
    ASSERT_TRUE(run_until([this] {
        for (const QString& f : frames()) if (f.startsWith("RFPA") && f != "RFPA?") return true;
        return false;
    }, 30000)) << frames().join(" | ").toStdString();
    EXPECT_EQ(Module_RF_Block.RFPA, 4660);
    const QString trace = textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList()).join("\n");
    EXPECT_TRUE(trace.contains(QString::fromUtf8("Do_RF_Wakeup_Scan: PAN répétiteur non trouvé!")));
    EXPECT_TRUE(RFControlsSetup().RF_WakeupScan_Status());
}

// Six PANs: a chain test names five repeaters and passes (a 1-4 item limit would fail it).
TEST_F(ScanTest, SixPansPassTheRepeaterTest) {
    make_master(6);
    int16_t pans = 6;
    RFPanel::Setup_Slave_PAN_Controls(pans);
    RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(6);
    use_fake_time();
    set_scan_times(600, 30);
    ASSERT_TRUE(start_scan());
    fleet().clear_frames();
    ASSERT_TRUE(run_until([this] {
        int tests = 0;
        for (const auto& f : fleet().frames()) tests += f.frame == "RFDT";
        return tests >= 1 && RFControlsSetup().Scan_State_Snapshot().Scan_State == clsRFControlsSetup::Scan_States::List;
    }, 30000));
    EXPECT_EQ(RF_Scan_In_Break, vb::False);
    for (int e = 0; e < 5; ++e) {
        EXPECT_EQ(RFPanel::Repeater_Lamp_Color(e), modKestrelOn::Status_Lamp_Color(1)) << e;
        EXPECT_EQ(RFShow_Lamps::Repeater_Lamp_Color(e), modKestrelOn::Status_Lamp_Color(1)) << e;
    }
}

// A first start: nothing has written the scan time boxes, so the scan runs on the panel's own
// texts, a period of 01:00 and a key of 00:10. The first cycle reads and stores every vehicle,
// keyless ones included, and runs its files update once, after the key's end.
TEST_F(ScanTest, FirstStartRunsOnThePanelsOwnTimes) {
    use_fake_time();
    for (int i = 1; i <= 6; ++i) fleet().add_vehicle(vehicle("V" + QByteArray::number(i), i % 3 == 0 ? 0 : 1));
    ASSERT_TRUE(start_scan());
    EXPECT_EQ(RF_Scan_Times, (std::array<int16_t, 2>{60, 10}));
    ASSERT_TRUE(run_to_cycle(1));
    const auto s = RFControlsSetup().Scan_State_Snapshot();
    EXPECT_EQ(s.Period_End - s.Start, 60000);
    EXPECT_EQ(s.Key_End - s.Start, 10000);
    ASSERT_TRUE(run_until([] { return RFControlsSetup().Scan_State_Snapshot().Files_Update_Done &&
                                      RFControlsSetup().Scan_State_Snapshot().Scan_State != clsRFControlsSetup::Scan_States::None; }, 20000));
    EXPECT_EQ(RFControlsSetup().Scan_State_Snapshot().Cycle_Number, 1);
    for (int i = 1; i <= 6; ++i) {
        const QStringList lines = textfile::read_lines(idle_file("V" + QString::number(i))).value_or(QStringList());
        EXPECT_EQ(lines.size(), 2) << "V" << i;
    }
    EXPECT_EQ(fleet().readings().size(), 6u);
    ASSERT_TRUE(run_to_cycle(2));
    EXPECT_EQ(log_.filter("Updating files done").size(), 1) << log_.join("\n").toStdString();
}

// A scan that only waits for its next time rule does not step in between: after the rescan of a
// network without repeaters nothing is sent until the dead period, and the scan steps about once
// a second (the elapsed time shown), not every few milliseconds. Real time.
TEST_F(ScanTest, WaitingScanSleepsUntilItsNextRule) {
    set_scan_times(12, 1);
    fleet().add_vehicle(vehicle("12", 1));
    ASSERT_TRUE(start_scan());
    auto rescan_done = [] {
        const auto s = RFControlsSetup().Scan_State_Snapshot();
        return s.Files_Update_Done && !s.Files_Updating && !s.Second_Wake_Phase && s.Scan_State == clsRFControlsSetup::Scan_States::Rescan &&
               s.Rescan_Index >= s.Rescan_Count;
    };
    ASSERT_TRUE(run_until(rescan_done, 15000));
    const auto before = RFControlsSetup().Scan_State_Snapshot();
    ASSERT_TRUE(before.Waiting);
    ASSERT_GE(before.Next_Rule, before.Dead_Start);  // nothing due before the dead period
    const uint64_t steps = RFControlsSetup().Steps_Run;
    const size_t frames = fleet().frames().size();
    (void)run_until([] { return false; }, 2500);
    ASSERT_FALSE(RFControlsSetup().Scan_State_Snapshot().Dead_Period_Logged) << "the test waited into the dead period";
    EXPECT_LE(RFControlsSetup().Steps_Run - steps, 5u);
    EXPECT_EQ(fleet().frames().size(), frames);
    // The dead period and the next cycle still come on time.
    ASSERT_TRUE(run_to_cycle(2, 15000));
}

// A key duration of 0 s in the boxes is used as 1 s: the cycle goes on to its list scan.
TEST_F(ScanTest, KeyDurationZeroDoesNotStallTheCycle) {
    use_fake_time();
    set_scan_times(6, 0);
    fleet().add_vehicle(vehicle("12", 1));
    ASSERT_TRUE(start_scan());
    EXPECT_EQ(RF_Scan_Times[1], 1);
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().txt0KeyDuration1), " 0");
    EXPECT_EQ(RFPanel::Caption_Of(RFPanel::Controls().txt0KeyDuration0), " 1");
    ASSERT_TRUE(run_to_cycle(2));
    EXPECT_EQ(fleet().readings().size(), 1u);
}

// The scan's window runs on the 64-bit clock: a program up for 30 days still cycles.
TEST_F(ScanTest, CyclesAfterThirtyDaysOfUptime) {
    use_fake_time();
    time_->jump(30LL * 24 * 3600 * 1000);
    set_scan_times(6, 2);
    fleet().add_vehicle(vehicle("12", 1));
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_to_cycle(3));
    const auto s = RFControlsSetup().Scan_State_Snapshot();
    EXPECT_GT(s.Start, int64_t{1} << 31);
    EXPECT_EQ(s.Period_End - s.Start, 6000);
}

// A stop during a break ends the scan at its next step.
TEST_F(ScanTest, StopDuringBreak) {
    make_master(2);
    use_fake_time();
    set_scan_times(600, 30);
    ASSERT_TRUE(start_scan());
    fleet().set_repeater_up(1, false);
    ASSERT_TRUE(run_until([] { return RF_Scan_In_Break != vb::False; }, 30000));
    RF_Stop_Flag = vb::True;
    ASSERT_TRUE(run_until([] { return !RFControlsSetup().RF_WakeupScan_Status(); }, 5000));
    EXPECT_EQ(RF_Scan_In_Break, vb::False);
}

// The user's pick in the list of vehicles heard survives the new cycle that empties the lists:
// the vehicle is selected again when the cycle hears it, unless the user picked another meanwhile.
TEST_F(ScanTest, PickSurvivesTheNewCycle) {
    use_fake_time();
    set_scan_times(6, 2);
    fleet().add_vehicle(vehicle("12", 1));
    fleet().add_vehicle(vehicle("14", 1));
    auto* list = dynamic_cast<forms::ListControl*>(RFPanel::Controls().lstVehicles);
    ASSERT_NE(list, nullptr);
    auto* view = qobject_cast<QListWidget*>(RFPanel::Controls().lstVehicles->widget());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([&] { return list->ListCount() == 2; }, 20000));
    const int row = list->List(0) == "14" ? 0 : 1;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(row)).center());
    ASSERT_EQ(list->ListIndex(), row) << "the click did not select the vehicle";

    ASSERT_TRUE(run_to_cycle(2));
    bool emptied = false;
    ASSERT_TRUE(run_until([&] {
        emptied = emptied || list->ListCount() == 0;
        return emptied && list->ListCount() == 2;
    }, 20000));
    ASSERT_GE(list->ListIndex(), 0) << "the pick was lost with the new cycle";
    EXPECT_EQ(list->List(list->ListIndex()), "14");

    // A pick made after the lists emptied is the user's newest choice and stays.
    ASSERT_TRUE(run_to_cycle(3));
    ASSERT_TRUE(run_until([&] { return list->ListCount() >= 1; }, 20000));
    const QString first = list->List(0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(0)).center());
    ASSERT_TRUE(run_until([&] { return list->ListCount() == 2; }, 20000));
    ASSERT_GE(list->ListIndex(), 0);
    EXPECT_EQ(list->List(list->ListIndex()), first);
}
