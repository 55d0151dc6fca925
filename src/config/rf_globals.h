#pragma once
// Globals of the RF fleet monitoring that the shell, the configuration files, the link and the
// idle data read and set; the RF work (src/rf) sets the paths. Booleans are VB Booleans
// (int16_t, True = -1, False = 0).
#include "config/config_image.h"
#include "platform/runtime/vb.h"

#include <QString>
#include <array>
#include <cstdint>

// The link of the configuration window's commands to a remote vehicle.
struct RF_Link_State {
    int16_t Connected = 0;    // True while commands are relayed to a remote vehicle
    int16_t Relay_Count = 0;  // 1 while linked

    bool operator==(const RF_Link_State&) const = default;
};

// The shared network folder choice. The Temp and Data paths are derived from the root:
// root + "/Brenmore Technologie/KestrelOn/Temp" (resp. "/Data").
struct Network_Folder_Setting {
    QString Root_Path;                 // the chosen root
    vb::Boolean Enabled = vb::False;   // visualisation flag
    vb::Boolean Valid = vb::False;     // root not empty
    QString Temp_Path;                 // derived network Temp folder
    QString Data_Path;                 // derived network Data folder

    bool operator==(const Network_Folder_Setting&) const = default;
};

// The scan state published by the scanning program.
struct Scan_Time_Info {
    int16_t Scan_Period = 0;               // seconds
    vb::Boolean Scan_Active = vb::False;
    int16_t Message_Number = 0;

    bool operator==(const Scan_Time_Info&) const = default;
};

// RF block of the connected module. The transport reads RFNP (non-zero on a PAN master) and
// RFAD.Vehicle_Number (on a PAN master the number of PANs).
extern RF_Block Module_RF_Block;
extern RF_Link_State RF_Vehicle_Link;
extern int16_t RF_Files_Updating;         // True while the RF scan writes idle files
// [0] RF scan period, [1] keyless scan duration, seconds.
extern std::array<int16_t, 2> RF_Scan_Times;
extern QString Data_Folder;               // the idle data folder
extern Network_Folder_Setting Network_Folder;
extern Scan_Time_Info Network_Scan_Time;
extern QString Network_Scan_Time_File;    // path of the published scan-time file
extern QString Network_Status_List_File;  // path of the published status-list file

// Path globals of the RF files (local or network), set by modRFProcess::Use_Local_Folder_Paths
// and Use_Network_Folder_Paths (rf).
extern QString Compilation_Temp_File;  // "KRX_rfcomp.tmp"
extern QString Vehicle_List_File;      // "KRX_vehlist.cfg"
extern QString Vehicle_Admin_File;     // "KRX_vehadmin.cfg"
extern QString Network_Client_File;    // the client file published in the network Temp folder

// Shared RF flags (VB Booleans), reset by modRFProcess::Init_RF_Globals (rf).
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
