#pragma once
// Chart: a line chart control fed, as the chart control of the original toolkit, with one data
// table. The table has RowCount rows and ColumnCount columns (1-based): column 1 labels each
// row on the category (x) axis, every further column is one series. A cell holds a number, a
// date (QDate, also as a label) or text; an empty text is no value (the series leaves a gap).
// Title, the two axis titles, the series names and the legend (shown or not, at the bottom or
// on the right) complete it. Drawn with Qt Charts: one line series per series column; dates in
// column 1 give a date axis, anything else an axis by row number.
//
// The control keeps its table and texts as the truth (reads never come back from Qt); the Qt
// chart is rebuilt from them whenever they change and a widget exists.
#include "platform/forms/control.h"

#include <QDate>
#include <QPointF>
#include <QVariant>
#include <vector>

class QChart;

namespace forms {

class Chart : public Control {
public:
    explicit Chart(const Init& i);
    ~Chart() override;
    QString kind() const override { return "Chart"; }

    // The data table: rows x columns cells, row by row; replaces the old table (and drops the
    // series names beyond the new column count).
    void setChartData(int rows, int columns, std::vector<QVariant> cells);
    int RowCount() const { return rows_; }
    int ColumnCount() const { return cols_; }
    // Cell (row, column), 1-based; error 381 outside the table.
    QVariant Data(int row, int column) const;

    QString Title() const { return title_; }
    void setTitle(const QString& s);
    // Axis 0: the category (x) axis, 1: the value (y) axis.
    QString AxisTitle(int axis) const;
    void setAxisTitle(int axis, const QString& s);

    // Series 1 to ColumnCount - 1; their names are the legend texts.
    int SeriesCount() const { return cols_ > 1 ? cols_ - 1 : 0; }
    QString SeriesName(int series) const;
    void setSeriesName(int series, const QString& s);
    // The points of a series as plotted (x: msecs since the epoch for a date axis, else the row
    // number; y: the value); rows without a value are left out.
    std::vector<QPointF> SeriesPoints(int series) const;
    bool DateAxis() const;

    bool LegendVisible() const { return legend_visible_; }
    void setLegendVisible(bool b);
    // 0 bottom, 1 right.
    int LegendLocation() const { return legend_location_; }
    void setLegendLocation(int where);

    // The Qt chart drawn (nullptr while the control has no widget).
    QChart* chart() const;
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;
    void apply_geometry() override;

private:
    void rebuild();
    // A date axis gets as many ticks as its labels have room for side by side.
    void fit_date_ticks();
    // The x of every row (see SeriesPoints), worked out once for all series.
    std::vector<double> row_xs() const;
    std::vector<QPointF> series_points(int series, const std::vector<double>& xs) const;
    int rows_ = 0, cols_ = 0;
    std::vector<QVariant> cells_;
    QString title_;
    QString axis_titles_[2];
    std::vector<QString> series_names_;
    bool legend_visible_ = false;
    int legend_location_ = 0;
};

}  // namespace forms
