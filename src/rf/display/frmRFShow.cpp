#include "rf/display/frmRFShow.h"

#include "config/config_window_port.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "editions/edition.h"
#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/frmVehAdmin.h"
#include "idle_data/modDataProcess.h"
#include "link/clsSetupComm.h"
#include "link/modCommunication.h"
#include "link/modKestrelOn_status.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "platform/serial/port_map.h"
#include "platform/textfile.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "rf/display/clsRFShow.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "rf/display/modRFShow.h"
#include "rf/display/rf_captions.h"
#include "rf/engine/rf_server_port.h"
#include "shell/clsStartupRun.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modKestrelOn_exit.h"
#include "shell/modKestrelOn_startup.h"
#include "shell/tray_icon.h"
#include "shell/vehicle_text.h"
#include "texts/clsLanguageProcess.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSystemTrayIcon>
#include <algorithm>
#include <cmath>

using namespace forms;

namespace {

bool initialising() { return Program_State.Initialising != vb::False; }
bool connected() { return Program_State.Connected != vb::False; }
bool files_updating() { return RF_Files_Updating != vb::False; }
bool rf_edition() { return edition().RF_Display; }
bool visualisation() { return Network_Folder.Enabled != vb::False; }

void show_message(int number) {
    if (number > 0 && number != clsProcessNewExcel::Status_Save_Failed) Message_Status.Answer = modErrInfo::Show_Message(number);
}

void set_panel(frmRFShow& f, int bar, int panel, const QString& text) {
    if (!f.staRFShow.exists(bar)) return;
    StatusBar& s = f.staRFShow(bar);
    if (panel >= 1 && panel <= s.PanelCount()) s.Panels(panel).setText(text);
}

// Panel widths (twips) of the scanning bars 0/1 and the visualisation bars 2/3: each fits the
// longer of its French and English heading and the longest value it shows, in the bold 8.25
// point font. The last panel of each pair takes the rest of the width (the network folder).
const char* const Scan_Panel_Samples[11][3] = {
    {"En téléchargement -> serveur", "État balayage", "Scan status"},
    {"Cycle (MM:SS)", "00:00:00", ""},
    {"Balayage (MM:SS)", "Scan period (MM:SS)", "00:00:00"},
    {"Temps écoulé (s)", "Elapsed time (s)", "00:00:00"},
    {"Nbr. Véhicules", "Listed Vehicles", "0000"},
    {"Véhicules présent.", "Vehicles on site", "0000"},
    {"Connection USB", "USB connection", "Internet : Off"},
    {"Absence", "", ""},
    {"IGN activé", "IGN on", ""},
    {"IGN désactivé", "IGN off", ""},
    {"Dossier réseau", "Network Folder", ""}};
const char* const View_Panel_Samples[6][3] = {
    {"En téléchargement -> serveur", "État de balayage", "Scan status"},
    {"Nbr. Véhicules", "Listed Vehicles", "0000"},
    {"Véhicules présent.", "On site Vehicles", "0000"},
    {"Programme Source", "Source Program", "Fermé"},
    {"Visualisation", "Visualization", "Deactivated"},
    {"Dossier au réseau", "Network Folder", ""}};

}  // namespace

frmRFShow::frmRFShow() : Form("frmRFShow") {
    // The timer is the form's own member: it cannot outlive the form it calls.
    quit_wait_.setInterval(Quit_Wait_Poll_Ms);
    quit_wait_.callOnTimeout([this] {
        if (files_updating()) return;
        quit_wait_.stop();
        QApplication::restoreOverrideCursor();
        if (!is_loaded() || is_unloading()) return;  // the window went meanwhile (the exit ran)
        RF_Scan_Suspended = vb::True;
        RFShow_Menu_Select(0);
    });
}

frmRFShow::~frmRFShow() {
    if (quit_wait_.isActive()) QApplication::restoreOverrideCursor();
}

void frmRFShow::Form_Design() {
    setCaption(QString::fromUtf8("Surveillance de véhicules"));
    Move(1200, 900, 12000, 8400);
    setKeyPreview(true);

    auto item = [](MenuItem& m, const QString& caption) -> MenuItem& {
        m.setCaption(caption);
        return m;
    };
    item(mnuRFShow.create(0), QStringLiteral("Quitter"));
    item(mnuInternet.create(), QStringLiteral("Internet"));
    item(mnuNetLogin.create(0, mnuInternet), QStringLiteral("Nouvel utilisateur"));
    item(mnuCompilation.create(), QStringLiteral("Compilation")).setVisible(false);
    item(mnuCompilFrom.create(0, mnuCompilation), QString::fromUtf8("Écran"));
    item(mnuSorting.create(), QStringLiteral("Trier"));
    item(mnuSortMode.create(0, mnuSorting), QStringLiteral("Non trier"));
    item(mnuSimulation.create(), QStringLiteral("Visualisation"));
    item(mnuSimAction.create(0, mnuSimulation), QString::fromUtf8("Désactiver"));
    item(mnuSimAction.create(1, mnuSimulation), QStringLiteral("Activer"));
    item(mnuVehProcess.create(), QString::fromUtf8("Véhicule")).setVisible(false);
    item(mnuVehDelete.create(mnuVehProcess), QStringLiteral("Effacer"));
    item(mnuPopupSys.create(), QString::fromUtf8("Système")).setVisible(false);
    item(mnuSysAction.create(0, mnuPopupSys), QStringLiteral("&Restaurer"));

    // Elements made later copy the handlers of element 0.
    mnuRFShow(0).Click = [this](int Index) { mnuRFShow_Click(Index); };
    mnuNetLogin(0).Click = [this](int Index) { mnuNetLogin_Click(Index); };
    mnuCompilFrom(0).Click = [this](int Index) { mnuCompilFrom_Click(Index); };
    mnuSortMode(0).Click = [this](int Index) { mnuSortMode_Click(Index); };
    mnuSysAction(0).Click = [this](int Index) { mnuSysAction_Click(Index); };
    for (int i : {0, 1}) mnuSimAction(i).Click = [this](int Index) { mnuSimAction_Click(Index); };
    mnuVehDelete->Click = [this] { mnuVehDelete_Click(); };

    // Bars aligned to the bottom stack upwards in creation order: the values first, then their
    // headings, so that each heading stands above its value.
    for (int bar : {1, 0, 3, 2}) {
        StatusBar& s = staRFShow.create(bar);
        s.setAlign(2);
        s.setHeight(Design::Bar_Height);
        const int panels = bar < 2 ? 11 : 6;
        while (s.PanelCount() < panels) s.AddPanel();  // a new bar may come with one panel
        if (bar >= 2) s.setVisible(false);
    }

    // The grid's view and the design cell: a bordered label and its lamp.
    Design_Grid_View();
    Label& cell = lblVeh.create(0, &picGrid.get());
    cell.Move(Design::Cell_Left, Design::Cell_Top, Design::Cell_Width, Design::Cell_Height);
    cell.setBorderStyle(1);
    cell.setAlignment(2);
    cell.setBackStyle(1);
    cell.setBackColor(vbWhite);
    cell.setForeColor(vbBlack);
    cell.setFontBold(false);  // bold marks the selected vehicle
    cell.setCaption(QStringLiteral("0"));
    cell.setVisible(false);
    Shape& lamp = shpStatus.create(0, &picGrid.get());
    lamp.Move(Design::Lamp_Left, Design::Cell_Top, Design::Lamp_Size, Design::Lamp_Size);
    lamp.setShape(3);
    lamp.setFillStyle(0);
    lamp.setFillColor(vbWhite);
    lamp.setVisible(false);
    lblVeh(0).MouseDown = [this](int Index, int Button, int Shift, float X, float Y) {
        lblVeh_MouseDown(Index, Button, Shift, X, Y);
    };
    lblVeh(0).DblClick = [this](int Index) { lblVeh_DblClick(Index); };

    Label& hint = lblEmptyPage.create(&picGrid.get());  // over the empty grid, where the cells go
    hint.Move(Design::Cell_Left, Design::Cell_Top, 9000, 480);
    hint.setWordWrap(true);
    hint.setFontBold(false);
    hint.setVisible(false);

    ListBox& sorted = lstSortVeh.create();
    sorted.setSorted(true);
    sorted.setVisible(false);

    // Repeater lamps strip (the lamps themselves are made for the master's PAN count) and the
    // network folder box.
    PictureBox& strip = picPanStatus.create();
    strip.setBorderStyle(0);
    strip.Move(0, 0, 3000, 240);
    Shape& pan_lamp = shpPanStatus.create(0, &strip);
    pan_lamp.Move(30, 30, 165, 165);
    pan_lamp.setShape(3);
    pan_lamp.setFillStyle(0);
    pan_lamp.setFillColor(0xC0C0C0);
    pan_lamp.setVisible(false);
    Label& pan_label = lblPANStatus.create(0, &strip);
    pan_label.Move(245, 0, 500, 225);
    pan_label.setCaption(QStringLiteral("PAN1"));
    pan_label.setVisible(false);

    PictureBox& box = picNetFdrStat.create();
    box.setBorderStyle(0);
    box.Move(120, 120, 240, 230);
    Shape& net_lamp = shpNetFdr.create(picNetFdrStat);
    net_lamp.Move(20, 20, 180, 180);
    net_lamp.setShape(3);
    net_lamp.setFillStyle(0);
    net_lamp.setFillColor(0xC0C0C0);
    box.setVisible(false);

    Timer& watchdog = tmrMonitoring.create();
    watchdog.setInterval(60000);
    watchdog.setEnabled(false);
    watchdog.Tick = [this] { tmrMonitoring_Timer(); };
    Timer& clock = tmrSimulationClock.create();
    clock.setInterval(2000);
    clock.setEnabled(false);
    clock.Tick = [this] { tmrSimulationClock_Timer(); };
    Timer& monitor = tmrVehMonitor.create();
    monitor.setInterval(2000);
    monitor.setEnabled(false);
    monitor.Tick = [this] { tmrVehMonitor_Timer(); };
    Timer& devices = tmrDeviceWatch.create();
    devices.setInterval(1000);
    devices.setEnabled(false);
    devices.Tick = [this] { Poll_Serial_Devices(); };
    dlgCompile.create();
}

void frmRFShow::Form_Initialize() {}

void frmRFShow::Form_Load() {
    rf_captions::Caption_RF_Display(*this);
    Size_Status_Panels();
    set_panel(*this, 3, 5, LanguageProcess().DisableString);
    // In the editions without the RF display only the device events' trace lines remain.
    if (!rf_edition()) tmrDeviceWatch->setEnabled(true);
}

double frmRFShow::Panel_Sample_Width(int bar, int panel) {
    double widest = 900;
    for (int k = 0; k < 3; ++k) {
        const char* sample = bar < 2 ? Scan_Panel_Samples[panel - 1][k] : View_Panel_Samples[panel - 1][k];
        widest = std::max(widest, TextWidth(QString::fromUtf8(sample)) + 300);
    }
    return widest;
}

double frmRFShow::Status_Bars_Width() {
    double widest = 0;
    for (int bar = 0; bar < 4; ++bar) {
        double sum = 0;
        for (int p = 1; p <= staRFShow(bar).PanelCount(); ++p) sum += Panel_Sample_Width(bar, p);
        widest = std::max(widest, sum);
    }
    return widest + 60 + 120;  // the bar's own edges, the window's borders
}

void frmRFShow::Size_Status_Panels() {
    for (int bar = 0; bar < 4; ++bar) {
        StatusBar& s = staRFShow(bar);
        const int n = s.PanelCount();
        for (int p = 1; p <= n; ++p) s.Panels(p).setWidth(Panel_Sample_Width(bar, p));
        // The last panel (the network folder's name and lamp) takes the rest of the width.
        double used = 0;
        for (int p = 1; p < n; ++p) used += s.Panels(p).Width();
        s.Panels(n).setWidth(std::max(s.Panels(n).Width(), s.Width() - used - 60));  // the bar as wide as the window is now
    }
}

void frmRFShow::Update_Internet_Menu() {
    const QString missing = RF_Server().Missing_Server_Setting();
    const bool usable = missing.isEmpty();
    const bool french = LanguageProcess().LanguageID == 1;
    const QString why = usable ? QString()
                        : french ? QString::fromUtf8("Aucun serveur : le réglage %1 manque dans KRX_SERVER.ini").arg(missing)
                                 : QStringLiteral("No server: KRX_SERVER.ini has no %1 setting").arg(missing);
    mnuInternet->setEnabled(usable);
    // The menu bar draws a title with a drop-down from the drop-down's own state.
    if (QMenu* m = mnuInternet->submenu()) m->setEnabled(usable);
    mnuInternet->setToolTipText(why);
    if (staRFShow.exists(1) && staRFShow(1).PanelCount() >= 7) staRFShow(1).Panels(7).setToolTipText(why);
    if (!usable) return;
    const bool logged_in = RF_Server().Net_Login_Found();
    if (mnuNetLogin.exists(0)) mnuNetLogin(0).setEnabled(!logged_in);
    if (mnuNetLogin.exists(2)) mnuNetLogin(2).setEnabled(!RF_Server().Web_Login_Page().isEmpty());
}

void frmRFShow::Form_Activate() {
    if (!rf_edition()) return;
    Update_Internet_Menu();
    if (mnuNetLogin.exists(1))
        vb::Trap([&] { mnuNetLogin(1).setCaption(LanguageProcess().FTP_Login_Command(RF_Server().Net_Login_Found() ? 1 : 0)); });
    if (!tmrVehMonitor->Enabled()) set_panel(*this, 3, 5, LanguageProcess().DisableString);
    modRFShow::Show_Scan_Times();
    // The next visualisation clock tick shows the source program's state again.
    Source_Published = vb::B(!modRFProcess::Network_Status_File_Exists());
    modRFProcess::Reset_Source_Published(Source_Published != vb::False);
    Saved_Window_State = WindowState();
    Connect_Tray_Icon();
    Show_Empty_Page_Hint(RFShow().Listed_Page.Count == 0);  // in the language now in use
}

void frmRFShow::Show_Empty_Page_Hint(bool empty) {
    Label& hint = lblEmptyPage;
    hint.setCaption(LanguageProcess().LanguageID == 1
                        ? QString::fromUtf8("Aucun véhicule pour l'instant : chaque véhicule que le balayage "
                                            "entend vient s'ajouter ici. L'état du balayage est dans la barre du bas.")
                        : QStringLiteral("No vehicle yet: each vehicle the scan hears is added here. The scan's "
                                         "state is in the bar at the bottom."));
    hint.setVisible(empty);
}

void frmRFShow::Form_Click() {
    if (!rf_edition()) return;
    RFShow().Reset_Vehicles_Label_Color();
}

void frmRFShow::Form_KeyDown(int& KeyCode, int Shift) {
    if (!rf_edition()) return;
    if (KeyCode == 'F' && Shift == vbCtrlMask) Open_Search_Box();
}

void frmRFShow::Open_Search_Box() {
    frmInputBox& box = frmInputBox_();
    box.Centre_On(this);  // before it shows: no jump from another place
    box.Show(vbModeless, this);
}

void frmRFShow::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    if (Exit_Armed != vb::False) {
        Exit_Armed = vb::False;
        modKestrelOn::Exit_Application();
    }
}

void frmRFShow::Form_Unload(int& Cancel) {
    (void)Cancel;
    tmrMonitoring->setEnabled(false);
    tmrSimulationClock->setEnabled(false);
    tmrVehMonitor->setEnabled(false);
    tmrDeviceWatch->setEnabled(false);
    devices_seen_ = false;
    tray_connected_ = false;
}

void frmRFShow::Form_Resize() {
    if (!rf_edition()) return;
    if (WindowState() != vbMinimized) Size_Status_Panels();
    Place_Grid_View();
    RFShow().Place_Pans_Status_Frame();
    RFShow().Place_Network_Folder_Status_Frame();
    // Minimised, the window lives in the notification area only, when there is one with the
    // program's icon in it; without one it stays an ordinary minimised window (hidden, nothing
    // could bring it back). The state to restore stays the one before.
    if (WindowState() == vbMinimized) {
        if (tray::Shown_Icon() && QSystemTrayIcon::isSystemTrayAvailable()) Hide();
        return;
    }
    Saved_Window_State = WindowState();
}

void frmRFShow::Form_Paint() {
    if (!rf_edition()) return;
    Place_Grid_View();
    RFShow().Place_Pans_Status_Frame();
    RFShow().Place_Network_Folder_Status_Frame();
}

// ---- Menus ---------------------------------------------------------------------------------

void frmRFShow::Setup_RFShow_Menu() {
    vb::Trap([&] {
        for (int i = 1; i <= 6; ++i) {
            MenuItem& m = mnuRFShow.exists(i) ? mnuRFShow(i) : mnuRFShow.Load(i);
            m.setChecked(false);
            m.setEnabled(true);
            m.setVisible(true);
        }
        mnuRFShow(2).setEnabled(false);  // Excel: enabled by a selection

        for (int i = 1; i <= 2; ++i) {
            MenuItem& m = mnuSortMode.exists(i) ? mnuSortMode(i) : mnuSortMode.Load(i);
            m.setChecked(false);
            m.setEnabled(true);
            m.setVisible(true);
        }
        mnuSortMode(0).setChecked(true);

        // 1 log in or out; 2 the web login page; 3 the manual FTP window.
        for (int i = 1; i <= 3; ++i) {
            MenuItem& login = mnuNetLogin.exists(i) ? mnuNetLogin(i) : mnuNetLogin.Load(i);
            login.setChecked(false);
            login.setEnabled(true);
            login.setVisible(true);
        }

        for (int i = 1; i <= 2; ++i) {
            MenuItem& m = mnuSysAction.exists(i) ? mnuSysAction(i) : mnuSysAction.Load(i);
            m.setVisible(true);
        }
        mnuPopupSys->setVisible(false);
        mnuPopupSys->setEnabled(true);
        for (int i = 0; i <= 2; ++i) mnuSysAction(i).setEnabled(true);

        mnuSysAction(2).setChecked(StartupRun().Applications_Init());
        rf_captions::Caption_RF_Display(*this);
        // The Internet menu is usable when the settings name a server.
        Update_Internet_Menu();
        rf_captions::Show_Connection_State(*this);
    });
    // The look at the serial devices starts from what is plugged in now.
    devices_seen_ = false;
    Poll_Serial_Devices();
    tmrDeviceWatch->setEnabled(true);
}

void frmRFShow::Update_NetLogin_Status(vb::Integer flag) {
    const bool in = flag == vb::True;
    set_panel(*this, 1, 7, in ? LanguageProcess().NetConnected : LanguageProcess().NetDisconnected);
    if (mnuNetLogin.exists(1)) {
        vb::Trap([&] { mnuNetLogin(1).setCaption(LanguageProcess().FTP_Login_Command(in ? 1 : 0)); });
    }
    Update_Internet_Menu();
}

void frmRFShow::mnuRFShow_Click(int Index) {
    if (initialising()) return;
    if (files_updating()) {
        // The idle files are being written: the commands wait for the user to ask again, but
        // "Quitter" is kept and carried out once the update has ended (the exit would cut the
        // storing of the readings short).
        if (Index == 0) Quit_After_Files_Update();
        return;
    }
    RF_Scan_Suspended = vb::True;
    RFShow_Menu_Select(Index);
}

void frmRFShow::Quit_After_Files_Update() {
    if (quit_wait_.isActive()) return;
    modErrorLog::Write_Scan_History_Log(QStringLiteral("Quitter: après la mise à jour des fichiers"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    quit_wait_.start();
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
                SetupComm().Close_Communication();
                RF_Scan_Suspended = vb::False;
            } else {
                SetupComm().Auto_Connection();
                // Connected or not, the command holds nothing any more (a pause left set
                // would hold the scan that the watchdog starts later).
                RF_Scan_Suspended = vb::False;
                if (!connected()) break;
                // A viewer that gets a module becomes the scanning program.
                modRFProcess::Leave_Visualisation_Mode();
                RFShow().Reset_Vehicle_Status();
                RFPanel::Activating_RF_Wakeup_Scan();
            }
            break;
        case 2:  // The selected vehicle's idle file to a workbook.
            if (Program_State.Excel_Available != vb::False)
                show_message(Export_Vehicle_File(RFShow().File_Selected_To_Export()));
            else
                show_message(126);
            RF_Scan_Suspended = vb::False;
            break;
        case 3:  // The configuration window, through the access code.
            RF_Scan_Suspended = vb::True;
            show_message(RF_Server().Open_Access_Code_Panel());
            break;
        case 4:  // Every vehicle absent; the scan hears the fleet again.
            RFShow().Reset_Vehicle_Status();
            if (!visualisation()) {
                RFControlsSetup().Requiring_WKScan(vb::True);
                RF_Scan_Suspended = vb::False;
            }
            break;
        case 5:  // The selected vehicle's idle counters over the radio.
            if (connected()) {
                const int16_t code = Download_Selected_Counters();
                show_message(code == 0 ? 88 : code);
            }
            modCommunication::Reset_Transport_State();
            RFControlsSetup().Requiring_WKScan(vb::True);
            RF_Scan_Suspended = vb::False;
            break;
        case 6:  // Vehicle administration; its closing resumes the scan.
            RF_Scan_Suspended = vb::True;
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
    if (initialising() || files_updating()) return;
    const bool active = RFPanel::RF_Activity_Status();
    if (active) RF_Scan_Suspended = vb::True;
    if (Program_State.Excel_Available == vb::False)
        show_message(126);
    else
        Compilation_Command(Index);
    if (active) RF_Scan_Suspended = vb::False;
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
    if (initialising() || files_updating()) return;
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
        setWindowState(vbNormal);
        Config_Window().Hide_If_Loaded();
        Show();
        if (QWidget* w = window()) {
            w->raise();
            w->activateWindow();
        }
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
    (void)Index;
    if (!rf_edition() || initialising() || files_updating()) return;
    RFShow_Menu_Select(2);
}

// ---- Notification icon -------------------------------------------------------------------

void frmRFShow::Connect_Tray_Icon() {
    if (tray_connected_) return;
    QSystemTrayIcon* icon = tray::Shown_Icon();
    if (!icon) return;
    tray_connected_ = true;
    // The icon's right button opens the notification menu; its left click already restores.
    QObject::connect(icon, &QSystemTrayIcon::activated, window(), [](QSystemTrayIcon::ActivationReason reason) {
        if (!forms::instance_exists<frmRFShow>() || !frmRFShow_().is_loaded()) return;
        if (reason == QSystemTrayIcon::Context) frmRFShow_().Tray_Mouse_Message(517, 0);
        if (reason == QSystemTrayIcon::DoubleClick) frmRFShow_().Tray_Mouse_Message(515, 0);
    });
}

void frmRFShow::Tray_Mouse_Message(int message, int y) {
    if (Program_State.Closing != vb::False || !rf_edition()) return;
    switch (message) {
    case 514:
    case 515:
        if (!Visible() || WindowState() == vbMinimized) {
            setWindowState(Saved_Window_State);
            Config_Window().Hide_If_Loaded();
            Show();
            if (QWidget* w = window()) {
                w->raise();
                w->activateWindow();
            }
        }
        if (!RFControlsSetup().RF_WakeupScan_Status() && connected()) RFPanel::Activating_RF_Wakeup_Scan();
        break;
    case 517:
        if (y != 0) break;
        if (QWidget* w = window()) {
            w->raise();
            w->activateWindow();
        }
        PopupMenu(*mnuPopupSys);
        break;
    default:
        break;
    }
}

// ---- Timers ----------------------------------------------------------------------------------

void frmRFShow::tmrMonitoring_Timer() {
    modKestrelOn::Log_To_Interface(QStringLiteral("Monitoring WKScan"));
    if (RF_Watchdog_Enabled == vb::False) {
        tmrMonitoring->setEnabled(false);
        return;
    }
    if (!connected()) {
        SetupComm().Auto_Connection();
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Ouverture de la communication USB"));
    } else if (!RFPanel::RF_Activity_Status()) {
        RFPanel::Activating_RF_Wakeup_Scan();
    }
}

void frmRFShow::tmrSimulationClock_Timer() { modRFProcess::Visualisation_Clock_Tick(); }

void frmRFShow::tmrVehMonitor_Timer() {
    if (Vehicle_Monitoring == vb::False) return;
    if (modRFProcess::Network_Status_File_Exists())
        Message_Status.Code = RFShow().Load_Network_Status_List();
    else
        modRFProcess::Stop_Vehicle_Monitoring();
}

// ---- Serial devices ----------------------------------------------------------------------------

QSet<QString> frmRFShow::Present_Serial_Devices() {
    QSet<QString> present;
    const QStringList ports = kserial::port_paths();
    for (int i = 0; i < ports.size(); ++i)
        if (!ports[i].isEmpty() && QFileInfo::exists(ports[i])) present.insert(QStringLiteral("COM") + QString::number(i + 1));
    return present;
}

void frmRFShow::Poll_Serial_Devices() {
    const QSet<QString> now = Present_Serial_Devices();
    if (!devices_seen_) {
        known_devices_ = now;
        devices_seen_ = true;
        return;
    }
    const QSet<QString> gone = known_devices_ - now;
    const QSet<QString> came = now - known_devices_;
    known_devices_ = now;
    for (const QString& d : gone) SysInfo1_DeviceRemoveComplete(d);
    for (const QString& d : came) SysInfo1_DeviceArrival(d);
}

void frmRFShow::SysInfo1_DeviceArrival(const QString& device_name) {
    if (!rf_edition()) {
        modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceArrival"));
        return;
    }
    const bool ok = vb::Trap([&] {
        if (!SetupComm().Is_Current_Port(device_name)) return;
        if (visualisation()) {
            modRFProcess::Stop_Visualisation_Timers();
            return;
        }
        // Connected already (the device only came back): the connect command would disconnect.
        if (connected()) return;
        modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceArrival: Auto reconnection"));
        mnuRFShow_Click(1);
    });
    if (!ok) modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceArrival"));
}

void frmRFShow::SysInfo1_DeviceRemoveComplete(const QString& device_name) {
    if (!rf_edition()) {
        modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceRemoveComplete"));
        return;
    }
    if (files_updating() || !connected()) return;
    if (!SetupComm().Release_Port_If_Current(device_name)) return;
    vb::Trap([] { modErrorLog::Raise_USB_Cable_Error(1, QStringLiteral("SysInfo1_DeviceRemoveComplete")); },
             [] { modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceRemoveComplete")); });
    if (RF_Watchdog_Enabled == vb::False) show_message(92);
}

// ---- Search box ----------------------------------------------------------------------------

frmInputBox::frmInputBox() : Form("frmInputBox") {}

void frmInputBox::Form_Design() {
    setCaption(QString::fromUtf8("Recherche du véhicule"));
    setBorderStyle(3);
    setControlBox(false);
    setScaleWidth(4200);
    setScaleHeight(1500);
    lblMessage.create().Move(180, 150, 3840, 255);
    lblMessage->setCaption(QString::fromUtf8("Entrer votre numéro de véhicule"));
    txtInput.create().Move(180, 480, 3840, 300);
    cmdOK.create().Move(1020, 960, 1335, 375);
    cmdOK->setCaption(QStringLiteral("Rechercher"));
    cmdCancel.create().Move(2520, 960, 1335, 375);
    cmdCancel->setCaption(QStringLiteral("Annuler"));
    cmdOK->setDefault(true);      // Enter searches
    cmdCancel->setCancel(true);   // Escape closes the box
    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdCancel->Click = [this] { cmdCancel_Click(); };
}

void frmInputBox::Form_Load() {
    rf_captions::Caption_Vehicle_Search(*this);
    txtInput->setText(QString());
}

void frmInputBox::cmdOK_Click() {
    QString number = vb::Trim(txtInput->Text());
    Unload();
    // An entry that could not be a vehicle number is simply not on the page.
    if (!vehicle_text::Is_Valid_Vehicle_Number(number)) {
        if (RFShow().Shown_Page.Count > 0 || RFShow().Listed_Page.Count > 0)
            Message_Status.Answer = modErrInfo::Show_Message(87);
        return;
    }
    RFShow().Searching_Vehicle(number);
}

void frmInputBox::cmdCancel_Click() { Unload(); }

// ==== The grid view ============================================================================
//
// The grid view: the window above the status bars shows the part of the grid that
// fits, and scroll bars reach the rest.
//
// The grid is sized from the screen, not from the window (a maximised window shows it whole), so
// in a smaller window the cells of a large fleet lie past the window's bottom or right edge.
// The cells live on picGrid, which is as large as the cells in use; picGridView clips it to the
// window's free area, and vsbGrid / hsbGrid (in pixels) move picGrid under it.

namespace {

constexpr double Twips_Per_Pixel = 15;
constexpr double Bar_Thickness = 255;  // a scroll bar's width (vertical) or height (horizontal)

bool near(double a, double b) { return std::abs(a - b) < 1; }

void place(Control& c, double left, double top, double width, double height) {
    if (!near(c.Left(), left) || !near(c.Top(), top) || !near(c.Width(), width) || !near(c.Height(), height))
        c.Move(left, top, width, height);
}

// Sets the bar's range to 0..max pixels, keeping its value within it.
void set_range(ScrollBar& bar, int max, int page, int step) {
    const int value = std::clamp(bar.Value(), 0, std::max(0, max));
    if (bar.Max() != max) bar.setMax(max);
    if (bar.Value() != value) bar.setValue(value);
    if (bar.LargeChange() != std::max(1, page)) bar.setLargeChange(std::max(1, page));
    if (bar.SmallChange() != std::max(1, step)) bar.setSmallChange(std::max(1, step));
}

}  // namespace

void frmRFShow::Design_Grid_View() {
    PictureBox& view = picGridView.create();
    view.setBorderStyle(0);
    view.Move(0, 0, 12000, 6000);
    PictureBox& grid = picGrid.create(&view);
    grid.setBorderStyle(0);
    grid.Move(0, 0, 12000, 6000);
    ScrollBar& v = vsbGrid.create();
    v.setOrientation(0);
    v.setMin(0);
    v.setMax(0);
    v.setVisible(false);
    ScrollBar& h = hsbGrid.create();
    h.setOrientation(1);
    h.setMin(0);
    h.setMax(0);
    h.setVisible(false);
    v.Change = [this] { Grid_Scrolled(); };
    v.Scroll = [this] { Grid_Scrolled(); };
    h.Change = [this] { Grid_Scrolled(); };
    h.Scroll = [this] { Grid_Scrolled(); };
    // A click on the grid's background is a click on the window's background.
    view.Click = [this] { Form_Click(); };
    grid.Click = [this] { Form_Click(); };
}

void frmRFShow::Place_Grid_View() {
    if (!picGridView.exists() || WindowState() == vbMinimized) return;
    // The free area: the window's inside above the visible status bars.
    double bottom = ScaleHeight();
    for (int bar = 0; bar < 4; ++bar)
        if (staRFShow.exists(bar) && staRFShow(bar).Visible()) bottom = std::min(bottom, staRFShow(bar).Top());
    const double width = std::max(0.0, ScaleWidth()), height = std::max(0.0, bottom);
    const auto [grid_w, grid_h] = RFShow().Grid_Extent();
    // A bar takes room from the other direction, which may then need its own bar too.
    bool need_v = grid_h > height, need_h = grid_w > width;
    need_v = grid_h > height - (need_h ? Bar_Thickness : 0);
    need_h = grid_w > width - (need_v ? Bar_Thickness : 0);
    const double view_w = std::max(0.0, width - (need_v ? Bar_Thickness : 0));
    const double view_h = std::max(0.0, height - (need_h ? Bar_Thickness : 0));
    place(*picGridView, 0, 0, view_w, view_h);
    if (need_v) place(*vsbGrid, view_w, 0, Bar_Thickness, view_h);
    if (need_h) place(*hsbGrid, 0, view_h, view_w, Bar_Thickness);
    if (vsbGrid->Visible() != need_v) vsbGrid->setVisible(need_v);
    if (hsbGrid->Visible() != need_h) hsbGrid->setVisible(need_h);
    const int cell_w = static_cast<int>(RFShow().Cell_Width / Twips_Per_Pixel);
    const int cell_h = static_cast<int>(RFShow().Cell_Height / Twips_Per_Pixel);
    set_range(*vsbGrid, need_v ? static_cast<int>(std::ceil((grid_h - view_h) / Twips_Per_Pixel)) : 0,
              static_cast<int>(view_h / Twips_Per_Pixel), cell_h);
    set_range(*hsbGrid, need_h ? static_cast<int>(std::ceil((grid_w - view_w) / Twips_Per_Pixel)) : 0,
              static_cast<int>(view_w / Twips_Per_Pixel), cell_w);
    Grid_Scrolled();
}

void frmRFShow::Grid_Scrolled() {
    const auto [grid_w, grid_h] = RFShow().Grid_Extent();
    // picGrid covers the view at least, so that clicks on its background reach it everywhere.
    place(*picGrid, -hsbGrid->Value() * Twips_Per_Pixel, -vsbGrid->Value() * Twips_Per_Pixel,
          std::max(grid_w, picGridView->Width()), std::max(grid_h, picGridView->Height()));
}

void frmRFShow::Scroll_To_Cell(int i) {
    if (!lblVeh.exists(i)) return;
    Place_Grid_View();
    const Label& cell = lblVeh(i);
    auto bring = [](ScrollBar& bar, double start, double length, double view) {
        if (!bar.Visible()) return;
        const double shown_from = bar.Value() * Twips_Per_Pixel;
        double from = shown_from;
        if (start < shown_from) from = start;
        else if (start + length > shown_from + view) from = start + length - view;
        const int value = std::clamp(static_cast<int>(std::ceil(from / Twips_Per_Pixel)), 0, bar.Max());
        if (value != bar.Value()) bar.setValue(value);
    };
    bring(*vsbGrid, cell.Top() - RFShow().Origin_Y, cell.Height() + 2 * RFShow().Origin_Y, picGridView->Height());
    bring(*hsbGrid, cell.Left() - RFShow().Origin_X, RFShow().Cell_Width + RFShow().Origin_X, picGridView->Width());
    Grid_Scrolled();
}

// ==== The visualisation mode ===================================================================
//
// The display as a viewer of the fleet that a scanning program publishes in the network folder,
// the network folder lamp and the scan time panels (modRFProcess_visualisation.h): the window's
// own behaviour in that mode, driven by its timers and commands.

namespace {
// Whether the published status list existed at the last clock tick (starts "unknown" so that
// the first tick shows the source state).
int16_t g_source_published = -2;
const GlobalReset reset_visualisation([] { g_source_published = -2; });
}  // namespace

namespace modRFProcess {

namespace {

bool viewing() { return Network_Folder.Enabled != vb::False; }
bool monitor_running() { return Vehicle_Monitoring != vb::False; }

void set_lamp(int value) {
    if (!forms::instance_exists<frmRFShow>()) return;
    frmRFShow& f = frmRFShow_();
    if (f.is_loaded()) modKestrelOn::Set_Status_Lamp(*f.shpNetFdr, value);
}

// The RF display when it is loaded (nullptr otherwise: nothing to show).
frmRFShow* rf_display() {
    if (!forms::instance_exists<frmRFShow>()) return nullptr;
    frmRFShow& f = frmRFShow_();
    return f.is_loaded() ? &f : nullptr;
}

void set_panel(frmRFShow& f, int bar, int panel, const QString& text) {
    if (!f.staRFShow.exists(bar)) return;
    forms::StatusBar& s = f.staRFShow(bar);
    if (panel >= 1 && panel <= s.PanelCount()) s.Panels(panel).setText(text);
}

}  // namespace

void Show_Network_Folder_Name() {
    frmRFShow* f = rf_display();
    if (!f) return;
    set_panel(*f, 3, 6, Network_Folder.Root_Path);
    set_panel(*f, 1, 11, Network_Folder.Root_Path);
}

void Set_Visualisation_Mode(bool on) {
    // A viewer reads the fleet's files from the network folder, also when its last run
    // published (the start-up only takes the network paths when the last run viewed).
    if (on) Use_Network_Folder_Paths();
    Config_Window().Set_Create_Folder_Menu_Visible(!on);
    frmRFShow* f = rf_display();
    if (!f) return;
    for (int bar = 0; bar < 4; ++bar)
        if (f->staRFShow.exists(bar)) f->staRFShow(bar).setVisible(bar < 2 ? !on : on);
    if (f->mnuRFShow.exists(1)) f->mnuRFShow(1).setEnabled(!on);
    f->picNetFdrStat->setVisible(Network_Folder.Valid != vb::False);
    if (forms::Control* strip = f->find_control(QStringLiteral("picPanStatus"))) strip->setVisible(!on);
    f->mnuSimulation->setEnabled(on && Network_Folder.Enabled != vb::False && Network_Folder.Valid != vb::False);
    set_panel(*f, 3, 5, Disable_String());
    f->tmrMonitoring->setEnabled(!on);
    f->tmrSimulationClock->setEnabled(on);
    f->tmrVehMonitor->setEnabled(on);
    Show_Network_Folder_Name();
}

void Start_Vehicle_Monitoring() {
    Vehicle_Monitoring = vb::True;
    frmRFShow* f = rf_display();
    if (!f) return;
    f->tmrVehMonitor->setEnabled(true);
    set_panel(*f, 3, 5, Activate_String());
    f->mnuSimAction(1).setChecked(true);
    f->mnuSimAction(0).setChecked(false);
}

void Stop_Vehicle_Monitoring() {
    Vehicle_Monitoring = vb::False;
    if (frmRFShow* f = rf_display()) {
        f->tmrVehMonitor->setEnabled(false);
        set_panel(*f, 3, 5, Disable_String());
        f->mnuSimAction(0).setChecked(true);
        f->mnuSimAction(1).setChecked(false);
    }
    Show_Source_Program_Status();
}

void Show_Source_Program_Status() {
    frmRFShow* f = rf_display();
    if (!f) return;
    if (Network_Status_File_Exists()) {
        set_panel(*f, 3, 4, Opened_Caption());
    } else {
        set_panel(*f, 3, 4, Closed_Caption());
        set_panel(*f, 3, 1, RF_Scan_Status_Message(0));
    }
}

void Show_Network_Scan_Status() {
    Network_Scan_Time = Read_Scan_Time_File();
    if (frmRFShow* f = rf_display())
        set_panel(*f, 3, 1,
                  RF_Scan_Status_Message(Network_Scan_Time.Scan_Active != vb::False ? Network_Scan_Time.Message_Number : 0));
}

void Show_Network_Folder_Lamp() {
    frmRFShow* f = rf_display();
    if (!f) return;
    const bool reachable = Network_Folder.Valid != vb::False && QFileInfo(Network_Folder.Data_Path).isDir();
    modKestrelOn::Set_Status_Lamp(*f->shpNetFdr, reachable ? 1 : 0);
}

int16_t Load_Network_Status_List() { return RFShow().Load_Network_Status_List(); }

void Reset_Source_Published(bool published) { g_source_published = vb::B(published); }

void Visualisation_Clock_Tick() {
    // The network lamp, and the monitor's automatic start.
    if (QFileInfo(Network_Folder.Temp_Path).isDir() && !Network_Folder.Temp_Path.isEmpty()) {
        set_lamp(1);
        if (Network_Status_File_Exists() && !monitor_running() && Monitoring_Stopped_By_User == vb::False)
            Start_Vehicle_Monitoring();
    } else {
        set_lamp(0);
    }
    Show_Network_Scan_Status();
    // The source program started or stopped publishing.
    const int16_t published = vb::B(Network_Status_File_Exists());
    if (published != g_source_published) {
        g_source_published = published;
        frmRFShow* f = rf_display();
        if (published != vb::False) {
            if (f) set_panel(*f, 3, 4, Opened_Caption());
            if (Monitoring_Stopped_By_User == vb::False) {
                Show_Network_Scan_Status();
                if (Network_Scan_Time.Scan_Active != vb::False && !monitor_running()) Start_Vehicle_Monitoring();
            }
        } else if (f) {
            set_panel(*f, 3, 4, Closed_Caption());
            set_panel(*f, 3, 1, RF_Scan_Status_Message(0));
        }
    }
    if (Network_Status_File_Exists() && Network_Scan_Time.Scan_Active != vb::False && !monitor_running() &&
        Monitoring_Stopped_By_User == vb::False)
        Start_Vehicle_Monitoring();
}

void Vehicle_Monitor_Tick() {
    if (!monitor_running()) return;
    if (Network_Status_File_Exists())
        Message_Status.Code = Load_Network_Status_List();
    else
        Stop_Vehicle_Monitoring();
}

void Toggle_Vehicle_Monitoring() {
    if (monitor_running()) {
        Stop_Vehicle_Monitoring();
        Monitoring_Stopped_By_User = vb::True;
    } else if (Network_Status_File_Exists()) {
        Start_Vehicle_Monitoring();
    } else if (!Network_Folder.Root_Path.isEmpty() && QFileInfo(Network_Folder.Root_Path).isDir()) {
        Message_Status.Answer = modErrInfo::Show_Message(131);
        Show_Source_Program_Status();
    } else {
        Message_Status.Answer = modErrInfo::Show_Message(132);
    }
}

void Stop_Visualisation_Timers() {
    frmRFShow* f = rf_display();
    if (f) {
        f->tmrMonitoring->setEnabled(false);
        f->tmrSimulationClock->setEnabled(false);
    }
    Stop_Vehicle_Monitoring();
    if (f) {
        if (f->mnuRFShow.exists(1)) f->mnuRFShow(1).setEnabled(true);
        f->mnuSimulation->setEnabled(false);
    }
}

void Leave_Visualisation_Mode() {
    if (!viewing()) return;
    Network_Folder.Enabled = vb::False;
    Message_Status.Code = Check_RF_Network_At_Start();
    Set_Visualisation_Mode(false);
}

}  // namespace modRFProcess

namespace modRFShow {

void Show_Scan_Times() {
    if (!forms::instance_exists<frmRFShow>()) return;
    frmRFShow& f = frmRFShow_();
    if (!f.is_loaded() || !f.staRFShow.exists(1)) return;
    forms::StatusBar& s = f.staRFShow(1);
    if (s.PanelCount() < 3) return;
    s.Panels(2).setText(Tools().SecondsToHours(RF_Scan_Times[0]));
    s.Panels(3).setText(Tools().SecondsToHours(RF_Scan_Times[1]));
}

}  // namespace modRFShow
