#pragma once
// The program's folder tree under the program root:
// "Brenmore Technologie", "Brenmore Technologie/KestrelOn", then under the latter "Data",
// "Databackup", "ExportData", "ConfigData", "Firmware", "Temp" and "FTP" ("FTP" hidden).
#include <QString>
#include <QStringList>

namespace modKestrelOn {

// The nine folders, in the order they are created.
QStringList Data_Folder_Tree();
// Creates each missing folder in order and hides "FTP" again (on every start). Returns the
// folders it created, in order. A folder that can't be created is skipped (never throws).
QStringList Create_Data_Folders();
// True when the "FTP" folder is hidden from file browsers (listed in KestrelOn/.hidden).
bool Is_FTP_Folder_Hidden();

}  // namespace modKestrelOn
