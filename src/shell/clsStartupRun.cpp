/*
 * Stores the start-with-session setting as a desktop entry file, and that file is the only record
 * of it. The query looks for the file's header line; switching the setting on writes the file
 * whole, switching it off deletes it. Both sides build the path from the executable's name, so a
 * renamed program looks for a different entry.
 */
#include "shell/clsStartupRun.h"

#include <QWidget>  // before the forms headers, which use QPointer<QWidget>
#include "platform/forms/dialogs.h"
#include "platform/singleton.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

clsStartupRun& StartupRun() { return Singleton<clsStartupRun>::get(); }

static QString executable_name() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString clsStartupRun::Entry_Path(const QString& value_name) {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = QDir::home().filePath(".config");
    return QDir(config).filePath("autostart/" + value_name + ".desktop");
}

// The path as one quoted argument: inside quotes ", `, $ and \ take a backslash; the string
// escaping of the file format then doubles every backslash, and % is written %%.
QString clsStartupRun::Exec_Value(const QString& program_path) {
    QString quoted;
    for (QChar c : program_path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted = "\"" + quoted + "\"";
    // Has to follow the quoting loop so that the backslashes added there are doubled as well: a$b
    // becomes "a\$b", then "a\\$b"; a single backslash ends up as four.
    quoted.replace("\\", "\\\\");
    quoted.replace("%", "%%");
    return quoted;
}

bool clsStartupRun::Applications_Init() {
    // While this is set Activate_Startup_Run returns at once, so a query cannot end up rewriting
    // the entry it is reading.
    Query_Active = true;
    const bool exists = Run_Value_Exists(executable_name());
    Query_Active = false;
    return exists;
}

void clsStartupRun::Activate_Startup_Run(bool run) {
    if (Query_Active) return;
    Write_Run_Value(executable_name(), QCoreApplication::applicationFilePath(), run);
}

bool clsStartupRun::Run_Value_Exists(const QString& value_name) {
    const auto lines = textfile::read_lines(Entry_Path(value_name));
    // Needs one line equal to the header exactly; a file that cannot be read counts as no entry.
    return lines && lines->contains("[Desktop Entry]");
}

void clsStartupRun::Write_Run_Value(const QString& value_name, const QString& program_path,
                                    bool run) {
    const QString path = Entry_Path(value_name);
    if (!run) {
        QFile::remove(path);  // a missing entry is no error
        return;
    }
    // Creates missing parent folders too, and succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        forms::MsgBox("Error 2 opening key\r\nNo such file or directory: " + QFileInfo(path).path());
        return;
    }
    const QStringList lines = {"[Desktop Entry]", "Type=Application", "Name=" + value_name,
                               "Exec=" + Exec_Value(program_path),
                               "X-GNOME-Autostart-enabled=true"};
    if (!textfile::write_lines(path, lines))
        forms::MsgBox("Error 5 setting key\r\nAccess denied: " + path);
}
