#pragma once
// Who has the serial line now, which every activity asks before it sends a frame. Nobody has it
// without a link or while the program closes; a command the user runs has it while it runs (a
// transfer, a step-keeper's read or write: they hold it); otherwise the screens give it, by one
// rule, the hand-over's (rf/engine/line_hand_over.h, through the port below): what a screen
// shows and who has the line cannot disagree. The live readings also wait while the module
// commands are disabled for a command.
#include <cstdint>

namespace ports {
template <class P>
class Slot;
}

enum class Line_User : uint8_t {
    Nobody,         // no link, or the program closes
    Command,        // a command the user runs: a transfer, a step-keeper's read or write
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

// Nobody without a link or while the program closes, Command while one holds the line, else the
// screens' user.
Line_User Owner();

// While one lives, a command the user runs holds the line (nested ones count once).
class Command_Hold {
public:
    Command_Hold();
    ~Command_Hold();
    Command_Hold(const Command_Hold&) = delete;
    Command_Hold& operator=(const Command_Hold&) = delete;
};

}  // namespace line_owner
