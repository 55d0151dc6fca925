#pragma once
// The ports that lower folders declare and the RF work implements, registered at start-up.
namespace rf_ports {

// Registers the RF work as the transfers' RF port (link/transfer_rf_port.h).
void Register();

}  // namespace rf_ports
