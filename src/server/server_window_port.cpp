/*
 * Keeps one slot that registration fills and callers read, so registration must come first.
 */
#include "server/server_window_port.h"

namespace {
ports::Slot<Server_Window_Port> slot("Server_Window");
}

Server_Window_Port& Server_Window() { return slot(); }
void Register_Server_Window_Port(Server_Window_Port& port) { slot.Register(port); }
ports::Slot<Server_Window_Port>& Server_Window_Slot() { return slot; }
