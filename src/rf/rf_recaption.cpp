// The RF recaption, subscribed to the text layer's change notification: recaptions the loaded
// RF windows, above them (each window's texts are in rf_captions.cpp).
#include "rf/rf_captions.h"

#include "editions/edition.h"
#include "platform/forms/forms.h"
#include "rf/frmAddressProg.h"
#include "rf/frmRFShow.h"

namespace rf_captions {

namespace {

// The window of type F while it is loaded, else nullptr (never loads or creates it).
template <class F, F& (*Instance)()>
F* loaded() {
    if (!forms::instance_exists<F>() || !Instance().is_loaded()) return nullptr;
    return &Instance();
}

}  // namespace

void Recaption(const texts::Text_Change& change) {
    if (change.kind != texts::Text_Change::Kind::Language) return;
    frmRFShow* display = loaded<frmRFShow, frmRFShow_>();
    if (edition().RF_Display) {
        if (frmAddressProg* w = loaded<frmAddressProg, frmAddressProg_>()) Apply_Address_Window_Texts(*w, change.language);
        if (display) Apply_RF_Display_Texts(*display, change.language);
    }
    if (frmInputBox* w = loaded<frmInputBox, frmInputBox_>()) Apply_Vehicle_Search_Texts(*w, change.language);
    if (display) Show_Connection_State(*display);
}

}  // namespace rf_captions
