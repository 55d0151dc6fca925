// Which scanning program publishes into the network folder: the scanner file with its
// identity and heartbeat, the watch of another program's file, and the take-over of a folder
// whose publisher stopped; and the publishing itself (idle files, Temp files, client file,
// emptying the folders), which only the program holding the folder does. The two are one file:
// every copy asks whether the folder is this program's, and a take-over publishes at once.
#include "rf/engine/modRFProcess_folder.h"

#include "config/program_records.h"
#include "idle_data/vehadmin_lock.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_files.h"
#include "shell/modErrorLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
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
#include <optional>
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

// ---- Publishing ----------------------------------------------------------------------------

namespace {

// The leading number of a line as an Integer; 0 when it holds none or overflows.
int16_t leading_integer(const QString& line) {
    try {
        return vb::CInt(vb::Val(line));
    } catch (const vb::VbError&) {
        return 0;
    }
}

// Deletes every file of `folder` (read-only ones too); false at the first failure. A link is
// removed itself, its target left alone; the scanner file and the writers' lock files stay.
bool delete_files_of(const QString& folder) {
    if (Is_Local_Folder(folder)) return false;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = QFileInfo(file).fileName();
        if (name == QLatin1String(Scanner_File_Name) || name.endsWith(QLatin1String(".lock"))) continue;
        struct stat st{};
        const QByteArray path = QFile::encodeName(file);
        if (::lstat(path.constData(), &st) != 0) continue;  // gone meanwhile
        if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) ::chmod(path.constData(), st.st_mode | S_IWUSR);
        if (::unlink(path.constData()) != 0) return false;
    }
    return true;
}

}  // namespace

QString Local_Idle_File_Path(const QString& vehicle) {
    if (vehicle.isEmpty()) return {};
    return QDir(paths::sub_folder(QStringLiteral("Data"))).filePath(vb::Trim(Current_Client.Client_Code) + vehicle + ".idl");
}

int Copy_To_Network_Data(const QString& file) { return Copy_File_To_Folder(file, Network_Folder.Data_Path); }

int Copy_File_To_Folder(const QString& file, const QString& folder) {
    if (file.isEmpty() || folder.isEmpty()) return 1;
    if (!QFileInfo(file).isFile() || !QFileInfo(folder).isDir()) return 2;
    const auto bytes = textfile::read_bytes(file);
    if (!bytes) return 2;
    return Copy_File_To_Folder(file, *bytes, folder);
}

int Copy_File_To_Folder(const QString& file, const QByteArray& bytes, const QString& folder) {
    if (file.isEmpty() || folder.isEmpty()) return 1;
    if (!QFileInfo(folder).isDir()) return 2;
    // The network folder: only while this program is the one publishing there, and never
    // through a link planted in its tree.
    if (Is_Network_Tree_Folder(folder) && (!Network_Tree_Safe() || !Network_Folder_Ours())) return 2;
    // Others can write the target folder: a link at the target's name is replaced itself.
    const QString target = QDir(folder).filePath(QFileInfo(file).fileName());
    return textfile::write_bytes(target, bytes) ? 0 : 2;
}

void Publish_Temp_Files() {
    if (Network_Folder.Valid == vb::False || Network_Folder.Enabled != vb::False) return;
    if (!QFileInfo(Network_Folder.Temp_Path).isDir()) return;
    for (const char* name : {"KRX_vehstatuslist.dat", "KRX_scantime.dat", "KRX_vehlist.cfg", "KRX_vehadmin.cfg"}) {
        const QString local = Local_Temp_File(QString::fromLatin1(name));
        if (!QFileInfo(local).isFile()) continue;  // nothing to publish
        const bool admin = QLatin1String(name) == QLatin1String("KRX_vehadmin.cfg");
        // The vehicle administration file is copied under its writers' lock, on both sides, so
        // that neither this program's nor a viewer's update is ever read or replaced half done.
        std::optional<vehadmin_lock::Guard> local_lock, shared_lock;
        if (admin) {
            local_lock.emplace(local);
            shared_lock.emplace(QDir(Network_Folder.Temp_Path).filePath(QString::fromLatin1(name)));
            if (!local_lock->locked() || !shared_lock->locked()) {
                trace(QStringLiteral("Publish_Temp_Files: KRX_vehadmin.cfg verrouillé"));
                continue;
            }
        }
        if (Copy_File_To_Folder(local, Network_Folder.Temp_Path) != 0)
            trace(QStringLiteral("Publish_Temp_Files: ") + QString::fromLatin1(name));
    }
}

void Publish_Idle_File(const QString& file) {
    if (Network_Folder.Valid == vb::False || Network_Folder.Enabled != vb::False) return;
    if (!QFileInfo(Network_Folder.Data_Path).isDir()) return;
    // Another scanning program holding the folder is no failure: this one does not publish.
    if (!Network_Folder_Ours()) return;
    if (Copy_To_Network_Data(file) != 0)
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Save_Idle_Data_File: ") + Network_Folder.Data_Path);
}

void Publish_Idle_File(const QString& file, const QByteArray& bytes) {
    if (Network_Folder.Valid == vb::False || Network_Folder.Enabled != vb::False) return;
    if (!QFileInfo(Network_Folder.Data_Path).isDir()) return;
    if (!Network_Folder_Ours()) return;
    if (Copy_File_To_Folder(file, bytes, Network_Folder.Data_Path) != 0)
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Save_Idle_Data_File: ") + Network_Folder.Data_Path);
}

void Empty_Network_Folders() {
    if (!publisher()) return;
    if (Is_Local_Backup_Root(Network_Folder.Root_Path)) return;
    // Never another scanning program's files, never through a link.
    if (!Network_Tree_Safe() || !Network_Folder_Ours()) return;
    if (QFileInfo(Network_Folder.Data_Path).isDir() && !delete_files_of(Network_Folder.Data_Path)) return;
    if (QFileInfo(Network_Folder.Temp_Path).isDir()) (void)delete_files_of(Network_Folder.Temp_Path);
}

void Publish_Idle_Files() {
    if (!publisher() || !QFileInfo(Network_Folder.Data_Path).isDir()) return;
    if (Is_Local_Backup_Root(Network_Folder.Root_Path)) return;
    if (!Network_Tree_Safe() || !Network_Folder_Ours()) return;
    const auto list = textfile::read_lines(Local_Temp_File(QStringLiteral("KRX_vehlist.cfg")));
    if (!list) return;
    Empty_Network_Folders();
    if (list->isEmpty()) return;
    const int count = leading_integer(list->at(0));
    // A list shorter than its count line ends with its last name.
    for (int k = 1; k <= count && k < list->size(); ++k) {
        const QString file = Local_Idle_File_Path(vb::Trim(list->at(k)));
        if (file.isEmpty() || !QFileInfo(file).isFile()) continue;  // no local idle file: skipped
        if (Copy_To_Network_Data(file) != 0) {                       // the share went away
            trace(QStringLiteral("Publish_Idle_Files: ") + file);
            return;
        }
    }
}

void Publish_Client_File() {
    Network_Client_File = QDir(Network_Folder.Temp_Path).filePath(QStringLiteral("KRX_CLIENT.CFG"));
    const auto bytes = textfile::read_bytes(Client_File_Path);
    if (!bytes || !publisher() || !Network_Tree_Safe() || !Network_Folder_Ours() ||
        !textfile::write_bytes(Network_Client_File, *bytes))
        trace(QStringLiteral("Publish_Client_File: fichier client non publié"));
}

}  // namespace modRFProcess
