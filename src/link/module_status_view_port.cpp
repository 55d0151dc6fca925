/*
 * Keeps the status display's port in one file-local slot, which registration fills and the
 * accessor reads back.
 */
#include "link/module_status_view_port.h"

#include "platform/port.h"

namespace {
ports::Slot<Module_Status_View_Port> slot("Module_Status_View");
}

Module_Status_View_Port& Module_Status_Display() { return slot(); }

void Register_Module_Status_View_Port(Module_Status_View_Port& port) { slot.Register(port); }

ports::Slot<Module_Status_View_Port>& Module_Status_View_Slot() { return slot; }
