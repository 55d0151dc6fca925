/*
 * Fills the program folder with the shipped files it lacks and returns the names copied; an empty
 * list can also mean that the source folder is absent or the target could not be created.
 */
#include "config/shipped_files.h"

#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace shipped_files {

QStringList Install_Missing_Shipped_Files() {
    QStringList installed;
    const QDir source(paths::shipped_data_folder());
    if (!source.exists()) return installed;
    const QDir target(paths::app_folder());
    if (!target.exists() && !QDir().mkpath(target.path())) return installed;
    for (const QFileInfo& file : source.entryInfoList(QDir::Files, QDir::Name)) {
        const QString destination = target.filePath(file.fileName());
        if (QFileInfo::exists(destination)) continue;
        const auto bytes = textfile::read_bytes(file.filePath());
        // A file that cannot be read or written is passed over without stopping the others, and
        // its name stays off the list.
        if (bytes && textfile::write_bytes(destination, *bytes)) installed << file.fileName();
    }
    return installed;
}

}  // namespace shipped_files
