// The repeater diagnostic: the master PAN tests its repeater chain ("RFDT"); when it does not
// answer at all, each repeater is checked on its own ("RFPC"). Run before the wake-up scan starts
// and from the panel's Verify command.
#include "rf/engine/clsRFControlsSetup.h"

#include "link/command_catalogue.h"
#include "link/clsCommunicationProcess.h"
#include "platform/runtime/vb.h"
#include "config/rf_globals.h"
#include "rf/engine/rf_panel_view_port.h"

#include <optional>

namespace {

// The repeater a number names, 0 when it names none of 1 .. last.
int repeater_of(double number, int last) {
    return number >= 1 && number <= last && number == static_cast<int>(number) ? static_cast<int>(number) : 0;
}

// No reply, or an empty line: the chain said nothing.
bool silent(const std::optional<command_catalogue::Reply>& reply) { return !reply || reply->text.isEmpty(); }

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
    if (!Wait_And_Reset_Transport() || Vehicle_Linked()) return 0;
    const int repeaters = pans - 1;
    int last_items = 0;
    for (int pass = 0; pass < 3 && Link_Available(); ++pass) {
        if (Vehicle_Linked()) return 0;
        // The replies as the link read them: the chain's by the repeater list's shape, each
        // repeater's by a number's. The refusal names no repeater.
        const std::optional<command_catalogue::Reply> reply =
            CommunicationProcess().Send_For_Reply(command_catalogue::Fleet_Text(command_catalogue::Fleet::RFDT));
        if (!silent(reply)) {
            last_items = reply->answers_any ? 0 : static_cast<int>(reply->repeaters.size());
            if (last_items == repeaters) {
                Repeater_Lamps_Shown = vb::True;
                for (const int named : reply->repeaters)
                    if (const int n = repeater_of(named, repeaters)) Set_Repeater_Lamp(n, 1);
            }
        } else {
            for (int n = 1; n <= repeaters; ++n) {
                if (Vehicle_Linked()) return 0;
                const std::optional<command_catalogue::Reply> answer = CommunicationProcess().Send_For_Reply(
                    command_catalogue::Fleet_Text(command_catalogue::Fleet::RFPC, QString::number(n)));
                if (silent(answer) || answer->answers_any) continue;
                if (const int m = repeater_of(answer->number, repeaters)) Set_Repeater_Lamp(m, 1);
            }
        }
        if (last_items == repeaters) {
            Update_RF_Combo_Items();
            return 0;
        }
    }
    return 77;
}
