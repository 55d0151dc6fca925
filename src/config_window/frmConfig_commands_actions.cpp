// The configuration window's single-action buttons: the idle counter resets of the reading
// panel, the total-time reset "R.A.Z", the application-mode panel with its send and read-back
// over the manual command path, and the RF panel's buttons and vehicle lists.
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_commands.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/clscFormProcess.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "link/frmCommInterface.h"
#include "link/line_owner.h"
#include "link/module_serial.h"
#include "link/modCommunication.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "config_window/rf_panel.h"
#include "rf/engine/modRFProcess_files.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modKestrelOn_startup.h"
#include "shell/modTime.h"
#include "platform/clock.h"
#include "shell/clsTools.h"
#include "texts/clsLanguageProcess.h"

#include <cmath>

namespace {


const QString Zero_Counter = QStringLiteral("000:00:00:00");

using frmConfig_commands::ask;

// One command on the manual command path with its 200 ms reply wait; true when a reply came.
bool interface_exchange(const QString& command) {
    modCommunication::Send_Interface_Command(command);
    if (Interface_State.Send_Active == vb::False) return false;  // nothing went out
    modCommunication::Wait_Interface_Reply();
    return Interface_State.Send_Active == vb::False;
}

}  // namespace

// ---- Idle counters and total time -------------------------------------------------------------

void frmConfig::cmdResetIdl_Click(int Index) {
    if (!Initialising() && Module_Connected() && Index >= 0 && Index <= 5) {
        modKestrelOn::Enable_Commands(vb::False);
        Reset_Idle_Counters({Index});
    }
    modKestrelOn::Enable_Commands(vb::True);
}

void frmConfig::cmdResetAll_Click() {
    if (!Initialising() && Module_Connected()) {
        modKestrelOn::Enable_Commands(vb::False);
        Reset_Idle_Counters({0, 1, 2, 3, 4, 5});
    }
    modKestrelOn::Enable_Commands(vb::True);
}

void frmConfig::Reset_Idle_Counters(const std::vector<int>& counters) {
    // Each reset goes out once; the step-keeper confirms its outcome in step, else the counter is
    // read back in step and the link's one rule says whether it was reset. A counter shows zero
    // only once its reset is confirmed; read back, it shows what the module holds.
    const clsDULoad::Judged_Resets resets = DULoad().Reset_And_Judge_Idle_Counters(counters);
    bool refused = false, unanswered = false;
    QStringList unknown;
    for (size_t i = 0; i < counters.size(); ++i) {
        if (resets.outcomes[i] == clsDULoad::Set_Outcome::Unanswered) unanswered = true;
        if (resets.values[i]) lblIdlTime(counters[i]).setCaption(Tools().SecondsToDate(*resets.values[i]));
        switch (resets.verdicts[i]) {
        case clsDULoad::Reset_Verdict::Reset:
            if (!resets.values[i]) lblIdlTime(counters[i]).setCaption(Zero_Counter);
            break;
        case clsDULoad::Reset_Verdict::Kept: refused = true; break;
        case clsDULoad::Reset_Verdict::Unknown: unknown << lblIdleTotalTime(counters[i]).Caption(); break;
        }
    }
    if (Program_State.Closing != vb::False) return;
    if (refused) ask(19);
    if (unknown.isEmpty()) return;
    // A module that stopped answering is told as such; one that answered out of step, by the
    // counters whose reset it did not confirm.
    if (unanswered && !Module_Connected()) {
        if (!refused) ask(19);
        return;
    }
    Message_Info m = modErrInfo::Message_For(clsDULoad::Reset_Not_Confirmed_Message, LanguageProcess().LanguageID == 1 ? 1 : 0);
    m.Prompt = m.Prompt.arg(unknown.join(QStringLiteral(", ")));
    Message_Status.Answer = modErrInfo::Show_Message(255, m);
}

void frmConfig::cmdReset_Click() {
    if (!Initialising() && Module_Connected()) {
        modKestrelOn::Enable_Commands(vb::False);
        CommunicationProcess().Send_Command(QStringLiteral("WKUP"));
        modTime::Wait_Milliseconds(2000);
        staKrx->Panels(5).setText(Zero_Counter);
    }
    modKestrelOn::Enable_Commands(vb::True);
}

// ---- Application mode -----------------------------------------------------------------------

void frmConfig::cmdAppMode_Click() {
    if (Initialising()) return;
    App_Mode_Panel_Shown = Module_Connected() ? vb::B(App_Mode_Panel_Shown == vb::False) : vb::False;
    const bool shown = App_Mode_Panel_Shown != vb::False;
    fraAppMode->setVisible(shown);
    fraInpPolar->setVisible(!shown);
    cmdAPPUpload(0).setEnabled(shown);
    cmdAppMode->setCaption(shown ? "APP <<" : "APP >>");
    if (shown) {
        if (Comm_Interface_Window_Open == vb::False) frmCommInterface_().Show(forms::vbModeless, this);
    } else if (forms::instance_exists<frmCommInterface>() && frmCommInterface_().is_loaded()) {
        frmCommInterface_().Unload();
    }
    App_Panel_Mode = App_Mode_Panel_Shown;
}

void frmConfig::cmdAPPUpload_Click(int Index) {
    // No start-up guard: the panel is reachable only once a module is connected.
    if (Module_Connected()) {
        modCommunication::Attach_Comm_Control(Module_Serial_Control());
        App_Mode_Transfer = vb::True;
        modKestrelOn::Enable_Commands(vb::False);
        modTime::Wait_Milliseconds(200);
        if (Index == 0)
            Send_App_Mode();
        else
            Read_App_Mode();
    }
    App_Mode_Transfer = vb::False;
    modKestrelOn::Enable_Commands(vb::True);
}

QStringList frmConfig::App_Mode_Commands(int mode) {
    struct Mode_Values {
        int artc, stfo, fort;
    };
    static const Mode_Values modes[] = {{0, 0, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 0}};
    if (mode < 0 || mode > 3) return {};
    const Mode_Values& m = modes[mode];
    return {QStringLiteral("ARTC%1").arg(m.artc), QStringLiteral("STFO%1").arg(m.stfo),
            QStringLiteral("FORT%1").arg(m.fort)};
}

int frmConfig::App_Mode_From_Values(int artc, int stfo, int fort) {
    const QStringList wanted = {QStringLiteral("ARTC%1").arg(artc), QStringLiteral("STFO%1").arg(stfo),
                                QStringLiteral("FORT%1").arg(fort)};
    for (int mode = 0; mode <= 3; ++mode)
        if (App_Mode_Commands(mode) == wanted) return mode;
    return -1;
}

void frmConfig::Send_App_Mode() {
    if (!Module_Connected()) return;
    bool answered = true;
    for (const QString& command : App_Mode_Commands(Chosen_App_Mode))
        answered = interface_exchange(command) && answered;
    if (!answered && Program_State.Closing == vb::False) ask(60);
}

void frmConfig::Read_App_Mode() {
    if (!Module_Connected()) return;
    // Values of an earlier read must not pass for this module's.
    ARTC_Value = 0;
    STFO_Value = 0;
    FORT_Value = 0;
    bool answered = true;
    for (const char* query : {"ARTC?", "STFO?", "FORT?"})
        answered = interface_exchange(QString::fromLatin1(query)) && answered;
    if (!answered) {
        if (Program_State.Closing == vb::False) ask(60);
        return;
    }
    // A combination outside the table leaves the mode as it was.
    const int mode = App_Mode_From_Values(ARTC_Value, STFO_Value, FORT_Value);
    if (mode >= 0) Read_Back_App_Mode = static_cast<vb::Byte>(mode);
    if (Read_Back_App_Mode < cboAppMode->ListCount()) cboAppMode->setListIndex(Read_Back_App_Mode);
}

// ---- RF panel ---------------------------------------------------------------------------------

namespace {

// A button that needs the module: the readiness code, then the action when ready; a positive
// code other than 256 is shown as its message. The action holds the line while it runs (its
// wake-ups, checks and pauses turn the window loop): a screen chosen meanwhile gets its readings
// once the action has ended, never between its frames, and no activity steps in between. The
// message comes after the hold: what the action started goes on behind it.
void run_rf_action(int16_t (clsRFControlsSetup::*action)()) {
    int code = modRFProcess::RF_Readiness_Code();
    Message_Status.Code = code;
    if (code <= 0) {
        const line_owner::Command_Hold hold;
        code = (RFControlsSetup().*action)();
        Message_Status.Code = code;
    }
    if (code > 0 && code != 256) ask(code);
    // A vehicle linked or let go, an activity started or stopped: the line goes where the screen
    // gives it now. A radio link closed (or not opened) gives it back to the scan at once, as the
    // display's watchdog would a minute later; after the other commands the scan is left as the
    // user left it.
    const bool radio_link = action == &clsRFControlsSetup::Activating_RF_Communication;
    cFormProcess().Hand_Over_Line(radio_link ? line_hand_over::Scan_Start::As_Watchdog : line_hand_over::Scan_Start::None);
}

}  // namespace

vb::Integer frmConfig::RF_Files_Busy_Code() {
    if (Initialising()) return 256;
    if (RF_Files_Updating != vb::False) return 111;
    return 0;
}

void frmConfig::cmdRFConnect_Click() { run_rf_action(&clsRFControlsSetup::Activating_RF_Communication); }
void frmConfig::cmdRFWakeupScan_Click() { run_rf_action(&clsRFControlsSetup::Activating_RF_Wakeup_Scan); }
void frmConfig::cmdRFIdleScan_Click() { run_rf_action(&clsRFControlsSetup::Activating_Scan_IDLE_Data); }
void frmConfig::cmdRFSignal_Click() { run_rf_action(&clsRFControlsSetup::Activating_Get_RF_Signal_Strength); }
void frmConfig::cmdRFDiagnostic_Click() { run_rf_action(&clsRFControlsSetup::Activate_RF_Diagnostic); }
void frmConfig::cmdRFSpecificSave_Click() { run_rf_action(&clsRFControlsSetup::Save_Specific_Vehicle_IDLE_File); }

void frmConfig::cmdFTPSave_Click() {
    const int code = RF_Files_Busy_Code();
    Message_Status.Code = code;
    if (code <= 0) RFControlsSetup().FTP_Save_IDLE_Files();
    else if (code != 256) ask(code);
}

void frmConfig::cmdRFStopReset_Click() {
    const int code = RF_Files_Busy_Code();
    Message_Status.Code = code;
    if (code <= 0) {
        RFControlsSetup().Stop_nd_Reset_Wakeup_Scan();
        cFormProcess().rfScanRunning = vb::False;
    } else if (code != 256) {
        ask(code);
    }
}

namespace {

// One vehicle at most is selected in the two lists: a selection in one clears the other's.
void clear_other_selection(forms::Control* clicked, forms::Control* other) {
    auto* list = dynamic_cast<forms::ListControl*>(clicked);
    auto* second = dynamic_cast<forms::ListControl*>(other);
    if (!list || !second) return;
    if (list->ListIndex() >= 0) second->setListIndex(-1);
}

}  // namespace

void frmConfig::lstRFVehicles_Click() {
    if (Initialising()) return;
    clear_other_selection(lstRFVehicles, lstRFSleepVehicles);
}

void frmConfig::lstRFSleepVehicles_Click() {
    if (Initialising()) return;
    clear_other_selection(lstRFSleepVehicles, lstRFVehicles);
}

void frmConfig::Bind_RF_Command_Events() {
    const RFPanel::Panel_Controls& p = RFPanel::Controls();
    cmdRFConnect = p.cmdConnectRF;
    cmdRFWakeupScan = p.cmdWakeupScan;
    cmdRFIdleScan = p.cmdDoScan;
    cmdRFSignal = p.cmdGetSignal;
    cmdRFDiagnostic = p.cmdDiagnostic;
    cmdRFSpecificSave = p.cmdSpecificSave;
    cmdFTPSave = p.cmdRFSaveFile;
    cmdRFStopReset = p.cmdStopCheckRF;
    lstRFVehicles = p.lstVehicles;
    lstRFSleepVehicles = p.lstSleepVehicles;
    auto bind = [](forms::Control* c, std::function<void()> handler) {
        if (c) c->Click = std::move(handler);
    };
    bind(cmdRFConnect, [this] { cmdRFConnect_Click(); });
    bind(cmdRFWakeupScan, [this] { cmdRFWakeupScan_Click(); });
    bind(cmdRFIdleScan, [this] { cmdRFIdleScan_Click(); });
    bind(cmdRFSignal, [this] { cmdRFSignal_Click(); });
    bind(cmdRFDiagnostic, [this] { cmdRFDiagnostic_Click(); });
    bind(cmdRFSpecificSave, [this] { cmdRFSpecificSave_Click(); });
    bind(cmdFTPSave, [this] { cmdFTPSave_Click(); });
    bind(cmdRFStopReset, [this] { cmdRFStopReset_Click(); });
    bind(lstRFVehicles, [this] { lstRFVehicles_Click(); });
    bind(lstRFSleepVehicles, [this] { lstRFSleepVehicles_Click(); });
}
