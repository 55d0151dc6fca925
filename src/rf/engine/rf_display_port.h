#pragma once
// What the RF engine (the wake-up scan and the other RF activities, the RF panel, the fleet's
// files and the network folder) asks of the RF display, the floor above it: the engine knows no
// display widget and reaches the display through nothing else. The display implements it
// (rf/display/rf_display_port_impl.cpp: the window frmRFShow with its status bars, scan
// watchdog and repeater lamps, and its vehicle page clsRFShow) and rf_ports::Register() registers
// it at start-up. The server link is reached through rf_server_port.h.
#include "platform/port.h"

#include <QString>
#include <cstdint>

class RF_Display_Port {
public:
    virtual ~RF_Display_Port() = default;

    // ---- What the display shows of the scan --------------------------------------------------
    // The scan's state: 0 stopped, 1 scanning, 2 waiting, 3 uploading, 4 in break.
    virtual void Show_Scan_Status(int state) = 0;
    // A vehicle linked over the radio: its live readings hold the line, and the scan is stopped
    // for them (the status says so, naming the vehicle); "" once the link closed (stopped).
    virtual void Show_Vehicle_Link(const QString& vehicle) = 0;
    // The cycle's elapsed time ("MM:SS").
    virtual void Show_Elapsed(const QString& text) = 0;
    // Whether the network folder's scanning program publishes (after a backup folder command).
    virtual void Show_Publishing_State() = 0;
    // The scan period and the keyless scan duration as they stand in RF_Scan_Times.
    virtual void Show_Scan_Times() = 0;

    // ---- The display itself ------------------------------------------------------------------
    // The display exists (made, hidden, when it is not yet): the RF panel's repeater lamps have
    // their twins on it.
    virtual void Make_Display() = 0;
    // The display's scan watchdog on or off (nothing while the display is not loaded).
    virtual void Enable_Scan_Watchdog(bool on) = 0;
    // The state of repeater `element` (repeater element + 1): 1 answering, 2 in doubt, else
    // unknown; nothing for a repeater the display has no lamp for.
    virtual void Show_Repeater_State(int element, int state) = 0;

    // ---- The fleet the scan hears ------------------------------------------------------------
    // What the scan tells here the display shows at once (the page, its counts, its sort order)
    // and returns: it sends nothing, writes no file and does not turn the window loop. The
    // status list is the scan's to write (Write_Status_List).
    //
    // Whether the fleet lists the vehicle (in any case): the scan confirms one it does not list
    // before it joins.
    virtual bool Vehicle_Listed(const QString& vehicle) = 0;
    // A vehicle heard, its reply read and, when the fleet does not list it, confirmed: a listed
    // vehicle takes `status`; one not listed joins the fleet with `status` when `joins` (it
    // answered under its own number), else the fleet stays as it is. Unsafe vehicle numbers are
    // refused.
    virtual void Vehicle_Heard(const QString& vehicle, uint8_t status, bool joins) = 0;
    // Every vehicle absent (status 255).
    virtual void Mark_All_Vehicles_Absent() = 0;
    // The vehicles in neither of the RF panel's lists are absent.
    virtual void Mark_Absent_Vehicles() = 0;
    // The absent vehicles, each followed by ";", and their number.
    virtual QString Absent_Vehicles(int16_t& count) = 0;
    // A vehicle renamed over the link.
    virtual void Rename_Vehicle(const QString& old_number, const QString& new_number) = 0;
    // A scan cycle begins: the count of vehicles on site starts again, the last one kept.
    virtual void Start_Cycle_Count() = 0;
    // (The vehicle list file is written through the fleet port, idle_data/fleet_port.h.)
    // Writes the status list of the fleet as it stands now, locally and published (its flush
    // turns the window loop): the scan calls it when it has decided to
    // (clsRFControlsSetup_scan_status.cpp).
    virtual void Write_Status_List() = 0;
};

// The registered display side (std::logic_error when none was registered).
RF_Display_Port& RF_Display();
void Register_RF_Display_Port(RF_Display_Port& port);
// For tests that put a recorder in its place.
ports::Slot<RF_Display_Port>& RF_Display_Slot();
