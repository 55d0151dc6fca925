#include "apps/modKestrelOn_startup.h"

#include "config_window/frmConfig.h"

namespace modKestrelOn {

namespace {

class Program_Life_Cycle_Port final : public Config_Window_Life_Cycle {
public:
    void Initialize(frmConfig& f) override { f.Initialize_Event(); }
    void Load(frmConfig& f) override { f.Load_Event(); }
    void GotFocus(frmConfig& f) override { f.GotFocus_Event(); }
    void QueryUnload(frmConfig& f, int& Cancel, int UnloadMode) override { f.QueryUnload_Event(Cancel, UnloadMode); }
    void Unload(frmConfig& f, int& Cancel) override { f.Unload_Event(Cancel); }
};

}  // namespace

Config_Window_Life_Cycle& Program_Life_Cycle() {
    static Program_Life_Cycle_Port port;
    return port;
}

void Bind_Life_Cycle_Events() { Register_Config_Life_Cycle(Program_Life_Cycle()); }

}  // namespace modKestrelOn
