// The wake-up scan: cycles of the scan period in which the fleet is woken, listed, read and
// stored, driven one step at a time by the engine's timer.
//
// How the cycle maps onto the machine: every timer tick runs Scan_Step once. The step takes its
// decisions from Scan_State (what to send: list, read, repeater test, rescan; one function per
// state gets the reply of its command, read by the command catalogue), the phase flags (first
// wake, second wake, dead period) and the 64-bit clock against the cycle's window, and sends at
// most one command. The places where a cycle waits or works at length
// inside one step - confirming a vehicle heard that the fleet does not list ("RFSR", or a run of
// up to six wake-ups with 500 ms pauses), waking a keyless vehicle before its reading (up to two
// such runs) and the idle files update (a one-second pause, then a file per vehicle) - are
// sub-states here (Wake_Job, Files_Job): their commands go out in the same order, one per step,
// and the window loop and the other timers run between them.
//
// The display is told what the scan learnt (a vehicle heard with its status, a vehicle joined,
// the absent vehicles) and returns: no step lends it control. The only window loop turns inside
// a step are the reply waits and the files' flushes (textfile::Background_Flush): the reading's
// line in the temporary file, the idle files update, and the status list, which the scan writes
// from its own timer between two steps or at a step's end, at the files update and at the stop
// (clsRFControlsSetup_scan_status.cpp).
//
// The timer is armed for the moment the next step has something to do (Next_Scan_Step_Due): at
// once after a step that talked to the radio or has more to send, else at the next time rule,
// pause end or change of the elapsed time shown. Every rule acts at the first step at or after
// its instant, as in a loop that steps without pause; the scan merely does not step in between.
#include "rf/engine/clsRFControlsSetup.h"

#include "config/program_records.h"
#include "link/command_catalogue.h"
#include "link/clsCommunicationProcess.h"
#include "link/line_owner.h"
#include "link/modCommunication.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/engine/modRFSubs.h"
#include "rf/engine/rf_display_port.h"
#include "rf/engine/rf_panel_view_port.h"
#include "config/rf_globals.h"
#include "shell/clsTools.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"

#include <QTimer>
#include <algorithm>
#include <chrono>

namespace {

int64_t now_tick() { return kclock::tick_count(); }

void log_line(const QString& text) { modKestrelOn::Log_To_Interface(text); }

}  // namespace

// ---- Start and stop -------------------------------------------------------------------------

void clsRFControlsSetup::Stop_RF_Wakeup_Scan() {
    // Asked again after each write: the writes turn the window loop, and an exit that runs
    // meanwhile takes the panel with it.
    const auto program_closes = [] { return Program_State.Closing != vb::False; };
    // A stop during the idle files update: the readings of the temporary file are stored just
    // below (those already stored again, to the same result: one line per vehicle and day).
    if (Files_Job.Active) {
        if (Files_Job.At == Files_Update_Job::Phase::Store) Idle_Temp_Mode = 0;
        Files_Job = Files_Update_Job{};
        RF_Files_Updating = vb::False;
        // The link refused every frame meanwhile: whoever has the line now is given it.
        line_owner::Give_Next();
    }
    Wake_Job = Wake_Job_State{};
    Write_Pending_Status_List();
    if (!program_closes()) Update_All_Idle_Data_Files();
    Wakeup_Scan_Active = vb::False;
    New_Cycle_Request = vb::False;
    ::RF_WakeupScan_Status = vb::False;
    if (program_closes()) return;
    Show_Scan_Running();
    Set_Scan_Message(0);
    modRFProcess::Publish_Scan_Time_File(0);
}

void clsRFControlsSetup::Scan_Stop_Path(bool failed) {
    Scan_State = Scan_States::None;
    Stop_RF_Wakeup_Scan();
    Scan_Counters.Break_Count = 0;
    RF_Scan_In_Break = vb::False;
    modErrorLog::Write_Scan_History_Log(failed ? QStringLiteral("Do_RF_Wakeup_Scan") : QStringLiteral("Arrêter Do_RF_Wakeup_Scan"));
    vb::Err().Clear();
}

// ---- Small routines ---------------------------------------------------------------------------

void clsRFControlsSetup::Show_Scan_Running() {
    // An exit run meanwhile takes the panel with it.
    if (Program_State.Closing != vb::False) return;
    RF_Panel_Display().Show_Activity_Running(RF_Activity::Wakeup_Scan, Wakeup_Scan_Active != vb::False);
}

void clsRFControlsSetup::Show_Scan_Elapsed(const QString& text) {
    RF_Panel_Display().Show_Scan_Elapsed(text);
    RF_Display().Show_Elapsed(text);
}

void clsRFControlsSetup::Compute_Scan_Window() {
    Scan_Window.Start = now_tick();
    Scan_Window.Period_End = Scan_Window.Start + Scan_Period_Ms;
    Scan_Window.First_Wake_End = Scan_Window.Start + 900;
    Scan_Window.Key_End = Scan_Window.Start + Key_Duration_Ms;
    Scan_Window.Dead_Start = Scan_Window.Start + Scan_Period_Ms - 2000;
}

void clsRFControlsSetup::Update_Scan_Clock(int64_t& clock, bool& advanced) {
    const int64_t now = now_tick();
    advanced = clock < now;
    if (advanced) clock = now;
}

QString clsRFControlsSetup::Elapsed_MMSS(int64_t tick) {
    const double seconds = static_cast<double>(now_tick() - tick) / 1000.0;
    const int32_t whole = static_cast<int32_t>(std::min<double>(vb::CLng(seconds), 2147483647.0));
    return vb::Right(Tools().SecondsToTime(whole), 5);
}

int16_t clsRFControlsSetup::Compute_Repeater_Test_Turns() const {
    const int16_t pans = PAN_Count();
    if (pans == 0) return 36;
    return vb::CInt(5000.0 / 45.0 / pans);
}

bool clsRFControlsSetup::Scan_Status_Changed() {
    if (Wakeup_Scan_Active == Scan_Counters.Last_Published_Active && WKScanMessageID == Last_Scan_Message_ID) return false;
    Scan_Counters.Last_Published_Active = Wakeup_Scan_Active;
    Last_Scan_Message_ID = WKScanMessageID;
    return true;
}

void clsRFControlsSetup::Reset_Vehicle_Lists() {
    RF_Panel_View_Port& view = RF_Panel_Display();
    const QString keyed = view.Selected_Vehicle(RF_Vehicle_List::Key);
    Kept_Selection = keyed.isEmpty() ? view.Selected_Vehicle(RF_Vehicle_List::Keyless) : keyed;
    view.Clear_Vehicle_Lists();
    Key_Reply_Count = Keyless_Reply_Count = 0;
    Files_Update_Request = Files_Update_Done = vb::False;
    RF_Idle_Files_Updated = vb::False;
}

void clsRFControlsSetup::Add_Vehicle_To_List(RF_Vehicle_List list, const QString& vehicle) {
    RF_Panel_View_Port& view = RF_Panel_Display();
    // The signal device list follows the vehicle lists: the repeaters, then the key vehicles,
    // then the keyless ones (Update_RF_Combo_Items_From).
    if (!view.Show_Vehicle_Heard(list, vehicle, std::max(0, PAN_Count() - 1))) return;
    const QString wanted = vb::Trim(vehicle);
    if (!Kept_Selection.isEmpty() && wanted == Kept_Selection) {
        Kept_Selection.clear();
        // Unless the user picked another vehicle meanwhile; its Click clears the other list's.
        if (view.Selected_Vehicle(RF_Vehicle_List::Key).isEmpty() && view.Selected_Vehicle(RF_Vehicle_List::Keyless).isEmpty())
            view.Select_Vehicle(list, vehicle);
    }
}

bool clsRFControlsSetup::Analyze_Repeater_Test_Reply(const std::vector<int>& named) {
    const int repeaters = PAN_Count() - 1;
    if (static_cast<int>(named.size()) != repeaters) return false;
    // Every number must name a repeater of this network once: a 0 or a number past the last
    // repeater is no answer from the chain.
    QList<int> seen;
    for (const int n : named) {
        if (n < 1 || n > repeaters || seen.contains(n)) return false;
        seen << n;
    }
    for (int n : seen) Show_Repeater_State(n - 1, 1);
    return true;
}

void clsRFControlsSetup::Set_All_Repeater_Lamps(int state) {
    const int16_t pans = PAN_Count();
    if (pans < 2) return;
    for (int e = 0; e <= pans - 2; ++e) Show_Repeater_State(e, state);
}

clsRFControlsSetup::Scan_Snapshot clsRFControlsSetup::Scan_State_Snapshot() const {
    Scan_Snapshot s;
    s.Scan_State = Scan_State;
    s.Cycle_Number = Cycle_Number;
    s.Start = Scan_Window.Start;
    s.Period_End = Scan_Window.Period_End;
    s.First_Wake_End = Scan_Window.First_Wake_End;
    s.Key_End = Scan_Window.Key_End;
    s.Dead_Start = Scan_Window.Dead_Start;
    s.Next_Wake_Slot = Scan_Counters.Next_Wake_Slot;
    s.Break_End = Scan_Counters.Break_End;
    s.First_Wake_Phase = Scan_Counters.First_Wake_Phase;
    s.Second_Wake_Phase = Scan_Counters.Second_Wake_Phase;
    s.Dead_Period_Logged = Scan_Counters.Dead_Period_Logged;
    s.Files_Update_Done = Files_Update_Done != 0;
    s.Rescan_Count = Rescan_Count;
    s.Rescan_Index = Scan_Counters.Rescan_Index;
    s.Break_Count = Scan_Counters.Break_Count;
    s.Files_Updating = Files_Job.Active;
    s.Replies_Heard = int32_t{Key_Reply_Count} + Keyless_Reply_Count;
    s.Waking = Wake_Job.Active;
    const int64_t now = now_tick();
    s.Next_Rule = Wakeup_Scan_Active ? std::max(now, Next_Scan_Step_Due(false)) : now;
    s.Waiting = Wakeup_Scan_Active && s.Next_Rule > now;
    return s;
}

int64_t clsRFControlsSetup::Next_Scan_Step_Due(bool with_display) const {
    const int64_t now = now_tick();
    const Scan_Counters_Record& k = Scan_Counters;
    if (!Wakeup_Scan_Active || RF_Stop_Flag != vb::False || Program_State.Connected == vb::False) return now;
    int64_t due = INT64_MAX;
    // A time rule of the cycle is seen by the first step whose clock (Scan_Clock) reaches its
    // instant: one the clock has not reached yet is due, at once when its instant has come.
    auto consider = [&](int64_t t) {
        if (t > k.Scan_Clock && t < due) due = t;
    };
    auto consider_display = [&](int64_t t) {
        if (t > now && t < due) due = t;
    };
    // The elapsed time shown ("MM:SS", rounded to whole seconds) changes half a second past each
    // whole second after `from`.
    auto display_change = [&](int64_t from) {
        if (!with_display) return;
        const int64_t past = now - from - 501;
        consider_display(from + 501 + (past < 0 ? 0 : (past / 1000 + 1) * 1000));
    };
    if (RF_Scan_In_Break != vb::False) {
        if (k.Break_End <= now) return now;
        due = k.Break_End;
        display_change(k.Break_Start);
        return due;
    }
    // The idle files update sends nothing: once begun it goes on whoever has the line (its pause
    // is put off at once when the line has left the scan).
    if (Files_Job.Active)
        return Files_Job.At == Files_Update_Job::Phase::Pause && Line_Is_Ours() ? std::max(now, Files_Job.Resume) : now;
    if (!Line_Is_Ours()) return INT64_MAX;
    if (Wake_Job.Active) return Wake_Job.Phase == 1 ? std::max(now, Wake_Job.Due) : now;
    if (New_Cycle_Request != vb::False || RF_New_Cycle_Requested != vb::False) return now;
    // Work at once: a wake-up slot to use, or a command to send in the list scan, an idle read,
    // a repeater test or the rescan. With repeaters, a rescan that has run out counts silent
    // turns towards its repeater test at every step, so it goes on stepping too.
    if (!k.Dead_Period_Logged) {
        if (k.First_Wake_Phase || k.Second_Wake_Phase) {
            if (k.Slot_Due && !k.Slot_Sent) return now;
        } else if (Scan_State == Scan_States::List || Scan_State == Scan_States::Read || Scan_State == Scan_States::Repeater_Test ||
                   (Scan_State == Scan_States::Rescan && k.Rescan_Index < Rescan_Count && k.Rescan_Index < Rescan_List.size()) ||
                   PAN_Count() > 1 || !Late_Heard.isEmpty()) {
            return now;
        }
    }
    if (k.First_Wake_Phase || k.Second_Wake_Phase) consider(k.Next_Wake_Slot);
    consider(Scan_Window.First_Wake_End);
    consider(Scan_Window.Key_End);
    consider(Scan_Window.Dead_Start);
    consider(Scan_Window.Period_End);
    display_change(Scan_Window.Start);
    // (The cycle's end is always ahead of the clock until a step sees it and asks for a new
    // cycle; the last case is a safety net.)
    return due == INT64_MAX ? now + 1 : std::max(due, now);
}

// ---- The step -------------------------------------------------------------------------------------

void clsRFControlsSetup::Scan_Step() {
    Step_End end = Step_End::End;
    try {
        end = Scan_Step_Work();
    } catch (const vb::VbError& e) {
        vb::Err().set(e);
        Scan_Stop_Path(true);
        Schedule_Status_List_Write();
        return;
    }
    Scan_Step_Finish(end);
}

void clsRFControlsSetup::Scan_Step_Finish(Step_End end) {
    // Vehicles heard in this step leave the status list pending; it is written at the step's
    // end or from its own timer (clsRFControlsSetup_scan_status.cpp).
    struct Status_List_At_End {
        clsRFControlsSetup& rf;
        ~Status_List_At_End() { rf.Schedule_Status_List_Write(); }
    } at_end{*this};
    try {
        switch (end) {
        case Step_End::Awaiting: return;  // the answer ends the step
        case Step_End::Stop: return Scan_Stop_Path(false);
        case Step_End::Time_Rules:
            if (RF_Stop_Flag != vb::False) return Scan_Stop_Path(false);
            Scan_Time_Rules();
            break;
        case Step_End::End: break;
        }
        Scan_End_Of_Step();
    } catch (const vb::VbError& e) {
        vb::Err().set(e);
        Scan_Stop_Path(true);
    }
}

void clsRFControlsSetup::Scan_Answer(uint64_t send, const std::optional<command_catalogue::Reply>& reply) {
    if (send != Scan_Sends || !Scan_Awaiting) return;
    Scan_Awaiting = false;
    // Stopped meanwhile: its stop path has run.
    if (!Wakeup_Scan_Active || In_Step) return;
    In_Step = true;
    const textfile::Background_Flush flush;
    Step_End end = Step_End::Stop;
    try {
        end = RF_Stop_Flag != vb::False || Program_State.Connected == vb::False ? Step_End::Stop : Scan_Turn_Reply(reply);
    } catch (const vb::VbError& e) {
        vb::Err().set(e);
        Scan_Stop_Path(true);
        Schedule_Status_List_Write();
        In_Step = false;
        return;
    }
    Scan_Step_Finish(end);
    In_Step = false;
    // The step talked to the radio: the next one follows at once, when the line gives the
    // exchange after this one to its owner (line_owner::Give_Next).
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Step_Work() {
    if (!Wakeup_Scan_Active || Program_State.Connected == vb::False) return Step_End::Stop;
    Collect_Late_Answers();
    if (RF_Scan_In_Break != vb::False) return Step_End::End;
    if (RF_Stop_Flag != vb::False) return Step_End::Stop;
    // The files update's pause or one of its slices: it sends nothing, and while it runs the link
    // refuses every frame, so it goes on whoever has the line (or is put off in its pause); once
    // it has ended, the time rules follow.
    if (Files_Job.Active) return Scan_Files_Update_Step() ? Step_End::Time_Rules : Step_End::End;
    // The line is another user's (a command of the display holding it included): nothing goes out.
    if (!Line_Is_Ours()) return Step_End::End;
    // A vehicle's confirmation or wake-ups; once they have ended, the time rules follow (the list
    // turn's end, for a confirmation).
    if (Wake_Job.Active) return Scan_Wake_Job_Step();
    if (New_Cycle_Request != vb::False || RF_New_Cycle_Requested != vb::False) Scan_New_Cycle();
    if (RF_Stop_Flag != vb::False) return Step_End::Stop;
    // The new cycle's files turn the window loop (their flushes), where a screen change may have
    // handed the line on: nothing goes out then.
    if (!Line_Is_Ours()) return Step_End::End;
    const Scan_Counters_Record& k = Scan_Counters;
    if (k.Dead_Period_Logged) return Step_End::Time_Rules;
    if (k.First_Wake_Phase) {
        Scan_First_Wake_Slot();
        return Step_End::Time_Rules;
    }
    if (k.Second_Wake_Phase) {
        Scan_Second_Wake_Slot();
        return Step_End::Time_Rules;
    }
    return Scan_Turn();
}

void clsRFControlsSetup::Scan_New_Cycle() {
    Scan_Counters_Record& k = Scan_Counters;
    New_Cycle_Request = RF_New_Cycle_Requested = RF_Scan_In_Break = vb::False;
    // The late list replies of the cycle before name vehicles that its round listed.
    Late_Heard.clear();
    // A vehicle given up in the cycle before is asked again.
    Skipped_Vehicles.clear();
    modKestrelOn::Clear_Interface_Log();
    k.List_Digit = 0;
    k.Failure_Count = 0;
    k.Silent_Turns = 0;
    Reset_Vehicle_Lists();
    modRFProcess::Clear_Scanned_Count();
    Set_Scan_Message(1);
    Scan_State = Scan_States::List;
    Pending_RFIL.clear();
    Compute_Scan_Window();
    Show_Scan_Elapsed(Elapsed_MMSS(Scan_Window.Start));
    k.Scan_Clock = k.Next_Wake_Slot = Scan_Window.Start;
    k.First_Wake_Phase = true;
    k.Dead_Period_Logged = k.Second_Wake_Phase = k.Second_Wake_Done = false;
    k.Rescan_Index = 0;
    Rescan_Count = 0;
    Rescan_List.clear();
    k.Wake_Count = 0;
    k.Slot_Due = true;
    k.Slot_Sent = false;
    Files_Update_Request = Files_Update_Done = vb::False;
    k.Files_Update_Due = false;
    ++Cycle_Number;
    log_line(QString());
    log_line("SCAN " + vb::Str(Cycle_Number) + " at " + vb::General_Date_Text(vb::Now()));
}

void clsRFControlsSetup::Scan_Send_Wake_Up() {
    Scan_Step_Sent = true;
    (void)CommunicationProcess().Send_TX(command_catalogue::Fleet_Text(command_catalogue::Fleet::RFRW1));
    log_line("RFRW1 : " + Seconds_Since_Midnight());
}

void clsRFControlsSetup::Scan_First_Wake_Slot() {
    Scan_Counters_Record& k = Scan_Counters;
    if (!k.Slot_Due || k.Slot_Sent) return;
    k.Slot_Sent = true;
    Scan_Send_Wake_Up();
    k.Next_Wake_Slot += 300;
    ++k.Wake_Count;
}

void clsRFControlsSetup::Scan_Second_Wake_Slot() {
    // Three wake-ups, a slot that sends nothing, then the rescan of the absent vehicles.
    Scan_Counters_Record& k = Scan_Counters;
    if (!k.Slot_Due || k.Slot_Sent) return;
    k.Slot_Sent = true;
    if (k.Wake_Count < 3) {
        Scan_Send_Wake_Up();
    } else if (k.Wake_Count == 3) {
        log_line("Send nothing" + Seconds_Since_Midnight());
    } else {
        k.Second_Wake_Phase = false;
        k.Second_Wake_Done = true;
        Scan_State = Scan_States::Rescan;
    }
    k.Next_Wake_Slot += 300;
    ++k.Wake_Count;
}

// ---- A turn of the state machine ---------------------------------------------------------------
// Outside the wake-up phases each step is one turn: the state's fleet command goes out and the
// state's function gets its reply as the link read it by the command's reply shape when it took
// the line (nullopt when nothing came in time: a line that fits no shape of that command is no
// reply; an empty line or the refusal as such).

std::optional<QString> clsRFControlsSetup::Scan_Frame() {
    command_catalogue::Fleet command{};
    if (!Scan_Command(Scan_State, command)) return std::nullopt;
    Scan_Counters_Record& k = Scan_Counters;
    switch (Scan_State) {
    case Scan_States::List:
        // Key vehicles and keyless ones in turn while the key lasts, then only key vehicles.
        return command_catalogue::Fleet_Text(command, k.Scan_Clock < Scan_Window.Key_End ? QString::number(k.List_Digit) : QStringLiteral("1"));
    case Scan_States::Read: return Pending_RFIL;
    case Scan_States::Repeater_Test: return command_catalogue::Fleet_Text(command);
    case Scan_States::Rescan:
        if (k.Rescan_Index < Rescan_Count && k.Rescan_Index < Rescan_List.size())
            return command_catalogue::Fleet_Text(command, Rescan_List[k.Rescan_Index]);
        return std::nullopt;
    case Scan_States::None: break;
    }
    return std::nullopt;
}

void clsRFControlsSetup::Scan_Frame_Sent() {
    Scan_Counters_Record& k = Scan_Counters;
    switch (Scan_State) {
    case Scan_States::List:
        List_Command = *Scan_Frame();
        k.List_Digit = static_cast<uint8_t>((k.List_Digit + 1) % 2);
        break;
    case Scan_States::Rescan: ++k.Rescan_Index; break;
    case Scan_States::Read:
    case Scan_States::Repeater_Test:
    case Scan_States::None: break;
    }
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Turn() {
    // A list reply that came after its turn had ended names the vehicle the master heard: it is
    // the reply of this turn, which sends nothing.
    if ((Scan_State == Scan_States::List || Scan_State == Scan_States::Rescan) && !Late_Heard.isEmpty()) {
        const Late_Heard_Reply late = Late_Heard.takeFirst();
        log_line("Rx_LATE : " + late.text);
        Scan_Network_Answered();
        return Scan_Vehicle_Heard(late.vehicle, late.status);
    }
    if (const std::optional<QString> frame = Scan_Frame()) {
        // Only while the line is the scan's: a file written in this step turns the window loop,
        // where a screen change may have handed it on. The turn has not begun; the line steps
        // the scan once it has the line again.
        if (!Line_Is_Ours()) return Step_End::End;
        clsCommunicationProcess& link = CommunicationProcess();
        // The frame goes out and the step ends: its answer comes as an event and ends the turn.
        const uint64_t send = ++Scan_Sends;
        Transport_State.Error_Flag = vb::False;
        if (link.Send_Then(*frame, false, [this, send](const clsCommunicationProcess::Async_Answer& a) {
                Scan_Answer(send, a.answered ? a.reply : std::nullopt);
            })) {
            Scan_Step_Sent = true;
            Scan_Frame_Sent();
            Scan_Awaiting = true;
            return Step_End::Awaiting;
        }
        // Not sent, and no error: the line is not free for it yet (a command's exchange, a late
        // reply it could be taken for). The turn has not begun; the line steps the scan once it
        // is free.
        if (Transport_State.Error_Flag == vb::False) {
            Line_Busy = true;
            return Step_End::End;
        }
        // The send failed: no reply.
        Scan_Step_Sent = true;
        Scan_Frame_Sent();
    }
    return Scan_Turn_Reply(std::nullopt);
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Turn_Reply(const std::optional<command_catalogue::Reply>& reply) {
    switch (Scan_State) {
    case Scan_States::None: return Scan_Turn_None(reply);
    case Scan_States::List: return Scan_Turn_List(reply);
    case Scan_States::Read: return Scan_Turn_Read(reply);
    case Scan_States::Repeater_Test: return Scan_Turn_Repeater_Test(reply);
    case Scan_States::Rescan: return Scan_Turn_Rescan(reply);
    }
    return Step_End::Time_Rules;
}

namespace {

// A reply that says something: it fits its command's shape and is neither empty nor the refusal.
bool heard(const std::optional<command_catalogue::Reply>& reply) { return reply && !reply->answers_any; }

}  // namespace

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Turn_None(const std::optional<command_catalogue::Reply>&) {
    // Nothing was sent: the turn counts as a silent one.
    return Scan_Silence();
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Turn_List(const std::optional<command_catalogue::Reply>& reply) {
    if (!heard(reply)) return Scan_Silence();
    Scan_Network_Answered();
    return Scan_Vehicle_Heard(reply->vehicle_status.vehicle, reply->vehicle_status.status);
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Turn_Rescan(const std::optional<command_catalogue::Reply>& reply) {
    // An absent vehicle that answers is handled as a listed one.
    return Scan_Turn_List(reply);
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Turn_Read(const std::optional<command_catalogue::Reply>& reply) {
    Scan_Counters_Record& k = Scan_Counters;
    if (!heard(reply)) {
        // Two silences end the read.
        if (++k.Failure_Count >= 2) Scan_End_Read();
        return Step_End::Time_Rules;
    }
    Scan_Network_Answered();
    RF_Files_Updating = vb::True;
    Last_Idle_Data = Idle_Data_Of(reply->reading);
    if (!Last_Idle_Data.Vehicle.isEmpty()) {
        if (Idle_Temp_Mode == 2) {
            Append_Temp_Line(modRFProcess::RF_Idle_Data_Line(Last_Idle_Data));
            if (On_Reading_Written) On_Reading_Written();
        }
        Scan_State = Scan_States::List;
        Pending_RFIL.clear();
    } else if (++k.Failure_Count >= 2) {
        // A reading whose values cannot be stored is no reading either: two of them end the
        // read, as two silences do.
        Scan_End_Read();
    }
    RF_Files_Updating = vb::False;
    return Scan_Answer_End();
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Turn_Repeater_Test(const std::optional<command_catalogue::Reply>& reply) {
    // The refusal counts as an answer of a chain that names no repeater.
    const bool answered = heard(reply) || (reply && !reply->text.isEmpty());
    if (!answered) return Scan_Silence();
    if (heard(reply) && Analyze_Repeater_Test_Reply(reply->repeaters)) {
        Scan_Network_Answered();
        Scan_State = Scan_States::List;
    } else if (++Scan_Counters.Failure_Count >= 5 && PAN_Count() > 1) {
        // A chain that keeps answering without every repeater is as broken as a silent one: five
        // such tests make a break too. (One that does not name every repeater does not end the
        // breaks' count.)
        Scan_Chain_Break();
        return Step_End::End;
    }
    return Scan_Answer_End();
}

void clsRFControlsSetup::Scan_Network_Answered() {
    Scan_Counters.Silent_Turns = 0;
    Scan_Counters.Break_Count = 0;
}

void clsRFControlsSetup::Scan_End_Read() {
    Scan_State = Scan_States::List;
    Pending_RFIL.clear();
    Scan_Counters.Failure_Count = 0;
}

void clsRFControlsSetup::Scan_Chain_Break() {
    Scan_Counters_Record& k = Scan_Counters;
    k.Failure_Count = 0;
    Set_All_Repeater_Lamps(0);
    Scan_State = Scan_States::List;
    k.Break_Start = now_tick();
    k.Break_End = k.Break_Start + 60000;
    RF_Scan_In_Break = vb::True;
    Set_Scan_Message(4);
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Answer_End() {
    if (!Repeater_Lamps_Shown) {
        Repeater_Lamps_Shown = vb::True;
        Set_All_Repeater_Lamps(1);
    }
    // A keyless vehicle to wake first: its wake-ups go out in the next steps, and the time rules
    // follow once it is done.
    return Wake_Job.Active ? Step_End::End : Step_End::Time_Rules;
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Silence() {
    Scan_Counters_Record& k = Scan_Counters;
    // The list ran dry after the key's end: the idle files update is due.
    k.Files_Update_Due = Scan_State == Scan_States::List && Files_Update_Request != vb::False && Files_Update_Done == vb::False;
    if (PAN_Count() > 1) {
        if (Scan_State == Scan_States::Repeater_Test) {
            if (++k.Failure_Count >= 5) {
                Scan_Chain_Break();
                return Step_End::End;
            }
        } else if (!k.Files_Update_Due && ++k.Silent_Turns >= Repeater_Test_Turns) {
            // With repeaters, a long silence tests the chain.
            Scan_State = Scan_States::Repeater_Test;
            k.Silent_Turns = 0;
            k.Failure_Count = 0;
        }
    }
    if (RF_Stop_Flag != vb::False) return Step_End::Stop;
    // The update refuses every frame while it runs: it begins only while the line is the scan's
    // (a turn answered after the line was handed on leaves it to the next silent list turn).
    if (k.Files_Update_Due && !Line_Is_Ours()) k.Files_Update_Due = false;
    if (k.Files_Update_Due) {
        Scan_Files_Update_Begin();
        return Step_End::End;
    }
    return Step_End::Time_Rules;
}

void clsRFControlsSetup::Scan_Time_Rules() {
    Scan_Counters_Record& k = Scan_Counters;
    bool advanced = false;
    Update_Scan_Clock(k.Scan_Clock, advanced);
    if (!advanced) return;
    Show_Scan_Elapsed(Elapsed_MMSS(Scan_Window.Start));
    // A slot whose time has come is a new slot: the one sent before it lay 300 ms earlier. (A
    // step that took longer than a slot, or a clock that moved on in one go, must not make the
    // phase skip its wake-ups.)
    auto slot_rule = [&k] {
        if (k.Scan_Clock >= k.Next_Wake_Slot) {
            if (!k.Slot_Due) k.Slot_Sent = false;
            k.Slot_Due = true;
            if (k.Slot_Sent && k.Scan_Clock >= k.Next_Wake_Slot) k.Slot_Sent = false;
        } else {
            k.Slot_Due = false;
            k.Slot_Sent = false;
        }
    };
    if (k.Scan_Clock >= Scan_Window.Period_End) {
        New_Cycle_Request = vb::True;
    } else if (k.Scan_Clock >= Scan_Window.Dead_Start) {
        if (!k.Dead_Period_Logged) {
            k.Dead_Period_Logged = true;
            log_line("DEAD Period : " + Seconds_Since_Midnight());
        }
    } else if (k.Scan_Clock >= Scan_Window.Key_End) {
        Files_Update_Request = vb::True;
        if (k.Second_Wake_Phase && !k.Second_Wake_Done) slot_rule();
    } else if (k.Scan_Clock >= Scan_Window.First_Wake_End) {
        if (k.First_Wake_Phase) {
            k.First_Wake_Phase = false;
            log_line("SCAN Period : " + Seconds_Since_Midnight());
        }
    } else {
        slot_rule();
    }
}

void clsRFControlsSetup::Scan_End_Of_Step() {
    Scan_Counters_Record& k = Scan_Counters;
    if (RF_Stop_Flag != vb::False && Wakeup_Scan_Active) return Scan_Stop_Path(false);
    if (RF_Scan_In_Break != vb::False) {
        RF_Display().Show_Elapsed(Elapsed_MMSS(k.Break_Start));
        if (now_tick() >= k.Break_End) {
            RF_Scan_In_Break = vb::False;
            New_Cycle_Request = vb::True;
            RF_Display().Mark_All_Vehicles_Absent();
            if (++k.Break_Count >= 3) {
                k.Break_Count = 0;
                modErrorLog::Write_Scan_History_Log(QStringLiteral("Do_RF_Wakeup_Scan") + QString::fromUtf8(": PAN répétiteur non trouvé!"));
                modRFSubs::Restore_Master_PAN_Address();
            }
        }
    }
    if (Scan_Status_Changed()) modRFProcess::Publish_Scan_Time_File(WKScanMessageID);
    // A command run during the step (its reply wait turns the window loop) may have stopped
    // and started the scan again: the panel shows the state the step ends in.
    Show_Scan_Running();
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Vehicle_Heard(const QString& vehicle, uint8_t status) {
    if (RF_Display().Vehicle_Listed(vehicle)) return Scan_Vehicle_Known(vehicle, status, false);
    // Heard again after its confirmation was given up in this cycle: asked again in the next.
    if (Skipped_Vehicles.contains(vb::Trim(vehicle))) return Scan_Answer_End();
    // A vehicle the fleet does not list joins once it answers under its own number: a key
    // vehicle to one "RFSR" (its reply's status then stands), a keyless one to a wake-up run.
    // The steps that follow send those commands; the list turn's end comes with the last one.
    Wake_Job = Wake_Job_State{};
    Wake_Job.Active = true;
    Wake_Job.Joining = true;
    Wake_Job.Vehicle = vehicle;
    Forget_Late_Status(vehicle);
    Wake_Job.Status = status;
    Wake_Job.Runs_Left = 1;
    if (status & 1) {
        Wake_Job.Attempts = 1;
        Wake_Job.Phase = 2;
    }
    return Step_End::End;
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Vehicle_Known(const QString& vehicle, uint8_t status, bool joins) {
    RF_Display().Vehicle_Heard(vehicle, status, joins);
    Status_List_Changed = true;
    Scan_List_Vehicle(vehicle, status);
    return Scan_Answer_End();
}

void clsRFControlsSetup::Scan_List_Vehicle(const QString& vehicle, uint8_t status) {
    RF_Panel_View_Port& view = RF_Panel_Display();
    const bool asks = (status & 4) != 0;
    if (status & 1) {
        Add_Vehicle_To_List(RF_Vehicle_List::Key, vehicle);
        ++Key_Reply_Count;
        view.Show_Reply_Total(RF_Vehicle_List::Key, Key_Reply_Count);
        if (Vehicle_Needs_Idle_Read(vehicle) || asks) Scan_Ask_Reading(vehicle);
        else Pending_RFIL.clear();
    } else {
        Add_Vehicle_To_List(RF_Vehicle_List::Keyless, vehicle);
        ++Keyless_Reply_Count;
        view.Show_Reply_Total(RF_Vehicle_List::Keyless, Keyless_Reply_Count);
        if ((Vehicle_Needs_Idle_Read(vehicle) || asks) && !Skipped_Vehicles.contains(vb::Trim(vehicle))) {
            // Without the read-request bit the vehicle is woken twice, the first run's answer
            // not counting; with it, once.
            Wake_Job = Wake_Job_State{};
            Wake_Job.Active = true;
            Wake_Job.Vehicle = vb::Trim(vehicle);
            Wake_Job.Runs_Left = asks ? 1 : 2;
            Forget_Late_Status(Wake_Job.Vehicle);
        }
    }
}

void clsRFControlsSetup::Scan_Ask_Reading(const QString& vehicle) {
    Scan_Counters.Failure_Count = 0;
    Pending_RFIL = command_catalogue::Fleet_Text(command_catalogue::Fleet::RFIL, vb::Trim(vehicle));
    Scan_State = Scan_States::Read;
}

clsRFControlsSetup::Step_End clsRFControlsSetup::Scan_Wake_Job_Step() {
    Wake_Job_State& j = Wake_Job;
    // The end of a run: the next run, or the job's end with the answer of its last run.
    auto end_run = [&](std::optional<uint8_t> answer) {
        if (--j.Runs_Left > 0) {
            j.Attempt = 0;
            j.Phase = 0;
            return Step_End::End;
        }
        const Wake_Job_State done = j;
        j = Wake_Job_State{};
        if (!answer) {
            // Given up: the scan goes on to the others, and the vehicle waits for the next cycle
            // (heard again in this one, it is not asked again).
            Skipped_Vehicles.insert(vb::Trim(done.Vehicle));
            modErrorLog::Write_Scan_History_Log(
                QString::fromUtf8("Do_RF_Wakeup_Scan: véhicule %1 sans réponse, repris au prochain cycle").arg(vb::Trim(done.Vehicle)));
        }
        if (done.Joining) {
            // A key vehicle shows the status it confirmed with (0 without one: it is then taken
            // as keyless); a keyless one the status it was heard with.
            const uint8_t status = (done.Status & 1) ? answer.value_or(0) : done.Status;
            return Scan_Vehicle_Known(done.Vehicle, status, answer.has_value());
        }
        if (answer) Scan_Ask_Reading(done.Vehicle);
        return Step_End::Time_Rules;
    };
    switch (j.Phase) {
    case 0:
        Scan_Step_Sent = true;
        if (!CommunicationProcess().Send_TX(command_catalogue::Fleet_Text(command_catalogue::Fleet::RFRW1))) return end_run(std::nullopt);
        j.Due = now_tick() + command_catalogue::Fleet_Of(command_catalogue::Fleet::RFRW1).settle_ms;
        j.Phase = 1;
        return Step_End::End;
    case 1:
        if (now_tick() < j.Due) return Step_End::End;
        j.Phase = 2;
        [[fallthrough]];
    default: {
        Scan_Step_Sent = true;
        // The last request's reply is awaited while it may still come late.
        const std::optional<uint8_t> status = Ask_Vehicle_Status(j.Vehicle, j.Attempt + 1 >= j.Attempts);
        // The reply wait turns the window loop: a stop (or an exit) there ended the job.
        if (!j.Active) return RF_Stop_Flag != vb::False ? Step_End::Stop : Step_End::End;
        if (status) return end_run(status);
        if (++j.Attempt >= j.Attempts) return end_run(std::nullopt);
        j.Phase = 0;
        return Step_End::End;
    }
    }
}
