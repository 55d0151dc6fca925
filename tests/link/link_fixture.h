#pragma once
// Shared set-up of the link tests: simulators on real pseudo-terminals behind $KESTRELON_PORTS,
// the serial control attached to the transport and the manual path, and a capture of the
// interface log.
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "editions/edition.h"
#include "link/clsCommunicationProcess.h"
#include "link/modCommunication.h"
#include "module_sim/sim_runner.h"
#include "platform/clock.h"
#include "platform/serial/serial_control.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LinkFixture : public ::testing::Test {
protected:
    std::unique_ptr<modsim::SimRunner> run;
    std::unique_ptr<SerialControl> com;
    QStringList log;  // interface log lines

    void SetUp() override {
        set_edition(EditionKind::RF);
        LanguageProcess().Select_Language(0);
        modKestrelOn::Interface_Log_Target t;
        t.visible = [] { return true; };
        t.add = [this](const QString& s) { log << s; };
        t.clear = [this] { log.clear(); };
        modKestrelOn::Set_Interface_Log_Target(t);
    }
    void TearDown() override {
        modKestrelOn::Clear_Interface_Log_Target();
        com.reset();
        run.reset();
        set_edition(EditionKind::RF);
    }
    // Starts `count` simulators as COM1..COMcount.
    modsim::Simulator& start(modsim::Options o = {}, int count = 1) {
        run = std::make_unique<modsim::SimRunner>(o, count);
        EXPECT_TRUE(run->ok());
        com = std::make_unique<SerialControl>();
        CommunicationProcess().Load_MSComm(*com);
        modCommunication::Attach_Comm_Control(*com);
        return run->sim(0);
    }
    void open(int port = 1) {
        com->setCommPort(port);
        com->setPortOpen(true);
    }
    modsim::Simulator& sim(int i = 0) { return run->sim(i); }
    // Frames the simulator received, without the given ones.
    QList<QByteArray> frames(int i = 0) { return run->sim(i).frame_texts(); }
    void relay(bool on) {
        RF_Vehicle_Link.Connected = on ? -1 : 0;
        RF_Vehicle_Link.Relay_Count = on ? 1 : 0;
    }
};

}  // namespace
