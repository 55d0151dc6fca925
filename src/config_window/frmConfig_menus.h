#pragma once
// What the configuration window's language and unit menus share with their tests: the record the
// tabs hold right now, read so that a re-show loses nothing, and the texts the temperature boxes
// show for a count.
#include "config/config_image.h"

#include <QString>
#include <cstdint>

namespace frmConfig_menus {

// The five tabs as they stand, edits not yet kept included, read in the unit the boxes were
// written in. A temperature box whose text still reads as the count it was last shown from
// keeps that exact count: whole degrees would otherwise shift counts on every re-show. Without
// the window's controls: the record last shown.
Config_Record Collect_Working_Record();

// The record last handed to the temperature boxes by the language or unit menu (its counts are
// the ones the boxes were shown from).
const Config_Record& Last_Working_Record();

// The text a temperature box shows for a sensor count (sensor 0 or 1) or for a hysteresis in
// counts, in the unit system of Program_Settings.Unit_System.
QString Temperature_Count_Text(int16_t count, uint8_t sensor);
QString Hysteresis_Count_Text(uint8_t count);

}  // namespace frmConfig_menus

// The configuration window's "Analyse IDLE" command: does nothing during start-up; when the
// module is connected, records whether the module commands were enabled and disables them;
// sets the page up for the connected module (twice after a conversion), then hides the
// configuration window and shows the idle data window owned by it.
void Analyse_Idle_Menu_Click();
