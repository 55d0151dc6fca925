#pragma once
// The RF edition, started as a user starts it against a module that is the RF master of a fleet,
// and closed from its RF display at a chosen moment: from inside the reply wait of a chosen
// exchange (the wait runs the window loop, where the user's close is handled).
#include "../startup/startup_support.h"

#include "config/modKRXFiling.h"
#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "module_sim/rf_fleet.h"
#include "module_sim/rf_master.h"
#include "module_sim/sim_runner.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "platform/lifetime.h"
#include "platform/runtime/vb.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "config/rf_globals.h"
#include "apps/modKestrelOn_exit.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace exit_test {

using namespace startup_test;

inline int64_t real_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The program clock from now on runs `factor` times faster than real time (the exit's own waits
// then take a fraction of a second).
inline void speed_up_clock(int factor) {
    const int64_t fake0 = kclock::tick_count();
    const int64_t real0 = real_ms();
    kclock::set_clock_for_tests([=] { return fake0 + (real_ms() - real0) * factor; });
}

// True while a command of the transport waits for its reply (seen from the window loop the wait
// runs): the frame was written, no CR has ended its reply, its time-out has not passed.
inline bool in_reply_wait() {
    const Transport_State_Info& t = Transport_State;
    return t.Reply_Timeout_Ms > 0 && t.Reply_Done == vb::False && t.Last_Frame != QLatin1String("1") &&
           kclock::tick_count() < t.Send_Tick + t.Reply_Timeout_Ms;
}

// The frame of that exchange, without CR and without the relay prefix unless `keep_relay`.
inline QString waiting_frame(bool keep_relay) {
    QString f = vb::Trim(Transport_State.Last_Frame);
    if (!keep_relay && f.startsWith(QLatin1String("RFTX"))) f = f.mid(4);
    return f;
}

// A predicate that becomes true (once) inside the reply wait of the n-th exchange whose frame
// begins with `prefix` ("" for any), counted from the first call.
inline std::function<bool()> nth_exchange(const QString& prefix, int n) {
    struct State {
        uint64_t last = UINT64_MAX;
        int seen = 0;
    };
    auto s = std::make_shared<State>();
    const bool keep_relay = prefix.startsWith(QLatin1String("RFTX"));
    return [=] {
        if (!in_reply_wait() || Transport_State.Frames_Written == s->last) return false;
        s->last = Transport_State.Frames_Written;
        if (!waiting_frame(keep_relay).startsWith(prefix)) return false;
        return ++s->seen == n;
    };
}

// Fires `close` from the window loop the moment `ready` is true: a timer of interval 0 looks at
// every turn of the loop, so also at the turns a reply wait runs.
class Close_When {
public:
    Close_When(std::function<bool()> ready, std::function<void()> close) : ready_(std::move(ready)), close_(std::move(close)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(0);
    }
    bool fired = false;
    QString frame;               // the frame whose reply was awaited then
    bool in_wait = false;        // the close came inside a reply wait
    int kept_after_close = -1;   // releases still waiting when the exit sequence had run

private:
    void tick() {
        if (fired || !ready_()) return;
        fired = true;
        timer_.stop();
        in_wait = in_reply_wait();
        frame = waiting_frame(true);
        speed_up_clock(25);
        close_();
        kept_after_close = lifetime::pending();
    }
    std::function<bool()> ready_;
    std::function<void()> close_;
    QTimer timer_;
};

class Exit_Anytime_Test : public Flushing_Test<> {
protected:
    static constexpr int Vehicles = 30;

    void SetUp() override {
        QDir().mkpath(paths::sub_folder("Temp"));
        ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
        modKestrelOn::Set_Exit_Completed_Handler([this] {
            ++exits;
            frames_at_exit = Transport_State.Frames_Written;
        });
    }
    void TearDown() override {
        close_.reset();
        Flush_Events();
        if (run_) run_->sim().stop();
        kclock::set_clock_for_tests(nullptr);
        Flushing_Test<>::TearDown();
    }

    // The RF edition started against the master of a fleet of Vehicles vehicles (odd numbers
    // with their key on); its wake-up scan runs.
    void Start_RF_Program(int pans = 1) {
        modsim::Options o;
        o.latency_ms = 2;
        run_ = std::make_unique<modsim::SimRunner>(o);
        ASSERT_TRUE(run_->ok());
        fleet_ = std::make_unique<modsim::Fleet>(run_->sim());
        const RF_Block master = modsim::master_block(pans);
        modsim::set_rf_block(run_->sim(), master);
        fleet_->set_repeaters(pans - 1);
        for (int i = 1; i <= Vehicles; ++i) {
            modsim::Fleet_Vehicle v;
            v.number = "V" + QByteArray::number(i);
            v.status = static_cast<uint8_t>(i % 2);
            v.wake_latency_ms = 100;
            fleet_->add_vehicle(v);
        }
        ASSERT_TRUE(modRFProcess::Save_PAN_Address_File(master));
        const QString share = testenv::root() + "/share";
        QDir().mkpath(share);
        modRFProcess::Create_Backup_Tree(share);
        Network_Folder_Setting folder;
        folder.Root_Path = share;
        folder.Enabled = vb::False;
        modRFProcess::Set_Network_Folder(folder);
        ASSERT_TRUE(modRFProcess::Write_Network_Folder_File(folder));
        ASSERT_TRUE(Start_Program());
        ASSERT_EQ(Program_State.Connected, vb::True);
        ASSERT_EQ(RF_WakeupScan_Status, vb::True);
    }

    // The user's close of the RF display, fired when `ready` becomes true.
    void Close_RF_Display_When(std::function<bool()> ready) {
        close_ = std::make_unique<Close_When>(std::move(ready), [] { frmRFShow_().Unload(forms::vbFormControlMenu); });
    }

    // Runs the window loop until `done` or `real` ms passed.
    static bool Run_Until(const std::function<bool()>& done, int real = 30000) {
        const int64_t end = real_ms() + real;
        while (!done()) {
            if (real_ms() >= end) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    // What must hold once the exit has run and every step beneath it has returned: the close
    // came inside the wanted wait, the sequence ran once, the objects it released while a step
    // still used them were kept until then and are gone now, nothing was sent after it, and no
    // window came back.
    // `beneath`: a step waits beneath the close (false for the live readings, whose frame awaits
    // its answer as an event, nothing waiting).
    void Expect_Clean_Exit(const QString& frame_prefix, bool beneath = true) {
        ASSERT_TRUE(close_ && close_->fired) << "the moment never came";
        EXPECT_TRUE(close_->in_wait);
        EXPECT_TRUE(close_->frame.startsWith(frame_prefix)) << close_->frame.toStdString();
        EXPECT_EQ(exits, 1);
        if (beneath) EXPECT_GT(close_->kept_after_close, 0) << "released under a running step";
        ASSERT_TRUE(Run_Until([] { return lifetime::pending() == 0; }, 10000));
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(lifetime::pending(), 0);
        EXPECT_EQ(Transport_State.Frames_Written, frames_at_exit) << "sent after the exit";
        EXPECT_NE(Program_State.Closing, vb::False);
        QStringList loaded;
        for (forms::Form* f : forms::Forms()) loaded << f->Name();
        EXPECT_TRUE(loaded.isEmpty()) << "loaded again after the exit: " << loaded.join(", ").toStdString();
        Expect_Shared_Folder_Free();
    }

    // The shared folder's Temp folder.
    static QString Share_Temp(const QString& name) {
        return QDir(testenv::root()).filePath("share/Brenmore Technologie/KestrelOn/Temp/" + name);
    }
    // Once the exit has run, the shared folder is free for another scanning program, also after
    // a few more beats' time: no scanner file (nor status list) of this program is left there.
    void Expect_Shared_Folder_Free() {
        const int64_t until = kclock::tick_count() + 3 * modRFProcess::Scanner_Beat_Ms();
        Run_Until([until] { return kclock::tick_count() >= until; }, 5000);
        EXPECT_FALSE(QFileInfo::exists(Share_Temp("KRX_scanner.dat"))) << "the folder was claimed after the exit";
        EXPECT_FALSE(QFileInfo::exists(Share_Temp("KRX_vehstatuslist.dat")));
    }

    std::unique_ptr<modsim::SimRunner> run_;
    std::unique_ptr<modsim::Fleet> fleet_;
    std::unique_ptr<Close_When> close_;
    forms::ScriptedAnswerer answers_;
    int exits = 0;
    uint64_t frames_at_exit = 0;
};

}  // namespace exit_test
