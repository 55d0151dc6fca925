#pragma once
// A two-step deadline: set it now, wait for it later.
#include <cstdint>

// Ticks of the program's 64-bit millisecond clock.
struct Tick_Deadline {
    int64_t Start_Tick = 0;  // tick count when set
    int64_t End_Tick = 0;    // Start_Tick + the delay

    bool operator==(const Tick_Deadline&) const = default;
};

namespace modKestrelOn {

// Start_Tick = now, End_Tick = now + ms.
Tick_Deadline Start_Deadline(int64_t ms);
// Returns once the tick count has reached End_Tick, letting the window loop run meanwhile;
// at once (without running it) when the deadline is already past.
void Wait_Deadline(const Tick_Deadline& deadline);

}  // namespace modKestrelOn
