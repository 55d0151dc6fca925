#include "support/connected_module.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "link/modKestrelOn_status.h"
#include "platform/clock.h"
#include "shell/modErrInfo.h"
#include "link/module_serial.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace testenv {

modsim::Options fast_sim_options() {
    modsim::Options o;
    o.baud = 0;
    o.latency_ms = 0.2;
    // A module keeps its own pace whatever the computer does: the simulator's thread goes ahead
    // of the busy loops, so the times its frame log gives (when a frame arrived, when its reply
    // began) are the line's and not a busy machine's.
    o.high_priority = true;
    return o;
}

Poll_Stopper::Poll_Stopper() {
    QObject::connect(&timer_, &QTimer::timeout, [] { modKestrelOn::Stop_Live_Readings(); });
    timer_.start(10);
}

bool Run_Live_Readings(const std::function<bool()>& until, int limit_ms) {
    bool ended = false;
    modKestrelOn::Start_Live_Readings([&](modKestrelOn::Poll_End) { ended = true; });
    kclock::wait_until([&] { return ended || until(); }, limit_ms);
    const bool by_themselves = ended;
    modKestrelOn::Stop_Live_Readings();
    return by_themselves;
}

Poll_Stopper::~Poll_Stopper() { timer_.stop(); }

QString prompt_of(int number) { return modErrInfo::Message_For(number, 0).Prompt; }

void ConnectedModuleTest::SetUp() {
    ASSERT_TRUE(run_.ok());
    frmConfig& w = frmConfig_();
    w.Load();
    CommunicationProcess().Load_MSComm(Module_Serial_Control());
    SetupComm().Initialize_General_Communication(&Module_Serial_Control(), 1);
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

void ConnectedModuleTest::Set_Up_Vehicle_V100() {
    Current_Client.Client_Code = "ABC";
    Data_Folder = paths::sub_folder("Data");
    QDir().mkpath(Data_Folder);
    sim().set_reply("NSER?", "V100\r");
    const int inda[] = {2010 & 0xFF, 2010 >> 8, 1, 1, 12, 30, 0};
    for (int i = 0; i < 7; ++i) sim().set_reply("INDA?" + QByteArray::number(i), QByteArray::number(inda[i]) + "\r");
}

}  // namespace testenv
