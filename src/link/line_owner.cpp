#include "link/line_owner.h"

#include "config/program_records.h"
#include "platform/port.h"
#include "platform/runtime/vb.h"

namespace {
ports::Slot<Line_Screens_Port> slot("Line_Screens");
}

Line_Screens_Port& Line_Screens() { return slot(); }

void Register_Line_Screens_Port(Line_Screens_Port& port) { slot.Register(port); }

ports::Slot<Line_Screens_Port>& Line_Screens_Slot() { return slot; }

namespace line_owner {

Line_User Owner() {
    if (Program_State.Closing != vb::False || Program_State.Connected == vb::False) return Line_User::Nobody;
    return Line_Screens().Screens_User();
}

}  // namespace line_owner
