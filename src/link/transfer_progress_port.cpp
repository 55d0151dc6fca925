/*
 * Keeps one file-local slot, which registration fills and through which callers reach the port or
 * the slot itself.
 */
#include "link/transfer_progress_port.h"

#include "platform/port.h"

namespace {
ports::Slot<Transfer_Progress_Port> slot("Transfer_Progress");
}

Transfer_Progress_Port& Transfer_Progress() { return slot(); }

void Register_Transfer_Progress_Port(Transfer_Progress_Port& port) { slot.Register(port); }

ports::Slot<Transfer_Progress_Port>& Transfer_Progress_Slot() { return slot; }
