#include "config_window/clsCollectProcess.h"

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

clsCollectProcess::clsCollectProcess() {
    // A new collect process starts without remembered temperature counts.
    tab_binding::Forget_Shown_Counts();
    Init_Option_Defaults();
}

// ---- Whole record ---------------------------------------------------------------------------

// The window's controls exist: the form is loaded and the run-time controls are created. Before
// that (programs and tests that transfer images without the window) the record last shown is
// what the tabs hold.
bool clsCollectProcess::Window_Ready() const {
    return forms::instance_exists<frmConfig>() && Singleton<clsFormCtrl1>::exists() &&
           FormCtrl1().chkAntivolNoInput != nullptr;
}
