#pragma once
// A module simulator on COM1, connected through the configuration window's port: the starting
// point of the tests that drive the link windows (calibration, firmware, status poll).
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

namespace testenv {

// Simulator options for quick tests: no line model, a 0.2 ms reply turnaround.
modsim::Options fast_sim_options();

// The English prompt of message `number`.
QString prompt_of(int number);

// While it lives, every live status poll ends at its next turn (the RF hold flag is raised every
// 10 ms), so that a command whose handler runs the poll returns with the link still up.
class Poll_Stopper {
public:
    Poll_Stopper();
    ~Poll_Stopper();

private:
    QTimer timer_;
};

class ConnectedModuleTest : public ::testing::Test {
protected:
    // Loads the configuration window and connects its port to the simulator. A fatal failure
    // when the simulator did not start or the module did not answer: a subclass's SetUp calls
    // this first and returns on HasFatalFailure().
    void SetUp() override;
    // Closes the port and lets queued window work (paints, deferred deletions) run while the
    // windows still exist; a subclass unloads its own window before calling this.
    void TearDown() override;

    // A module that answers the idle acquisition's first questions as vehicle V100 installed on
    // 2010-01-01 12:30 (NSER? and INDA?0 to 6), with client "ABC"'s data folder ready.
    void Set_Up_Vehicle_V100();

    modsim::Simulator& sim() { return run_.sim(); }
    // The frames the simulator received since it last cleared them, as text.
    QStringList frames();

    modsim::SimRunner run_{fast_sim_options()};
    forms::ScriptedAnswerer answers_;  // every message box answered OK
};

}  // namespace testenv
