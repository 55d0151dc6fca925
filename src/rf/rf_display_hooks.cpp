/*
 * Passes requests about the RF display, its vehicle page and the network folder on to the code
 * that carries them out. Panel texts go through set_panel, which drops them while the display is
 * not loaded; vehicle calls go straight to the RFShow() page. No state is kept here: the scan
 * message number is handed to modRFProcess, and this has to happen before the scan time file is
 * published.
 */
#include "rf/rf_display_hooks.h"

#include "config/program_records.h"
#include "link/clsDULoad.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/clsRFShow.h"
#include "rf/frmRFShow.h"
#include "rf/modRFProcess_files.h"
#include "rf/modRFProcess_folder.h"
#include "rf/modRFProcess_start_checks.h"
#include "rf/modRFProcess_visualisation.h"
#include "rf/modRFSubs.h"
#include "shell/vehicle_text.h"
#include "shell/modErrorLog.h"

#include <QFileInfo>

namespace rfdisplay {

namespace {

// Panels count from 1, so 0 or a number above PanelCount is ignored, as is a bar the window does
// not have. The existence test stands before frmRFShow_(), which would otherwise create the window
// just to show a text.
void set_panel(int bar, int panel, const QString& text) {
    if (!forms::instance_exists<frmRFShow>()) return;
    frmRFShow& f = frmRFShow_();
    if (!f.is_loaded() || !f.staRFShow.exists(bar)) return;
    forms::StatusBar& s = f.staRFShow(bar);
    if (panel >= 1 && panel <= s.PanelCount()) s.Panels(panel).setText(text);
}

}  // namespace

void Show_Scan_Status_Message(int index) {
    // The number is stored even when no display is loaded, as set_panel then returns without
    // effect.
    modRFProcess::Set_Scan_Message_Number(index);
    set_panel(1, 1, modRFProcess::RF_Scan_Status_Message(index));
}

void Show_Elapsed(const QString& text) { set_panel(1, 4, text); }


void Tranfert_Vehicle_Number_nd_Status_V1(const QString& vehNam, uint8_t& vehSta) {
    RFShow().Tranfert_Vehicle_Number_nd_Status_V1(vehNam, vehSta);
}

void Reset_Vehicle_Status() { RFShow().Reset_Vehicle_Status(); }

void Update_Vehicles_Status() { RFShow().Update_Vehicles_Status(); }

QString Vehicles_List_To_Rescan(int16_t& nVehs) { return RFShow().Vehicles_List_To_Rescan(nVehs); }

void Rename_Vehicle_Number(const QString& oldName, const QString& NewName) {
    RFShow().Rename_Vehicle_Number(oldName, NewName);
}

void Clear_Scanned_Vehicles_Number() { RFShow().Clear_Scanned_Vehicles_Number(); }

void Write_Vehicle_List() { RFShow().RF_Vehicles_Listing(1); }

void Publish_Scan_Time_File(int16_t period, bool active, int message) {
    (void)period;
    (void)active;
    // The published file takes the scan's own period and running state.
    modRFProcess::Set_Scan_Message_Number(message);
    modRFProcess::Publish_Scan_Time_File();
}

void Copy_To_Network_Data(const QString& file) {
    // Enabled is the visualisation flag, so a program that views the folder stops here, as does
    // one without a root.
    if (Network_Folder.Valid == vb::False || Network_Folder.Enabled != vb::False) return;
    // Tested on each call, because a network folder can disappear while the program runs; the copy
    // is then skipped without a log entry.
    if (!QFileInfo(Network_Folder.Data_Path).isDir()) return;
    // Another scanning program holding the folder is no failure: this one does not publish.
    if (!modRFProcess::Network_Folder_Ours()) return;
    // Any result other than 0 is a failed copy. It goes into the log and the caller is not told.
    if (modRFProcess::Copy_To_Network_Data(file) != 0)
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Save_Idle_Data_File: ") + Network_Folder.Data_Path);
}

void Restore_Master_PAN_Address() { modRFSubs::Restore_Master_PAN_Address(); }

}  // namespace rfdisplay
