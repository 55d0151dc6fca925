// bench_scan: one wake-up scan cycle of the RF edition over a fleet of N vehicles, measured from
// outside the scan.
//
// What runs is the program's own start-up, as the RF edition's main() runs it: the settings file
// (scan period and key duration), the client file and the PAN address file are on disk in a
// fresh program root; the module simulator runs as its own process (kestrelon-modsim --fleet,
// line model 57600 baud) as the RF master of two PANs (one repeater, so the scan's repeater
// tests run) with the fleet behind it, every Kth vehicle keyless, none read before. The start-up
// connects, checks the RF network, builds the vehicle page and the status list, starts the RF
// display's timers and the wake-up scan; nothing here drives the scan.
//
// Measured over the first cycle (from its start to the start of the second), in real time:
//   stall_ms  the longest gap between two ticks of a 1 ms timer on the window thread: how long
//             the window's event loop stopped turning at worst (reply waits turn it);
//   cpu_pct   the program's processor time (user and system) over the cycle's wall time.
// A 1 ms timer costs a few percent of a core by itself, so the two are measured in two copies
// of the same run going side by side: this process carries the 1 ms timer and gives stall_ms;
// a child copy (--cpu-only, with its own program root, instance scope and simulator) carries none
// and gives cpu_pct. The simulators are processes of their own and count in neither.
// The machine's own share of stall_ms shows beside it: a third process, an empty window loop
// with the same 1 ms timer and nothing else, runs over the same time and reports its longest
// gap (machine_stall_ms: the scheduler and the other processes' load, no program at all).
// Then the scan is stopped and every vehicle's idle file must hold its reading: its header and
// one line for that vehicle (cycle_ok 1, in both copies). The last line printed is
//   stall_ms S cpu_pct P vehicles N cycle_ok C silent_turn_ms T
// with silent_turn_ms T the pace of the silent list turns: the median time from an
// "RFLS" the master left unanswered to the next "RFLS" (from the simulator's frame log), which
// must stay within 10 % of the list turn's reply time-out (printed beside it). The exit status
// is 1 when cycle_ok is 0 or that pace is off. The cycle runs in real time (no fake clock: a
// fake one would shorten the wall time the processor time is divided by), so a run lasts about
// the scan period plus the start-up. A file write waits for the disk (each is flushed before it
// replaces the old file), so the disk's latency shows in stall_ms; the longest status list write
// is printed beside it, and so are the longest gaps with what the scan was doing around them.
// The program roots lie in the system's temporary folder: TMPDIR chooses the disk.
//
//   bench_scan [--vehicles N] [--keyless-every K] [--period S] [--key S] [--pans P]
#include "bench_common.h"

#include "apps/modKestrelOn_exit.h"
#include "apps/modKestrelOn_ports.h"
#include "apps/modKestrelOn_startup.h"
#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/command_catalogue.h"
#include "module_sim/rf_master.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFSubs.h"
#include "shell/frmInfo2.h"
#include "shell/modKestrelOn_startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <sys/resource.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The reference: an empty window loop ticking every millisecond for `seconds`.
int run_reference_probe(int argc, char** argv, int seconds) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QElapsedTimer since_tick;
    int64_t max_gap_us = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (since_tick.isValid()) max_gap_us = std::max<int64_t>(max_gap_us, since_tick.nsecsElapsed() / 1000);
        since_tick.start();
    });
    probe.start();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("machine_stall_ms %.1f\n", max_gap_us / 1000.0);
    return 0;
}

double process_cpu_s() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

QString vehicle_number(int i) { return QStringLiteral("V%1").arg(i); }

// The program's files as an installation holding these settings has them.
bool write_program_files(int period, int key, int pans) {
    QDir().mkpath(paths::app_folder());
    QDir().mkpath(paths::sub_folder("Temp"));
    General_Settings settings = modKestrelOn::Default_General_Settings();
    RF_Scan_Times = {static_cast<int16_t>(period), static_cast<int16_t>(key)};
    Client_Info client;
    client.Client_Code = QStringLiteral("KRX");
    client.Data_Folder = paths::sub_folder("Data");
    client.Export_Folder = paths::sub_folder("ExportData");
    client.Root_Folder = paths::company_folder();
    client.Config_Folder = paths::sub_folder("ConfigData");
    return modKRXFiling::Write_General_Settings(settings) && modKRXFiling::Write_Client_File(client) &&
           modRFSubs::Save_PAN_Address_File(modsim::master_block(pans));
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--reference-probe") return run_reference_probe(argc, argv, QByteArray(argv[i + 1]).toInt());
    const bench::Run_Root root;
    const bool cpu_only = [&] {
        for (int i = 1; i < argc; ++i)
            if (QByteArray(argv[i]) == "--cpu-only") return true;
        return false;
    }();
    set_edition(EditionKind::RF);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int vehicles = 200, keyless_every = 10, period = 60, key = 30, pans = 2;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        const int v = args[i + 1].toInt();
        if (args[i] == "--vehicles") vehicles = std::max(1, v);
        else if (args[i] == "--keyless-every") keyless_every = std::max(0, v);
        else if (args[i] == "--period") period = v;
        else if (args[i] == "--key") key = v;
        else if (args[i] == "--pans") pans = std::clamp(v, 1, 16);
    }

    // The copy that measures the processor time, started first so that both cycles overlap, and
    // the machine's reference probe over about the same time.
    QProcess cpu_copy, reference;
    if (!cpu_only) {
        cpu_copy.setProcessChannelMode(QProcess::SeparateChannels);
        cpu_copy.start(QCoreApplication::applicationFilePath(), args.mid(1) << "--cpu-only");
        if (!cpu_copy.waitForStarted(10000)) {
            std::fprintf(stderr, "the processor time copy did not start\n");
            return 1;
        }
        reference.start(QCoreApplication::applicationFilePath(),
                        {"--reference-probe", QString::number(std::max(period, 10) + 10)});
    }

    // The simulator logs every frame it receives, with its time.
    const QString frame_log = QDir(root.path()).filePath("frames.log");
    qputenv("KESTRELON_SIM_LOG", frame_log.toLocal8Bit());
    modsim::SimProcess sim;
    if (!sim.start(QCoreApplication::applicationDirPath() + "/kestrelon-modsim", {"--fleet"})) {
        std::fprintf(stderr, "the module simulator did not start\n");
        return 1;
    }
    bool fleet_ok = sim.control(QStringLiteral("rfmaster %1").arg(pans)) == "OK";
    int keyless = 0;
    for (int i = 1; i <= vehicles && fleet_ok; ++i) {
        const bool has_key = keyless_every == 0 || i % keyless_every != 0;
        keyless += has_key ? 0 : 1;
        fleet_ok = sim.control(QStringLiteral("add %1 key=%2").arg(vehicle_number(i)).arg(has_key ? 1 : 0)) == "OK";
    }
    if (!fleet_ok || !write_program_files(period, key, pans)) {
        std::fprintf(stderr, "the fleet or the program's files could not be set up\n");
        return 1;
    }
    qputenv("KESTRELON_PORTS", sim.port_path().toLocal8Bit());

    if (!cpu_only)
        std::printf("bench_scan: %d vehicles (%d keyless), %d PANs, settings period %d s, key %d s, %d baud\n", vehicles,
                keyless, pans, period, key, bench::Line_Baud);
    // Any message box of the start-up is answered and listed: none is expected.
    forms::ScriptedAnswerer answers;
    Register_Program_Ports();  // the program's exit among them
    try {
        modKestrelOn::Run_Startup();  // the RF edition's start-up, as its program runs it
    } catch (const modKestrelOn::Program_End&) {
        std::fprintf(stderr, "the program ended during its start-up\n");
        return 1;
    }
    for (const auto& call : answers.msgboxes) std::printf("message shown: %s\n", qPrintable(call.prompt));
    clsRFControlsSetup& rf = RFControlsSetup();
    if (!rf.RF_WakeupScan_Status()) {
        std::fprintf(stderr, "the start-up did not start the wake-up scan\n");
        return 1;
    }
    std::printf("scan times in use: period %d s, key %d s\n", RF_Scan_Times[0], RF_Scan_Times[1]);

    // The 1 ms probe. The measured span begins at the first tick that sees cycle 1 under way.
    QEventLoop loop;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(cpu_only ? 100 : 1);
    QElapsedTimer wall, since_tick;
    double cpu_start = 0, cpu_s = 0, wall_s = 0;
    int64_t max_gap_us = 0;
    bool measuring = false;
    // The longest gaps, with where the cycle was (ms into it) and what the scan did around them.
    struct Gap {
        int64_t us, at_ms;
        QString before, after;
    };
    std::vector<Gap> gaps;
    auto phase = [&rf] {
        const auto s = rf.Scan_State_Snapshot();
        QString text = QStringLiteral("state %1").arg(static_cast<int>(s.Scan_State));
        if (s.Files_Updating) text += " files update";
        if (s.First_Wake_Phase || s.Second_Wake_Phase) text += " wake phase";
        if (s.Dead_Period_Logged) text += " dead period";
        if (rf.Step_Running()) text += " in a step";
        return text;
    };
    QString last_phase;
    const int64_t limit_ms = (static_cast<int64_t>(RF_Scan_Times[0]) + 60) * 1000;
    QElapsedTimer overall;
    overall.start();
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const int cycle = rf.Scan_State_Snapshot().Cycle_Number;
        if (!measuring) {
            if (cycle < 1) return;
            measuring = true;
            cpu_start = process_cpu_s();
            wall.start();
            since_tick.start();
            return;
        }
        const int64_t gap_us = since_tick.nsecsElapsed() / 1000;
        max_gap_us = std::max(max_gap_us, gap_us);
        if (gap_us >= 8000) gaps.push_back({gap_us, wall.elapsed(), last_phase, phase()});
        last_phase = phase();
        since_tick.start();
        if (cycle >= 2 || !rf.RF_WakeupScan_Status() || overall.elapsed() > limit_ms) {
            cpu_s = process_cpu_s() - cpu_start;
            wall_s = static_cast<double>(wall.nsecsElapsed()) / 1e9;
            probe.stop();
            loop.quit();
        }
    });
    probe.start();
    loop.exec();
    const bool whole_cycle = rf.RF_WakeupScan_Status() && rf.Scan_State_Snapshot().Cycle_Number >= 2;
    rf.Stop_Current_RF_Activity();

    int stored = 0;
    const QString header = QString::fromUtf8("VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC DÉLAI;ARRÊT;EN MARCHE;VERSION");
    QStringList missing;
    for (int i = 1; i <= vehicles; ++i) {
        const QString v = vehicle_number(i);
        const QStringList lines = textfile::read_lines(modRFProcess::Idle_File_Name(v)).value_or(QStringList());
        const bool ok = lines.size() == 2 && lines[0] == header && lines[1].section(';', 0, 0) == v &&
                        lines[1].split(';').size() == 9;
        stored += ok ? 1 : 0;
        if (!ok && missing.size() < 10) missing << v;
    }
    const QString readings = sim.control(QStringLiteral("readings"));
    const double cpu_pct = wall_s > 0 ? 100.0 * cpu_s / wall_s : 0;
    const bool cycle_ok = whole_cycle && stored == vehicles;
    std::printf("cycle 1: %.1f s wall, %.2f s processor; %s; steps %llu; status list writes %llu (longest %.1f ms)\n",
                wall_s, cpu_s, whole_cycle ? "ended in a new cycle" : "did not end",
                static_cast<unsigned long long>(rf.Steps_Run), static_cast<unsigned long long>(rf.Status_List_Writes),
                rf.Max_Status_List_Write_Us / 1000.0);
    std::printf("readings answered by the fleet %s; idle files holding their reading %d of %d%s%s\n", qPrintable(readings),
                stored, vehicles, missing.isEmpty() ? "" : "; missing: ", qPrintable(missing.join(' ')));

    std::sort(gaps.begin(), gaps.end(), [](const Gap& a, const Gap& b) { return a.us > b.us; });
    for (size_t i = 0; i < std::min<size_t>(cpu_only ? 0 : gaps.size(), 8); ++i)
        std::printf("gap %.1f ms at %.1f s: %s -> %s\n", gaps[i].us / 1000.0, gaps[i].at_ms / 1000.0,
                    qPrintable(gaps[i].before), qPrintable(gaps[i].after));

    // The program's own exit, as a user's close of the RF display runs it.
    bool exit_done = false;
    modKestrelOn::Set_Exit_Completed_Handler([&] { exit_done = true; });
    QTimer::singleShot(0, [] { frmRFShow_().Unload(forms::vbFormControlMenu); });
    QElapsedTimer exit_wait;
    exit_wait.start();
    while (!exit_done && exit_wait.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::release_instance<frmInfo2>();
    forms::release_instance<frmRFShow>();
    forms::release_instance<frmConfig>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sim.stop();
    if (cpu_only) {
        std::printf("cpu_pct %.2f cycle_ok %d\n", cpu_pct, cycle_ok ? 1 : 0);
        return cycle_ok ? 0 : 1;
    }

    // The pace of the silent list turns and of the repeater tests, from the frame log: two
    // "RFLS" in a row at least half a time-out apart are a turn the master left unanswered.
    const int turn_timeout = command_catalogue::Reply_Timeout(QStringLiteral("RFLS0"), pans - 1);
    std::vector<int64_t> turns, tests;
    {
        int64_t last_list = -1, last_test = -1;
        for (const QString& line : textfile::read_lines(frame_log).value_or(QStringList())) {
            const int blank = line.indexOf(' ');
            if (blank <= 0) continue;
            const int64_t ms = line.left(blank).toLongLong();
            const QString frame = line.mid(blank + 1);
            if (frame.startsWith("RFLS") && last_list >= 0 && ms - last_list >= turn_timeout / 2) turns.push_back(ms - last_list);
            if (frame == "RFDT" && last_test >= 0) tests.push_back(ms - last_test);
            last_list = frame.startsWith("RFLS") ? ms : -1;
            if (frame == "RFDT") last_test = ms;
        }
    }
    auto median = [](std::vector<int64_t> v) -> double {
        if (v.empty()) return -1;
        std::sort(v.begin(), v.end());
        return static_cast<double>(v[v.size() / 2]);
    };
    const double silent_turn_ms = median(turns);
    const bool pace_ok = silent_turn_ms > 0 && std::abs(silent_turn_ms - turn_timeout) <= 0.1 * turn_timeout;
    std::printf("silent list turns %zu, median %.0f ms, their reply time-out %d ms%s; repeater tests every %.0f ms (median of %zu)\n",
                turns.size(), silent_turn_ms, turn_timeout, pace_ok ? "" : " (more than 10 % off)", median(tests),
                tests.size());

    // The copy without the 1 ms timer: its processor time is the program's.
    cpu_copy.waitForFinished(static_cast<int>(limit_ms + 60000));
    const QStringList copy_lines =
        QString::fromLocal8Bit(cpu_copy.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QStringList result = copy_lines.isEmpty() ? QStringList() : copy_lines.last().split(' ');
    const bool copy_ok = result.size() == 4 && result[0] == "cpu_pct" && result[3] == "1";
    const double program_cpu_pct = result.size() == 4 ? result[1].toDouble() : -1;
    for (const QString& line : copy_lines.mid(0, std::max<qsizetype>(0, copy_lines.size() - 1)))
        if (line.startsWith("cycle 1") || line.startsWith("readings")) std::printf("copy without the 1 ms timer: %s\n", qPrintable(line));
    std::printf("this copy, with the 1 ms timer: processor %.2f %% of the cycle\n", cpu_pct);
    reference.waitForFinished(60000);
    const QString machine = QString::fromLocal8Bit(reference.readAllStandardOutput()).trimmed();
    std::printf("%s (an empty window loop beside the run: the machine's own longest gap)\n",
                machine.isEmpty() ? "machine_stall_ms ?" : qPrintable(machine));
    std::printf("stall_ms %.1f cpu_pct %.2f vehicles %d cycle_ok %d silent_turn_ms %.0f\n", max_gap_us / 1000.0,
                program_cpu_pct, vehicles, cycle_ok && copy_ok ? 1 : 0, silent_turn_ms);
    std::fflush(stdout);
    return cycle_ok && copy_ok && pace_ok ? 0 : 1;
}
