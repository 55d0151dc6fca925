#include "support/connected_module.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "shell/modErrInfo.h"
#include "link/module_serial.h"

#include <QCoreApplication>

namespace testenv {

modsim::Options fast_sim_options() {
    modsim::Options o;
    o.baud = 0;
    o.latency_ms = 0.2;
    return o;
}

Poll_Stopper::Poll_Stopper() {
    QObject::connect(&timer_, &QTimer::timeout, [] { RF_Communication_Stopped = vb::True; });
    timer_.start(10);
}

Poll_Stopper::~Poll_Stopper() { timer_.stop(); }

QString prompt_of(int number) { return modErrInfo::Message_For(number, 0).Prompt; }

void ConnectedModuleTest::SetUp() {
    ASSERT_TRUE(run_.ok());
    frmConfig& w = frmConfig_();
    w.Load();
    CommunicationProcess().Load_MSComm(Module_Serial_Control());
    SetupComm().Initialize_General_Communication(&w, &Module_Serial_Control(), 1);
    SetupComm().set_COMM_Port(1);
    SetupComm().Setup_Communication(false);
    ASSERT_NE(Program_State.Connected, vb::False);
}

void ConnectedModuleTest::TearDown() {
    if (Module_Serial_Control().PortOpen()) Module_Serial_Control().setPortOpen(false);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList ConnectedModuleTest::frames() {
    QStringList out;
    for (const QByteArray& f : sim().frame_texts()) out << QString::fromLatin1(f);
    return out;
}

}  // namespace testenv
