#pragma once
// The RF side's file paths (their setters), the vehicle list and acquisition date files, the
// scan time file and the publishing of the Temp files into the shared network folder.
//
// The RF files live in the program's Temp folder; in visualisation mode the path globals
// (config/rf_globals.h) point into the network folder's tree instead.
#include "config/rf_globals.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace modRFProcess {

// A file of the local Temp folder (always local, whatever the mode).
QString Local_Temp_File(const QString& name);
// The local status list "KRX_vehstatuslist.dat".
QString Local_Status_List_File();

// Data_Folder and the three path globals take their local values.
void Use_Local_Folder_Paths();
// In visualisation mode (Network_Folder Enabled and Valid) they point at the network tree.
void Use_Network_Folder_Paths();
// Every RF flag, Network_Folder and Network_Scan_Time back to their start values.
void Init_RF_Globals();

// The idle file of a vehicle in Data_Folder: client code + vehicle + ".idl" ("" for an empty
// vehicle or one that is not a safe vehicle number: it could name a file elsewhere).
QString Idle_File_Name(const QString& vehicle);
// Rebuilds "KRX_acquidate.dat" from the last reading of each listed vehicle's idle file (in a
// record file the last line that reads as a stored reading); a local idle file of one line that
// is no reading (its header alone) is deleted. A list with no vehicle leaves the file as it was.
void Update_Acquisition_Date_File();
// Update_Acquisition_Date_File in parts, for a caller that spreads it over several steps: the
// listed vehicles (nullopt when the list holds none: the file is then left as it was), the line
// one vehicle adds (its idle file's last reading; a local idle file without one is deleted),
// and the file written from the lines.
std::optional<QStringList> Acquisition_Date_Vehicles();
void Add_Acquisition_Date_Line(const QString& vehicle, QStringList& lines);
void Write_Acquisition_Date_File(const QStringList& lines);
// Creates the local vehicle list with the single line "0" when it is missing.
void Create_Vehicle_List_File();
// True when the vehicle's idle file is missing or holds its header only, or, a record file, no
// line that reads as a stored reading (its other lines are kept: a reading goes after them).
bool Vehicle_Idle_File_Empty(const QString& vehicle);
// Start of a scan cycle: the page's count of vehicles seen starts again.
void Clear_Scanned_Count();
// The gate of the RF commands: 256 during start-up, 21 without a module, 111 while the idle
// files are being written, else 0.
int16_t RF_Readiness_Code();
// "KRX_acquidate.dat" in the local Temp folder.
QString Acquisition_Date_File();

// True when the published status list (Network_Status_List_File) exists.
bool Network_Status_File_Exists();
// The published scan state: 60 s, not active, message 0 when the file is missing; a line that
// cannot be read leaves its field 0.
Scan_Time_Info Read_Scan_Time_File();
// ---- Publishing into the network folder (modRFProcess_folder_owner.cpp, with the folder's
// ownership checks) ------------------------------------------------------------------------------
// Copies the local status list, scan time, vehicle list and vehicle administration files into
// the network Temp folder (only while the folder is valid and reachable and this program
// scans); missing files are skipped.
void Publish_Temp_Files();
// `file` copied into `folder` under its own name: 0 copied, 1 an empty argument, 2 the file or
// the folder missing (or the copy failed).
int Copy_File_To_Folder(const QString& file, const QString& folder);
// The same with the file's bytes already in hand (the file is not read again).
int Copy_File_To_Folder(const QString& file, const QByteArray& bytes, const QString& folder);

}  // namespace modRFProcess
