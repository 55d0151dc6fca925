#pragma once
// Globals of the RF fleet monitoring that the shell, the configuration files and the link
// read and set. Booleans are VB Booleans (int16_t, True = -1, False = 0).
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
extern int16_t RF_Communication_Stopped;  // True while RF traffic is held
extern int16_t RF_Files_Updating;         // True while the RF scan writes idle files
// [0] RF scan period, [1] keyless scan duration, seconds.
extern std::array<int16_t, 2> RF_Scan_Times;
extern QString Data_Folder;               // the idle data folder
extern Network_Folder_Setting Network_Folder;
extern Scan_Time_Info Network_Scan_Time;
extern QString Network_Scan_Time_File;    // path of the published scan-time file
extern QString Network_Status_List_File;  // path of the published status-list file
