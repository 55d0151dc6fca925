#include "idle_data/idle_data_captions.h"

#include "editions/edition.h"
#include "idle_data/frmChart.h"
#include "idle_data/frmData.h"
#include "idle_data/frmVehAdmin.h"
#include "idle_data/vehadmin_texts.h"
#include "platform/forms/forms.h"
#include "texts/text_tables.h"

namespace idle_data_captions {

namespace {


void Caption_Vehicle_Units(const texts::Text_Change& c) {
    if (!c.known()) return;
    if (frmVehAdmin* admin = forms::loaded_instance<frmVehAdmin>())
        vehadmin_texts::Update_Vehicle_Management_Unit_Captions(*admin, c.language, c.unit_system);
}

}  // namespace

void Recaption(const texts::Text_Change& change) {
    // The vehicle administration window follows the language and the units in the RF edition only.
    const bool vehicles = edition().RF_Display;
    if (change.kind == texts::Text_Change::Kind::Unit_System) {
        if (vehicles) Caption_Vehicle_Units(change);
        return;
    }
    if (!change.known()) return;
    if (frmChart* chart = forms::loaded_instance<frmChart>()) texts::apply_table(*chart, texts::Chart_Window, change.french());
    if (frmData* data = forms::loaded_instance<frmData>()) texts::apply_table(*data, texts::Data_Window, change.french());
    if (!vehicles) return;
    Caption_Vehicle_Units(change);
    // Its grid headings exist once the window has laid its grid out (at its first activation,
    // which captions it anyway).
    if (frmVehAdmin* admin = forms::loaded_instance<frmVehAdmin>())
        if (admin->msgVehList->Rows() >= 1 && admin->msgVehList->Cols() >= 5)
            vehadmin_texts::Update_Vehicle_Management_Captions(*admin, change.language);
}

}  // namespace idle_data_captions
