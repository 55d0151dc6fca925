/*
 * Keeps the exit port in one file-local slot that registering, calling and direct slot access
 * share.
 */
#include "shell/modKestrelOn_exit.h"

namespace {
ports::Slot<Program_Exit_Port> slot("Program_Exit");
}  // namespace

Program_Exit_Port& Program_Exit() { return slot(); }
void Register_Program_Exit_Port(Program_Exit_Port& port) { slot.Register(port); }
ports::Slot<Program_Exit_Port>& Program_Exit_Slot() { return slot; }
