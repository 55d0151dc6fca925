#include "apps/modKestrelOn_exit.h"

#include "config/modKRXFiling.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "idle_data/clsVehAdmin.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "link/clsProcessFWLoad.h"
#include "link/clsSetupComm.h"
#include "link/modCommunication.h"
#include "platform/globals.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "rf/engine/clsRFControlsSetup_scan_times.h"
#include "rf/display/clsRFShow.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "config/rf_globals.h"
#include "server/clsInetProcess.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/clsStartupRun.h"
#include "shell/clsTools.h"
#include "shell/clsUnitConversion.h"
#include "shell/frmInfo2.h"
#include "shell/modKestrelOn_startup.h"
#include "shell/modErrorLog.h"
#include "shell/modTime.h"
#include "shell/tray_icon.h"
#include "texts/clsLanguageProcess.h"

#include <QFile>
#include <QFileInfo>

namespace modKestrelOn {

namespace {

std::function<void()> g_exit_completed;
// The status lists the exit withdrew, and the scanner file of the folder it withdrew from.
struct Withdrawn {
    QString local, network, scanner;
};
Withdrawn g_withdrawn;

const GlobalReset reset_exit([] {
    g_exit_completed = nullptr;
    g_withdrawn = {};
});

bool rf_edition() { return edition().RF_Display; }
bool scanning_program() { return Network_Folder.Enabled == vb::False; }

void remove_file(const QString& path) {
    if (!path.isEmpty()) textfile::remove_file(path);
}

// The sequence.
class Exit_Sequence_Port final : public Program_Exit_Port {
public:
    void Exit_Application() override;
};

}  // namespace

Program_Exit_Port& Exit_Sequence() {
    static Exit_Sequence_Port port;
    return port;
}

void Set_Exit_Completed_Handler(std::function<void()> handler) { g_exit_completed = std::move(handler); }

void Exit_Sequence_Port::Exit_Application() {
    // 1. The RF display's three timers.
    if (frmRFShow* rf = forms::loaded_instance<frmRFShow>()) {
        rf->tmrMonitoring->setEnabled(false);
        rf->tmrSimulationClock->setEnabled(false);
        rf->tmrVehMonitor->setEnabled(false);
    }

    // 2. The scanning program stops its RF activity and withdraws its published status list.
    if (rf_edition() && scanning_program()) {
        if (RFPanel::RF_Activity_Status()) RFPanel::Stop_Current_RF_Activity();
        // Only from a folder this program holds (without claiming it now).
        if (modRFProcess::Network_Status_File_Exists() &&
            modRFProcess::Network_Folder_Claim() == modRFProcess::Folder_Claim::Ours) {
            remove_file(Network_Status_List_File);
            g_withdrawn.network = Network_Status_List_File;
            g_withdrawn.scanner = modRFProcess::Scanner_File();
        }
        remove_file(modRFProcess::Local_Status_List_File());
        g_withdrawn.local = modRFProcess::Local_Status_List_File();
    }
    // The folder is free for another scanning program, for good: a step still running beneath
    // the exit claims it no more.
    if (rf_edition()) modRFProcess::Release_Network_Folder_For_Good();

    // 3. The port is closed before anything is shown.
    if (Program_State.Connected != vb::False) {
        SetupComm().Close_Communication();
        modTime::Wait_Milliseconds(500);
    }

    // 4, 5. Closing: the notice stays for a second.
    Program_State.Closing = vb::True;
    frmInfo2_().show_Closing_Message();
    modTime::Wait_Milliseconds(1000);
    frmInfo2_().Unload();

    // 6 to 8.
    Remove_Tray_Icon();
    Release_Process_Objects();
    Unload_All_Windows();

    // 9, 10. After the serial control's internal error the tool group stays.
    if (Transport_State.Error_Number != 8021) {
        Release_Tool_Objects();
        modTime::Wait_Milliseconds(1000);
    }
    if (g_exit_completed) g_exit_completed();
}

void Withdraw_Status_Lists_Again() {
    // A list write the exit ran beneath (its flush turns the window loop) renames its file into
    // place only now; the network copy goes again unless another program has claimed the folder.
    remove_file(g_withdrawn.local);
    if (!g_withdrawn.network.isEmpty() && !QFileInfo::exists(g_withdrawn.scanner)) remove_file(g_withdrawn.network);
    g_withdrawn = {};
}

void Remove_Tray_Icon() {
    if (rf_edition()) {
        if (scanning_program()) {
            RFPanel::Delete_RF_Idle_Temp_File();
            RFShow().RF_Vehicles_Listing(1);
        }
        tray::Remove_Tray_Icon();
        remove_file(tray::Tray_File_Path());
    }
    const General_Settings settings = Program_Settings;
    if (!modKRXFiling::Write_General_Settings(settings))
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Remove_Tray_Icon: KRX_GENCONF.ini"));
}

void Release_Process_Objects() {
    Release_CollectProcess();
    Singleton<clsLanguageProcess>::release();
    Singleton<clsDULoad>::release();
    Release_ProcessFWLoad();
    Release_SetupComm_FW();
    Singleton<clsSetupComm, 0>::release();
    Singleton<clsStartupRun>::release();
}

void Release_Tool_Objects() {
    Release_cFormProcess();
    Singleton<clsFileFolderProcess>::release();
    Singleton<clsUnitConversion>::release();
    // The server link: its transfer control (a timer-driven FTP connection) goes while the
    // window loop still runs; an upload cut short stays in the pending list of the idle uploads.
    Singleton<clsInetProcess>::release();
    Release_VehAdmin();
    Release_RFShow();
    Release_FormCtrl1();
    Singleton<clsRFControlsSetup>::release();
    Singleton<clsCommunicationProcess>::release();
    Singleton<clsTools>::release();
}

void Unload_All_Windows() {
    auto is_main = [](const forms::Form* f) {
        const QString& n = f->Name();
        return n == QLatin1String("frmConfig") || n == QLatin1String("frmData") || n == QLatin1String("frmRFShow");
    };
    auto others_loaded = [&] {
        for (forms::Form* f : forms::Forms())
            if (!is_main(f)) return true;
        return false;
    };
    // Every other window goes first, also when fewer than three main windows are loaded (an
    // unload may load another window; a window that refuses must not keep the loop going).
    for (int round = 0; round < 8 && others_loaded(); ++round)
        for (forms::Form* f : forms::Forms())
            if (!is_main(f)) f->Unload();
    for (const char* name : {"frmData", "frmRFShow", "frmConfig"})
        for (forms::Form* f : forms::Forms())
            if (f->Name() == QLatin1String(name)) f->Unload();
}

}  // namespace modKestrelOn
