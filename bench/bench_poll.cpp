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
#include "link/modKestrelOn_status.h"
#include "link/module_status_view_port.h"
#include "platform/port.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Counts the replies the poll shows, and shows nothing.
class Counted_View : public Module_Status_View_Port {
public:
    Counted_View() : over_(Module_Status_View_Slot(), *this) {}
    void Show_Module_Status(const Module_Status_View&) override { ++shown; }
    int shown = 0;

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
    Counted_View view;

    // The model: each channel's frame and reply on the line, plus the turnaround.
    double model_ms = 0;
    for (int c = 0; c < Channels; ++c) {
        const QString frame = "DISP?" + QString::number(c);
        const QString reply = CommunicationProcess().Send_nd_Get(frame);
        model_ms += bench::wire_ms(double(frame.size() + 1 + reply.size() + 1)) + Turnaround_Ms;
    }
    const double timeout_ms = clsCommunicationProcess::Reply_Timeout(QStringLiteral("DISP?1"));

    std::vector<double> cycle_ms;
    int failures = 0;
    int shown_per_cycle = -1;  // the replies a cycle shows (channels with something to show)
    for (int k = 0; k < cycles; ++k) {
        const int shown_before = view.shown;
        const auto t0 = Clock::now();
        for (int turn = 0; turn < Channels; ++turn)
            if (modKestrelOn::Reading_Module_Status() != 0) ++failures;
        cycle_ms.push_back(ms_since(t0));
        // Every cycle shows as much as the first: none is set aside on a clean link.
        const int shown = view.shown - shown_before;
        if (shown_per_cycle < 0) shown_per_cycle = shown;
        if (shown == 0 || shown != shown_per_cycle) ++failures;
    }

    // The module falls silent: the poll gives up after a whole cycle of empty replies.
    run.sim().set_fault(modsim::Fault::NoReply);
    const auto t0 = Clock::now();
    int code = 0;
    int turns = 0;
    while (code == 0 && turns < 10 * Channels) {
        code = modKestrelOn::Reading_Module_Status();
        ++turns;
    }
    const double silent_ms = ms_since(t0);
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
