// The configuration window's build time: the design-time form, the run-time control factory and
// the window's set-up, shown offscreen (median of several builds), and the standard edition's
// cold start from the process's start to its shown main window (no module, first start). Then,
// on the shown window of the RF edition, the two things users do all day: a tab change as a
// click on the strip makes it (the mouse-down with its change test, the selection, the focus
// event with the page analysis, and the layout of the new tab, drawn), over every tab, and a
// switch between the standard and the partner charger screen (both ways, drawn); medians of
// several rounds.
//
//     bench_window [builds]        last line: build_ms B tab_ms T screen_ms S controls N
#include "bench_common.h"

#include "apps/modKestrelOn_ports.h"
#include "apps/modKestrelOn_startup.h"
#include "link/default_image.h"
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_lifecycle.h"
#include "editions/edition.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/globals.h"
#include "shell/modKestrelOn_startup.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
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

double median_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// The configuration window of the current edition, built and shown as the start-up leaves it.
frmConfig& shown_window(QApplication& app) {
    Current_Config = modKestrelOn::Default_Config_Image();  // as the start-up leaves it
    Program_State.Initialising = vb::True;
    frmConfig& f = Build_Config_Window();
    cFormProcess().Update_RF_Application_View(vb::B(edition().RF_Display));
    Program_State.Initialising = vb::False;
    f.Show();
    settle(app);
    return f;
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
        Register_Program_Ports();
        try {
            modKestrelOn::Run_Startup();
            frmConfig& config = frmConfig_();
            settle(app);
            if (config.Visible()) cold_ms = ms_since_process_start();
        } catch (const modKestrelOn::Program_End&) {
            std::fprintf(stderr, "the program ended during start-up\n");
            return 1;
        }
    }
    reset_globals_for_tests();
    // From here on the windows are built by hand.

    // The window alone: design-time form, factory, set-up, shown.
    std::vector<double> times;
    int controls = 0;
    for (int i = 0; i < builds; ++i) {
        QElapsedTimer t;
        t.start();
        Program_State.Initialising = vb::True;
        frmConfig& f = Build_Config_Window();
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

    // Tab changes and screen switches on the shown window of the RF edition (six tabs).
    set_edition(EditionKind::RF);
    std::vector<double> tab_times, screen_times;
    int tabs = 0;
    {
        forms::ScriptedAnswerer answers;  // no box may wait for a person
        frmConfig& f = shown_window(app);
        QApplication::setActiveWindow(f.window());
        settle(app);
        tabs = f.tabConfig->TabCount();
        auto* bar = qobject_cast<QTabBar*>(f.tabConfig->widget());
        if (!bar) {
            std::fprintf(stderr, "the tab strip has no tab bar\n");
            return 1;
        }
        for (int round = 0; round < builds; ++round) {
            for (int tab = 1; tab <= tabs; ++tab) {
                const int next = tab % tabs + 1;  // every tab entered from the one before it
                const QPoint at = bar->tabRect(next - 1).center();
                QElapsedTimer t;
                t.start();
                QTest::mouseClick(bar, Qt::LeftButton, {}, at);
                settle(app);
                tab_times.push_back(t.nsecsElapsed() / 1e6);
                // The click must have gone the whole way: selected, and the page analysed.
                if (f.tabConfig->SelectedIndex() != next || cFormProcess().curTabConfig != next) {
                    std::fprintf(stderr, "a click on tab %d left tab %d selected and tab %d laid out\n", next,
                                 f.tabConfig->SelectedIndex(), int(cFormProcess().curTabConfig));
                    return 1;
                }
            }
            for (bool partner : {true, false}) {
                QElapsedTimer t;
                t.start();
                Program_State.Priority_Mode = vb::B(partner);
                if (partner)
                    FormCtrl1().Show_Valdrin_Config_Charger();
                else
                    FormCtrl1().Show_Standard_Config();
                settle(app);
                screen_times.push_back(t.nsecsElapsed() / 1e6);
            }
        }
        Program_State.Priority_Mode = vb::False;
        reset_globals_for_tests();
        settle(app);
    }
    const double tab_median = median_of(tab_times), screen_median = median_of(screen_times);
    std::printf("cold start to the shown window (standard edition): %.0f ms (target 1000)\n", cold_ms);
    std::printf("window builds: %d, fastest %.1f ms, median %.1f ms, slowest %.1f ms (target 300)\n", builds,
                times.front(), median, times.back());
    std::printf("tab changes: %d over %d tabs, fastest %.1f ms, median %.1f ms, slowest %.1f ms (target 30)\n",
                static_cast<int>(tab_times.size()), tabs, *std::min_element(tab_times.begin(), tab_times.end()),
                tab_median, *std::max_element(tab_times.begin(), tab_times.end()));
    std::printf("screen switches: %d, fastest %.1f ms, median %.1f ms, slowest %.1f ms (target 30)\n",
                static_cast<int>(screen_times.size()), *std::min_element(screen_times.begin(), screen_times.end()),
                screen_median, *std::max_element(screen_times.begin(), screen_times.end()));
    std::printf("build_ms %.1f tab_ms %.1f screen_ms %.1f controls %d\n", median, tab_median, screen_median, controls);
    return 0;
}
