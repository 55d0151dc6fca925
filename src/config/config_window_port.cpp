/*
 * Keeps the configuration window's port in one file-local slot, filled by registration and read
 * through the accessors.
 */
#include "config/config_window_port.h"

#include "platform/port.h"

namespace {
ports::Slot<Config_Window_Port> slot("Config_Window");
}

Config_Window_Port& Config_Window() { return slot(); }

void Register_Config_Window_Port(Config_Window_Port& port) { slot.Register(port); }

ports::Slot<Config_Window_Port>& Config_Window_Slot() { return slot; }
