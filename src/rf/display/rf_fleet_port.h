#pragma once
// The RF work's side of the vehicle administration's fleet port (idle_data/fleet_port.h).
#include "idle_data/fleet_port.h"

// The implementation over the RF display's vehicle page and wake-up scan; lives for the whole
// program.
Fleet_Port& RF_Fleet();
