// The link's recaption: the loaded link windows take the texts of a language or unit change.
#include "link/link_captions.h"

#include "link/frmInput.h"
#include "link/frmInterface.h"
#include "platform/forms/forms.h"
#include "texts/text_tables.h"

namespace link_captions {

void Recaption(const texts::Text_Change& change) {
    frmInput* calibration = forms::loaded_instance<frmInput>();
    if (change.kind == texts::Text_Change::Kind::Unit_System) {
        if (calibration && change.known())
            texts::apply_table(*calibration, texts::Temperature_Calibration, change.french(), change.unit_system);
        return;
    }
    if (calibration) Caption_Calibration(*calibration, change);
    if (frmInterface* w = forms::loaded_instance<frmInterface>()) Caption_Interface(*w, change);
}

}  // namespace link_captions
