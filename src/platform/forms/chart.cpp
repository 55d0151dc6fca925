/*
 * Draws a grid of cells as a line chart with Qt Charts. The cells lie row by row in one vector:
 * the first column supplies the x values when it holds dates in every row, otherwise rows are
 * numbered from 1, and the columns after it are the series. setChartData stores a new grid and
 * calls rebuild, which makes a fresh QChart from the stored fields; the title, legend and name
 * setters store their value and patch the live chart directly. Without a widget the setters just
 * store, and apply_all draws everything later.
 */
#include "platform/forms/chart.h"

#include "platform/runtime/vb.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <climits>
#include <ctime>
#include <cmath>
#include <optional>

namespace forms {

namespace {


// A cell's number, or nullopt for an empty cell or a text that is no number.
std::optional<double> number_of(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    // Text is trimmed and parsed: " 12.5 " gives 12.5, while "abc" or an empty text gives no
    // number.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
        return d;
    }
    // A date has no meaning on the value axis, so in a series column it counts as an empty cell.
    if (v.typeId() == QMetaType::QDate) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Dates are placed at local midnight, as the date axis shows them.
qint64 date_msecs(const QDate& d) { return QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch(); }

// The same for a run of dates: QDateTime's conversion asks the C library to re-read the time
// zone for each date, which a long chart feels. The UTC offset found for one date is tried for
// the next; it is taken when converting back gives that date's midnight with that offset and
// the offset is the same a day before and a day after (no change of offset near that
// midnight, so it names one moment only, the one QDateTime gives). Otherwise, and for the
// first date of a run, QDateTime works it out.
class Midnights {
public:
    qint64 msecs(const QDate& d) {
        // The date's midnight read as if it were UTC; taking the offset away gives the real
        // moment. For 2 January 1970 with an offset of 3600 s, utc_s is 86400 and t is 82800,
        // which is 23:00 UTC on 1 January.
        const qint64 utc_s = (d.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400;
        if (known_ && d.year() > 1901 && d.year() < 10000) {
            const time_t t = static_cast<time_t>(utc_s - offset_s_);
            if (offset_at(t - 86400) == offset_s_ && offset_at(t + 86400) == offset_s_) {
                tm local{};
                if (localtime_r(&t, &local) && local.tm_gmtoff == offset_s_ && local.tm_year + 1900 == d.year() &&
                    local.tm_mon + 1 == d.month() && local.tm_mday == d.day() && local.tm_hour == 0 &&
                    local.tm_min == 0 && local.tm_sec == 0)
                    return static_cast<qint64>(t) * 1000;
            }
        }
        const qint64 ms = date_msecs(d);
        // Offsets are kept in whole seconds, so the one found here is reused only if the moment
        // falls on a whole second. The sign matches tm_gmtoff, positive east of Greenwich: 86400 -
        // 82800 = 3600.
        known_ = ms % 1000 == 0;
        offset_s_ = static_cast<long>(utc_s - ms / 1000);
        return ms;
    }

private:
    static long offset_at(time_t t) {
        tm local{};
        // LONG_MIN equals no real offset, so a failed conversion makes the comparison in msecs
        // fail and QDateTime does the work.
        return localtime_r(&t, &local) ? local.tm_gmtoff : LONG_MIN;
    }
    bool known_ = false;
    long offset_s_ = 0;
};

}  // namespace

Chart::Chart(const Init& i) : Control(i) {
    width_ = 6000;
    height_ = 4000;
    back_color_ = vbWindowBackground;
}

Chart::~Chart() {
    if (widget_) delete widget_.data();
}

QWidget* Chart::create_widget(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing, true);
    view->chart()->setAnimationOptions(QChart::NoAnimation);
    // QChartView is a scroll area, whose mouse events arrive at its viewport and not at the view
    // itself.
    hook_input(view->viewport());
    return view;
}

QChart* Chart::chart() const {
    auto* view = qobject_cast<QChartView*>(widget());
    return view ? view->chart() : nullptr;
}

void Chart::apply_all() {
    Control::apply_all();
    rebuild();
}

void Chart::setChartData(int rows, int columns, std::vector<QVariant> cells) {
    // The grid must be exactly rows times columns and is checked before any field changes. Zero
    // rows and columns with no cells is valid and empties the chart.
    if (rows < 0 || columns < 0 || cells.size() != static_cast<size_t>(rows) * static_cast<size_t>(columns))
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    rows_ = rows;
    cols_ = columns;
    cells_ = std::move(cells);
    // Names of series that remain are kept, new ones start empty and surplus ones are dropped.
    // This has to come after the new sizes are stored and before rebuild, which reads one name per
    // series.
    series_names_.resize(static_cast<size_t>(SeriesCount()));
    rebuild();
}

QVariant Chart::Data(int row, int column) const {
    if (row < 1 || row > rows_ || column < 1 || column > cols_)
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    // Row and column count from 1, the vector from 0: in a grid of 4 columns, row 2, column 3 is
    // element 1 * 4 + 2 = 6.
    return cells_[static_cast<size_t>(row - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(column - 1)];
}

void Chart::setTitle(const QString& s) {
    title_ = s;
    if (auto* c = chart()) c->setTitle(s);
}

// Reading an unknown axis gives an empty text, while setting one raises an error. Axis 0 is the
// horizontal one, 1 the vertical.
QString Chart::AxisTitle(int axis) const { return axis == 0 || axis == 1 ? axis_titles_[axis] : QString(); }

void Chart::setAxisTitle(int axis, const QString& s) {
    if (axis != 0 && axis != 1) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    axis_titles_[axis] = s;
    if (auto* c = chart())
        for (QAbstractAxis* a : c->axes(axis == 0 ? Qt::Horizontal : Qt::Vertical)) a->setTitleText(s);
}

QString Chart::SeriesName(int series) const {
    if (series < 1 || series > SeriesCount()) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    return series_names_[static_cast<size_t>(series - 1)];
}

void Chart::setSeriesName(int series, const QString& s) {
    if (series < 1 || series > SeriesCount()) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    series_names_[static_cast<size_t>(series - 1)] = s;
    if (auto* c = chart()) {
        // rebuild adds the series in order, so position series - 1 in Qt's list is the same
        // series.
        const auto list = c->series();
        if (series - 1 < list.size()) list[series - 1]->setName(s);
    }
}

void Chart::setLegendVisible(bool b) {
    legend_visible_ = b;
    if (auto* c = chart()) c->legend()->setVisible(b);
}

void Chart::setLegendLocation(int where) {
    legend_location_ = where == 1 ? 1 : 0;
    if (auto* c = chart()) c->legend()->setAlignment(legend_location_ == 1 ? Qt::AlignRight : Qt::AlignBottom);
}

// A single first-column cell that is not a date puts the whole chart on row numbers. The answer
// takes a scan of all rows, so loops should ask once and keep it.
bool Chart::DateAxis() const {
    if (rows_ == 0 || cols_ == 0) return false;
    for (int r = 0; r < rows_; ++r)
        if (cells_[static_cast<size_t>(r) * static_cast<size_t>(cols_)].typeId() != QMetaType::QDate) return false;
    return true;
}

std::vector<QPointF> Chart::SeriesPoints(int series) const {
    if (series < 1 || series > SeriesCount()) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    return series_points(series, row_xs());
}

std::vector<double> Chart::row_xs() const {
    const bool dates = DateAxis();
    std::vector<double> xs(static_cast<size_t>(rows_));
    // Consecutive rows often share a date: its local midnight is worked out once.
    QDate last_date;
    double last_x = 0;
    Midnights midnights;
    for (int r = 0; r < rows_; ++r) {
        if (!dates) {
            xs[static_cast<size_t>(r)] = r + 1;
            continue;
        }
        const QDate d = cells_[static_cast<size_t>(r) * static_cast<size_t>(cols_)].toDate();
        // The test for row 0 matters when the first date is invalid: it would compare equal to the
        // still empty last_date and take the initial 0 without any conversion.
        if (r == 0 || d != last_date) {
            last_date = d;
            last_x = static_cast<double>(d.isValid() ? midnights.msecs(d) : date_msecs(d));
        }
        xs[static_cast<size_t>(r)] = last_x;
    }
    return xs;
}

// xs must hold one value per row, as row_xs returns it. An empty cell adds no point, so the line
// runs straight from one neighbour to the next: 5, empty, 7 gives (1, 5) and (3, 7) on row
// numbers.
std::vector<QPointF> Chart::series_points(int series, const std::vector<double>& xs) const {
    std::vector<QPointF> pts;
    pts.reserve(static_cast<size_t>(rows_));
    for (int r = 0; r < rows_; ++r) {
        const size_t row0 = static_cast<size_t>(r) * static_cast<size_t>(cols_);
        const auto y = number_of(cells_[row0 + static_cast<size_t>(series)]);
        if (!y) continue;
        pts.emplace_back(xs[static_cast<size_t>(r)], *y);
    }
    return pts;
}

void Chart::apply_geometry() {
    Control::apply_geometry();
    fit_date_ticks();
}

// Keeps date labels from crowding, and runs after each resize and each rebuild, whose axis is new.
// If a label with its gap takes 90 pixels, a widget 800 wide has room for 680 / 90 = 7 ticks; one
// 200 wide works out at 0 and is raised to 2, and one 1200 wide is held at 8.
void Chart::fit_date_ticks() {
    QChart* c = chart();
    if (!c || !widget()) return;
    for (QAbstractAxis* a : c->axes(Qt::Horizontal))
        if (auto* dates = qobject_cast<QDateTimeAxis*>(a)) {
            const int label = QFontMetrics(dates->labelsFont()).horizontalAdvance(QStringLiteral("0000-00-00")) + 24;
            // The plot takes the chart's width less its margins and the value axis on its left.
            const int room = std::max(0, widget()->width() - 120);
            dates->setTickCount(std::clamp(room / label, 2, 8));
        }
}

void Chart::rebuild() {
    auto* view = qobject_cast<QChartView*>(widget());
    if (!view) return;
    // A new chart each time: axes taken out of a chart that is shown can leave their drawing
    // behind, over the new axes.
    QChart* old = view->chart();
    auto* c = new QChart;
    c->setAnimationOptions(QChart::NoAnimation);
    view->setChart(c);
    // setChart hands the previous chart back to the caller, so it is deleted here, once the view
    // no longer shows it. Its series and axes go with it.
    delete old;
    c->setTitle(title_);
    c->legend()->setVisible(legend_visible_);
    c->legend()->setAlignment(legend_location_ == 1 ? Qt::AlignRight : Qt::AlignBottom);

    const bool dates = DateAxis();
    QAbstractAxis* x_axis = nullptr;
    if (dates) {
        auto* ax = new QDateTimeAxis;
        ax->setFormat(QStringLiteral("yyyy-MM-dd"));
        x_axis = ax;
    } else {
        auto* ax = new QValueAxis;
        ax->setLabelFormat(QStringLiteral("%d"));
        x_axis = ax;
    }
    x_axis->setTitleText(axis_titles_[0]);
    auto* y_axis = new QValueAxis;
    y_axis->setTitleText(axis_titles_[1]);
    // Both axes must belong to the chart before a series can be attached to them.
    c->addAxis(x_axis, Qt::AlignBottom);
    c->addAxis(y_axis, Qt::AlignLeft);

    double x_min = 0, x_max = 0, y_max = 0;
    bool any = false;
    // Worked out once and shared, since the x values are the same for each series.
    const std::vector<double> xs = row_xs();
    for (int s = 1; s <= SeriesCount(); ++s) {
        const std::vector<QPointF> pts = series_points(s, xs);
        auto* line = new QLineSeries;
        line->setName(series_names_[static_cast<size_t>(s - 1)]);
        line->replace(QList<QPointF>(pts.begin(), pts.end()));
        c->addSeries(line);
        line->attachAxis(x_axis);
        line->attachAxis(y_axis);
        for (const QPointF& p : pts) {
            // The x range starts from the first point and not from 0, because dates in
            // milliseconds lie far from 0 and would be squeezed to one edge. y_max does start at
            // 0, where the value axis begins.
            if (!any) {
                x_min = x_max = p.x();
                any = true;
            }
            x_min = std::min(x_min, p.x());
            x_max = std::max(x_max, p.x());
            y_max = std::max(y_max, p.y());
        }
    }
    // No points, or points at one x, would give a range of no width, so it is widened by one day
    // in milliseconds or by one row.
    if (x_max <= x_min) x_max = x_min + (dates ? 86400000.0 : 1.0);
    if (dates) {
        static_cast<QDateTimeAxis*>(x_axis)->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(x_min)),
                                                       QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(x_max)));
    } else {
        // Three rows give a range of 1 to 3 and 3 ticks; a hundred rows are held at 5.
        auto* rows = static_cast<QValueAxis*>(x_axis);
        rows->setRange(x_min, x_max);
        // Whole row numbers: no more ticks than rows (an empty chart shows 0 and 1, not 0 0 0 0 1).
        rows->setTickCount(std::clamp(static_cast<int>(std::lround(x_max - x_min)) + 1, 2, 5));
    }
    // Leaves 5% above the highest point: a maximum of 200 gives an axis to 210. With nothing above
    // zero the axis runs from 0 to 1.
    y_axis->setRange(0, y_max > 0 ? y_max * 1.05 : 1.0);
    fit_date_ticks();
}

// Copies the fields without calling rebuild; a widget shows them at the next apply_all.
void Chart::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const Chart&>(proto);
    rows_ = p.rows_;
    cols_ = p.cols_;
    cells_ = p.cells_;
    title_ = p.title_;
    axis_titles_[0] = p.axis_titles_[0];
    axis_titles_[1] = p.axis_titles_[1];
    series_names_ = p.series_names_;
    legend_visible_ = p.legend_visible_;
    legend_location_ = p.legend_location_;
}

}  // namespace forms
