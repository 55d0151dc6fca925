// The signal strength poll of one device (a repeater PAN or a vehicle) and the device list.
#include "rf/engine/clsRFControlsSetup.h"

#include "link/command_catalogue.h"
#include "link/clsCommunicationProcess.h"
#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "platform/runtime/vb.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "config/rf_globals.h"

QString clsRFControlsSetup::Selected_Signal_Device(bool& is_repeater) {
    is_repeater = false;
    auto* combo = dynamic_cast<forms::ListControl*>(RFPanel::Controls().cboSignalDevice);
    if (!combo || combo->ListCount() == 0) return {};
    const QString entry = vb::Trim(combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : combo->Text());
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
    const QString reply = vb::Trim(CommunicationProcess().Send_Command(Signal_Command));
    if (!Signal_Poll_Active) return;
    if (reply.isEmpty()) {
        if (++Empty_Signal_Replies >= 20) Stop_Get_RF_Signal_Strength();
        return;
    }
    if (reply.size() <= 3) {
        // The bar runs from 0 to 255: a larger number shows as full strength.
        const double v = vb::Val(reply);
        const int value = v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v));
        const RFPanel::Panel_Controls& c = RFPanel::Controls();
        if (auto* bar = dynamic_cast<forms::ProgressBar*>(c.prgSignal)) bar->setValue(value);
        RFPanel::Set_Caption(c.lblSignal, Signal_Strength_Percent(static_cast<uint8_t>(value)));
    }
    Empty_Signal_Replies = 0;
}

void clsRFControlsSetup::Stop_Get_RF_Signal_Strength() {
    Signal_Command.clear();
    Signal_Poll_Active = vb::False;
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    RFPanel::Set_Caption(c.cmdGetSignal, RFPanel::RF_Caption("RFGetSignal"));
    if (c.cmdGetSignal) c.cmdGetSignal->setFontBold(false);
    if (auto* bar = dynamic_cast<forms::ProgressBar*>(c.prgSignal)) bar->setValue(0);
    RFPanel::Set_Caption(c.lblSignal, Signal_Strength_Percent(0));
}

QString clsRFControlsSetup::Signal_Strength_Percent(uint8_t value) {
    const float percent = static_cast<float>(value) / 255.0f * 100.0f;
    return vb::Format(percent, QStringLiteral("###.0")) + QStringLiteral(" %");
}

void clsRFControlsSetup::Update_RF_Combo_Items() {
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    auto* combo = dynamic_cast<forms::ListControl*>(c.cboSignalDevice);
    if (!combo) return;
    combo->Clear();
    const int16_t pans = PAN_Count();
    for (int n = 1; n <= pans - 1; ++n) combo->AddItem(QStringLiteral("PAN") + QString::number(n));
    if (auto* list = dynamic_cast<forms::ListControl*>(c.lstVehicles))
        for (int i = 0; i < list->ListCount(); ++i) combo->AddItem(list->List(i));
}

void clsRFControlsSetup::Update_RF_Combo_Items_From() {
    Update_RF_Combo_Items();
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    auto* combo = dynamic_cast<forms::ListControl*>(c.cboSignalDevice);
    auto* list = dynamic_cast<forms::ListControl*>(c.lstSleepVehicles);
    if (!combo || !list) return;
    for (int i = 0; i < list->ListCount(); ++i) combo->AddItem(list->List(i));
}
