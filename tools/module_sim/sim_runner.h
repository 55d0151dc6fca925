#pragma once
// RAII helpers for tests and tools that need a module on a serial port.
//
//   modsim::SimRunner run;                  // one simulator with every handler, as COM1
//   modsim::SimRunner run(opts, 3);         // three simulators as COM1..COM3
//   run.layout({-1, 0, -1, 1});             // COM1 none, COM2 sim 0, COM3 none, COM4 sim 1
//   run.sim().set_latency_ms(80);           // change options at run time
//
// The constructor starts the simulators (each on its own thread) and points $KESTRELON_PORTS at
// their paths; the destructor stops them and restores the variable's previous value.
#include "module_sim/module_sim.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace modsim {

class SimRunner {
public:
    explicit SimRunner(Options options = {}, int count = 1, bool install_handlers = true);
    ~SimRunner();
    SimRunner(const SimRunner&) = delete;
    SimRunner& operator=(const SimRunner&) = delete;

    bool ok() const { return ok_; }  // every simulator started
    int count() const { return static_cast<int>(sims_.size()); }
    Simulator& sim(int i = 0) { return *sims_.at(static_cast<size_t>(i)); }
    QString path(int i = 0) const { return sims_.at(static_cast<size_t>(i))->port_path(); }

    // COM n+1 -> simulator entries[n]; -1 leaves that COM number without a device.
    void layout(const std::vector<int>& entries);
    // $KESTRELON_PORTS set to these entries as they are (paths or empty).
    static void set_ports(const QStringList& entries);

private:
    std::vector<std::unique_ptr<Simulator>> sims_;
    QByteArray saved_ports_;
    bool had_ports_ = false;
    bool ok_ = true;
};

// The simulator program `kestrelon-modsim` started as a child process; its port path is read
// from the "PORT <path>" line. Stopped (terminated, then killed) on destruction.
class SimProcess {
public:
    SimProcess() = default;
    ~SimProcess();
    // program: path of kestrelon-modsim; false when it did not print its port within timeout.
    bool start(const QString& program, const QStringList& args = {}, int timeout_ms = 10000);
    void stop();
    QString port_path() const { return path_; }
    // With --fleet: sends one control command line (rf_fleet.h) and returns the simulator's
    // one-line answer ("" when none came within timeout_ms).
    QString control(const QString& command, int timeout_ms = 5000);
    QProcess& process() { return proc_; }

private:
    QProcess proc_;
    QString path_;
};

}  // namespace modsim
