/*
 * Runs each event through Deliver, which turns an escaping error into a log entry and a message
 * box, or a Program_End into an exit request. Both paths then return false to the caller.
 */
#include "shell/event_guard.h"

#include "config/program_records.h"
#include "platform/forms/dialogs.h"
#include "platform/runtime/vb.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_startup.h"

#include <exception>

namespace event_guard {

namespace {

void Report(long number, const QString& description) {
    const bool french = Program_Settings.Current_Language == 1;
    const QString head = french ? QStringLiteral("Erreur d'exécution ") : QStringLiteral("Run-time error ");
    const QString text = head + QString::number(number) + ": " + description;
    // Logged before the box opens, so the entry does not depend on the box.
    modErrorLog::Write_Scan_History_Log(text);
    static bool showing = false;  // an error while the box is up is traced only
    if (showing) return;
    showing = true;
    // Swallowing a failure of the box keeps it from escaping Deliver's handler and lets showing be
    // reset.
    try {
        forms::MsgBox(text, forms::vbCritical);
    } catch (...) {
    }
    showing = false;
}

}  // namespace

bool Deliver(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const modKestrelOn::Program_End& end) {
        QCoreApplication::exit(end.Exit_Code);
    } catch (const vb::VbError& e) {
        Report(e.number, e.description.isEmpty() ? QString::fromLocal8Bit(e.what()) : e.description);
    } catch (const std::exception& e) {
        Report(0, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool Guarded_Application::notify(QObject* receiver, QEvent* event) {
    return Deliver([&] { return QApplication::notify(receiver, event); });
}

}  // namespace event_guard
