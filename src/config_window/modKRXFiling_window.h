#pragma once
// The configuration files' routines that speak to the user (messages, the client code prompt)
// and fill the window's RF panel: the files themselves are read and written by
// config/modKRXFiling.h.
#include "config/config_image.h"

#include <QString>

namespace modKRXFiling {

// The message of a configuration file that cannot be opened ("Ce fichier ne peut pas être
// ouvert!").
constexpr int Config_File_Open_Error_Message = 69;

// Reads `path` into `target` for a command of the program: on any failure shows message 69,
// preceded by the file's name on a line of its own, and leaves `target` untouched. True when
// read.
bool Read_Config_File_Into(const QString& path, Config_Image& target);

// Start-up loading of both files: reads them, or creates them from the defaults (asking for
// the client code when the client file is missing or holds no valid code); the scan times read
// are shown in the RF panel's boxes. Returns false when the user cancelled the client code
// prompt: the program must then end.
[[nodiscard]] bool Load_General_Files();

}  // namespace modKRXFiling
