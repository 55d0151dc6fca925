// The signal strength poll of one device (a repeater PAN or a vehicle) and the device list.
#include "rf/engine/clsRFControlsSetup.h"

#include "link/command_catalogue.h"
#include "link/clsCommunicationProcess.h"
#include "platform/runtime/vb.h"
#include "rf/engine/rf_panel_view_port.h"
#include "config/rf_globals.h"

#include <algorithm>

QString clsRFControlsSetup::Selected_Signal_Device(bool& is_repeater) {
    is_repeater = false;
    const QString entry = vb::Trim(RF_Panel_Display().Chosen_Signal_Device());
    if (entry.isEmpty()) return {};
    if (entry.startsWith(QLatin1String("PAN"))) {
        is_repeater = true;
        Signal_Command = command_catalogue::Fleet_Text(command_catalogue::Fleet::RFPS, vb::Trim(entry.mid(3)));
    } else {
        Signal_Command = command_catalogue::Fleet_Text(command_catalogue::Fleet::RFGS, entry);
    }
    return entry;
}

void clsRFControlsSetup::Get_RF_Signal_Strength_Step() {
    // The reply as the link read it by the signal level's shape (a number): no reply and an empty
    // line count as empty; the refusal is an answer that shows nothing.
    const std::optional<command_catalogue::Reply> reply = CommunicationProcess().Send_For_Reply(Signal_Command);
    if (!Signal_Poll_Active) return;
    if (!reply || reply->text.isEmpty()) {
        if (++Empty_Signal_Replies >= 20) Stop_Get_RF_Signal_Strength();
        return;
    }
    if (!reply->answers_any && reply->text.size() <= 3) {
        // The bar runs from 0 to 255: a larger number shows as full strength.
        const double v = reply->number;
        const int value = v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v));
        RF_Panel_Display().Show_Signal_Level(value, Signal_Strength_Percent(static_cast<uint8_t>(value)));
    }
    Empty_Signal_Replies = 0;
}

void clsRFControlsSetup::Stop_Get_RF_Signal_Strength() {
    Signal_Command.clear();
    Signal_Poll_Active = vb::False;
    RF_Panel_Display().Show_Activity_Running(RF_Activity::Signal_Poll, false);
    RF_Panel_Display().Show_Signal_Level(0, Signal_Strength_Percent(0));
}

QString clsRFControlsSetup::Signal_Strength_Percent(uint8_t value) {
    const float percent = static_cast<float>(value) / 255.0f * 100.0f;
    return vb::Format(percent, QStringLiteral("###.0")) + QStringLiteral(" %");
}

// The repeaters, then the key list's vehicles (and the keyless list's).
void clsRFControlsSetup::Update_RF_Combo_Items() { RF_Panel_Display().Offer_Signal_Devices(std::max(0, PAN_Count() - 1), false); }

void clsRFControlsSetup::Update_RF_Combo_Items_From() { RF_Panel_Display().Offer_Signal_Devices(std::max(0, PAN_Count() - 1), true); }
