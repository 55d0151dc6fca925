// RF activity control: the four mutually exclusive activities, the stop of the running one, the
// hand-over of the serial line to the module status loop, and the step timer that drives the
// activities' state machines on the window thread.
#include "rf/clsRFControlsSetup.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "link/modCommunication.h"
#include "link/modKestrelOn_status.h"
#include "platform/clock.h"
#include "platform/forms/controls.h"
#include "platform/textfile.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/modRFProcess_files.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"

#include <QTimer>
#include <algorithm>

clsRFControlsSetup::clsRFControlsSetup() = default;

clsRFControlsSetup::~clsRFControlsSetup() {
    delete Step_Timer;
    Step_Timer = nullptr;
}

// ---- Step timer -----------------------------------------------------------------------------

void clsRFControlsSetup::Ensure_Step_Timer() {
    if (Step_Timer) return;
    Step_Timer = new QTimer();
    Step_Timer->setSingleShot(true);
    // Armed for a rule's instant: a coarse timer could come a little early (a wasted step) or late.
    Step_Timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(Step_Timer, &QTimer::timeout, [this] { On_Step_Timer(); });
}

void clsRFControlsSetup::Schedule_Step(int64_t ms) {
    Ensure_Step_Timer();
    if (!Step_Timer->isActive()) Step_Timer->start(static_cast<int>(std::clamp<int64_t>(ms, 0, 24 * 3600 * 1000)));
}

void clsRFControlsSetup::Wake_Step() {
    if (!Step_Timer || !Step_Timer->isActive() || In_Step) return;
    Step_Timer->start(0);
}

void clsRFControlsSetup::On_Step_Timer() {
    Run_Activity_Step();
    if (!RF_Activity_Status() || Vehicle_Link_Active) return;
    // A step that talked to the radio goes on at once (the list scan turns as fast as the master
    // answers); a scan step that sent nothing sleeps until its next step has something to do.
    if (Scan_Step_Sent || !Wakeup_Scan_Active) return Schedule_Step(0);
    Schedule_Step(Next_Scan_Step_Due(true) - kclock::tick_count());
}

void clsRFControlsSetup::Run_Activity_Step() {
    // A step's reply wait runs the window loop: a timer tick arriving then must not start a
    // second step inside the first.
    if (In_Step) return;
    In_Step = true;
    // The step's files (readings, idle files, lists) flush to the disk without freezing the window.
    const textfile::Background_Flush flush;
    ++Steps_Run;
    Scan_Step_Sent = false;
    try {
        if (Wakeup_Scan_Active) Do_RF_Wakeup_Scan();
        else if (Idle_Read_Active) Scan_IDLE_Data_Step(), Scan_Step_Sent = true;
        else if (Signal_Poll_Active) Get_RF_Signal_Strength_Step(), Scan_Step_Sent = true;
    } catch (...) {
        In_Step = false;
        throw;
    }
    In_Step = false;
}

// ---- Flags and stop -------------------------------------------------------------------------

void clsRFControlsSetup::Reset_RF_State() {
    Vehicle_Link_Active = Idle_Read_Active = Signal_Poll_Active = Wakeup_Scan_Active = 0;
    New_Cycle_Request = 0;
    ::RF_WakeupScan_Status = 0;
    Scan_State = Scan_States::None;
    Wake_Job = Wake_Job_State{};
    Files_Job = Files_Update_Job{};
    Kept_Selection.clear();
    if (Step_Timer) Step_Timer->stop();
}

bool clsRFControlsSetup::RF_Activity_Status() const {
    return Vehicle_Link_Active || Idle_Read_Active || Signal_Poll_Active || Wakeup_Scan_Active;
}

void clsRFControlsSetup::Stop_Current_RF_Activity() {
    modCommunication::Reset_Transport_State();
    RF_Stop_Flag = vb::True;
    if (Wakeup_Scan_Active) Stop_RF_Wakeup_Scan();
    else if (Idle_Read_Active) Stop_Scan_IDLE_Data();
    else if (Vehicle_Link_Active) Close_RF_Communication();
    else if (Signal_Poll_Active) Stop_Get_RF_Signal_Strength();
}

void clsRFControlsSetup::Requiring_WKScan(int16_t Required) {
    if (Required != vb::True) return;
    New_Cycle_Request = vb::True;
    Wake_Step();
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
