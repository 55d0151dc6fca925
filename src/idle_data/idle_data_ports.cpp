/*
 * Connects the idle data's text sources to the text layer.
 */
#include "idle_data/idle_data_ports.h"

#include "idle_data/idle_data_texts.h"

namespace idle_data_ports {

void Register() { idle_data_texts::Register_Text_Sources(); }

}  // namespace idle_data_ports
