/*
 * Keeps the vehicle page in memory and moves it between the list file, the status list file and
 * the status bar. RFShow_Form_Init starts afresh: it reads the names with each status at 255, then
 * shows the two counts. Save_Vehicle_Status_List recounts from the statuses and publishes the
 * page, first locally and then on the network. Panel texts are dropped when the window is not
 * loaded, so the page works without it.
 */
#include "rf/clsRFShow.h"

#include "platform/runtime/vb.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "rf/frmRFShow.h"
#include "rf/modRFProcess_files.h"

#include <QFileInfo>

clsRFShow& RFShow() { return Singleton<clsRFShow>::get(); }
void Release_RFShow() { Singleton<clsRFShow>::release(); }

namespace {

void set_panel(int bar, int panel, const QString& text) {
    if (!forms::instance_exists<frmRFShow>()) return;
    frmRFShow& f = frmRFShow_();
    if (!f.is_loaded() || !f.staRFShow.exists(bar)) return;
    forms::StatusBar& s = f.staRFShow(bar);
    if (panel >= 1 && panel <= s.PanelCount()) s.Panels(panel).setText(text);
}

}  // namespace

int16_t clsRFShow::On_Site_Vehicles_Number() const {
    int16_t n = 0;
    for (uint8_t s : Listed_Page.Statuses)
        if (s != 255) ++n;
    return n;
}

int16_t clsRFShow::RF_Vehicles_Listing() {
    Listed_Page.Count = 0;
    Listed_Page.Names.clear();
    Listed_Page.Statuses.clear();
    const auto lines = textfile::read_lines(Vehicle_List_File);
    if (!lines || lines->isEmpty() || vb::Trim(lines->first()).isEmpty()) return 0;
    int16_t count = 0;
    try {
        // Val takes the leading number of the line; one too large for an Integer makes CInt raise,
        // and the page stays empty.
        count = vb::CInt(vb::Val(lines->first()));
    } catch (const vb::VbError&) {
        return 0;
    }
    Listed_Page.Count = count;
    for (int k = 0; k < count; ++k) {
        Listed_Page.Names << (k + 1 < lines->size() ? vb::Trim(lines->at(k + 1)) : QString());
        Listed_Page.Statuses << 255;
    }
    return count;
}

void clsRFShow::RF_Vehicles_Listing(int16_t nItems) {
    (void)nItems;
    if (Vehicle_List_File.isEmpty() || !QFileInfo(QFileInfo(Vehicle_List_File).path()).isDir()) return;
    QStringList lines{vb::Str(Listed_Page.Count)};
    for (int k = 0; k < Listed_Page.Count && k < Listed_Page.Names.size(); ++k) lines << Listed_Page.Names[k];
    (void)textfile::write_lines(Vehicle_List_File, lines);
}

void clsRFShow::RFShow_Form_Init() {
    Listed_Page = Vehicle_Page{};
    RF_Vehicles_Listing();
    Listed_Page.On_Site_Count = On_Site_Vehicles_Number();
    set_panel(1, 5, QString::number(Listed_Page.Count));
    set_panel(1, 6, QString::number(Listed_Page.On_Site_Count));
}

void clsRFShow::Save_Vehicle_Status_List(int32_t write) {
    if (write == 0) return;
    Listed_Page.On_Site_Count = On_Site_Vehicles_Number();
    const int16_t on_site =
        RF_Idle_Files_Updated != vb::False ? Listed_Page.On_Site_Count : Listed_Page.Previous_On_Site_Count;
    QStringList lines{QString::number(on_site), QString::number(Listed_Page.Count)};
    for (int k = 0; k < Listed_Page.Count && k < Listed_Page.Names.size(); ++k)
        lines << Listed_Page.Names[k] + ';' + QString::number(Listed_Page.Statuses.value(k, 255));
    const QString local = modRFProcess::Local_Status_List_File();
    // A failed local write stops here, so an outdated file is not copied to the network.
    if (!textfile::write_lines(local, lines)) return;
    set_panel(1, 6, QString::number(Listed_Page.On_Site_Count));
    if (Network_Folder.Valid != vb::False && QFileInfo(Network_Folder.Temp_Path).isDir())
        (void)modRFProcess::Copy_File_To_Folder(local, Network_Folder.Temp_Path);
}
