#pragma once
// The account windows' texts handed to the text layer (texts/text_sources.h).

namespace server_texts {

// Registers the source; called once by server_ports::Register.
void Register_Text_Source();

}  // namespace server_texts
