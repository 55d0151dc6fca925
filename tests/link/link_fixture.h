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
#include <chrono>
#include <memory>
#include <thread>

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
        written_base_ = Transport_State.Frames_Written;
        received_base_ = frames_received();
        return run->sim(0);
    }
    void open(int port = 1) {
        com->setCommPort(port);
        com->setPortOpen(true);
    }
    modsim::Simulator& sim(int i = 0) { return run->sim(i); }
    // Frames the simulator received, once every frame the program wrote has reached one of the
    // simulators (on a busy machine the line can still hold the last one when its send returns).
    QList<QByteArray> frames(int i = 0) {
        const uint64_t written = Transport_State.Frames_Written - written_base_;
        for (int waited = 0; frames_received() - received_base_ < written && waited < 3000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the simulator's own thread
        return run->sim(i).frame_texts();
    }
    uint64_t frames_received() const {
        uint64_t n = 0;
        for (int i = 0; run && i < run->count(); ++i) n += run->sim(i).frames_received();
        return n;
    }
    uint64_t written_base_ = 0, received_base_ = 0;

    void relay(bool on) {
        RF_Vehicle_Link.Connected = on ? -1 : 0;
        RF_Vehicle_Link.Relay_Count = on ? 1 : 0;
    }
};

}  // namespace
