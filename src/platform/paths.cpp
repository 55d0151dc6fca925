/*
 * Works out each path afresh per call from the environment and Qt's folders, creating nothing on
 * disk.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace paths {

QString program_root() {
    const QByteArray env = qgetenv("KESTRELON_ROOT");
    if (!env.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(env));
    return QDir::homePath();
}

QString company_folder() { return QDir(program_root()).filePath("Brenmore Technologie"); }

QString app_folder() { return QDir(company_folder()).filePath("KestrelOn"); }

// filePath returns an absolute name unchanged, so name must be relative to stay under
// app_folder().
QString sub_folder(const QString& name) { return QDir(app_folder()).filePath(name); }

QString app_file(const QString& name) { return QDir(app_folder()).filePath(name); }

QString executable_folder() {
    // applicationDirPath needs the application object; before it exists the working directory
    // stands in.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString shipped_data_folder() {
    const QByteArray env = qgetenv("KESTRELON_DATA");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    const QString beside = QDir(executable_folder()).filePath("data");
    if (QFileInfo(beside).isDir()) return beside;
    // Returned without a check that it exists, and the ".." stays in the path.
    return QDir(executable_folder()).filePath("../data");
}

}  // namespace paths
