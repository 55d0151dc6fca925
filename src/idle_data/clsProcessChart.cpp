/*
 * Keeps one shared set of chart settings and redraws a grid whenever a selection changes. A
 * selection is clamped and stored before the drawing, so with a null grid it still counts at the
 * next Draw.
 */
#include "idle_data/clsProcessChart.h"

#include "idle_data/modKestrelOn_chart.h"
#include "platform/singleton.h"

#include <algorithm>

clsProcessChart& ProcessChart() { return Singleton<clsProcessChart>::get(); }
bool ProcessChart_Exists() { return Singleton<clsProcessChart>::exists(); }
void Release_ProcessChart() { Singleton<clsProcessChart>::release(); }

clsProcessChart::clsProcessChart() { Reset_Chart_Settings(); }

void clsProcessChart::Reset_Chart_Settings() { Settings = modKestrelOn::Default_Chart_Settings(); }

void clsProcessChart::Draw(forms::Chart& chart, forms::Grid& grid) { modKestrelOn::Plot_Idle_Chart(chart, grid, Settings); }

int16_t clsProcessChart::Plotting_Idle_Mode(int16_t index, forms::Chart& chart, forms::Grid* grid) {
    Settings.Shown_Mode = static_cast<uint8_t>(std::clamp<int>(index, 0, 5));
    // Index 5 leaves Idle_Mode at the last single mode: choosing 2 and then 5 gives Shown_Mode 5
    // and Idle_Mode 2.
    if (index < 5) Settings.Idle_Mode = Settings.Shown_Mode;
    if (grid) Draw(chart, *grid);
    return 0;
}

int16_t clsProcessChart::Plotting_Idle_Data_With_Time_Unit(int16_t time_unit, forms::Chart& chart, forms::Grid* grid) {
    Settings.Time_Unit = static_cast<uint8_t>(std::clamp<int>(time_unit, 0, 3));
    if (grid) Draw(chart, *grid);
    return 0;
}
