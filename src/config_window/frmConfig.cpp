// The configuration window's life-cycle events, its shared routines and the least forms of the
// handlers that the shell and the module link call. The window's page logic lives in the other
// frmConfig_*.cpp files of this folder.
#include "config_window/frmConfig.h"

#include "config/program_records.h"
#include "config/frmPreview.h"
#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/modValdrinConfig.h"
#include "config_window/clsCollectProcess.h"
#include "editions/edition.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/modKRXCHRUpdate.h"
#include "config_window/modFormCtrl1.h"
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
#include "shell/modKestrelOn_units.h"
#include "shell/modShell.h"
#include "shell/modTime.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QWidget>

namespace {

bool initialising() { return Program_State.Initialising != vb::False; }
bool connected() { return Program_State.Connected != vb::False; }

const GlobalReset reset_hooks([] { frmConfig::Hooks() = {}; });

}  // namespace

frmConfig::frmConfig() : forms::Form("frmConfig"), App_Mode_Transfer(Receive_State.App_Mode_Transfer) {
    Port_Check_Settings_Path = QDir(paths::app_folder()).filePath("LinkProbe.ini");
    Port_Check_Tool_Path = modShell::Sibling_Tool_Path(QStringLiteral("LinkProbe1"));
}

frmConfig::~frmConfig() = default;

frmConfig::Life_Cycle_Hooks& frmConfig::Hooks() {
    static Life_Cycle_Hooks hooks;
    return hooks;
}

// ---- Life cycle ---------------------------------------------------------------------------

void frmConfig::Form_Initialize() {
    if (Hooks().Initialize) Hooks().Initialize(*this);
}

void frmConfig::Form_Load() {
    App_Mode_Panel_Shown = vb::False;
    fraAppMode->setVisible(false);
    fraInpPolar->setVisible(true);
    if (Hooks().Load) Hooks().Load(*this);
}

void frmConfig::Form_Activate() {
    Empty_Activate_Step();
    modFormCtrl1::Enable_Module_Commands(Program_State.Connected);
}

void frmConfig::Form_GotFocus() {
    if (Hooks().GotFocus) Hooks().GotFocus(*this);
}

void frmConfig::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (Hooks().QueryUnload) Hooks().QueryUnload(*this, Cancel, UnloadMode);
}

void frmConfig::Form_Unload(int& Cancel) {
    if (Hooks().Unload) Hooks().Unload(*this, Cancel);
}

// ---- Routines -----------------------------------------------------------------------------

void frmConfig::Check_Unit_System_Menu(vb::Integer us) {
    const bool us_units = us != vb::False;
    if (mnuUnitSystem.exists(0)) mnuUnitSystem(0).setChecked(!us_units);
    if (mnuUnitSystem.exists(1)) mnuUnitSystem(1).setChecked(us_units);
    modKestrelOn::Set_Unit_Limits(us_units ? 1 : 0);
    // The partner default temperatures follow the unit system (start-up and the unit menu).
    Valdrin_Default_Temperatures = modValdrinConfig::Get_Default_Temperatures();
}

vb::Boolean frmConfig::Config_Changed() {
    // The tabs show Current_Config's configuration record until they are edited.
    return vb::B(!(Current_Config.Config == Loaded_Config.Config));
}

void frmConfig::Empty_Activate_Step() {}

void frmConfig::Set_Full_View_Menu_Caption() {
    mnuViewMode(0).setCaption(LanguageProcess().FullViewString);
}

QStringList frmConfig::App_Mode_Commands(int mode) {
    switch (mode) {
    case 0: return {"ARTC0", "STFO0", "FORT0"};
    case 1: return {"ARTC0", "STFO0", "FORT1"};
    case 2: return {"ARTC1", "STFO1", "FORT0"};
    case 3: return {"ARTC1", "STFO0", "FORT0"};
    default: return {};
    }
}

int frmConfig::App_Mode_From_Values(int artc, int stfo, int fort) {
    for (int mode = 0; mode <= 3; ++mode) {
        const QStringList c = App_Mode_Commands(mode);
        if (c[0].endsWith(QString::number(artc)) && c[1].endsWith(QString::number(stfo)) &&
            c[2].endsWith(QString::number(fort)))
            return mode;
    }
    return -1;
}

void frmConfig::Send_App_Mode() {
    if (!connected()) return;
    for (const QString& command : App_Mode_Commands(Chosen_App_Mode)) {
        modCommunication::Send_Interface_Command(command);
        modCommunication::Wait_Interface_Reply();
    }
}

void frmConfig::Read_App_Mode() {
    if (!connected()) return;
    for (const char* query : {"ARTC?", "STFO?", "FORT?"}) {
        modCommunication::Send_Interface_Command(QString::fromLatin1(query));
        modCommunication::Wait_Interface_Reply();
    }
    // A combination outside the table leaves the mode shown as it was.
    const int mode = App_Mode_From_Values(ARTC_Value, STFO_Value, FORT_Value);
    if (mode >= 0 && mode < cboAppMode->ListCount()) cboAppMode->setListIndex(mode);
}

vb::Byte frmConfig::Download_Tab_Block() {
    const auto tab = static_cast<vb::Byte>(tabConfig->SelectedIndex());
    if (!connected()) return tab;
    fraVersion->setVisible(false);
    // A block in which a command went unanswered is not stored as the module's.
    Config_Record record = Current_Config.Config;
    DULoad().Clear_Failures();
    const bool read = vb::Trap([&] {
        switch (tab) {
        case 1: record.General = DULoad().Download_GEN_Block(); break;
        case 2: record.Idle = DULoad().Download_All_ID_Blocks(); break;
        case 3: record.Start = DULoad().Download_STA_Block(); break;
        case 4: record.Auxiliary = DULoad().Download_AUX_Block(); break;
        case 5: record.Multiplex = DULoad().Download_MTP_Block(); break;
        default: break;
        }
    });
    if (read && DULoad().Failures() == 0) {
        Current_Config.Config = record;
        CollectProcess().Show_Configuration(Current_Config.Config);
    } else {
        modErrInfo::Show_Message(19);
    }
    fraVersion->setVisible(true);
    return tab;
}

void frmConfig::Upload_Tab_Block(vb::Byte tab) {
    if (!connected()) return;
    fraVersion->setVisible(false);
    const Config_Record shown = CollectProcess().Collect_Configuration();
    switch (tab) {
    case 1: Current_Config.Config.General = shown.General; break;
    case 2: Current_Config.Config.Idle = shown.Idle; break;
    case 3: Current_Config.Config.Start = shown.Start; break;
    case 4: Current_Config.Config.Auxiliary = shown.Auxiliary; break;
    case 5: Current_Config.Config.Multiplex = shown.Multiplex; break;
    default: break;
    }
    const Config_Record copy = Current_Config.Config;
    vb::Trap([&] {
        switch (tab) {
        case 1: DULoad().Upload_GEN_Block(copy.General); break;
        case 2: DULoad().Upload_All_ID_Blocks(copy.Idle); break;
        case 3: DULoad().Upload_STA_Block(copy.Start); break;
        case 4: DULoad().Upload_AUX_Block(copy.Auxiliary); break;
        case 5: DULoad().Upload_MTP_Block(copy.Multiplex); break;
        default: break;
        }
    });
    fraVersion->setVisible(true);
}

void frmConfig::Save_Config_File() {
    Current_Config.Config = CollectProcess().Collect_Configuration();
    modKRXCHRUpdate::Apply_CHR_Configuration(Current_Config);
    const Config_Image copy = Current_Config;
    modKRXFiling::Write_Config_File(Current_Config_File.File_Path, copy);
    modKRXFiling::Write_General_Settings(Program_Settings);
}

QString frmConfig::Config_File_Dialog(int kind) {
    forms::CommonDialog& dlg = *dlgConfig;
    dlg.setCancelError(true);
    dlg.setInitDir(paths::sub_folder("ConfigData"));
    dlg.setFilter(kind == 1 ? QString::fromUtf8("Tout (*.*)|*.*|Fichier de configuration (*.krx)|*.krx|"
                                                "Fichier d'inilisation (*.ini)|*.ini")
                            : QString("All Files (*.*)|*.*|Fichier de configuration (*.krx)|*.krx"));
    dlg.setFilterIndex(2);
    try {
        if (kind == 1) dlg.ShowOpen();
        else dlg.ShowSave();
        return vb::Trim(dlg.FileName());
    } catch (const vb::VbError&) {
        return {};
    }
}

void frmConfig::Show_Config_File_Caption() {
    staKrx->Panels(6).setText(Current_Config_File.Caption);
}

bool frmConfig::Tab_Strip_Screen_Rect(QRect& rect_px) {
    if (!is_loaded()) return false;
    QWidget* w = tabConfig->widget();
    if (!w) return false;
    const QRect r = tabConfig->pixel_rect();
    QWidget* host = w->parentWidget();
    const QPoint top_left = host ? host->mapToGlobal(r.topLeft()) : r.topLeft();
    rect_px = QRect(top_left, r.size());
    return true;
}

// ---- Handlers -----------------------------------------------------------------------------

void frmConfig::cmdAppMode_Click() {
    if (initialising()) return;
    App_Mode_Panel_Shown = connected() ? vb::B(App_Mode_Panel_Shown == vb::False) : vb::False;
    const bool shown = App_Mode_Panel_Shown != vb::False;
    fraAppMode->setVisible(shown);
    fraInpPolar->setVisible(!shown);
    cmdAPPUpload(0).setEnabled(shown);
    cmdAppMode->setCaption(shown ? "APP <<" : "APP >>");
}

void frmConfig::cboAppMode_Click() {
    // No guard: the chosen mode follows the list also during start-up and language changes.
    const int index = cboAppMode->ListIndex();
    Chosen_App_Mode = static_cast<vb::Byte>(index < 0 ? 0 : index);
}

void frmConfig::cmdAPPUpload_Click(int Index) {
    // No start-up guard: the panel is reachable only once a module is connected.
    if (connected()) {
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

void frmConfig::mnuCOMDignostic_Click() {
    if (initialising()) return;
    // The tool reads its language from the file before each start.
    if (!textfile::write_lines(Port_Check_Settings_Path, {QString::number(Program_Settings.Current_Language)}))
        modErrorLog::Write_Scan_History_Log(QStringLiteral("LinkProbe.ini: ") + Port_Check_Settings_Path);
    modShell::Shell_And_Wait(Port_Check_Tool_Path);
}

void frmConfig::mnuConnect_Click() {
    if (initialising()) return;
    SetupComm().Setup_Communication(true);
    if (connected()) {
        if (modErrInfo::Show_Message(12) != 1) return;
        modKestrelOn::Enable_Commands(vb::False);
        fraVersion->setVisible(false);
        Current_Config = DULoad().Download_All();
        fraVersion->setVisible(true);
        if (DULoad().Download_Succeeded()) DULoad().Check_Firmware_Version();
        modKestrelOn::Enable_Commands(vb::True);
    } else if (Transport_State.Error_Number == 8021) {
        modErrInfo::Show_Message(124);
    }
}

void frmConfig::mnuFTDIPort_Click(int Index) {
    if (initialising()) return;
    if (Index == 0) SetupComm().Search_FTDI_Port();
    if (Index == 1) modShell::Shell_And_Wait(Port_Reassign_Tool_Path);
}

void frmConfig::mnuInterface_Click(int Index) {
    if (initialising()) return;
    if (Index == 0) frmInterface_().Show(forms::vbModeless, this);
    if (Index == 1) frmCommInterface_().Show(forms::vbModeless, this);
}

void frmConfig::mnuList_Click() {
    if (initialising()) return;
    frmPreview_().Show_Config_List(Current_Config, this);
}

void frmConfig::mnuSetCom_Click(int Index) {
    SetupComm().Menu_COM_Port_Input(Index);
}

void frmConfig::mnuSettings_Click() {
    SetupComm().Checking_Validate_COM_Ports();
}

void frmConfig::mnuTermCalib_Click(int Index) {
    Program_State.Calibration_Kind = static_cast<uint8_t>(Index);
    IFormProcess().Show_Calibration_Form(static_cast<uint8_t>(Index));
    frmInput_().Show(forms::vbModeless, this);
}

void frmConfig::mnuInstallDate_Click() {
    if (initialising()) return;
    Program_State.Calibration_Kind = 5;
    IFormProcess().Show_Calibration_Form(5);
    frmInput_().Show(forms::vbModeless, this);
}

void frmConfig::mnuFirmwareUpgrade_Click() {
    if (initialising()) return;
    SetupComm().Close_Communication();
    Message_Status.Answer = 1;
    if (edition().RF_Display) {
        RFPanel::Stop_Current_RF_Activity();
        if (forms::instance_exists<frmRFShow>()) frmRFShow_().tmrMonitoring->setEnabled(false);
    }
    Hide();
    ProcessFWLoad().FirmWare_Page_Init();
    SetupComm_FW().Checking_FTDI_Port();
    frmFWLoad_().Show(forms::vbModeless, this);
}

// New, Open, Save and Save As. Files named bare are the program folder's; the folder is made
// current again after every dialog.
void frmConfig::mnuFileNew_Click() {
    if (initialising()) return;
    vb::Trap([&] {
        Current_Config_File = modKestrelOn::New_Config_File_Info();
        // A missing or damaged default file gives the built-in default image, so a new
        // configuration never keeps the content of the one it replaces.
        if (!vb::Trap([&] {
                Current_Config = modKRXFiling::Read_Config_File(paths::app_file(edition().Default_Config_File));
            }))
            Current_Config = modKestrelOn::Default_Config_Image();
        if (edition().Charger_Preset) Charger_Preset_Image = Current_Config;
        Loaded_Config = Current_Config;
        CollectProcess().Show_Configuration(Current_Config.Config);
        Show_Config_File_Caption();
    });
    QDir::setCurrent(paths::app_folder());
}

void frmConfig::mnuFileOpen_Click() {
    if (initialising()) return;
    setEnabled(false);
    const QString path = Config_File_Dialog(1);
    QDir::setCurrent(paths::app_folder());
    if (!path.isEmpty()) {
        // A damaged or missing file is reported and the configuration in use stays.
        Config_Image image = Current_Config;
        if (modKRXFiling::Read_Config_File_Into(path, image)) {
            Current_Config_File.Saved = 1;
            Current_Config_File.File_Path = path;
            Current_Config_File.Caption = FileFolderProcess().WithoutPathFileName(path);
            modKRXCHRUpdate::Apply_CHR_Configuration(image);
            Current_Config = image;
            Loaded_Config = Current_Config;
            CollectProcess().Show_Configuration(Current_Config.Config);
            Show_Config_File_Caption();
        }
    }
    QDir::setCurrent(paths::app_folder());
    setEnabled(true);
}

void frmConfig::mnuFileSave_Click() {
    if (initialising()) return;
    Current_Config_File.Saved = 1;
    // A failed write is reported (message 65) rather than passing for a saved file.
    const bool saved = vb::Trap([&] { Save_Config_File(); });
    QDir::setCurrent(paths::app_folder());
    if (!saved) modErrInfo::Show_Message(65);
}

void frmConfig::mnuFileSaveAs_Click() {
    if (initialising()) return;
    const bool failed = !vb::Trap([&] {
        const QString vehicle = vb::Trim(Current_Config.Config.General.NSER);
        if (!vehicle.isEmpty()) dlgConfig->setFileName(vb::Trim(Current_Client.Client_Code) + vehicle);
        const QString path = Config_File_Dialog(2);
        if (path.isEmpty()) return;
        Current_Config_File.Saved = 1;
        Current_Config_File.File_Path = path;
        Current_Config_File.Caption = FileFolderProcess().WithoutPathFileName(path);
        Current_Config.Config = CollectProcess().Collect_Configuration();
        modKRXCHRUpdate::Apply_CHR_Configuration(Current_Config);
        const Config_Image copy = Current_Config;
        modKRXFiling::Write_Config_File(path, copy);
        Show_Config_File_Caption();
    });
    QDir::setCurrent(paths::app_folder());
    if (failed) modErrInfo::Show_Message(65);
}

void frmConfig::mnuStatus_Click() {
    frmStatus& status = frmStatus_();
    status.Show(forms::vbModeless, this);
    status.tmrUpdateReading->setEnabled(true);
}

void frmConfig::txtTminErr_Change() {
    if (initialising()) return;
    Tmin_Error_Deadline = modKestrelOn::Start_Deadline(3000);
}

void frmConfig::txtTminErr_KeyUp(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
    if (initialising()) return;
    modKestrelOn::Wait_Deadline(Tmin_Error_Deadline);
}

void frmConfig::txtStartVoltage_KeyUp(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
    if (initialising()) return;
}

void frmConfig::txtStartVoltage2_KeyUp(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
    if (initialising()) return;
}
