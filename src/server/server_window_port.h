#pragma once
// What the account windows ask of the configuration window (a folder above this one), as a
// port: the configuration window implements it (config_window/server_window_port.cpp) and
// registers it at start-up.
#include "platform/port.h"

class Server_Window_Port {
public:
    virtual ~Server_Window_Port() = default;
    // The access code passed (the RF display has hidden): the configuration window shows,
    // modeless.
    virtual void Show_From_RF() = 0;
    // The partner Full View check passed: the standard configuration screen, without the port
    // menu's second item.
    virtual void Show_Standard_Config() = 0;
    // The partner firmware check passed: the configuration window hides, the firmware window
    // shows.
    virtual void Show_Firmware_Window() = 0;
    // The unit system chosen on the partner panel, 0 metric or 1 US: the configuration window's
    // unit menu command.
    virtual void Apply_Unit_System(int unit) = 0;
};

// The registered implementation (std::logic_error when none was registered).
Server_Window_Port& Server_Window();
void Register_Server_Window_Port(Server_Window_Port& port);
// For tests that put a recorder in its place.
ports::Slot<Server_Window_Port>& Server_Window_Slot();
