#include "link/line_hand_over.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "config/rf_globals.h"
#include "link/modKestrelOn_status.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "shell/modKestrelOn_commands.h"

namespace line_hand_over {

namespace {

bool handing = false;

const GlobalReset reset_hand_over([] { handing = false; });

// The RF edition's readings ended (the module lost, a vehicle over the radio that stopped
// answering, the line handed on, the link to a vehicle closed): the RF engine hears how, and the
// line goes where the screens give it. A vehicle lost gives it back to the scan at once, started
// as the display's watchdog would start it; readings ended on purpose start nothing (the command
// that ended them goes on with the line). What the RF engine has to tell of the end comes after
// the hand-over: the line does not wait for the user to close the box.
void readings_ended(modKestrelOn::Poll_End end) {
    Line_Screens().RF_Readings_Ended(end);
    (void)Hand_Over(end == modKestrelOn::Poll_End::Relayed_Module_Lost ? Scan_Start::As_Watchdog : Scan_Start::None);
    Line_Screens().Tell_RF_Readings_End();
}

}  // namespace

int16_t Hand_Over(Scan_Start start) {
    if (handing || Program_State.Closing != vb::False) return 0;
    handing = true;
    bool start_now = false;
    const bool rf_edition = edition().RF_Display;
    if (Program_State.Connected != vb::False) {
        const Line_User user = line_owner::Screens_User();
        if (user == Line_User::Nobody) {
            modKestrelOn::Line_Handed_On();
        } else if (user == Line_User::Live_Readings) {
            // RF edition: the page that reads the module makes its commands usable as its
            // readings start (they wait while the commands are disabled for one).
            if (rf_edition && !modKestrelOn::Live_Readings_Running()) modKestrelOn::Enable_Commands(vb::True);
            modKestrelOn::Start_Live_Readings(rf_edition ? readings_ended : std::function<void(modKestrelOn::Poll_End)>{});
        } else {
            // The readings the line leaves end now, or with the answer still owed to them.
            modKestrelOn::Line_Handed_On();
            // The activity held while the line was elsewhere goes on once the line is free; with
            // none running, the scan starts where the screens want it.
            if (!Line_Screens().RF_Activity_Running()) {
                if (start == Scan_Start::Now) start_now = true;
                else if (start == Scan_Start::As_Watchdog && RF_Watchdog_Enabled != vb::False) Line_Screens().Queue_RF_Scan_Start();
            }
        }
    }
    handing = false;
    line_owner::Give_Next();
    if (!start_now || line_owner::Owner() != Line_User::RF_Activity || Line_Screens().RF_Activity_Running()) return 0;
    return Line_Screens().Start_RF_Scan_Now();
}

}  // namespace line_hand_over
