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

// The clock at its own precision, in nanoseconds since the first reading.
static int64_t now_ns() {
    if (override_fn()) return override_fn()() * 1000000;
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration_cast<nanoseconds>(steady_clock::now() - start).count();
}

int64_t tick_count() { return now_ns() / 1000000; }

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
    // The end is kept at the clock's own precision: counted in whole ticks, a wait begun at
    // 1000.9 ms would be over at 1200.0 ms, 0.9 ms short of a 200 ms pause the module needs.
    const int64_t end = now_ns() + ms * 1000000;
    if (!QCoreApplication::instance()) {
        while (!(done && done())) {
            if (now_ns() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    const Running_Wait running(done ? -1 : tick_count() + ms);
    // Each pass blocks until at least one event was handled (a received byte, a timer, the
    // slice timer below), then re-checks: no spinning, no added latency after a reply.
    const lifetime::Busy_Scope busy;  // what runs now may release objects beneath the caller
    QTimer slice;
    slice.setSingleShot(true);
    slice.setTimerType(Qt::PreciseTimer);
    while (true) {
        if (done && done()) return true;
        const int64_t left_ns = end - now_ns();
        if (left_ns <= 0) {
            // A program that could not run for a while (a busy machine) wakes past the end with
            // what came meanwhile still waiting (bytes in a port, a timer): that came in time.
            // It is handled before the wait is given up.
            if (!done) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return done();
        }
        if (!done && left_ns < 2000000) {
            // A pause's last moment is slept at the clock's precision: the event loop's timers
            // count whole milliseconds and may each wake one late, which would add up to 2 ms
            // to every pause the module needs (the upload's wake-ups among them).
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const int64_t rest_ns = end - now_ns();
            if (rest_ns > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(rest_ns));
            continue;
        }
        // A condition wait ends on its event, its time-out rounded up (never short); a pause's
        // slices end a millisecond before its last moment, slept above.
        const int64_t left = done ? (left_ns + 999999) / 1000000 : left_ns / 1000000 - 1;
        slice.start(static_cast<int>(std::min<int64_t>(left, 50)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void wait_ms(int64_t ms) { wait_until(nullptr, ms); }

}  // namespace kclock
