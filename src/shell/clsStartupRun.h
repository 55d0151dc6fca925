#pragma once
// Start with the user's session: an XDG autostart entry named after the executable
// ($XDG_CONFIG_HOME/autostart/<name>.desktop) whose Exec line starts the program by its full,
// quoted path.
#include <QString>

class clsStartupRun {
public:
    // True when the autostart entry of this executable exists (the menu is ticked from it).
    bool Applications_Init();
    // Writes (run true) or removes (run false) the entry; does nothing while a query runs.
    void Activate_Startup_Run(bool run);

    bool Query_Active = false;

    // The autostart file of `value_name`, and the Exec value for `program_path`.
    static QString Entry_Path(const QString& value_name);
    static QString Exec_Value(const QString& program_path);

private:
    bool Run_Value_Exists(const QString& value_name);
    void Write_Run_Value(const QString& value_name, const QString& program_path, bool run);
};

clsStartupRun& StartupRun();
