#pragma once
// The RF edition's whole program against the simulated RF master and its fleet, on the fake
// clock of the RF engine's tests: the simulator, the fleet, the clock and the scan's pump that a
// test sets up, and their end in the order they need (the scan stopped before the windows go, the
// simulator's thread before the clock it calls into).
#include "startup/startup_support.h"
#include "rf_engine/rf_engine_support.h"

#include "module_sim/rf_fleet.h"
#include "module_sim/sim_runner.h"
#include "rf/engine/clsRFControlsSetup.h"

#include <memory>

namespace startup_test {

template <class Base = ::testing::Test>
class Fleet_Start_Test : public Flushing_Test<Base> {
protected:
    void TearDown() override {
        if (pump_) pump_->stop();
        RFControlsSetup().Stop_Current_RF_Activity();
        Flushing_Test<Base>::TearDown();
        sim_.sim().stop();  // its thread calls into the fleet and the fake clock
        rftest::FakeTime::uninstall();
    }

    Edition_Scope edition_scope_{EditionKind::RF};
    modsim::SimRunner sim_;
    std::unique_ptr<modsim::Fleet> fleet_;
    std::unique_ptr<rftest::FakeTime> time_;
    std::unique_ptr<rftest::ScanPump> pump_;
};

}  // namespace startup_test
