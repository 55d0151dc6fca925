/*
 * One slot behind three functions holds the registered port; registering null changes nothing.
 */
#include "rf/engine/rf_server_port.h"

#include "platform/port.h"

namespace {
ports::Slot<RF_Server_Port> slot("RF_Server");
}

RF_Server_Port& RF_Server() { return slot(); }

void Register_RF_Server_Port(RF_Server_Port* port) {
    if (port) slot.Register(*port);
}

bool RF_Server_Port_Registered() { return slot.Registered(); }
