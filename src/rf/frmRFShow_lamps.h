#pragma once
// The repeater lamps and the network folder lamp of the RF display window (frmRFShow): the PAN
// status strip picPanStatus with one lamp (shpPanStatus) and label (lblPANStatus) per repeater
// PAN of the master radio's network, and the network folder box picNetFdrStat with its lamp
// shpNetFdr. The window's own code calls the placing routines when it is created, resized or
// painted; the RF address window and the RF start checks make and remove the repeater lamps.
#include <cstdint>

namespace RFShow_Lamps {

// The highest PAN count the program handles (the master and 15 repeaters); the RF start checks,
// the RF panel and the RF display use the same limit.
constexpr int16_t Max_PAN_Count = 16;

// Makes the strip and its element 0 (hidden, "PAN1") when the window's design has not.
void Ensure_Controls();
// Creates and shows the lamps of the n - 1 repeaters of a PAN count n (2 to 16); n = 1 hides
// the strip's only lamp. Any count but 2 to 16 writes the trace line
// "Setup_Slave_PAN_Controls_on_RFShow_Form- Erreur dans l'adresse du PAN-maître : " and n.
void Setup_Slave_PAN_Controls_on_RFShow_Form(int16_t n);
// Removes the lamps made for PAN count n (element 0 stays; n = 1 hides it).
void Remove_Slave_PAN_Controls(int16_t n);
// Colours lamp `element` (repeater element + 1) when it exists: 1 green, 2 yellow, else grey.
void Set_Repeater_Lamp(int element, int state);

// The strip over panels 8 to 10 of the values bar (staRFShow(1)).
void Place_Pans_Status_Frame();
// The network folder box at the right end of the panel that shows the folder's name: panel 11
// of bar 1, or panel 6 of bar 3 in visualisation mode; nothing while no folder is chosen.
void Place_Network_Folder_Status_Frame();
// The box's size, set once when the page is made: as high as bar 3 less 70, as wide as its
// panel 7 (its height when the bar has no panel 7).
void Size_Network_Folder_Box();

}  // namespace RFShow_Lamps
