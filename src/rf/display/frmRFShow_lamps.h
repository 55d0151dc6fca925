#pragma once
// The repeater lamps of the RF display window (frmRFShow): the PAN status strip picPanStatus
// with one lamp (shpPanStatus) and label (lblPANStatus) per repeater PAN of the master radio's
// network. The page class (clsRFShow) places both frames; the RF address window and the RF
// start checks make and remove the repeater lamps here, the RF engine colours them through
// RF_Display_Port.
#include "rf/engine/clsRFControlsSetup_panel.h"

#include <cstdint>

namespace RFShow_Lamps {

// The highest PAN count the program handles (the RF panel's limit).
using RFPanel::Max_PAN_Count;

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
// The fill colour lamp `element` shows; -1 when the window or the lamp does not exist.
long Repeater_Lamp_Color(int element);

}  // namespace RFShow_Lamps
