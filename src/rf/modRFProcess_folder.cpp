/*
 * Keeps the choice of the shared network folder and turns the chosen root into the paths the RF
 * code works with. Reading the choice file and both folder commands go through Set_Network_Folder,
 * which fills the derived paths in the setting and also updates two global file names. The
 * commands first ask for a root, then update the global Network_Folder, and then run the caller's
 * steps, so those steps find the new paths in place.
 */
#include "rf/modRFProcess_folder.h"

#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "shell/modErrInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace modRFProcess {

namespace {

// Puts the two fixed folder levels between root and relative; an empty relative gives the
// KestrelOn folder itself, without a trailing slash.
QString tree_path(const QString& root, const QString& relative) {
    return QDir(root).filePath(QStringLiteral("Brenmore Technologie/KestrelOn") +
                               (relative.isEmpty() ? QString() : QLatin1Char('/') + relative));
}

void run(const std::function<void()>& step) {
    if (step) step();
}

}  // namespace

QString Network_Folder_File_Path() {
    return QDir(paths::sub_folder(QStringLiteral("Temp"))).filePath(QString::fromLatin1(Network_Folder_File_Name));
}

// The result is returned and not stored in Network_Folder, yet the call to Set_Network_Folder
// already redirects the global scan-time and status-list paths when the root is not empty.
Network_Folder_Setting Read_Network_Folder_File() {
    Network_Folder_Setting s;
    const auto lines = textfile::read_lines(Network_Folder_File_Path());
    if (!lines) return s;
    if (!lines->isEmpty()) s.Root_Path = lines->at(0);
    if (lines->size() > 1) {
        try {
            s.Enabled = vb::B(vb::CBool_Text(lines->at(1)));
        } catch (const vb::VbError&) {
            s.Enabled = vb::False;
        }
    }
    Set_Network_Folder(s);
    return s;
}

bool Write_Network_Folder_File(const Network_Folder_Setting& setting) {
    if (setting.Root_Path.contains('\r') || setting.Root_Path.contains('\n')) return false;
    return textfile::write_lines(Network_Folder_File_Path(),
                                 {setting.Root_Path, vb::CStr_Bool(setting.Enabled != vb::False)});
}

void Set_Network_Folder(Network_Folder_Setting& setting) {
    setting.Valid = vb::B(!setting.Root_Path.isEmpty());
    // Without a root, only the two derived folders are cleared; the global scan-time and
    // status-list paths keep their last values.
    if (setting.Valid == vb::False) {
        setting.Temp_Path.clear();
        setting.Data_Path.clear();
        return;
    }
    setting.Temp_Path = tree_path(setting.Root_Path, QStringLiteral("Temp"));
    setting.Data_Path = tree_path(setting.Root_Path, QStringLiteral("Data"));
    Network_Scan_Time_File = QDir(setting.Temp_Path).filePath(QStringLiteral("KRX_scantime.dat"));
    Network_Status_List_File = QDir(setting.Temp_Path).filePath(QStringLiteral("KRX_vehstatuslist.dat"));
}

QString Choose_Network_Folder() {
    forms::CommonDialog dialog;
    dialog.setFilter(QStringLiteral("Tout (*.*)|*.*|Fichier DAT (*.dat)|*.dat"));
    dialog.setFilterIndex(1);
    dialog.setFileName(QString::fromLatin1(Network_Folder_File_Name));
    dialog.setInitDir(Network_Folder.Root_Path.isEmpty() ? paths::sub_folder(QStringLiteral("Temp"))
                                                         : Network_Folder.Root_Path);
    const bool chosen = dialog.ShowOpen();
    // Runs before the cancel test, so both outcomes restore the current folder.
    QDir::setCurrent(paths::app_folder());
    if (!chosen) return {};
    return QFileInfo(dialog.FileName()).absolutePath();
}

void Create_Backup_Tree(const QString& root) {
    if (root.isEmpty() || !QFileInfo(root).isDir()) return;
    const QDir dir(root);
    // Parents come before their children because mkdir creates a single level. Folders already
    // there are left alone, so a partly built tree can be completed by a second call. A failed
    // mkdir is not reported.
    for (const char* relative :
         {"Brenmore Technologie", "Brenmore Technologie/KestrelOn", "Brenmore Technologie/KestrelOn/Data",
          "Brenmore Technologie/KestrelOn/Databackup", "Brenmore Technologie/KestrelOn/ExportData",
          "Brenmore Technologie/KestrelOn/ConfigData", "Brenmore Technologie/KestrelOn/Firmware",
          "Brenmore Technologie/KestrelOn/Temp"}) {
        const QString name = QString::fromLatin1(relative);
        if (!QFileInfo(dir.filePath(name)).isDir()) dir.mkdir(name);
    }
}

bool Backup_Tree_Exists(const QString& root) {
    if (root.isEmpty()) return false;
    // These are the two folders Set_Network_Folder derives; the other folders of the tree are not
    // required.
    return QFileInfo(tree_path(root, QStringLiteral("Data"))).isDir() &&
           QFileInfo(tree_path(root, QStringLiteral("Temp"))).isDir();
}

void Create_Backup_Folder(const Backup_Folder_Steps& steps) {
    const QString root = Choose_Network_Folder();
    if (root.isEmpty()) return;  // cancelled: the previous choice stays as it was
    const QString file = Network_Folder_File_Path();
    // Done before Network_Folder is touched, so a file that cannot be removed leaves the setting
    // in memory as it was.
    if (QFileInfo::exists(file) && !QFile::remove(file)) return;
    Network_Folder.Enabled = vb::False;
    Network_Folder.Root_Path = root;
    Set_Network_Folder(Network_Folder);
    Create_Backup_Tree(root);
    run(steps.Publish_Idle_Files);
    run(steps.Publish_Temp_Files);
    Write_Network_Folder_File(Network_Folder);
    run(steps.Show_Source_Program_Status);
}

void Choose_Backup_Folder(const Backup_Folder_Steps& steps) {
    const QString root = Choose_Network_Folder();
    if (root.isEmpty()) return;
    // Tested before the setting changes, so a refused root leaves both Network_Folder and the
    // choice file alone.
    if (!Backup_Tree_Exists(root)) {
        Message_Status.Answer = modErrInfo::Show_Message(129);
        return;
    }
    Network_Folder.Root_Path = root;
    Set_Network_Folder(Network_Folder);
    Write_Network_Folder_File(Network_Folder);
    if (Network_Folder.Valid == vb::False) return;
    // Enabled still holds its earlier value here and decides the role: set, this program reads
    // from the network folder; clear, it publishes there.
    if (Network_Folder.Enabled != vb::False) {
        run(steps.Use_Network_Folder_Paths);
        run(steps.Show_Source_Program_Status);
    } else {
        run(steps.Publish_Idle_Files);
        run(steps.Publish_Temp_Files);
    }
}

}  // namespace modRFProcess
