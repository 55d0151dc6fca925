#pragma once
// The RF engine against the simulator's RF master and fleet: the configuration window connected
// to the simulator (a PAN master of `pans` PANs), the RF panel's controls made, local RF paths,
// and a fake clock shared by the program and the fleet.
//
// Fake time: the program clock (kclock), the program's date (vb::Now) and the fleet's clock all
// read real milliseconds plus an offset. The pump (a timer on the window thread) moves the
// offset forward only between two steps of the scan, and only when the scan waits for a time
// rule (a wake-up slot, the key end, the dead period, the cycle's end, a break, a pause) or
// lists on into silence after its files update, and nothing else runs beneath (no wait, no
// modal loop, no handler): reply waits always run in real time, so no reply is ever cut short.
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "module_sim/rf_fleet.h"
#include "platform/clock.h"
#include "platform/lifetime.h"
#include "platform/runtime/vb.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "config_window/rf_panel.h"
#include "rf/engine/modRFProcess_files.h"
#include "support/connected_module.h"
#include "support/one_exchange_check.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>

namespace rftest {

class FakeTime {
public:
    // base: the program's date at fake time 0.
    explicit FakeTime(vb::DateTime base) : base_(base), real0_(real_ms()) {}
    int64_t now() const { return real_ms() - real0_ + offset_.load(); }
    void jump(int64_t ms) {
        if (ms > 0) offset_ += ms;
        sync_date();
    }
    vb::DateTime date_at(int64_t ms) const { return vb::DateAdd_Seconds(base_, ms / 1000); }
    void sync_date() {
        const vb::DateTime d = date_at(now());
        vb::set_now_for_tests(&d);
    }
    void install() {
        kclock::set_clock_for_tests([this] { return now(); });
        sync_date();
    }
    static void uninstall() {
        kclock::set_clock_for_tests(nullptr);
        vb::set_now_for_tests(nullptr);
    }

private:
    static int64_t real_ms() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    vb::DateTime base_;
    int64_t real0_;
    std::atomic<int64_t> offset_{0};
};

// Moves fake time on to the scan's next time rule whenever the scan only waits for it, one move
// per scan step (a timer on the window thread, every millisecond). `settled` tells whether every
// frame written has reached the simulator (the fleet stamps frames with fleet time on arrival).
class ScanPump {
public:
    ScanPump(FakeTime& time, std::function<bool()> settled) : time_(time), settled_(std::move(settled)) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    void stop() { timer_.stop(); }
    // While it answers true, fake time stands still.
    std::function<bool()> hold;

    void tick() {
        clsRFControlsSetup& rf = RFControlsSetup();
        time_.sync_date();
        if (!rf.RF_WakeupScan_Status() || rf.Step_Running()) return;
        // A wait, a modal loop or a handler runs beneath this tick (the start-up's address read,
        // a command's exchange): a reply may be on its way, and its time-out runs on this clock.
        if (!lifetime::quiet()) return;
        if (hold && hold()) return;
        // One move per step: the scan must see each moment it was moved to.
        if (rf.Steps_Run == steps_at_jump_) return;
        if (!settled_()) return;
        const auto s = rf.Scan_State_Snapshot();
        // The files update's pause outlasts the latest a reply still comes: a late reply that is
        // still due comes within the pause, in real time, before time moves past it.
        if (s.Files_Updating && CommunicationProcess().Late_Replies_Due() > 0) return;
        const int64_t now = time_.now();
        // Time moves to one millisecond before the rule: the scan sees the moment come. The
        // scan's timer was armed in real time for the rule: it steps again at once instead.
        // A scan waiting for the line (no rule: the line steps it) leaves time where it is.
        int64_t rule = s.Waiting && s.Next_Rule < std::numeric_limits<int64_t>::max() / 2 ? s.Next_Rule : -1;
        // The list state works at every step (it never waits for a rule): after the key's end and
        // the files update, a reading asked in the rescan puts the scan back to listing until
        // the dead period. Once it has heard nobody for several steps, nothing changes before
        // its next rule: time moves there as it would while the scan waits.
        if (s.Replies_Heard != heard_ || s.Cycle_Number != cycle_) {
            heard_ = s.Replies_Heard;
            cycle_ = s.Cycle_Number;
            steps_at_heard_ = rf.Steps_Run;
        }
        if (!s.Waiting && s.Scan_State == clsRFControlsSetup::Scan_States::List && now >= s.Key_End && s.Files_Update_Done &&
            !s.Dead_Period_Logged && !s.Second_Wake_Phase && !s.Files_Updating && rf.Steps_Run - steps_at_heard_ >= 6)
            for (const int64_t t : {s.Dead_Start, s.Period_End})
                if (t > now && (rule < 0 || t < rule)) rule = t;
        if (rule >= 0 && rule - now > 2) {
            if (getenv("RF_PUMP_DEBUG")) fprintf(stderr, "jump %lld -> %lld state %d cyc %d\n", (long long)now, (long long)rule, static_cast<int>(s.Scan_State), s.Cycle_Number);
            time_.jump(rule - now - 1);
            steps_at_jump_ = rf.Steps_Run;
            rf.Wake_Step();
        }
    }

private:
    FakeTime& time_;
    std::function<bool()> settled_;
    QTimer timer_;
    uint64_t steps_at_jump_ = UINT64_MAX;
    int32_t heard_ = -1, cycle_ = -1;  // the scan's count of vehicles heard, and its cycle
    uint64_t steps_at_heard_ = 0;      // the step at which that count last changed
};

class RFEngineTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        testenv::ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        fleet_ = std::make_unique<modsim::Fleet>(sim());
        RFPanel::Init_Application();
        modRFProcess::Use_Local_Folder_Paths();
        Current_Client.Client_Code = "KRX";
        make_master(1);
        sim().set_reply("RFEN?", "1\r");
    }
    void TearDown() override {
        if (pump_) pump_->stop();
        RFControlsSetup().Reset_RF_State();
        testenv::ConnectedModuleTest::TearDown();
        // The simulator's thread calls into the fleet and its clock: stop it before they go.
        sim().stop();
        // Every run of the RF engine keeps one exchange on the line at a time.
        const QStringList owed = testenv::Frames_Sent_While_Owed(sim().frames());
        EXPECT_TRUE(owed.isEmpty()) << owed.size() << " frame(s) sent while an answer was owed: "
                                    << owed.mid(0, 20).join(" | ").toStdString();
        FakeTime::uninstall();
    }

    // The connected module is a master of `pans` PANs whose repeater controls are built; the
    // fleet has pans - 1 repeaters, all up.
    void make_master(int pans) {
        Module_RF_Block = RF_Block{};
        Module_RF_Block.RFEN = 1;
        Module_RF_Block.RFNP = 1;
        Module_RF_Block.RFAD.Vehicle_Number = static_cast<int16_t>(pans);
        Repeater_Count = static_cast<int16_t>(pans - 1);
        Repeater_Controls_Loaded = vb::True;
        fleet().set_repeaters(pans - 1);
    }

    modsim::Fleet& fleet() { return *fleet_; }

    // Every frame the program wrote since use_fake_time() has reached the simulator.
    bool frames_arrived() {
        return static_cast<int64_t>(sim().frames_received()) - frame_base_ == static_cast<int64_t>(Transport_State.Frames_Written);
    }

    // Clears the simulator's frame list.
    void clear_sim_frames() {
        // Frames still on their way would be listed after the clear: let them arrive first. (The
        // pump counts every frame received, cleared or not: one late past the clear still counts.)
        run_until([this] { return frames_arrived(); }, 2000);
        sim().clear_frames();
    }

    modsim::Fleet_Vehicle vehicle(const QByteArray& number, uint8_t status = 1) {
        modsim::Fleet_Vehicle v;
        v.number = number;
        v.status = status;
        return v;
    }

    void set_scan_times(int period_s, int key_s) {
        clsRFControlsSetup& rf = RFControlsSetup();
        rf.RF_Scan_Times(0, static_cast<int16_t>(period_s));
        rf.RF_Scan_Times(1, static_cast<int16_t>(key_s));
    }

    // Fake time from `base`, with the fleet on the same clock, and the pump running.
    void use_fake_time(vb::DateTime base = {2024, 3, 4, 1, 0, 0, 0}) {
        time_ = std::make_unique<FakeTime>(base);
        frame_base_ = static_cast<int64_t>(sim().frames_received()) - static_cast<int64_t>(Transport_State.Frames_Written);
        time_->install();
        fleet().set_clock([t = time_.get()] { return t->now(); });
        pump_ = std::make_unique<ScanPump>(*time_, [this] { return frames_arrived(); });
        pump_->hold = [this] { return hold_time && hold_time(); };
    }

    // Runs the window loop until `done` or `real_ms` of real time passed.
    bool run_until(const std::function<bool()>& done, int real_ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(real_ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    // Starts the scan; true when it runs.
    bool start_scan() {
        const int16_t code = RFControlsSetup().Activating_RF_Wakeup_Scan();
        EXPECT_EQ(code, 0);
        return RFControlsSetup().RF_WakeupScan_Status();
    }

    // Fleet frames (fleet time, relative to `from`), RF commands only.
    QStringList fleet_frames(int64_t from = 0) {
        QStringList out;
        for (const auto& f : fleet().frames())
            out << QString::number(f.ms - from) + ' ' + QString::fromLatin1(f.frame);
        return out;
    }

    QString idle_file(const QString& vehicle) { return modRFProcess::Idle_File_Name(vehicle); }

    // Runs the window loop until every fleet vehicle in range is awake in fleet time: a wake-up
    // takes effect when the fleet gets it, each vehicle after its own wake latency. False when
    // that never came within `real_ms`.
    bool run_until_fleet_awake(int real_ms = 10000) {
        return run_until([this] {
            const int64_t now = fleet().now();
            for (const modsim::Fleet_Vehicle& v : fleet().vehicles())
                if (v.in_range && !(v.awake_from >= 0 && now >= v.awake_from && now < v.awake_until)) return false;
            return true;
        }, real_ms);
    }

    // While it answers true, fake time stands still (work of the test that runs in real time,
    // a server transfer for instance, must not see minutes pass in a millisecond).
    std::function<bool()> hold_time;
    std::unique_ptr<modsim::Fleet> fleet_;
    std::unique_ptr<FakeTime> time_;
    std::unique_ptr<ScanPump> pump_;
    int64_t frame_base_ = 0;
};

}  // namespace rftest
