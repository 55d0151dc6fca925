#pragma once
// Where the program keeps its files. The program root ("C:\" on the original platform) is
// $KESTRELON_ROOT when set, else the user's home folder; under it lives the folder tree
// "Brenmore Technologie/KestrelOn" with its subfolders.
#include <QString>

namespace paths {

QString program_root();                 // $KESTRELON_ROOT or home
QString company_folder();               // <root>/Brenmore Technologie
QString app_folder();                   // <root>/Brenmore Technologie/KestrelOn  (App_Folder)
QString sub_folder(const QString& name);  // app_folder()/name, e.g. "Temp", "Data"
QString app_file(const QString& name);    // a file opened by bare name in the program's folder

// Folder holding the executables (sibling tools are found there).
QString executable_folder();
// Folder holding the files that ship with the program (data/ of the build or install).
QString shipped_data_folder();

}  // namespace paths
