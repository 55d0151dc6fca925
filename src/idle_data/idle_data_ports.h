#pragma once
// The ports that lower folders declare and the idle data implement, registered at start-up.
namespace idle_data_ports {

// Registers the idle data's text sources with the text layer (texts/text_sources.h).
void Register();

}  // namespace idle_data_ports
