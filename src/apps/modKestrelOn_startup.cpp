// The program's start-up: the configuration window built, the folders, settings, client files
// and default image, the language and units, the module link and, in the RF edition, the RF
// display with its automatic connection and its RF start checks or visualisation mode. The
// order of these steps is written here only.
#include "apps/modKestrelOn_startup.h"

#include "config/modKRXCHRInfo.h"
#include "config/modKRXCHRUpdate.h"
#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "link/line_hand_over.h"
#include "link/default_image.h"
#include "link/module_serial.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config/shipped_files.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_lifecycle.h"
#include "config_window/modKRXFiling_window.h"
#include "editions/edition.h"
#include "idle_data/clsVehAdmin.h"
#include "idle_data/modIdleChart.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "link/modCommunication.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "rf/display/clsRFShow.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "server/modFTPFile.h"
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
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFileInfo>

namespace modKestrelOn {

namespace {

void trace(const char* text) { modErrorLog::Write_Scan_History_Log(QString::fromUtf8(text)); }

bool rf_edition() { return edition().RF_Display; }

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
            // A block not read was told by its read.
            if (Message_Status.Code != modRFProcess::Start_Check_Not_Read)
                Message_Status.Answer = modErrInfo::Show_Message(Message_Status.Code);
            Message_Status.Code = 0;
        } else {
            modRFProcess::Publish_Temp_Files();
            RFShow().Save_Vehicle_Status_List(1);
            // The RF display and its wireless tab have the line: the scan starts now.
            Message_Status.Code = line_hand_over::Hand_Over(line_hand_over::Scan_Start::Now);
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

    Startup_Completed = vb::True;
    Show_Pending_Message();
}

// The program's parameters, the window built among them: records, run-time controls, settings
// and client files, language, port set-up, default image.
void Init_Parameters(frmConfig& form) {
    form.App_Mode_Transfer = vb::False;
    Exit_Armed = vb::True;
    RF_Display_Activated = vb::False;
    App_Panel_Mode = vb::False;
    Build_Config_Window();
    modKestrelOn::Add_Interface_Menu_Item();
    modKestrelOn::Add_App_Download_Button();
    form.App_Mode_Panel_Shown = vb::False;
    form.fraAppMode->setVisible(false);
    form.Software_Version_Number = modKestrelOn::Version_To_Number(edition().Software_Version);

    form.Port_Check_Settings_Path = QDir(App_Folder).filePath(QStringLiteral("LinkProbe.ini"));
    Port_Reassign_Tool_Path = modShell::Sibling_Tool_Path(QStringLiteral("SlotShifter"));

    trace("Initialisation de paramètres de configuration");
    if (!modKRXFiling::Load_General_Files()) throw modKestrelOn::Program_End{1};
    Program_State = modKestrelOn::Default_App_State();
    modKRXCHRInfo::Load_Parameter_Descriptions();
    Server_Login = modFTPFile::Empty_Login();
    Active_FTP_Client = modFTPFile::Empty_Client_Settings();
    form.Bind_RF_Panel_Events();
    Startup_Completed = vb::False;
    if (rf_edition()) {
        VehAdmin().Init_Application();
        frmRFShow_().Setup_RFShow_Menu();
    }

    trace("Initialisation de paramètres de langages");
    LanguageProcess().Select_Language(1);  // French first; the saved language comes later

    trace("Initialisation de paramètres de communication USB");
    SetupComm().Initialize_General_Communication(&Module_Serial_Control(), 16);
    trace("Initialisation de paramètres de communication USB (continue)");
    CommunicationProcess().Load_MSComm(Module_Serial_Control());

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

    form.ReadStatus_Activated = vb::False;
    ::Commands_Enabled = vb::False;
    form.Brake_Frame_Shown = vb::False;
}

}  // namespace

void Run_Startup() {
    // Creating the window runs nothing; it is built with the program's parameters below.
    frmConfig& form = frmConfig_();
    Program_State.Initialising = vb::True;
    modCommunication::Attach_Comm_Control(Module_Serial_Control());
    modKestrelOn::Init_Edition_Options();

    // Another copy running: message 130, and the program ends before it touches its folders.
    if (modAPIFunctions::Count_Running_Instances(QStringLiteral("Kestrelon")) && Instance_Count > 1) {
        // No language is applied yet: the message speaks the language of the saved settings
        // (French, the default, when there are none), as the copy already running does.
        const bool french = QFileInfo(paths::app_file(QString::fromLatin1(modKRXFiling::Settings_File_Name))).isFile()
                                ? modKRXFiling::Read_General_Settings().Current_Language == 1
                                : modKestrelOn::Default_General_Settings().Current_Language == 1;
        vb::Err().Clear();  // a damaged file's error: the language read up to it is enough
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
    LanguageProcess().Select_Language(Program_Settings.Current_Language);
    form.Check_Unit_System_Menu(Program_Settings.Unit_System);
    if (rf_edition()) frmInfo2_().show_Server_Info2(3);
    cFormProcess().check_Enabling_Second_Delay(vb::False);

    trace("Charger des paramètres du module");
    CollectProcess().Show_Configuration(Current_Config.Config);
    cFormProcess().Activate_Idle_Time_Show(vb::False);

    trace("Initialisation des paramètres de communication USB");
    SetupComm().Restore_Port_Settings(Program_Settings);
    cFormProcess().Analyze_Climate_Keyless_Mode();
    FormCtrl1().Setup_Controls_KRXCHR(Program_State.Compact_View);
    // The view step hides the acquisition-mode box, which the general page shows: the page is
    // laid out after it, as a click on its tab does, so that the window opens with the controls
    // every later layout of the page (tab click, language change, download) shows.
    cFormProcess().Analyze_Config_Selection();
    cFormProcess().Update_RF_Application_View(vb::B(rf_edition()));
    if (SetupComm().COMM_ERROR_NUM > 0) SetupComm().COMM_ERROR_NUM = 0;
    form.Set_Full_View_Menu_Caption();
    Program_State.Initialising = vb::False;

    if (!rf_edition()) {
        // The configuration window is the main window, at the top left of the screen's work
        // area. Its start-up ends here: the web login window sizes its page from now on.
        form.Move(0, 0);
        form.Show(forms::vbModeless);
        form.Refresh();
        Startup_Completed = vb::True;
        Show_Pending_Message();
        return;
    }
    RF_Startup_Tail(form);
}

}  // namespace modKestrelOn
