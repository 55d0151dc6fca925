#pragma once
// What the vehicle administration asks of the RF fleet display, as a port: the RF work
// (rf/display/rf_fleet_port.cpp) implements it and rf_ports::Register() registers it at start-up.
#include "platform/port.h"

class Fleet_Port {
public:
    virtual ~Fleet_Port() = default;
    // The RF display's vehicle page lists at least one vehicle (an empty page is not read yet).
    virtual bool Vehicles_Listed() = 0;
    // Writes the vehicle list file from the RF display's vehicle page.
    virtual void Write_Vehicle_List() = 0;
    // The wake-up scan that the RF display paused while a window was open goes on.
    virtual void Resume_Wakeup_Scan() = 0;
};

// The registered implementation (std::logic_error when none was registered).
Fleet_Port& Fleet();
void Register_Fleet_Port(Fleet_Port& port);
// For tests that put a recorder in its place.
ports::Slot<Fleet_Port>& Fleet_Slot();
