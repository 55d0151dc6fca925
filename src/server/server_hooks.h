#pragma once
// What the account windows need of other subsystems, as replaceable functions. Those that reach
// the configuration window (a folder above this one) have no default: the configuration window
// registers them at start-up, and calling one that nobody registered throws
// std::bad_function_call. Those that reach the RF work do its real work by default. Reset to
// the defaults with the program's globals.
#include <QString>
#include <functional>

struct Server_Hooks {
    // The RF display's wake-up scan resumes (default: the pause flag RF_Scan_Suspended clears).
    std::function<void()> Resume_Wakeup_Scan;
    // The RF display shows the server login state (default: its status panel and login item).
    std::function<void(bool logged_in)> Update_NetLogin_Status;
    // The access code passed: the RF display hides and the configuration window shows.
    std::function<void()> Show_Configuration_From_RF;
    // The partner Full View check passed: the standard configuration screen, without the
    // port menu's second item.
    std::function<void()> Show_Standard_Config;
    // The partner firmware check passed: the configuration window hides, the firmware window
    // shows.
    std::function<void()> Show_Firmware_Window;
    // The unit system chosen on the partner panel: 0 metric, 1 US (the configuration window's
    // unit menu command).
    std::function<void(int unit)> Apply_Unit_System;
    // The kind of an idle file: 2 the newer ";" format with data, 1 an older one, 0 unreadable
    // (default: the idle file's own type test).
    std::function<int(const QString& path)> Idle_File_Type;
    // The fleet compilation of local idle files (paths joined by code 0) and their count;
    // returns a message number (default: the RF display's compilation and its export).
    std::function<int(const QString& files, int count)> Compile_Idle_Files;
    // The wake-up scan command of the RF display (default: the RF panel's own).
    std::function<void()> Activating_RF_Wakeup_Scan;
};

Server_Hooks& Server_Hook();
