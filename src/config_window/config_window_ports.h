#pragma once
// The ports that lower folders declare and the configuration window implements, registered at
// start-up.
class Config_Window_Port;
class Message_Box_Placement_Port;
class Module_Status_View_Port;
class Port_Setup_View_Port;
class RF_Panel_View_Port;
class Transfer_Progress_Port;

namespace config_window_ports {

// Registers the window as the configuration window port (config/config_window_port.h), the
// transfers' progress (link/transfer_progress_port.h), the status poll's view
// (link/module_status_view_port.h), the port set-up's view (link/port_setup_view_port.h), the
// placing of message boxes (shell/message_box_placement_port.h) and the RF activities' view
// (rf/engine/rf_panel_view_port.h), and as the host of the RF panel's controls
// (RFPanel::Set_Host_Form).
void Register();

// The window's implementations of those ports (config_window_port.cpp, with Register).
Config_Window_Port& Window_Port();
Transfer_Progress_Port& Progress_Port();
Module_Status_View_Port& Status_View_Port();
Message_Box_Placement_Port& Placement_Port();
// The port set-up's view (port_setup_view.cpp).
Port_Setup_View_Port& Setup_View_Port();
// The RF activities' view on the RF panel (rf_panel_view.cpp).
RF_Panel_View_Port& RF_Panel_View();

}  // namespace config_window_ports
