#pragma once
// The visualisation mode of the RF display (a viewer of the fleet that a scanning program
// publishes in the network folder), the network folder lamp and the scan time panels.
#include <QString>
#include <cstdint>

namespace modRFProcess {

// Scanning (false) or visualisation (true): the RF display's status bars, connect command,
// simulation menu and timers (watchdog only when scanning; clock and monitor only when viewing).
void Set_Visualisation_Mode(bool on);
// The visualisation monitor (tmrVehMonitor) on or off, with its panel text and menu ticks.
void Start_Vehicle_Monitoring();
void Stop_Vehicle_Monitoring();
// Panel 4 of the visualisation bar: whether the scanning program publishes its status list.
void Show_Source_Program_Status();
// Reads the published scan state into Network_Scan_Time and shows its status text.
void Show_Network_Scan_Status();
// The network folder lamp: green when the setting is valid and its Data folder exists.
void Show_Network_Folder_Lamp();
// The chosen root in panel 6 of the visualisation bar and panel 11 of the scanning bar.
void Show_Network_Folder_Name();

// RF display texts in the current language.
QString RF_Scan_Status_Message(int index);  // 0 stop ... 4 in break
QString Activate_String();
QString Disable_String();
QString Opened_Caption();
QString Closed_Caption();

}  // namespace modRFProcess

namespace modRFShow {
// Panels 2 and 3 of the scanning bar: the scan period and the keyless scan duration.
void Show_Scan_Times();
}  // namespace modRFShow
