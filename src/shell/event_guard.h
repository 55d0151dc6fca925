#pragma once
// The last line of defence between a window's event handler and Qt's event loop: an error that a
// handler did not trap (a garbled module reply overflowing a field, say) must not unwind through
// the loop, which would end the program and lose the user's unsaved work. It is shown and traced,
// and the program goes on.
#include <QApplication>
#include <functional>

namespace event_guard {

// Runs one event delivery. A vb::VbError or std::exception escaping it is written to the trace
// file and shown in a message box, and false is returned; modKestrelOn::Program_End ends the event
// loop with its exit code.
bool Deliver(const std::function<bool()>& deliver);

// The program's application object: every event goes through Deliver.
class Guarded_Application : public QApplication {
public:
    Guarded_Application(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace event_guard
