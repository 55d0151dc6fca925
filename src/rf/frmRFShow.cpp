/*
 * Builds the RF main window and turns menu clicks, timer ticks and the adapter's arrival into
 * calls on the link, the scan and the visualisation code. Form_Design makes the fixed controls,
 * and Setup_RFShow_Menu needs them before it can add the remaining menu elements. The handlers
 * decide from shared flags such as Program_State and Network_Folder. A quit from the notification
 * menu and a reconnection on arrival both pass through mnuRFShow_Click, so its guards hold for
 * them too.
 */
#include "rf/frmRFShow.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsSetupComm.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/modRFProcess_files.h"
#include "rf/modRFProcess_visualisation.h"
#include "shell/clsStartupRun.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_exit.h"
#include "shell/modKestrelOn_startup.h"
#include "shell/tray_icon.h"

#include <QSystemTrayIcon>

using namespace forms;

namespace {

// Compared with vb::False rather than with a true value, so that any other value counts as set.
bool initialising() { return Program_State.Initialising != vb::False; }
bool connected() { return Program_State.Connected != vb::False; }

}  // namespace

frmRFShow::frmRFShow() : Form("frmRFShow") {}

void frmRFShow::Form_Design() {
    setCaption(QStringLiteral("Kestrelon II RF"));
    Move(1200, 900, 12000, 8400);

    auto item = [](MenuItem& m, const QString& caption) -> MenuItem& {
        m.setCaption(caption);
        return m;
    };
    item(mnuRFShow.create(0), QStringLiteral("Quitter"));
    item(mnuInternet.create(), QStringLiteral("Internet"));
    item(mnuNetLogin.create(0, mnuInternet), QStringLiteral("Nouvel utilisateur"));
    item(mnuCompilation.create(), QStringLiteral("Compilation"));
    item(mnuCompilFrom.create(0, mnuCompilation), QString::fromUtf8("Écran"));
    item(mnuSorting.create(), QStringLiteral("Trier"));
    item(mnuSortMode.create(0, mnuSorting), QStringLiteral("Non trier"));
    item(mnuSimulation.create(), QStringLiteral("Simulation"));
    item(mnuSimAction.create(0, mnuSimulation), QString::fromUtf8("Désactiver"));
    item(mnuSimAction.create(1, mnuSimulation), QStringLiteral("Activer"));
    item(mnuVehProcess.create(), QStringLiteral("Véhicule")).setVisible(false);
    item(mnuVehDelete.create(mnuVehProcess), QStringLiteral("Effacer"));
    item(mnuPopupSys.create(), QStringLiteral("Système")).setVisible(false);
    item(mnuSysAction.create(0, mnuPopupSys), QStringLiteral("&Restaurer"));

    mnuRFShow(0).Click = [this](int Index) { mnuRFShow_Click(Index); };
    mnuSysAction(0).Click = [this](int Index) { mnuSysAction_Click(Index); };
    for (int i : {0, 1}) mnuSimAction(i).Click = [this](int Index) { mnuSimAction_Click(Index); };

    // Four bars at the bottom: headings and values of the scanning program, then of the
    // visualisation mode (shown only in that mode).
    const int panels[4] = {11, 11, 6, 6};
    for (int bar = 0; bar < 4; ++bar) {
        StatusBar& s = staRFShow.create(bar);
        s.setAlign(2);
        s.setHeight(255);
        for (int p = 0; p < panels[bar]; ++p) s.AddPanel();
        if (bar >= 2) s.setVisible(false);
    }

    picNetFdrStat.create().Move(120, 120, 400, 400);
    Shape& lamp = shpNetFdr.create(picNetFdrStat);
    lamp.Move(60, 60, 240, 240);

    // The three timers are wired but left disabled: no tick arrives until other code enables them,
    // so creating the window starts no scan or monitoring.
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
    dlgCompile.create();
}

void frmRFShow::Setup_RFShow_Menu() {
    const QString commands[7] = {QStringLiteral("Quitter"),        QStringLiteral("Connecter"),
                                 QStringLiteral("Excel"),          QStringLiteral("Programmation"),
                                 QStringLiteral("RAZ"),            QString::fromUtf8("Téléc. Ralenti"),
                                 QString::fromUtf8("Gestion Véh.")};
    // Element 0 comes from Form_Design with its caption, so the loops here start at 1. An element
    // that exists already is reused, so a second call resets it instead of loading it twice.
    for (int i = 1; i <= 6; ++i) {
        MenuItem& m = mnuRFShow.exists(i) ? mnuRFShow(i) : mnuRFShow.Load(i);
        m.setCaption(commands[i]);
        m.setChecked(false);
        m.setEnabled(true);
        m.setVisible(true);
    }
    mnuRFShow(2).setEnabled(false);  // Excel: enabled by a selection

    const QString sort_modes[3] = {QStringLiteral("Non trier"), QStringLiteral("Nom"), QString::fromUtf8("État")};
    for (int i = 1; i <= 2; ++i) {
        MenuItem& m = mnuSortMode.exists(i) ? mnuSortMode(i) : mnuSortMode.Load(i);
        m.setCaption(sort_modes[i]);
        m.setChecked(false);
        m.setEnabled(true);
        m.setVisible(true);
    }
    mnuSortMode(0).setChecked(true);

    MenuItem& login = mnuNetLogin.exists(1) ? mnuNetLogin(1) : mnuNetLogin.Load(1);
    login.setCaption(QStringLiteral("Ouverture de session"));
    login.setChecked(false);
    login.setEnabled(true);
    login.setVisible(true);

    const QString sys[3] = {QStringLiteral("&Restaurer"), QStringLiteral("&Quitter"), QString::fromUtf8("&Démarrage")};
    for (int i = 1; i <= 2; ++i) {
        MenuItem& m = mnuSysAction.exists(i) ? mnuSysAction(i) : mnuSysAction.Load(i);
        m.setCaption(sys[i]);
        m.setVisible(true);
    }
    mnuPopupSys->setVisible(false);
    mnuPopupSys->setEnabled(true);
    for (int i = 0; i <= 2; ++i) mnuSysAction(i).setEnabled(true);

    mnuInternet->setEnabled(false);
    mnuSysAction(2).setChecked(StartupRun().Applications_Init());
}

void frmRFShow::Restore_From_Tray() {
    // Once closing has begun the window must not come back, nor a scan start during the exit.
    if (Program_State.Closing != vb::False) return;
    setWindowState(Saved_Window_State);
    if (frmConfig_().is_loaded()) frmConfig_().Hide();
    Show();
    if (QWidget* w = window()) {
        w->raise();
        w->activateWindow();
    }
    if (!RFPanel::RF_Activity_Status() && connected()) RFPanel::Activating_RF_Wakeup_Scan();
}

void frmRFShow::mnuRFShow_Click(int Index) {
    // Quit is dropped here like the other commands, without a message, during start-up and while
    // the RF files are being updated.
    if (initialising() || RF_Files_Updating != vb::False) return;
    switch (Index) {
    case 0:  // Quit: the close request runs the exit sequence.
        // Stopped before Unload so that neither the watchdog nor the monitor fires while the exit
        // sequence runs.
        tmrVehMonitor->setEnabled(false);
        tmrMonitoring->setEnabled(false);
        Unload();
        break;
    case 1:  // Connect or disconnect.
        if (connected()) {
            SetupComm().Close_Communication();
            // The hold on RF activity does not outlive the link: a suspension set before the
            // disconnection must not block the next connection.
            RF_Scan_Suspended = vb::False;
        } else {
            SetupComm().Auto_Connection();
            if (connected()) {
                RF_Scan_Suspended = vb::False;
                // A viewer that gets a module becomes the scanning program.
                modRFProcess::Leave_Visualisation_Mode();
                RFPanel::Activating_RF_Wakeup_Scan();
            }
        }
        break;
    default:
        // The fleet commands join with the vehicle page.
        break;
    }
}

void frmRFShow::mnuSysAction_Click(int Index) {
    if (initialising()) return;
    switch (Index) {
    case 0:
        setWindowState(vbNormal);
        if (frmConfig_().is_loaded()) frmConfig_().Hide();
        Show();
        break;
    case 1:
        mnuRFShow_Click(0);
        break;
    case 2: {
        MenuItem& entry = mnuSysAction(2);
        // The tick is flipped first and its new state passed on: an unticked entry becomes ticked
        // and asks for the start with the session to be switched on.
        entry.setChecked(!entry.Checked());
        StartupRun().Activate_Startup_Run(entry.Checked());
        break;
    }
    default:
        break;
    }
}

void frmRFShow::tmrMonitoring_Timer() {
    // Code that clears the flag need not touch the timer: it stops itself at its next tick, up to
    // 60 s later, and then stays off until enabled again.
    if (RF_Watchdog_Enabled == vb::False) {
        tmrMonitoring->setEnabled(false);
        return;
    }
    // One tick either tries the link or starts the scan. If a tick connects the module, the scan
    // starts from here at the next one, 60 s later, unless an RF activity is running by then.
    if (!connected()) {
        SetupComm().Auto_Connection();
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Ouverture de la communication USB"));
    } else if (!RFPanel::RF_Activity_Status()) {
        RFPanel::Activating_RF_Wakeup_Scan();
    }
}

void frmRFShow::tmrSimulationClock_Timer() { modRFProcess::Visualisation_Clock_Tick(); }

void frmRFShow::tmrVehMonitor_Timer() { modRFProcess::Vehicle_Monitor_Tick(); }

void frmRFShow::mnuSimAction_Click(int Index) {
    (void)Index;
    if (initialising()) return;
    if (Network_Folder.Enabled != vb::False) modRFProcess::Toggle_Vehicle_Monitoring();
}

void frmRFShow::SysInfo1_DeviceArrival(const QString& device_name) {
    if (!SetupComm().Is_Current_Port(device_name)) return;
    // A viewer is not reconnected by itself: its timers stop, and Connect in the menu ends the
    // visualisation mode once a module is connected.
    if (Network_Folder.Enabled != vb::False) {
        modRFProcess::Stop_Visualisation_Timers();
        return;
    }
    modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceArrival: Auto reconnection"));
    mnuRFShow_Click(1);
}

void frmRFShow::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    // Cleared before the call, so that a further close request raised during the exit finds the
    // flag off and does not start the sequence again. Cancel is left alone: this handler never
    // refuses the close.
    if (Exit_Armed != vb::False) {
        Exit_Armed = vb::False;
        modKestrelOn::Exit_Application();
    }
}

void frmRFShow::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Covers the ways of closing that bypass the quit command, and stops the simulation clock as
    // well, so that no tick reaches a window being unloaded.
    tmrMonitoring->setEnabled(false);
    tmrSimulationClock->setEnabled(false);
    tmrVehMonitor->setEnabled(false);
}

void frmRFShow::Form_Resize() {
    // Minimised, the window lives in the notification area only, when there is one with the
    // program's icon in it; without one it stays an ordinary minimised window (hidden, nothing
    // could bring it back). The state to restore stays the one before.
    if (WindowState() == vbMinimized) {
        if (tray::Shown_Icon() && QSystemTrayIcon::isSystemTrayAvailable()) Hide();
        return;
    }
    // Not reached when minimised, so vbMinimized is never stored. A maximised window stores that
    // state, minimising it returns above, and Restore_From_Tray then sets it maximised again.
    Saved_Window_State = WindowState();
}
