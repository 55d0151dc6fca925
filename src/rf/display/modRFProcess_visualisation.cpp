// The RF display as a viewer of the fleet that a scanning program publishes in the network
// folder (modRFProcess_visualisation.h): the window's behaviour in that mode, driven by its
// timers and commands, the network folder lamp and the scan time panels.
#include "rf/display/modRFProcess_visualisation.h"

#include "config/config_window_port.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "link/modKestrelOn_status.h"
#include "platform/globals.h"
#include "rf/display/clsRFShow.h"
#include "rf/display/frmRFShow.h"
#include "rf/display/rf_captions.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"

#include <QFileInfo>

namespace {
// Whether the published status list existed at the last clock tick (starts "unknown" so that
// the first tick shows the source state).
int16_t g_source_published = -2;
// Puts back the -2, which equals neither result of vb::B, so the first tick after a reset counts
// as a change again.
const GlobalReset reset_visualisation([] { g_source_published = -2; });
}  // namespace

namespace modRFProcess {

namespace {

// Goes by the flag, not by the timer's state: Set_Visualisation_Mode enables tmrVehMonitor without
// setting the flag.
bool monitor_running() { return Vehicle_Monitoring != vb::False; }

// The RF display when it is loaded (nullptr otherwise: nothing to show).
frmRFShow* rf_display() { return forms::loaded_instance<frmRFShow>(); }

void set_lamp(int value) {
    if (frmRFShow* f = rf_display()) modKestrelOn::Set_Status_Lamp(*f->shpNetFdr, value);
}

}  // namespace

// Set_Panel_Text ignores a bar or panel that is not there, so both bars can be written in either
// mode.
void Show_Network_Folder_Name() {
    frmRFShow* f = rf_display();
    if (!f) return;
    f->Set_Panel_Text(3, 6, Network_Folder.Root_Path);
    f->Set_Panel_Text(1, 11, Network_Folder.Root_Path);
}

// Network_Folder.Enabled is read here but not set, so the caller settles it first, as
// Leave_Visualisation_Mode does. The paths and the configuration window's menu change even when
// the RF display is not loaded.
void Set_Visualisation_Mode(bool on) {
    // A viewer reads the fleet's files from the network folder, also when its last run
    // published (the start-up only takes the network paths when the last run viewed).
    if (on) Use_Network_Folder_Paths();
    Config_Window().Set_Create_Folder_Menu_Visible(!on);
    frmRFShow* f = rf_display();
    if (!f) return;
    // Bars 0 and 1 serve scanning, 2 and 3 viewing: with `on` true, bar 1 gets !on and hides, bar
    // 2 gets on and shows.
    for (int bar = 0; bar < 4; ++bar)
        if (f->staRFShow.exists(bar)) f->staRFShow(bar).setVisible(bar < 2 ? !on : on);
    if (f->mnuRFShow.exists(1)) f->mnuRFShow(1).setEnabled(!on);
    f->picNetFdrStat->setVisible(Network_Folder.Valid != vb::False);
    if (forms::Control* strip = f->find_control(QStringLiteral("picPanStatus"))) strip->setVisible(!on);
    f->mnuSimulation->setEnabled(on && Network_Folder.Enabled != vb::False && Network_Folder.Valid != vb::False);
    f->Set_Panel_Text(3, 5, Disable_String());
    f->tmrMonitoring->setEnabled(!on);
    f->tmrSimulationClock->setEnabled(on);
    // The ticks do nothing until Start_Vehicle_Monitoring sets the flag that Vehicle_Monitor_Tick
    // checks.
    f->tmrVehMonitor->setEnabled(on);
    Show_Network_Folder_Name();
}

// The flag is set before the window is looked for, so monitoring counts as running even without a
// loaded display. The two menu items are ticked as opposites: 1 for running, 0 for stopped.
void Start_Vehicle_Monitoring() {
    Vehicle_Monitoring = vb::True;
    frmRFShow* f = rf_display();
    if (!f) return;
    f->tmrVehMonitor->setEnabled(true);
    f->Set_Panel_Text(3, 5, Activate_String());
    f->mnuSimAction(1).setChecked(true);
    f->mnuSimAction(0).setChecked(false);
}

// Leaves Monitoring_Stopped_By_User alone: after a stop caused by a vanished list, the clock may
// start the monitor again once the list is back.
void Stop_Vehicle_Monitoring() {
    Vehicle_Monitoring = vb::False;
    if (frmRFShow* f = rf_display()) {
        f->tmrVehMonitor->setEnabled(false);
        f->Set_Panel_Text(3, 5, Disable_String());
        f->mnuSimAction(0).setChecked(true);
        f->mnuSimAction(1).setChecked(false);
    }
    Show_Source_Program_Status();
}

// Without a published list the scan text also falls back to status 0, since the last text shown no
// longer has a source.
void Show_Source_Program_Status() {
    frmRFShow* f = rf_display();
    if (!f) return;
    if (Network_Status_File_Exists()) {
        f->Set_Panel_Text(3, 4, Opened_Caption());
    } else {
        f->Set_Panel_Text(3, 4, Closed_Caption());
        f->Set_Panel_Text(3, 1, RF_Scan_Status_Message(0));
    }
}

// The state read stays in Network_Scan_Time, where the clock tick looks for Scan_Active. The
// message number counts only during an active scan: an inactive one with number 5 still shows
// status 0.
void Show_Network_Scan_Status() {
    Network_Scan_Time = Read_Scan_Time_File();
    if (frmRFShow* f = rf_display())
        f->Set_Panel_Text(3, 1,
                  RF_Scan_Status_Message(Network_Scan_Time.Scan_Active != vb::False ? Network_Scan_Time.Message_Number : 0));
}

// Judges by the Data folder, whereas the clock tick sets the same lamp by the Temp folder.
void Show_Network_Folder_Lamp() {
    frmRFShow* f = rf_display();
    if (!f) return;
    const bool reachable = Network_Folder.Valid != vb::False && QFileInfo(Network_Folder.Data_Path).isDir();
    modKestrelOn::Set_Status_Lamp(*f->shpNetFdr, reachable ? 1 : 0);
}

int16_t Load_Network_Status_List() { return RFShow().Load_Network_Status_List(); }

// Records the given state as the last one seen. After `true` with the list still there, the next
// tick finds no change and leaves the source panel alone; if the list has gone, it shows the
// closed caption.
void Reset_Source_Published(bool published) { g_source_published = vb::B(published); }

void Visualisation_Clock_Tick() {
    // The network lamp, and the monitor's automatic start.
    if (QFileInfo(Network_Folder.Temp_Path).isDir() && !Network_Folder.Temp_Path.isEmpty()) {
        set_lamp(1);
        // The list's presence is enough here; the starts further down also require an active scan.
        if (Network_Status_File_Exists() && !monitor_running() && Monitoring_Stopped_By_User == vb::False)
            Start_Vehicle_Monitoring();
    } else {
        set_lamp(0);
    }
    // Must come before the checks below, which use the Scan_Active value read here.
    Show_Network_Scan_Status();
    // The source program started or stopped publishing.
    const int16_t published = vb::B(Network_Status_File_Exists());
    // Acts on changes only: from -2 the first tick always enters, and later ticks enter just when
    // the list appears or disappears.
    if (published != g_source_published) {
        g_source_published = published;
        frmRFShow* f = rf_display();
        if (published != vb::False) {
            if (f) f->Set_Panel_Text(3, 4, Opened_Caption());
            if (Monitoring_Stopped_By_User == vb::False) {
                // Reads again now that the list has been seen, so the decision to start does not
                // rest on a state read before it.
                Show_Network_Scan_Status();
                if (Network_Scan_Time.Scan_Active != vb::False && !monitor_running()) Start_Vehicle_Monitoring();
            }
        } else if (f) {
            f->Set_Panel_Text(3, 4, Closed_Caption());
            f->Set_Panel_Text(3, 1, RF_Scan_Status_Message(0));
        }
    }
    // Not tied to a change of the list: covers a scan that becomes active while the list was
    // already published.
    if (Network_Status_File_Exists() && Network_Scan_Time.Scan_Active != vb::False && !monitor_running() &&
        Monitoring_Stopped_By_User == vb::False)
        Start_Vehicle_Monitoring();
}

// The load's result goes to Message_Status.Code without a message box here, so a failed load does
// not stop the monitor and the next tick tries again.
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
        // Blocks the automatic starts in Visualisation_Clock_Tick, which would otherwise undo the
        // user's stop at the next tick.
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

// The clock stops along with the monitor, as a further tick could start it again.
// Network_Folder.Enabled stays set, so the program still counts as viewing until
// Leave_Visualisation_Mode clears it.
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

}  // namespace modRFProcess

namespace modRFShow {

void Show_Scan_Times() {
    if (!forms::instance_exists<frmRFShow>()) return;
    frmRFShow& f = frmRFShow_();
    if (!f.is_loaded() || !f.staRFShow.exists(1)) return;
    forms::StatusBar& s = f.staRFShow(1);
    // Panels are numbered from 1, so writing panel 3 needs at least three of them.
    if (s.PanelCount() < 3) return;
    s.Panels(2).setText(Tools().SecondsToHours(RF_Scan_Times[0]));
    s.Panels(3).setText(Tools().SecondsToHours(RF_Scan_Times[1]));
}

}  // namespace modRFShow
