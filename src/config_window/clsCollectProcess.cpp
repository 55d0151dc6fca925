#include "config_window/clsCollectProcess.h"

#include "link/default_image.h"
#include "config/modKestrelOn_units.h"
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "config_window/tab_binding.h"
#include "platform/singleton.h"

clsCollectProcess& CollectProcess() { return Singleton<clsCollectProcess>::get(); }
void Release_CollectProcess() { Singleton<clsCollectProcess>::release(); }
bool Config_Show_Running() {
    return Singleton<clsCollectProcess>::exists() && CollectProcess().Show_Running();
}

clsCollectProcess::clsCollectProcess() { Init_Option_Defaults(); }

// ---- Whole record ---------------------------------------------------------------------------

// The window's controls exist: the form is loaded and the run-time controls are created. Before
// that (programs and tests that transfer images without the window) the record last shown is
// what the tabs hold.
bool clsCollectProcess::Window_Ready() const {
    return forms::instance_exists<frmConfig>() && Singleton<clsFormCtrl1>::exists() &&
           FormCtrl1().chkAntivolNoInput != nullptr;
}

void clsCollectProcess::Init_Option_Defaults() {
    PO_Store.fill(modKestrelOn::Default_Pulse_Output_Block());
    Alarm_Store.fill(modKestrelOn::Default_Alarm_Block());
    LED_Option_Store.fill(1);
    LED_Cond_Off_Store.fill(0);
    Climate_Store.fill(modKestrelOn::Default_Climate_Block());
    FID_Delay_Store.fill(5);
    STP_Delay_Store.fill(1000);
    Timer_Delay_Store.fill(0);
    Timer_Mode_Store.fill(0);
    Keyless_Option_Store.fill(1);
    Keyless_Blink_Store.fill(0);
    Pulse_IGN_Delay_Store.fill(5);
    Ext_Keyless_Option_Store.fill(1);
    Ext_Keyless_Blink_Store.fill(0);
    Ext_Boost_Delay_Store.fill(30);
    Pulse_IGN_Outputs = 0;
    Pulse_IGN_Active_Modes = 0;
    Relay_Idle_Store.fill(modKestrelOn::Default_Idle_Block());
}
