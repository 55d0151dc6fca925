/*
 * Hands the RF work's port objects to the layers that declare the ports, so that those layers call
 * it through interfaces alone; each port is served from its Register call on.
 */
#include "rf/display/rf_ports.h"

#include "link/line_owner.h"
#include "link/port_setup_view_port.h"
#include "link/transfer_rf_port.h"
#include "rf/display/rf_display_port_impl.h"
#include "rf/display/rf_fleet_port.h"
#include "rf/display/rf_link_state_view.h"
#include "rf/display/rf_transfer_port.h"
#include "rf/engine/rf_line_screens.h"

namespace rf_ports {

void Register() {
    Register_Transfer_RF_Port(RF_Transfer_Port());
    Register_RF_Display_Port(RF_Display_Window());
    Register_Fleet_Port(RF_Fleet());
    Register_Link_State_View_Port(RF_Link_State_View());
    Register_Line_Screens_Port(rf_line_screens::Port());
}

}  // namespace rf_ports
