#include "shell/modAPIFunctions.h"

#include "platform/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// The instance scope a process was started in (its start-up environment); empty when unset or
// unreadable.
static QByteArray process_scope(const QString& pid_dir) {
    QFile env(pid_dir + "/environ");
    if (!env.open(QIODevice::ReadOnly)) return {};
    const QByteArray key = QByteArray(Instance_Scope_Variable) + '=';
    for (const QByteArray& entry : env.readAll().split('\0'))
        if (entry.startsWith(key)) return entry.mid(key.size());
    return {};
}

QStringList Running_Executable_Names() {
    QStringList names;
    const QByteArray scope = qgetenv(Instance_Scope_Variable);
    const QDir proc("/proc");
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        if (!numeric) continue;
        const QString dir = proc.filePath(entry);
        const QString name = process_name(dir);
        if (!name.isEmpty() && process_scope(dir) == scope && !has_ended(dir)) names.append(name);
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
