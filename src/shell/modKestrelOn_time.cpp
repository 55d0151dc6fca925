/*
 * Splits a delay into a start and a wait, so work done in between counts towards it.
 */
#include "shell/modKestrelOn_time.h"

#include "platform/clock.h"

namespace modKestrelOn {

Tick_Deadline Start_Deadline(int64_t ms) {
    const int64_t now = kclock::tick_count();
    return Tick_Deadline{now, now + ms};
}

void Wait_Deadline(const Tick_Deadline& deadline) {
    // Of 500 ms with 200 already spent, 300 remain.
    const int64_t left = deadline.End_Tick - kclock::tick_count();
    if (left <= 0) return;
    kclock::wait_until([&] { return kclock::tick_count() >= deadline.End_Tick; }, left);
}

}  // namespace modKestrelOn
