// The configuration window's event bindings: the design-time controls' handlers, the handlers
// of the run-time controls reached through the window's variables, and the handlers of the two
// backup (simulation) folder commands and of the buttons that fold and unfold option frames.
#include "config_window/frmConfig.h"

#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/clscFormProcess_rules.h"
#include "config_window/frmConfig_menus.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"

namespace {

// Start-up, or a record being shown: the handlers leave the shown values as they are.
bool initialising() { return Program_State.Initialising != vb::False || Config_Show_Running(); }

}  // namespace

void frmConfig::Bind_Design_Events() {
    cmdAppMode->Click = [this] { cmdAppMode_Click(); };
    cmdAPPUpload(0).Click = [this](int Index) { cmdAPPUpload_Click(Index); };
    cboAppMode->Click = [this] { cboAppMode_Click(); };
    mnuCOMDignostic->Click = [this] { mnuCOMDignostic_Click(); };
    mnuConnect->Click = [this] { mnuConnect_Click(); };
    mnuAnaIDLE->Click = [] { Analyse_Idle_Menu_Click(); };
    mnuFTDIPort(0).Click = [this](int Index) { mnuFTDIPort_Click(Index); };
    mnuInterface(0).Click = [this](int Index) { mnuInterface_Click(Index); };
    mnuList->Click = [this] { mnuList_Click(); };
    mnuSetCom(1).Click = [this](int Index) { mnuSetCom_Click(Index); };
    mnuSettings->Click = [this] { mnuSettings_Click(); };
    for (int i : mnuTermCalib.indexes())
        mnuTermCalib(i).Click = [this](int Index) { mnuTermCalib_Click(Index); };
    mnuInstallDate->Click = [this] { mnuInstallDate_Click(); };
    mnuFirmwareUpgrade->Click = [this] { mnuFirmwareUpgrade_Click(); };
    mnuFileNew->Click = [this] { mnuFileNew_Click(); };
    mnuFileOpen->Click = [this] { mnuFileOpen_Click(); };
    mnuFileSave->Click = [this] { mnuFileSave_Click(); };
    mnuFileSaveAs->Click = [this] { mnuFileSaveAs_Click(); };
    mnuStatus->Click = [this] { mnuStatus_Click(); };
    mnuCreateFdr->Click = [this] { mnuCreateFdr_Click(); };
    mnuSetFdr->Click = [this] { mnuSetFdr_Click(); };
    // The field checks (txtTminErr, the start voltages), cboAntivolInput and chkEnable are
    // bound with the window's rules (cfg_rules::Bind_Rules_Events).
    mnuFileQuit->Click = [this] { mnuFileQuit_Click(); };
    cmdDownload->Click = [this] { cmdDownload_Click(); };
    cmdUpload->Click = [this] { cmdUpload_Click(); };
    Bind_Menu_Events();
    Bind_Command_Events();
}

void frmConfig::Bind_Runtime_Events() {
    clsFormCtrl1& c = FormCtrl1();
    cmdATVAdvanced = c.cmdAntivolAdvanced;
    if (cmdATVAdvanced) cmdATVAdvanced->Click = [this] { cmdATVAdvanced_Click(); };
    if (c.cmdShowFIDInputs) c.cmdShowFIDInputs->Click = [this] { cmdShowFIDInputs_Click(); };
    if (c.cmdShowKlessStopInput) c.cmdShowKlessStopInput->Click = [this] { cmdShowKlessStopInput_Click(); };
    if (c.cmdShowBrakeFrame) c.cmdShowBrakeFrame->Click = [this] { cmdShowBrakeFrame_Click(); };
    Bind_Menu_Runtime_Events();
    // Field checks, input conflicts and page rules, chkAcquiMode and chkAntivolNoInput among them.
    cfg_rules::Bind_Rules_Events(*this);
}

// ---- Backup (simulation) folder commands --------------------------------------------------

void frmConfig::mnuCreateFdr_Click() {
    if (initialising()) return;
    modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Vérifier le dossier simulation"));
    // The folder is asked for before the old choice file is removed or anything is written.
    modRFProcess::Create_Backup_Folder();
}

void frmConfig::mnuSetFdr_Click() {
    if (initialising()) return;
    modErrorLog::Write_Scan_History_Log(QStringLiteral("Configurer le dossier simulation"));
    modRFProcess::Choose_Backup_Folder();
    modRFProcess::Show_Network_Scan_Status();
}

// ---- Quit and the per-tab transfer buttons ------------------------------------------------

void frmConfig::mnuFileQuit_Click() {
    // The window's close request runs the exit sequence.
    Unload();
}

// ---- Folding buttons and role boxes ---------------------------------------------------------

void frmConfig::cmdATVAdvanced_Click() {
    if (initialising()) return;
    FormCtrl1().Adjust_Antivol_Frame();
}

void frmConfig::cmdShowFIDInputs_Click() {
    if (initialising()) return;
    clsFormCtrl1& c = FormCtrl1();
    c.ShowFID_Enabled = vb::B(c.ShowFID_Enabled == vb::False);
    c.Show_Idle_Inputs(c.ShowFID_Enabled);
}

void frmConfig::cmdShowKlessStopInput_Click() {
    if (initialising()) return;
    clsFormCtrl1& c = FormCtrl1();
    c.ShowKeylessStop_Enabled = vb::B(c.ShowKeylessStop_Enabled == vb::False);
    c.Show_Keyless_StopInputs(c.ShowKeylessStop_Enabled);
}

void frmConfig::cmdShowBrakeFrame_Click() {
    if (initialising()) return;
    Brake_Frame_Shown = vb::B(Brake_Frame_Shown == vb::False);
    clsFormCtrl1& c = FormCtrl1();
    c.Show_Brake_Output_Frame(Brake_Frame_Shown);
    if (c.cboBRAKEOutput) cFormProcess().Brake_Application_Selection(c.cboBRAKEOutput->ListIndex());
}

