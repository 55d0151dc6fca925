#pragma once
// The program's own state records, each held in one global: application flags, settings
// (serial port, language, unit system), the client record and the configuration file being
// edited. Booleans are VB Booleans (int16_t, True = -1, False = 0).
#include "platform/runtime/vb.h"
#include "config/rf_globals.h"  // RF_Scan_Times, kept beside Program_Settings

#include <QString>
#include <cstdint>

struct App_State {
    vb::Boolean Initialising = vb::False;     // start-up busy flag: handlers return at once
    vb::Boolean Config_File_Missing = vb::False;  // the configuration file named was missing
    uint8_t Calibration_Kind = 0;   // 0 voltage, 1 engine speed, 2 temperature, 3 multiplex
                                    // resistance, 4 analog input, 5 installation date, 6 closed
    vb::Boolean Language_Changing = vb::False;  // the language command re-captions windows
    vb::Boolean Priority_Mode = vb::False;      // the partner charger screen is shown
    vb::Boolean Commands_Were_Enabled = vb::False;  // commands state saved by the idle window
    vb::Boolean Closing = vb::False;            // the exit sequence has started
    vb::Boolean Connected = vb::False;          // port open and the module answered
    vb::Boolean Unit_Changing = vb::False;      // the unit command shows every value again
    vb::Boolean Excel_Available = vb::False;    // a workbook program was found at start-up
    QString Excel_Version;                      // its version text
    vb::Boolean RF_Address_Window_Open = vb::False;  // the RF address window is shown
    vb::Boolean Compact_View = vb::False;       // compact view of the configuration window

    bool operator==(const App_State&) const = default;
};

struct Comm_Port_Settings {
    uint8_t Comm_Port = 0;  // COM port number of the last good connection
    QString Comm_Settings;  // "baud,parity,data bits,stop bits", e.g. "57600,N,8,1"

    bool operator==(const Comm_Port_Settings&) const = default;
};

// The port settings come first (as a base, so Program_Settings.Comm_Port reads directly).
struct General_Settings : Comm_Port_Settings {
    uint8_t Current_Language = 0;  // 0 English, 1 French
    uint8_t Unit_System = 0;       // 0 metric, 1 US

    bool operator==(const General_Settings&) const = default;
};

struct Client_Info {
    QString Client_Code;    // three characters, the prefix of idle file names
    QString Data_Folder;
    QString Export_Folder;
    QString Root_Folder;
    QString Config_Folder;

    bool operator==(const Client_Info&) const = default;
};

struct Config_File_Info {
    QString File_Path;  // path of the configuration file being edited
    uint8_t Saved = 0;  // 0 new configuration, 1 opened from or saved to a file
    QString Caption;    // status-bar text naming the configuration

    bool operator==(const Config_File_Info&) const = default;
};

extern App_State Program_State;
extern General_Settings Program_Settings;
extern Client_Info Current_Client;
extern QString Client_File_Path;  // program folder + "KRX_CLIENT.CFG"
extern Config_File_Info Current_Config_File;

// The program's state as the windows' handlers ask it: the start-up or a language change is
// filling the windows; a module is connected; the unit system is US.
inline bool Initialising() { return Program_State.Initialising != vb::False; }
inline bool Module_Connected() { return Program_State.Connected != vb::False; }
inline bool US_Units() { return Program_Settings.Unit_System == 1; }
