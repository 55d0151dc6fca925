/*
 * Brings the RF display in line with the global network folder, scan and monitoring state. The
 * functions look up the form on each call and skip the drawing when it is not loaded, so they can
 * be called before the display opens. Bars 0 and 1 belong to the scanning mode, bars 2 and 3 to
 * visualisation, and Set_Visualisation_Mode switches between the pairs together with their timers.
 * Some functions also change global state, which happens whether or not there is a display.
 */
#include "rf/modRFProcess_visualisation.h"

#include "config_window/frmConfig.h"
#include "link/modKestrelOn_status.h"
#include "platform/runtime/vb.h"
#include "rf/frmRFShow.h"
#include "rf/modRFProcess_files.h"
#include "rf/rf_globals.h"
#include "shell/clsTools.h"
#include "texts/clsLanguageProcess.h"

#include <QFileInfo>

namespace modRFProcess {

namespace {

bool french() { return LanguageProcess().LanguageID == 1; }

// The RF display when it is loaded (nullptr otherwise: nothing to show).
frmRFShow* rf_display() {
    // Two separate tests are needed because an instance can exist without being loaded.
    if (!forms::instance_exists<frmRFShow>()) return nullptr;
    frmRFShow& f = frmRFShow_();
    return f.is_loaded() ? &f : nullptr;
}

// Panels are numbered from 1. A missing bar or a panel number out of range is ignored, so callers
// need no checks of their own.
void set_panel(frmRFShow& f, int bar, int panel, const QString& text) {
    if (!f.staRFShow.exists(bar)) return;
    forms::StatusBar& s = f.staRFShow(bar);
    if (panel >= 1 && panel <= s.PanelCount()) s.Panels(panel).setText(text);
}

}  // namespace

QString RF_Scan_Status_Message(int index) {
    static const char* const fr[5] = {"Arrêt", "En cours", "En attente", "En téléchargement -> serveur", "En pause"};
    static const char* const en[5] = {"Stop", "Scanning", "Waiting", "Uploading", "In break"};
    // The index can come from the scan time file, so it is checked before the array access; 5, for
    // example, gives an empty text.
    if (index < 0 || index > 4) return {};
    return QString::fromUtf8(french() ? fr[index] : en[index]);
}
QString Activate_String() { return french() ? QString::fromUtf8("Activé") : QStringLiteral("Activated"); }
QString Disable_String() { return french() ? QString::fromUtf8("Désactivé") : QStringLiteral("Deactivated"); }
QString Opened_Caption() { return french() ? QStringLiteral("Ouvert") : QStringLiteral("Opened"); }
QString Closed_Caption() { return french() ? QString::fromUtf8("Fermé") : QStringLiteral("Closed"); }

void Show_Network_Folder_Name() {
    frmRFShow* f = rf_display();
    if (!f) return;
    // Both bars are written because they belong to different modes and are not shown together; the
    // name is then right after a switch of mode.
    set_panel(*f, 3, 6, Network_Folder.Root_Path);
    set_panel(*f, 1, 11, Network_Folder.Root_Path);
}

void Set_Visualisation_Mode(bool on) {
    // Handled before the display lookup, since the configuration window can be loaded without the
    // RF display.
    if (frmConfig_().is_loaded() && frmConfig_().mnuCreateFdr.exists()) frmConfig_().mnuCreateFdr->setVisible(!on);
    frmRFShow* f = rf_display();
    if (!f) return;
    // With on true, bars 0 and 1 are hidden and bars 2 and 3 shown; with on false, the reverse.
    for (int bar = 0; bar < 4; ++bar)
        if (f->staRFShow.exists(bar)) f->staRFShow(bar).setVisible(bar < 2 ? !on : on);
    if (f->mnuRFShow.exists(1)) f->mnuRFShow(1).setEnabled(!on);
    f->picNetFdrStat->setVisible(Network_Folder.Valid != vb::False);
    // The simulation menu needs more than the mode: the folder must also be valid and Enabled,
    // meaning that this program reads from it.
    f->mnuSimulation->setEnabled(on && Network_Folder.Enabled != vb::False && Network_Folder.Valid != vb::False);
    set_panel(*f, 3, 5, Disable_String());
    f->tmrMonitoring->setEnabled(!on);
    f->tmrSimulationClock->setEnabled(on);
    f->tmrVehMonitor->setEnabled(on);
    Show_Network_Folder_Name();
}

void Start_Vehicle_Monitoring() {
    // Set before the display lookup, so monitoring counts as on even with no form to show it.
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
    // Outside the display test because this call makes the same test itself.
    Show_Source_Program_Status();
}

void Show_Source_Program_Status() {
    frmRFShow* f = rf_display();
    if (!f) return;
    // The status file stands for the source program being open. Without it, the scan status is
    // reset to the stop text as well; with it, panel 1 is left for Show_Network_Scan_Status to
    // fill.
    if (Network_Status_File_Exists()) {
        set_panel(*f, 3, 4, Opened_Caption());
    } else {
        set_panel(*f, 3, 4, Closed_Caption());
        set_panel(*f, 3, 1, RF_Scan_Status_Message(0));
    }
}

void Show_Network_Scan_Status() {
    // The global is refreshed even without a display. The stored message number counts only while
    // the scan is active: number 3 shows "Uploading" then, but "Stop" once Scan_Active is False.
    Network_Scan_Time = Read_Scan_Time_File();
    if (frmRFShow* f = rf_display())
        set_panel(*f, 3, 1,
                  RF_Scan_Status_Message(Network_Scan_Time.Scan_Active != vb::False ? Network_Scan_Time.Message_Number : 0));
}

void Show_Network_Folder_Lamp() {
    frmRFShow* f = rf_display();
    if (!f) return;
    // Valid tells only that a root was chosen, so the Data folder is looked up on disk to see
    // whether the share can be reached now.
    const bool reachable = Network_Folder.Valid != vb::False && QFileInfo(Network_Folder.Data_Path).isDir();
    modKestrelOn::Set_Status_Lamp(*f->shpNetFdr, reachable ? 1 : 0);
}

}  // namespace modRFProcess

namespace modRFShow {

void Show_Scan_Times() {
    if (!forms::instance_exists<frmRFShow>()) return;
    frmRFShow& f = frmRFShow_();
    if (!f.is_loaded() || !f.staRFShow.exists(1)) return;
    forms::StatusBar& s = f.staRFShow(1);
    // Panels 2 and 3 are filled together or not at all.
    if (s.PanelCount() < 3) return;
    s.Panels(2).setText(Tools().SecondsToHours(RF_Scan_Times[0]));
    s.Panels(3).setText(Tools().SecondsToHours(RF_Scan_Times[1]));
}

}  // namespace modRFShow
