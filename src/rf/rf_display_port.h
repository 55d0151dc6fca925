#pragma once
// Everything the RF engine (the wake-up scan and the other RF activities, the RF panel, the
// fleet's files and the network folder) asks of the RF display window and its vehicle page: the
// engine knows no display widget and calls the display through nothing else. The display side
// (rf/rf_display_port_impl.cpp: the window frmRFShow, its vehicle page clsRFShow, its status bars,
// watchdog and repeater lamps) implements it and rf_ports::Register() registers it at start-up.
// The display calls the engine directly. The server link is reached through rf_server_port.h.
#include "platform/port.h"

#include <QString>
#include <cstdint>

class RF_Display_Port {
public:
    virtual ~RF_Display_Port() = default;

    // Scan status text (0 stop .. 4 in break) in panel 1 of the display's second status bar.
    virtual void Show_Scan_Status_Message(int index) = 0;
    // The cycle's elapsed time in panel 4 of that bar.
    virtual void Show_Elapsed(const QString& text) = 0;
    // The network folder's source program as open or closed in the display's last status bar
    // (after a backup folder command).
    virtual void Show_Source_Program_Status() = 0;
    // The scan period and the keyless scan duration in panels 2 and 3 of the scanning bar.
    virtual void Show_Scan_Times() = 0;

    // ---- Window ------------------------------------------------------------------------------
    // The RF display window exists (made, hidden, when it is not yet): the RF panel's repeater
    // lamps have their twins on it.
    virtual void Create_Window() = 0;
    // The display's 60 s scan watchdog (tmrMonitoring) on or off, when the window is loaded.
    virtual void Enable_Scan_Watchdog(bool on) = 0;
    // Colours the display's repeater lamp `element` (repeater element + 1) when it exists:
    // 1 green, 2 yellow, else grey.
    virtual void Set_Repeater_Lamp(int element, int state) = 0;
    // The display's repeater lamps for a PAN count n of 2 to 16 made and shown (n = 1 hides its
    // only lamp), and those made for a count removed: the RF start checks and the RF address
    // window keep them with the master PAN's count, as they do the RF panel's.
    virtual void Setup_Slave_PAN_Controls_on_RFShow_Form(int16_t n) = 0;
    virtual void Remove_Slave_PAN_Controls(int16_t n) = 0;
    // The network folder's root in the display's status bars.
    virtual void Show_Network_Folder_Name() = 0;

    // ---- Vehicle page ------------------------------------------------------------------------
    // A vehicle heard by the scan: its status is updated, or it joins the page; the status list
    // is saved. Unsafe vehicle numbers are refused.
    virtual void Tranfert_Vehicle_Number_nd_Status_V1(const QString& vehNam, uint8_t& vehSta) = 0;
    // Every vehicle absent (status 255).
    virtual void Reset_Vehicle_Status() = 0;
    // Vehicles in neither of the panel's lists become absent; the status list is saved.
    virtual void Update_Vehicles_Status() = 0;
    // The absent vehicles, each followed by ";", and their number.
    virtual QString Vehicles_List_To_Rescan(int16_t& nVehs) = 0;
    virtual void Rename_Vehicle_Number(const QString& oldName, const QString& NewName) = 0;
    // Start of a scan cycle: the on-site count moves to the previous cycle's count.
    virtual void Clear_Scanned_Vehicles_Number() = 0;
    // (The vehicle list file is written through the fleet port, idle_data/fleet_port.h.)

    // ---- The status list during a scan step (clsRFControlsSetup_scan_status.cpp) -------------
    // While on, a change of the page only marks its status list pending (the page itself changes
    // at once); off, each change writes the list as before.
    virtual void Defer_Status_List_Saves(bool on) = 0;
    virtual bool Status_List_Save_Pending() = 0;
    // Writes the list the page holds now (locally and published), deferral or not; the list is
    // then no longer pending.
    virtual void Write_Status_List() = 0;
    // Forgets a pending list without writing it (the exit sequence removes the list).
    virtual void Drop_Pending_Status_List() = 0;
};

// The registered display side (std::logic_error when none was registered).
RF_Display_Port& RF_Display();
void Register_RF_Display_Port(RF_Display_Port& port);
// For tests that put a recorder in its place.
ports::Slot<RF_Display_Port>& RF_Display_Slot();
