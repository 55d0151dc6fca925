#include "shell/modKestrelOn_startup.h"

#include "config/modKRXCHRInfo.h"
#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "config/shipped_files.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "idle_data/clsVehAdmin.h"
#include "idle_data/modIdleChart.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "link/modCommunication.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/clsRFShow.h"
#include "rf/frmRFShow.h"
#include "rf/modRFProcess_files.h"
#include "rf/modRFProcess_folder.h"
#include "rf/modRFProcess_start_checks.h"
#include "rf/modRFProcess_visualisation.h"
#include "rf/modRFSubs.h"
#include "rf/rf_globals.h"
#include "server/modFTPFile.h"
#include "shell/clsTools.h"
#include "shell/frmInfo2.h"
#include "shell/modAPIFunctions.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKRXCHRUpdate.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modKestrelOn_exit.h"
#include "shell/modKestrelOn_folders.h"
#include "shell/modKestrelOn_values.h"
#include "shell/modShell.h"
#include "shell/tray_icon.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFileInfo>
#include <xlsxwriter.h>

QString App_Folder;
vb::Boolean Exit_Armed = vb::False;
vb::Boolean Startup_Completed = vb::False;
vb::Boolean RF_Display_Activated = vb::False;
vb::Boolean App_Panel_Mode = vb::False;
vb::Boolean Config_Window_Loaded = vb::False;
QString Port_Reassign_Tool_Path;

namespace {

std::vector<modKestrelOn::Bound_Control> g_form_bindings;
std::vector<modKestrelOn::Bound_Control> g_rf_bindings;

const GlobalReset reset_startup([] {
    App_Folder.clear();
    Exit_Armed = Startup_Completed = RF_Display_Activated = App_Panel_Mode = vb::False;
    Config_Window_Loaded = vb::False;
    Port_Reassign_Tool_Path.clear();
    g_form_bindings.clear();
    g_rf_bindings.clear();
});

void trace(const char* text) { modErrorLog::Write_Scan_History_Log(QString::fromUtf8(text)); }

bool rf_edition() { return edition().RF_Display; }

// The second entry of the tools menu's terminal list: the communication terminal.
void Add_Interface_Menu_Item(frmConfig& form) {
    forms::MenuItem& item = form.mnuInterface.exists(1) ? form.mnuInterface(1) : form.mnuInterface.Load(1);
    item.setCaption(QStringLiteral("Interface Manuel 2"));
    item.setVisible(true);
    item.setEnabled(false);
}

// The edition's default configuration file into Current_Config. A missing file keeps the
// default image; a damaged one is reported (message 69) and the default image stays too.
void Read_Default_Config_File(frmConfig& form) {
    const QString name = edition().Default_Config_File;
    try {
        Current_Config = modKRXFiling::Read_Config_File(name);
    } catch (const vb::VbError& e) {
        if (Program_State.Config_File_Missing != vb::False) {
            modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Fichier de configuration par défaut absent: ") + name);
        } else {
            vb::Err().set(e);
            modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Fichier de configuration par défaut illisible: ") + name);
            vb::Err().Clear();
            Message_Status.Answer = modErrInfo::Show_Message(69);
        }
    }
    form.Loaded_Config = Current_Config;
}

// Quick edition: the COM-port check tool runs once, with the language in "LinkProbe.ini".
void Run_Port_Check_Tool(frmConfig& form) {
    (void)textfile::write_lines(form.Port_Check_Settings_Path, {QString::number(Program_Settings.Current_Language)});
    modShell::Shell_And_Wait(modShell::Sibling_Tool_Path(QStringLiteral("AutoLinkProbe1")));
}

void Show_Pending_Message() {
    if (Message_Status.Code > 0) {
        Message_Status.Answer = modErrInfo::Show_Message(Message_Status.Code);
        Message_Status.Code = 0;
    }
}

// The RF edition's tail of the start-up: vehicle list, administration, tray icon, automatic
// connection, RF display, and either the RF start checks or the visualisation mode choice.
void RF_Startup_Tail(frmConfig& form) {
    frmInfo2_().show_Server_Info2(4);
    form.tabConfig->setSelectedIndex(6);
    cFormProcess().Analyze_Config_Selection();

    trace("Vérifier le fichier de la liste de véhicules");
    Network_Folder = modRFProcess::Read_Network_Folder_File();
    if (Network_Folder.Valid != vb::False) {
        if (Network_Folder.Enabled != vb::False) modRFProcess::Use_Network_Folder_Paths();
        modRFProcess::Show_Network_Folder_Lamp();
    }
    RFShow().RFShow_Form_Init();

    trace("Ouvrir le ficher d'administration de véhicules");
    modRFShow::Show_Scan_Times();
    VehAdmin().Update_Fuel_Data_File();
    if (QFileInfo::exists(modRFProcess::Local_Temp_File(QStringLiteral("KRX_vehlist.cfg"))))
        modRFProcess::Update_Acquisition_Date_File();
    frmConfig_Events::Create_Tray_Icon(form);

    trace("Auto - connecter le module");
    SetupComm().Auto_Connection();
    frmRFShow& rf = frmRFShow_();
    rf.Show(forms::vbModeless);
    trace("Préparer l'affichage de la page principale");
    rf.Show(forms::vbModeless);
    rf.setEnabled(true);

    modRFProcess::Show_Source_Program_Status();
    modRFProcess::Stop_Vehicle_Monitoring();
    const bool connected = Program_State.Connected != vb::False;
    Network_Folder.Enabled = vb::B(!connected && Network_Folder.Valid != vb::False);
    modRFProcess::Set_Visualisation_Mode(Network_Folder.Enabled != vb::False);

    if (connected) {
        Message_Status.Code = modRFProcess::Check_RF_Network_At_Start();
        if (Message_Status.Code != 0) {
            Message_Status.Answer = modErrInfo::Show_Message(Message_Status.Code);
            Message_Status.Code = 0;
        } else {
            modRFProcess::Publish_Temp_Files();
            RFShow().Save_Vehicle_Status_List(1);
            Message_Status.Code = RFPanel::Activating_RF_Wakeup_Scan();
            if (Program_State.Closing != vb::False) {
                // A main window was closed while the scan was being started.
                if (rf.is_loaded()) rf.tmrMonitoring->setEnabled(false);
                throw modKestrelOn::Program_End{0};
            }
        }
    } else if (!QFileInfo::exists(modRFProcess::Network_Folder_File_Path())) {
        Message_Status.Answer = modErrInfo::Show_Message(128);
        if (Message_Status.Answer == 1) {
            modRFProcess::Backup_Folder_Steps steps;
            steps.Publish_Temp_Files = [] { modRFProcess::Publish_Temp_Files(); };
            steps.Show_Source_Program_Status = [] { modRFProcess::Show_Source_Program_Status(); };
            steps.Use_Network_Folder_Paths = [] { modRFProcess::Use_Network_Folder_Paths(); };
            modRFProcess::Choose_Backup_Folder(steps);
        }
    } else if (Network_Folder.Valid != vb::False) {
        Network_Folder.Enabled = vb::True;
        (void)modRFProcess::Write_Network_Folder_File(Network_Folder);
        Network_Scan_Time = modRFProcess::Read_Scan_Time_File();
        if (QFileInfo::exists(Network_Scan_Time_File)) modRFProcess::Show_Network_Scan_Status();
        if (modRFProcess::Network_Status_File_Exists() && Network_Scan_Time.Scan_Active != vb::False)
            modRFProcess::Start_Vehicle_Monitoring();
        rf.tmrSimulationClock->setEnabled(true);
    }

    RF_Communication_Stopped = vb::True;
    Startup_Completed = vb::True;
    Show_Pending_Message();
}

}  // namespace

namespace modKestrelOn {

void Bind_Life_Cycle_Events() {
    frmConfig::Life_Cycle_Hooks& hooks = frmConfig::Hooks();
    hooks.Initialize = [](frmConfig& f) { frmConfig_Events::Form_Initialize(f); };
    hooks.Load = [](frmConfig& f) { frmConfig_Events::Form_Load(f); };
    hooks.GotFocus = [](frmConfig& f) { frmConfig_Events::Form_GotFocus(f); };
    hooks.QueryUnload = [](frmConfig& f, int& Cancel, int UnloadMode) {
        frmConfig_Events::Form_QueryUnload(f, Cancel, UnloadMode);
    };
    hooks.Unload = [](frmConfig& f, int& Cancel) { frmConfig_Events::Form_Unload(f, Cancel); };
}

void Add_App_Download_Button() {
    Interface_Listing_Active = vb::False;
    Interface_Window_Open = vb::False;
    Config_Window_Loaded = vb::False;
    Comm_Interface_Window_Open = vb::False;
    frmConfig& form = frmConfig_();
    forms::CommandButton& first = form.cmdAPPUpload(0);
    forms::CommandButton& second = form.cmdAPPUpload.exists(1) ? form.cmdAPPUpload(1) : form.cmdAPPUpload.Load(1);
    second.setVisible(true);
    second.setEnabled(true);
    second.setCaption(QStringLiteral("--> ORDI"));
    Tools().PlaceHorizontal(first, second, 200);
}

void Init_Edition_Options() {
    if (edition().Charger_Preset) Program_State.Compact_View = vb::False;
}

bool Get_Excel_Version(QString& version) {
    version = QString::fromLatin1(lxw_version());
    return !version.isEmpty();
}

void Select_Language(vb::Byte language) {
    LanguageProcess().LanguageID = language;
    frmConfig& form = frmConfig_();
    for (int i : form.mnuLangue.indexes()) form.mnuLangue(i).setChecked(i == language);
    if (Current_Config_File.Saved == 0) {
        Current_Config_File.Caption =
            language == 1 ? QStringLiteral("Nouvelle configuration") : QStringLiteral("New configuration");
        if (form.staKrx->PanelCount() >= 6) form.staKrx->Panels(6).setText(Current_Config_File.Caption);
    }
}

const std::vector<Bound_Control>& Bound_Form_Controls() { return g_form_bindings; }
const std::vector<Bound_Control>& Bound_RF_Panel_Controls() { return g_rf_bindings; }

}  // namespace modKestrelOn

namespace frmConfig_Events {

void Form_Initialize(frmConfig& form) {
    Program_State.Initialising = vb::True;
    Add_Interface_Menu_Item(form);
    modKestrelOn::Add_App_Download_Button();
    modCommunication::Attach_Comm_Control(form.comKRX);
    modKestrelOn::Init_Edition_Options();
    Arrange_Idle_Temperature_Controls(form);

    // Another copy running: message 130, and the program ends before it touches its folders.
    if (modAPIFunctions::Count_Running_Instances(QStringLiteral("Kestrelon")) && Instance_Count > 1) {
        Message_Status.Answer = modErrInfo::Show_Message(130);
        throw modKestrelOn::Program_End{1};
    }

    App_Folder = paths::app_folder();
    modKestrelOn::Create_Data_Folders();
    QDir::setCurrent(App_Folder);
    shipped_files::Install_Missing_Shipped_Files();
    (void)modErrorLog::Rotate_Scan_History_Log();
    trace("Ouverture du programme");
    modRFProcess::Use_Local_Folder_Paths();
    trace("Initialisation de paramètres");
    Init_Parameters(form);
    modRFProcess::Init_RF_Globals();
    form.setVisible(false);
    frmRFShow& rf = frmRFShow_();
    rf.setVisible(false);
    rf.setEnabled(false);

    trace("Ouverture des fichiers de configuration");
    Program_State.Excel_Available = vb::B(modKestrelOn::Get_Excel_Version(Program_State.Excel_Version));
    Read_Default_Config_File(form);
    if (edition().Charger_Preset) Run_Port_Check_Tool(form);

    trace("Sélection du langage et d'unité de mesure");
    modKestrelOn::Select_Language(Program_Settings.Current_Language);
    form.Check_Unit_System_Menu(Program_Settings.Unit_System);
    if (rf_edition()) frmInfo2_().show_Server_Info2(3);
    cFormProcess().check_Enabling_Second_Delay(vb::False);

    trace("Charger des paramètres du module");
    CollectProcess().Show_Configuration(Current_Config.Config);
    cFormProcess().Activate_Idle_Time_Show(vb::False);

    trace("Initialisation des paramètres de communication USB");
    SetupComm().Restore_Port_Settings(Program_Settings);
    FormCtrl1().Setup_Controls_KRXCHR(Program_State.Compact_View);
    cFormProcess().Analyze_Config_Selection();
    cFormProcess().Analyze_Climate_Keyless_Mode();
    FormCtrl1().Setup_Controls_KRXCHR(Program_State.Compact_View);
    cFormProcess().Update_RF_Application_View(vb::B(rf_edition()));
    if (SetupComm().COMM_ERROR_NUM > 0) SetupComm().COMM_ERROR_NUM = 0;
    form.Set_Full_View_Menu_Caption();
    Program_State.Initialising = vb::False;

    if (!rf_edition()) {
        // The configuration window is the main window.
        form.Move(0, 0);
        form.Show(forms::vbModeless);
        form.Refresh();
        Show_Pending_Message();
        return;
    }
    RF_Startup_Tail(form);
}

void Init_Parameters(frmConfig& form) {
    form.App_Mode_Transfer = vb::False;
    Exit_Armed = vb::True;
    RF_Display_Activated = vb::False;
    form.App_Mode_Panel_Shown = vb::False;
    App_Panel_Mode = vb::False;
    form.fraAppMode->setVisible(form.App_Mode_Panel_Shown != vb::False);
    form.Software_Version_Number = modKestrelOn::Version_To_Number(edition().Software_Version);

    FormCtrl1().Init_Application();
    RFPanel::Init_Application();
    FormCtrl1().Setup_Application();

    form.Port_Check_Settings_Path = QDir(App_Folder).filePath(QStringLiteral("LinkProbe.ini"));
    Port_Reassign_Tool_Path = modShell::Sibling_Tool_Path(QStringLiteral("SlotShifter"));

    trace("Initialisation de paramètres de configuration");
    if (!modKRXFiling::Load_General_Files()) throw modKestrelOn::Program_End{1};
    Program_State = modKestrelOn::Default_App_State();
    modKRXCHRInfo::Load_Parameter_Descriptions();
    Server_Login = modFTPFile::Empty_Login();
    Active_FTP_Client = modFTPFile::Empty_Client_Settings();
    Bind_RF_Panel_Events(form);
    Startup_Completed = vb::False;
    if (rf_edition()) {
        VehAdmin().Init_Application();
        frmRFShow_().Setup_RFShow_Menu();
    }

    trace("Initialisation de paramètres de langages");
    modKestrelOn::Select_Language(1);  // French first; the saved language comes later

    trace("Initialisation de paramètres de communication USB");
    SetupComm().Initialize_General_Communication(&form, &form.comKRX, 16);
    trace("Initialisation de paramètres de communication USB (continue)");
    CommunicationProcess().Load_MSComm(form.comKRX);

    trace("Ouverture de nouveau fichier de configuration");
    Current_Config = modKestrelOn::Default_Config_Image();
    trace("Sauvegarde de nouveau fichier de configuration");
    form.Loaded_Config = Current_Config;
    trace("Initialisation de paramètres");
    Current_Config_File = modKestrelOn::New_Config_File_Info();
    form.staKrx->Panels(6).setText(Current_Config_File.Caption);
    form.lblVersion(1).setCaption(QStringLiteral("Software : ") + edition().Software_Version);
    form.lblVersion(0).setCaption(QStringLiteral("Hardware : 1.0.0"));
    modIdleChart::Init_Idle_Chart();

    // The run-time controls whose events the window handles, in binding order.
    clsFormCtrl1& c = FormCtrl1();
    auto bind = [](const char* name, forms::Control* control, const char* events) {
        g_form_bindings.push_back({QString::fromLatin1(name), control, QString::fromLatin1(events)});
    };
    g_form_bindings.clear();
    bind("txtClimTCold", c.txtClimTCold, "Change KeyUp");
    bind("txtClimTHot", c.txtClimTHot, "Change KeyUp");
    bind("chkHotStartByText", c.chkHotStartByText, "Click");
    bind("txtHotStartText", c.txtHotStartText, "Change KeyUp");
    bind("chkAcquiMode", c.chkAcquiMode, "Click");
    bind("chkPulseInpStart", c.chkPulseInpStart, "Click");
    bind("chkPulseInpStop", c.chkPulseInpStop, "Click");
    bind("cmdShowFIDInputs", c.cmdShowFIDInputs, "Click");
    bind("cboStartInput", c.cboStartInput, "Click");
    bind("cboStartOffInput", c.cboStartOffInput, "Click");
    bind("chkWithStartOffInput", c.chkWithStartOffInput, "Click");
    bind("txtSTPDelay", c.txtSTPDelay, "Change KeyUp");
    bind("cboNonRPMInput", c.cboNonRPMInput, "Click");
    bind("cmdAntivolAdvanced", c.cmdAntivolAdvanced, "Click");
    bind("chkAntivolNoInput", c.chkAntivolNoInput, "Click");
    bind("chkAntvResetIdle", c.chkAntvResetIdle, "");
    bind("chkAntvDelay2MMode", c.chkAntvDelay2MMode, "Click");
    bind("txtTMRDelay", c.txtTMRDelay, "Change KeyUp");
    bind("txtloBATDelay", c.txtloBATDelay, "Change KeyUp");
    for (vb::Byte relay = 1; relay <= 3; ++relay)
        g_form_bindings.push_back({QStringLiteral("chkAsIGNREL%1").arg(relay), c.Set_asIGN_Event(relay), "Click"});
    for (vb::Byte relay = 1; relay <= 3; ++relay)
        g_form_bindings.push_back(
            {QStringLiteral("chkEquipmentREL%1").arg(relay), c.Set_EquipmentRelay(relay), "Click"});
    bind("chkVDNCoolingStart", c.chkVDNCoolingStart, "Click");
    bind("txtVDNStopTin", c.txtVDNStopTin, "Change KeyUp");
    bind("cmdShowKlessStopInput", c.cmdShowKlessStopInput, "Click");
    bind("cboSTPUSEInput", c.cboSTPUSEInput, "Click");
    bind("cmdShowBrakeFrame", c.cmdShowBrakeFrame, "Click");
    bind("cboBRAKEOutput", c.cboBRAKEOutput, "Click");
    bind("cboBRAKEInput", c.cboBRAKEInput, "Click");
    bind("optKlessIGNActiveMode0", c.optKlessIGNActiveMode0, "Click");
    bind("optKlessIGNActiveMode1", c.optKlessIGNActiveMode1, "Click");

    form.ReadStatus_Activated = vb::False;
    Commands_Enabled = vb::False;
    RF_Communication_Stopped = vb::False;
    form.Brake_Frame_Shown = vb::False;
}

void Bind_RF_Panel_Events(frmConfig& form) {
    (void)form;
    Module_RF_Block = modRFSubs::Empty_RF_Address();
    RF_Vehicle_Link = modRFSubs::Empty_RF_Link_State();
    const RFPanel::Panel_Controls& p = RFPanel::Controls();
    g_rf_bindings = {
        {QStringLiteral("cmdConnectRF"), p.cmdConnectRF, QStringLiteral("Click")},
        {QStringLiteral("cmdStopCheckRF"), p.cmdStopCheckRF, QStringLiteral("Click")},
        {QStringLiteral("cmdDoScan"), p.cmdDoScan, QStringLiteral("Click")},
        {QStringLiteral("cmdWakeupScan"), p.cmdWakeupScan, QStringLiteral("Click")},
        {QStringLiteral("lstVehicles"), p.lstVehicles, QStringLiteral("Click")},
        {QStringLiteral("lstSleepVehicles"), p.lstSleepVehicles, QStringLiteral("Click")},
        {QStringLiteral("cmdDiagnostic"), p.cmdDiagnostic, QStringLiteral("Click")},
        {QStringLiteral("cmdGetSignal"), p.cmdGetSignal, QStringLiteral("Click")},
        {QStringLiteral("cboSignalDevice"), p.cboSignalDevice, QStringLiteral("Click")},
        {QStringLiteral("cmdRFSaveFile"), p.cmdRFSaveFile, QStringLiteral("Click")},
        {QStringLiteral("cmdSpecificSave"), p.cmdSpecificSave, QStringLiteral("Click")},
        {QStringLiteral("txtRFScanPeriod0"), p.txtRFScanPeriod0, QString()},
        {QStringLiteral("txtRFScanPeriod1"), p.txtRFScanPeriod1, QString()},
        {QStringLiteral("txt0KeyDuration0"), p.txt0KeyDuration0, QString()},
        {QStringLiteral("txt0KeyDuration1"), p.txt0KeyDuration1, QString()},
    };
}

void Arrange_Idle_Temperature_Controls(frmConfig& form) {
    // The idle temperature boxes join the window with its idle page; until then only the
    // second idle delay is concerned.
    if (form.find_control(QStringLiteral("lblIdleTempC"), 0) && form.find_control(QStringLiteral("txtColdTemp"), 0)) {
        forms::Control& label = form.find_control(QStringLiteral("lblIdleTempC"), 1)
                                    ? form.ctl(QStringLiteral("lblIdleTempC"), 1)
                                    : form.Load(QStringLiteral("lblIdleTempC"), 1);
        forms::Control& box = form.find_control(QStringLiteral("txtColdTemp"), 1)
                                  ? form.ctl(QStringLiteral("txtColdTemp"), 1)
                                  : form.Load(QStringLiteral("txtColdTemp"), 1);
        label.setVisible(true);
        box.setVisible(true);
        form.ctl<forms::TextBox>(QStringLiteral("txtColdTemp"), 0).setText(QStringLiteral("0"));
        form.ctl<forms::TextBox>(QStringLiteral("txtColdTemp"), 1).setText(QStringLiteral("100"));
    }
    form.lblTimeSeparate->setVisible(false);
    form.lbl2ndDelayUnit->setVisible(false);
    form.txtDIPSW(2).setVisible(false);
    form.txtDIPSW(3).setVisible(false);
}

void Create_Tray_Icon(frmConfig& form) {
    frmRFShow& rf = frmRFShow_();
    QWidget* config_window = form.window();
    const QIcon icon = config_window ? config_window->windowIcon() : QIcon();
    tray::Create_Tray_Icon(rf.window(), icon, [] {
        if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded()) frmRFShow_().Restore_From_Tray();
    });
}

void Form_Load(frmConfig& form) {
    (void)form;
    Config_Window_Loaded = vb::True;
}

void Form_GotFocus(frmConfig& form) {
    (void)form;
    modKRXCHRUpdate::Restrict_Config_Controls();
}

void Form_QueryUnload(frmConfig& form, int& Cancel, int UnloadMode) {
    (void)form;
    (void)Cancel;
    (void)UnloadMode;
    if (Exit_Armed != vb::False) {
        Exit_Armed = vb::False;
        modKestrelOn::Exit_Application();
    }
}

void Form_Unload(frmConfig& form, int& Cancel) {
    (void)form;
    (void)Cancel;
    modKestrelOn::Unload_Flagged_Windows();
}

}  // namespace frmConfig_Events
