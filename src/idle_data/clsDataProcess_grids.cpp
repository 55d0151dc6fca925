// The idle data window's grids: set-up, headers, readings, the readers of the two file formats,
// the totals and the layout with and without the chart.
#include "idle_data/clsDataProcess.h"

#include "editions/edition.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_texts.h"
#include "idle_data/modDataProcess.h"
#include "platform/textfile.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_values.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int Idle_Grid_Rows = 32767;  // one reading per row after the header
const QString Zero_Counter = QStringLiteral("000:00:00:00");

// The grid's width is at least `width`, and enough for its columns, its frame and, for a grid
// that scrolls its rows, the vertical scroll bar: all the columns show, and no horizontal scroll
// bar comes in to hide a row.
void size_grid(forms::Grid& g, int rows, int cols, const std::vector<double>& widths, double width, bool scrolls) {
    g.setRows(rows);
    g.setCols(cols);
    g.setFixedRows(1);
    g.setFixedCols(0);
    double columns = 0;  // as drawn: each column a whole number of pixels
    for (int c = 0; c < cols; ++c) {
        g.setColWidth(c, widths[static_cast<size_t>(c)]);
        columns += forms::px_to_twips(forms::twips_to_px(widths[static_cast<size_t>(c)]));
    }
    g.setWidth(std::max(width, columns + g.BorderSize() + (scrolls ? g.ScrollBarSize() : 0.0)));
}

// The empty band a window keeps below its lowest pane (twips): `wanted`, less where the screen's
// available area has no room for all of it (a window taller than the area scrolls, and only for
// what it shows, never for an empty band), down to `least`.
double bottom_band(forms::Form& w, forms::Control& bottom, double wanted, double least) {
    const double room = forms::Screen::AvailableHeight() - forms::Screen::TitleRoomHeight() - w.ScaleTop() -
                        (bottom.Top() + bottom.Height());
    return std::max(least, std::min(wanted, room));
}

// A totals grid shows all its rows: their heights and its frame.
void fit_rows(forms::Grid& g) { g.setHeight(g.RowHeight(0) * g.Rows() + g.BorderSize()); }

// Signed counter text: a count that went down (the module was reset between two readings)
// shows with a "-".
QString signed_counter(double seconds) {
    if (seconds < 0) return QStringLiteral("-") + Tools().SecondsToDate_V2(-seconds);
    return Tools().SecondsToDate_V2(seconds);
}

}  // namespace

forms::Grid& clsDataProcess::Idle_Grid() { return Idle_Form->msgIdleData; }

// ---- Set-up ------------------------------------------------------------------------------------

void clsDataProcess::Setup_Idle_Data_Window() {
    frmData& w = *Idle_Form;
    clsTools& t = Tools();
    w.Hide();
    const std::vector<double> reading_widths{1000, 1750, 1300, 1300, 1300, 1300, 1300};
    const std::vector<double> total_widths{2750, 1300, 1300, 1300, 1300, 1300};
    size_grid(w.msgIdleData, Idle_Grid_Rows, 7, reading_widths, 9500, true);
    size_grid(w.msgTotalIdle, 2, 6, total_widths, 9250, false);
    fit_rows(w.msgTotalIdle);
    size_grid(w.msgShowDetails, Idle_Grid_Rows, 7, reading_widths, 9500, true);
    size_grid(w.msgIdleOneTotal, 2, 6, total_widths, w.msgIdleOneTotal->Width(), false);
    fit_rows(w.msgIdleOneTotal);

    w.msgIdleData->setVisible(true);
    w.msgTotalIdle->setVisible(true);
    w.chkPlotChart->setVisible(true);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&w.msgShowDetails.get(), &w.msgIdleOneTotal.get(),
                                                                   &w.fraShowDetails.get(), &w.fraPlotOptions.get(),
                                                                   &w.fraTimeUnit.get(), &w.chkPlotAll.get(),
                                                                   &w.chIdleTime.get()})
        c->setVisible(!edition().RF_Display);  // without the RF scan every pane shows from the start

    t.PlaceObj(w.msgIdleData.get(), static_cast<float>(w.ScaleLeft() + 200), static_cast<float>(w.ScaleTop() + 700));
    t.PlaceVertical(w.msgIdleData.get(), w.msgTotalIdle.get(), 50);
    t.PlaceVertical(w.msgTotalIdle.get(), w.fraShowDetails.get(), 200);
    t.PlaceVertical(w.fraShowDetails.get(), w.msgShowDetails.get(), 100);
    t.PlaceVertical(w.msgShowDetails.get(), w.msgIdleOneTotal.get(), 100);
    t.PlaceHorizontal(w.msgIdleData.get(), w.fraPlotOptions.get(), 300);
    t.PlaceVertical(w.fraPlotOptions.get(), w.fraTimeUnit.get(), 200);
    t.PlaceVertical(w.fraTimeUnit.get(), w.chIdleTime.get(), 200);
    // The window ends 300 right of and 1200 below the panes it shows (less below on a screen too
    // short for that band): the idle grid and its totals in the RF edition; in the other
    // editions, where every pane shows from the start, the chart on the right and the detail
    // grids below.
    forms::Control* right = &w.msgIdleData.get();
    forms::Control* bottom = &w.msgTotalIdle.get();
    for (forms::Control* c : std::initializer_list<forms::Control*>{&w.fraShowDetails.get(), &w.msgShowDetails.get(),
                                                                   &w.msgIdleOneTotal.get(), &w.fraPlotOptions.get(),
                                                                   &w.fraTimeUnit.get(), &w.chIdleTime.get()}) {
        if (!c->Visible()) continue;
        if (c->Left() + c->Width() > right->Left() + right->Width()) right = c;
        if (c->Top() + c->Height() > bottom->Top() + bottom->Height()) bottom = c;
    }
    t.Set_FormSize(w, *right, *bottom, 300, static_cast<float>(bottom_band(w, *bottom, 1200, 150)));
}

void clsDataProcess::Arrange_Chart_Layout(int flag) {
    frmData& w = *Idle_Form;
    clsTools& t = Tools();
    // The lowest grid shown: the detail totals only while the detail view is on.
    forms::Grid& bottom_grid = w.fraShowDetails->Visible() ? w.msgIdleOneTotal.get() : w.msgTotalIdle.get();
    if (flag == 1) {
        forms::Chart& chart = w.chIdleTime;
        // At least as wide as the option frames above it (a narrow screen leaves it its least).
        chart.setWidth(std::max({6000.0, w.fraPlotOptions->Width(), w.fraTimeUnit->Width(),
                                 forms::Screen::Width() - 1.2 * w.msgIdleData->Width()}));
        chart.setHeight(2 * w.msgIdleData->Height());
        t.PlaceHorizontal(w.msgIdleData.get(), w.fraPlotOptions.get(), 100);
        t.PlaceVertical(w.fraPlotOptions.get(), w.fraTimeUnit.get(), 100);
        t.PlaceVertical(w.fraTimeUnit.get(), chart, 100);
        // On a short screen the chart is lower, so that the window (1500 below the chart, its
        // title bar, borders and menu bar) still fits the screen's available height.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const double room = forms::px_to_twips(screen->availableGeometry().height()) - chart.Top() - 1500 - 405 - 300;
            if (chart.Height() > room) chart.setHeight(std::max(3000.0, room));
        }
        forms::Control& bottom = chart.Top() + chart.Height() > bottom_grid.Top() + bottom_grid.Height()
                                     ? static_cast<forms::Control&>(chart)
                                     : static_cast<forms::Control&>(bottom_grid);
        t.Set_FormSize(w, chart, bottom, 400, static_cast<float>(bottom_band(w, bottom, 1500, 150)));
    } else {
        t.Set_FormSize(w, w.msgIdleData.get(), bottom_grid, 400, static_cast<float>(bottom_band(w, bottom_grid, 1500, 150)));
    }
    const bool on = flag != 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{&w.chIdleTime.get(), &w.fraTimeUnit.get(),
                                                                   &w.chkPlotAll.get(), &w.chkPlotOtherPage.get(),
                                                                   &w.fraPlotOptions.get()})
        c->setVisible(on);
}

// ---- Headers and cells ---------------------------------------------------------------------------

void clsDataProcess::Write_Grid_Header(forms::Grid& grid, const Grid_Title_Row& row) {
    for (int c = 0; c < grid.Cols() && c < row.Titles.size(); ++c) {
        grid.setTextMatrix(0, c, row.Titles[c]);
        grid.setCellAlignment(0, c, 4);
        grid.setCellFontBold(0, c, false);
    }
}

void clsDataProcess::Write_Grid_Header_Bold(forms::Grid& grid, const Grid_Title_Row& row) {
    Write_Grid_Header(grid, row);
    for (int c = 0; c < grid.Cols() && c < row.Titles.size(); ++c) grid.setCellFontBold(0, c, true);
}

void clsDataProcess::Set_Grid_Cell(forms::Grid& grid, const Grid_Cell& cell, const QString& text) {
    grid.setTextMatrix(cell.Row, cell.Column, vb::Trim(text));
}

void clsDataProcess::Set_Grid_Cell_Bold(forms::Grid& grid, const Grid_Cell& cell, const QString& text) {
    Set_Grid_Cell(grid, cell, text);
    grid.setCellFontBold(cell.Row, cell.Column, true);
}

void clsDataProcess::Clear_Idle_Grids() {
    frmData& w = *Idle_Form;
    w.lblInstDate->setCaption(QString());
    w.lblVehicle->setCaption(QString());
    w.lblVersion->setCaption(QString());
    w.msgTotalIdle->Clear();
    Write_Grid_Header(w.msgTotalIdle, idle_texts::Get_Idle_Grid_Counter_Formats());
    w.msgIdleData->Clear();
    w.msgShowDetails->Clear();
    w.msgIdleOneTotal->Clear();
    Write_Grid_Header_Bold(w.msgIdleData, idle_texts::Get_Idle_Grid_Counter_Titles());
    Write_Grid_Header_Bold(w.msgShowDetails, idle_texts::Get_Idle_Grid_Time_Titles());
    Write_Grid_Header(w.msgIdleOneTotal, idle_texts::Get_Idle_Grid_Time_Formats());
    Set_Grid_Cell_Bold(w.msgTotalIdle, {1, 0}, idle_texts::TotalAccumString());
    Set_Grid_Cell_Bold(w.msgIdleOneTotal, {1, 0}, idle_texts::TotalAccumString());
}

bool clsDataProcess::Grid_Row_Is_Empty(int row) {
    forms::Grid& g = Idle_Grid();
    if (row < 1 || row >= g.Rows()) return false;  // no such row: never free
    return vb::Trim(g.TextMatrix(row, 0)).isEmpty();
}

int clsDataProcess::Add_Reading_Row(int row, const Idle_Reading& r, int16_t& status) {
    status = 0;
    if (!Grid_Row_Is_Empty(row)) {
        status = 8;
        return row;
    }
    forms::Grid& g = Idle_Grid();
    Set_Grid_Cell(g, {row, 0}, r.Vehicle);
    Set_Grid_Cell(g, {row, 1}, r.Acquisition_Date);
    for (uint8_t c = 0; c < 5; ++c) Set_Grid_Cell(g, {row, static_cast<uint8_t>(c + 2)}, r.Counters[c]);
    return row + 1;
}

// ---- Readers ---------------------------------------------------------------------------------------

// Both readers: the readings go to the grid in file order (as many as it holds); the lines that
// hold text but no reading are kept in Unreadable_Lines (the file is never changed here).
int clsDataProcess::Read_Table_Idle_File(const QString& path) {
    Unreadable_Lines.clear();
    const auto read = modDataProcess::Read_File_Readings(path, modDataProcess::Table_File);
    if (!read) return 1;
    Unreadable_Lines = read->Unreadable;
    frmData& w = *Idle_Form;
    forms::Grid& g = Idle_Grid();
    g.setRedraw(false);
    int rows = 0;
    for (const modDataProcess::File_Reading& f : read->Readings) {
        if (rows + 1 >= g.Rows()) break;
        if (rows == 0) {
            w.lblVehicle->setCaption(f.Row.Vehicle);
            w.lblInstDate->setCaption(QString());
            w.lblVersion->setCaption(QString());
        }
        ++rows;
        g.setTextMatrix(rows, 0, f.Row.Vehicle);
        g.setTextMatrix(rows, 1, f.Row.Acquisition_Date);
        for (int c = 2; c < 7; ++c) g.setTextMatrix(rows, c, f.Row.Counters[static_cast<size_t>(c - 2)]);
    }
    g.setRedraw(true);
    return rows + 1;
}

int clsDataProcess::Read_Record_Idle_File(const QString& path) {
    Unreadable_Lines.clear();
    const auto read = modDataProcess::Read_File_Readings(path, modDataProcess::Record_File);
    if (!read) return 1;
    Unreadable_Lines = read->Unreadable;
    frmData& w = *Idle_Form;
    forms::Grid& g = Idle_Grid();
    g.setRedraw(false);
    int rows = 0;
    for (const modDataProcess::File_Reading& f : read->Readings) {
        if (rows + 1 >= g.Rows()) break;
        if (rows == 0) {
            w.lblVehicle->setCaption(f.Row.Vehicle);
            w.lblInstDate->setCaption(f.Row.Install_Date);
            w.lblVersion->setCaption(f.Row.Version);
        }
        ++rows;
        g.setTextMatrix(rows, 0, f.Row.Vehicle);
        g.setTextMatrix(rows, 1, f.Row.Acquisition_Date);
        for (int c = 2; c < 7; ++c) g.setTextMatrix(rows, c, f.Row.Counters[static_cast<size_t>(c - 2)]);
    }
    g.setRedraw(true);
    return rows + 1;
}

// ---- Totals ----------------------------------------------------------------------------------------

bool clsDataProcess::Days_Between(const QString& from, const QString& to, long& days) const {
    vb::DateTime a, b;
    if (!vb::Parse_Date(vb::Trim(from), a) || !vb::Parse_Date(vb::Trim(to), b)) return false;
    days = vb::DateDiff_Days(a, b);
    return true;
}

QString clsDataProcess::Column_Period_Sum(int column, int16_t& status) {
    status = 0;
    if (Next_Free_Row <= 1) {
        status = 8;
        return Zero_Counter;
    }
    if (column < 2 || column > 6) {
        status = 68;
        return Zero_Counter;
    }
    forms::Grid& g = Idle_Grid();
    First_Counted_Row = modKestrelOn::Is_Valid_Year(g.TextMatrix(1, 1)) != vb::False ? 1 : 2;
    // Exact seconds are summed; the installation row (and with a first date of 2004 or before,
    // the first two rows) is left out.
    double total = 0;
    for (int r = First_Counted_Row + 1; r < Next_Free_Row; ++r) total += modDataProcess::Counter_Seconds(g.TextMatrix(r, column));
    return Tools().SecondsToDate_V2(total);
}

QString clsDataProcess::Column_Difference(int last_row, int first_row, int column) {
    forms::Grid& g = Idle_Grid();
    return signed_counter(modDataProcess::Counter_Seconds(g.TextMatrix(last_row, column)) -
                          modDataProcess::Counter_Seconds(g.TextMatrix(first_row, column)));
}

void clsDataProcess::Show_Period_Totals() {
    frmData& w = *Idle_Form;
    for (int c = 2; c <= 6; ++c) {
        int16_t status = 0;
        const QString text = Column_Period_Sum(c, status);
        if (status > 0) {
            Message_Status.Answer = modErrInfo::Show_Message(status);
            return;
        }
        Set_Grid_Cell(w.msgTotalIdle, {1, static_cast<uint8_t>(c - 1)}, text);
    }
    long days = 0;
    if (Next_Free_Row >= 3 &&
        Days_Between(Idle_Grid().TextMatrix(First_Counted_Row, 1), Idle_Grid().TextMatrix(Next_Free_Row - 1, 1), days)) {
        const QString period = idle_texts::DaysString() + QString::number(days);
        w.msgIdleOneTotal->setTextMatrix(0, 0, period);
        w.msgTotalIdle->setTextMatrix(0, 0, period);
    }
}

void clsDataProcess::Show_Cumulative_Totals(const QString& start_date, int last_row) {
    frmData& w = *Idle_Form;
    forms::Grid& g = Idle_Grid();
    if (last_row < 1) return;
    QString start = start_date;
    if (modKestrelOn::Is_Valid_Year(start) != vb::False) {
        for (int c = 2; c <= 6; ++c) Set_Grid_Cell(w.msgTotalIdle, {1, static_cast<uint8_t>(c - 1)}, g.TextMatrix(last_row, c));
    } else {
        for (int c = 2; c <= 6; ++c)
            Set_Grid_Cell(w.msgTotalIdle, {1, static_cast<uint8_t>(c - 1)}, Column_Difference(last_row, 1, c));
        start = g.TextMatrix(1, 1);
    }
    long days = 0;
    if (Days_Between(start, g.TextMatrix(last_row, 1), days))
        w.msgTotalIdle->setTextMatrix(0, 0, idle_texts::DaysString() + QString::number(days));
}
