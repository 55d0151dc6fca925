#pragma once
// The idle charts' shared set-up: the five idle counters of the connected module and the colour
// numbers of the five chart series.
#include <array>
#include <cstdint>

// Colour numbers of the idle chart series (normal, total, with delay, stopped, running).
extern std::array<int, 5> Idle_Chart_Series_Colors;

namespace modIdleChart {
// Every idle counter 0 and every counter text "000:00:00:00"; the series colours 3, 10, 5, 9, 7.
void Init_Idle_Chart();
}  // namespace modIdleChart
