#include "link/modKestrelOn_status.h"

#include "editions/edition.h"

#include "config/config_image.h"
#include "link/module_status_view_port.h"
#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "link/clsSetupComm.h"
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
});

constexpr int Lost_Module_Message = 21;
// The module answers, but its replies stay out of step with the questions.
constexpr int Out_Of_Step_Message = 148;
constexpr int Device_Failed_Message = 124;
constexpr int Device_Failed_Error = 8021;
// While the module commands are disabled the loop only waits for window events.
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

int Reading_Module_Status() {
    if (Program_State.Closing != vb::False) return 0;
    if (Program_State.Connected == vb::False) return Lost_Module_Message;

    // The channels are asked back to back, a run of a whole cycle; the run is confirmed in step
    // once, after its last reply (Step_Keeper), and shown only then.
    if (!g_keeper) g_keeper.emplace(CommunicationProcess());
    if (g_run.turns == 0) g_keeper->Begin_Run();
    g_status.Channel = uint8_t((g_status.Channel + 1) % status_decode::Channel_Count);
    const QString reply = g_keeper->Ask("DISP?" + QString::number(g_status.Channel));
    // A command run during the wait (a transfer the user clicked, cut off by an unplug) closed
    // the link and said why: the transport's error is that command's, not this reading's.
    if (Program_State.Connected == vb::False) {
        g_run = Poll_Run{};
        return 0;
    }

    if (Transport_State.Error_Flag != vb::False && Transport_State.Error_Number == Device_Failed_Error) {
        g_status.Empty_Replies = 0;
        g_run = Poll_Run{};
        modErrInfo::Show_Message(Device_Failed_Message);
        SetupComm().Close_Communication();
        return 0;
    }
    ++g_run.turns;
    // A failed send tells no more about the module than a missing reply: both count.
    if (reply.isEmpty() || Transport_State.Error_Flag != vb::False) {
        if (const int code = Count_Empty_Reply()) return code;
    } else {
        g_status.Empty_Replies = 0;
        g_run.replies.emplace_back(g_status.Channel, reply);
    }
    return g_run.turns >= status_decode::Channel_Count ? End_Run(true) : 0;
}

Poll_End Monitor_Module_Status() {
    if (Program_State.Connected == vb::False || Program_State.Closing != vb::False) return Poll_End::Ended;
    // The readings start afresh: no run set aside before them counts.
    g_keeper.reset();
    int code = 0;
    do {
        if (::Commands_Enabled != vb::False) {
            kclock::do_events();
            // A command run meanwhile closed the link itself (the firmware window, Connect):
            // the readings end without a lost-module message.
            if (Program_State.Connected == vb::False) break;
            // RF edition: the turn may have handed the line back to RF work (the RF display
            // shown again, the wireless tab): the readings end without one more.
            const bool line_handed_back = edition().RF_Display && RF_Communication_Stopped != vb::False;
            code = ::Commands_Enabled != vb::False && !line_handed_back ? Reading_Module_Status() : 0;
        } else {
            kclock::wait_ms(Idle_Wait_Ms);
            code = 0;
        }
    } while (Program_State.Connected != vb::False && RF_Communication_Stopped == vb::False &&
             Program_State.Closing == vb::False && code == 0);
    // A run left part way shows what it read once confirmed in step.
    if (code == 0 && Program_State.Connected != vb::False && Program_State.Closing == vb::False) End_Run(false);
    if (code >= 1) {
        // The silent module was a vehicle over the radio, not the module on the line.
        if (code == Lost_Module_Message && edition().RF_Display && RF_Vehicle_Link.Connected != vb::False &&
            RF_Vehicle_Link.Relay_Count > 0)
            return Poll_End::Relayed_Module_Lost;
        SetupComm().Close_Communication();
        Message_Status.Answer = modErrInfo::Show_Message(code);
    }
    return Poll_End::Ended;
}

}  // namespace modKestrelOn
