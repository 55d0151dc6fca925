// The remote vehicle link: while open, the transport relays every command to the linked vehicle
// with the "RFTX" prefix and the configuration window's status loop runs for that vehicle.
#include "rf/clsRFControlsSetup.h"

#include "config/program_records.h"
#include "platform/forms/controls.h"
#include "platform/runtime/vb.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "config/modRFSubs_address.h"
#include "rf/rf_display_port.h"
#include "config/rf_globals.h"
#include "shell/vehicle_text.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QTimer>
#include <utility>

int16_t clsRFControlsSetup::Activating_RF_Communication() {
    if (!Link_Available() || !RF_Network_Ready()) return 0;
    if (Vehicle_Link_Active) {
        Close_RF_Communication();
        return 0;
    }
    if (RF_Activity_Status()) Stop_Current_RF_Activity();
    Wait_And_Reset_Transport();
    int16_t key = vb::False;
    QString vehicle = Selected_RF_Vehicle(key);
    if (vehicle.isEmpty()) return 73;
    const bool answered = key ? Check_RF_Vehicle_Number(vehicle) : Wakeing_Up_RF_Device(vehicle);
    if (!answered) return 85;
    Set_Button_Active(RFPanel::Controls().cmdConnectRF, true);
    Open_RF_Communication(vehicle);
    return 0;
}

void clsRFControlsSetup::Open_RF_Communication(const QString& vehicle) {
    RF_Vehicle_Link.Connected = vb::True;
    RF_Vehicle_Link.Relay_Count = 1;
    Vehicle_Link_Active = vb::True;
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    RFPanel::Set_Caption(c.lblRFConnectVeh, vehicle);
    RFPanel::Set_Caption(c.lblRFConnected, LanguageProcess().ConnectString);
    RFPanel::Set_Caption(c.cmdConnectRF, LanguageProcess().DisconnectCaption);
    if (c.cmdConnectRF) c.cmdConnectRF->setFontBold(true);
    // The module status loop for the linked vehicle runs from the window loop, not inside the
    // handler that opened the link: the handler returns at once.
    if (Status_Loop_Queued) return;
    Status_Loop_Queued = true;
    // The step timer is the context: a call still queued when the engine goes is dropped.
    Ensure_Step_Timer();
    QTimer::singleShot(0, Step_Timer, [this] {
        Status_Loop_Queued = false;
        if (Vehicle_Link_Active && RF_Vehicle_Link.Connected == vb::True) Do_RF_Communication(true);
    });
}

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

void clsRFControlsSetup::Changing_Vehicle_Number_Alarm(const QString& strCmd) {
    if (RF_Vehicle_Link.Connected != vb::True || RF_Vehicle_Link.Relay_Count <= 0) return;
    const QString old_number = vb::Trim(RFPanel::Caption_Of(RFPanel::Controls().lblRFConnectVeh));
    const QString new_number = vb::Trim(strCmd.mid(4));
    if (!strCmd.startsWith(QLatin1String("NSER"))) return;
    Stop_Current_RF_Activity();
    // A number the files could not carry is never linked.
    const bool answered = vehicle_text::Is_Valid_Vehicle_Number(new_number) && Wakeing_Up_RF_Device(new_number);
    RF_Vehicle_Link.Connected = answered ? vb::True : vb::False;
    modKestrelOn::Log_To_Interface(new_number + "Connected : " + (answered ? "True" : "False"));
    if (!answered) {
        modErrInfo::Show_Message(99);
        return;
    }
    // The vehicle answers under its new number: the page and the panel's lists follow it at
    // once (a list left on the old number would send the next command to no vehicle).
    RF_Display().Rename_Vehicle_Number(old_number, new_number);
    Rename_In_Panel_Lists(old_number, new_number);
    Open_RF_Communication(new_number);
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
