#pragma once
// Who has the serial line, decided in one place from what the screens show, in every edition:
// the rule (Screens_User_Now) is the one the line's owner is told by (link/line_owner.h, through
// its port), and the hand-over acts on it. Every screen change asks the hand-over (a page or the
// charger screen shown or left, the configuration window shown or hidden, a connection made, a
// vehicle linked or let go, an RF command run): it starts the live readings the line comes to
// and ends those it leaves, and lets the RF activity go on when the line comes back to it
// (starting the wake-up scan at once where the display's watchdog would start it). A command the
// user runs has the line while the module commands are disabled, whatever the screens show.
// Nothing here waits: the activities step on from the window loop.
#include "link/line_owner.h"

namespace line_hand_over {

// The screens' user now: the live readings while a vehicle is linked over the radio, or while
// the configuration window shows a page that reads the module (a parameter page or the charger
// screen); the RF activity otherwise (RF edition). The quick and standard editions: the live
// readings.
Line_User Screens_User_Now();

// Hands the line to the screens' user now. With `start_scan` false (after an RF command the user
// gave, which may have stopped the scan on purpose) no scan is started for it.
void Hand_Over(bool start_scan = true);

// The rule as the line's owner asks it (registered at start-up).
Line_Screens_Port& Screens_Rule();

}  // namespace line_hand_over
