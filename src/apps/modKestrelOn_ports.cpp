#include "apps/modKestrelOn_ports.h"

#include "idle_data/idle_data_ports.h"
#include "platform/port.h"
#include "server/server_ports.h"

void Register_Program_Ports() {
    idle_data_ports::Register();
    server_ports::Register();
    ports::Check_All_Registered();
}
