#pragma once
// What the account windows need of other subsystems that do not offer it yet, as replaceable
// functions. Each default does the least sound thing; the owning subsystem (or a test) sets its
// own. Reset to the defaults with the program's globals.
#include <QString>
#include <functional>

struct Server_Hooks {
    // The RF display's wake-up scan resumes (default: the pause flag RF_Scan_Suspended clears).
    std::function<void()> Resume_Wakeup_Scan;
    // The RF display shows the server login state (default: nothing).
    std::function<void(bool logged_in)> Update_NetLogin_Status;
    // The access code passed: the RF display hides and the configuration window shows
    // (default: exactly that, through the two windows' global instances).
    std::function<void()> Show_Configuration_From_RF;
    // The partner Full View check passed: the standard configuration screen (default: the
    // configuration window's run-time controls show it).
    std::function<void()> Show_Standard_Config;
    // The partner firmware check passed: the configuration window hides, the firmware window
    // shows (default: exactly that).
    std::function<void()> Show_Firmware_Window;
    // The unit system chosen on the partner panel: 0 metric, 1 US (default: nothing).
    std::function<void(int unit)> Apply_Unit_System;
    // The kind of an idle file: 2 the newer ";" format with data, 1 an older one, 0 unreadable
    // (default: the first line begins "VEHICULE;" or "VÉHICULE;" and more lines follow -> 2).
    std::function<int(const QString& path)> Idle_File_Type;
    // The fleet compilation of local idle files (paths joined by code 0) and their count;
    // returns a message number (default: nothing, 0).
    std::function<int(const QString& files, int count)> Compile_Idle_Files;
    // The wake-up scan command of the RF display (default: the RF panel's own).
    std::function<void()> Activating_RF_Wakeup_Scan;
};

Server_Hooks& Server_Hook();
