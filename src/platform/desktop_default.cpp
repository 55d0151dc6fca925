/*
 * Asks xdg-mime for a type's default program, and keeps the event loop running while the answer is
 * awaited.
 */
#include "platform/desktop_default.h"

#include "platform/clock.h"

#include <QProcess>

namespace desktop {

bool has_default_program(const QString& type) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(2000)) return false;
    kclock::wait_until([&query] { return query.state() == QProcess::NotRunning; }, 5000);
    if (query.state() != QProcess::NotRunning) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    // The tool can end well and print nothing when no default is set, so the output is tested too.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace desktop
