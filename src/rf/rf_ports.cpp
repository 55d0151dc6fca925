/*
 * Gives the link code its way to the RF transfer work.
 */
#include "rf/rf_ports.h"

#include "link/transfer_rf_port.h"
#include "rf/rf_transfer_port.h"

namespace rf_ports {

void Register() { Register_Transfer_RF_Port(RF_Transfer_Port()); }

}  // namespace rf_ports
