#pragma once
// One monotonic 64-bit millisecond clock for the whole program, and waits that keep the
// Qt event loop running (the program is single-threaded: a wait never blocks the window).
#include <cstdint>
#include <functional>

namespace kclock {

// Milliseconds since an arbitrary start; never wraps.
int64_t tick_count();

// Tests may replace the clock; pass nullptr to restore the real one.
void set_clock_for_tests(std::function<int64_t()> fn);

// Runs the event loop until `done()` is true or `ms` milliseconds have passed.
// Returns true when `done()` ended the wait. Sleeps in the event loop between events
// (no busy spin): a wait costs no CPU while nothing happens. Past the end, the events already
// waiting (what arrived while the program could not run) are handled before `done()` is asked
// a last time: only what had not come by then is late.
bool wait_until(const std::function<bool()>& done, int64_t ms);

// Runs the event loop for `ms` milliseconds.
void wait_ms(int64_t ms);

// Processes pending events once without blocking.
void do_events();

// When every wait running now is a plain pause (wait_ms, or wait_until without a condition),
// the tick count at which the innermost one ends; otherwise -1 (a wait for a condition, such as
// a reply on its way, runs further down). Tests that replace the clock move time on to it, so a
// pause costs no real time while reply waits keep their real time.
int64_t pause_deadline();

}  // namespace kclock
