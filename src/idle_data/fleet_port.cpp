/*
 * Fetching, registering and test access all go through one shared slot.
 */
#include "idle_data/fleet_port.h"

namespace {
ports::Slot<Fleet_Port> slot("Fleet");
}

Fleet_Port& Fleet() { return slot(); }
void Register_Fleet_Port(Fleet_Port& port) { slot.Register(port); }
ports::Slot<Fleet_Port>& Fleet_Slot() { return slot; }
