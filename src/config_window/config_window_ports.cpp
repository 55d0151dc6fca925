/*
 * Hands the window's port objects to the registries through which the lower folders reach it.
 */
#include "config_window/config_window_ports.h"

#include "config/config_window_port.h"
#include "config_window/frmConfig.h"
#include "link/module_status_view_port.h"
#include "link/transfer_progress_port.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "shell/message_box_placement_port.h"

namespace config_window_ports {

void Register() {
    Register_Config_Window_Port(Window_Port());
    Register_Transfer_Progress_Port(Progress_Port());
    Register_Module_Status_View_Port(Status_View_Port());
    Register_Message_Box_Placement_Port(Placement_Port());
    // A function rather than the form itself, so registering does not create the window;
    // frmConfig_() does that on first use.
    RFPanel::Set_Host_Form([]() -> forms::Form& { return frmConfig_(); });
}

}  // namespace config_window_ports
