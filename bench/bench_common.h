#pragma once
// Shared by the bench programs (each bench/*.cpp is a program of its own, hence a header): the
// line model the measured times are compared with, and the environment a run starts in.
#include "apps/modKestrelOn_ports.h"
#include "link/clsCommunicationProcess.h"
#include "link/module_serial.h"
#include "module_sim/module_sim.h"
#include "module_sim/sim_runner.h"

#include <cstdio>

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace bench {

// The module's line: 57600 baud, 10 bits a byte (start, 8 data, stop).
constexpr int Line_Baud = 57600;
constexpr int Bits_Per_Byte = 10;

// Milliseconds that `bytes` take on the line.
constexpr double wire_ms(double bytes) { return bytes * Bits_Per_Byte * 1000.0 / Line_Baud; }

// A simulator paced by the line model, answering after `turnaround_ms`.
inline modsim::Options line_options(double turnaround_ms) {
    modsim::Options o;
    o.baud = Line_Baud;
    o.latency_ms = turnaround_ms;
    return o;
}

// The module link opened on the simulator `run` started: the program's serial control on COM1,
// handed to the transport. False (said on stderr) when the simulator or the port did not open.
inline bool open_module_link(modsim::SimRunner& run) {
    if (!run.ok()) {
        std::fprintf(stderr, "the module simulator did not start\n");
        return false;
    }
    SerialControl& com = Module_Serial_Control();
    com.setCommPort(1);
    com.setPortOpen(true);
    if (!com.PortOpen()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(run.path()));
        return false;
    }
    CommunicationProcess().Load_MSComm(com);
    return true;
}

// Offscreen Qt unless a platform is named, a temporary program root ($KESTRELON_ROOT) removed
// at the end, and an instance scope of the run's own ($KESTRELON_INSTANCE_SCOPE), so that a
// copy of the program running on the machine is not taken for this one; the program's ports
// registered as the program registers them. Made before the application object, and outlives it.
class Run_Root {
public:
    Run_Root() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("KESTRELON_ROOT", dir_.path().toLocal8Bit());
        qputenv("KESTRELON_INSTANCE_SCOPE", "bench:" + dir_.path().toLocal8Bit());
        Register_Program_Ports();
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace bench
