#include "config_window/config_window_ports.h"

#include "config/config_window_port.h"
#include "config_window/frmConfig.h"
#include "rf/clsRFControlsSetup_panel.h"

namespace config_window_ports {

void Register() {
    Register_Config_Window_Port(Window_Port());
    RFPanel::Set_Host_Form([]() -> forms::Form& { return frmConfig_(); });
}

}  // namespace config_window_ports
