#pragma once
// The ports that lower folders declare and the server link implements, registered at start-up.
namespace server_ports {

// Registers the server link as the RF work's server port (rf/engine/rf_server_port.h) and the account
// windows' text source (texts/text_sources.h).
void Register();

}  // namespace server_ports
