/*
 * Starts a separate program and holds the caller until it ends, polling the process between turns
 * of kclock::wait_until. The return value is no exit code: 0 says only that nothing is left to
 * wait for.
 */
#include "shell/modShell.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "texts/clsLanguageProcess.h"

#include <QWidget>  // before the forms headers
#include "platform/forms/dialogs.h"

#include <QDir>
#include <QProcess>

namespace modShell {

QString Sibling_Tool_Path(const QString& tool_name) {
    return QDir(paths::executable_folder()).filePath(tool_name);
}

long Shell_And_Wait(const QString& program, const QStringList& args) {
    if (program.trimmed().isEmpty()) return 0;
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(args);
    // The tool's output goes straight to this program's own channels, so nothing has to be read
    // here.
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    proc.start();
    if (!proc.waitForStarted(5000)) {
        // A tool that is missing or cannot run is reported; the program goes on.
        const bool fr = LanguageProcess().LanguageID == 1;
        forms::MsgBox((fr ? QString::fromUtf8("Impossible de démarrer le programme:\r\n")
                          : QString("The program could not be started:\r\n")) +
                          QDir::toNativeSeparators(program),
                      forms::vbExclamation);
        return 0;
    }
    long result = 258;
    while (result > 0) {
        // waitForFinished(0) polls without blocking. It also returns false for a process that has
        // already ended, so the state is tested as well.
        if (proc.waitForFinished(0) || proc.state() == QProcess::NotRunning) {
            result = 0;
            break;
        }
        kclock::wait_until([&] { return proc.state() == QProcess::NotRunning; }, 100);
        result = proc.state() == QProcess::NotRunning ? 0 : 258;
    }
    return result;
}

}  // namespace modShell
