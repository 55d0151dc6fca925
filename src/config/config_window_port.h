#pragma once
// What the lower folders need of the configuration window, as a port: the window (src/config_window)
// implements it and registers it at start-up. The entries speak in records and Qt core types,
// never in the window's controls.
//
// Entries that the transfers use while they wait on the module (progress, showing a downloaded
// image, the resistor check box, the installation date) do nothing once the program is closing:
// the exit may have run inside the transfer's reply wait, and touching the window would load it
// again.
#include "config/config_image.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ports {
template <class P>
class Slot;
}
class SerialControl;

// What one decoded status reply changes in the window: label captions, lamps, the state and
// run-time panels of the status bar and the system error label.
struct Module_Status_View {
    // A label caption (by name and index, -1 for a single control).
    struct Caption {
        QString label;
        int index = -1;
        QString text;
    };
    // A lamp (a Shape control by name and index, -1 for a single control): status lamps 1 green,
    // 2 yellow, else grey; error lamps 1 red, else grey.
    struct Lamp {
        QString shape;
        int index = -1;
        int value = 0;
        bool is_error = false;
    };
    std::vector<Caption> captions;
    std::vector<Lamp> lamps;
    std::optional<QString> panel4;     // status bar panel 4 (module state)
    std::optional<QString> panel5;     // status bar panel 5 (state timer)
    std::optional<QString> sys_error;  // lblSysError
};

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
    virtual void Hide() = 0;
    // Hidden when it is loaded (an unloaded window stays unloaded).
    virtual void Hide_If_Loaded() = 0;
    // The standard configuration screen, without the port menu's second item (mnuFTDIPort(1)).
    virtual void Show_Standard_Screen() = 0;
    // The unit menu's command: 0 metric, 1 US.
    virtual void Apply_Unit_System(int unit) = 0;
    // The window's serial control comKRX, the one the module link uses (the firmware window
    // borrows it).
    virtual SerialControl& Serial_Control() = 0;

    // ---- Transfer progress: the frame fraDownUpload and the bar prgLoadParam ----
    // Frame captioned "Téléchargement: " + name, bar Max = steps, Min = Value = 0, both shown.
    virtual void Progress_Begin(const QString& name, int steps) = 0;
    virtual void Progress_Step() = 0;  // bar Value + 1, up to its Max
    virtual void Progress_End() = 0;   // bar and frame hidden

    // ---- Records ----
    // Shows a downloaded configuration in the five tabs.
    virtual void Show_Configuration(const Config_Record& record) = 0;
    // The five tabs as an upload sends them.
    virtual Config_Record Collect_Configuration() = 0;
    // The hardware version caption of the window ("Hardware : 2.5.70").
    virtual void Show_Hardware_Version(int16_t version) = 0;

    // ---- Readings and captions ----
    // The caption of a reading label; nullopt when the window has no such label (the analog
    // input labels exist only once the run-time controls are made).
    virtual std::optional<QString> Reading_Caption(Reading reading, int index) = 0;
    // lblInstallDate and lblInstallTime.
    virtual void Show_Installation_Date(const Install_Date_Time& date) = 0;
    // The text of status bar panel `panel` (from 1); "" past the last panel.
    virtual QString Status_Panel_Text(int panel) = 0;
    // One decoded status reply shown (nothing while the window is not loaded).
    virtual void Show_Module_Status(const Module_Status_View& view) = 0;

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

    // ---- Where message boxes go (never creates the window) ----
    // The tab strip in screen pixels; false when there is no loaded window to place it on.
    virtual bool Tab_Strip_Screen_Rect(QRect& rect_px) = 0;
    // The window is loaded and hidden behind the active window, a visible window of its own
    // (the firmware window, the idle data window) that stands in for it.
    virtual bool Active_Window_Stands_In() = 0;
};

// The registered port. Using it before one was registered is a fault of the start-up: it throws
// std::logic_error.
Config_Window_Port& Config_Window();
void Register_Config_Window_Port(Config_Window_Port& port);
ports::Slot<Config_Window_Port>& Config_Window_Slot();
