/*
 * Gives the idle charts a known start, zero counters with matching texts and fixed series colours;
 * a global reset empties the colours.
 */
#include "idle_data/modIdleChart.h"

#include "link/clsDULoad.h"
#include "platform/globals.h"

std::array<int, 5> Idle_Chart_Series_Colors{};

static const GlobalReset reset_colors([] { Idle_Chart_Series_Colors = {}; });

namespace modIdleChart {

void Init_Idle_Chart() {
    Idle_Counter_Seconds.fill(0);
    Idle_Counter_Texts.fill(QStringLiteral("000:00:00:00"));
    Idle_Chart_Series_Colors = {3, 10, 5, 9, 7};
}

}  // namespace modIdleChart
