#include "link/modKestrelOn_status.h"

#include "editions/edition.h"

#include "config/config_image.h"
#include "link/module_status_view_port.h"
#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "link/clsSetupComm.h"
#include "link/line_owner.h"
#include "link/step_keeper.h"
#include "platform/clock.h"
#include "platform/forms/forms.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "config/rf_globals.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace modKestrelOn {

namespace {

Module_Status_Record g_status;
// The run of turns under way: the replies asked back to back since its start, shown only once
// the line is quiet after the last one with no sign since the first question.
struct Poll_Run {
    std::vector<std::pair<int, QString>> replies;  // channel and reply, in the order asked
    int turns = 0;
};
Poll_Run g_run;
// The readings' step-keeper: each run's mark is its start, and it keeps the time of the runs set
// aside since one was confirmed.
std::optional<Step_Keeper> g_keeper;
// The readings as a machine stepped by the line (line_owner::Give_Next) when it is free and
// theirs, and by their own timer for their own pauses (the relay's pause before a frame, the
// quiet line that ends a run).
struct Readings {
    bool running = false;
    uint64_t generation = 0;      // counts the readings started: an answer of earlier ones is dropped
    int64_t relay_not_before = 0; // over a radio relay: the next frame not before this tick (0: unset)
    uint64_t frames_after_ours = 0;  // the frames the link had written after the readings' last one
    bool owed = false;            // a frame of theirs awaits its answer
    bool stepping = false;        // a step runs (a command it runs turns the window loop)
    bool step_again = false;      // the line was given meanwhile
    std::function<void(Poll_End)> ended;
    std::unique_ptr<QTimer> timer;
};
Readings g_readings;
void stop_timer() {
    if (g_readings.timer) g_readings.timer->stop();
}
// The state and error texts last shown, kept as what they say: a language change shows them
// again in the new language.
struct Shown_Texts {
    status_decode::State_Text panel4 = status_decode::State_Text::Unchanged;
    int charging_mode = 0;
    status_decode::Error_Text sys_error = status_decode::Error_Text::Unchanged;
};
Shown_Texts g_shown;
GlobalReset g_reset([] {
    g_status = Module_Status_Record{};
    g_shown = Shown_Texts{};
    g_run = Poll_Run{};
    g_keeper.reset();
    stop_timer();
    g_readings.running = false;
    g_readings.relay_not_before = 0;
    g_readings.owed = g_readings.stepping = g_readings.step_again = false;
    g_readings.ended = nullptr;
});

constexpr int Lost_Module_Message = 21;
// The module answers, but its replies stay out of step with the questions.
constexpr int Out_Of_Step_Message = 148;
constexpr int Device_Failed_Message = 124;
constexpr int Device_Failed_Error = 8021;
using status_decode::State_Text;

void log_data_error(int channel, const QString& reply) {
    Log_To_Interface(QString::number(channel) + " : DAT. ERR : " + reply);
}

// The window's view of one decoded reply, its texts in the current language.
Module_Status_View view_of(const status_decode::Display& d) {
    Module_Status_View v;
    for (const status_decode::Reading& r : d.readings) v.readings.push_back({r.reading, r.element, r.text});
    for (const status_decode::Lamp& l : d.lamps)
        v.lamps.push_back({l.lamp, l.element, l.value, l.kind == status_decode::Lamp_Kind::Error});
    if (d.panel4 != State_Text::Unchanged) v.panel4 = State_Panel_Text(d.panel4, d.charging_mode);
    if (d.panel5_set) v.panel5 = d.panel5;
    if (d.sys_error != status_decode::Error_Text::Unchanged) v.sys_error = Sys_Error_Text(d.sys_error);
    return v;
}

void keep_shown(const status_decode::Display& d) {
    if (d.panel4 != State_Text::Unchanged) {
        g_shown.panel4 = d.panel4;
        g_shown.charging_mode = d.charging_mode;
    }
    if (d.sys_error != status_decode::Error_Text::Unchanged) g_shown.sys_error = d.sys_error;
}

// A turn without a reply: a whole cycle of them in a row is a lost module.
int Count_Empty_Reply() {
    if (++g_status.Empty_Replies >= status_decode::Channel_Count) {
        g_status.Empty_Replies = 0;
        g_run = Poll_Run{};
        return Lost_Module_Message;
    }
    return 0;
}

// The run ends: its replies are shown when the line is quiet after the last one with no sign
// since its first question. Otherwise nothing of it is shown and the link is brought back in
// step (the keeper's policy for live readings): a module that stays out of step ends the poll
// (148), and a board test left unanswered ends it as a lost module does. A run that ends part way
// (`counted` false) tells nothing more. 0 to go on.
int End_Run(bool counted) {
    Poll_Run run = std::move(g_run);
    g_run = Poll_Run{};
    if (run.replies.empty() || !g_keeper) return 0;
    const Step_Keeper::Run_End end = g_keeper->End_Run(counted);
    if (Program_State.Connected == vb::False || Program_State.Closing != vb::False) return 0;
    if (end == Step_Keeper::Run_End::Confirmed) {
        for (const auto& [channel, reply] : run.replies) {
            Show_Status_Channel(channel, reply);
            if (Program_State.Connected == vb::False || Program_State.Closing != vb::False) break;
        }
        return 0;
    }
    modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Lectures d'état écartées (DISP?%1 à DISP?%2): la communication avec le module était décalée")
                                            .arg(run.replies.front().first)
                                            .arg(run.replies.back().first));
    if (!counted) return 0;
    switch (end) {
    case Step_Keeper::Run_End::Silent: return Lost_Module_Message;
    case Step_Keeper::Run_End::Out_Of_Step: return Out_Of_Step_Message;
    case Step_Keeper::Run_End::Confirmed:
    case Step_Keeper::Run_End::Set_Aside:
    case Step_Keeper::Run_End::Refused: break;
    }
    return 0;
}

}  // namespace

Module_Status_Record& Module_Status() { return g_status; }

Module_Status_View Shown_Status_Texts() {
    Module_Status_View v;
    if (g_shown.panel4 != State_Text::Unchanged) v.panel4 = State_Panel_Text(g_shown.panel4, g_shown.charging_mode);
    if (g_shown.sys_error != status_decode::Error_Text::Unchanged) v.sys_error = Sys_Error_Text(g_shown.sys_error);
    return v;
}

status_decode::Inputs Current_Status_Inputs() {
    status_decode::Inputs in;
    in.unit_system = Program_Settings.Unit_System;
    in.priority_mode = Program_State.Priority_Mode != vb::False;
    in.CBA2 = Current_Config.Config.Start.CBA2;
    return in;
}

QString State_Panel_Text(status_decode::State_Text state, int charging_mode) {
    const clsLanguageProcess& lp = LanguageProcess();
    switch (state) {
        case State_Text::Idle: return lp.IdleString;
        case State_Text::Alarm_Before_Starting: return lp.AlarmBeforeStartingString;
        case State_Text::Start_Delay: return lp.StartDelayString;
        case State_Text::Start: return lp.StartString;
        case State_Text::Monitoring: return lp.MonitoringString;
        case State_Text::Antivol: return lp.AntivolString;
        case State_Text::Standby: return lp.StandbyString;
        case State_Text::System_Error: return lp.ErrorString;
        case State_Text::Failed_Start: return lp.StartStatusString;
        case State_Text::Charging_Mode: return lp.Charging_Mode_Info(vb::CByte(charging_mode));
        case State_Text::Unchanged: break;
    }
    return {};
}

QString Sys_Error_Text(status_decode::Error_Text error) {
    const clsLanguageProcess& lp = LanguageProcess();
    switch (error) {
        case status_decode::Error_Text::Start_Input_Error: return lp.Start_Input_error;
        case status_decode::Error_Text::Start_Failed: return lp.StartFailedString;
        case status_decode::Error_Text::Empty:
        case status_decode::Error_Text::Unchanged: break;
    }
    return {};
}

long Status_Lamp_Color(int value) {
    if (value == 1) return forms::RGB(0, 255, 0);
    if (value == 2) return forms::RGB(255, 255, 0);
    return forms::RGB(192, 192, 192);
}

long Error_Lamp_Color(int value) {
    return value == 1 ? forms::RGB(255, 0, 0) : forms::RGB(192, 192, 192);
}

void Set_Status_Lamp(forms::Shape& shape, int value) { shape.setFillColor(Status_Lamp_Color(value)); }

void Set_Error_Lamp(forms::Shape& shape, int value) { shape.setFillColor(Error_Lamp_Color(value)); }

void Show_Temperature(forms::Label& label, float celsius) {
    label.setCaption(status_decode::Temperature_Text(celsius, Program_Settings.Unit_System));
}

int Show_Status_Channel(int channel, const QString& reply) {
    if (Program_State.Connected == vb::False || Program_State.Closing != vb::False) {
        log_data_error(channel, reply);
        return 0;
    }
    const status_decode::Display d =
        status_decode::Decode(channel, reply, Current_Status_Inputs(), g_status);
    if (!d.decoded) {
        log_data_error(channel, reply);
        return 0;
    }
    // Counter 6 never set: it is reset once, and its outcome judged by the link's one rule (read
    // back in step when not confirmed). Still unset, the next cycle resets it again.
    if (d.reset_counter6) {
        const clsDULoad::Judged_Resets reset = DULoad().Reset_And_Judge_Idle_Counters({5});
        if (reset.verdicts.front() != clsDULoad::Reset_Verdict::Reset)
            modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Compteur 6 non remis à zéro: repris au prochain cycle"));
    }
    keep_shown(d);
    Module_Status_Display().Show_Module_Status(view_of(d));
    return d.result;
}

namespace {

void step_after(int64_t ms);
void step();

// The panel of readings shows the readings live while they run, greyed once they end; what
// they showed is cleared then, and no language change shows it again.
void show_running(bool running) {
    if (!running) g_shown = Shown_Texts{};
    if (Program_State.Closing == vb::False) Module_Status_Display().Show_Readings_Running(running);
}

// The readings end: `code` 0 for none to tell, 21 for a lost module, 148 for one out of step.
void finish(int code) {
    stop_timer();
    g_readings.running = false;
    ++g_readings.generation;
    g_readings.relay_not_before = 0;
    g_readings.owed = false;
    std::function<void(Poll_End)> ended = std::move(g_readings.ended);
    g_readings.ended = nullptr;
    show_running(false);
    Poll_End end = Poll_End::Ended;
    if (code >= 1) {
        // The silent module was a vehicle over the radio, not the module on the line.
        if (code == Lost_Module_Message && edition().RF_Display && RF_Vehicle_Link.Connected != vb::False &&
            RF_Vehicle_Link.Relay_Count > 0) {
            end = Poll_End::Relayed_Module_Lost;
        } else {
            SetupComm().Close_Communication();
            Message_Status.Answer = modErrInfo::Show_Message(code);
        }
    }
    if (ended) ended(end);
}

// A run part way, when a command took the line between two of its frames: shown once
// confirmed, at the quiet line after its last reply (nothing else is told of it).
bool end_part_run() {
    if (g_run.turns == 0) return true;
    if (CommunicationProcess().Quiet_At() > kclock::tick_count()) return false;
    (void)End_Run(false);
    return true;
}

// Whether the line is still the readings' (or held for a command, which gives it back): handed
// to another user, or to nobody, they end, their run under way with them (the page it was for is
// left).
bool still_ours() {
    const Line_User owner = line_owner::Owner();
    if (owner == Line_User::Live_Readings || owner == Line_User::Command) return true;
    g_run = Poll_Run{};
    finish(0);
    return false;
}

// One answer of the module (or none) to the channel asked. The line is given on after it
// (line_owner::Give_Next): the readings' next step comes from there while the line is theirs.
void answered(uint64_t generation, int channel, const clsCommunicationProcess::Async_Answer& a) {
    // The answer of a frame of readings that were stopped since: nothing more of them.
    if (!g_readings.running || generation != g_readings.generation) return;
    g_readings.owed = false;
    int code = 0;
    if (Program_State.Connected == vb::False) {
        // A command run meanwhile closed the link and said why.
        g_run = Poll_Run{};
    } else {
        ++g_run.turns;
        if (!a.answered || a.text.isEmpty()) {
            code = Count_Empty_Reply();
        } else {
            g_status.Empty_Replies = 0;
            g_run.replies.emplace_back(channel, a.text);
        }
    }
    if (code) return finish(code);
    // Handed on while the answer was owed: the hand-over takes effect now.
    (void)still_ours();
}

void step_once();

// One step: the next channel asked (its answer comes as an event), or the run's end at its quiet
// line, or a pause of the readings' own. Nothing here waits, and nothing waits for the line: it
// steps the readings when it is free and theirs.
void step() {
    Readings& r = g_readings;
    if (!r.running) return;
    // A command run inside a step (the reset of counter 6) turns the window loop: the line given
    // meanwhile steps the readings once that step has ended.
    if (r.stepping) {
        r.step_again = true;
        return;
    }
    r.stepping = true;
    step_once();
    r.stepping = false;
    if (r.step_again && r.running) {
        r.step_again = false;
        line_owner::Give_Next();
    }
}

void step_once() {
    Readings& r = g_readings;
    // The program closing, the link down, or its port being released (a disconnect or the exit,
    // in the release's pause before the link is marked down): the readings end quietly; whoever
    // closed the port says why.
    if (Program_State.Closing != vb::False || Program_State.Connected == vb::False || SetupComm().Releasing_Port()) {
        g_run = Poll_Run{};
        return finish(0);
    }
    if (!still_ours()) return;
    clsCommunicationProcess& link = CommunicationProcess();
    // A command has the line, or an answer is owed: its end gives the line on.
    if (line_owner::Owner() != Line_User::Live_Readings || link.Async_Pending()) return;
    const int64_t now = kclock::tick_count();
    // A command ran between two frames of the run: the run under way is shown first, once
    // confirmed at its quiet line.
    if (g_run.turns > 0 && Transport_State.Frames_Written != r.frames_after_ours) {
        if (!end_part_run()) return step_after(link.Quiet_At() - now);
    }
    if (!g_keeper) g_keeper.emplace(link);
    if (g_run.turns >= status_decode::Channel_Count) {
        // The run's end: at the quiet line after its last reply, confirmed or set aside.
        if (link.Quiet_At() > now) return step_after(link.Quiet_At() - now);
        const int code = End_Run(true);
        if (code) return finish(code);
        // Showing the run may have run a command (the reset of counter 6) or ended the
        // readings: the line steps them again.
        if (r.running) line_owner::Give_Next();
        return;
    }
    const int channel = (g_status.Channel + 1) % status_decode::Channel_Count;
    const QString frame = "DISP?" + QString::number(channel);
    // Over a radio relay, each frame after the relay's pause.
    if (clsCommunicationProcess::Relaying()) {
        if (r.relay_not_before == 0) r.relay_not_before = now + clsCommunicationProcess::Relay_Pause_Ms;
        if (now < r.relay_not_before) return step_after(r.relay_not_before - now);
    }
    if (g_run.turns == 0) g_keeper->Begin_Run();
    Transport_State.Error_Flag = vb::False;
    const uint64_t generation = r.generation;
    if (link.Send_Then(frame, true,
                       [generation, channel](const clsCommunicationProcess::Async_Answer& a) { answered(generation, channel, a); })) {
        g_status.Channel = uint8_t(channel);
        r.relay_not_before = 0;
        r.frames_after_ours = Transport_State.Frames_Written;
        r.owed = true;
        return;
    }
    // Not sent and no error: the line is not free for it yet; it steps the readings once it is.
    if (Transport_State.Error_Flag == vb::False) return;
    // The send failed.
    r.relay_not_before = 0;
    if (Transport_State.Error_Number == Device_Failed_Error) {
        g_status.Empty_Replies = 0;
        g_run = Poll_Run{};
        stop_timer();
        r.running = false;
        ++r.generation;
        show_running(false);
        modErrInfo::Show_Message(Device_Failed_Message);
        SetupComm().Close_Communication();
        std::function<void(Poll_End)> ended = std::move(r.ended);
        r.ended = nullptr;
        if (ended) ended(Poll_End::Ended);
        return;
    }
    // A failed send tells no more about the module than a missing reply: both count.
    g_status.Channel = uint8_t(channel);
    ++g_run.turns;
    r.frames_after_ours = Transport_State.Frames_Written;
    if (const int code = Count_Empty_Reply()) return finish(code);
    line_owner::Give_Next();
}

void step_after(int64_t ms) {
    Readings& r = g_readings;
    if (!r.running) return;
    if (!r.timer) {
        r.timer = std::make_unique<QTimer>();
        r.timer->setSingleShot(true);
        r.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(r.timer.get(), &QTimer::timeout, [] { step(); });
    }
    r.timer->start(static_cast<int>(std::clamp<int64_t>(ms, 0, 60000)));
}

// Whether the readings run and wait for the line alone: no answer of theirs owed, no step of
// theirs under way, no pause of their own timed.
bool waits_for_line() {
    const Readings& r = g_readings;
    return r.running && !r.owed && !r.stepping && !(r.timer && r.timer->isActive());
}

// The line steps the readings when it is free and theirs.
[[maybe_unused]] const bool registered = [] {
    line_owner::Set_Step(Line_User::Live_Readings, [] { step(); }, [] { return waits_for_line(); });
    return true;
}();

}  // namespace

void Start_Live_Readings(std::function<void(Poll_End)> ended) {
    Readings& r = g_readings;
    if (Program_State.Connected == vb::False || Program_State.Closing != vb::False) {
        if (ended) ended(Poll_End::Ended);
        return;
    }
    if (!r.running) {
        // The readings start afresh: no run set aside before them counts.
        g_keeper.reset();
        g_run = Poll_Run{};
        r.relay_not_before = 0;
        r.running = true;
        show_running(true);
    }
    if (ended) r.ended = std::move(ended);
    // Their first frame goes out once the line is free (an answer owed to another activity comes
    // first) and theirs.
    line_owner::Give_Next();
}

void Stop_Live_Readings() {
    Readings& r = g_readings;
    if (!r.running) return;
    // A frame still awaiting its answer is dropped with the readings; the line is given on at
    // that exchange's end.
    g_run = Poll_Run{};
    finish(0);
    line_owner::Give_Next();
}

void Line_Handed_On() {
    Readings& r = g_readings;
    // Their answer owed, they end with it (the answer is theirs); otherwise now.
    if (!r.running || r.owed) return;
    if (line_owner::Owner() == Line_User::Live_Readings) return;
    g_run = Poll_Run{};
    finish(0);
}

bool Live_Readings_Running() { return g_readings.running; }

}  // namespace modKestrelOn
