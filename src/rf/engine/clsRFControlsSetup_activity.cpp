// The RF activities' shared state and helpers, below the activities: their flags, the hand-over
// of the serial line to the module status loop, the link and network checks, the selected
// vehicle, the repeater lamps. The step timer and the stop are in
// clsRFControlsSetup_control.cpp, the starts in clsRFControlsSetup_start.cpp.
#include "rf/engine/clsRFControlsSetup.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "link/line_owner.h"
#include "link/modCommunication.h"
#include "link/modKestrelOn_status.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/rf_display_port.h"
#include "rf/engine/rf_panel_view_port.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"

#include <QTimer>
#include <algorithm>

// ---- Flags -------------------------------------------------------------------------------

void clsRFControlsSetup::Reset_RF_State() {
    Vehicle_Link_Active = Idle_Read_Active = Signal_Poll_Active = Wakeup_Scan_Active = 0;
    New_Cycle_Request = 0;
    Scan_Awaiting = false;
    ::RF_WakeupScan_Status = 0;
    Scan_State = Scan_States::None;
    Wake_Job = Wake_Job_State{};
    Files_Job = Files_Update_Job{};
    Kept_Selection.clear();
    Linked_Vehicle.clear();
    Link_End_To_Tell = Link_End_Told::Nothing;
    Late_Status.clear();
    Late_Readings.clear();
    Skipped_Vehicles.clear();
    if (Step_Timer) Step_Timer->stop();
    Status_List_Changed = Status_List_Due = false;
    if (Status_List_Timer) Status_List_Timer->stop();
}

bool clsRFControlsSetup::RF_Activity_Status() const {
    return Vehicle_Link_Active || Idle_Read_Active || Signal_Poll_Active || Wakeup_Scan_Active;
}

bool clsRFControlsSetup::Do_RF_Communication() const {
    return modKestrelOn::Live_Readings_Running() && Program_State.Connected != vb::False;
}

void clsRFControlsSetup::Do_RF_Communication(bool doRequired) {
    if (Program_State.Closing != vb::False) return;
    // The live readings run from the window loop: started, they step on there; stopped, they end
    // at once. Neither waits.
    if (doRequired) {
        // The readings' page makes the module commands usable (the readings wait while they are
        // disabled for a command).
        modKestrelOn::Enable_Commands(vb::True);
        modKestrelOn::Start_Live_Readings();
    } else {
        modKestrelOn::Stop_Live_Readings();
    }
}

bool clsRFControlsSetup::Line_Is_Ours() { return line_owner::Owner() == Line_User::RF_Activity; }

bool clsRFControlsSetup::Link_Available() const { return modCommunication::Link_Available(); }

bool clsRFControlsSetup::Vehicle_Linked() { return RF_Vehicle_Link.Connected != vb::False; }

bool clsRFControlsSetup::Wait_And_Reset_Transport() {
    modTime::Wait_Milliseconds(500);
    modCommunication::Reset_Transport_State();
    return Link_Available();
}

int16_t clsRFControlsSetup::PAN_Count() const {
    return Module_RF_Block.RFNP != 0 ? Module_RF_Block.RFAD.Vehicle_Number : 0;
}

bool clsRFControlsSetup::RF_Network_Ready() const {
    if (Module_RF_Block.RFNP == 0) return false;
    const int16_t pans = Module_RF_Block.RFAD.Vehicle_Number;
    return pans > 0 && pans == Repeater_Count + 1 && Repeater_Controls_Loaded != vb::False;
}

QString clsRFControlsSetup::Selected_RF_Vehicle(int16_t& key) const {
    const RF_Panel_View_Port& view = RF_Panel_Display();
    const QString first = view.Selected_Vehicle(RF_Vehicle_List::Key);
    const QString second = view.Selected_Vehicle(RF_Vehicle_List::Keyless);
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

void clsRFControlsSetup::Show_Repeater_State(int element, int state) {
    if (element < 0) return;
    RF_Panel_Display().Show_Repeater_Lamp(element, state);
    RF_Display().Show_Repeater_State(element, state);
}

QString clsRFControlsSetup::Seconds_Since_Midnight() { return QString::number(static_cast<double>(vb::Timer()), 'f', 2); }
