#pragma once
// A module simulator on COM1, connected through the configuration window's port: the starting
// point of the tests that drive the link windows (calibration, firmware, status poll).
#include "link/line_owner.h"
#include "module_sim/sim_runner.h"
#include "platform/port.h"
#include "platform/forms/dialogs.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace testenv {

// Simulator options for quick tests: no line model, a 0.2 ms reply turnaround.
modsim::Options fast_sim_options();

// The English prompt of message `number`.
QString prompt_of(int number);

// While it lives, the live readings a command starts end within 10 ms: the tests that judge a
// command's own frames see none of theirs.
class Poll_Stopper {
public:
    Poll_Stopper();
    ~Poll_Stopper();

private:
    QTimer timer_;
};

// While it lives, the screens give the line to `user` whatever they show (the tests that run the
// live readings without a window shown on a page that reads).
class Screens_Give_Line {
public:
    explicit Screens_Give_Line(Line_User user) : rule_(user) {}

private:
    line_owner::Screens_Rule_Override rule_;
};

// Starts the live readings and lets the window loop run until `until` holds (looked at every
// 5 ms), the readings end by themselves, or `limit_ms` passes; then ends them. True when they
// ended by themselves.
bool Run_Live_Readings(const std::function<bool()>& until, int limit_ms = 20000);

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
