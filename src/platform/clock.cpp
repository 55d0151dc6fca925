#include "platform/clock.h"

#include "platform/lifetime.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace kclock {

static std::function<int64_t()>& override_fn() {
    static std::function<int64_t()> fn;
    return fn;
}

int64_t tick_count() {
    if (override_fn()) return override_fn()();
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration_cast<milliseconds>(steady_clock::now() - start).count();
}

void set_clock_for_tests(std::function<int64_t()> fn) { override_fn() = std::move(fn); }

namespace {

// The waits running now, innermost last: the deadline of a pause, -1 for a wait with a condition.
std::vector<int64_t>& running_waits() {
    static std::vector<int64_t> waits;
    return waits;
}

struct Running_Wait {
    Running_Wait(int64_t deadline) { running_waits().push_back(deadline); }
    ~Running_Wait() { running_waits().pop_back(); }
    Running_Wait(const Running_Wait&) = delete;
    Running_Wait& operator=(const Running_Wait&) = delete;
};

}  // namespace

int64_t pause_deadline() {
    const std::vector<int64_t>& w = running_waits();
    // A wait for a condition further down (a reply on its way) needs real time to pass.
    if (w.empty() || std::find(w.begin(), w.end(), int64_t(-1)) != w.end()) return -1;
    return w.back();
}

void do_events() {
    if (!QCoreApplication::instance()) return;
    const lifetime::Busy_Scope busy;  // what runs now may release objects beneath the caller
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool wait_until(const std::function<bool()>& done, int64_t ms) {
    const int64_t end = tick_count() + ms;
    if (!QCoreApplication::instance()) {
        while (!(done && done())) {
            if (tick_count() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    const Running_Wait running(done ? -1 : end);
    // Each pass blocks until at least one event was handled (a received byte, a timer, the
    // slice timer below), then re-checks: no spinning, no added latency after a reply.
    const lifetime::Busy_Scope busy;  // what runs now may release objects beneath the caller
    QTimer slice;
    slice.setSingleShot(true);
    slice.setTimerType(Qt::PreciseTimer);
    while (true) {
        if (done && done()) return true;
        const int64_t left = end - tick_count();
        if (left <= 0) {
            // A program that could not run for a while (a busy machine) wakes past the end with
            // what came meanwhile still waiting (bytes in a port, a timer): that came in time.
            // It is handled before the wait is given up.
            if (!done) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return done();
        }
        slice.start(static_cast<int>(std::min<int64_t>(left, 50)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void wait_ms(int64_t ms) { wait_until(nullptr, ms); }

}  // namespace kclock
