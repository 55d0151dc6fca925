/*
 * Defines the shared state of the RF monitoring and clears it through two resets, one for the
 * records and folders, the other for further file paths and the flags. A global added here needs a
 * line in one of them, or its old value outlives a reset.
 */
#include "config/rf_globals.h"

#include "platform/globals.h"

RF_Block Module_RF_Block;
RF_Link_State RF_Vehicle_Link;
int16_t RF_Files_Updating = 0;
std::array<int16_t, 2> RF_Scan_Times{};
QString Data_Folder;
Network_Folder_Setting Network_Folder;
Scan_Time_Info Network_Scan_Time;
QString Network_Scan_Time_File;
QString Network_Status_List_File;

// Whole records are replaced, so their fields return to the defaults in the structs; the paths
// become empty and have to be set again before use.
static GlobalReset reset_rf_globals([] {
    Module_RF_Block = RF_Block{};
    RF_Vehicle_Link = RF_Link_State{};
    RF_Files_Updating = 0;
    RF_Scan_Times = {};
    Data_Folder.clear();
    Network_Folder = Network_Folder_Setting{};
    Network_Scan_Time = Scan_Time_Info{};
    Network_Scan_Time_File.clear();
    Network_Status_List_File.clear();
});

QString Compilation_Temp_File;
QString Vehicle_List_File;
QString Vehicle_Admin_File;
QString Network_Client_File;

int16_t RF_Scan_Was_Active = 0;
int16_t RF_Stop_Flag = 0;
int16_t RF_Scan_In_Break = 0;
int16_t RF_Scan_Suspended = 0;
int16_t RF_Watchdog_Enabled = 0;
int16_t Repeater_Controls_Loaded = 0;
int16_t Repeater_Count = 0;
int16_t RF_New_Cycle_Requested = 0;
int16_t RF_Idle_Files_Updated = 0;
int16_t Monitoring_Stopped_By_User = 0;
int16_t Vehicle_Monitoring = 0;

static const GlobalReset reset_rf_files([] {
    Compilation_Temp_File.clear();
    Vehicle_List_File.clear();
    Vehicle_Admin_File.clear();
    Network_Client_File.clear();
    RF_Scan_Was_Active = RF_Stop_Flag = RF_Scan_In_Break = RF_Scan_Suspended = 0;
    RF_Watchdog_Enabled = Repeater_Controls_Loaded = Repeater_Count = 0;
    RF_New_Cycle_Requested = RF_Idle_Files_Updated = Monitoring_Stopped_By_User = 0;
    Vehicle_Monitoring = 0;
});
