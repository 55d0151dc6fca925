/*
 * Gathers the subsystems' port registrations into one call, which the program makes before the
 * start-up creates its first window.
 */
#include "apps/modKestrelOn_ports.h"

#include "config_window/config_window_ports.h"
#include "config_window/config_window_ports_server.h"
#include "apps/apps_ports.h"
#include "apps/modKestrelOn_recaptions.h"
#include "platform/port.h"
#include "rf/display/rf_ports.h"
#include "server/server_ports.h"

void Register_Program_Ports() {
    rf_ports::Register();
    server_ports::Register();
    config_window_ports::Register();
    config_window_ports::Register_Server_Window();
    apps_ports::Register();
    Subscribe_Recaptions();
    // Stays last, since a port registered after this check would count as missing.
    ports::Check_All_Registered();
}
