// RF activity control: the engine's instance, the step timer that drives the activities' state
// machines on the window thread, the running activity's step and its stop. Above the four
// activities (whose steps and stops it calls) and below their starts
// (clsRFControlsSetup_start.cpp), which arm the timer.
#include "rf/engine/clsRFControlsSetup.h"

#include "config/rf_globals.h"
#include "link/line_owner.h"
#include "link/modCommunication.h"
#include "platform/clock.h"
#include "platform/singleton.h"
#include "platform/textfile.h"

#include <QTimer>
#include <algorithm>

clsRFControlsSetup& RFControlsSetup() { return Singleton<clsRFControlsSetup>::get(); }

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
    // Nothing to do before the line is given back (line_owner::Give_Next steps the activity).
    if (ms == INT64_MAX) {
        Step_Timer->stop();
        return;
    }
    // A step asked for at once comes at once, even while the timer still waits for a later
    // rule (an activity started right after another stopped: the stopped one's next rule).
    if (ms <= 0 || !Step_Timer->isActive()) Step_Timer->start(static_cast<int>(std::clamp<int64_t>(ms, 0, 24 * 3600 * 1000)));
}

void clsRFControlsSetup::Wake_Step() {
    if (!Step_Timer || !Step_Timer->isActive() || In_Step || Scan_Awaiting) return;
    Step_Timer->start(0);
}

void clsRFControlsSetup::On_Step_Timer() {
    Run_Activity_Step();
    // The scan's turn awaits its frame's answer: the answer, then the line, steps the scan on.
    if (Scan_Awaiting && Wakeup_Scan_Active) return;
    if (!RF_Activity_Status() || Vehicle_Link_Active) return;
    // The line is another user's, or not free for the turn's frame: the line steps the activity
    // once it is free and the activity's (line_owner::Give_Next); nothing polls for it.
    if (Line_Busy || (!Wakeup_Scan_Active && !Line_Is_Ours())) return Schedule_Step(INT64_MAX);
    // A step that talked to the radio goes on at once (the list scan turns as fast as the master
    // answers); a scan step that sent nothing sleeps until its next step has something to do.
    if (Scan_Step_Sent || !Wakeup_Scan_Active) return Schedule_Step(0);
    const int64_t due = Next_Scan_Step_Due(true);
    Schedule_Step(due == INT64_MAX ? INT64_MAX : due - kclock::tick_count());
}

void clsRFControlsSetup::Line_Given() {
    if (!RF_Activity_Status() || Vehicle_Link_Active) return;
    // A step under way (or the turn's answer still owed) steps on at its end.
    if (In_Step || (Scan_Awaiting && Wakeup_Scan_Active)) return;
    On_Step_Timer();
}

bool clsRFControlsSetup::Waits_For_Line() const {
    if (!RF_Activity_Status() || Vehicle_Link_Active) return false;
    if (In_Step || (Scan_Awaiting && Wakeup_Scan_Active) || Scan_Start_Queued) return false;
    return !(Step_Timer && Step_Timer->isActive());
}

void clsRFControlsSetup::Run_Activity_Step() {
    // A step's reply wait runs the window loop: a timer tick arriving then must not start a
    // second step inside the first; nor while the scan's turn awaits its frame's answer.
    if (In_Step || (Scan_Awaiting && Wakeup_Scan_Active)) return;
    Scan_Awaiting = false;
    In_Step = true;
    // The step's files (readings, idle files, lists) flush to the disk without freezing the window.
    const textfile::Background_Flush flush;
    ++Steps_Run;
    Scan_Step_Sent = false;
    Line_Busy = false;
    try {
        if (Wakeup_Scan_Active) Scan_Step();
        else if (!Line_Is_Ours()) {
            // Held while the line is another user's.
        } else if (Idle_Read_Active) Scan_IDLE_Data_Step(), Scan_Step_Sent = true;
        else if (Signal_Poll_Active) Get_RF_Signal_Strength_Step(), Scan_Step_Sent = true;
    } catch (...) {
        In_Step = false;
        throw;
    }
    In_Step = false;
}

// ---- Stop -----------------------------------------------------------------------------------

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

