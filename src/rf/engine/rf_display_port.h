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
    // A vehicle heard: a listed one takes its status, a new one joins the fleet (its status
    // may be replaced by the one that confirmed it); the status list is saved. Unsafe vehicle
    // numbers are refused.
    virtual void Vehicle_Heard(const QString& vehicle, uint8_t& status) = 0;
    // Every vehicle absent (status 255).
    virtual void Mark_All_Vehicles_Absent() = 0;
    // The vehicles in neither of the RF panel's lists are absent; the status list is saved.
    virtual void Mark_Absent_Vehicles() = 0;
    // The absent vehicles, each followed by ";", and their number.
    virtual QString Absent_Vehicles(int16_t& count) = 0;
    // A vehicle renamed over the link.
    virtual void Rename_Vehicle(const QString& old_number, const QString& new_number) = 0;
    // A scan cycle begins: the count of vehicles on site starts again, the last one kept.
    virtual void Start_Cycle_Count() = 0;
    // Writes the vehicle list file from the fleet.
    virtual void Write_Vehicle_List() = 0;

    // ---- The status list during a scan step (clsRFControlsSetup_scan_status.cpp) -------------
    // While on, a change of the fleet only marks its status list pending (the fleet itself
    // changes at once); off, each change writes the list as before.
    virtual void Defer_Status_List_Saves(bool on) = 0;
    virtual bool Status_List_Save_Pending() = 0;
    // Writes the list the fleet holds now (locally and published), deferral or not; the list is
    // then no longer pending.
    virtual void Write_Status_List() = 0;
    // Forgets a pending list without writing it (the exit sequence removes the list).
    virtual void Drop_Pending_Status_List() = 0;

    // The wake-up scan's files call these entries by their former names.
    void Show_Scan_Status_Message(int state) { Show_Scan_Status(state); }
    void Tranfert_Vehicle_Number_nd_Status_V1(const QString& vehicle, uint8_t& status) { Vehicle_Heard(vehicle, status); }
    void Reset_Vehicle_Status() { Mark_All_Vehicles_Absent(); }
    void Update_Vehicles_Status() { Mark_Absent_Vehicles(); }
    QString Vehicles_List_To_Rescan(int16_t& count) { return Absent_Vehicles(count); }
};

// The registered display side (std::logic_error when none was registered).
RF_Display_Port& RF_Display();
void Register_RF_Display_Port(RF_Display_Port& port);
// For tests that put a recorder in its place.
ports::Slot<RF_Display_Port>& RF_Display_Slot();
