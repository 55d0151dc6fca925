// The live status poll against the module simulator over a real pseudo-terminal.
#include "config/config_image.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "link/modKestrelOn_status.h"
#include "link/step_keeper.h"
#include "module_sim/status_channels.h"
#include "platform/clock.h"
#include "platform/forms/forms.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"
#include "support/connected_module.h"
#include "support/test_env.h"
#include "link/module_serial.h"
#include "link/module_status_view_port.h"
#include "platform/port.h"

#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

using testenv::prompt_of;

uint32_t words(uint32_t high, uint32_t low) { return high << 16 | low; }

// A connected module and the configuration window, ready to poll.
class PollTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        Current_Config.Calibration.VCAL = 53.8f;
        Current_Config.Calibration.RCAL = 1.0f;
        Current_Config.Calibration.ACAL = {50.0f, 50.0f, 50.0f, 50.0f};
        Current_Config.Calibration.AOFS = {0, 0, 0, 10};
        Current_Config.Calibration.TOSN = {0, 0};
        modKestrelOn::Enable_Commands(vb::True);
        sim().clear_frames();
    }
    // The line is the live readings' whatever the window shows.
    testenv::Screens_Give_Line line_{Line_User::Live_Readings};
    template <class F>
    auto with_channels(F&& f) {
        return sim().with_lock([&] { return f(*modsim::status_channels(sim())); });
    }
    QStringList disp_frames() {
        QStringList out;
        for (const QString& f : frames())
            if (f.startsWith("DISP?")) out << f;
        return out;
    }
    // Runs the live readings until `stop_when` holds, they end by themselves, or 20 s pass.
    void poll_until(std::function<bool()> stop_when) { testenv::Run_Live_Readings(stop_when, 20000); }
};

// Every status reply the poll shows, passed on to the window.
class Shown_Views : public Module_Status_View_Port {
public:
    Shown_Views() : window_(Module_Status_Display()), over_(Module_Status_View_Slot(), *this) {}
    void Show_Module_Status(const Module_Status_View& view) override {
        views.push_back(view);
        window_.Show_Module_Status(view);
    }
    void Show_Readings_Running(bool running) override { window_.Show_Readings_Running(running); }
    std::vector<Module_Status_View> views;

private:
    Module_Status_View_Port& window_;
    ports::Slot<Module_Status_View_Port>::Override over_;
};

void pin_readings(modsim::StatusChannels& c) {
    c.pin(1, words(909, 848));
    c.pin(2, 100000);
    c.pin(3, 90061);
    c.pin(8, words(0, 672));
    c.pin(11, words(610, 0));
    c.pin(9, 1000);
}

// The captions pin_readings gives, by label and index.
const std::map<std::pair<Status_Reading, int>, QString> Pinned_Captions{
    {{Status_Reading::Temperature, 0}, "20.0"},         {{Status_Reading::Temperature, 1}, "0.0"},
    {{Status_Reading::Engine_Speed, No_Element}, "600.0"}, {{Status_Reading::Idle_Pulses, No_Element}, "10.0"},
    {{Status_Reading::Idle_Time, 0}, "001:01:01:01"},    {{Status_Reading::Battery_Voltage, 0}, "12.49"},
    {{Status_Reading::Analog_Input, 3}, "12.00"},
};

}  // namespace

// A line more a few ms after one reply, from a module that answers in 30 ms: it comes while the
// next channel awaits its answer and would put every later reply in the next channel's place.
// The channels are asked back to back; the run it came in shows nothing, the link is brought back
// in step (the board test), and every reading shown is the module's own, from the next run.
TEST_F(PollTest, ALineMoreSetsItsRunAsideAndNothingWrongIsShown) {
    sim().set_latency_ms(30);
    with_channels([](modsim::StatusChannels& c) {
        pin_readings(c);
        return 0;
    });
    sim().set_extra_line("DISP?7", "999", 5, 1);
    frmConfig& w = frmConfig_();
    w.lblVoltage(0).setCaption("unchanged");
    Shown_Views shown;
    size_t shown_after_first_run = 0;
    bool first_run_seen = false;
    poll_until([&] {
        if (!first_run_seen && frames().contains("TEST?")) {
            first_run_seen = true;
            shown_after_first_run = shown.views.size();
        }
        return disp_frames().size() >= 2 * 17 + 1;
    });

    const QStringList sent = frames();
    QStringList first_run;
    for (int c = 1; c <= 17; ++c) first_run << "DISP?" + QString::number(c % 17);
    ASSERT_GE(sent.size(), 18);
    EXPECT_EQ(sent.mid(0, 18), first_run + QStringList{"TEST?"});
    EXPECT_EQ(sent.count("TEST?"), 1) << sent.join(' ').toStdString();
    EXPECT_EQ(shown_after_first_run, 0u) << "the run set aside showed a reply";
    int pinned_shown = 0;
    for (const Module_Status_View& v : shown.views)
        for (const Module_Status_View::Reading& c : v.readings) {
            const auto pinned = Pinned_Captions.find({c.reading, c.element});
            if (pinned == Pinned_Captions.end()) continue;
            ++pinned_shown;
            EXPECT_EQ(c.text, pinned->second) << int(c.reading) << "(" << c.element << ")";
        }
    EXPECT_GE(pinned_shown, int(Pinned_Captions.size()));
    EXPECT_EQ(w.lblVoltage(0).Caption(), "12.49");
    EXPECT_EQ(w.lblTemperature(0).Caption(), "20.0");
    EXPECT_EQ(w.lblIdlTime(0).Caption(), "001:01:01:01");
    EXPECT_TRUE(answers_.msgboxes.empty());
    EXPECT_NE(Program_State.Connected, vb::False);
}

// A short burst of noise (an engine start on the vehicle's supply): a line more after a reply in
// three cycles in a row, each cycle set aside and the link brought back in step by the board
// test. The board test found the module in step: the readings go on, with no box, and the
// readings shown after the burst are the module's.
TEST_F(PollTest, AShortBurstOfNoiseLeavesTheReadingsRunning) {
    sim().set_latency_ms(30);
    with_channels([](modsim::StatusChannels& c) {
        pin_readings(c);
        return 0;
    });
    sim().set_extra_line("DISP?7", "999", 5, 3);
    frmConfig_().lblVoltage(0).setCaption("unchanged");
    poll_until([&] { return disp_frames().size() >= 6 * 17; });
    const QStringList sent = frames();
    EXPECT_EQ(sent.count("TEST?"), 3) << sent.join(' ').toStdString();
    EXPECT_TRUE(answers_.msgboxes.empty());
    EXPECT_NE(Program_State.Connected, vb::False);
    EXPECT_EQ(frmConfig_().lblVoltage(0).Caption(), "12.49");
    EXPECT_EQ(frmConfig_().lblIdlTime(0).Caption(), "001:01:01:01");
}

// Déconnecter (the link's toggle) or the exit (the port closed) while the readings wait between
// two frames (the quiet line at a run's end): the readings end quietly; their sends into the
// closed port during the release's pause are no lost module (no message 21).
TEST_F(PollTest, ClosingThePortBetweenTwoFramesEndsTheReadingsQuietly) {
    const std::pair<const char*, std::function<void()>> closes[] = {
        {"Déconnecter", [] { SetupComm().Setup_Communication(true); }},
        {"the exit's close", [] { SetupComm().Close_Communication(); }},
    };
    for (const auto& [what, close] : closes) {
        SCOPED_TRACE(what);
        if (Program_State.Connected == vb::False) SetupComm().Setup_Communication(false);
        ASSERT_NE(Program_State.Connected, vb::False);
        sim().clear_frames();
        answers_.msgboxes.clear();
        bool ended = false;
        modKestrelOn::Start_Live_Readings([&](modKestrelOn::Poll_End) { ended = true; });
        // A run's end: its last frame answered, the readings waiting for the quiet line, due
        // within the release's pause.
        ASSERT_TRUE(kclock::wait_until(
            [&] {
                const int64_t to_quiet = CommunicationProcess().Quiet_At() - kclock::tick_count();
                return disp_frames().size() >= 17 && !CommunicationProcess().Async_Pending() && to_quiet > 0 && to_quiet < 50;
            },
            10000));
        close();
        EXPECT_TRUE(kclock::wait_until([&] { return ended; }, 5000));
        EXPECT_EQ(Program_State.Connected, vb::False);
        EXPECT_TRUE(answers_.msgboxes.empty()) << answers_.msgboxes.front().prompt.toStdString();
    }
}

// A line more after every reply (and also after the board test's, in the second case): no run
// can be trusted and nothing is shown. The board test finds the link back in step each time, but
// no run is confirmed for the keeper's span of readings: the module stays out of step, and the
// poll ends saying so (message 148), not that the cable is lost.
TEST_F(PollTest, ALineMoreAfterEveryReplyShowsNothingAndIsToldAsOutOfStep) {
    for (const bool after_board_test_too : {false, true}) {
        SCOPED_TRACE(after_board_test_too ? "noise after the board test's reply too" : "noise after the status replies");
        if (after_board_test_too) {
            SetupComm().Setup_Communication(false);
            ASSERT_NE(Program_State.Connected, vb::False);
            answers_.msgboxes.clear();
            sim().clear_frames();
            sim().set_extra_line("TEST?", "999", 5, 0);
        }
        sim().set_latency_ms(30);
        sim().set_extra_line("DISP", "999", 5, 0);
        frmConfig_().lblVoltage(0).setCaption("unchanged");
        Shown_Views shown;
        poll_until([] { return false; });
        sim().clear_extra_line("DISP");
        sim().clear_extra_line("TEST?");

        EXPECT_TRUE(shown.views.empty());
        EXPECT_EQ(frmConfig_().lblVoltage(0).Caption(), "unchanged");
        // Every run set aside and followed by its board test, for the span of readings.
        const std::vector<modsim::FrameRecord> log = sim().frames();
        const int tests = int(frames().count("TEST?"));
        EXPECT_GT(tests, 3);
        EXPECT_EQ(disp_frames().size(), 17 * tests);
        ASSERT_FALSE(log.empty());
        EXPECT_GE(log.back().ms - log.front().ms, Step_Keeper::Out_Of_Step_Span_Ms - 500);
        ASSERT_EQ(answers_.msgboxes.size(), 1u);
        EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(148));
        EXPECT_EQ(Program_State.Connected, vb::False);
    }
}

// A module whose board test gets only other frames' replies answers, out of step: told at once.
TEST_F(PollTest, ABoardTestAnsweredOutOfStepEndsTheReadingsAtOnce) {
    sim().set_latency_ms(30);
    sim().set_extra_line("DISP?16", "999", 5, 0);
    sim().set_reply("TEST?", "OK\r");
    poll_until([] { return false; });
    sim().clear_extra_line("DISP?16");
    EXPECT_EQ(disp_frames().size(), 17);
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(148));
}

TEST_F(PollTest, CyclesThroughTheChannelsAndShowsTheReadings) {
    with_channels([](modsim::StatusChannels& c) {
        c.pin(1, words(909, 848));
        c.pin(2, 100000);
        c.pin(3, 90061);
        c.pin(8, words(0, 672));
        c.pin(11, words(610, 0));
        c.pin(13, 1u << 6);  // ticks, autonomous mode
        c.pin(9, 1000);
        return 0;
    });
    // The status bar's total time as the running readings show it (cleared once they end).
    QString total_time;
    poll_until([&] {
        total_time = frmConfig_().staKrx->Panels(5).Text();
        return disp_frames().size() >= 40;
    });

    const QStringList frames = disp_frames();
    ASSERT_GE(frames.size(), 40);
    for (int i = 0; i < frames.size(); ++i)
        ASSERT_EQ(frames[i], "DISP?" + QString::number((i + 1) % 17)) << i;
    EXPECT_TRUE(answers_.msgboxes.empty());
    EXPECT_NE(Program_State.Connected, vb::False);

    frmConfig& w = frmConfig_();
    EXPECT_EQ(w.lblTemperature(0).Caption(), "20.0");
    EXPECT_EQ(w.lblTemperature(1).Caption(), "0.0");
    EXPECT_EQ(w.lblRPMReading->Caption(), "600.0");
    EXPECT_EQ(w.lblIdlPulses->Caption(), "10.0");
    EXPECT_EQ(w.lblIdlTime(0).Caption(), "001:01:01:01");
    EXPECT_EQ(w.lblVoltage(0).Caption(), "12.49");
    EXPECT_EQ(w.lblVAINP(3).Caption(), "12.00");
    EXPECT_EQ(total_time, "000:00:00:16");  // ticks, after channel 13
    EXPECT_EQ(w.staKrx->Panels(5).Text(), "");  // the readings ended
}

TEST_F(PollTest, MovingValuesReachTheWindow) {
    // Left alone the simulated module's counters run: two readings a second apart differ (each
    // run shown before the next one's first frame).
    poll_until([&] { return disp_frames().size() >= 18; });
    const QString first = frmConfig_().lblIdlTime(0).Caption();
    sim().clear_frames();
    modTime::Wait_Milliseconds(1100);
    poll_until([&] { return disp_frames().size() >= 18; });
    EXPECT_FALSE(first.isEmpty());
    EXPECT_NE(frmConfig_().lblIdlTime(0).Caption(), first);
}

TEST_F(PollTest, SeventeenEmptyRepliesEndThePollWithMessage21) {
    sim().set_fault(modsim::Fault::NoReply);
    poll_until([] { return false; });
    EXPECT_EQ(disp_frames().size(), 17);
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(21));
    EXPECT_EQ(Program_State.Connected, vb::False);
    EXPECT_FALSE(Module_Serial_Control().PortOpen());
    EXPECT_EQ(modKestrelOn::Module_Status().Empty_Replies, 0);
}

TEST_F(PollTest, SixteenEmptyRepliesThenAnAnswerKeepThePollGoing) {
    sim().set_fault(modsim::Fault::NoReply, 0, 16);
    poll_until([&] { return disp_frames().size() >= 16 + 20; });
    EXPECT_GE(disp_frames().size(), 36);
    EXPECT_TRUE(answers_.msgboxes.empty());
    EXPECT_NE(Program_State.Connected, vb::False);
    EXPECT_EQ(modKestrelOn::Module_Status().Empty_Replies, 0);
}

TEST_F(PollTest, FailedSendsCountLikeEmptyReplies) {
    // The port closes under the poll while the link still counts as up: every send fails at
    // once. The poll ends with message 21 instead of running on.
    QTimer::singleShot(50, [] { Module_Serial_Control().setPortOpen(false); });
    poll_until([] { return false; });
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(21));
    EXPECT_EQ(Program_State.Connected, vb::False);
}

TEST_F(PollTest, VanishedDeviceShowsMessage124AndClosesThePort) {
    QTimer::singleShot(50, [this] { sim().disconnect_now(); });
    poll_until([] { return false; });
    ASSERT_GE(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(124));
    for (const auto& m : answers_.msgboxes) EXPECT_NE(m.prompt, prompt_of(21));
    EXPECT_EQ(Program_State.Connected, vb::False);
    EXPECT_FALSE(Module_Serial_Control().PortOpen());
}

TEST_F(PollTest, CounterSixNotRunningIsReset) {
    with_channels([](modsim::StatusChannels& c) {
        c.model().counter6_unset = true;
        return 0;
    });
    frmConfig_().lblIdlTime(5).setCaption("unchanged");
    poll_until([&] { return disp_frames().size() >= 18; });
    EXPECT_TRUE(sim().frame_texts().contains("EIDL6"));
    EXPECT_EQ(with_channels([](modsim::StatusChannels& c) { return c.counter6_resets(); }), 1);
    EXPECT_EQ(frmConfig_().lblIdlTime(5).Caption(), "unchanged");
}

TEST_F(PollTest, UndecodableReplyIsListedAndThePollGoesOn) {
    QStringList log;
    modKestrelOn::Set_Interface_Log_Target({[] { return true; }, [&](const QString& l) { log << l; }, [] {}});
    with_channels([](modsim::StatusChannels& c) {
        c.pin_text(4, "-12");
        return 0;
    });
    poll_until([&] { return disp_frames().size() >= 20; });
    modKestrelOn::Clear_Interface_Log_Target();
    EXPECT_TRUE(log.contains("4 : DAT. ERR : -12")) << log.join("\n").toStdString();
    EXPECT_TRUE(answers_.msgboxes.empty());
}

// A command the user runs has the line (the module commands disabled): the readings wait for it,
// and go on once it ends.
TEST_F(PollTest, DisabledCommandsHoldThePoll) {
    modKestrelOn::Enable_Commands(vb::False);
    QTimer::singleShot(300, [&] {
        EXPECT_TRUE(disp_frames().isEmpty());
        EXPECT_TRUE(modKestrelOn::Live_Readings_Running());
        modKestrelOn::Enable_Commands(vb::True);
    });
    poll_until([&] { return disp_frames().size() >= 17; });
    EXPECT_GE(disp_frames().size(), 17);
}

// The poll runs at the module's pace: the channels go back to back, each as soon as the one
// before is answered, and a cycle waits one quiet line at its end. Judged by the simulator's
// frame log: from one cycle's first frame to the next's, at most the cycle's seventeen reply
// times and two time-outs, with a little time per frame for this program's turn (the median of
// several cycles, so that a busy machine's pause does not count). A time-out's wait after each
// reply would take more than seventeen time-outs.
TEST_F(PollTest, ACycleTakesItsReplyTimesAndOneQuietLine) {
    constexpr int Latency_Ms = 10;
    sim().set_latency_ms(Latency_Ms);
    poll_until([&] { return disp_frames().size() >= 8 * 17 + 1; });
    std::vector<int64_t> starts;
    for (const modsim::FrameRecord& f : sim().frames())
        if (f.frame == "DISP?1") starts.push_back(f.ms);
    ASSERT_GE(starts.size(), 8u);
    std::vector<int64_t> cycles;
    for (size_t i = 1; i < starts.size(); ++i) cycles.push_back(starts[i] - starts[i - 1]);
    std::sort(cycles.begin(), cycles.end());
    const int64_t median = cycles[cycles.size() / 2];
    const int timeout = clsCommunicationProcess::Reply_Timeout("DISP?1");
    EXPECT_LE(median, 17 * (Latency_Ms + 5) + 2 * timeout) << "time-out " << timeout;
    EXPECT_GE(median, 17 * Latency_Ms);
    EXPECT_TRUE(answers_.msgboxes.empty());
}
