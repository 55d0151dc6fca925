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
#include "rf/modRFProcess_start_checks.h"
#include "rf/modRFProcess_visualisation.h"
#include "rf/modRFSubs.h"
#include "rf/rf_vehicle_text.h"
#include "shell/modErrorLog.h"

#include <QFileInfo>
#include <QHash>

namespace rfdisplay {

namespace {

QHash<int, int> g_display_lamps;
const GlobalReset reset_hooks([] { g_display_lamps.clear(); });

void set_panel(int bar, int panel, const QString& text) {
    if (!forms::instance_exists<frmRFShow>()) return;
    frmRFShow& f = frmRFShow_();
    if (!f.is_loaded() || !f.staRFShow.exists(bar)) return;
    forms::StatusBar& s = f.staRFShow(bar);
    if (panel >= 1 && panel <= s.PanelCount()) s.Panels(panel).setText(text);
}

int find_vehicle(const Vehicle_Page& page, const QString& name) {
    for (int i = 0; i < page.Count && i < page.Names.size(); ++i)
        if (QString::compare(page.Names[i], name, Qt::CaseInsensitive) == 0) return i;
    return page.Count;
}

bool in_list(forms::Control* list, const QString& name) {
    auto* l = dynamic_cast<forms::ListControl*>(list);
    if (!l) return false;
    for (int i = 0; i < l->ListCount(); ++i)
        if (QString::compare(vb::Trim(l->List(i)), name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

void Show_Scan_Status_Message(int index) { set_panel(1, 1, modRFProcess::RF_Scan_Status_Message(index)); }

void Show_Elapsed(const QString& text) { set_panel(1, 4, text); }

void Set_Display_Repeater_Lamp(int element, int state) { g_display_lamps[element] = state; }

int Display_Repeater_Lamp(int element) { return g_display_lamps.value(element, -1); }

void Tranfert_Vehicle_Number_nd_Status_V1(const QString& vehNam, uint8_t& vehSta) {
    if (!rfvehicle::Is_Safe_Vehicle_Number(vehNam)) return;
    Vehicle_Page& page = RFShow().Listed_Page;
    const int i = find_vehicle(page, vehNam);
    if (i < page.Count) {
        page.Statuses[i] = vehSta;
    } else {
        while (page.Names.size() > page.Count) page.Names.removeLast();
        while (page.Statuses.size() > page.Count) page.Statuses.removeLast();
        page.Names << vehNam;
        page.Statuses << vehSta;
        ++page.Count;
    }
    RFShow().Save_Vehicle_Status_List(1);
}

void Reset_Vehicle_Status() {
    for (uint8_t& s : RFShow().Listed_Page.Statuses) s = 255;
}

void Update_Vehicles_Status() {
    Vehicle_Page& page = RFShow().Listed_Page;
    const RFPanel::Panel_Controls& c = RFPanel::Controls();
    for (int i = 0; i < page.Count && i < page.Names.size(); ++i)
        if (!in_list(c.lstVehicles, page.Names[i]) && !in_list(c.lstSleepVehicles, page.Names[i])) page.Statuses[i] = 255;
    RFShow().Save_Vehicle_Status_List(1);
}

QString Vehicles_List_To_Rescan(int16_t& nVehs) {
    const Vehicle_Page& page = RFShow().Listed_Page;
    QString out;
    nVehs = 0;
    for (int i = 0; i < page.Count && i < page.Names.size(); ++i) {
        if (page.Statuses.value(i, 255) != 255) continue;
        // Names from a hand-edited list file are checked like names from the air.
        if (!rfvehicle::Is_Safe_Vehicle_Number(page.Names[i])) continue;
        out += page.Names[i] + ';';
        ++nVehs;
    }
    return out;
}

void Rename_Vehicle_Number(const QString& oldName, const QString& NewName) {
    if (!rfvehicle::Is_Safe_Vehicle_Number(NewName)) return;
    Vehicle_Page& page = RFShow().Listed_Page;
    const int i = find_vehicle(page, oldName);
    if (i < page.Count && i < page.Names.size()) page.Names[i] = NewName;
}

void Clear_Scanned_Vehicles_Number() {
    Vehicle_Page& page = RFShow().Listed_Page;
    page.Previous_On_Site_Count = page.On_Site_Count;
    page.On_Site_Count = 0;
}

void Write_Vehicle_List() { RFShow().RF_Vehicles_Listing(1); }

void Publish_Scan_Time_File(int16_t period, bool active, int message) {
    if (Network_Folder.Valid == vb::False || Network_Folder.Enabled != vb::False) return;
    const QString local = modRFProcess::Local_Temp_File(QStringLiteral("KRX_scantime.dat"));
    const QStringList lines{vb::Str(period), active ? QStringLiteral("True") : QStringLiteral("False"), vb::Str(message)};
    if (!textfile::write_lines(local, lines)) return;
    if (QFileInfo(Network_Folder.Temp_Path).isDir()) (void)modRFProcess::Copy_File_To_Folder(local, Network_Folder.Temp_Path);
}

void Copy_To_Network_Data(const QString& file) {
    if (Network_Folder.Valid == vb::False || Network_Folder.Enabled != vb::False) return;
    if (!QFileInfo(Network_Folder.Data_Path).isDir()) return;
    (void)modRFProcess::Copy_File_To_Folder(file, Network_Folder.Data_Path);
}

void Restore_Master_PAN_Address() {
    if (Program_State.Connected == vb::False) return;
    const RF_Block module = DULoad().Download_RF_Block();
    if (!modRFSubs::RF_Address_Differs(module, Saved_Master_RF_Block)) return;
    Module_RF_Block = Saved_Master_RF_Block;
    DULoad().Upload_RF_Block(Module_RF_Block);
    Current_Config.RF = Module_RF_Block;
    modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Do_Wakeup_Scan - Erreur: Adresse PAN maître changée!"));
}

bool Net_Login_Found() { return false; }

bool Upload_File(const QString& file) {
    (void)file;
    return false;
}

}  // namespace rfdisplay
