#pragma once
// Chart routines of the idle charts: they fill a chart control from the idle grid (row 0
// header, rows 1..Row_Count the readings, column 1 the date, columns 2 to 6 the counters).
#include "idle_data/idle_types.h"

namespace forms {
class Chart;
class Grid;
}

namespace modKestrelOn {

// Hours, counter 0, no row, counter 0 shown, off, no file.
Chart_Settings Default_Chart_Settings();
// Axis titles ("DATE" and the time title with its unit), data, title and series.
void Plot_Idle_Chart(forms::Chart& chart, forms::Grid& grid, const Chart_Settings& settings);
void Set_Chart_Axis_Titles(forms::Chart& chart, const QString& x_title, const QString& y_title);
// The data table: Row_Count rows; column 1 the date of each row (its date part), then the five
// counters (Shown_Mode 5) or the counter of Idle_Mode, in Time_Unit.
void Fill_Chart_From_Grid(forms::Chart& chart, forms::Grid& grid, const Chart_Settings& settings);
// Title Chart_Idle_Mode_Names(shown mode); mode 5: five named series and the legend at the
// bottom; any other mode: no legend.
void Set_Chart_Series(forms::Chart& chart, uint8_t shown_mode);
// A table of the same shape with every cell empty.
void Clear_Chart_Data(forms::Chart& chart, const Chart_Settings& settings);
// A counter text in a time unit (0 days, 1 hours, 2 minutes, 3 seconds); ok false (and 0) for
// another unit or a text that is no counter text.
double Counter_In_Unit(const QString& counter, uint8_t time_unit, bool& ok);

}  // namespace modKestrelOn
