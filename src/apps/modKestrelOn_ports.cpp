#include "apps/modKestrelOn_ports.h"

#include "platform/port.h"
#include "server/server_ports.h"

void Register_Program_Ports() {
    server_ports::Register();
    ports::Check_All_Registered();
}
