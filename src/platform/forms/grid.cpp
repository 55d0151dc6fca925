/*
 * A table control in three layers: Grid keeps the properties and checks indexes, GridModel stores
 * the cell texts and formats, and a QTableView shows the model. Text and format changes go into
 * the model, which signals the view; row and column sizes are kept in twips and turned into pixels
 * when they are applied to the view. The row and column counts, fixed counts, heading flag and
 * word wrap are held both in Grid and in the model and must change together. With a frozen
 * heading, row 0 is hidden in the table and drawn by the horizontal header, so that it stays put
 * while the rows scroll. The properties also work before a widget exists.
 */
#include "platform/forms/grid.h"

#include "platform/forms/control_support.h"
#include "platform/forms/input_hook.h"
#include "platform/runtime/vb.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <utility>

namespace forms {

using namespace detail;

// =============================================================================================
// Grid
// =============================================================================================

namespace {

// Grid writes these fields directly, so the view learns of a change only through resize_to,
// cell_changed or all_changed.
class GridModel : public QAbstractTableModel {
public:
    int rows = 2, cols = 2, fixed_rows = 1, fixed_cols = 1;
    bool frozen_heading = false;  // row 0 is drawn in the horizontal header
    // Cells of the rows written so far (alloc_rows * cols): the storage grows on demand, so a
    // grid of 32767 rows holds only the rows in use.
    std::vector<QString> cells;
    int alloc_rows = 0;
    bool redraw = true;  // false: cell changes are not signalled (one reset when set back)
    std::vector<std::pair<int, int>> bold;      // (row, col) in bold
    std::vector<std::tuple<int, int, int>> align;  // (row, col, VB alignment)

    int rowCount(const QModelIndex& = {}) const override { return rows; }
    int columnCount(const QModelIndex& = {}) const override { return cols; }
    // Access for writing: storage grows to at least double, capped at the row count. With 100 rows
    // and 4 allocated, writing row 4 allocates max(5, 8) = 8. The caller must have checked r and
    // c, since a row past the cap would index outside the vector. The reference holds only until
    // the next growth.
    QString& at(int r, int c) {
        if (r >= alloc_rows) {
            alloc_rows = std::min(rows, std::max(r + 1, alloc_rows * 2));
            cells.resize(static_cast<size_t>(alloc_rows) * cols);
        }
        return cells[static_cast<size_t>(r) * cols + c];
    }
    // Access for reading: a row not yet written reads as empty and allocates nothing. The static
    // string keeps the returned reference valid.
    const QString& at(int r, int c) const {
        static const QString empty;
        return r < alloc_rows ? cells[static_cast<size_t>(r) * cols + c] : empty;
    }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid()) return {};
        const int r = i.row(), c = i.column();
        switch (role) {
        case Qt::DisplayRole: return std::as_const(*this).at(r, c);
        case Qt::BackgroundRole:
            if (r < fixed_rows || c < fixed_cols) return QApplication_palette_button();
            return {};
        case Qt::FontRole:
            // A linear search for every cell drawn, so the cost grows with the number of bold
            // cells.
            for (auto& b : bold)
                if (b.first == r && b.second == c) {
                    QFont f = font;  // the grid's own font, in bold
                    f.setBold(true);
                    return f;
                }
            return {};
        case Qt::TextAlignmentRole:
            for (auto& a : align)
                if (std::get<0>(a) == r && std::get<1>(a) == c) {
                    const int v = std::get<2>(a);
                    // Alignments up to 2 go left, 3 to 5 centre and higher ones right; the
                    // vertical part is not used, so 0, 1 and 2 look alike.
                    Qt::Alignment h = v <= 2 ? Qt::AlignLeft : v <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
                    return QVariant::fromValue(h | Qt::AlignVCenter);
                }
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // The heading text is the text of row 0 itself, so setTextMatrix(0, c, ...) changes the
        // heading.
        if (frozen_heading && o == Qt::Horizontal && role == Qt::DisplayRole && rows > 0 && section < cols)
            return word_wrap ? wrapped(at(0, section), section) : at(0, section);
        return QAbstractTableModel::headerData(section, o, role);
    }
    // Word wrap of the frozen heading: a text too wide for its column breaks at its blanks.
    bool word_wrap = false;
    QFont font;
    std::vector<int> text_px;  // room for text in each column, pixels
    // Fills each line with as many words as fit. With room for 60 pixels, two words of 35 and 40
    // go on separate lines. Runs of blanks collapse once a text is wrapped; a text that fits is
    // returned untouched.
    QString wrapped(const QString& text, int section) const {
        // The room is known only after update_heading_room has run with a widget.
        if (static_cast<size_t>(section) >= text_px.size()) return text;
        const QFontMetrics fm(font);
        const int room = text_px[static_cast<size_t>(section)];
        if (fm.horizontalAdvance(text) <= room) return text;
        QStringList lines;
        QString line;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The test for an empty line lets a single word wider than the column stay whole on
            // its own line, and avoids an empty first line.
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.isEmpty()) lines << line;
        return lines.join(QLatin1Char('\n'));
    }
    static QVariant QApplication_palette_button() { return QColor(0xE0, 0xE0, 0xE0); }
    // Cells lie row after row, so a new column count moves them: going from 2 to 3 columns, cell
    // (1, 0) moves from index 2 to index 3. Only rows already allocated are copied.
    void resize_to(int r, int c) {
        beginResetModel();
        const int keep = std::min(r, alloc_rows);
        std::vector<QString> n(static_cast<size_t>(keep) * c);
        for (int i = 0; i < keep; ++i)
            for (int j = 0; j < std::min(c, cols); ++j) n[static_cast<size_t>(i) * c + j] = std::as_const(*this).at(i, j);
        // The copy above reads through at(), which uses the old cols and alloc_rows; these may
        // change only after it.
        cells = std::move(n);
        alloc_rows = keep;
        rows = r;
        cols = c;
        endResetModel();
    }
    void cell_changed(int r, int c) {
        if (!redraw) return;
        emit dataChanged(index(r, c), index(r, c));
        // The header does not follow dataChanged, so a frozen heading needs its own signal.
        if (r == 0 && frozen_heading) emit headerDataChanged(Qt::Horizontal, c, c);
    }
    void all_changed() {
        beginResetModel();
        endResetModel();
    }
};

}  // namespace

// col_width must hold one entry per column, as it is indexed without a check. row_height may be
// shorter than the row count, and height_of supplies the default for the rest.
struct Grid::Cells {
    GridModel model;
    std::vector<double> col_width;   // twips
    std::vector<double> row_height;  // twips, rows whose height was set (the others: default)
    double default_row_height = 240;
    double height_of(int r) const {
        return static_cast<size_t>(r) < row_height.size() ? row_height[static_cast<size_t>(r)] : default_row_height;
    }
};

// Makes the cell under a user's press the current one. The position is in viewport pixels; a press
// beside the cells leaves Row and Col as they were.
struct GridAccess {
    static void user_press(Grid* g, const QPoint& viewport_pos) {
        auto* tv = qobject_cast<QTableView*>(g->widget());
        if (!tv) return;
        const QModelIndex i = tv->indexAt(viewport_pos);
        if (i.isValid()) {
            g->row_ = i.row();
            g->col_ = i.column();
        }
    }
};

namespace {
class GridView : public QTableView {
public:
    GridView(Grid* g, QWidget* parent) : QTableView(parent), g_(g) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Done before the table view handles the press, so that code run by its signals already
        // reads the new Row and Col.
        GridAccess::user_press(g_, e->position().toPoint());
        QTableView::mousePressEvent(e);
    }

private:
    Grid* g_;
};
}  // namespace

Grid::Grid(const Init& i) : Control(i), d_(std::make_unique<Cells>()) {
    width_ = 4800;
    height_ = 2400;
    back_color_ = vbWindowBackground;
    fore_color_ = vbWindowText;
    // Matches the model's two starting columns; 960 twips are 64 pixels.
    d_->col_width.assign(2, 960);
}
// Members are destroyed before the Control base, so a view left to the base would outlive its
// model.
Grid::~Grid() {
    // The view refers to the model: delete it first.
    if (widget_) delete widget_.data();
}

QWidget* Grid::create_widget(QWidget* parent) {
    auto* tv = new GridView(this, parent);
    // The view does not take ownership: the model lives in d_.
    tv->setModel(&d_->model);
    // Fixed rows and columns are ordinary cells with a grey background, so neither header is
    // needed unless the heading is frozen.
    tv->horizontalHeader()->hide();
    tv->verticalHeader()->hide();
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows and columns take exactly their twips sizes (no style minimum).
    tv->verticalHeader()->setMinimumSectionSize(1);
    tv->horizontalHeader()->setMinimumSectionSize(1);
    tv->horizontalHeader()->setSectionsClickable(false);
    tv->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tv->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    hook_input(tv->viewport());
    // The header has a viewport of its own, and mouse events on the heading arrive there, not at
    // the table's viewport.
    hook_input(tv->horizontalHeader()->viewport());
    return tv;
}

void Grid::apply_all() {
    Control::apply_all();
    auto* tv = qobject_cast<QTableView*>(widget());
    if (!tv) return;
    for (int c = 0; c < cols_; ++c) tv->setColumnWidth(c, twips_to_px(d_->col_width[static_cast<size_t>(c)]));
    update_heading_room();
    // Must precede the single row heights, because a new default size also resizes the existing
    // rows.
    tv->verticalHeader()->setDefaultSectionSize(twips_to_px(d_->default_row_height));
    for (size_t r = 0; r < d_->row_height.size() && r < static_cast<size_t>(rows_); ++r)
        tv->setRowHeight(static_cast<int>(r), twips_to_px(d_->row_height[r]));
    // The header's visibility and the hiding of row 0 go together; otherwise the heading would
    // appear twice or not at all.
    const bool frozen = frozen_heading_ && rows_ > 0;
    tv->horizontalHeader()->setVisible(frozen);
    if (frozen) tv->horizontalHeader()->setFixedHeight(twips_to_px(d_->height_of(0)));
    if (rows_ > 0) tv->setRowHidden(0, frozen);
}

// Both frame edges together in twips: a frame 1 pixel wide gives 2 pixels, or 30. It is 0 without
// a widget.
double Grid::BorderSize() const {
    auto* tv = qobject_cast<QTableView*>(widget());
    return px_to_twips(tv ? 2 * tv->frameWidth() : 0);
}

double Grid::ScrollBarSize() const {
    const QWidget* w = widget();
    // Before a widget exists the application's style gives the size.
    const QStyle* st = w ? w->style() : QApplication::style();
    return px_to_twips(st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w));
}

void Grid::setWordWrap(bool b) {
    word_wrap_ = d_->model.word_wrap = b;
    update_heading_room();
}

void Grid::apply_font() {
    Control::apply_font();
    update_heading_room();
}

// Works out the pixels left for heading text and has the header redrawn. It must run after any
// change of column width, column count or font, or the heading would wrap to the old room.
void Grid::update_heading_room() {
    auto* tv = qobject_cast<QTableView*>(widget());
    if (!tv) return;
    QHeaderView* h = tv->horizontalHeader();
    const int margin = 2 * tv->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    d_->model.font = h->font();
    d_->model.text_px.assign(static_cast<size_t>(cols_), 0);
    // A column of 960 twips is 64 pixels; a header margin of 4 on each side leaves 56. A very
    // narrow column can give a negative room, and then each word gets its own line.
    for (int c = 0; c < cols_; ++c)
        d_->model.text_px[static_cast<size_t>(c)] = twips_to_px(d_->col_width[static_cast<size_t>(c)]) - margin;
    if (cols_ > 0) emit d_->model.headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

void Grid::setFrozenHeading(bool b) {
    frozen_heading_ = d_->model.frozen_heading = b;
    // The model reset comes first, then apply_all sets the sizes, the header and the hidden row 0
    // on the view.
    d_->model.all_changed();
    apply_all();
}

namespace {
// The table view's viewport origin inside the grid control (frame and frozen heading above it).
QPoint viewport_origin(const QTableView* tv) { return tv->viewport()->geometry().topLeft(); }
}  // namespace

int Grid::TopRow() const {
    auto* tv = qobject_cast<QTableView*>(widget());
    const int first = tv ? tv->rowAt(0) : -1;
    // The row at the viewport's upper edge, but not below FixedRows: with one fixed row and row 5
    // scrolled to the top it gives 5. With no widget or no row there it gives FixedRows.
    return std::max(fixed_rows_, first < 0 ? fixed_rows_ : first);
}

void Grid::setTopRow(int r) {
    if (r < 0 || r >= rows_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    // The view cannot scroll past its end, so near the last rows TopRow may read back smaller than
    // r.
    if (auto* tv = qobject_cast<QTableView*>(widget()))
        tv->scrollTo(d_->model.index(r, 0), QAbstractItemView::PositionAtTop);
}

int Grid::RowAt(double y_twips) const {
    auto* tv = qobject_cast<QTableView*>(widget());
    // Without a widget the row heights are added up from the control's top, with no frame or
    // scrolling. At 240 twips a row, y = 500 lies past 240 and 480 and gives row 2.
    if (!tv) {
        double y = 0;
        for (int r = 0; r < rows_; ++r) {
            y += d_->height_of(r);
            if (y_twips < y) return r;
        }
        return -1;
    }
    // Rounded down, not towards zero: -5 twips become pixel -1, outside the control, instead of
    // pixel 0. Taking off the viewport's origin removes the frame and the frozen heading.
    const int y = static_cast<int>(std::floor(y_twips / kTwipsPerPixel)) - viewport_origin(tv).y();
    if (y < 0) {
        // Above the rows: the frozen heading (or the frame).
        return frozen_heading_ && y >= -tv->horizontalHeader()->height() ? 0 : -1;
    }
    return tv->rowAt(y);
}

int Grid::ColAt(double x_twips) const {
    auto* tv = qobject_cast<QTableView*>(widget());
    if (!tv) {
        double x = 0;
        for (int c = 0; c < cols_; ++c) {
            x += d_->col_width[static_cast<size_t>(c)];
            if (x_twips < x) return c;
        }
        return -1;
    }
    const int x = static_cast<int>(std::floor(x_twips / kTwipsPerPixel)) - viewport_origin(tv).x();
    // A point left of the viewport or right of the last column gives -1; columnAt allows for
    // horizontal scrolling.
    return x < 0 ? -1 : tv->columnAt(x);
}

// The model indexes its cells without a check, so the cell methods call this first.
static void check_cell(const Grid* g, int r, int c) {
    if (r < 0 || r >= g->Rows() || c < 0 || c >= g->Cols())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), g->Name());
}

void Grid::setRows(int n) {
    if (n < 0) invalid_value(this, "Rows");
    rows_ = n;
    d_->model.resize_to(rows_, cols_);
    // Heights of removed rows are forgotten: rows added again later take the default height.
    if (d_->row_height.size() > static_cast<size_t>(n)) d_->row_height.resize(static_cast<size_t>(n));
    // With no rows left the current row becomes 0, which is not a valid row; CellHeight therefore
    // tests the row count first.
    row_ = std::min(row_, std::max(0, n - 1));
    apply_all();
}
void Grid::setCols(int n) {
    if (n < 0) invalid_value(this, "Cols");
    cols_ = n;
    d_->model.resize_to(rows_, cols_);
    // Must come before apply_all, which reads a width for every column. Added columns get 960
    // twips, the others keep theirs.
    d_->col_width.resize(static_cast<size_t>(n), 960);
    col_ = std::min(col_, std::max(0, n - 1));
    apply_all();
}
void Grid::setFixedRows(int n) {
    if (n < 0 || n > rows_) invalid_value(this, "FixedRows");
    // Sets the grey background and the lowest TopRow; it does not stop the rows from scrolling,
    // which only the frozen heading does for row 0.
    fixed_rows_ = d_->model.fixed_rows = n;
    d_->model.all_changed();
}
void Grid::setFixedCols(int n) {
    if (n < 0 || n > cols_) invalid_value(this, "FixedCols");
    fixed_cols_ = d_->model.fixed_cols = n;
    d_->model.all_changed();
}
QString Grid::TextMatrix(int r, int c) const {
    check_cell(this, r, c);
    // The const overload is chosen on purpose: the other one would allocate storage just for
    // reading an unwritten row.
    return std::as_const(d_->model).at(r, c);
}
void Grid::setTextMatrix(int r, int c, const QString& s) {
    check_cell(this, r, c);
    d_->model.at(r, c) = s;
    d_->model.cell_changed(r, c);
}
double Grid::ColWidth(int c) const {
    if (c < 0 || c >= cols_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    return d_->col_width[static_cast<size_t>(c)];
}
void Grid::setColWidth(int c, double twips) {
    if (c < 0 || c >= cols_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    d_->col_width[static_cast<size_t>(c)] = twips;
    if (auto* tv = qobject_cast<QTableView*>(widget())) tv->setColumnWidth(c, twips_to_px(twips));
    update_heading_room();
}
double Grid::RowHeight(int r) const {
    if (r < 0 || r >= rows_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    return d_->height_of(r);
}
void Grid::setRowHeight(int r, double twips) {
    if (r < 0 || r >= rows_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    // Setting row 5 first gives rows 0 to 4 explicit entries at the default height.
    if (d_->row_height.size() <= static_cast<size_t>(r)) d_->row_height.resize(static_cast<size_t>(r) + 1, d_->default_row_height);
    d_->row_height[static_cast<size_t>(r)] = twips;
    if (auto* tv = qobject_cast<QTableView*>(widget())) {
        tv->setRowHeight(r, twips_to_px(twips));
        // The header stands in for the hidden row 0 and must take its height too.
        if (r == 0 && frozen_heading_) tv->horizontalHeader()->setFixedHeight(twips_to_px(twips));
    }
}
void Grid::setRow(int r) {
    if (r < 0 || r >= rows_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    // Moves only the stored current row; the view's selection and scroll position stay as they
    // are.
    row_ = r;
}
void Grid::setCol(int c) {
    if (c < 0 || c >= cols_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    col_ = c;
}
void Grid::Clear() {
    d_->model.cells.clear();
    // Must be reset along with the cells, or at() would index the emptied vector. Formats, sizes
    // and the row and column counts remain.
    d_->model.alloc_rows = 0;
    d_->model.all_changed();
}
void Grid::setRedraw(bool b) {
    // Setting the same value again must not cost a reset of the whole view.
    if (d_->model.redraw == b) return;
    d_->model.redraw = b;
    // One reset makes up for all the cell signals held back while redraw was off.
    if (b) d_->model.all_changed();
}
bool Grid::Redraw() const { return d_->model.redraw; }
void Grid::setCellAlignment(int r, int c, int a) {
    check_cell(this, r, c);
    auto& v = d_->model.align;
    // Removing the old entry keeps one per cell; data() takes the first match, so a leftover would
    // win over the new alignment.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& t) { return std::get<0>(t) == r && std::get<1>(t) == c; }), v.end());
    v.emplace_back(r, c, a);
    d_->model.cell_changed(r, c);
}
void Grid::setCellFontBold(int r, int c, bool b) {
    check_cell(this, r, c);
    auto& v = d_->model.bold;
    v.erase(std::remove(v.begin(), v.end(), std::make_pair(r, c)), v.end());
    // Switching bold off only removes the entry.
    if (b) v.emplace_back(r, c);
    d_->model.cell_changed(r, c);
}
// Twips from the left edge of column 0: with column 2 current and widths of 960 it gives 1920.
double Grid::CellLeft() const {
    double x = 0;
    for (int c = 0; c < col_; ++c) x += d_->col_width[static_cast<size_t>(c)];
    return x;
}
double Grid::CellTop() const {
    // Rows scrolled out of view above the current row take no room.
    auto* tv = qobject_cast<QTableView*>(widget());
    // The first row in view; a negative rowAt, when no row lies there, counts as row 0.
    const int first = tv ? std::max(0, tv->rowAt(0)) : 0;
    double y = 0;
    // A frozen heading stays in view and always counts. With one fixed row, first = 5, row 7
    // current and rows of 240 twips, rows 0, 5 and 6 add up to 720.
    for (int r = 0; r < row_; ++r)
        if (r >= first || (frozen_heading_ && r < fixed_rows_)) y += d_->height_of(r);
    return y;
}
// Without columns there is no width to read, so the count is tested before indexing.
double Grid::CellWidth() const { return cols_ ? d_->col_width[static_cast<size_t>(col_)] : 0; }
double Grid::CellHeight() const { return rows_ ? d_->height_of(row_) : 0; }

void Grid::copy_from(const Control& proto) {
    Control::copy_from(proto);
    // The cast is unchecked: proto must be a Grid. The shape, sizes and heading options are taken
    // over, not the cell texts.
    const auto& p = static_cast<const Grid&>(proto);
    rows_ = p.rows_;
    cols_ = p.cols_;
    fixed_rows_ = p.fixed_rows_;
    fixed_cols_ = p.fixed_cols_;
    d_->model.resize_to(rows_, cols_);
    d_->model.fixed_rows = fixed_rows_;
    d_->model.fixed_cols = fixed_cols_;
    // Taken over whole together with cols_, which keeps one width per column.
    d_->col_width = p.d_->col_width;
    d_->row_height = p.d_->row_height;
    d_->default_row_height = p.d_->default_row_height;
    frozen_heading_ = d_->model.frozen_heading = p.frozen_heading_;
    word_wrap_ = d_->model.word_wrap = p.word_wrap_;
}

}  // namespace forms
