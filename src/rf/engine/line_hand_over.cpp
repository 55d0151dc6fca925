#include "rf/engine/line_hand_over.h"

#include "config/program_records.h"
#include "platform/globals.h"
#include "config/rf_globals.h"
#include "editions/edition.h"
#include "link/modKestrelOn_status.h"
#include "platform/runtime/vb.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/rf_panel_view_port.h"
#include "shell/modKestrelOn_commands.h"

namespace line_hand_over {

namespace {

bool handing = false;

const GlobalReset reset_hand_over([] { handing = false; });

class Rule final : public Line_Screens_Port {
public:
    Line_User Screens_User() const override { return Screens_User_Now(); }
};

// The readings ended (the module lost, a vehicle over the radio that stopped answering, the line
// handed on, the link to a vehicle closed): the RF engine hears how, and the line goes where the
// screens give it. A vehicle lost gives it back to the scan at once, started as the display's
// watchdog would start it; readings ended on purpose start nothing (the command that ended them
// goes on with the line).
void readings_ended(modKestrelOn::Poll_End end) {
    RFControlsSetup().Status_Loop_Ended(end);
    Hand_Over(end == modKestrelOn::Poll_End::Relayed_Module_Lost);
}

}  // namespace

Line_User Screens_User_Now() {
    if (!edition().RF_Display) return Line_User::Live_Readings;
    if (RFControlsSetup().Vehicle_Link_Running()) return Line_User::Live_Readings;
    return RF_Panel_Display().Scan_Page_Shown() ? Line_User::RF_Activity : Line_User::Live_Readings;
}

void Hand_Over(bool start_scan) {
    if (handing || Program_State.Closing != vb::False) return;
    handing = true;
    // The screens' rule as every activity reads it (line_owner.h).
    const Line_User user = Line_Screens().Screens_User();
    if (Program_State.Connected != vb::False) {
        if (user == Line_User::Nobody) {
            modKestrelOn::Stop_Live_Readings();
        } else if (user == Line_User::Live_Readings) {
            // RF edition: the page that reads the module makes its commands usable as its
            // readings start (they wait while the commands are disabled for one).
            if (edition().RF_Display && !modKestrelOn::Live_Readings_Running()) modKestrelOn::Enable_Commands(vb::True);
            modKestrelOn::Start_Live_Readings(edition().RF_Display ? readings_ended : std::function<void(modKestrelOn::Poll_End)>{});
        } else {
            // Live readings that ran end at their next step: they find the line handed on.
            clsRFControlsSetup& rf = RFControlsSetup();
            // The activity held while the line was elsewhere goes on at once; with none running,
            // the scan the display's watchdog would start starts now.
            if (rf.RF_Activity_Status()) rf.Wake_Step();
            else if (start_scan && RF_Watchdog_Enabled != vb::False) rf.Queue_Scan_Start();
        }
    }
    handing = false;
}

Line_Screens_Port& Screens_Rule() {
    static Rule rule;
    return rule;
}

}  // namespace line_hand_over
