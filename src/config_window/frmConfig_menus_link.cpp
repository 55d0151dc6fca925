// The handlers of the configuration window's link, terminal, calibration, firmware and status
// menus and of the application mode list.
#include "config_window/frmConfig.h"

#include "config/program_records.h"
#include "config/frmPreview.h"
#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/modValdrinConfig.h"
#include "editions/edition.h"
#include "shell/clsFileFolderProcess.h"
#include "config/modKRXCHRUpdate.h"
#include "link/clsDULoad.h"
#include "link/clsIFormProcess.h"
#include "link/clsProcessFWLoad.h"
#include "link/clsSetupComm.h"
#include "link/frmCommInterface.h"
#include "link/frmFWLoad.h"
#include "link/frmInput.h"
#include "link/frmInterface.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_startup.h"
#include "link/modCommunication.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/frmStatus.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modKestrelOn_exit.h"
#include "config/modKestrelOn_units.h"
#include "shell/modShell.h"
#include "shell/modTime.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>

// The chosen row number is stored as the mode itself, so the order of the list's rows decides
// which mode each one selects.
void frmConfig::cboAppMode_Click() {
    // No guard: the chosen mode follows the list also during start-up and language changes.
    const int index = cboAppMode->ListIndex();
    // A ListIndex of -1 means that no row is selected; it is stored as 0, since -1 cast to a byte
    // would become 255.
    Chosen_App_Mode = static_cast<vb::Byte>(index < 0 ? 0 : index);
}

void frmConfig::mnuCOMDignostic_Click() {
    if (Initialising()) return;
    // The tool reads its language from the file before each start.
    if (!textfile::write_lines(Port_Check_Settings_Path, {QString::number(Program_Settings.Current_Language)}))
        modErrorLog::Write_Scan_History_Log(QStringLiteral("LinkProbe.ini: ") + Port_Check_Settings_Path);
    // A failed write above is only logged: the tool is started all the same, with whatever the
    // settings file then holds.
    modShell::Shell_And_Wait(Port_Check_Tool_Path);
}

void frmConfig::mnuFTDIPort_Click(int Index) {
    if (Initialising()) return;
    if (Index == 0) SetupComm().Search_FTDI_Port();
    if (Index == 1) modShell::Shell_And_Wait(Port_Reassign_Tool_Path);
}

void frmConfig::mnuInterface_Click(int Index) {
    if (Initialising()) return;
    if (Index == 0) frmInterface_().Show(forms::vbModeless, this);
    if (Index == 1) frmCommInterface_().Show(forms::vbModeless, this);
}

void frmConfig::mnuList_Click() {
    if (Initialising()) return;
    frmPreview_().Show_Config_List(Current_Config, this);
}

// There is no start-up test here or in mnuSettings_Click: both pass straight to SetupComm, even
// while the window is initialising.
void frmConfig::mnuSetCom_Click(int Index) {
    SetupComm().Menu_COM_Port_Input(Index);
}

void frmConfig::mnuSettings_Click() {
    SetupComm().Checking_Validate_COM_Ports();
}

// The menu index is the calibration kind. It is recorded in Program_State and the shared input
// form is prepared for it before that form is shown, so the form does not appear with the previous
// kind's contents.
void frmConfig::mnuTermCalib_Click(int Index) {
    Program_State.Calibration_Kind = static_cast<uint8_t>(Index);
    IFormProcess().Show_Calibration_Form(static_cast<uint8_t>(Index), *this);
    frmInput_().Show(forms::vbModeless, this);
}

void frmConfig::mnuInstallDate_Click() {
    if (Initialising()) return;
    // This takes the same path as mnuTermCalib_Click with the kind fixed at 5, but only once
    // start-up is over.
    Program_State.Calibration_Kind = 5;
    IFormProcess().Show_Calibration_Form(5, *this);
    frmInput_().Show(forms::vbModeless, this);
}

// The order matters: the link is closed and the RF activity stopped before this window is hidden,
// then the firmware page is initialised and the port checked before frmFWLoad is shown.
void frmConfig::mnuFirmwareUpgrade_Click() {
    if (Initialising()) return;
    SetupComm().Close_Communication();
    Message_Status.Answer = 1;
    if (edition().RF_Display) {
        RFPanel::Stop_Current_RF_Activity();
        // The instance is tested first so that the RF window is not created merely to stop its
        // timer.
        if (forms::instance_exists<frmRFShow>()) frmRFShow_().tmrMonitoring->setEnabled(false);
    }
    Hide();
    ProcessFWLoad().FirmWare_Page_Init();
    SetupComm_FW().Checking_FTDI_Port();
    frmFWLoad_().Show(forms::vbModeless, this);
}

void frmConfig::mnuStatus_Click() {
    frmStatus& status = frmStatus_();
    // The window is placed only when it is not already visible, so choosing the menu again leaves
    // it where the user has moved it. The update timer is switched on each time, after the window
    // is shown.
    if (!status.Visible()) status.Place_On(this, 30, 420);
    status.Show(forms::vbModeless, this);
    status.tmrUpdateReading->setEnabled(true);
}

