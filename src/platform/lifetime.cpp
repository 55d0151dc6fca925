#include "platform/lifetime.h"

#include "platform/globals.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <vector>

namespace lifetime {

namespace {

int& busy_depth() {
    static int depth = 0;
    return depth;
}

// Never destroyed: a release still waiting when the program's statics go is left alone.
std::vector<std::function<void()>>& deferred() {
    static auto* v = new std::vector<std::function<void()>>;
    return *v;
}

bool& armed() {
    static bool a = false;
    return a;
}

int loop_level() {
    return QCoreApplication::instance() ? QThread::currentThread()->loopLevel() : 0;
}

void run_deferred() {
    // A destructor may release more: those go in the same round.
    for (int round = 0; round < 16 && !deferred().empty(); ++round) {
        std::vector<std::function<void()>> now;
        now.swap(deferred());
        for (auto& destroy : now) destroy();
    }
}

void arm(int ms);

void try_release() {
    armed() = false;
    if (deferred().empty()) return;
    if (quiet()) run_deferred();
    else arm(10);  // still inside a wait or a handler: look again shortly
}

void arm(int ms) {
    if (armed() || !QCoreApplication::instance()) return;
    armed() = true;
    QTimer::singleShot(ms, QCoreApplication::instance(), &try_release);
}

const GlobalReset reset_lifetime([] { flush(); });

}  // namespace

bool quiet() { return busy_depth() == 0 && loop_level() <= 1; }

void release(std::function<void()> destroy) {
    if (!destroy) return;
    // Outside any event loop (a test's own code, the program's end) nothing of the object can
    // be beneath the caller unless a handler or a wait is.
    if (busy_depth() == 0 && loop_level() == 0 && deferred().empty()) {
        destroy();
        return;
    }
    deferred().push_back(std::move(destroy));
    if (busy_depth() == 0 && loop_level() == 0) return run_deferred();
    arm(0);
}

int pending() { return static_cast<int>(deferred().size()); }

void flush() { run_deferred(); }

Busy_Scope::Busy_Scope() { ++busy_depth(); }

Busy_Scope::~Busy_Scope() { --busy_depth(); }

}  // namespace lifetime
