// Which scanning program publishes into the network folder: the scanner file with its
// identity and heartbeat, the watch of another program's file, and the take-over of a folder
// whose publisher stopped.
#include "rf/engine/modRFProcess_folder.h"

#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_files.h"
#include "shell/modErrorLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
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
    bool unreplaceable_traced = false;                 // a folder under the name, said once
};

Owner_State& state() {
    static Owner_State s;
    return s;
}

int g_beat_ms = Default_Beat_Ms;
int g_watch_ms = Default_Watch_Ms;
// Set once the exit has released the folder: nothing claims it again in this run.
bool g_closed = false;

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
    g_closed = false;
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

// What stands under the scanner file's name.
struct Look {
    enum Kind {
        Missing,  // nothing
        Foreign,  // no scanner file: a folder, a link, a pipe, a device, a file of another shape
        Scanner,  // a scanner file: its identity and heartbeat
    } kind = Missing;
    QByteArray content;  // of a scanner file
    bool operator==(const Look&) const = default;
};

// A scanner file: at most Scanner_File_Max_Bytes of text, two or three lines: the identity
// (computer;process;token), the beat count, and the beat's date and time when given.
bool scanner_shape(const QByteArray& content) {
    if (content.isEmpty() || content.size() > Scanner_File_Max_Bytes) return false;
    for (const char c : content)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(content);
    if (utf8.hasError()) return false;
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.size() < 2 || lines.size() > 3) return false;
    static const QRegularExpression identity(QStringLiteral("^[^;\\s][^;]*;[0-9]{1,10};[^;\\s]+$"));
    static const QRegularExpression count(QStringLiteral("^[0-9]{1,18}$"));
    static const QRegularExpression when(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$"));
    return identity.match(lines[0]).hasMatch() && count.match(lines[1]).hasMatch() &&
           (lines.size() < 3 || when.match(lines[2]).hasMatch());
}

Look look_at(const QString& file) {
    struct stat st{};
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0) return {errno == ENOENT ? Look::Missing : Look::Foreign, {}};
    if (!S_ISREG(st.st_mode)) return {Look::Foreign, {}};
    // Read within its limit: a padded file is never loaded whole.
    const auto content = textfile::read_bytes(file, Scanner_File_Max_Bytes);
    if (!content) {
        // Gone between the look and the read: released.
        if (::lstat(QFile::encodeName(file).constData(), &st) != 0 && errno == ENOENT) return {Look::Missing, {}};
        return {Look::Foreign, {}};
    }
    if (!scanner_shape(*content)) return {Look::Foreign, {}};
    return {Look::Scanner, *content};
}

QString identity_of(const QByteArray& content) {
    const qsizetype end = content.indexOf('\r');
    return QString::fromUtf8(end < 0 ? content.left(content.indexOf('\n')) : content.left(end));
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

// Creates the file only when nothing stands under its name (a link planted there is refused,
// never followed); a reader finds no file or the whole of it.
bool create_exclusive(const QString& file, const QByteArray& content) { return textfile::create_new_file(file, content); }

void beat();

void start_beat() {
    if (g_closed) return;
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

// Takes over a folder whose scanner file belongs to a stopped program, or whose scanner file's
// name holds something else (which no scanning program beats).
bool take_over(const QString& file) {
    ::unlink(QFile::encodeName(file).constData());  // the entry itself, link or file
    if (!create_exclusive(file, scanner_content(1))) return false;
    trace(QStringLiteral("Dossier simulation repris: ") + Network_Folder.Root_Path);
    return true;
}

// Something that is no scanner file stands under the name: it is replaced. False when it
// cannot be (a folder there): the folder cannot be published into.
bool replace_foreign(const QString& file) {
    Owner_State& st = state();
    // Every publishing step asks again: what cannot be replaced is said once.
    if (!st.unreplaceable_traced) trace(QStringLiteral("KRX_scanner.dat n'est pas un fichier de scanneur: ") + file);
    if (take_over(file)) return true;
    if (!st.unreplaceable_traced) trace(QStringLiteral("KRX_scanner.dat non remplacé: ") + file);
    st.unreplaceable_traced = true;
    return false;
}

// The folder has just been taken over from a stopped program: its files give way to this
// program's, as when the folder is first chosen.
void publish_after_take_over() {
    Publish_Idle_Files();
    Publish_Temp_Files();
    Publish_Client_File();
}

// Watches another program's file for a beat. True when it beat (that program is alive);
// false when it kept still for the watch, went away or became something else.
bool beats_within_watch(const QString& file, const QByteArray& seen) {
    int64_t last_look = kclock::tick_count();
    bool beat = false;
    kclock::wait_until(
        [&] {
            const int64_t now = kclock::tick_count();
            if (now - last_look < 200) return false;
            last_look = now;
            const Look again = look_at(file);
            if (again.kind != Look::Scanner) return true;  // released, or no scanner file now
            beat = again.content != seen;
            return beat;
        },
        g_watch_ms);
    return beat;
}

void beat() {
    Owner_State& st = state();
    if (g_closed || !publisher() || st.root != Network_Folder.Root_Path) {
        stop_beat();
        return;
    }
    const QString file = Scanner_File();
    const Look seen = look_at(file);
    if (st.claim == Folder_Claim::Ours) {
        if (seen.kind == Look::Scanner && identity_of(seen.content) != Scanner_Identity()) {
            // Another program took the folder over (this one looked stopped to it).
            become_taken(seen.content);
            trace(QStringLiteral("Dossier simulation repris par un autre programme: ") + identity_of(seen.content));
            return;
        }
        ++st.beats;
        if (!textfile::write_bytes(file, scanner_content(st.beats)))
            trace(QStringLiteral("KRX_scanner.dat non écrit: ") + file);
        return;
    }
    // The folder is another program's (or was out of reach): take it once that one stopped.
    if (!QFileInfo(Network_Folder.Temp_Path).isDir() || !Network_Tree_Safe()) return;
    bool free = false;
    if (seen.kind == Look::Missing) {
        free = create_exclusive(file, scanner_content(1));
    } else if (seen.kind == Look::Foreign) {
        free = replace_foreign(file);
    } else if (identity_of(seen.content) == Scanner_Identity()) {
        become_ours(st.beats);
        return;
    } else if (seen.content != st.other) {
        become_taken(seen.content);
        return;
    } else if (gone_from_this_computer(identity_of(seen.content)) || kclock::tick_count() - st.other_since >= g_watch_ms) {
        free = take_over(file);
    }
    if (!free) return;
    become_ours(1);
    publish_after_take_over();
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
    if (g_closed) return Folder_Claim::Not_Publishing;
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
    auto unreachable = [&st] {
        st.claim = Folder_Claim::Unreachable;
        return st.claim;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Look seen = look_at(file);
        if (seen.kind == Look::Missing) {
            if (create_exclusive(file, scanner_content(1))) return become_ours(1);
            if (look_at(file).kind != Look::Missing) continue;  // another program created it just now
            trace(QStringLiteral("KRX_scanner.dat non écrit: ") + file);
            return unreachable();
        }
        if (seen.kind == Look::Foreign) {
            if (replace_foreign(file)) return become_ours(1);
            return unreachable();
        }
        const QString identity = identity_of(seen.content);
        if (identity == Scanner_Identity()) return become_ours(std::max<qint64>(st.beats, 1));
        if (!gone_from_this_computer(identity) && beats_within_watch(file, seen.content)) {
            trace(QStringLiteral("Dossier simulation utilisé par un autre programme: ") + identity);
            const Look now = look_at(file);
            return become_taken(now.kind == Look::Scanner ? now.content : seen.content);
        }
        // Still the stopped program's file (else another program was quicker: look again).
        const Look now = look_at(file);
        if ((now == seen || now.kind == Look::Foreign) && take_over(file)) return become_ours(1);
    }
    const Look last = look_at(file);
    if (last.kind != Look::Scanner) return unreachable();
    return become_taken(last.content);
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
        const Look seen = look_at(file);
        if (seen.kind == Look::Scanner && identity_of(seen.content) == Scanner_Identity())
            ::unlink(QFile::encodeName(file).constData());
    }
    st = Owner_State{};
}

void Release_Network_Folder_For_Good() {
    Release_Network_Folder();
    g_closed = true;
}

}  // namespace modRFProcess
