// The configuration window's constructor, its shared routines and the handlers of its
// link, terminal, calibration, firmware and status menus. The window's page logic lives in the
// other frmConfig_*.cpp files of this folder.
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
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/frmRFShow.h"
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
#include <QWidget>

// App_Mode_Transfer is a reference member and can be bound only here. Writing it through the
// window changes Receive_State itself, which must therefore outlive the form.
frmConfig::frmConfig() : forms::Form("frmConfig"), App_Mode_Transfer(Receive_State.App_Mode_Transfer) {
    Port_Check_Settings_Path = QDir(paths::app_folder()).filePath("LinkProbe.ini");
    Port_Check_Tool_Path = modShell::Sibling_Tool_Path(QStringLiteral("LinkProbe1"));
}

frmConfig::~frmConfig() = default;

// ---- Routines -----------------------------------------------------------------------------

void frmConfig::Check_Unit_System_Menu(vb::Integer us) {
    // Any non-zero value, -1 as well as 1, selects US units and reaches Set_Unit_Limits as 1.
    const bool us_units = us != vb::False;
    if (mnuUnitSystem.exists(0)) mnuUnitSystem(0).setChecked(!us_units);
    if (mnuUnitSystem.exists(1)) mnuUnitSystem(1).setChecked(us_units);
    modKestrelOn::Set_Unit_Limits(us_units ? 1 : 0);
    // The partner default temperatures follow the unit system (start-up and the unit menu).
    Valdrin_Default_Temperatures = modValdrinConfig::Get_Default_Temperatures();
}

// Compares the two records by value instead of keeping an edited flag, so a setting changed and
// then put back counts as unchanged.
vb::Boolean frmConfig::Config_Changed() {
    // The tabs show Current_Config's configuration record until they are edited.
    return vb::B(!(Current_Config.Config == Loaded_Config.Config));
}

void frmConfig::Empty_Activate_Step() {}

void frmConfig::Set_Full_View_Menu_Caption() {
    mnuViewMode(0).setCaption(LanguageProcess().FullViewString);
}

bool frmConfig::Tab_Strip_Screen_Rect(QRect& rect_px) {
    // Tested before tabConfig is touched, because the first reference to a control would load the
    // window.
    if (!is_loaded()) return false;
    QWidget* w = tabConfig->widget();
    if (!w) return false;
    const QRect r = tabConfig->pixel_rect();
    QWidget* host = w->parentWidget();
    // The strip's rectangle is relative to its parent widget: at (10, 40) in a parent whose corner
    // is at (200, 100) on the screen, it gives (210, 140). The size is kept. Without a parent the
    // position is used as it stands.
    const QPoint top_left = host ? host->mapToGlobal(r.topLeft()) : r.topLeft();
    rect_px = QRect(top_left, r.size());
    return true;
}

// ---- Handlers -----------------------------------------------------------------------------

void frmConfig::cboAppMode_Click() {
    // No guard: the chosen mode follows the list also during start-up and language changes.
    const int index = cboAppMode->ListIndex();
    // ListIndex is negative when nothing is selected. Casting -1 to a byte would give 255, so mode
    // 0 is taken instead.
    Chosen_App_Mode = static_cast<vb::Byte>(index < 0 ? 0 : index);
}

void frmConfig::mnuCOMDignostic_Click() {
    if (Initialising()) return;
    // The tool reads its language from the file before each start.
    if (!textfile::write_lines(Port_Check_Settings_Path, {QString::number(Program_Settings.Current_Language)}))
        modErrorLog::Write_Scan_History_Log(QStringLiteral("LinkProbe.ini: ") + Port_Check_Settings_Path);
    // Runs even when the write failed: the failure is only logged, and the tool then finds
    // whatever is on the disk.
    modShell::Shell_And_Wait(Port_Check_Tool_Path);
}

void frmConfig::mnuFTDIPort_Click(int Index) {
    if (Initialising()) return;
    if (Index == 0) SetupComm().Search_FTDI_Port();
    if (Index == 1) modShell::Shell_And_Wait(Port_Reassign_Tool_Path);
}

void frmConfig::mnuInterface_Click(int Index) {
    if (Initialising()) return;
    // Modeless, so Show returns at once and this window, passed as the owner, stays usable.
    if (Index == 0) frmInterface_().Show(forms::vbModeless, this);
    if (Index == 1) frmCommInterface_().Show(forms::vbModeless, this);
}

void frmConfig::mnuList_Click() {
    if (Initialising()) return;
    frmPreview_().Show_Config_List(Current_Config, this);
}

void frmConfig::mnuSetCom_Click(int Index) {
    SetupComm().Menu_COM_Port_Input(Index);
}

void frmConfig::mnuSettings_Click() {
    SetupComm().Checking_Validate_COM_Ports();
}

void frmConfig::mnuTermCalib_Click(int Index) {
    // The menu index is the calibration kind, with no mapping between them: renumbering the
    // mnuTermCalib elements would change what each entry starts.
    Program_State.Calibration_Kind = static_cast<uint8_t>(Index);
    IFormProcess().Show_Calibration_Form(static_cast<uint8_t>(Index), *this);
    frmInput_().Show(forms::vbModeless, this);
}

void frmConfig::mnuInstallDate_Click() {
    if (Initialising()) return;
    // Kind 5 follows the menu indexes 0 to 4 of mnuTermCalib, so the installation date shares
    // their input window.
    Program_State.Calibration_Kind = 5;
    IFormProcess().Show_Calibration_Form(5, *this);
    frmInput_().Show(forms::vbModeless, this);
}

// Leaves normal operation step by step: the link is closed, RF activity is stopped where the
// edition has it, and this window is hidden before the firmware window is prepared and shown.
// Nothing here reopens the link or shows this window again.
void frmConfig::mnuFirmwareUpgrade_Click() {
    if (Initialising()) return;
    SetupComm().Close_Communication();
    Message_Status.Answer = 1;
    if (edition().RF_Display) {
        RFPanel::Stop_Current_RF_Activity();
        // The timer is switched off only where the RF window exists, so none is created just for
        // that.
        if (forms::instance_exists<frmRFShow>()) frmRFShow_().tmrMonitoring->setEnabled(false);
    }
    // Hidden, not unloaded: the window is still needed as the owner of the firmware window below.
    Hide();
    ProcessFWLoad().FirmWare_Page_Init();
    SetupComm_FW().Checking_FTDI_Port();
    frmFWLoad_().Show(forms::vbModeless, this);
}

void frmConfig::mnuStatus_Click() {
    frmStatus& status = frmStatus_();
    // Placed only when not already showing, so choosing the menu again leaves the window where the
    // user moved it.
    if (!status.Visible()) status.Place_On(this, 30, 420);
    status.Show(forms::vbModeless, this);
    // Enabled on every choice of the menu, so a timer stopped while the window stayed open runs
    // again.
    status.tmrUpdateReading->setEnabled(true);
}

