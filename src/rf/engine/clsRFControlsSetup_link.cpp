// The remote vehicle link: while open, the transport relays every command to the linked vehicle
// with the "RFTX" prefix and the configuration window's status loop runs for that vehicle.
#include "rf/engine/clsRFControlsSetup.h"

#include "config/program_records.h"
#include "platform/forms/controls.h"
#include "platform/runtime/vb.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "config/modRFSubs_address.h"
#include "rf/engine/rf_display_port.h"
#include "config/rf_globals.h"
#include "shell/vehicle_text.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QTimer>
#include <utility>

void clsRFControlsSetup::Close_RF_Communication() {
    try {
        Do_RF_Communication(false);
        Vehicle_Link_Active = vb::False;
        RF_Vehicle_Link = modRFSubs::Empty_RF_Link_State();
        const RFPanel::Panel_Controls& c = RFPanel::Controls();
        RFPanel::Set_Caption(c.lblRFConnectVeh, QString());
        RFPanel::Set_Caption(c.lblRFConnected, LanguageProcess().DisconnectString);
        RFPanel::Set_Caption(c.cmdConnectRF, LanguageProcess().ConnectCaption);
        if (c.cmdConnectRF) c.cmdConnectRF->setFontBold(false);
    } catch (const vb::VbError&) {
    }
}

void clsRFControlsSetup::Rename_In_Panel_Lists(const QString& old_number, const QString& new_number) {
    if (old_number.isEmpty() || new_number.isEmpty()) return;
    auto same = [](const QString& a, const QString& b) { return QString::compare(vb::Trim(a), b, Qt::CaseInsensitive) == 0; };
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    for (forms::Control* control : {c.lstVehicles, c.lstSleepVehicles, c.cboSignalDevice}) {
        auto* list = dynamic_cast<forms::ListControl*>(control);
        if (!list) continue;
        int already = -1;
        for (int i = 0; i < list->ListCount(); ++i)
            if (same(list->List(i), new_number)) already = i;
        for (int i = list->ListCount() - 1; i >= 0; --i) {
            if (!same(list->List(i), old_number)) continue;
            if (already < 0) {
                list->setList(i, new_number);
                already = i;
                continue;
            }
            // The new number is listed already (heard since): one entry stays, selected when the
            // old one was.
            const bool selected = list->ListIndex() == i;
            list->RemoveItem(i);
            if (already > i) --already;
            if (selected) list->setListIndex(already);
        }
    }
    if (same(Kept_Selection, old_number)) Kept_Selection = new_number;
    for (auto [list, label] : {std::pair{c.lstVehicles, c.lblListCount}, std::pair{c.lstSleepVehicles, c.lblListCount2}})
        if (auto* l = dynamic_cast<forms::ListControl*>(list)) RFPanel::Set_Caption(label, vb::Str(l->ListCount()));
}
