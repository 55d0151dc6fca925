/*
 * Keeps one pointer to the server port; RF_Server throws until one is registered, and registering
 * nullptr removes it again.
 */
#include "rf/rf_server_port.h"

#include <stdexcept>

namespace {
RF_Server_Port* g_port = nullptr;
}

RF_Server_Port& RF_Server() {
    if (!g_port) throw std::logic_error("the server port of the RF work was not registered at start-up");
    return *g_port;
}

void Register_RF_Server_Port(RF_Server_Port* port) { g_port = port; }

bool RF_Server_Port_Registered() { return g_port != nullptr; }
