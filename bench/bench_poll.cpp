// bench_poll: the live status poll's pace against the module simulator (57600-baud line model,
// 1 ms module turnaround). A cycle asks the 17 status channels; the model of a cycle asked back
// to back is 17 reply times (each frame and its reply on the line, both CRs, plus the
// turnaround). Its replies are shown once confirmed in step, which costs one reply time-out of
// quiet line per cycle. Then the module falls silent: the time until the poll gives up (message
// 21) against 17 empty replies (17 reply time-outs).
//
//   bench_poll [--cycles N]
//
// Last line: "cycle_ms C model_ms M timeout_ms T silent_ms S": the median cycle, its model, the
// reply time-out and the time to message 21. Exits 0 when the median cycle is at most the model
// plus one time-out (10 % allowed for the machine) and the silent module is given up after at
// most 17 time-outs and a tenth.
#include "bench_common.h"
#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "link/line_owner.h"
#include "link/modKestrelOn_status.h"
#include "link/module_status_view_port.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "platform/port.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <vector>

namespace {

// Counts the replies the readings show, and shows nothing.
class Counted_View : public Module_Status_View_Port {
public:
    Counted_View() : over_(Module_Status_View_Slot(), *this) {}
    void Show_Module_Status(const Module_Status_View&) override {
        ++shown;
        if (on_show) on_show();
    }
    void Show_Readings_Running(bool) override {}
    int shown = 0;
    std::function<void()> on_show;

private:
    ports::Slot<Module_Status_View_Port>::Override over_;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

}  // namespace

int main(int argc, char** argv) {
    const bench::Run_Root root;
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int cycles = 20;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--cycles") cycles = std::max(3, args[i + 1].toInt());

    constexpr double Turnaround_Ms = 1.0;
    constexpr int Channels = 17;
    modsim::SimRunner run(bench::line_options(Turnaround_Ms));
    if (!bench::open_module_link(run)) return 1;
    Program_State.Connected = vb::True;
    ::Commands_Enabled = vb::True;  // no command of the user's holds the line
    Counted_View view;

    // The model: each channel's frame and reply on the line, plus the turnaround.
    double model_ms = 0;
    for (int c = 0; c < Channels; ++c) {
        const QString frame = "DISP?" + QString::number(c);
        const QString reply = CommunicationProcess().Send_nd_Get(frame);
        model_ms += bench::wire_ms(double(frame.size() + 1 + reply.size() + 1)) + Turnaround_Ms;
    }
    const double timeout_ms = clsCommunicationProcess::Reply_Timeout(QStringLiteral("DISP?1"));

    // No window shows a page here: the line is the live readings'.
    const line_owner::Screens_Rule_Override line(Line_User::Live_Readings);
    forms::ScriptedAnswerer answers;  // message 21 at the end, answered OK

    // The readings run from the window loop; a cycle ends when its replies are shown (a burst of
    // shows): the time from one cycle's end to the next's.
    std::vector<double> cycle_ms;
    std::vector<int> shown_in_cycle;
    int failures = 0;
    const auto t_start = Clock::now();
    double last_show = -1000;
    view.on_show = [&] {
        const double now = ms_since(t_start);
        if (now - last_show > 20) {
            cycle_ms.push_back(now);
            shown_in_cycle.push_back(0);
        }
        ++shown_in_cycle.back();
        last_show = now;
    };
    bool ended = false;
    modKestrelOn::Start_Live_Readings([&](modKestrelOn::Poll_End) { ended = true; });
    kclock::wait_until([&] { return ended || static_cast<int>(cycle_ms.size()) > cycles; }, 120000);
    if (ended) ++failures;
    modKestrelOn::Stop_Live_Readings();
    view.on_show = nullptr;
    // Every cycle shows as much as the first: none is set aside on a clean link.
    for (size_t i = 1; i < shown_in_cycle.size(); ++i)
        if (shown_in_cycle[i] != shown_in_cycle[0] || shown_in_cycle[i] == 0) ++failures;
    for (size_t i = cycle_ms.size(); i-- > 1;) cycle_ms[i] -= cycle_ms[i - 1];
    if (!cycle_ms.empty()) cycle_ms.erase(cycle_ms.begin());
    if (static_cast<int>(cycle_ms.size()) < cycles) ++failures;

    // The module falls silent: the readings give up after a whole cycle of empty replies.
    kclock::wait_ms(2 * timeout_ms);
    run.sim().set_fault(modsim::Fault::NoReply);
    int turns_before = run.sim().frame_count();
    ended = false;
    const auto t0 = Clock::now();
    modKestrelOn::Start_Live_Readings([&](modKestrelOn::Poll_End) { ended = true; });
    kclock::wait_until([&] { return ended; }, 60000);
    const double silent_ms = ms_since(t0);
    const int turns = run.sim().frame_count() - turns_before;
    const QStringList prompts = answers.prompts();
    const int code = prompts.contains(modErrInfo::Message_For(21, 0).Prompt) || prompts.contains(modErrInfo::Message_For(21, 1).Prompt) ? 21 : 0;
    if (code != 21) ++failures;

    const double cycle = median(cycle_ms);
    std::printf("cycles             %d, each %d channels (failures: %d)\n", cycles, Channels, failures);
    std::printf("cycle              median %.1f ms, max %.1f ms\n", cycle, *std::max_element(cycle_ms.begin(), cycle_ms.end()));
    std::printf("model              %.1f ms back to back, %.1f ms with one quiet line (time-out %.0f ms)\n", model_ms,
                model_ms + timeout_ms, timeout_ms);
    std::printf("silent module      message %d after %d turns, %.0f ms (17 time-outs: %.0f ms)\n", code, turns, silent_ms,
                Channels * timeout_ms);
    std::printf("cycle_ms %.1f model_ms %.1f timeout_ms %.0f silent_ms %.0f\n", cycle, model_ms, timeout_ms, silent_ms);
    const bool pace = cycle <= 1.1 * (model_ms + timeout_ms);
    const bool silent = silent_ms <= 1.1 * Channels * timeout_ms + model_ms;
    return failures == 0 && pace && silent ? 0 : 1;
}
