/*
 * One file-local slot holds the registered display; registering, calling and replacing it all go
 * through it.
 */
#include "rf/engine/rf_display_port.h"

namespace {
ports::Slot<RF_Display_Port> slot("RF_Display");
}

RF_Display_Port& RF_Display() { return slot(); }
void Register_RF_Display_Port(RF_Display_Port& port) { slot.Register(port); }
ports::Slot<RF_Display_Port>& RF_Display_Slot() { return slot; }
