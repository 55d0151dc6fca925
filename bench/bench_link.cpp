// bench_link: sequential query/reply exchanges through the command transport against the
// module simulator (a separate process, 57600-baud line model on, no reply latency).
// Reports the time each exchange adds over its modeled wire time, and the CPU time this
// program spends while exchanging. Last line: "added_ms A", A the median added time per
// exchange in milliseconds.
//
//   bench_link [--exchanges N] [--sim PATH]
#include "bench_common.h"
#include "link/clsCommunicationProcess.h"
#include "module_sim/install_all.h"
#include "module_sim/sim_runner.h"
#include "platform/serial/serial_control.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// User plus system time of the whole process so far, in seconds. RUSAGE_SELF takes in every thread
// but no child process, which is why the simulator's place matters to the figure. Only the
// difference of two calls is used.
double cpu_seconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// Nearest-rank percentile, with p from 0 to 1. The vector is taken by value, so sorting leaves the
// caller's order alone. With 1000 values, p 0.5 gives index 500, 0.9 gives 899 (899.6 cut down)
// and 1.0 gives 999, the maximum. An empty vector gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int exchanges = 1000;
    QString sim_path = QCoreApplication::applicationDirPath() + "/kestrelon-modsim";
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        // Text that is no number converts to 0 and so becomes the minimum of 10.
        if (args[i] == "--exchanges") exchanges = std::max(10, args[i + 1].toInt());
        if (args[i] == "--sim") sim_path = args[i + 1];
    }
    // The simulator in its own process, so this program's CPU time is the transport's alone.
    modsim::SimProcess proc;
    // Declared outside the branch that fills it, as the fallback simulator must live through all
    // the exchanges.
    std::unique_ptr<modsim::Simulator> in_process;
    QString port;
    if (QFileInfo(sim_path).isExecutable() &&
        proc.start(sim_path, {"--latency", "0", "--baud", QString::number(bench::Line_Baud)})) {
        port = proc.port_path();
        std::printf("simulator: process %s on %s\n", qPrintable(sim_path), qPrintable(port));
    } else {
        in_process = std::make_unique<modsim::Simulator>(bench::line_options(0));
        modsim::install_all(*in_process);
        if (!in_process->start()) {
            std::fprintf(stderr, "bench_link: cannot start the simulator\n");
            return 1;
        }
        port = in_process->port_path();
        std::printf("simulator: in-process on %s (CPU figures include its thread)\n", qPrintable(port));
    }
    // Must come before port 1 is opened below, which is how the control reaches the simulator's
    // path.
    modsim::SimRunner::set_ports({port});

    SerialControl com;
    com.setCommPort(1);
    com.setPortOpen(true);
    CommunicationProcess().Load_MSComm(com);

    struct Query {
        QString command;
        QString reply;
    };
    // The expected reply serves twice: to check the answer and to size the modeled exchange. HVER?
    // and 2570 make 5 + 1 + 4 + 1 = 11 bytes, about 1.91 ms; OVER? and 5 make 8 bytes, about 1.39
    // ms.
    const Query queries[] = {{"HVER?", "2570"}, {"TEST?", "DONE"}, {"OVER?", "5"}};
    auto wire_ms = [](const Query& q) {
        return bench::wire_ms(double(q.command.size() + 1 + q.reply.size() + 1));  // both CRs
    };

    for (int i = 0; i < 50; ++i) CommunicationProcess().Send_nd_Get("TEST?");  // warm-up

    std::vector<double> total, added;
    // Reserved ahead, so that no reallocation falls inside the span whose CPU time is measured.
    total.reserve(static_cast<size_t>(exchanges));
    added.reserve(static_cast<size_t>(exchanges));
    int failures = 0;
    const double cpu0 = cpu_seconds();
    const auto wall0 = std::chrono::steady_clock::now();
    for (int i = 0; i < exchanges; ++i) {
        const Query& q = queries[i % 3];
        const auto t0 = std::chrono::steady_clock::now();
        const QString reply = CommunicationProcess().Send_nd_Get(q.command);
        const auto t1 = std::chrono::steady_clock::now();
        // Checked after t1, so the comparison is not timed. A failed exchange still enters both
        // lists, and a reply time-out therefore shows in the maximum.
        if (reply != q.reply) ++failures;
        const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        total.push_back(ms);
        added.push_back(ms - wire_ms(q));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    // Both clocks are read before the port closes, which keeps the closing out of the figures. The
    // loop's own bookkeeping is in them.
    const double cpu = cpu_seconds() - cpu0;
    com.setPortOpen(false);

    std::printf("exchanges          %d (wrong or missing replies: %d)\n", exchanges, failures);
    // This is the figure of the first query only; the added times use each query's own size.
    std::printf("wire per exchange  %.3f ms (modeled, %d baud, %d bits per byte)\n", wire_ms(queries[0]),
                bench::Line_Baud, bench::Bits_Per_Byte);
    std::printf("total  median %.3f  p90 %.3f  max %.3f ms\n", percentile(total, 0.5), percentile(total, 0.9),
                percentile(total, 1.0));
    std::printf("added  median %.3f  p90 %.3f  max %.3f ms\n", percentile(added, 0.5), percentile(added, 0.9),
                percentile(added, 1.0));
    std::printf("cpu                %.1f %% of one core (%.3f s CPU in %.3f s)\n", 100.0 * cpu / wall, cpu, wall);
    // The median, so that a few exchanges delayed by the machine do not move the result.
    std::printf("added_ms %.3f\n", percentile(added, 0.5));
    return failures == 0 ? 0 : 1;
}
