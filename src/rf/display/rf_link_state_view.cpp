/*
 * Carries the link state into the RF display: Show_Link_Connected rewrites the connect command and
 * the link panel when the edition has the RF display and its window exists, and otherwise leaves
 * everything as it was.
 */
#include "rf/display/rf_link_state_view.h"

#include "editions/edition.h"
#include "link/port_setup_controls.h"
#include "link/port_setup_view_port.h"
#include "rf/display/frmRFShow.h"

namespace {

class RF_Link_State final : public Link_State_View_Port {
public:
    void Show_Link_Connected(bool connected) override {
        if (!edition().RF_Display || !forms::instance_exists<frmRFShow>()) return;
        // Only the controls that exist now: the display is not loaded for this.
        frmRFShow& rf = frmRFShow_();
        if (forms::MenuItem* item = rf.mnuRFShow.find(1)) item->setCaption(port_setup_controls::Connect_Caption(connected));
        forms::StatusBar* bar = rf.staRFShow.find(1);
        // Panels count from 1, so panel 7 needs at least seven.
        if (bar && bar->PanelCount() >= 7) bar->Panels(7).setText(port_setup_controls::Link_State_Text(connected));
    }
};

}  // namespace

Link_State_View_Port& RF_Link_State_View() {
    static RF_Link_State port;
    return port;
}
