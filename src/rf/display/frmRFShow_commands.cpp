// The RF display's commands: the top-level commands (quit, connect, workbook, configuration
// access, reset, counters, vehicle administration), the compilation, login, sort and
// notification menus, and the grid cells' mouse commands. The menu elements made at start-up
// are in frmRFShow_menus.cpp.
#include "rf/display/frmRFShow.h"

#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/frmVehAdmin.h"
#include "idle_data/modDataProcess.h"
#include "link/clsSetupComm.h"
#include "link/line_owner.h"
#include "link/modCommunication.h"
#include "rf/display/clsRFShow.h"
#include "rf/display/frmRFShow_state.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "rf/display/modRFShow.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "link/line_hand_over.h"
#include "rf/engine/rf_server_port.h"
#include "shell/clsStartupRun.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QApplication>

using namespace forms;
using namespace rfshow_state;

void frmRFShow::Update_NetLogin_Status(vb::Integer flag) {
    const bool in = flag == vb::True;
    Set_Panel_Text(1, 7, in ? LanguageProcess().NetConnected : LanguageProcess().NetDisconnected);
    if (mnuNetLogin.exists(1)) {
        vb::Trap([&] { mnuNetLogin(1).setCaption(LanguageProcess().FTP_Login_Command(in ? 1 : 0)); });
    }
    Update_Internet_Menu();
}

void frmRFShow::mnuRFShow_Click(int Index) {
    if (initialising()) return;
    if (files_updating()) {
        // The idle files are being written: the command waits for the end of the writing
        // ("Quitter" too: the exit would cut the storing of the readings short).
        Run_After_Files_Update(QStringLiteral("mnuRFShow(%1)").arg(Index), Index == 0, [this, Index] { mnuRFShow_Click(Index); });
        return;
    }
    line_owner::Hold_RF_Activity(true);
    RFShow_Menu_Select(Index);
}

void frmRFShow::Run_After_Files_Update(const QString& name, bool quit, std::function<void()> command) {
    if (kept_quit_ && kept_wait_.isActive()) return;  // the program quits once the files are written
    if (!kept_wait_bound_) {
        kept_wait_bound_ = true;
        kept_wait_.callOnTimeout([this] {
            if (files_updating()) return;
            kept_wait_.stop();
            QApplication::restoreOverrideCursor();
            const std::function<void()> run = std::move(kept_command_);
            kept_command_ = nullptr;
            kept_quit_ = false;
            if (!is_loaded() || is_unloading() || !run) return;  // the window went meanwhile (the exit ran)
            run();
        });
    }
    modErrorLog::Write_Scan_History_Log((quit ? QStringLiteral("Quitter") : name) + QStringLiteral(": après la mise à jour des fichiers"));
    kept_command_ = std::move(command);
    kept_quit_ = quit;
    if (kept_wait_.isActive()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    kept_wait_.start();
}

void frmRFShow::RFShow_Menu_Select(int index) {
    const bool ok = vb::Trap([&] {
        switch (index) {
        case 0:  // Quit: the close request runs the exit sequence.
            if (tmrVehMonitor->Enabled()) tmrVehMonitor->setEnabled(false);
            if (tmrMonitoring->Enabled()) tmrMonitoring->setEnabled(false);
            Unload();
            break;
        case 1:  // Connect or disconnect.
            if (connected()) {
                // The running activity ends before the link closes: a scan left running would
                // see the closed link only at its next step, and a connect before that step
                // would take it for a running scan and stop it instead of starting one.
                RFPanel::Stop_Current_RF_Activity();
                SetupComm().Close_Communication();
                link_closed_by_user_ = true;
                line_owner::Hold_RF_Activity(false);
            } else {
                link_closed_by_user_ = false;
                SetupComm().Auto_Connection();
                // Connected or not, the command holds nothing any more (a pause left set
                // would hold the scan that the watchdog starts later).
                line_owner::Hold_RF_Activity(false);
                if (!connected()) break;
                // A viewer that gets a module becomes the scanning program.
                modRFProcess::Leave_Visualisation_Mode();
                RFShow().Reset_Vehicle_Status();
                // The screens take the line the connection brings (a page of the configuration
                // window shown meanwhile gets its live readings); the scan starts where it has it.
                (void)line_hand_over::Hand_Over(line_hand_over::Scan_Start::Now);
            }
            break;
        case 2:  // The selected vehicle's idle file to a workbook.
            if (Program_State.Excel_Available != vb::False) {
                const QString file = RFShow().File_Selected_To_Export();
                const int16_t code = Export_Vehicle_File(file);
                // A file of another format is named, as the idle page's export names it.
                if (code == 79) {
                    Message_Info m = modDataProcess::File_Message(79, file, LanguageProcess().LanguageID == 1 ? 1 : 0);
                    Message_Status.Answer = modErrInfo::Show_Message(255, m);
                } else {
                    show_message(code);
                }
            } else {
                show_message(126);
            }
            line_owner::Hold_RF_Activity(false);
            break;
        case 3:  // The configuration window, through the access code.
            line_owner::Hold_RF_Activity(true);
            show_message(RF_Server().Open_Access_Code_Panel());
            break;
        case 4:  // Every vehicle absent; the scan hears the fleet again.
            RFShow().Reset_Vehicle_Status();
            if (!visualisation()) {
                RFControlsSetup().Requiring_WKScan(vb::True);
                line_owner::Hold_RF_Activity(false);
            }
            break;
        case 5:  // The selected vehicle's idle counters over the radio.
            if (connected()) {
                const int16_t code = Download_Selected_Counters();
                show_message(code == 0 ? 88 : code);
            }
            modCommunication::Reset_Transport_State();
            RFControlsSetup().Requiring_WKScan(vb::True);
            line_owner::Hold_RF_Activity(false);
            break;
        case 6:  // Vehicle administration; its closing resumes the scan.
            line_owner::Hold_RF_Activity(true);
            frmVehAdmin_().Show_Vehicle_Management(this);
            break;
        default:
            break;
        }
    });
    if (!ok) modErrorLog::Write_Scan_History_Log(QStringLiteral("RFShow_Menu_Select"));
}

int16_t frmRFShow::Export_Vehicle_File(const QString& path) {
    if (path.isEmpty()) return 82;
    int16_t error = 0;
    ::Idle_File_Type = modDataProcess::Idle_File_Type(path, error);
    ::Idle_File_Error = error;
    if (::Idle_File_Type == modDataProcess::Record_File && error == 0) return ProcessNewExcel().RF_Exporting_File(path);
    if (error > 0) return error;
    return 79;
}

int16_t frmRFShow::Download_Selected_Counters() {
    uint8_t status = 0;
    int16_t error = 0;
    const QString vehicle = RFShow().Vehicle_Selected_for_Counters_Download(status, error);
    if (error > 0) return error;
    if (status == 255) return 87;  // absent: no radio traffic for a vehicle that is not there
    modKestrelOn::Clear_Interface_Log();
    return RFControlsSetup().Request_Idling_Counters_of_Vehicle_forSaving(vehicle, vb::B((status & 1) != 0));
}

void frmRFShow::mnuCompilFrom_Click(int Index) {
    if (initialising()) return;
    if (files_updating()) {
        Run_After_Files_Update(QStringLiteral("mnuCompilFrom(%1)").arg(Index), false, [this, Index] { mnuCompilFrom_Click(Index); });
        return;
    }
    const bool active = RFPanel::RF_Activity_Status();
    if (active) line_owner::Hold_RF_Activity(true);
    if (Program_State.Excel_Available == vb::False)
        show_message(126);
    else
        Compilation_Command(Index);
    if (active) line_owner::Hold_RF_Activity(false);
}

void frmRFShow::Compilation_Command(int index) {
    Message_Status.Code = 0;
    int16_t files = 0;
    switch (index) {
    case 0:
    case 2: {
        const QString list = index == 0 ? RFShow().OnSceen_Compilation_Idle_Files_List(files)
                                        : RFShow().HardDisk_Compilation_Idle_Files_List(files);
        if (files == 0)
            Message_Status.Code = 100;
        else
            Message_Status.Code = modRFProcess::Compile_Idle_Files(list, files);
        break;
    }
    case 1:
        Message_Status.Code = RF_Server().Open_Remote_File_Chooser();
        break;
    default:
        break;
    }
    const int code = Message_Status.Code;
    Message_Status.Code = 0;
    show_message(code);
}

void frmRFShow::mnuNetLogin_Click(int Index) {
    if (initialising()) return;
    if (files_updating()) {
        Run_After_Files_Update(QStringLiteral("mnuNetLogin(%1)").arg(Index), false, [this, Index] { mnuNetLogin_Click(Index); });
        return;
    }
    // The server link does not use the serial line: the RF activity goes on (a scan stopped
    // here would stay stopped until the watchdog, or for good when it is off, and its idle
    // files are what the login is for).
    Message_Status.Code = 0;
    Login_Command(Index);
}

void frmRFShow::Login_Command(int index) {
    switch (index) {
    case 0:  // New user: the user folder panel, then the web login page.
        show_message(RF_Server().New_User_Command());
        break;
    case 1:  // Log in or out.
        show_message(RF_Server().Net_Login_Command());
        break;
    case 2:
        show_message(RF_Server().Open_Web_Login());
        break;
    case 3:
        show_message(RF_Server().Open_Manual_FTP());
        break;
    default:
        break;
    }
}

void frmRFShow::mnuSortMode_Click(int Index) {
    if (initialising()) return;
    RFShow().Sorting_Menu_Select(static_cast<int16_t>(Index));
}

void frmRFShow::mnuSysAction_Click(int Index) {
    if (initialising()) return;
    switch (Index) {
    case 0:
        Bring_Back(vbNormal);
        break;
    case 1:
        RFShow_Menu_Select(0);
        break;
    case 2: {
        MenuItem& entry = mnuSysAction(2);
        entry.setChecked(!entry.Checked());
        StartupRun().Activate_Startup_Run(entry.Checked());
        break;
    }
    default:
        break;
    }
}

void frmRFShow::mnuSimAction_Click(int Index) {
    (void)Index;
    if (initialising()) return;
    if (visualisation()) modRFProcess::Toggle_Vehicle_Monitoring();
}

void frmRFShow::mnuVehDelete_Click() { RFShow().Remove_Vehicle_from_Page(RFShow().RemovingVehicle); }

void frmRFShow::lblVeh_MouseDown(int Index, int Button, int Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    if (!rf_edition()) return;
    if (Button == vbLeftButton) {
        RFShow().Selecting_Vehicle_File_toExport(static_cast<int16_t>(Index));
    } else if (Button == vbRightButton) {
        RFShow().RemovingVehicle = vb::Trim(lblVeh(Index).Caption());
        PopupMenu(*mnuVehProcess);
    }
}

void frmRFShow::lblVeh_DblClick(int Index) {
    if (!rf_edition() || initialising()) return;
    if (files_updating()) {
        Run_After_Files_Update(QStringLiteral("lblVeh_DblClick"), false, [this, Index] { lblVeh_DblClick(Index); });
        return;
    }
    RFShow_Menu_Select(2);
}
