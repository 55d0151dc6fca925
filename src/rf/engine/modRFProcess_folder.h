#pragma once
// The shared network ("simulation") folder choice of the RF fleet monitoring: its file
// "KRX_bckfolder.dat" in the local Temp folder, the paths derived from the chosen root, the
// folder dialog, and the two backup folder commands of the configuration window's File menu.
#include "config/rf_globals.h"

#include <QString>

// The last reach probe of the network Temp folder (Connected: found; Relay_Count: timed out).
struct Network_Probe_Result {
    int16_t Found = 0;      // True when the folder answered
    int16_t Timed_Out = 0;  // True when the probe ended by its time limit
    bool operator==(const Network_Probe_Result&) const = default;
};
extern Network_Probe_Result Network_Probe_State;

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

// Valid = root not empty and its tree not the local installation (see Is_Local_Backup_Root). When valid, derives the network Temp and Data folders
// (<root>/Brenmore Technologie/KestrelOn/Temp and .../Data) and the paths of the published
// scan-time and status-list files (Network_Scan_Time_File, Network_Status_List_File); when
// not, the derived folders are emptied.
void Set_Network_Folder(Network_Folder_Setting& setting);

// Shows the file-open dialog (filter "Tout (*.*)|*.*|Fichier DAT (*.dat)|*.dat", proposed
// name "KRX_bckfolder.dat", starting in Network_Folder.Root_Path or else the local Temp
// folder) and returns the folder of the file picked, or an empty text when cancelled. The
// current folder is set back to the program's folder afterwards.
QString Choose_Network_Folder();

// The folder predicates (these three and Is_Network_Tree_Folder) are in modRFProcess_paths.cpp,
// below the files and the folder.
// True when the Data or Temp folder of the tree under `root` is, once every link is resolved,
// the local Data or Temp folder: such a root would make publishing empty the local folders, so
// it is never a valid backup folder.
bool Is_Local_Backup_Root(const QString& root);
// True when `folder` resolves (through links) to the local Data or Temp folder.
bool Is_Local_Folder(const QString& folder);
// True when `file` lies in the local Data folder (resolved through links) and not in the
// network folder's tree: the only idle files the program may delete as empty.
bool Is_Local_Idle_File(const QString& file);

// ---- Publishing into the network folder (only while this program scans) -------------------
// (The copies and the emptying, up to Publish_Client_File, are in modRFProcess_folder_owner.cpp
// with the checks that this program holds the folder.)

// The local copy of a vehicle's idle file: <local Data>/<client code><vehicle>.idl ("" for an
// empty vehicle), whatever Data_Folder says.
QString Local_Idle_File_Path(const QString& vehicle);
// Copy_File_To_Folder into the network Data folder.
int Copy_To_Network_Data(const QString& file);
// A vehicle's idle file has just been written: its copy goes into the network Data folder
// (only while the folder is valid, this program publishes and the Data folder is there); a copy
// that fails is written to the scan history log.
void Publish_Idle_File(const QString& file);
// The same with the bytes just written to the file (it is not read again).
void Publish_Idle_File(const QString& file, const QByteArray& bytes);
// True when `folder` is the network folder's Temp or Data folder.
bool Is_Network_Tree_Folder(const QString& folder);
// Deletes every file of the network Data folder, then of its Temp folder (only while valid and
// publishing, never a folder that is a local one). Stops at the first failure.
void Empty_Network_Folders();
// Empties the network folders and copies the idle file of each vehicle of the local vehicle
// list into the network Data folder; a vehicle without a local idle file is skipped.
void Publish_Idle_Files();

// Copies the client file into the network Temp folder as "KRX_CLIENT.CFG" (only while this
// program publishes there); a failure is written to the scan history log.
void Publish_Client_File();

// Looks for the network Temp folder, retrying with the window loop running for up to 32 ms;
// sets Network_Probe_State.
void Probe_Network_Folder();

// The scan status text number the wake-up scan showed last (0 stop ... 4 in break); the scan
// sets it through Set_Scan_Message_Number.
void Set_Scan_Message_Number(int number);
int Scan_Message_Number();
// Fills `state` from the scan (period, running, last status text) and writes the local
// "KRX_scantime.dat" (three lines). False when the file could not be written.
bool Build_Scan_Time_File(Scan_Time_Info& state);
// Builds the local scan time file and copies it over Network_Scan_Time_File (while publishing
// and the network Temp folder is there). Network_Scan_Time is not changed.
void Publish_Scan_Time_File();
// The scan's status text number becomes `message_number`, then Publish_Scan_Time_File (the
// file takes the scan's own period and running state).
void Publish_Scan_Time_File(int message_number);
// The local "KRX_scantime.dat".
QString Local_Scan_Time_File();

// ---- One scanning program per network folder ------------------------------------------------
//
// Two scanning programs publishing into one folder would replace each other's files (a viewer
// then sees one fleet, then the other). The program that publishes holds the folder: its
// scanner file "KRX_scanner.dat" in the network Temp folder names it (line 1: computer, process
// and a token drawn at start) and carries its heartbeat (line 2: a count raised every beat;
// line 3: the date and time of the beat). Another program finding a file that is not its own
// publishes nothing there while that file keeps beating; a file that stops beating (its program
// died) or whose process is gone from this computer is taken over.

inline constexpr const char* Scanner_File_Name = "KRX_scanner.dat";
// The numbered message that tells the user another program scans into the folder.
inline constexpr int16_t Folder_In_Use_Message = 133;

enum class Folder_Claim {
    Not_Publishing,  // no valid folder, or this program is a viewer
    Ours,            // this program publishes there
    Taken,           // another scanning program publishes there and is alive
    Unreachable,     // the folder's Temp folder is missing or its tree is not safe to write
};

// This program's identity in the scanner file (computer;process;token).
QString Scanner_Identity();
// The network folder's scanner file ("" when no folder is valid).
QString Scanner_File();
// Makes this program the folder's publisher when no live program is: a scanner file that is
// not this program's is watched for up to Scanner_Watch_Ms for a beat. While this program
// holds the folder its file beats every Scanner_Beat_Ms; while another holds it, the beat
// checks whether that one stopped, and takes the folder over once it has: its idle files, Temp
// files and client file then give way to this program's. Under the name, anything that is no
// scanner file (a folder, a link, a pipe, a binary or padded file) is no other program: it is
// replaced, or, when it cannot be (a folder), the folder is Unreachable.
Folder_Claim Claim_Network_Folder();
// The last claim's outcome without any check (Not_Publishing before the first claim).
Folder_Claim Network_Folder_Claim();
// True when this program publishes into the network folder now (claiming it at first use).
bool Network_Folder_Ours();
// Stops the beat and removes this program's scanner file.
void Release_Network_Folder();
// The exit sequence's release: from then on nothing claims the folder again in this run (a
// step still running beneath the exit publishes nothing), so no scanner file is left behind.
void Release_Network_Folder_For_Good();
// The beat period and the watch of a file that is not this program's (tests shorten them).
int& Scanner_Beat_Ms();
int& Scanner_Watch_Ms();
// True when the folders of the network tree below the chosen root (the program tree, Temp and
// Data) are real folders: a link there would have publishing write or delete elsewhere.
bool Network_Tree_Safe();

// ---- Backup folder commands (the configuration window's File menu) -----------------------

// Creates the backup tree under a chosen root and makes it the backup folder, this program
// publishing there (Enabled False): choose the root (Cancel: nothing changes, the previous
// choice and its file stay), remove the old choice file (when it cannot be removed, stop),
// derive the paths, create the tree, (a root whose tree is the local installation: message 129
// and nothing changes), publish idle and temp files (Publish_Idle_Files, Publish_Temp_Files), write the choice
// file, show the source program's status (Show_Source_Program_Status).
void Create_Backup_Folder();

// Makes an existing backup tree the backup folder: choose the root (Cancel: nothing changes);
// a root without the tree's Data and Temp folders, or one whose tree is the local
// installation, gives message 129 and changes nothing;
// otherwise sets the root (Enabled kept), writes the choice file, and either takes the
// network paths (visualisation) or publishes to the new tree.
void Choose_Backup_Folder();

// When `root` exists, creates the missing folders of the backup tree in order: Brenmore
// Technologie, KestrelOn, and its Data, Databackup, ExportData, ConfigData, Firmware, Temp.
void Create_Backup_Tree(const QString& root);

// True when <root>/Brenmore Technologie/KestrelOn/Data and .../Temp both exist.
bool Backup_Tree_Exists(const QString& root);

}  // namespace modRFProcess
