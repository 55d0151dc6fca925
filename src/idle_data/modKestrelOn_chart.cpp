/*
 * Turns the texts of the idle grid into typed cells for a chart control and labels the result.
 * Plot_Idle_Chart settles the time unit first, then sets axis titles, data and series in that
 * order; the series step comes last because it asks the chart how many series it has. Nothing is
 * kept here between calls.
 */
#include "idle_data/modKestrelOn_chart.h"

#include "idle_data/idle_texts.h"
#include "idle_data/modDataProcess.h"
#include "platform/forms/chart.h"
#include "platform/forms/comctl.h"

#include <QDate>

namespace modKestrelOn {

namespace {

// The date part of a grid date text; the text itself when it is no date (the chart then
// labels rows by number instead of failing).
QVariant date_label(const QString& text) {
    if (const auto date = modDataProcess::Canonical_Date(text)) return *date;
    vb::DateTime d;
    if (vb::Parse_Date(vb::Trim(text), d)) return QDate(d.year, d.month, d.day);
    return text;
}

// A text that cannot be read becomes an empty cell, so it is not mistaken for a counter of 0.
QVariant counter_value(const QString& text, uint8_t unit) {
    bool ok = false;
    const double v = Counter_In_Unit(text, unit, ok);
    return ok ? QVariant(v) : QVariant(QString());
}

}  // namespace

Chart_Settings Default_Chart_Settings() { return Chart_Settings{1, 0, 0, 0, false, QString()}; }

double Counter_In_Unit(const QString& counter, uint8_t unit, bool& ok) {
    static constexpr double divisors[] = {86400.0, 3600.0, 60.0, 1.0};
    // The unit test also guards the index into divisors below. A counter of 5400 seconds in unit 1
    // gives 5400 / 3600 = 1.5.
    ok = unit <= 3 && modDataProcess::Is_Counter_Text(counter);
    if (!ok) return 0;
    return modDataProcess::Counter_Seconds(counter) / divisors[unit];
}

void Set_Chart_Axis_Titles(forms::Chart& chart, const QString& x_title, const QString& y_title) {
    chart.setAxisTitle(0, x_title);
    chart.setAxisTitle(1, y_title);
}

void Fill_Chart_From_Grid(forms::Chart& chart, forms::Grid& grid, const Chart_Settings& s) {
    // Grid.Rows() counts the header, hence the minus 1: Row_Count 10 with 8 grid rows gives 7. A
    // negative count becomes 0 before it is cast to size_t.
    const int rows = std::max<int>(0, std::min<int>(s.Row_Count, grid.Rows() - 1));
    const bool all = s.Shown_Mode == 5;
    const int cols = all ? 6 : 2;
    std::vector<QVariant> cells;
    cells.reserve(static_cast<size_t>(rows) * cols);
    for (int r = 1; r <= rows; ++r) {
        cells.push_back(date_label(grid.TextMatrix(r, 1)));
        if (all) {
            for (int c = 2; c <= 6; ++c) cells.push_back(counter_value(grid.TextMatrix(r, c), s.Time_Unit));
        } else {
            // Modes 0 to 4 lie in grid columns 2 to 6; a larger mode is held to 4, so 7 reads
            // column 6.
            cells.push_back(counter_value(grid.TextMatrix(r, std::min(4, int(s.Idle_Mode)) + 2), s.Time_Unit));
        }
    }
    chart.setChartData(rows, cols, std::move(cells));
}

void Set_Chart_Series(forms::Chart& chart, uint8_t shown_mode) {
    chart.setTitle(idle_texts::Chart_Idle_Mode_Names(std::min<int>(shown_mode, 5)));
    if (shown_mode == 5) {
        // Series count from 1 and their names from 0; the limit keeps the loop to series the chart
        // has.
        for (int s = 1; s <= std::min(5, chart.SeriesCount()); ++s)
            chart.setSeriesName(s, idle_texts::Chart_Idle_Mode_Names(s - 1));
        chart.setLegendLocation(0);
        chart.setLegendVisible(true);
    } else {
        if (chart.SeriesCount() >= 1) chart.setSeriesName(1, idle_texts::Chart_Idle_Mode_Names(std::min<int>(shown_mode, 5)));
        chart.setLegendVisible(false);
    }
}

void Plot_Idle_Chart(forms::Chart& chart, forms::Grid& grid, const Chart_Settings& s) {
    // A unit above 3 falls back to hours here, before title and data are made, so both use the
    // same unit.
    const uint8_t unit = s.Time_Unit <= 3 ? s.Time_Unit : 1;
    Set_Chart_Axis_Titles(chart, QStringLiteral("DATE"), idle_texts::TimeString() + idle_texts::Chart_Time_Unit_Names(unit));
    Chart_Settings shown = s;
    shown.Time_Unit = unit;
    Fill_Chart_From_Grid(chart, grid, shown);
    Set_Chart_Series(chart, s.Shown_Mode);
}

void Clear_Chart_Data(forms::Chart& chart, const Chart_Settings& s) {
    const int rows = std::max<int>(0, s.Row_Count);
    const int cols = s.Shown_Mode == 5 ? 6 : 2;
    // Row_Count 3 in mode 5 gives 3 * 6 = 18 empty cells.
    chart.setChartData(rows, cols, std::vector<QVariant>(static_cast<size_t>(rows) * cols, QVariant(QString())));
}

}  // namespace modKestrelOn
