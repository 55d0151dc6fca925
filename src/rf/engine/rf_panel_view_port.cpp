/*
 * Holds the slot through which the engine reaches the RF panel's view; register a view before
 * calling RF_Panel_Display().
 */
#include "rf/engine/rf_panel_view_port.h"

#include "platform/port.h"

namespace {
ports::Slot<RF_Panel_View_Port> slot("RF_Panel_View");
}

RF_Panel_View_Port& RF_Panel_Display() { return slot(); }
void Register_RF_Panel_View_Port(RF_Panel_View_Port& port) { slot.Register(port); }
ports::Slot<RF_Panel_View_Port>& RF_Panel_View_Slot() { return slot; }
