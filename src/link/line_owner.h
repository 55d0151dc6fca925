#pragma once
// Who has the serial line now, which every activity asks before it sends a frame. Nobody has it
// without a link or while the program closes; otherwise the screens give it, by one rule, the
// hand-over's (rf/engine/line_hand_over.h, through the port below): what a screen shows and who
// has the line cannot disagree. A command the user runs (a transfer, a calibration, a counter
// reset) goes out between the activity's frames, one exchange at a time; the live readings wait
// while the module commands are disabled for one.
#include <cstdint>

namespace ports {
template <class P>
class Slot;
}

enum class Line_User : uint8_t {
    Nobody,         // no link, or the program closes
    Live_Readings,  // the status poll of the page shown (or of the vehicle linked over the radio)
    RF_Activity,    // the RF activity (the wake-up scan, the idle read, the signal poll)
};

// The screens' share of the line, as a port: the hand-over implements it and registers it at
// start-up.
class Line_Screens_Port {
public:
    virtual ~Line_Screens_Port() = default;
    // The user the screens shown now give the line to (Live_Readings or RF_Activity).
    virtual Line_User Screens_User() const = 0;
};
Line_Screens_Port& Line_Screens();
void Register_Line_Screens_Port(Line_Screens_Port& port);
ports::Slot<Line_Screens_Port>& Line_Screens_Slot();

namespace line_owner {

// Nobody without a link or while the program closes, else the screens' user.
Line_User Owner();

}  // namespace line_owner
