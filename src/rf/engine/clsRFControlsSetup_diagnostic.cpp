// The repeater diagnostic: the master PAN tests its repeater chain ("RFDT"); when it does not
// answer at all, each repeater is checked on its own ("RFPC"). Run before the wake-up scan starts
// and from the panel's Verify command.
#include "rf/engine/clsRFControlsSetup.h"

#include "link/command_catalogue.h"
#include "link/clsCommunicationProcess.h"
#include "platform/runtime/vb.h"
#include "config/rf_globals.h"
#include "rf/engine/rf_panel_view_port.h"
#include "shell/clsTools.h"

namespace {

// The repeater number an item names, 0 when it names none of 1 .. last.
int repeater_of(const QString& item, int last) {
    bool ok = false;
    const int n = vb::Trim(item).toInt(&ok);
    return ok && n >= 1 && n <= last ? n : 0;
}

}  // namespace

void clsRFControlsSetup::Show_PAN_Settings() {
    RF_Panel_Display().Show_Master_PAN(Module_RF_Block.RFNP != 0, Module_RF_Block.RFAD.Vehicle_Number);
}

void clsRFControlsSetup::Clear_PAN_Settings() { RF_Panel_Display().Clear_Master_PAN(); }

void clsRFControlsSetup::Set_Repeater_Lamp(int repeater, int state) { Show_Repeater_State(repeater - 1, state); }

int16_t clsRFControlsSetup::Activate_RF_Diagnostic() {
    if (!Link_Available() || !RF_Network_Ready()) return 0;
    Repeater_Lamps_Shown = vb::False;
    Clear_PAN_Settings();
    const int16_t pans = PAN_Count();
    if (pans < 2) {
        Show_Repeater_State(0, 0);
        Show_PAN_Settings();
        Repeater_Lamps_Shown = vb::True;
        return 0;
    }
    if (RF_Activity_Status()) Stop_Current_RF_Activity();
    // The panel's repeater lamps grey and the settings cleared before the test.
    for (int e = 0; e <= pans - 2; ++e) Show_Repeater_State(e, 0);
    Show_PAN_Settings();
    Wait_And_Reset_Transport();
    if (!Link_Available()) return 0;
    const int repeaters = pans - 1;
    int last_items = 0;
    for (int pass = 0; pass < 3 && Link_Available(); ++pass) {
        const QString reply = vb::Trim(CommunicationProcess().Send_Command(command_catalogue::Fleet_Text(command_catalogue::Fleet::RFDT)));
        if (!reply.isEmpty()) {
            QStringList items;
            last_items = Tools().Split_String(reply, QStringLiteral(" "), items);
            if (last_items == repeaters) {
                Repeater_Lamps_Shown = vb::True;
                for (const QString& item : items)
                    if (const int n = repeater_of(item, repeaters)) Set_Repeater_Lamp(n, 1);
            }
        } else {
            for (int n = 1; n <= repeaters; ++n) {
                const QString answer = vb::Trim(CommunicationProcess().Send_Command(command_catalogue::Fleet_Text(command_catalogue::Fleet::RFPC, QString::number(n))));
                if (answer.isEmpty()) continue;
                if (const int m = repeater_of(answer, repeaters)) Set_Repeater_Lamp(m, 1);
            }
        }
        if (last_items == repeaters) {
            Update_RF_Combo_Items();
            return 0;
        }
    }
    return 77;
}
