// The link's recaption: the loaded link windows take the texts of a language or unit change.
#include "link/link_captions.h"

#include "link/frmInput.h"
#include "link/frmInterface.h"
#include "platform/forms/forms.h"
#include "texts/text_tables.h"

namespace link_captions {

namespace {

// The window of type F while it is loaded, else nullptr (never loads or creates it).
template <class F, F& (*Instance)()>
F* loaded() {
    if (!forms::instance_exists<F>() || !Instance().is_loaded()) return nullptr;
    return &Instance();
}

}  // namespace

void Recaption(const texts::Text_Change& change) {
    frmInput* calibration = loaded<frmInput, frmInput_>();
    if (change.kind == texts::Text_Change::Kind::Unit_System) {
        if (calibration && change.known())
            texts::apply_table(*calibration, texts::Temperature_Calibration, change.french(), change.unit_system);
        return;
    }
    if (calibration) Caption_Calibration(*calibration, change);
    if (frmInterface* w = loaded<frmInterface, frmInterface_>()) Caption_Interface(*w, change);
}

}  // namespace link_captions
