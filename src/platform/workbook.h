#pragma once
// The workbook writer: one worksheet kept in memory, then written as an .xlsx file.
//
// The reports fill the sheet cell by cell and range by range as a spreadsheet program would be
// driven: values, formulas, fonts, alignment, number formats, fills, borders, locked cells and
// sheet protection. The model resolves what a program would resolve itself:
// - a cell written twice keeps the last write;
// - outlines drawn around ranges merge per cell edge, the heavier weight winning (a thin box
//   drawn first and a thick box over it end thick on the edges they share);
// - every distinct style becomes one format of the file;
// - fitting a column estimates its width from the cells it holds at that moment;
// - every formula is computed here (the small formula language the reports use: numbers, A1
//   cell references and ranges, + - * /, parentheses, SUM, MAX, AVERAGE, SUMPRODUCT), and its
//   value is stored with it, so a viewer that does not recalculate shows the right figures.
//
// Rows and columns count from 1 (column 1 is A), as A1 addresses do.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace workbook {

enum class Align : uint8_t { General, Left, Center, Right };

// Why a workbook could not be saved. The writer gives the kind and the path concerned; the
// caller words it in the user's language (the library's own text is in `detail`, for traces).
struct Save_Error {
    enum Kind {
        None,
        Folder,         // the target folder cannot be created (path: the folder)
        Scratch,        // no temporary folder to build the workbook in
        Build,          // the workbook library failed (detail: its error text)
        Text_Too_Long,  // a cell text longer than a workbook cell can hold
        Read_Back,      // the built workbook cannot be read back
        Disk_Full,      // no room left for the file (path: the file)
        Write,          // the file cannot be written: folder not writable or file in use (path)
    };
    Kind kind = None;
    QString path;
    QString detail;
};

// Border weights as the spreadsheet counts them: 1 hairline, 2 thin, 3 medium, 4 thick.
enum Edge { Top = 0, Bottom = 1, Left = 2, Right = 3 };

struct Style {
    bool bold = false;
    double font_size = 0;       // 0: the workbook's default size
    Align align = Align::General;
    QString number_format;      // empty: General
    int fill_index = 0;         // colour index of the default palette; 0 no fill
    bool locked = true;
    std::array<uint8_t, 4> border{};  // weight per Edge, 0 none

    bool operator==(const Style&) const = default;
};

struct Value {
    enum Kind : uint8_t { Empty, Number, Text, Error };
    Kind kind = Empty;
    double number = 0;
    QString text;  // Text, or the error's code ("#DIV/0!", "#VALUE!", "#REF!")

    static Value num(double v) { return {Number, v, {}}; }
    static Value str(const QString& s) { return {Text, 0, s}; }
    static Value err(const QString& code) { return {Error, 0, code}; }
    bool operator==(const Value&) const = default;
};

struct Cell {
    Value value;      // the value written (not for a formula)
    QString formula;  // the formula text as given ("=SUM(D10:D12)"); empty when none
    Style style;
    bool used = false;  // written or formatted
};

// "A1", "K12": column letter(s) then row.
QString address(int row, int column);
// The RGB colour of an index of the default palette (19 light yellow #FFFFCC, 35 light green
// #CCFFCC, ...); -1 for an index outside 1..56.
long palette_rgb(int index);
// Days since 1899-12-30 plus the fraction of the day, the spreadsheet's date serial.
double date_serial(int y, int mo, int d, int h, int mi, int s);

// What a spreadsheet makes of a text typed into a cell, never a formula: a number when the
// whole text (blanks around allowed) is a decimal number, a date serial when it is a date
// "yyyy-mm-dd" or "yyyy/mm/dd" with an optional time "hh:mm[:ss]", else the text itself.
// A whole number written with leading zeros ("0012") stays text, so no digit of a name is lost.
// `is_date` tells a date apart from a plain number.
Value convert_typed_text(const QString& text, bool* is_date = nullptr);

class Sheet {
public:
    // ---- Values --------------------------------------------------------------------------
    // A text as typed: converted by convert_typed_text (a date gets the date format below when
    // its cell has no number format). A text beginning with "=" stays text.
    void set_data(int row, int column, const QString& text);
    void set_number(int row, int column, double v);
    void set_text(int row, int column, const QString& text);  // stored as text, unconverted
    // A formula of the report's own ("=..."); its value is computed when asked for or saved.
    void set_formula(int row, int column, const QString& formula);
    void clear(int row, int column);

    // ---- Formats over the range r1:c1 .. r2:c2 (any corner order) --------------------------
    void set_bold(int r1, int c1, int r2, int c2, bool bold);
    void set_font_size(int r1, int c1, int r2, int c2, double size);
    void set_align(int r1, int c1, int r2, int c2, Align align);
    void set_number_format(int r1, int c1, int r2, int c2, const QString& format);
    void set_fill(int r1, int c1, int r2, int c2, int colour_index);
    void set_locked(int r1, int c1, int r2, int c2, bool locked);
    // Outline of the range with `weight`, merged with what each edge already has.
    void border_around(int r1, int c1, int r2, int c2, int weight);

    // ---- Columns, protection -------------------------------------------------------------
    // Estimates the column's width from the texts its cells show now.
    void autofit_column(int column);
    double column_width(int column) const;  // characters; 0 when never set (default width)
    void protect() { protected_ = true; }
    bool is_protected() const { return protected_; }

    // ---- Reading -------------------------------------------------------------------------
    const Cell* cell(int row, int column) const;
    int last_row() const { return static_cast<int>(rows_.size()) - 1; }
    int last_column() const;
    // The cell's value: what was written, or the formula's computed value.
    Value computed(int row, int column) const;
    // The text the cell shows with its number format (estimates for the width fitting).
    QString shown_text(int row, int column) const;

    // ---- Saving --------------------------------------------------------------------------
    // Writes the sheet as one worksheet of a new .xlsx at `path`: first under a temporary
    // name, and only a complete file replaces what was at `path`. False with `error` set on
    // any failure (the previous file then stays as it was).
    bool save_xlsx(const QString& path, Save_Error& error) const;

private:
    Cell& at(int row, int column);
    template <class F>
    void each(int r1, int c1, int r2, int c2, F&& f);
    Value eval_cell(int row, int column) const;

    std::vector<std::vector<Cell>> rows_;  // rows_[row][column], index 0 unused
    std::vector<double> widths_;
    bool protected_ = false;
    // Formula values, computed once per change of the sheet.
    mutable std::vector<std::vector<uint8_t>> eval_state_;  // 0 not yet, 1 busy, 2 done
    mutable std::vector<std::vector<Value>> eval_value_;
    mutable bool eval_valid_ = false;
    friend struct Evaluator;
};

// Opens a written workbook with the desktop's default program; false when the desktop has no
// program for that kind of file (the caller then tells the user where the file is). Tests
// replace the opener (every test starts with one that only records and answers true), so no
// viewer is ever started by a test.
bool open_document(const QString& path);
void set_document_opener(std::function<bool(const QString&)> opener);
// The paths handed to the opener since the last reset (tests).
const std::vector<QString>& opened_documents();

}  // namespace workbook
