// The configuration window's build time: the design-time form, the run-time control factory and
// the window's set-up, shown offscreen (median of several builds), and the standard edition's
// cold start from the process's start to its shown main window (no module, first start).
//
//     bench_window [builds]        last line: build_ms B controls N
#include "bench_common.h"

#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "platform/forms/forms.h"
#include "platform/globals.h"
#include "shell/modKestrelOn_startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Milliseconds since this process started (from /proc: its start in clock ticks since boot).
double ms_since_process_start() {
    QFile stat("/proc/self/stat"), uptime("/proc/uptime");
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) return -1;
    const QByteArray s = stat.readAll();
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20) return -1;
    const double start_s = fields[19].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double now_s = uptime.readAll().split(' ').value(0).toDouble();
    return (now_s - start_s) * 1000.0;
}

void settle(QApplication& app) {
    for (int i = 0; i < 3; ++i) app.processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Run_Root root;
    qputenv("KESTRELON_PORTS", "");  // no module: the start-up makes no connection
    QApplication app(argc, argv);
    const int builds = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 10;

    // Cold start of the standard edition to its shown configuration window.
    set_edition(EditionKind::Standard);
    double cold_ms = -1;
    {
        forms::ScriptedAnswerer answers;
        answers.push_input("ABC");  // the first start's client code
        modKestrelOn::Bind_Life_Cycle_Events();
        try {
            frmConfig& config = frmConfig_();
            settle(app);
            if (config.Visible()) cold_ms = ms_since_process_start();
        } catch (const modKestrelOn::Program_End&) {
            std::fprintf(stderr, "the program ended during start-up\n");
            return 1;
        }
    }
    reset_globals_for_tests();

    // The window alone: design-time form, factory, set-up, shown.
    std::vector<double> times;
    int controls = 0;
    for (int i = 0; i < builds; ++i) {
        QElapsedTimer t;
        t.start();
        frmConfig& f = frmConfig_();
        f.Load();
        Program_State.Initialising = vb::True;
        FormCtrl1().Init_Application();
        FormCtrl1().Setup_Application();
        f.Bind_Runtime_Events();
        Program_State.Initialising = vb::False;
        f.Show();
        settle(app);
        times.push_back(t.nsecsElapsed() / 1e6);
        controls = static_cast<int>(f.Controls().size());
        reset_globals_for_tests();
        settle(app);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("cold start to the shown window (standard edition): %.0f ms (target 1000)\n", cold_ms);
    std::printf("window builds: %d, fastest %.1f ms, median %.1f ms, slowest %.1f ms (target 300)\n", builds,
                times.front(), median, times.back());
    std::printf("build_ms %.1f controls %d\n", median, controls);
    return 0;
}
