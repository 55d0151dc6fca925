/*
 * Keeps one file-local slot, which registration fills, the accessor resolves to the port, and
 * Message_Box_Placement_Slot() exposes directly.
 */
#include "shell/message_box_placement_port.h"

#include "platform/port.h"

namespace {
ports::Slot<Message_Box_Placement_Port> slot("Message_Box_Placement");
}

Message_Box_Placement_Port& Message_Box_Placement() { return slot(); }

void Register_Message_Box_Placement_Port(Message_Box_Placement_Port& port) { slot.Register(port); }

ports::Slot<Message_Box_Placement_Port>& Message_Box_Placement_Slot() { return slot; }
