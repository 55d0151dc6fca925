// Times the whole-image download and upload against the module simulator with its 57600-baud
// line model and a fixed module turnaround, and compares them with the modeled wire time: for
// every exchange, the frame and its reply (each with its CR) at 10 bits per byte, plus the
// turnaround. The upload's prescribed wake-up pauses (200 ms after each "WKUP") and the wait for
// a quiet line after a transfer's last reply (the last frame's reply time-out: a line more after
// it would show the replies out of step) are counted apart: the figure compared is the measured
// time without them, and the ratio with the quiet-line waits is printed before it.
//
//   bench_transfer [--turnaround MS] [--rounds N]
//
// Prints one line per direction and per round, then "ratio with the quiet-line waits R", and last
// "ratio R": the measured time of both directions (pauses and quiet-line waits taken out) over
// their modeled wire time.
#include "bench_common.h"
#include "config/config_image.h"
#include "link/default_image.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "module_sim/module_sim.h"
#include "module_sim/param_store.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "platform/singleton.h"
#include "link/module_serial.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kDownloadExchanges = 24 + 7 + 4 * 26 + 33 + 176 + 3 + 21 + 13;  // 381
constexpr int kUploadExchanges = 8 + 5 + 4 * 26 + 35 + 181 + 4 + 22 + 13;     // 372
constexpr double kWakeUpPauseMs = 200.0;

struct Model {
    int exchanges = 0;
    int wake_ups = 0;
    double wire_ms = 0;  // bytes on the line plus the turnaround
};

// The reply the simulator gives to a frame, for the byte count of the model: the parameter
// store's answer, else the simulator's own commands.
QByteArray reply_of(modsim::Simulator& sim, const QByteArray& frame) {
    return sim.with_lock([&]() -> QByteArray {
        const modsim::Options& o = sim.options_locked();
        if (frame == "TEST?") return "DONE";
        if (frame == "HVER?") return QByteArray::number(o.hver);
        if (frame == "OVER?") return QByteArray::number(o.over);
        if (frame == "WKUP") return o.set_reply;
        if (modsim::ParamStore* s = modsim::param_store(sim))
            if (auto r = s->answer(frame, o.set_reply, o.unknown_reply, INT64_MAX / 2)) return *r;
        return o.unknown_reply;
    });
}

Model model_of(modsim::Simulator& sim, double turnaround_ms) {
    Model m;
    for (const QByteArray& f : sim.frame_texts()) {
        ++m.exchanges;
        if (f == "WKUP") ++m.wake_ups;
        const QByteArray reply = reply_of(sim, f);
        m.wire_ms += bench::wire_ms(double(f.size() + 1 + reply.size() + 1)) + turnaround_ms;
    }
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Run_Root root;
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    double turnaround_ms = 1.0;
    int rounds = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--turnaround") turnaround_ms = args[i + 1].toDouble();
        else if (args[i] == "--rounds") rounds = std::max(1, args[i + 1].toInt());
    }

    modsim::SimRunner run(bench::line_options(turnaround_ms));
    if (!bench::open_module_link(run)) return 1;
    SerialControl& com = Module_Serial_Control();
    forms::ScriptedAnswerer answers;  // no message box may stop the run
    // A transfer runs from the configuration window, loaded long before: its loading (the first
    // progress bar asks for it) is no part of a transfer's time.
    forms::instance<frmConfig>().Load();
    Current_Config = modKestrelOn::Default_Config_Image();

    std::printf("bench_transfer: %d baud, turnaround %.2f ms, %d rounds\n", bench::Line_Baud, turnaround_ms,
                rounds);
    double measured_total = 0, model_total = 0, quiet_total = 0;
    bool counts_ok = true;
    for (int r = 1; r <= rounds; ++r) {
        run.sim().clear_frames();
        QElapsedTimer t;
        double quiet_before = CommunicationProcess().Quiet_Wait_Ms();
        t.start();
        const Transferred<Config_Image> read = DULoad().Download_All();
        const Config_Image& image = read.value;
        const double down_ms = t.nsecsElapsed() / 1e6;
        const double down_quiet_ms = CommunicationProcess().Quiet_Wait_Ms() - quiet_before;
        const Model down = model_of(run.sim(), turnaround_ms);
        if (!read.result.read_whole) {
            std::fprintf(stderr, "download failed (%d failures, %d frames)\n", read.result.failures,
                         int(run.sim().frame_count()));
            return 1;
        }
        Current_Config = image;

        run.sim().clear_frames();
        quiet_before = CommunicationProcess().Quiet_Wait_Ms();
        t.restart();
        (void)DULoad().Upload_All(image);
        const double up_ms = t.nsecsElapsed() / 1e6;
        const double up_quiet_ms = CommunicationProcess().Quiet_Wait_Ms() - quiet_before;
        const Model up = model_of(run.sim(), turnaround_ms);
        const double pauses_ms = up.wake_ups * kWakeUpPauseMs;

        counts_ok = counts_ok && down.exchanges == kDownloadExchanges &&
                    up.exchanges == kUploadExchanges;
        std::printf("round %d download: %d exchanges (prescribed %d), measured %.1f ms, "
                    "quiet-line wait %.1f ms, modeled %.1f ms, ratio %.3f\n",
                    r, down.exchanges, kDownloadExchanges, down_ms, down_quiet_ms, down.wire_ms,
                    (down_ms - down_quiet_ms) / down.wire_ms);
        std::printf("round %d upload: %d exchanges (prescribed %d), %d wake-up pauses of %.0f ms, "
                    "measured %.1f ms, quiet-line wait %.1f ms, without pauses and wait %.1f ms, "
                    "modeled %.1f ms, ratio %.3f\n",
                    r, up.exchanges, kUploadExchanges, up.wake_ups, kWakeUpPauseMs, up_ms, up_quiet_ms,
                    up_ms - pauses_ms - up_quiet_ms, up.wire_ms, (up_ms - pauses_ms - up_quiet_ms) / up.wire_ms);
        measured_total += down_ms + up_ms - pauses_ms - down_quiet_ms - up_quiet_ms;
        quiet_total += down_quiet_ms + up_quiet_ms;
        model_total += down.wire_ms + up.wire_ms;
    }
    com.setPortOpen(false);
    Singleton<clsDULoad>::release();
    Singleton<clsCommunicationProcess>::release();
    forms::release_instance<frmConfig>();  // before the application object goes
    std::printf("exchanges as prescribed: %s\n", counts_ok ? "yes" : "NO");
    std::printf("ratio with the quiet-line waits %.3f\n", (measured_total + quiet_total) / model_total);
    std::printf("ratio %.3f\n", measured_total / model_total);
    std::fflush(stdout);
    return counts_ok ? 0 : 2;
}
