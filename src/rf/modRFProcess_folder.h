#pragma once
// The shared network ("simulation") folder choice of the RF fleet monitoring: its file
// "KRX_bckfolder.dat" in the local Temp folder, the paths derived from the chosen root, the
// folder dialog, and the two backup folder commands of the configuration window's File menu.
#include "rf/rf_globals.h"

#include <QString>
#include <functional>

namespace modRFProcess {

inline constexpr const char* Network_Folder_File_Name = "KRX_bckfolder.dat";

// The choice file: <program folder>/Temp/KRX_bckfolder.dat.
QString Network_Folder_File_Path();

// Reads the choice file (line 1 the root, line 2 "True"/"False" for Enabled) and derives the
// paths and Valid; an empty setting when the file is missing. A damaged flag line reads False.
Network_Folder_Setting Read_Network_Folder_File();

// Writes the choice file (line 1 the root, line 2 "True" or "False"), replacing it. False when
// it cannot be written or the root holds a line break.
bool Write_Network_Folder_File(const Network_Folder_Setting& setting);

// Valid = root not empty. When valid, derives the network Temp and Data folders
// (<root>/Brenmore Technologie/KestrelOn/Temp and .../Data) and the paths of the published
// scan-time and status-list files (Network_Scan_Time_File, Network_Status_List_File); when
// not, the derived folders are emptied.
void Set_Network_Folder(Network_Folder_Setting& setting);

// Shows the file-open dialog (filter "Tout (*.*)|*.*|Fichier DAT (*.dat)|*.dat", proposed
// name "KRX_bckfolder.dat", starting in Network_Folder.Root_Path or else the local Temp
// folder) and returns the folder of the file picked, or an empty text when cancelled. The
// current folder is set back to the program's folder afterwards.
QString Choose_Network_Folder();

// ---- Backup folder commands (the configuration window's File menu) -----------------------

// The RF steps the commands run; each may be empty (nothing to run).
struct Backup_Folder_Steps {
    std::function<void()> Publish_Idle_Files;
    std::function<void()> Publish_Temp_Files;
    std::function<void()> Show_Source_Program_Status;
    std::function<void()> Use_Network_Folder_Paths;
};

// Creates the backup tree under a chosen root and makes it the backup folder, this program
// publishing there (Enabled False): choose the root (Cancel: nothing changes, the previous
// choice and its file stay), remove the old choice file (when it cannot be removed, stop),
// derive the paths, create the tree, publish idle and temp files, write the choice file, show
// the source program's status.
void Create_Backup_Folder(const Backup_Folder_Steps& steps);

// Makes an existing backup tree the backup folder: choose the root (Cancel: nothing changes);
// a root without the tree's Data and Temp folders gives message 129 and changes nothing;
// otherwise sets the root (Enabled kept), writes the choice file, and either takes the
// network paths (visualisation) or publishes to the new tree.
void Choose_Backup_Folder(const Backup_Folder_Steps& steps);

// When `root` exists, creates the missing folders of the backup tree in order: Brenmore
// Technologie, KestrelOn, and its Data, Databackup, ExportData, ConfigData, Firmware, Temp.
void Create_Backup_Tree(const QString& root);

// True when <root>/Brenmore Technologie/KestrelOn/Data and .../Temp both exist.
bool Backup_Tree_Exists(const QString& root);

}  // namespace modRFProcess
