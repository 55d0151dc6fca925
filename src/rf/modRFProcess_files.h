#pragma once
// The RF side's shared flags and file paths, the vehicle list and acquisition date files, the
// scan time file and the publishing of the Temp files into the shared network folder.
//
// The RF files live in the program's Temp folder; in visualisation mode the path globals below
// point into the network folder's tree instead.
#include "rf/rf_globals.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Path globals (local or network).
extern QString Compilation_Temp_File;  // "KRX_rfcomp.tmp"
extern QString Vehicle_List_File;      // "KRX_vehlist.cfg"
extern QString Vehicle_Admin_File;     // "KRX_vehadmin.cfg"
extern QString Network_Client_File;    // the client file published in the network Temp folder

// Shared RF flags (VB Booleans), reset by modRFProcess::Init_RF_Globals.
extern int16_t RF_Scan_Was_Active;        // the scan ran when the configuration tabs took the link
extern int16_t RF_Stop_Flag;              // stop request for the running RF activity
extern int16_t RF_Scan_In_Break;          // the scan is in its break
extern int16_t RF_Scan_Suspended;         // RF activity held by a page or a menu
extern int16_t RF_Watchdog_Enabled;       // the RF display's 60 s watchdog may restart the scan
extern int16_t Repeater_Controls_Loaded;
extern int16_t Repeater_Count;
extern int16_t RF_New_Cycle_Requested;
extern int16_t RF_Idle_Files_Updated;     // the idle files were updated in the current cycle
extern int16_t Monitoring_Stopped_By_User;
extern int16_t Vehicle_Monitoring;        // the visualisation monitor reloads the status list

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
// Rebuilds "KRX_acquidate.dat" from the last reading of each listed vehicle's idle file; idle
// files without a reading are deleted. A list with no vehicle leaves the file as it was.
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
// True when the vehicle's idle file is missing or holds its header only.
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
// Copies the local status list, scan time, vehicle list and vehicle administration files into
// the network Temp folder (only while the folder is valid and reachable and this program
// scans); missing files are skipped.
void Publish_Temp_Files();
// `file` copied into `folder` under its own name: 0 copied, 1 an empty argument, 2 the file or
// the folder missing (or the copy failed).
int Copy_File_To_Folder(const QString& file, const QString& folder);

}  // namespace modRFProcess
