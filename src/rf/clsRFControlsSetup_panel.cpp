#include "rf/clsRFControlsSetup_panel.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/modKestrelOn_status.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "rf/frmRFShow.h"
#include "rf/modRFProcess_files.h"
#include "rf/rf_globals.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int16_t RF_WakeupScan_Status = 0;

namespace RFPanel {

namespace {

Panel_Controls g_controls;

const GlobalReset reset_panel([] {
    g_controls = Panel_Controls{};
    RF_WakeupScan_Status = 0;
});

bool connected() { return Program_State.Connected != vb::False; }
bool closing() { return Program_State.Closing != vb::False; }

forms::Control* add(const char* type_name, const char* name) {
    frmConfig& form = frmConfig_();
    const QString n = QString::fromLatin1(name);
    if (forms::Control* existing = form.find_control(n)) return existing;
    return form.Add_Form_Control(QString::fromLatin1(type_name), n, nullptr);
}

}  // namespace

Panel_Controls& Controls() { return g_controls; }

void Init_Application() {
    Panel_Controls& c = g_controls;
    c.cmdConnectRF = add("VB.CommandButton", "cmdConnectRF");
    c.cmdStopCheckRF = add("VB.CommandButton", "cmdStopCheckRF");
    c.cmdDoScan = add("VB.CommandButton", "cmdDoScan");
    c.cmdWakeupScan = add("VB.CommandButton", "cmdWakeupScan");
    c.lstVehicles = add("VB.ListBox", "lstVehicles");
    c.lstSleepVehicles = add("VB.ListBox", "lstSleepVehicles");
    c.cmdDiagnostic = add("VB.CommandButton", "cmdDiagnostic");
    c.cmdGetSignal = add("VB.CommandButton", "cmdGetSignal");
    c.cboSignalDevice = add("VB.ComboBox", "cboSignalDevice");
    c.cmdRFSaveFile = add("VB.CommandButton", "cmdRFSaveFile");
    c.cmdSpecificSave = add("VB.CommandButton", "cmdSpecificSave");
    c.txtRFScanPeriod0 = add("VB.TextBox", "txtRFScanPeriod0");
    c.txtRFScanPeriod1 = add("VB.TextBox", "txtRFScanPeriod1");
    c.txt0KeyDuration0 = add("VB.TextBox", "txt0KeyDuration0");
    c.txt0KeyDuration1 = add("VB.TextBox", "txt0KeyDuration1");
    RF_WakeupScan_Status = vb::False;
    RF_Vehicle_Link = RF_Link_State{};
}

bool RF_Activity_Status() {
    return RF_WakeupScan_Status != vb::False || RF_Vehicle_Link.Connected != vb::False;
}

void Stop_Current_RF_Activity() {
    RF_Stop_Flag = vb::True;
    RF_WakeupScan_Status = vb::False;
    RF_Vehicle_Link = RF_Link_State{};
}

QString RF_Idle_Temp_File_Path() { return QDir(paths::sub_folder("Temp")).filePath(QStringLiteral("idledata.TMP")); }

void Delete_RF_Idle_Temp_File() {
    const QString path = RF_Idle_Temp_File_Path();
    if (QFileInfo::exists(path)) {
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        QFile::remove(path);
    }
}

int16_t Activating_RF_Wakeup_Scan() {
    if (!connected() || closing()) return 0;
    if (RF_WakeupScan_Status != vb::False) {
        Stop_Current_RF_Activity();
        return 0;
    }
    RF_Stop_Flag = vb::False;
    RF_WakeupScan_Status = vb::True;
    // The watchdog restarts the scan when it ends on its own.
    if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded())
        frmRFShow_().tmrMonitoring->setEnabled(RF_Watchdog_Enabled != vb::False);
    return 0;
}

void Do_RF_Communication(bool on) {
    if (closing()) return;
    if (!on) {
        RF_Communication_Stopped = vb::True;
        modKestrelOn::Enable_Commands(vb::False);
        modTime::Wait_Milliseconds(500);
        return;
    }
    if (!connected()) return;
    modKestrelOn::Enable_Commands(vb::True);
    RF_Communication_Stopped = vb::False;
    modKestrelOn::Monitor_Module_Status();
}

}  // namespace RFPanel
