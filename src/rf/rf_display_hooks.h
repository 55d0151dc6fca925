#pragma once
// What the RF engine asks of the RF display window, its vehicle page and the network folder, in
// one place: each forwards to the routine that owns it (the vehicle page clsRFShow, the network
// folder publishing of modRFProcess). The server link is reached through rf_server_port.h.
#include <QString>
#include <cstdint>

namespace rfdisplay {

// Scan status text (0 stop .. 4 in break) in panel 1 of the display's second status bar.
void Show_Scan_Status_Message(int index);
// The cycle's elapsed time in panel 4 of that bar.
void Show_Elapsed(const QString& text);

// ---- Vehicle page ----------------------------------------------------------------------------
// A vehicle heard by the scan: its status is updated, or it joins the page; the status list is
// saved. Unsafe vehicle numbers are refused.
void Tranfert_Vehicle_Number_nd_Status_V1(const QString& vehNam, uint8_t& vehSta);
// Every vehicle absent (status 255).
void Reset_Vehicle_Status();
// Vehicles in neither of the panel's lists become absent; the status list is saved.
void Update_Vehicles_Status();
// The absent vehicles, each followed by ";", and their number.
QString Vehicles_List_To_Rescan(int16_t& nVehs);
void Rename_Vehicle_Number(const QString& oldName, const QString& NewName);
// Start of a scan cycle: the on-site count moves to the previous cycle's count.
void Clear_Scanned_Vehicles_Number();
// Writes the vehicle list file from the page.
void Write_Vehicle_List();

// ---- Network folder, master PAN ------------------------------------------------------
// Writes "KRX_scantime.dat" (period, scan active, status message) and publishes it.
void Publish_Scan_Time_File(int16_t period, bool active, int message);
// Copies a written idle file into the network Data folder (only while this program publishes).
void Copy_To_Network_Data(const QString& file);
// Puts the saved master PAN settings back into the module when they differ.
void Restore_Master_PAN_Address();

}  // namespace rfdisplay
