// The RF side's folder predicates, below the files and the network folder: whether a folder is
// the local Data or Temp folder, whether a backup root's tree is the local installation, whether
// a file lies in the local Data folder, whether a folder is one of the network tree's. Every
// comparison resolves links and bind mounts.
#include "rf/engine/modRFProcess_folder.h"

#include "config/rf_globals.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace modRFProcess {

namespace {

// The path with every existing part resolved through links (the canonical path of the
// deepest existing folder, followed by the parts that do not exist yet).
QString resolved_path(const QString& path) {
    QString p = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    QStringList rest;
    for (;;) {
        const QFileInfo info(p);
        if (info.exists()) {
            QString c = info.canonicalFilePath();
            if (c.isEmpty()) c = p;
            for (const QString& part : rest) c += QLatin1Char('/') + part;
            return QDir::cleanPath(c);
        }
        const int slash = p.lastIndexOf(QLatin1Char('/'));
        if (slash < 0) return QDir::cleanPath(path);
        rest.prepend(p.mid(slash + 1));
        p = slash == 0 ? QStringLiteral("/") : p.left(slash);
        if (slash == 0 && rest.first().isEmpty()) return QDir::cleanPath(path);
    }
}

// Same folder: the same resolved path, or (both existing) the same device and inode, which
// also catches bind mounts of one folder at two places.
bool same_folder(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    if (resolved_path(a) == resolved_path(b)) return true;
    struct stat sa{}, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0) return false;
    if (::stat(QFile::encodeName(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// `file` (resolved through links, the file itself included) lies directly in `folder`.
bool file_in_folder(const QString& file, const QString& folder) {
    return same_folder(QFileInfo(resolved_path(file)).path(), folder);
}

}  // namespace

bool Is_Local_Folder(const QString& folder) {
    return same_folder(folder, paths::sub_folder(QStringLiteral("Data"))) ||
           same_folder(folder, paths::sub_folder(QStringLiteral("Temp")));
}

bool Is_Local_Idle_File(const QString& file) {
    if (file.isEmpty() || !file_in_folder(file, paths::sub_folder(QStringLiteral("Data")))) return false;
    if (Network_Folder.Valid != vb::False && file_in_folder(file, Network_Folder.Data_Path)) return false;
    return true;
}

bool Is_Local_Backup_Root(const QString& root) {
    if (root.isEmpty()) return false;
    return Is_Local_Folder(QDir(root).filePath(QStringLiteral("Brenmore Technologie/KestrelOn/Data"))) ||
           Is_Local_Folder(QDir(root).filePath(QStringLiteral("Brenmore Technologie/KestrelOn/Temp")));
}

bool Is_Network_Tree_Folder(const QString& folder) {
    if (Network_Folder.Valid == vb::False || folder.isEmpty()) return false;
    return same_folder(folder, Network_Folder.Temp_Path) || same_folder(folder, Network_Folder.Data_Path) ||
           QDir::cleanPath(folder) == QDir::cleanPath(Network_Folder.Temp_Path) ||
           QDir::cleanPath(folder) == QDir::cleanPath(Network_Folder.Data_Path);
}

}  // namespace modRFProcess
