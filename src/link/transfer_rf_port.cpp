/*
 * Holds the single slot for the RF port, through which the transfers reach the RF work.
 */
#include "link/transfer_rf_port.h"

#include "platform/port.h"

namespace {
ports::Slot<Transfer_RF_Port> slot("Transfer_RF");
}

Transfer_RF_Port& Transfer_RF() { return slot(); }

void Register_Transfer_RF_Port(Transfer_RF_Port& port) { slot.Register(port); }

ports::Slot<Transfer_RF_Port>& Transfer_RF_Slot() { return slot; }
