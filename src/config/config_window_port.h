#pragma once
// What the lower folders need of the configuration window itself, as a port: the window
// (src/config_window) implements it and registers it at start-up. The entries speak in records
// and Qt core types, never in the window's controls. The transfers' progress
// (link/transfer_progress_port.h), the status poll's view (link/module_status_view_port.h) and
// the placing of message boxes (shell/message_box_placement_port.h) are ports of their own.
//
// Entries that the transfers use while they wait on the module (the resistor check box, the
// installation date) do nothing once the program is closing: the exit may have run inside the
// transfer's reply wait, and touching the window would load it again.
#include "config/config_image.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ports {
template <class P>
class Slot;
}

// The readings the window shows, as the calibration dialog and the status window copy them.
enum class Reading {
    Voltage,       // lblVoltage(index): 0 battery, 1 second battery
    Engine_Speed,  // lblRPMReading
    Temperature,   // lblTemperature(index): 0 external, 1 internal sensor
    Analog_Input,  // lblVAINP(index), a run-time control
    Install_Date,  // lblInstallDate
    Idle_Pulses,   // lblIdlPulses
};

class Config_Window_Port {
public:
    virtual ~Config_Window_Port() = default;

    // ---- The window ----
    virtual void Show() = 0;
    // Hidden when it is loaded (an unloaded window stays unloaded).
    virtual void Hide_If_Loaded() = 0;

    // ---- Readings and captions ----
    // The caption of a reading label; nullopt when the window has no such label (the analog
    // input labels exist only once the run-time controls are made).
    virtual std::optional<QString> Reading_Caption(Reading reading, int index) = 0;
    // lblInstallDate and lblInstallTime.
    virtual void Show_Installation_Date(const Install_Date_Time& date) = 0;
    // The text of status bar panel `panel` (from 1); "" past the last panel.
    virtual QString Status_Panel_Text(int panel) = 0;

    // ---- The resistor value check box chkShowResValue ----
    virtual bool Resistor_Value_Shown() = 0;
    // Ticks or unticks it (its Click runs, as a user's would).
    virtual void Set_Resistor_Value_Shown(bool shown) = 0;

    // ---- Menus and commands ----
    // The module commands: the port settings menu gets the opposite of `enabled`; the transfer
    // and tools menus, the download, upload and total-time reset buttons and the reading panel
    // get `enabled`.
    virtual void Enable_Module_Commands(bool enabled) = 0;
    // The RF create-folder menu item (while the window is loaded and has it).
    virtual void Set_Create_Folder_Menu_Visible(bool visible) = 0;

};

// The registered port. Using it before one was registered is a fault of the start-up: it throws
// std::logic_error.
Config_Window_Port& Config_Window();
void Register_Config_Window_Port(Config_Window_Port& port);
ports::Slot<Config_Window_Port>& Config_Window_Slot();
