// The configuration window's life cycle: the program's start-up (the window is the start-up
// object: creating it runs its Initialize event), its Load, GotFocus, QueryUnload and Unload
// events, and the start-up routines of the window. The program's life cycle
// (apps/modKestrelOn_startup.cpp, registered as the Config_Window_Life_Cycle port) runs the
// *_Event bodies.
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_lifecycle.h"

#include "config/modKRXCHRInfo.h"
#include "config/modKRXCHRUpdate.h"
#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/modRFSubs_address.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config/shipped_files.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/modKRXCHRUpdate_window.h"
#include "config_window/modKRXFiling_window.h"
#include "editions/edition.h"
#include "idle_data/clsVehAdmin.h"
#include "idle_data/modIdleChart.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "link/frmCommInterface.h"
#include "link/frmFWLoad.h"
#include "link/frmInterface.h"
#include "link/modCommunication.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/clsRFShow.h"
#include "rf/frmRFShow.h"
#include "rf/modRFProcess_files.h"
#include "rf/modRFProcess_folder.h"
#include "rf/modRFProcess_start_checks.h"
#include "rf/modRFProcess_visualisation.h"
#include "server/modFTPFile.h"
#include "shell/clsTools.h"
#include "shell/frmInfo2.h"
#include "shell/modAPIFunctions.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modKestrelOn_exit.h"
#include "shell/modKestrelOn_folders.h"
#include "shell/modKestrelOn_startup.h"
#include "shell/modKestrelOn_values.h"
#include "shell/modShell.h"
#include "shell/tray_icon.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFileInfo>

namespace {

void trace(const char* text) { modErrorLog::Write_Scan_History_Log(QString::fromUtf8(text)); }

bool rf_edition() { return edition().RF_Display; }

// A loaded window by its global instance, without creating or loading it.
template <class F>
F* loaded(F& (*accessor)()) {
    if (!forms::instance_exists<F>()) return nullptr;
    F& f = accessor();
    return f.is_loaded() ? &f : nullptr;
}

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
    // The charger preset starts as the default configuration: a file opened or saved before
    // the first File New gets the charger's relays, start signal 2 and multiplex settings,
    // not zeros.
    if (edition().Charger_Preset) Charger_Preset_Image = Current_Config;
}

// Quick edition: the COM-port check tool runs once, with the language in "LinkProbe.ini".
void Run_Port_Check_Tool(frmConfig& form) {
    if (!textfile::write_lines(form.Port_Check_Settings_Path, {QString::number(Program_Settings.Current_Language)}))
        modErrorLog::Write_Scan_History_Log(QStringLiteral("LinkProbe.ini: ") + form.Port_Check_Settings_Path);
    const QString tool = modShell::Sibling_Tool_Path(QStringLiteral("AutoLinkProbe1"));
    // A missing tool is traced; Shell_And_Wait tells the user, and the start-up goes on.
    if (!QFileInfo(tool).isExecutable())
        modErrorLog::Write_Scan_History_Log(QString::fromUtf8("AutoLinkProbe1 introuvable: ") + tool);
    modShell::Shell_And_Wait(tool);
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
    form.Create_Tray_Icon();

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
        if (Message_Status.Answer == 1) form.mnuSetFdr_Click();
    } else if (Network_Folder.Valid != vb::False) {
        Network_Folder.Enabled = vb::True;
        if (!modRFProcess::Write_Network_Folder_File(Network_Folder)) trace("Erreur: KRX_bckfolder.dat non écrit");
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

void frmConfig::Initialize_Event() {
    Program_State.Initialising = vb::True;
    Add_Interface_Menu_Item(*this);
    modKestrelOn::Add_App_Download_Button();
    modCommunication::Attach_Comm_Control(comKRX);
    modKestrelOn::Init_Edition_Options();
    Arrange_Idle_Temperature_Controls();

    // Another copy running: message 130, and the program ends before it touches its folders.
    if (modAPIFunctions::Count_Running_Instances(QStringLiteral("Kestrelon")) && Instance_Count > 1) {
        // No language is applied yet: the message speaks the language of the saved settings
        // (French, the default, when there are none), as the copy already running does.
        const bool french = QFileInfo(paths::app_file(QString::fromLatin1(modKRXFiling::Settings_File_Name))).isFile()
                                ? modKRXFiling::Read_General_Settings().Current_Language == 1
                                : modKestrelOn::Default_General_Settings().Current_Language == 1;
        LanguageProcess().LanguageID = french ? 1 : 0;
        forms::Use_Dialog_Language(french);
        Message_Status.Answer = modErrInfo::Show_Message(130);
        throw modKestrelOn::Program_End{1};
    }

    App_Folder = paths::app_folder();
    modKestrelOn::Create_Data_Folders();
    QDir::setCurrent(App_Folder);
    shipped_files::Install_Missing_Shipped_Files();
    const bool rotated = modErrorLog::Rotate_Scan_History_Log();
    trace("Ouverture du programme");
    if (!rotated) trace("Erreur: ScanHistoric.log non renouvelé");
    modRFProcess::Use_Local_Folder_Paths();
    trace("Initialisation de paramètres");
    Init_Parameters();
    modRFProcess::Init_RF_Globals();
    setVisible(false);
    frmRFShow& rf = frmRFShow_();
    rf.setVisible(false);
    rf.setEnabled(false);

    trace("Ouverture des fichiers de configuration");
    Program_State.Excel_Available = vb::B(modKestrelOn::Get_Excel_Version(Program_State.Excel_Version));
    Read_Default_Config_File(*this);
    if (edition().Charger_Preset) Run_Port_Check_Tool(*this);

    trace("Sélection du langage et d'unité de mesure");
    LanguageProcess().Select_Language(Program_Settings.Current_Language);
    Check_Unit_System_Menu(Program_Settings.Unit_System);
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
    // The view step hides the acquisition-mode box, which the general page shows: the page is
    // laid out again after it, as a click on its tab does, so that the window opens with the
    // controls every later layout of the page (tab click, language change, download) shows.
    cFormProcess().Analyze_Config_Selection();
    cFormProcess().Update_RF_Application_View(vb::B(rf_edition()));
    if (SetupComm().COMM_ERROR_NUM > 0) SetupComm().COMM_ERROR_NUM = 0;
    Set_Full_View_Menu_Caption();
    Program_State.Initialising = vb::False;

    if (!rf_edition()) {
        // The configuration window is the main window, at the top left of the screen's work
        // area. Its start-up ends here: the web login window sizes its page from now on.
        Move(0, 0);
        Show(forms::vbModeless);
        Refresh();
        Startup_Completed = vb::True;
        Show_Pending_Message();
        return;
    }
    RF_Startup_Tail(*this);
}

void frmConfig::Init_Parameters() {
    App_Mode_Transfer = vb::False;
    Exit_Armed = vb::True;
    RF_Display_Activated = vb::False;
    App_Mode_Panel_Shown = vb::False;
    App_Panel_Mode = vb::False;
    fraAppMode->setVisible(App_Mode_Panel_Shown != vb::False);
    Software_Version_Number = modKestrelOn::Version_To_Number(edition().Software_Version);

    FormCtrl1().Init_Application();
    RFPanel::Init_Application();
    FormCtrl1().Setup_Application();
    Bind_Runtime_Events();

    Port_Check_Settings_Path = QDir(App_Folder).filePath(QStringLiteral("LinkProbe.ini"));
    Port_Reassign_Tool_Path = modShell::Sibling_Tool_Path(QStringLiteral("SlotShifter"));

    trace("Initialisation de paramètres de configuration");
    if (!modKRXFiling::Load_General_Files()) throw modKestrelOn::Program_End{1};
    Program_State = modKestrelOn::Default_App_State();
    modKRXCHRInfo::Load_Parameter_Descriptions();
    Server_Login = modFTPFile::Empty_Login();
    Active_FTP_Client = modFTPFile::Empty_Client_Settings();
    Bind_RF_Panel_Events();
    Startup_Completed = vb::False;
    if (rf_edition()) {
        VehAdmin().Init_Application();
        frmRFShow_().Setup_RFShow_Menu();
    }

    trace("Initialisation de paramètres de langages");
    LanguageProcess().Select_Language(1);  // French first; the saved language comes later

    trace("Initialisation de paramètres de communication USB");
    SetupComm().Initialize_General_Communication(this, &comKRX, 16);
    trace("Initialisation de paramètres de communication USB (continue)");
    CommunicationProcess().Load_MSComm(comKRX);

    trace("Ouverture de nouveau fichier de configuration");
    Current_Config = modKestrelOn::Default_Config_Image();
    trace("Sauvegarde de nouveau fichier de configuration");
    Loaded_Config = Current_Config;
    trace("Initialisation de paramètres");
    Current_Config_File = modKestrelOn::New_Config_File_Info();
    staKrx->Panels(6).setText(Current_Config_File.Caption);
    lblVersion(1).setCaption(QStringLiteral("Software : ") + edition().Software_Version);
    lblVersion(0).setCaption(QStringLiteral("Hardware : 1.0.0"));
    modIdleChart::Init_Idle_Chart();

    // The run-time controls whose events the window handles, in binding order.
    clsFormCtrl1& c = FormCtrl1();
    std::vector<modKestrelOn::Bound_Control>& bindings = modKestrelOn::Bound_Form_Controls();
    auto bind = [&bindings](const char* name, forms::Control* control, const char* events) {
        bindings.push_back({QString::fromLatin1(name), control, QString::fromLatin1(events)});
    };
    bindings.clear();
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
        bindings.push_back({QStringLiteral("chkAsIGNREL%1").arg(relay), c.Set_asIGN_Event(relay), "Click"});
    for (vb::Byte relay = 1; relay <= 3; ++relay)
        bindings.push_back(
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

    ReadStatus_Activated = vb::False;
    Commands_Enabled = vb::False;
    RF_Communication_Stopped = vb::False;
    Brake_Frame_Shown = vb::False;
}

void frmConfig::Bind_RF_Panel_Events() {
    Module_RF_Block = modRFSubs::Empty_RF_Address();
    RF_Vehicle_Link = modRFSubs::Empty_RF_Link_State();
    const RFPanel::Panel_Controls& p = RFPanel::Controls();
    modKestrelOn::Bound_RF_Panel_Controls() = {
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
    Bind_RF_Command_Events();
}

void frmConfig::Arrange_Idle_Temperature_Controls() {
    // The idle temperature boxes join the window with its idle page; until then only the
    // second idle delay is concerned.
    if (find_control(QStringLiteral("lblIdleTempC"), 0) && find_control(QStringLiteral("txtColdTemp"), 0)) {
        forms::Control& label = find_control(QStringLiteral("lblIdleTempC"), 1)
                                    ? ctl(QStringLiteral("lblIdleTempC"), 1)
                                    : Load(QStringLiteral("lblIdleTempC"), 1);
        forms::Control& box = find_control(QStringLiteral("txtColdTemp"), 1)
                                  ? ctl(QStringLiteral("txtColdTemp"), 1)
                                  : Load(QStringLiteral("txtColdTemp"), 1);
        label.setVisible(true);
        box.setVisible(true);
        ctl<forms::TextBox>(QStringLiteral("txtColdTemp"), 0).setText(QStringLiteral("0"));
        ctl<forms::TextBox>(QStringLiteral("txtColdTemp"), 1).setText(QStringLiteral("100"));
    }
    lblTimeSeparate->setVisible(false);
    lbl2ndDelayUnit->setVisible(false);
    txtDIPSW(2).setVisible(false);
    txtDIPSW(3).setVisible(false);
}

void frmConfig::Create_Tray_Icon() {
    frmRFShow& rf = frmRFShow_();
    QWidget* config_window = window();
    const QIcon icon = config_window ? config_window->windowIcon() : QIcon();
    tray::Create_Tray_Icon(rf.window(), icon, [] {
        if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded()) frmRFShow_().Restore_From_Tray();
    });
}

void frmConfig::Load_Event() {
    Config_Window_Loaded = vb::True;
}

void frmConfig::GotFocus_Event() {
    modKRXCHRUpdate::Restrict_Config_Controls();
}

void frmConfig::QueryUnload_Event(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    if (Exit_Armed != vb::False) {
        Exit_Armed = vb::False;
        modKestrelOn::Exit_Application();
    }
}

void frmConfig::Unload_Event(int& Cancel) {
    (void)Cancel;
    modKestrelOn::Unload_Flagged_Windows();
}

namespace modKestrelOn {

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

void Unload_Flagged_Windows() {
    if (Interface_Window_Open != vb::False)
        if (frmInterface* f = loaded(&frmInterface_)) f->Unload();
    if (Comm_Interface_Window_Open != vb::False)
        if (frmCommInterface* f = loaded(&frmCommInterface_)) f->Unload();
    if (Config_Window_Loaded != vb::False)
        if (frmConfig* f = loaded(&frmConfig_)) f->Unload();
}

}  // namespace modKestrelOn
