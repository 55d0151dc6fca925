#pragma once
// What the RF activities show on the RF panel of the configuration window's wireless tab, as a
// port: the engine says what happened (an activity started or stopped, a vehicle heard, a
// signal level read, the link opened...) and asks what the user chose (the selected vehicle,
// the signal device, the scan times, "reactivate scan"); the window knows its controls. The
// configuration window (src/config_window/rf_panel_view.cpp) implements it and registers it at
// start-up. Every entry shows on the controls that exist and passes over the others (the editions
// without RF remove the panel; an exit takes it with it).
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace ports {
template <class P>
class Slot;
}

// The RF activities, each with its command on the panel.
enum class RF_Activity : uint8_t {
    Vehicle_Link,  // the remote vehicle link (connect)
    Wakeup_Scan,   // the wake-up scan
    Idle_Read,     // the continuous idle read of one vehicle
    Signal_Poll,   // the signal strength poll of one device
};

// The panel's two vehicle lists: the vehicles heard with their key on, and those heard keyless.
enum class RF_Vehicle_List : uint8_t { Key, Keyless };

// The scan times, each shown in a pair of boxes: minutes and seconds.
enum class RF_Scan_Time : uint8_t { Period = 0, Key_Duration = 1 };
enum class RF_Time_Part : uint8_t { Seconds = 0, Minutes = 1 };

class RF_Panel_View_Port {
public:
    virtual ~RF_Panel_View_Port() = default;

    // ---- The activities ----------------------------------------------------------------------
    // An activity made active or no longer: its command in bold and in the colour of a running
    // activity, or back to the normal colour.
    virtual void Show_Activity_Active(RF_Activity activity, bool active) = 0;
    // The wake-up scan, the idle read or the signal poll running or stopped: its command
    // captioned for what a click does now (stop while it runs, start otherwise), in bold while
    // it runs.
    virtual void Show_Activity_Running(RF_Activity activity, bool running) = 0;
    // The remote vehicle link opened with `vehicle` (its number shown, "connected", the command
    // offering to disconnect, in bold) or closed (no vehicle, "disconnected", the command offering
    // to connect, not bold).
    virtual void Show_Vehicle_Link_Open(const QString& vehicle) = 0;
    virtual void Show_Vehicle_Link_Closed() = 0;
    // The scan cycle's elapsed time ("MM:SS").
    virtual void Show_Scan_Elapsed(const QString& text) = 0;

    // ---- The vehicle lists -------------------------------------------------------------------
    // Both lists emptied, their counts and reply totals back to 0.
    virtual void Clear_Vehicle_Lists() = 0;
    // A vehicle the scan heard, put at the end of its list unless the list holds it already
    // (false then, and nothing changes): the list's count shown, and the vehicle offered among
    // the signal devices in its place (after the `repeaters` repeaters, the key list's vehicles
    // before the keyless list's).
    virtual bool Show_Vehicle_Heard(RF_Vehicle_List list, const QString& vehicle, int repeaters) = 0;
    // The number of replies heard for a list this cycle.
    virtual void Show_Reply_Total(RF_Vehicle_List list, int total) = 0;
    // The vehicle selected in a list (trimmed), "" when none.
    virtual QString Selected_Vehicle(RF_Vehicle_List list) const = 0;
    // Selects `vehicle` in its list (its Click follows, as the user's would).
    virtual void Select_Vehicle(RF_Vehicle_List list, const QString& vehicle) = 0;
    // A vehicle renamed over the link: its entries in both lists and among the signal devices
    // take the new number (one entry kept when the new number is listed already, a selection
    // staying on it), and the lists' counts shown.
    virtual void Show_Vehicle_Renamed(const QString& old_number, const QString& new_number) = 0;

    // ---- The signal strength ------------------------------------------------------------------
    // The signal devices offered afresh: the repeaters "PAN1" .. "PAN<repeaters>", the key list's
    // vehicles, and the keyless list's when `with_keyless`.
    virtual void Offer_Signal_Devices(int repeaters, bool with_keyless) = 0;
    // The device chosen for the signal poll (its entry as listed), "" when none is offered.
    virtual QString Chosen_Signal_Device() const = 0;
    // A signal level read (0..255) and its percentage text.
    virtual void Show_Signal_Level(int value, const QString& percent) = 0;

    // ---- The idle counters --------------------------------------------------------------------
    // The last idle reading: the five counters (elements 0 to 4) and the vehicle (element 5).
    virtual void Show_Idle_Counters(const std::array<QString, 6>& values) = 0;
    virtual void Clear_Idle_Counters() = 0;
    // The titles of the counters (element 5 the vehicle's), in the interface language.
    virtual void Show_Idle_Counter_Names(const std::array<QString, 6>& names) = 0;

    // ---- The PAN network ----------------------------------------------------------------------
    // The computer's PAN: whether it is the master, whether it has PANs, and their number.
    virtual void Show_Master_PAN(bool master, int pans) = 0;
    virtual void Clear_Master_PAN() = 0;
    // The panel's lamp of repeater `element` (repeater element + 1): 1 answering, 2 in doubt,
    // else unknown.
    virtual void Show_Repeater_Lamp(int element, int state) = 0;

    // ---- The scan times ----------------------------------------------------------------------
    // The text of a scan time's box; nullopt when the panel has no such box (not built yet).
    virtual std::optional<QString> Scan_Time_Text(RF_Scan_Time time, RF_Time_Part part) const = 0;
    virtual void Show_Scan_Time_Text(RF_Scan_Time time, RF_Time_Part part, const QString& text) = 0;
    // Whether "reactivate scan" is ticked (the scan's watchdog then stays off).
    virtual bool Reactivate_Scan_Ticked() const = 0;

    // ---- What the RF display asks of the panel ---------------------------------------------
    // Whether either list holds the vehicle (its entry trimmed, in any case).
    virtual bool Vehicle_In_Lists(const QString& vehicle) const = 0;
    // The master's PAN count known: the repeaters' labels and lamps made for a count of 2 to
    // 16 and the master PAN indicators shown; a count of 1 hides the first repeater's. Any
    // other count is traced.
    virtual void Show_Repeaters(int16_t pans) = 0;
    // The repeaters' labels and lamps made for a PAN count of `pans` removed.
    virtual void Remove_Repeaters(int16_t pans) = 0;
    // The activity commands captioned for what a click on each does now, in the interface
    // language (after a language change).
    virtual void Show_Activity_Captions() = 0;

    // ---- What the link asks of the window ----------------------------------------------------
    // Whether the window shows no page that reads the module: the wireless tab, or the
    // configuration window hidden (the place of the wake-up scan). False on a parameter page or
    // the charger screen, whose live readings have the line while they are shown.
    virtual bool Scan_Page_Shown() const = 0;
};

// The registered view. Using it before one was registered is a fault of the start-up: it throws
// std::logic_error.
RF_Panel_View_Port& RF_Panel_Display();
void Register_RF_Panel_View_Port(RF_Panel_View_Port& port);
// For tests that put a recorder in its place.
ports::Slot<RF_Panel_View_Port>& RF_Panel_View_Slot();
