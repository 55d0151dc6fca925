#pragma once
// The chart window's logic (one global instance, ProcessChart()): its own chart settings, a
// copy of the idle data window's taken each time the window is set up, and the drawing of the
// idle data window's grid in the chart window.
#include "idle_data/idle_types.h"

class clsProcessChart {
public:
    clsProcessChart();

    // Places the frames and the chart in the window and draws the chart again.
    void Resize_Chart();
    // With the idle data window's "other page" box ticked: takes the idle data window's chart
    // settings, shows the window while that chart is on, and selects the mode and unit (which
    // draws). Unticked: hides the window. Returns 0.
    int16_t Setup_Plot_for_Details_Show();
    int16_t Plotting_Idle_Mode(int16_t index);
    int16_t Plotting_Idle_Data_With_Time_Unit(int16_t time_unit);
    void Reset_Chart_Settings();

    Chart_Settings Settings;

private:
    void Draw();
};

clsProcessChart& ProcessChart();
bool ProcessChart_Exists();
void Release_ProcessChart();
