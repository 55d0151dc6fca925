#pragma once
// The configuration window as a test builds it by hand: a plain window whose life-cycle events
// are only its own part (no start-up on creation, no exit sequence on close). The test
// environment registers it before every test; a test that runs the program's whole start-up
// registers the program's life cycle instead (modKestrelOn::Bind_Life_Cycle_Events).
#include "config_window/frmConfig_lifecycle.h"

namespace test_support {

class Plain_Window_Life_Cycle final : public Config_Window_Life_Cycle {
public:
    void Initialize(frmConfig&) override {}
    void Load(frmConfig&) override {}
    void GotFocus(frmConfig&) override {}
    void QueryUnload(frmConfig&, int&, int) override {}
    void Unload(frmConfig&, int&) override {}
};

// Registers the plain life cycle as the configuration window's.
void Use_Plain_Life_Cycle();

}  // namespace test_support
