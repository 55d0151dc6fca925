#pragma once
// The RF display's side of the engine's display port (rf/engine/rf_display_port.h).
#include "rf/engine/rf_display_port.h"

// The implementation over the vehicle page (clsRFShow) and the display's status bar; lives for
// the whole program.
RF_Display_Port& RF_Display_Window();
