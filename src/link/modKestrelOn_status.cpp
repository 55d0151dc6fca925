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
// The readings as a machine stepped by the window loop: a timer for the next step, and the
// frame out whose answer steps them on.
struct Readings {
    bool running = false;
    uint64_t generation = 0;    // counts the readings started: an answer of earlier ones is dropped
    bool relay_paused = false;  // the radio relay's pause before the next frame is made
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
    g_readings.relay_paused = false;
    g_readings.ended = nullptr;
});

constexpr int Lost_Module_Message = 21;
// The module answers, but its replies stay out of step with the questions.
constexpr int Out_Of_Step_Message = 148;
constexpr int Device_Failed_Message = 124;
constexpr int Device_Failed_Error = 8021;
// While a command the user runs has the line, the readings look again this often.
constexpr int Idle_Wait_Ms = 20;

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
    // Counter 6 never set: it is reset once, through the step-keeper (its outcome is what the
    // next cycle reads on its channel: still unset, it is reset again).
    if (d.reset_counter6) (void)DULoad().Reset_Idle_Counters({5});
    keep_shown(d);
    Module_Status_Display().Show_Module_Status(view_of(d));
    return d.result;
}

namespace {

void step_after(int64_t ms);
void step();

// The readings end: `code` 0 for none to tell, 21 for a lost module, 148 for one out of step.
void finish(int code) {
    stop_timer();
    g_readings.running = false;
    ++g_readings.generation;
    g_readings.relay_paused = false;
    std::function<void(Poll_End)> ended = std::move(g_readings.ended);
    g_readings.ended = nullptr;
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

// A run part way, when the readings stop or a command takes the line: shown once confirmed, at
// the quiet line after its last reply (nothing else is told of it).
bool end_part_run() {
    if (g_run.turns == 0) return true;
    if (CommunicationProcess().Quiet_At() > kclock::tick_count()) return false;
    (void)End_Run(false);
    return true;
}

// One answer of the module (or none) to the channel asked.
void answered(uint64_t generation, int channel, const clsCommunicationProcess::Async_Answer& a) {
    if (!g_readings.running) return;
    // The answer of a frame the readings stopped before: these readings step on.
    if (generation != g_readings.generation) return step_after(0);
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
    if (code) finish(code);
    else step_after(0);
}

// One step: the next channel asked (its answer steps on), or the run's end at its quiet line,
// or a wait for the link. Nothing here waits.
void step() {
    Readings& r = g_readings;
    if (!r.running || CommunicationProcess().Async_Pending()) return;
    // The program closing, the link down, or its port being released (a disconnect or the exit,
    // in the release's pause before the link is marked down): the readings end quietly; whoever
    // closed the port says why.
    if (Program_State.Closing != vb::False || Program_State.Connected == vb::False || SetupComm().Releasing_Port()) {
        g_run = Poll_Run{};
        return finish(0);
    }
    clsCommunicationProcess& link = CommunicationProcess();
    const int64_t now = kclock::tick_count();
    const Line_User owner = line_owner::Owner();
    const bool ours = owner == Line_User::Live_Readings;
    if (!ours && owner != Line_User::Command) {
        // Handed to another user (or to nobody): they end, their run under way with them (the
        // page it was for is left).
        g_run = Poll_Run{};
        return finish(0);
    }
    if (!ours || ::Commands_Enabled == vb::False) {
        // A command the user runs (it holds the line, or the module commands are disabled for
        // it): the readings wait for it, the run under way shown first once confirmed at its
        // quiet line.
        if (!end_part_run()) return step_after(link.Quiet_At() - now);
        return step_after(Idle_Wait_Ms);
    }
    if (!g_keeper) g_keeper.emplace(link);
    if (g_run.turns >= status_decode::Channel_Count) {
        // The run's end: at the quiet line after its last reply, confirmed or set aside.
        if (link.Quiet_At() > now) return step_after(link.Quiet_At() - now);
        const int code = End_Run(true);
        if (code) return finish(code);
        return step_after(0);
    }
    const int channel = (g_status.Channel + 1) % status_decode::Channel_Count;
    const QString frame = "DISP?" + QString::number(channel);
    // Over a radio relay, each frame after the relay's pause.
    if (clsCommunicationProcess::Relaying() && !r.relay_paused) {
        r.relay_paused = true;
        return step_after(clsCommunicationProcess::Relay_Pause_Ms);
    }
    const int64_t free_at = link.Free_At(frame, true);
    if (free_at > now) return step_after(free_at == std::numeric_limits<int64_t>::max() ? Idle_Wait_Ms : free_at - now);
    if (g_run.turns == 0) g_keeper->Begin_Run();
    Transport_State.Error_Flag = vb::False;
    const uint64_t generation = r.generation;
    if (link.Send_Then(frame, true,
                       [generation, channel](const clsCommunicationProcess::Async_Answer& a) { answered(generation, channel, a); })) {
        g_status.Channel = uint8_t(channel);
        r.relay_paused = false;
        return;
    }
    if (Transport_State.Error_Flag == vb::False) return step_after(1);  // the link took another frame first
    // The send failed.
    r.relay_paused = false;
    if (Transport_State.Error_Number == Device_Failed_Error) {
        g_status.Empty_Replies = 0;
        g_run = Poll_Run{};
        stop_timer();
        r.running = false;
        ++r.generation;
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
    if (const int code = Count_Empty_Reply()) return finish(code);
    step_after(0);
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
        r.relay_paused = false;
    }
    r.running = true;
    if (ended) r.ended = std::move(ended);
    step_after(0);
}

void Stop_Live_Readings() {
    Readings& r = g_readings;
    if (!r.running) return;
    // A frame still awaiting its answer is dropped with the readings.
    g_run = Poll_Run{};
    finish(0);
}

bool Live_Readings_Running() { return g_readings.running; }

}  // namespace modKestrelOn
