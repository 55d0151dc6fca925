/*
 * Runs simulators for tests, either inside the process or as a child program. The in-process
 * runner publishes the port paths through an environment variable and puts the old value back at
 * the end. The child variant reads the port from the first output line, then exchanges single
 * lines for control.
 */
#include "module_sim/sim_runner.h"

#include "module_sim/install_all.h"

#include <QElapsedTimer>

namespace modsim {

SimRunner::SimRunner(Options options, int count, bool install_handlers) {
    // Kept apart from the value, because an unset variable and an empty one both read as empty.
    had_ports_ = qEnvironmentVariableIsSet("KESTRELON_PORTS");
    saved_ports_ = qgetenv("KESTRELON_PORTS");
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        auto sim = std::make_unique<Simulator>(options);
        if (install_handlers) install_all(*sim);
        // A simulator that fails to start still keeps its entry, so indexes and COM numbers stay
        // aligned.
        if (!sim->start()) ok_ = false;
        paths << sim->port_path();
        sims_.push_back(std::move(sim));
    }
    set_ports(paths);
}

SimRunner::~SimRunner() {
    for (auto& s : sims_) s->stop();
    if (had_ports_) qputenv("KESTRELON_PORTS", saved_ports_);
    else qunsetenv("KESTRELON_PORTS");
}

void SimRunner::layout(const std::vector<int>& entries) {
    QStringList out;
    // An index out of range becomes an empty entry, which holds its COM position.
    for (int e : entries) out << ((e >= 0 && e < count()) ? path(e) : QString());
    set_ports(out);
}

void SimRunner::set_ports(const QStringList& entries) {
    qputenv("KESTRELON_PORTS", entries.join(',').toLocal8Bit());
}

SimProcess::~SimProcess() { stop(); }

bool SimProcess::start(const QString& program, const QStringList& args, int timeout_ms) {
    // Keeps error output out of the lines parsed below.
    proc_.setProcessChannelMode(QProcess::SeparateChannels);
    proc_.start(program, args);
    if (!proc_.waitForStarted(timeout_ms)) return false;
    QElapsedTimer t;
    t.start();
    QByteArray out;
    while (t.elapsed() < timeout_ms) {
        if (proc_.canReadLine()) {
            const QByteArray first = proc_.readLine().trimmed();
            if (!first.startsWith("PORT ")) return false;
            path_ = QString::fromLocal8Bit(first.mid(5));
            return true;
        }
        // Checked after canReadLine(), so a line printed just before the child exits is still
        // read.
        if (proc_.state() != QProcess::Running) return false;
        proc_.waitForReadyRead(100);
    }
    return false;
}

QString SimProcess::control(const QString& command, int timeout_ms) {
    proc_.write(command.toLocal8Bit() + '\n');
    proc_.waitForBytesWritten(timeout_ms);
    QElapsedTimer t;
    t.start();
    // The next line is taken as the answer, so send one command at a time.
    while (!proc_.canReadLine()) {
        if (proc_.state() != QProcess::Running || t.elapsed() >= timeout_ms) return {};
        proc_.waitForReadyRead(100);
    }
    return QString::fromLocal8Bit(proc_.readLine().trimmed());
}

void SimProcess::stop() {
    if (proc_.state() == QProcess::NotRunning) return;
    proc_.closeWriteChannel();
    proc_.terminate();
    // Waits after each attempt, so the child can exit by itself before it is killed.
    if (!proc_.waitForFinished(3000)) {
        proc_.kill();
        proc_.waitForFinished(3000);
    }
}

}  // namespace modsim
