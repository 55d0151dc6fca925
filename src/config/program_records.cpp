/*
 * Holds the program's shared state records; a reset replaces them whole, so a new field needs only
 * a default in its struct.
 */
#include "config/program_records.h"

#include "platform/globals.h"

App_State Program_State;
General_Settings Program_Settings;
Client_Info Current_Client;
QString Client_File_Path;
Config_File_Info Current_Config_File;

static GlobalReset reset_program_records([] {
    Program_State = App_State{};
    Program_Settings = General_Settings{};
    Current_Client = Client_Info{};
    Client_File_Path.clear();
    Current_Config_File = Config_File_Info{};
});
