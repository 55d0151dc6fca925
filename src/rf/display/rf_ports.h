#pragma once
// The ports that lower folders (and the RF engine) declare and the RF work implements,
// registered at start-up.
namespace rf_ports {

// Registers the RF work as the transfers' RF port (link/transfer_rf_port.h), the RF display as
// the engine's display port (rf/engine/rf_display_port.h), the RF work as the vehicle
// administration's fleet port (idle_data/fleet_port.h) and the RF display as the port set-up's
// link state view (link/port_setup_view_port.h).
void Register();

}  // namespace rf_ports
