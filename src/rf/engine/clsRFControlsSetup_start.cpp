// The starts of the RF activities, above the activity control (clsRFControlsSetup_control.cpp)
// and the activities themselves: each start checks the link and the network, stops the running
// activity, prepares its own (the selected vehicle answering, the scan's repeater check) and arms
// the step timer. The remote vehicle link's opening and its follow-up of a vehicle renamed over
// the link, the reading of one vehicle on demand and the scan's stop-and-reset are here too.
#include "rf/engine/clsRFControlsSetup.h"

#include "config/modRFSubs_address.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "link/command_catalogue.h"
#include "link/clsSetupComm.h"
#include "link/modCommunication.h"
#include "link/line_owner.h"
#include "link/modKestrelOn_status.h"
#include "platform/clock.h"
#include "platform/runtime/vb.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/engine/modRFSubs.h"
#include "rf/engine/rf_display_port.h"
#include "rf/engine/rf_panel_view_port.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/vehicle_text.h"
#include "texts/clsLanguageProcess.h"
#include "texts/message_table.h"

#include <QTimer>

// ---- Remote vehicle link ----------------------------------------------------------------------

int16_t clsRFControlsSetup::Activating_RF_Communication() {
    if (!Link_Available() || !RF_Network_Ready()) return 0;
    if (Vehicle_Link_Active) {
        Close_RF_Communication();
        return 0;
    }
    const bool scan_was_running = Wakeup_Scan_Active != 0;
    if (RF_Activity_Status()) Stop_Current_RF_Activity();
    if (!Wait_And_Reset_Transport()) return 0;
    int16_t key = vb::False;
    QString vehicle = Selected_RF_Vehicle(key);
    // No vehicle to link (none selected, or one asleep): the scan it stopped starts again at once.
    if (vehicle.isEmpty()) {
        if (scan_was_running) Queue_Scan_Start();
        return 73;
    }
    const bool answered = key ? Check_RF_Vehicle_Number(vehicle) : Wakeing_Up_RF_Device(vehicle);
    if (!answered) {
        if (scan_was_running) Queue_Scan_Start();
        return 85;
    }
    RF_Panel_Display().Show_Activity_Active(RF_Activity::Vehicle_Link, true);
    Open_RF_Communication(vehicle);
    return 0;
}

void clsRFControlsSetup::Open_RF_Communication(const QString& vehicle) {
    // A vehicle linked for the first time gets its own identity.
    const QString number = vb::Trim(vehicle);
    if (!Vehicle_Identities.contains(number)) Vehicle_Identities.insert(number, ++Last_Vehicle_Identity);
    RF_Vehicle_Link.Connected = vb::True;
    RF_Vehicle_Link.Relay_Count = 1;
    Vehicle_Link_Active = vb::True;
    Linked_Vehicle = vehicle;
    RF_Panel_Display().Show_Vehicle_Link_Open(vehicle);
    RF_Display().Show_Vehicle_Link(number);
    // The linked vehicle's live readings get the line from the hand-over that follows the
    // command (link/line_hand_over.h).
}

namespace {

// The linked vehicle stopped answering while the master on the line still does.
Message_Info vehicle_lost_message(const QString& vehicle) {
    const int language = LanguageProcess().LanguageID == 1 ? 1 : 0;
    Message_Info m = modErrInfo::Message_For(message_table::Vehicle_No_Longer_Answers, language);
    m.Prompt = m.Prompt.arg(vehicle);
    return m;
}

}  // namespace

void clsRFControlsSetup::Status_Loop_Ended(modKestrelOn::Poll_End end) {
    if (Program_State.Closing != vb::False || !Vehicle_Link_Active) return;
    if (end != modKestrelOn::Poll_End::Relayed_Module_Lost) {
        // The port closed under the link while the loop ran (the cable, a transfer cut off): the
        // relay ends with it, so that the next connection's board test goes to the module on
        // the line.
        if (Program_State.Connected == vb::False) Close_RF_Communication();
        return;
    }
    const QString vehicle = vb::Trim(Linked_Vehicle);
    // The link closes first: the board test below goes to the master on the line.
    Close_RF_Communication();
    modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Véhicule %1 sans réponse: communication sans fil fermée").arg(vehicle));
    if (Program_State.Closing != vb::False) return;
    // The master silent too, the line is lost, as the status loop tells it; else the master stays
    // connected: the hand-over that follows gives the line to the page's readings, or to the scan,
    // started again at once (as the RF display's watchdog would), and the box comes after it.
    Lost_Vehicle = vehicle;
    Link_End_To_Tell = SetupComm().Check_Link_After_Silence(false) ? Link_End_Told::Vehicle_Lost : Link_End_Told::Line_Lost;
}

void clsRFControlsSetup::Tell_Status_Loop_End() {
    const Link_End_Told told = Link_End_To_Tell;
    Link_End_To_Tell = Link_End_Told::Nothing;
    if (told == Link_End_Told::Nothing || Program_State.Closing != vb::False) return;
    if (told == Link_End_Told::Line_Lost) {
        Message_Status.Answer = modErrInfo::Show_Message(21);
        return;
    }
    Message_Info lost = vehicle_lost_message(Lost_Vehicle);
    Message_Status.Answer = modErrInfo::Show_Message(255, lost);
}

void clsRFControlsSetup::Changing_Vehicle_Number_Alarm(const QString& strCmd) {
    if (RF_Vehicle_Link.Connected != vb::True || RF_Vehicle_Link.Relay_Count <= 0) return;
    const QString old_number = vb::Trim(Linked_Vehicle);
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
    RF_Display().Rename_Vehicle(old_number, new_number);
    Rename_In_Panel_Lists(old_number, new_number);
    // The same vehicle under its new number: a configuration read from it is still its own.
    if (Vehicle_Identities.contains(old_number)) Vehicle_Identities.insert(new_number, Vehicle_Identities.take(old_number));
    Open_RF_Communication(new_number);
}

// ---- Wake-up scan -------------------------------------------------------------------------------

int16_t clsRFControlsSetup::Activating_RF_Wakeup_Scan() {
    if (!Link_Available() || !RF_Network_Ready()) return 0;
    if (Wakeup_Scan_Active) {
        Stop_RF_Wakeup_Scan();
        return 0;
    }
    if (RF_Activity_Status()) Stop_Current_RF_Activity();
    if (!Wait_And_Reset_Transport()) return 0;
    const int16_t check = Activate_RF_Diagnostic();
    if (check > 0) {
        modRFSubs::Restore_Master_PAN_Address();
        return check;
    }
    if (Link_Available() && !Vehicle_Linked()) {
        RF_Panel_Display().Show_Activity_Active(RF_Activity::Wakeup_Scan, true);
        Start_RF_Wakeup_Scan();
    }
    return check;
}

void clsRFControlsSetup::Start_RF_Wakeup_Scan() {
    try {
        Open_RF_Idle_Temp_File();
        Open_Temp_For_Writing();
        Reading_Scan_Times();
        Scan_Period_Ms = ::RF_Scan_Times[0] * 1000;
        Key_Duration_Ms = ::RF_Scan_Times[1] * 1000;
        Repeater_Test_Turns = Compute_Repeater_Test_Turns();
        Cycle_Number = 0;
        modCommunication::Update_PAN_Hops();
        // A new scan begins with a new cycle: a break of a scan stopped before is over (left
        // set, it held the new scan silent for the rest of its minute).
        New_Cycle_Request = vb::True;
        RF_Scan_In_Break = vb::False;
        Wakeup_Scan_Active = vb::True;
        Scan_Awaiting = false;
        ::RF_WakeupScan_Status = vb::True;
        RF_Stop_Flag = vb::False;
        Wake_Job = Wake_Job_State{};
        Files_Job = Files_Update_Job{};
        RF_Watchdog_Enabled = RF_Panel_Display().Reactivate_Scan_Ticked() ? vb::False : vb::True;
        RF_Display().Enable_Scan_Watchdog(RF_Watchdog_Enabled != vb::False);
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Déclencher Do_RF_Wakeup_Scan"));
        modRFProcess::Publish_Scan_Time_File(WKScanMessageID);
        // The scan runs: the panel says so now, its first cycle's time counted from here.
        Show_Scan_Running();
        Show_Scan_Elapsed(Elapsed_MMSS(kclock::tick_count()));
        Schedule_Step(0);
    } catch (const vb::VbError&) {
        Stop_RF_Wakeup_Scan();
    }
}

void clsRFControlsSetup::Stop_nd_Reset_Wakeup_Scan() {
    if (RF_Files_Updating != vb::False) return;
    try {
        Stop_Current_RF_Activity();
        RF_Panel_Display().Clear_Vehicle_Lists();
        Kept_Selection.clear();
    } catch (const vb::VbError&) {
    }
}

// ---- Idle data over RF ---------------------------------------------------------------------------

int16_t clsRFControlsSetup::Activating_Scan_IDLE_Data() {
    if (!Link_Available() || !RF_Network_Ready()) return 0;
    if (Idle_Read_Active) {
        Stop_Scan_IDLE_Data();
        return 0;
    }
    if (RF_Activity_Status()) Stop_Current_RF_Activity();
    if (!Wait_And_Reset_Transport()) return 0;
    int16_t key = vb::False;
    const QString vehicle = Selected_RF_Vehicle(key);
    if (vehicle.isEmpty()) return 73;
    if (!key && !Wakeing_Up_RF_Device(vehicle)) return 85;
    RF_Panel_Display().Show_Activity_Active(RF_Activity::Idle_Read, true);
    Do_Scan_IDLE_Data(vehicle);
    return 0;
}

void clsRFControlsSetup::Do_Scan_IDLE_Data(const QString& vehicle) {
    Idle_Read_Active = vb::True;
    Clear_Idle_Time_Values();
    Idle_Read_Command = command_catalogue::Fleet_Text(command_catalogue::Fleet::RFIL, vb::Trim(vehicle));
    RF_Panel_Display().Show_Activity_Running(RF_Activity::Idle_Read, true);
    Schedule_Step(0);
}

int16_t clsRFControlsSetup::Save_Specific_Vehicle_IDLE_File() {
    int16_t key = vb::False;
    const QString vehicle = Selected_RF_Vehicle(key);
    if (vehicle.isEmpty()) return 73;
    const bool scan_was_running = Wakeup_Scan_Active != 0;
    if (scan_was_running) Stop_RF_Wakeup_Scan();
    const int16_t result = Request_Idling_Counters_of_Vehicle_forSaving(vehicle, key);
    // The caller shows the result now; the scan starts again (with its repeater check) from
    // the window loop once the handler has returned, not inside this call.
    if (scan_was_running) Queue_Scan_Start();
    return result;
}

void clsRFControlsSetup::Queue_Scan_Start() {
    if (Scan_Start_Queued || Wakeup_Scan_Active) return;
    Scan_Start_Queued = true;
    // The step timer is the context: a call still queued when the engine goes is dropped.
    Ensure_Step_Timer();
    QTimer::singleShot(0, Step_Timer, [this] {
        Scan_Start_Queued = false;
        if (!Wakeup_Scan_Active && !RF_Activity_Status() && Program_State.Connected != vb::False &&
            line_owner::Owner() == Line_User::RF_Activity) {
            const int16_t code = Activating_RF_Wakeup_Scan();
            if (code > 0 && code != 256) Message_Status.Code = code;
        }
    });
}

// ---- Signal strength poll ------------------------------------------------------------------------

int16_t clsRFControlsSetup::Activating_Get_RF_Signal_Strength() {
    if (!Link_Available() || !RF_Network_Ready()) return 0;
    if (Signal_Poll_Active) {
        Stop_Get_RF_Signal_Strength();
        return 0;
    }
    if (RF_Activity_Status()) Stop_Current_RF_Activity();
    if (!Wait_And_Reset_Transport()) return 0;
    bool repeater = false;
    const QString device = Selected_Signal_Device(repeater);
    if (device.isEmpty()) return 73;
    if (!repeater && !Wakeing_Up_RF_Device(device)) return 85;
    RF_Panel_Display().Show_Activity_Active(RF_Activity::Signal_Poll, true);
    Do_Get_RF_Signal_Strength();
    return 0;
}

void clsRFControlsSetup::Do_Get_RF_Signal_Strength() {
    Signal_Poll_Active = vb::True;
    // Every poll counts its empty replies from zero.
    Empty_Signal_Replies = 0;
    RF_Panel_Display().Show_Activity_Running(RF_Activity::Signal_Poll, true);
    Schedule_Step(0);
}
