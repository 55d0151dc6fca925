#pragma once
// The visualisation mode of the RF display (a viewer of the fleet that a scanning program
// publishes in the network folder), the network folder lamp and the scan time panels.
#include <QString>
#include <cstdint>

namespace modRFProcess {

// Scanning (false) or visualisation (true): the RF display's status bars, connect command,
// simulation menu and timers (watchdog only when scanning; clock and monitor only when viewing);
// switching on also takes the network folder paths.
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

// ---- The viewer's timers and commands (the RF display binds them) -------------------------

// Loads the published status list into the vehicle page (RFShow().Listed_Page) and shows its
// counts in panels 2 and 3 of the visualisation bar. 1 when the list is not published, 0 when
// loaded (or the folder does not answer: lamp grey, page unchanged), else an error number
// (a damaged or half-written list: the page keeps the vehicles read so far, the next tick
// reads again).
int16_t Load_Network_Status_List();
// The 2 s clock: network lamp, the publisher's scan state, the source panel when publishing
// starts or stops, and the automatic start of the monitor unless the user stopped it.
void Visualisation_Clock_Tick();
// The 2 s monitor: reloads the published list while it is there, else stops the monitor.
void Vehicle_Monitor_Tick();
// The visualisation menu: stops a running monitor (and blocks its automatic restart), or
// starts it when the list is published (else message 131 when the root exists, 132 when not).
void Toggle_Vehicle_Monitoring();
// The adapter arrived while viewing: the watchdog, clock and monitor stop, the connect
// command is enabled and the visualisation menu disabled; the user connects to leave the mode
// (Leave_Visualisation_Mode, with the RF start checks it runs: modRFProcess_start_checks.h).
void Stop_Visualisation_Timers();
// Forgets which publishing state the clock saw last (the next tick shows it).
void Reset_Source_Published(bool published);

}  // namespace modRFProcess

namespace modRFShow {
// Panels 2 and 3 of the scanning bar: the scan period and the keyless scan duration.
void Show_Scan_Times();
}  // namespace modRFShow
