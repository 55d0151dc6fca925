#pragma once
// Millisecond waits and time stamps. Ticks come from the program's 64-bit monotonic clock
// (kclock::tick_count), so waits and differences stay right however long the machine runs.
#include <QString>
#include <cstdint>

namespace modTime {

// The millisecond tick count.
int64_t Tick_Count();
// Returns once ms milliseconds have passed, letting the window loop run meanwhile.
// 0 (or less) returns at once without running the window loop.
void Wait_Milliseconds(int64_t ms);
// Current tick count minus start.
int64_t Elapsed_Milliseconds(int64_t start);
// The local time as "hh:mm:ss.mmm" (09:05:03.042).
QString Time_Stamp_Text();

}  // namespace modTime
