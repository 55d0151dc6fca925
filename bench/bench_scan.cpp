// bench_scan: one wake-up scan cycle over a fleet of N vehicles behind the simulated RF master
// (57600-baud line model, 1 ms turnaround), in real time. Every vehicle needs its first reading;
// one in ten is keyless (two wake-up runs before its reading). Measures the scan's own work per
// step: the step's wall time less its time on the link (commands put on the line, reply waits,
// the pauses of a wake-up, the radio confirmation of a vehicle new to the page). The step that ends the idle files update, which
// writes every vehicle's idle file, is reported on its own, and so are the status list writes
// (made from their own timer, at most every 2 s). Checks that the cycle lists, reads and stores
// the whole fleet and runs its rescan within the scan period.
// Last line: "step_ms S vehicles N cycle_ok 1", S the longest step's own work in milliseconds
// (wall time: on a loaded machine a step the processor was taken from counts in full).
//
//   bench_scan [--vehicles N] [--period S] [--key S]
#include "bench_common.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "module_sim/rf_fleet.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "platform/serial/serial_control.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "rf/clsRFControlsSetup.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/modRFProcess_files.h"
#include "rf/rf_globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    const bench::Run_Root root;
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int vehicles = 200, period = 60, key = 30;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--vehicles") vehicles = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--period") period = args[i + 1].toInt();
        else if (args[i] == "--key") key = args[i + 1].toInt();
    }

    modsim::SimRunner run(bench::line_options(1.0));
    if (!run.ok()) {
        std::fprintf(stderr, "the module simulator did not start\n");
        return 1;
    }
    modsim::Fleet fleet(run.sim());
    for (int i = 0; i < vehicles; ++i) {
        modsim::Fleet_Vehicle v;
        v.number = (i % 3 == 0 ? "BUS " : "V") + QByteArray::number(i + 1);
        v.status = i % 10 == 9 ? 0 : 1;
        fleet.add_vehicle(v);
    }
    SerialControl& com = frmConfig_().comKRX;
    com.setCommPort(1);
    com.setPortOpen(true);
    if (!com.PortOpen()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(run.path()));
        return 1;
    }
    CommunicationProcess().Load_MSComm(com);
    forms::ScriptedAnswerer answers;
    Program_State.Connected = vb::True;
    Current_Client.Client_Code = "KRX";
    modRFProcess::Use_Local_Folder_Paths();
    modRFProcess::Create_Vehicle_List_File();
    RFPanel::Init_Application();
    Module_RF_Block.RFEN = 1;
    Module_RF_Block.RFNP = 1;
    Module_RF_Block.RFAD.Vehicle_Number = 1;
    Repeater_Count = 0;
    Repeater_Controls_Loaded = vb::True;
    clsRFControlsSetup& rf = RFControlsSetup();
    rf.RF_Scan_Times(0, static_cast<int16_t>(period));
    rf.RF_Scan_Times(1, static_cast<int16_t>(key));

    std::printf("bench_scan: %d vehicles (%d keyless), period %d s, key %d s, %d baud\n", vehicles, vehicles / 10, period,
                key, bench::Line_Baud);
    QElapsedTimer wall;
    wall.start();
    if (rf.Activating_RF_Wakeup_Scan() != 0 || !rf.RF_WakeupScan_Status()) {
        std::fprintf(stderr, "the scan did not start\n");
        return 1;
    }
    std::vector<double> step_ms;
    double update_ms = 0;
    uint64_t seen = rf.Steps_Run;
    bool pausing = false;
    int64_t rescan_done_ms = -1;
    while (rf.RF_WakeupScan_Status() && rf.Scan_State_Snapshot().Cycle_Number < 2) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        const auto s = rf.Scan_State_Snapshot();
        if (rf.Steps_Run != seen) {
            seen = rf.Steps_Run;
            const double ms = static_cast<double>(rf.Last_Step_Work_Us) / 1000.0;
            // The step that ends the files update's pause writes every idle file.
            if (pausing && s.Busy_Until == 0) update_ms = std::max(update_ms, ms);
            else step_ms.push_back(ms);
        }
        pausing = s.Busy_Until != 0;
        if (rescan_done_ms < 0 && s.Scan_State == 5 && s.Rescan_Index >= s.Rescan_Count && s.Cycle_Number == 1)
            rescan_done_ms = wall.elapsed();
        if (wall.elapsed() > (period + 30) * 1000LL) break;
    }
    const double cycle_s = wall.elapsed() / 1000.0;
    rf.Stop_Current_RF_Activity();

    int stored = 0;
    for (const auto& v : fleet.vehicles()) {
        const QStringList lines = textfile::read_lines(modRFProcess::Idle_File_Name(QString::fromLatin1(v.number))).value_or(QStringList());
        stored += lines.size() == 2 ? 1 : 0;
    }
    std::sort(step_ms.begin(), step_ms.end());
    const double max_ms = step_ms.empty() ? 0 : step_ms.back();
    const double p50 = step_ms.empty() ? 0 : step_ms[step_ms.size() / 2];
    const bool in_period = rescan_done_ms >= 0 && rescan_done_ms <= period * 1000LL;
    const bool cycle_ok = stored == vehicles && in_period;
    const double p99 = step_ms.empty() ? 0 : step_ms[step_ms.size() * 99 / 100];
    const double p999 = step_ms.empty() ? 0 : step_ms[step_ms.size() * 999 / 1000];
    const auto over_1ms = std::count_if(step_ms.begin(), step_ms.end(), [](double ms) { return ms >= 1.0; });
    std::printf("steps %zu, own work per step: median %.3f ms, 99th percentile %.3f ms, 99.9th %.3f ms, max %.3f ms; "
                "%ld steps of 1 ms or more; idle files update %.1f ms\n",
                step_ms.size(), p50, p99, p999, max_ms, static_cast<long>(over_1ms), update_ms);
    std::printf("status list writes %llu (written at most every 2 s, at the files update and at the stop), longest %.1f ms\n",
                static_cast<unsigned long long>(rf.Status_List_Writes), rf.Max_Status_List_Write_Us / 1000.0);
    std::printf("readings %zu, idle files with their reading %d of %d, rescan done at %.1f s of a %d s period, cycle %.1f s\n",
                fleet.readings().size(), stored, vehicles, rescan_done_ms / 1000.0, period, cycle_s);
    com.setPortOpen(false);
    Singleton<clsCommunicationProcess>::release();
    forms::release_instance<frmConfig>();
    std::printf("step_ms %.3f vehicles %d cycle_ok %d\n", max_ms, vehicles, cycle_ok ? 1 : 0);
    return 0;
}
