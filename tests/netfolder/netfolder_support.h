#pragma once
// Helpers of the network folder tests: the local program tree and a snapshot of its files.
#include "platform/paths.h"
#include "platform/textfile.h"
#include "support/test_env.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QString>

namespace netfolder_test {

// The program tree below a root, as the backup folder holds it too.
inline const QString kTree = QStringLiteral("Brenmore Technologie/KestrelOn");

inline void Make_Local_Tree() {
    QDir().mkpath(paths::sub_folder("Temp"));
    QDir().mkpath(paths::sub_folder("Data"));
}
inline QString Local_Temp(const QString& name) { return QDir(paths::sub_folder("Temp")).filePath(name); }
inline QString Local_Data(const QString& name) { return QDir(paths::sub_folder("Data")).filePath(name); }

// Every file of the local Data and Temp folders with its content (trace logs left out).
inline QMap<QString, QByteArray> Local_Files() {
    QMap<QString, QByteArray> files;
    for (const char* folder : {"Data", "Temp"}) {
        QDirIterator it(paths::sub_folder(folder), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.endsWith(".log")) continue;
            files.insert(f, textfile::read_bytes(f).value_or("<unreadable>"));
        }
    }
    return files;
}

}  // namespace netfolder_test
