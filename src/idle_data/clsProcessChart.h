#pragma once
// The chart window's logic (one global instance, ProcessChart()): its own chart settings, a
// copy of the idle data window's taken each time the window is set up, and the drawing of a
// grid of idle times (the idle data window's) on a chart with those settings. It knows neither
// window: the chart window hands it its chart and the grid it draws from.
#include "idle_data/idle_types.h"

namespace forms {
class Chart;
class Grid;
}

class clsProcessChart {
public:
    clsProcessChart();

    // Draws `grid` on `chart` with the settings.
    void Draw(forms::Chart& chart, forms::Grid& grid);
    // Select the mode / the time unit, then draw `grid` on `chart` (a null grid: nothing to
    // draw from, the settings alone change). Return 0.
    int16_t Plotting_Idle_Mode(int16_t index, forms::Chart& chart, forms::Grid* grid);
    int16_t Plotting_Idle_Data_With_Time_Unit(int16_t time_unit, forms::Chart& chart, forms::Grid* grid);
    void Reset_Chart_Settings();

    Chart_Settings Settings;
};

clsProcessChart& ProcessChart();
bool ProcessChart_Exists();
void Release_ProcessChart();
