// The RF activities' shared state and helpers, below the activities: their flags, the hand-over
// of the serial line to the module status loop, the link and network checks, the selected
// vehicle and the activity buttons. The step timer and the stop are in
// clsRFControlsSetup_control.cpp, the starts in clsRFControlsSetup_start.cpp.
#include "rf/engine/clsRFControlsSetup.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "link/modCommunication.h"
#include "link/modKestrelOn_status.h"
#include "platform/clock.h"
#include "platform/forms/controls.h"
#include "platform/textfile.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "rf/engine/modRFProcess_files.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"

#include <QTimer>
#include <algorithm>

// ---- Flags -------------------------------------------------------------------------------

void clsRFControlsSetup::Reset_RF_State() {
    Vehicle_Link_Active = Idle_Read_Active = Signal_Poll_Active = Wakeup_Scan_Active = 0;
    New_Cycle_Request = 0;
    ::RF_WakeupScan_Status = 0;
    Scan_State = Scan_States::None;
    Wake_Job = Wake_Job_State{};
    Files_Job = Files_Update_Job{};
    Kept_Selection.clear();
    if (Step_Timer) Step_Timer->stop();
    Status_List_Changed = Status_List_Due = false;
    if (Status_List_Timer) Status_List_Timer->stop();
}

bool clsRFControlsSetup::RF_Activity_Status() const {
    return Vehicle_Link_Active || Idle_Read_Active || Signal_Poll_Active || Wakeup_Scan_Active;
}

bool clsRFControlsSetup::Do_RF_Communication() const {
    return RF_Communication_Stopped == vb::False && Program_State.Connected != vb::False;
}

void clsRFControlsSetup::Do_RF_Communication(bool doRequired) {
    if (Program_State.Closing != vb::False) return;
    if (!doRequired) {
        RF_Communication_Stopped = vb::True;
        Commands_Enabled = vb::False;
        modTime::Wait_Milliseconds(500);
        return;
    }
    if (Program_State.Connected == vb::False) return;
    modKestrelOn::Enable_Commands(vb::True);
    RF_Communication_Stopped = vb::False;
    modKestrelOn::Monitor_Module_Status();
}

bool clsRFControlsSetup::Link_Available() const { return modCommunication::Link_Available(); }

void clsRFControlsSetup::Wait_And_Reset_Transport() {
    modTime::Wait_Milliseconds(500);
    modCommunication::Reset_Transport_State();
}

int16_t clsRFControlsSetup::PAN_Count() const {
    return Module_RF_Block.RFNP != 0 ? Module_RF_Block.RFAD.Vehicle_Number : 0;
}

bool clsRFControlsSetup::RF_Network_Ready() const {
    if (Module_RF_Block.RFNP == 0) return false;
    const int16_t pans = Module_RF_Block.RFAD.Vehicle_Number;
    return pans > 0 && pans == Repeater_Count + 1 && Repeater_Controls_Loaded != vb::False;
}

QString clsRFControlsSetup::Selected_List_Item(forms::Control* list) {
    auto* l = dynamic_cast<forms::ListControl*>(list);
    if (!l || l->ListCount() == 0 || l->ListIndex() < 0) return {};
    return vb::Trim(l->List(l->ListIndex()));
}

QString clsRFControlsSetup::Selected_RF_Vehicle(int16_t& key) const {
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    const QString first = Selected_List_Item(c.lstVehicles);
    const QString second = Selected_List_Item(c.lstSleepVehicles);
    if (first.isEmpty() && second.isEmpty()) return {};
    if (first.isEmpty()) {
        key = vb::False;
        return second;
    }
    if (second.isEmpty()) {
        key = vb::True;
        return first;
    }
    return {};
}

void clsRFControlsSetup::Set_Button_Active(forms::Control* button, bool bold) {
    if (!button) return;
    button->setFontBold(bold);
    button->setBackColor(bold ? RFPanel::Active_Button_Color() : RFPanel::Normal_Button_Color());
}

QString clsRFControlsSetup::Seconds_Since_Midnight() { return QString::number(static_cast<double>(vb::Timer()), 'f', 2); }
