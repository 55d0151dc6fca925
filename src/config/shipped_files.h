#pragma once
// Files that ship with the program (the default configuration files, the parameter
// descriptions): kept in the shipped data folder and copied into the program's folder, where
// the program opens them by bare name, when they are missing there.
#include <QStringList>

namespace shipped_files {

// Copies every file of paths::shipped_data_folder() that paths::app_folder() lacks (creating
// that folder when needed); files already there are left untouched, so a user's own default
// files survive. Returns the names copied.
QStringList Install_Missing_Shipped_Files();

}  // namespace shipped_files
