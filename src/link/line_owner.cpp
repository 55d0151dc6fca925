#include "link/line_owner.h"

#include "config/program_records.h"
#include "platform/globals.h"
#include "platform/port.h"
#include "platform/runtime/vb.h"

namespace {
ports::Slot<Line_Screens_Port> slot("Line_Screens");
}

Line_Screens_Port& Line_Screens() { return slot(); }

void Register_Line_Screens_Port(Line_Screens_Port& port) { slot.Register(port); }

ports::Slot<Line_Screens_Port>& Line_Screens_Slot() { return slot; }

namespace line_owner {

namespace {
int holds = 0;
const GlobalReset reset_holds([] { holds = 0; });
}  // namespace

Line_User Owner() {
    if (Program_State.Closing != vb::False || Program_State.Connected == vb::False) return Line_User::Nobody;
    if (holds > 0) return Line_User::Command;
    return Line_Screens().Screens_User();
}

Command_Hold::Command_Hold() { ++holds; }

Command_Hold::~Command_Hold() { --holds; }

}  // namespace line_owner
