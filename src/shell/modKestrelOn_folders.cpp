#include "shell/modKestrelOn_folders.h"

#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/modErrorLog.h"

#include <QDir>
#include <QFileInfo>

namespace modKestrelOn {

namespace {
const QString kFtp = QStringLiteral("FTP");

// File browsers hide the entries that a folder's ".hidden" file lists, one name per line:
// the stand-in for the hidden attribute of the "FTP" folder.
QString hidden_list_path() { return QDir(paths::app_folder()).filePath(QStringLiteral(".hidden")); }

void hide_ftp_folder() {
    QStringList names = textfile::read_lines(hidden_list_path()).value_or(QStringList());
    if (names.contains(kFtp)) return;
    names.append(kFtp);
    if (!textfile::write_lines(hidden_list_path(), names))
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Create_Data_Folders: ") + hidden_list_path());
}
}  // namespace

QStringList Data_Folder_Tree() {
    QStringList tree{paths::company_folder(), paths::app_folder()};
    for (const char* name : {"Data", "Databackup", "ExportData", "ConfigData", "Firmware", "Temp", "FTP"})
        tree.append(paths::sub_folder(QString::fromLatin1(name)));
    return tree;
}

QStringList Create_Data_Folders() {
    QStringList created;
    for (const QString& folder : Data_Folder_Tree()) {
        if (QFileInfo(folder).isDir()) continue;
        // mkpath: a root that does not exist yet (a fresh KESTRELON_ROOT) is made too, or no
        // folder of the tree would be.
        if (QDir().mkpath(folder)) created.append(folder);
    }
    if (QFileInfo(paths::sub_folder(kFtp)).isDir()) hide_ftp_folder();
    return created;
}

bool Is_FTP_Folder_Hidden() {
    const auto names = textfile::read_lines(hidden_list_path());
    return names && names->contains(kFtp);
}

}  // namespace modKestrelOn
