/*
 * Defines the shared variables of the RF work and registers a reset that returns them to their
 * starting values. A variable added here needs its own line in the reset too, or its old value
 * survives it.
 */
#include "rf/rf_globals.h"

#include "platform/globals.h"

RF_Block Module_RF_Block;
RF_Link_State RF_Vehicle_Link;
int16_t RF_Communication_Stopped = 0;
int16_t RF_Files_Updating = 0;
std::array<int16_t, 2> RF_Scan_Times{};
QString Data_Folder;
Network_Folder_Setting Network_Folder;
Scan_Time_Info Network_Scan_Time;
QString Network_Scan_Time_File;
QString Network_Status_List_File;

static GlobalReset reset_rf_globals([] {
    Module_RF_Block = RF_Block{};
    RF_Vehicle_Link = RF_Link_State{};
    RF_Communication_Stopped = 0;
    RF_Files_Updating = 0;
    RF_Scan_Times = {};
    Data_Folder.clear();
    Network_Folder = Network_Folder_Setting{};
    Network_Scan_Time = Scan_Time_Info{};
    Network_Scan_Time_File.clear();
    Network_Status_List_File.clear();
});
