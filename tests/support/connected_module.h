#pragma once
// A module simulator on COM1, connected through the configuration window's port: the starting
// point of the tests that drive the link windows (calibration, firmware, status poll).
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testenv {

// Simulator options for quick tests: no line model, a 0.2 ms reply turnaround.
modsim::Options fast_sim_options();

// The English prompt of message `number`.
QString prompt_of(int number);

class ConnectedModuleTest : public ::testing::Test {
protected:
    // Loads the configuration window and connects its port to the simulator. A fatal failure
    // when the simulator did not start or the module did not answer: a subclass's SetUp calls
    // this first and returns on HasFatalFailure().
    void SetUp() override;
    // Closes the port and lets queued window work (paints, deferred deletions) run while the
    // windows still exist; a subclass unloads its own window before calling this.
    void TearDown() override;

    modsim::Simulator& sim() { return run_.sim(); }
    // The frames the simulator received since it last cleared them, as text.
    QStringList frames();

    modsim::SimRunner run_{fast_sim_options()};
    forms::ScriptedAnswerer answers_;  // every message box answered OK
};

}  // namespace testenv
