#include "shell/modAPIFunctions.h"

#include "platform/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

uint8_t Instance_Count = 0;
static GlobalReset reset_count([] { Instance_Count = 0; });

namespace modAPIFunctions {

// The name a process was started as: the target of /proc/<pid>/exe when readable, else the
// first word of its command line, else its (15-character) comm name.
static QString process_name(const QString& pid_dir) {
    const QString exe = QFileInfo(pid_dir + "/exe").symLinkTarget();
    if (!exe.isEmpty()) return QFileInfo(exe.section(" (deleted)", 0, 0)).fileName();
    QFile cmd(pid_dir + "/cmdline");
    if (cmd.open(QIODevice::ReadOnly)) {
        const QByteArray first = cmd.readAll().split('\0').value(0);
        if (!first.isEmpty()) return QFileInfo(QString::fromLocal8Bit(first)).fileName();
    }
    QFile comm(pid_dir + "/comm");
    if (comm.open(QIODevice::ReadOnly)) return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

// A process that has ended but was not yet collected by its parent (a zombie) still has its
// /proc entry: it is not running.
static bool has_ended(const QString& pid_dir) {
    QFile stat(pid_dir + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) return true;  // gone meanwhile
    const QByteArray text = stat.readAll();
    // "pid (name) S ...": the name may hold blanks and parentheses; the state follows the last ')'.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0 || close + 2 >= text.size()) return false;
    const char state = text[close + 2];
    return state == 'Z' || state == 'X';
}

// The start-up environment of a process (empty when unreadable).
static QList<QByteArray> process_environment(const QString& pid_dir) {
    QFile env(pid_dir + "/environ");
    if (!env.open(QIODevice::ReadOnly)) return {};
    return env.readAll().split('\0');
}

static QByteArray variable(const QList<QByteArray>& environment, const char* name) {
    const QByteArray key = QByteArray(name) + '=';
    for (const QByteArray& entry : environment)
        if (entry.startsWith(key)) return entry.mid(key.size());
    return {};
}

// The real user id of a process, from its status; -1 when unreadable.
static long long process_uid(const QString& pid_dir) {
    QFile status(pid_dir + "/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Uid:")) {
            bool ok = false;
            const long long uid = line.mid(4).simplified().split(' ').value(0).toLongLong(&ok);
            return ok ? uid : -1;
        }
    return -1;
}

// What tells one person's copy from another's: the instance scope, and the desktop login (the
// X and Wayland displays; without either, the login session).
struct Login {
    QByteArray scope, display, wayland, session;
    static Login of(const QList<QByteArray>& environment) {
        return Login{variable(environment, Instance_Scope_Variable), variable(environment, "DISPLAY"),
                     variable(environment, "WAYLAND_DISPLAY"), variable(environment, "XDG_SESSION_ID")};
    }
    static Login own() {
        return Login{qgetenv(Instance_Scope_Variable), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
                     qgetenv("XDG_SESSION_ID")};
    }
    bool same_as(const Login& o) const {
        if (scope != o.scope) return false;
        const bool desktop = !display.isEmpty() || !wayland.isEmpty();
        const bool other_desktop = !o.display.isEmpty() || !o.wayland.isEmpty();
        if (desktop || other_desktop) return display == o.display && wayland == o.wayland;
        return session == o.session;
    }
};

QStringList Running_Executable_Names() {
    QStringList names;
    const Login own = Login::own();
    const long long uid = static_cast<long long>(getuid());
    const QDir proc("/proc");
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        if (!numeric) continue;
        const QString dir = proc.filePath(entry);
        // Another user's programs are theirs, whatever their names.
        if (process_uid(dir) != uid) continue;
        const QString name = process_name(dir);
        if (name.isEmpty() || has_ended(dir)) continue;
        if (Login::of(process_environment(dir)).same_as(own)) names.append(name);
    }
    return names;
}

bool Count_Running_Instances(const QString& text) {
    Instance_Count = 0;
    bool found = false;
    const QStringList names = Running_Executable_Names();
    for (const QString& name : names) {
        // The module simulator stands in for the module, not for a copy of this program.
        if (name == QLatin1String("kestrelon-modsim")) continue;
        if (name.left(20).contains(text, Qt::CaseInsensitive)) {
            found = true;
            ++Instance_Count;
            if (Instance_Count > 1) break;
        }
    }
    return found;
}

}  // namespace modAPIFunctions
