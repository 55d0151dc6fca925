#pragma once
// A basic flex grid; its rows and columns are 0-based as in the flex grid.
#include "platform/forms/control.h"

#include <memory>
#include <vector>

namespace forms {

// ---- Grid (a basic flex grid) ---------------------------------------------------------------
// Rows x Cols of text cells, FixedRows/FixedCols shown as headings, TextMatrix, ColWidth and
// RowHeight in twips, the current Row/Col (set by a user click before Click is raised).
// Events: Click, DblClick, MouseDown, MouseMove (x, y in twips).
class Grid : public Control {
public:
    explicit Grid(const Init& i);
    ~Grid() override;
    QString kind() const override { return "Grid"; }
    bool click_from_release() const override { return true; }
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    void setRows(int n);
    void setCols(int n);
    int FixedRows() const { return fixed_rows_; }
    int FixedCols() const { return fixed_cols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);
    QString TextMatrix(int row, int col) const;  // error 381 outside the grid
    void setTextMatrix(int row, int col, const QString& s);
    double ColWidth(int col) const;
    void setColWidth(int col, double twips);
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);
    int Row() const { return row_; }
    int Col() const { return col_; }
    void setRow(int r);
    void setCol(int c);
    // Clears every cell's text (headings included).
    void Clear();
    // Rows are stored only once a cell of theirs is written, so a large Rows costs nothing
    // until it is filled. Redraw false: cell changes are not shown until it is set back to true
    // (one repaint for a bulk fill).
    bool Redraw() const;
    void setRedraw(bool b);
    // Cell alignment / bold of one cell (4 centre-centre, 1 left-centre, 7 right-centre ...).
    void setCellAlignment(int row, int col, int alignment);
    void setCellFontBold(int row, int col, bool bold);
    // Geometry of the current cell (twips, relative to the grid; the rows scrolled out of view
    // above it are not counted).
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const;
    double CellHeight() const;
    // Frozen heading (off by default): the fixed row 0 stays at the top while the other rows
    // scroll beneath it, as a flex grid's fixed row does.
    bool FrozenHeading() const { return frozen_heading_; }
    void setFrozenHeading(bool b);
    // WordWrap (off by default): a text too wide for its column goes on to further lines,
    // broken at its blanks (the row's height must hold them). The frozen heading wraps too.
    bool WordWrap() const { return word_wrap_; }
    void setWordWrap(bool b);
    // Room the grid's own frame takes (both sides together), and the thickness of a scroll bar,
    // in twips: a grid that shows all its columns (or rows) is their sum plus these.
    double BorderSize() const;
    double ScrollBarSize() const;
    // The uppermost scrollable row shown (FixedRows when not scrolled); setting it scrolls.
    int TopRow() const;
    void setTopRow(int row);
    // The row / column under a point of the grid (twips, relative to the grid), with the scroll
    // position taken into account; -1 where there is no cell.
    int RowAt(double y_twips) const;
    int ColAt(double x_twips) const;
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;
    void apply_font() override;

private:
    friend struct GridAccess;
    struct Cells;  // the cell store and the row and column sizes
    std::unique_ptr<Cells> d_;
    int rows_ = 2, cols_ = 2, fixed_rows_ = 1, fixed_cols_ = 1, row_ = 1, col_ = 1;
    bool frozen_heading_ = false;
    bool word_wrap_ = false;
    void update_heading_room();
};

}  // namespace forms
