// Routines of the RF display that other windows call (modRFShow.h); the fleet compilation file
// is written in rf_compilation.cpp.
#include "rf/display/modRFShow.h"

#include "link/line_owner.h"
#include "config/rf_globals.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "rf/display/frmRFShow.h"

namespace modRFShow {

void Resume_Wakeup_Scan() {
    const bool held = line_owner::RF_Activity_Held() || RF_Scan_In_Break != vb::False;
    // The pause ends also when no scan runs: left set, it would hold the next scan started.
    line_owner::Hold_RF_Activity(false);
    if (RF_WakeupScan_Status == vb::False || !held) return;
    RF_Scan_In_Break = vb::False;
    RF_New_Cycle_Requested = vb::True;
    // The scan may sleep until its next time rule: the new cycle begins now.
    RFControlsSetup().Wake_Step();
}

void Show_NetLogin_Status(bool logged_in) {
    if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded())
        frmRFShow_().Update_NetLogin_Status(logged_in ? vb::True : vb::False);
}

}  // namespace modRFShow
