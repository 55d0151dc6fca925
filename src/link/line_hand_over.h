#pragma once
// The hand-over of the serial line, in every edition: every screen change asks it (a page or the
// charger screen shown or left, the configuration window shown or hidden, a connection made, a
// vehicle linked or let go, an RF command run, the RF display shown or brought back, its
// watchdog). It acts on the screens' rule (line_owner::Screens_User), the one the line's owner is
// told by: it starts the live readings the line comes to and ends those it leaves (at once, or at
// the end of their exchange when its answer is owed), and gives the line to the RF activity
// (starting the wake-up scan where the screens want one). Nothing here waits, but a scan started
// now (Scan_Start::Now): the line itself steps its user once it is free (line_owner::Give_Next).
#include "link/line_owner.h"

#include <cstdint>

namespace line_hand_over {

// What becomes of the wake-up scan when the line comes to the RF activity and none runs.
enum class Scan_Start : uint8_t {
    None,         // an RF command the user gave may have stopped it on purpose: none is started
    As_Watchdog,  // started from the window loop, as the display's watchdog would (when it watches)
    Now,          // started at once (a connection made, the RF display shown or brought back, the
                  // watchdog itself): Hand_Over returns its code
};

// Hands the line to the screens' user now. Returns the code of a scan started now (0 when none
// was started or it had nothing to say).
int16_t Hand_Over(Scan_Start start = Scan_Start::As_Watchdog);

}  // namespace line_hand_over
