#include "rf/rf_ports.h"

#include "rf/rf_display_port_impl.h"
#include "rf/rf_fleet_port.h"

namespace rf_ports {

void Register() {
    Register_RF_Display_Port(RF_Display_Window());
    Register_Fleet_Port(RF_Fleet());
}

}  // namespace rf_ports
