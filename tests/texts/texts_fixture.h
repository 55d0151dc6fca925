#pragma once
// The configuration window set up as start-up leaves it before the first language selection:
// design form, run-time controls, first layout and the handlers of the run-time controls.
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "support/config_window_support.h"

inline frmConfig& Set_Up_Config_Window() {
    Release_Startup_Window();
    return Startup_Window();
}

inline void Tear_Down_Config_Window() {
    Release_Startup_Window();
    Flush_Released_Widgets();
}
