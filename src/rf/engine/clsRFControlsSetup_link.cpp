// The remote vehicle link: while open, the transport relays every command to the linked vehicle
// with the "RFTX" prefix and the configuration window's status loop runs for that vehicle.
#include "rf/engine/clsRFControlsSetup.h"

#include "config/program_records.h"
#include "platform/runtime/vb.h"
#include "config/modRFSubs_address.h"
#include "rf/engine/rf_display_port.h"
#include "rf/engine/rf_panel_view_port.h"
#include "config/rf_globals.h"

void clsRFControlsSetup::Close_RF_Communication() {
    try {
        Do_RF_Communication(false);
        Vehicle_Link_Active = vb::False;
        RF_Vehicle_Link = modRFSubs::Empty_RF_Link_State();
        const bool was_linked = !Linked_Vehicle.isEmpty();
        Linked_Vehicle.clear();
        RF_Panel_Display().Show_Vehicle_Link_Closed();
        if (was_linked && Program_State.Closing == vb::False) RF_Display().Show_Vehicle_Link(QString());
    } catch (const vb::VbError&) {
    }
}

void clsRFControlsSetup::Rename_In_Panel_Lists(const QString& old_number, const QString& new_number) {
    if (old_number.isEmpty() || new_number.isEmpty()) return;
    RF_Panel_Display().Show_Vehicle_Renamed(old_number, new_number);
    if (QString::compare(vb::Trim(Kept_Selection), old_number, Qt::CaseInsensitive) == 0) Kept_Selection = new_number;
}

uint64_t clsRFControlsSetup::Linked_Vehicle_Identity() const {
    if (!Vehicle_Link_Active || Linked_Vehicle.isEmpty()) return 0;
    return Vehicle_Identities.value(vb::Trim(Linked_Vehicle), 0);
}
