/*
 * Holds one program-wide slot per view interface; start-up registers a window's view, and later
 * display calls reach it through the slot.
 */
#include "link/port_setup_view_port.h"

#include "platform/port.h"

namespace {
ports::Slot<Port_Setup_View_Port> view_slot("Port_Setup_View");
ports::Slot<Link_State_View_Port> link_state_slot("Link_State_View");
}  // namespace

QString COM_Port_Caption(int port) { return "COM " + QString::number(port); }

Port_Setup_View_Port& Port_Setup_Display() { return view_slot(); }

// The interface is abstract, so no copy can be kept: the registered view must outlive every use
// through the slot.
void Register_Port_Setup_View_Port(Port_Setup_View_Port& port) { view_slot.Register(port); }

ports::Slot<Port_Setup_View_Port>& Port_Setup_View_Slot() { return view_slot; }

Link_State_View_Port& Link_State_Display() { return link_state_slot(); }

void Register_Link_State_View_Port(Link_State_View_Port& port) { link_state_slot.Register(port); }

ports::Slot<Link_State_View_Port>& Link_State_View_Slot() { return link_state_slot; }
