// The RF recaption, subscribed to the text layer's change notification: recaptions the loaded
// RF windows, above them (each window's texts are in rf_captions.cpp).
#include "rf/display/rf_captions.h"

#include "editions/edition.h"
#include "platform/forms/forms.h"
#include "rf/display/frmAddressProg.h"
#include "rf/display/frmInputBox.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/rf_panel_view_port.h"

namespace rf_captions {

void Recaption(const texts::Text_Change& change) {
    if (change.kind != texts::Text_Change::Kind::Language) return;
    frmRFShow* display = forms::loaded_instance<frmRFShow>();
    if (edition().RF_Display) {
        if (frmAddressProg* w = forms::loaded_instance<frmAddressProg>()) Apply_Address_Window_Texts(*w, change.language);
        if (display) Apply_RF_Display_Texts(*display, change.language);
        // The configuration window's language step gave the RF panel's activity buttons their
        // start captions: a running activity's button offers to stop it.
        RF_Panel_Display().Show_Activity_Captions();
    }
    if (frmInputBox* w = forms::loaded_instance<frmInputBox>()) Apply_Vehicle_Search_Texts(*w, change.language);
    if (display) Show_Connection_State(*display);
}

}  // namespace rf_captions
