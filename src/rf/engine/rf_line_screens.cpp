/*
 * Answers the line's hand-over by passing each question or order to RFControlsSetup(), or to the
 * panel display for the page shown, and keeps no state of its own. The first call of Port() builds
 * the one object, whose constructor gives the line its two RF callbacks.
 */
#include "rf/engine/rf_line_screens.h"

#include "link/modKestrelOn_status.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/rf_panel_view_port.h"

namespace rf_line_screens {

namespace {

class Screens final : public Line_Screens_Port {
public:
    Screens() {
        // The callbacks capture nothing and look up RFControlsSetup() each time they run.
        line_owner::Set_Step(Line_User::RF_Activity, [] { RFControlsSetup().Line_Given(); },
                             [] { return RFControlsSetup().Waits_For_Line(); });
    }
    bool Vehicle_Linked() const override { return RFControlsSetup().Vehicle_Link_Running(); }
    bool RF_Page_Shown() const override { return RF_Panel_Display().Scan_Page_Shown(); }
    bool RF_Activity_Running() const override { return RFControlsSetup().RF_Activity_Status(); }
    void Queue_RF_Scan_Start() override { RFControlsSetup().Queue_Scan_Start(); }
    int16_t Start_RF_Scan_Now() override {
        const int16_t code = RFControlsSetup().Activating_RF_Wakeup_Scan();
        // A 256 from the activation reaches the hand-over as 0; another code, say 3, passes
        // unchanged.
        return code == 256 ? 0 : code;
    }
    void RF_Readings_Ended(modKestrelOn::Poll_End end) override { RFControlsSetup().Status_Loop_Ended(end); }
    void Tell_RF_Readings_End() override { RFControlsSetup().Tell_Status_Loop_End(); }
};

}  // namespace

Line_Screens_Port& Port() {
    static Screens screens;
    return screens;
}

}  // namespace rf_line_screens
