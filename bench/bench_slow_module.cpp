// A slow module on a busy computer: the whole-image download and upload against a module that
// answers at a half and at three quarters of its reply time-out, with one busy loop per core
// beside the program (so that some replies come past their time-out). Each must be read and
// written whole: a late reply costs its own frame (the link brought back in step, that frame
// asked again), not the transfer. For each run it prints the frames added to those of a clean
// link (the board tests and frames asked again) and the time taken.
//
//   bench_slow_module [--rounds N] [--factors 0.5,0.75] [--no-load]
//
// Last line: "whole R of N, frames added D (download) U (upload)"; exits 0 when every transfer
// was whole and its image exact.
#include "bench_common.h"
#include "../tests/loaded_link/busy_machine.h"
#include "config/config_image.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "link/default_image.h"
#include "link/module_serial.h"
#include "module_sim/param_store.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "platform/singleton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

namespace {

constexpr int kDownloadFrames = 381;
constexpr int kUploadFrames = 372;
constexpr double kReplyTimeoutMs = 144;  // a parameter frame's

// An image whose every value differs from the defaults, as the module would hold it.
Config_Image module_image() {
    Config_Image image = modKestrelOn::Default_Config_Image();
    image.Config.General.NSER = "SLOW-1";
    image.Config.Start.STDU = 33;
    for (Idle_Block& b : image.Config.Idle) b.TIMS = 77;
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Run_Root root;
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    int rounds = 1;
    QList<double> factors{0.5, 0.75};
    bool load = true;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--rounds" && i + 1 < args.size()) rounds = std::max(1, args[++i].toInt());
        else if (args[i] == "--factors" && i + 1 < args.size()) {
            factors.clear();
            for (const QString& f : args[++i].split(',')) factors << f.toDouble();
        } else if (args[i] == "--no-load") load = false;
    }

    modsim::SimRunner run(bench::line_options(1));
    if (!bench::open_module_link(run)) return 1;
    SerialControl& com = Module_Serial_Control();
    forms::ScriptedAnswerer answers;  // no message box may stop the run
    forms::instance<frmConfig>().Load();
    const Config_Image module = module_image();
    Current_Config = modKestrelOn::Default_Config_Image();
    const auto load_module = [&](const Config_Image& image) {
        run.sim().with_lock([&] { return modsim::param_store(run.sim())->load(image), 0; });
    };

    std::unique_ptr<loadtest::Busy_Machine> busy;
    if (load) busy = std::make_unique<loadtest::Busy_Machine>();
    std::printf("bench_slow_module: %d busy loops, %d rounds\n", busy ? busy->loops() : 0, rounds);
    int whole = 0, runs = 0, added_down = 0, added_up = 0;
    for (const double factor : factors) {
        run.sim().set_latency_ms(factor * kReplyTimeoutMs);
        for (int r = 1; r <= rounds; ++r) {
            // Download: the module's image, read whole.
            load_module(module);
            Current_Config = modKestrelOn::Default_Config_Image();
            run.sim().clear_frames();
            QElapsedTimer t;
            t.start();
            const Transferred<Config_Image> down = DULoad().Download_All();
            const Config_Image& read = down.value;
            const double down_ms = t.nsecsElapsed() / 1e6;
            const int down_frames = run.sim().frame_count();
            const bool down_whole = down.result.read_whole && read.Config.General.NSER == module.Config.General.NSER &&
                                    read.Config.Start.STDU == 33 && read.Config.Idle[3].TIMS == 77;
            // Upload: the defaults written whole over the module's image.
            load_module(module);
            run.sim().clear_frames();
            t.restart();
            const Transfer_Result up = DULoad().Upload_All(modKestrelOn::Default_Config_Image());
            const double up_ms = t.nsecsElapsed() / 1e6;
            const int up_frames = run.sim().frame_count();
            const QString number =
                run.sim().with_lock([&] { return modsim::param_store(run.sim())->vehicle_number(); });
            const bool up_whole = up.Whole() &&
                                  number == modKestrelOn::Default_Config_Image().Config.General.NSER.trimmed();
            runs += 2;
            whole += int(down_whole) + int(up_whole);
            added_down += down_frames - kDownloadFrames;
            added_up += up_frames - kUploadFrames;
            std::printf("factor %.2f round %d: download %s, %d frames (+%d), %.0f ms; upload %s, %d frames (+%d), %.0f ms\n",
                        factor, r, down_whole ? "whole" : "NOT WHOLE", down_frames, down_frames - kDownloadFrames, down_ms,
                        up_whole ? "whole" : "NOT WHOLE", up_frames, up_frames - kUploadFrames, up_ms);
        }
    }
    busy.reset();
    com.setPortOpen(false);
    Singleton<clsDULoad>::release();
    Singleton<clsCommunicationProcess>::release();
    forms::release_instance<frmConfig>();
    std::printf("whole %d of %d, frames added %d (download) %d (upload)\n", whole, runs, added_down, added_up);
    std::fflush(stdout);
    return whole == runs ? 0 : 2;
}
