#pragma once
// The idle data's text tables handed to the text layer (texts/text_sources.h): the workbook
// reports' titles and the vehicle administration window's texts.

namespace idle_data_texts {

// Registers both sources; called once by idle_data_ports::Register.
void Register_Text_Sources();

}  // namespace idle_data_texts
