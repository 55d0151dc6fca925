#include "link/modKestrelOn_status.h"

#include "config/config_image.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "platform/clock.h"
#include "platform/forms/forms.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "rf/rf_globals.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

namespace modKestrelOn {

namespace {

Module_Status_Record g_status;
GlobalReset g_reset([] { g_status = Module_Status_Record{}; });

constexpr int Lost_Module_Message = 21;
constexpr int Device_Failed_Message = 124;
constexpr int Device_Failed_Error = 8021;
// While the module commands are disabled the loop only waits for window events.
constexpr int Idle_Wait_Ms = 20;

using status_decode::State_Text;

// The language tables grow with the interface texts; until a text exists it reads as empty.
template <class L>
QString state_text_of(L& lp, State_Text state, int mode) {
    switch (state) {
        case State_Text::Idle:
            if constexpr (requires { QString(lp.IdleString); }) return lp.IdleString;
            break;
        case State_Text::Alarm_Before_Starting:
            if constexpr (requires { QString(lp.AlarmBeforeStartingString); })
                return lp.AlarmBeforeStartingString;
            break;
        case State_Text::Start_Delay:
            if constexpr (requires { QString(lp.StartDelayString); }) return lp.StartDelayString;
            break;
        case State_Text::Start:
            if constexpr (requires { QString(lp.StartString); }) return lp.StartString;
            break;
        case State_Text::Monitoring:
            if constexpr (requires { QString(lp.MonitoringString); }) return lp.MonitoringString;
            break;
        case State_Text::Antivol:
            if constexpr (requires { QString(lp.AntivolString); }) return lp.AntivolString;
            break;
        case State_Text::Standby:
            if constexpr (requires { QString(lp.StandbyString); }) return lp.StandbyString;
            break;
        case State_Text::System_Error:
            if constexpr (requires { QString(lp.ErrorString); }) return lp.ErrorString;
            break;
        case State_Text::Failed_Start:
            if constexpr (requires { QString(lp.StartStatusString); }) return lp.StartStatusString;
            break;
        case State_Text::Charging_Mode:
            if constexpr (requires { QString(lp.Charging_Mode_Info(uint8_t(0))); })
                return lp.Charging_Mode_Info(uint8_t(mode));
            break;
        case State_Text::Unchanged:
            break;
    }
    (void)mode;
    return {};
}

template <class L>
QString error_text_of(L& lp, status_decode::Error_Text error) {
    using status_decode::Error_Text;
    switch (error) {
        case Error_Text::Start_Input_Error:
            if constexpr (requires { QString(lp.Start_Input_error); }) return lp.Start_Input_error;
            break;
        case Error_Text::Start_Failed:
            if constexpr (requires { QString(lp.StartFailedString); }) return lp.StartFailedString;
            break;
        default:
            break;
    }
    return {};
}

void log_data_error(int channel, const QString& reply) {
    Log_To_Interface(QString::number(channel) + " : DAT. ERR : " + reply);
}

void set_panel(forms::StatusBar& bar, int panel, const QString& text) {
    if (panel <= bar.PanelCount()) bar.Panels(panel).setText(text);
}

void apply(const status_decode::Display& d) {
    frmConfig& w = frmConfig_();
    if (!w.is_loaded()) return;
    for (const status_decode::Caption& c : d.captions)
        if (forms::Control* ctl = w.find_control(c.label, c.index)) ctl->setCaption(c.text);
    for (const status_decode::Lamp& l : d.lamps) {
        auto* shape = dynamic_cast<forms::Shape*>(w.find_control(l.shape, l.index));
        if (!shape) continue;
        if (l.kind == status_decode::Lamp_Kind::Status)
            Set_Status_Lamp(*shape, l.value);
        else
            Set_Error_Lamp(*shape, l.value);
    }
    if (d.panel4 != State_Text::Unchanged)
        set_panel(w.staKrx, 4, State_Panel_Text(d.panel4, d.charging_mode));
    if (d.panel5_set) set_panel(w.staKrx, 5, d.panel5);
    if (d.sys_error != status_decode::Error_Text::Unchanged)
        if (forms::Control* err = w.find_control("lblSysError")) err->setCaption(Sys_Error_Text(d.sys_error));
}

}  // namespace

Module_Status_Record& Module_Status() { return g_status; }

status_decode::Inputs Current_Status_Inputs() {
    status_decode::Inputs in;
    in.unit_system = Program_Settings.Unit_System;
    in.priority_mode = Program_State.Priority_Mode != vb::False;
    in.CBA2 = Current_Config.Config.Start.CBA2;
    return in;
}

QString State_Panel_Text(status_decode::State_Text state, int charging_mode) {
    return state_text_of(LanguageProcess(), state, charging_mode);
}

QString Sys_Error_Text(status_decode::Error_Text error) {
    return error_text_of(LanguageProcess(), error);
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
    if (d.reset_counter6) CommunicationProcess().Send_Command("EIDL6");
    apply(d);
    return d.result;
}

int Reading_Module_Status() {
    if (Program_State.Closing != vb::False) return 0;
    if (Program_State.Connected == vb::False) return Lost_Module_Message;

    g_status.Channel = uint8_t((g_status.Channel + 1) % status_decode::Channel_Count);
    const QString reply = CommunicationProcess().Send_nd_Get("DISP?" + QString::number(g_status.Channel));

    if (Transport_State.Error_Flag != vb::False && Transport_State.Error_Number == Device_Failed_Error) {
        g_status.Empty_Replies = 0;
        modErrInfo::Show_Message(Device_Failed_Message);
        SetupComm().Close_Communication();
        return 0;
    }
    // A failed send tells no more about the module than a missing reply: both count.
    if (reply.isEmpty() || Transport_State.Error_Flag != vb::False) {
        if (++g_status.Empty_Replies >= status_decode::Channel_Count) {
            g_status.Empty_Replies = 0;
            return Lost_Module_Message;
        }
        return 0;
    }
    Show_Status_Channel(g_status.Channel, reply);
    g_status.Empty_Replies = 0;
    return 0;
}

void Monitor_Module_Status() {
    if (Program_State.Connected == vb::False || Program_State.Closing != vb::False) return;
    int code = 0;
    do {
        if (::Commands_Enabled != vb::False) {
            kclock::do_events();
            code = Reading_Module_Status();
        } else {
            kclock::wait_ms(Idle_Wait_Ms);
            code = 0;
        }
    } while (Program_State.Connected != vb::False && RF_Communication_Stopped == vb::False &&
             Program_State.Closing == vb::False && code == 0);
    if (code >= 1) {
        SetupComm().Close_Communication();
        Message_Status.Answer = modErrInfo::Show_Message(code);
    }
}

}  // namespace modKestrelOn
