#pragma once
// The RF engine's share of the serial line's hand-over (link/line_hand_over.h): the facts of the
// screens' rule it knows (a vehicle linked, the RF activity's page shown), what the hand-over asks
// of it (the scan started, the readings' end heard), and the RF activity's step, which the line
// calls when it is free and the RF activity's.
#include "link/line_owner.h"

namespace rf_line_screens {

// The port, registered at start-up; registering it also sets the RF activity's step on the line.
Line_Screens_Port& Port();

}  // namespace rf_line_screens
