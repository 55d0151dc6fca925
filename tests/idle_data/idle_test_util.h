#pragma once
// Helpers of the idle data tests: files written byte for byte as the formats lay them out
// (never by the program's own writer), and the paths of the program's folders.
#include "platform/paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <csignal>
#include <sys/resource.h>

namespace idletest {

inline QString data_file(const QString& name) {
    QDir().mkpath(paths::sub_folder("Data"));
    return QDir(paths::sub_folder("Data")).filePath(name);
}

// Writes the bytes as they are.
inline void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write fixture");
    f.write(bytes);
}

inline QByteArray bytes_of(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Windows-1252 bytes of the record header (É = C9, Ê = CA).
inline QByteArray record_header() {
    return QByteArray("VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC D\xC9LAI;ARR\xCAT;EN MARCHE;VERSION");
}
inline QByteArray table_header() {
    return QByteArray("VEHICULE") + QByteArray(8, ' ') + "DATE" + QByteArray(15, ' ') + "NORMAL" + QByteArray(10, ' ') +
           "TOTAL" + QByteArray(7, ' ') + "AVEC D\xC9LAI" + QByteArray(7, ' ') + "ARR\xCAT" + QByteArray(10, ' ') +
           "EN MARCHE";
}
// A table data line: seven fields each followed by three blanks.
inline QByteArray table_line(const QByteArray& vehicle, const QByteArray& date, const QList<QByteArray>& counters) {
    QByteArray l = vehicle + "   " + date + "   ";
    for (const QByteArray& c : counters) l += c + "   ";
    return l;
}
inline QByteArray crlf(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines) out += l + "\r\n";
    return out;
}

// A disk that takes no file longer than `limit` bytes while the scope lasts (the process's file
// size limit; it holds for root too): writing a bigger file fails as on a full disk.
class Disk_Full_Scope {
public:
    explicit Disk_Full_Scope(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = saved_;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~Disk_Full_Scope() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }
    Disk_Full_Scope(const Disk_Full_Scope&) = delete;
    Disk_Full_Scope& operator=(const Disk_Full_Scope&) = delete;

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

}  // namespace idletest
