// Which scanning program publishes into the network folder: the scanner file with its
// identity and heartbeat, the watch of another program's file, and the take-over of a folder
// whose publisher stopped.
#include "rf/modRFProcess_folder.h"

#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/modRFProcess_files.h"
#include "shell/modErrorLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modRFProcess {

namespace {

constexpr int Default_Beat_Ms = 5000;
// Three beats missed, with room for a slow share: the program behind the file has stopped.
constexpr int Default_Watch_Ms = 3 * Default_Beat_Ms + 1000;
// A scanner file is three short lines.
constexpr qint64 Scanner_File_Max_Bytes = 4096;

struct Owner_State {
    QString root;                                      // the folder the state is about
    Folder_Claim claim = Folder_Claim::Not_Publishing;
    qint64 beats = 0;                                  // this program's beat count
    QByteArray other;                                  // the other program's file as last seen
    int64_t other_since = 0;                           // when it last changed (tick)
};

Owner_State& state() {
    static Owner_State s;
    return s;
}

int g_beat_ms = Default_Beat_Ms;
int g_watch_ms = Default_Watch_Ms;

QPointer<QTimer>& beat_timer() {
    static QPointer<QTimer> t;
    return t;
}

void stop_beat() {
    if (beat_timer()) beat_timer()->stop();
}

const GlobalReset reset_owner([] {
    stop_beat();
    state() = Owner_State{};
    g_beat_ms = Default_Beat_Ms;
    g_watch_ms = Default_Watch_Ms;
});

void trace(const QString& text) { modErrorLog::Write_Scan_History_Log(text); }

QString token() {
    static const QString t = QString::number(QRandomGenerator::system()->generate64(), 16);
    return t;
}

bool publisher() { return Network_Folder.Valid != vb::False && Network_Folder.Enabled == vb::False; }

QByteArray scanner_content(qint64 beats) {
    QByteArray out;
    for (const QString& line :
         {Scanner_Identity(), QString::number(beats), vb::Format_Date(vb::Now(), QStringLiteral("yyyy-mm-dd hh:mm:ss"))})
        out += line.toUtf8() + "\r\n";
    return out;
}

std::optional<QByteArray> read_scanner_file(const QString& file) {
    if (!QFileInfo::exists(file)) return std::nullopt;
    return textfile::read_bytes(file, Scanner_File_Max_Bytes);
}

QString identity_of(const QByteArray& content) {
    const qsizetype end = content.indexOf('\r');
    return QString::fromUtf8(end < 0 ? content : content.left(end));
}

// The file names a process of this computer that no longer runs.
bool gone_from_this_computer(const QString& identity) {
    const QStringList parts = identity.split(QLatin1Char(';'));
    if (parts.size() < 3 || parts[0] != QSysInfo::machineHostName()) return false;
    bool ok = false;
    const qint64 pid = parts[1].toLongLong(&ok);
    if (!ok || pid <= 0 || pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Creates the file only when no entry of that name exists (a link planted there is refused,
// never followed); the whole content or no file.
bool create_exclusive(const QString& file, const QByteArray& content) {
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const char* p = content.constData();
    qint64 left = content.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) p += n, left -= n;
    }
    ok = ok && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(name.constData());
    return ok;
}

void beat();

void start_beat() {
    if (!beat_timer()) {
        beat_timer() = new QTimer(QCoreApplication::instance());
        QObject::connect(beat_timer(), &QTimer::timeout, [] { beat(); });
    }
    beat_timer()->start(g_beat_ms);
}

Folder_Claim become_ours(qint64 beats) {
    Owner_State& st = state();
    st.claim = Folder_Claim::Ours;
    st.beats = beats;
    st.other.clear();
    start_beat();
    return st.claim;
}

Folder_Claim become_taken(const QByteArray& seen) {
    Owner_State& st = state();
    if (st.claim != Folder_Claim::Taken || st.other != seen) {
        st.other = seen;
        st.other_since = kclock::tick_count();
    }
    st.claim = Folder_Claim::Taken;
    start_beat();
    return st.claim;
}

// Takes over a folder whose scanner file belongs to a stopped program.
bool take_over(const QString& file) {
    ::unlink(QFile::encodeName(file).constData());  // the entry itself, link or file
    if (!create_exclusive(file, scanner_content(1))) return false;
    trace(QStringLiteral("Dossier simulation repris: ") + Network_Folder.Root_Path);
    return true;
}

// Watches another program's file for a beat. True when it changed (that program is alive).
bool beats_within_watch(const QString& file, const QByteArray& seen) {
    int64_t last_look = kclock::tick_count();
    bool changed = false;
    kclock::wait_until(
        [&] {
            const int64_t now = kclock::tick_count();
            if (now - last_look < 200) return false;
            last_look = now;
            const auto again = read_scanner_file(file);
            changed = !again || *again != seen;
            return changed;
        },
        g_watch_ms);
    if (changed) {
        // Gone in the meantime: the other program has just released the folder.
        const auto again = read_scanner_file(file);
        if (!again) return false;
    }
    return changed;
}

void beat() {
    Owner_State& st = state();
    if (!publisher() || st.root != Network_Folder.Root_Path) {
        stop_beat();
        return;
    }
    const QString file = Scanner_File();
    const auto seen = read_scanner_file(file);
    if (st.claim == Folder_Claim::Ours) {
        if (seen && identity_of(*seen) != Scanner_Identity()) {
            // Another program took the folder over (this one looked stopped to it).
            become_taken(*seen);
            trace(QStringLiteral("Dossier simulation repris par un autre programme: ") + identity_of(*seen));
            return;
        }
        ++st.beats;
        if (!textfile::write_bytes(file, scanner_content(st.beats), textfile::Links::Replace))
            trace(QStringLiteral("KRX_scanner.dat non écrit: ") + file);
        return;
    }
    // The folder is another program's (or was out of reach): take it once that one stopped.
    if (!QFileInfo(Network_Folder.Temp_Path).isDir() || !Network_Tree_Safe()) return;
    bool free = false;
    if (!seen) {
        free = create_exclusive(file, scanner_content(1));
    } else if (identity_of(*seen) == Scanner_Identity()) {
        become_ours(st.beats);
        return;
    } else if (*seen != st.other) {
        become_taken(*seen);
        return;
    } else if (gone_from_this_computer(identity_of(*seen)) || kclock::tick_count() - st.other_since >= g_watch_ms) {
        free = take_over(file);
    }
    if (!free) return;
    become_ours(1);
    Publish_Temp_Files();
}

}  // namespace

int& Scanner_Beat_Ms() { return g_beat_ms; }
int& Scanner_Watch_Ms() { return g_watch_ms; }

QString Scanner_Identity() {
    return QSysInfo::machineHostName() + QLatin1Char(';') + QString::number(::getpid()) + QLatin1Char(';') + token();
}

QString Scanner_File() {
    if (Network_Folder.Valid == vb::False || Network_Folder.Temp_Path.isEmpty()) return {};
    return QDir(Network_Folder.Temp_Path).filePath(QString::fromLatin1(Scanner_File_Name));
}

bool Network_Tree_Safe() {
    if (Network_Folder.Root_Path.isEmpty()) return false;
    const QDir root(Network_Folder.Root_Path);
    for (const char* relative : {"Brenmore Technologie", "Brenmore Technologie/KestrelOn",
                                 "Brenmore Technologie/KestrelOn/Temp", "Brenmore Technologie/KestrelOn/Data"}) {
        struct stat st{};
        const QByteArray name = QFile::encodeName(root.filePath(QString::fromLatin1(relative)));
        if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) return false;
    }
    return true;
}

Folder_Claim Network_Folder_Claim() { return state().claim; }

Folder_Claim Claim_Network_Folder() {
    Owner_State& st = state();
    if (!publisher()) {
        if (st.claim == Folder_Claim::Ours) Release_Network_Folder();
        return Folder_Claim::Not_Publishing;
    }
    if (st.root != Network_Folder.Root_Path) {
        Release_Network_Folder();
        st.root = Network_Folder.Root_Path;
    }
    if (!QFileInfo(Network_Folder.Temp_Path).isDir() || !Network_Tree_Safe()) {
        if (!Network_Tree_Safe()) trace(QStringLiteral("Dossier simulation refusé (lien): ") + Network_Folder.Root_Path);
        st.claim = Folder_Claim::Unreachable;
        return st.claim;
    }
    const QString file = Scanner_File();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto seen = read_scanner_file(file);
        if (!seen) {
            if (create_exclusive(file, scanner_content(1))) return become_ours(1);
            if (QFileInfo::exists(file)) continue;  // another program created it just now
            trace(QStringLiteral("KRX_scanner.dat non écrit: ") + file);
            st.claim = Folder_Claim::Unreachable;
            return st.claim;
        }
        const QString identity = identity_of(*seen);
        if (identity == Scanner_Identity()) return become_ours(std::max<qint64>(st.beats, 1));
        if (!gone_from_this_computer(identity) && beats_within_watch(file, *seen)) {
            trace(QStringLiteral("Dossier simulation utilisé par un autre programme: ") + identity);
            return become_taken(read_scanner_file(file).value_or(*seen));
        }
        if (read_scanner_file(file) == seen && take_over(file)) return become_ours(1);
    }
    return become_taken(read_scanner_file(file).value_or(QByteArray()));
}

bool Network_Folder_Ours() {
    if (!publisher()) return false;
    const Owner_State& st = state();
    if (st.root == Network_Folder.Root_Path) {
        if (st.claim == Folder_Claim::Ours) return true;
        if (st.claim == Folder_Claim::Taken) return false;  // the beat watches the other program
    }
    return Claim_Network_Folder() == Folder_Claim::Ours;
}

void Release_Network_Folder() {
    Owner_State& st = state();
    stop_beat();
    if (st.claim == Folder_Claim::Ours && !st.root.isEmpty()) {
        const QString file = QDir(st.root).filePath(QStringLiteral("Brenmore Technologie/KestrelOn/Temp/") +
                                                    QString::fromLatin1(Scanner_File_Name));
        const auto seen = read_scanner_file(file);
        if (seen && identity_of(*seen) == Scanner_Identity()) QFile::remove(file);
    }
    st = Owner_State{};
}

}  // namespace modRFProcess
