/*
 * Keeps a sheet of cells in memory, works out its formulas, writes it as an .xlsx file and opens
 * documents with the desktop's program. Setters reach their cells through at(), which creates a
 * missing cell and voids the cached formula results; readers go through cell(), which does
 * neither. eval_cell() runs an Evaluator over a formula's text, and the Evaluator calls
 * eval_cell() back for the cells it refers to. Column widths and the saved file both use those
 * results, so a column is fitted after its cells are filled. Saving builds the workbook in a
 * scratch folder and leaves the final write to textfile.
 */
#include "platform/workbook.h"

#include "platform/desktop_default.h"
#include "platform/globals.h"
#include "platform/textfile.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace workbook {

// ---- Addresses, palette, dates ----------------------------------------------------------------

QString address(int row, int column) {
    QString letters;
    // Letters are base 26 without a zero digit, hence the c - 1 in both places. Column 28 gives 27
    // % 26 = 1, so B, then c = 27 / 26 = 1 gives A: "AB". Column 26 stops after Z, because 25 / 26
    // is 0.
    for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
    return letters + QString::number(row);
}

long palette_rgb(int index) {
    // The spreadsheet's default 56-colour palette (colour index 1 = entry 0).
    static const long palette[56] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    // -1 means no colour; save_xlsx() tests for it and then leaves the cell without a fill.
    return index >= 1 && index <= 56 ? palette[index - 1] : -1;
}

// Whole days since 1899-12-30 plus the time as a fraction of a day: 2000-01-01 18:00 gives 36526 +
// 64800 / 86400 = 36526.75. The caller must pass a valid date, as convert_typed_text() makes sure
// of.
double date_serial(int y, int mo, int d, int h, int mi, int s) {
    const QDate base(1899, 12, 30);
    return static_cast<double>(base.daysTo(QDate(y, mo, d))) + (h * 3600.0 + mi * 60.0 + s) / 86400.0;
}

// Tries a number first, then a date, and otherwise hands back the text exactly as given, outer
// blanks included. `is_date` may be null; it is set to false first, so it is true only when a date
// was recognised.
Value convert_typed_text(const QString& text, bool* is_date) {
    if (is_date) *is_date = false;
    static const QRegularExpression number_re(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    // The \2 asks for the same separator twice: 2024-3-5 and 2024/3/5 match, 2024-3/5 stays text.
    // The time is optional, and so are its seconds.
    static const QRegularExpression date_re(QStringLiteral(
        "^(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QString t = text.trimmed();
    if (t.isEmpty()) return Value::str(text);
    if (number_re.match(t).hasMatch()) {
        const QString digits = t.startsWith('+') || t.startsWith('-') ? t.mid(1) : t;
        // A leading zero marks a code rather than a quantity: "007" and "-012" stay text, since a
        // number would lose the zeros, while "0" and "0.5" are converted.
        const bool leading_zero_name = digits.size() > 1 && digits.startsWith('0') && digits[1] != '.';
        if (!leading_zero_name) {
            bool ok = false;
            const double v = t.toDouble(&ok);
            // Digits that overflow a double, such as "1e400", fall through and stay text, so no
            // infinity gets into a cell.
            if (ok && std::isfinite(v)) return Value::num(v);
        }
        return Value::str(text);
    }
    const auto m = date_re.match(t);
    if (m.hasMatch()) {
        const int y = m.captured(1).toInt(), mo = m.captured(3).toInt(), d = m.captured(4).toInt();
        // Groups that took no part in the match are empty and toInt() makes them 0, so a date
        // without a time means midnight.
        const int h = m.captured(5).toInt(), mi = m.captured(6).toInt(), s = m.captured(7).toInt();
        // The pattern checks only digit counts. 2024-02-30 or an hour of 24 gets this far and must
        // stay text.
        if (QDate::isValid(y, mo, d) && y >= 1900 && h < 24 && mi < 60 && s < 60) {
            if (is_date) *is_date = true;
            return Value::num(date_serial(y, mo, d, h, mi, s));
        }
    }
    return Value::str(text);
}

// ---- Writing ----------------------------------------------------------------------------------

Cell& Sheet::at(int row, int column) {
    // Cells sit at their own numbers, so slot 0 of the rows and of each row stays unused and an
    // index below 1 is a caller's mistake.
    if (row < 1 || column < 1) throw std::out_of_range("workbook: row and column count from 1");
    if (static_cast<size_t>(row) >= rows_.size()) {
        // Doubles the room so that filling a sheet downwards does not move the rows at every step:
        // the first row reserves 65 slots, row 65 then raises that to 130.
        if (rows_.capacity() <= static_cast<size_t>(row)) rows_.reserve(std::max<size_t>(2 * rows_.capacity(), row + 64));
        rows_.resize(row + 1);
    }
    auto& r = rows_[row];
    if (static_cast<size_t>(column) >= r.size()) {
        if (r.capacity() <= static_cast<size_t>(column)) r.reserve(std::max<size_t>(column + 1, 16));
        r.resize(column + 1);
    }
    // Voided before the caller has changed anything, so no formula may be evaluated between at()
    // and the write through its reference: the cache would then keep the old result. The reference
    // itself holds only until a later at() makes the sheet grow.
    eval_valid_ = false;
    Cell& c = r[column];
    // Slots that merely fill a gap stay unused, and cell() reports them as absent. A cell that was
    // only given a style counts as used and is saved as a blank.
    c.used = true;
    return c;
}

// Calls `f` for the cells of the rectangle row by row; the corners may come in any order. It goes
// through at(), so styling an area creates its cells, and a corner below 1 throws.
template <class F>
void Sheet::each(int r1, int c1, int r2, int c2, F&& f) {
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) f(at(r, c), r, c);
}

// Contains a "y", which makes shown_text() measure such a cell by the length of this format, 19
// characters.
static const QString Default_Date_Format = QStringLiteral("yyyy-mm-dd hh:mm:ss");

// Stores text as if it had been typed in: "12.50" becomes the number 12.5 and 2024-01-05 a date
// serial.
void Sheet::set_data(int row, int column, const QString& text) {
    bool is_date = false;
    Cell& c = at(row, column);
    // eval_cell() looks at the formula before the value, so a formula left here would hide the new
    // value.
    c.formula.clear();
    c.value = convert_typed_text(text, &is_date);
    // A format chosen earlier wins. The default one stays with the cell's style, also when a plain
    // number is stored there later.
    if (is_date && c.style.number_format.isEmpty()) c.style.number_format = Default_Date_Format;
}

void Sheet::set_number(int row, int column, double v) {
    Cell& c = at(row, column);
    c.formula.clear();
    // NaN and infinity become an error value, which formulas using this cell then pass on instead
    // of calculating with it.
    c.value = std::isfinite(v) ? Value::num(v) : Value::err(QStringLiteral("#NUM!"));
}

// Stores the text without conversion, so "007" or "2024-01-05" stays as written; set_data() is the
// one that interprets.
void Sheet::set_text(int row, int column, const QString& text) {
    Cell& c = at(row, column);
    c.formula.clear();
    c.value = Value::str(text);
}

// The formula is kept as text and not checked here. Syntax the Evaluator does not know shows up as
// #NAME? once the cell is evaluated.
void Sheet::set_formula(int row, int column, const QString& formula) {
    Cell& c = at(row, column);
    c.value = {};
    c.formula = formula;
}

// Removes the content but keeps the style; the cell still counts as used and is created if it was
// not there.
void Sheet::clear(int row, int column) {
    Cell& c = at(row, column);
    c.value = {};
    c.formula.clear();
}

void Sheet::set_bold(int r1, int c1, int r2, int c2, bool bold) {
    each(r1, c1, r2, c2, [&](Cell& c, int, int) { c.style.bold = bold; });
}
void Sheet::set_font_size(int r1, int c1, int r2, int c2, double size) {
    each(r1, c1, r2, c2, [&](Cell& c, int, int) { c.style.font_size = size; });
}
void Sheet::set_align(int r1, int c1, int r2, int c2, Align align) {
    each(r1, c1, r2, c2, [&](Cell& c, int, int) { c.style.align = align; });
}
void Sheet::set_number_format(int r1, int c1, int r2, int c2, const QString& format) {
    each(r1, c1, r2, c2, [&](Cell& c, int, int) { c.style.number_format = format; });
}
// The index is stored unchecked; one outside 1 to 56 has no palette entry and is saved as no fill.
void Sheet::set_fill(int r1, int c1, int r2, int c2, int colour_index) {
    each(r1, c1, r2, c2, [&](Cell& c, int, int) { c.style.fill_index = colour_index; });
}
// Has an effect in the saved file only when the sheet is protected as well.
void Sheet::set_locked(int r1, int c1, int r2, int c2, bool locked) {
    each(r1, c1, r2, c2, [&](Cell& c, int, int) { c.style.locked = locked; });
}

// Touches only the cells along the outline, each on its outer edge; a single cell gets all four
// edges. Weights run from 0 to 4 and others are clamped.
void Sheet::border_around(int r1, int c1, int r2, int c2, int weight) {
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    const auto w = static_cast<uint8_t>(std::clamp(weight, 0, 4));
    // The heavier line wins whatever the order of calls: weight 2 drawn over an edge of weight 4
    // leaves 4. So this can thicken an edge but not remove one.
    auto merge = [w](uint8_t& edge) { edge = std::max(edge, w); };
    for (int c = c1; c <= c2; ++c) {
        merge(at(r1, c).style.border[Top]);
        merge(at(r2, c).style.border[Bottom]);
    }
    for (int r = r1; r <= r2; ++r) {
        merge(at(r, c1).style.border[Left]);
        merge(at(r, c2).style.border[Right]);
    }
}

// ---- Reading ----------------------------------------------------------------------------------

const Cell* Sheet::cell(int row, int column) const {
    // Looks without creating: null for a position outside the sheet and for a gap. The pointer is
    // good only until the sheet is changed.
    if (row < 1 || column < 1 || static_cast<size_t>(row) >= rows_.size()) return nullptr;
    const auto& r = rows_[row];
    if (static_cast<size_t>(column) >= r.size() || !r[column].used) return nullptr;
    return &r[column];
}

int Sheet::last_column() const {
    int n = 0;
    // A row's size is its highest touched column plus the unused slot 0. An untouched row gives
    // -1, which the starting 0 absorbs. Cells that were cleared or only styled still count.
    for (const auto& r : rows_) n = std::max(n, static_cast<int>(r.size()) - 1);
    return n;
}

// ---- Formula evaluation -----------------------------------------------------------------------
//
// A formula value is a scalar or, for a range and for arithmetic on ranges (inside
// SUMPRODUCT), a list of values taken row by row.

struct FValue {
    // Tells which member holds the result: `items` when true, otherwise `scalar`. A range of one
    // cell is a list too.
    bool is_array = false;
    Value scalar;
    std::vector<Value> items;
};

// Recursive descent over the formula text, evaluating as it reads: expr() handles + and -, term()
// * and /, unary() signs, primary() the rest. With 4 in A1, "2+3*A1" gives 2, then the term 3*4,
// so 14. It holds references only, so the sheet and the text must outlive it.
struct Evaluator {
    const Sheet& sheet;
    const QString& f;
    int pos = 0;
    // Once set it stays set. Parsing goes on to the end, and eval_cell() then drops whatever value
    // came out.
    bool failed = false;  // syntax the evaluator does not know

    void skip() {
        while (pos < f.size() && f[pos].isSpace()) ++pos;
    }
    bool take(QChar ch) {
        skip();
        if (pos < f.size() && f[pos] == ch) {
            ++pos;
            return true;
        }
        return false;
    }
    static Value arith(const Value& a, const Value& b, QChar op) {
        // Errors are checked before text, so the original error travels through a calculation
        // instead of turning into #VALUE!. With two errors the left one is kept.
        if (a.kind == Value::Error) return a;
        if (b.kind == Value::Error) return b;
        if (a.kind == Value::Text || b.kind == Value::Text) return Value::err("#VALUE!");
        const double x = a.number, y = b.number;  // empty is 0
        switch (op.unicode()) {
        case '+': return Value::num(x + y);
        case '-': return Value::num(x - y);
        case '*': return Value::num(x * y);
        // term() and expr() pass only the four operators, so what remains here is division. An
        // empty divisor counts as 0 too.
        default:
            if (y == 0) return Value::err("#DIV/0!");
            return Value::num(x / y);
        }
    }
    // Works item by item when a list is involved, with a scalar repeated for each item: {1, 2, 3}
    // * 2 gives {2, 4, 6}. Two lists must have the same number of items; their shapes are not
    // compared.
    static FValue combine(const FValue& a, const FValue& b, QChar op) {
        if (!a.is_array && !b.is_array) return {false, arith(a.scalar, b.scalar, op), {}};
        const size_t n = a.is_array ? a.items.size() : b.items.size();
        if (a.is_array && b.is_array && a.items.size() != b.items.size())
            return {false, Value::err("#VALUE!"), {}};
        FValue r{true, {}, {}};
        r.items.reserve(n);
        for (size_t i = 0; i < n; ++i)
            r.items.push_back(arith(a.is_array ? a.items[i] : a.scalar, b.is_array ? b.items[i] : b.scalar, op));
        return r;
    }
    // Reads a reference such as B7, $B$7 or b7. Works on a copy of the position, so after a false
    // nothing has been consumed and the outputs are untouched.
    bool cell_ref(int& row, int& col) {
        skip();
        int p = pos;
        if (p < f.size() && f[p] == '$') ++p;
        int c = 0, letters = 0;
        while (p < f.size() && f[p].isLetter() && f[p].toUpper() >= 'A' && f[p].toUpper() <= 'Z' && letters < 3) {
            // The reverse of address(): for "AB", A gives 1, then 1 * 26 + 2 = 28.
            c = c * 26 + (f[p].toUpper().unicode() - 'A' + 1);
            ++p;
            ++letters;
        }
        if (!letters) return false;
        if (p < f.size() && f[p] == '$') ++p;
        int r = 0, digits = 0;
        while (p < f.size() && f[p].isDigit() && digits < 7) {
            r = r * 10 + f[p].digitValue();
            ++p;
            ++digits;
        }
        // A letter, digit or parenthesis right after the row number means this is some other name,
        // as in "LOG10(", which would otherwise be read as cell LOG10.
        if (!digits || r < 1 || (p < f.size() && (f[p].isLetterOrNumber() || f[p] == '('))) return false;
        pos = p;
        row = r;
        col = c;
        return true;
    }
    FValue primary() {
        skip();
        if (pos >= f.size()) {
            failed = true;
            return {};
        }
        const QChar ch = f[pos];
        if (ch == '(') {
            ++pos;
            FValue v = expr();
            if (!take(')')) failed = true;
            return v;
        }
        if (ch.isDigit() || ch == '.') {
            int p = pos;
            while (p < f.size() && (f[p].isDigit() || f[p] == '.')) ++p;
            if (p < f.size() && (f[p] == 'E' || f[p] == 'e')) {
                int q = p + 1;
                // The exponent is taken only when a digit follows it: "2E3" is 2000, while in "2E"
                // the E stays unread and the formula ends as #NAME?.
                if (q < f.size() && (f[q] == '+' || f[q] == '-')) ++q;
                if (q < f.size() && f[q].isDigit()) {
                    p = q;
                    while (p < f.size() && f[p].isDigit()) ++p;
                }
            }
            bool ok = false;
            const double v = f.mid(pos, p - pos).toDouble(&ok);
            // The scan above accepts any mix of digits and points, so "1.2.3" is turned down here.
            if (!ok) failed = true;
            pos = p;
            return {false, Value::num(v), {}};
        }
        // A function name?
        int p = pos;
        while (p < f.size() && f[p].isLetter()) ++p;
        int q = p;
        while (q < f.size() && f[q].isSpace()) ++q;
        // Letters count as a function name only when a parenthesis follows, blanks allowed
        // between. This comes before cell_ref() so that names are not tried as references.
        if (p > pos && q < f.size() && f[q] == '(') {
            const QString name = f.mid(pos, p - pos).toUpper();
            pos = q + 1;
            std::vector<FValue> args;
            // An empty pair of parentheses gives no arguments at all, not one empty argument;
            // call() decides what that means.
            if (!take(')')) {
                do args.push_back(expr());
                while (take(','));
                if (!take(')')) failed = true;
            }
            return call(name, args);
        }
        int r1, c1;
        if (cell_ref(r1, c1)) {
            if (take(':')) {
                int r2, c2;
                if (!cell_ref(r2, c2)) {
                    failed = true;
                    return {};
                }
                FValue v{true, {}, {}};
                // Corners may come in any order, and B2:A1 reads like A1:B2. Positions without a
                // cell add an empty value, so lists of equally shaped ranges stay aligned, and the
                // cost follows the area, not the filled part.
                for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
                    for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c) v.items.push_back(sheet.eval_cell(r, c));
                return v;
            }
            return {false, sheet.eval_cell(r1, c1), {}};
        }
        failed = true;
        return {};
    }
    FValue unary() {
        if (take('-')) {
            FValue v = unary();
            // Negation is 0 minus the value, which makes it work on lists and carry errors through
            // combine() like any subtraction.
            return combine({false, Value::num(0), {}}, v, '-');
        }
        if (take('+')) return unary();
        return primary();
    }
    FValue term() {
        FValue v = unary();
        for (;;) {
            skip();
            if (pos < f.size() && (f[pos] == '*' || f[pos] == '/')) {
                const QChar op = f[pos++];
                // Folding into `v` from the left makes equal operators group leftwards: 12/3/2 is
                // (12/3)/2 = 2. expr() does the same for + and -.
                v = combine(v, unary(), op);
            } else {
                return v;
            }
        }
    }
    FValue expr() {
        FValue v = term();
        for (;;) {
            skip();
            if (pos < f.size() && (f[pos] == '+' || f[pos] == '-')) {
                const QChar op = f[pos++];
                v = combine(v, term(), op);
            } else {
                return v;
            }
        }
    }
    static std::vector<Value> flat(const std::vector<FValue>& args) {
        std::vector<Value> out;
        for (const FValue& a : args) {
            if (a.is_array) out.insert(out.end(), a.items.begin(), a.items.end());
            else out.push_back(a.scalar);
        }
        return out;
    }
    // `name` must be in upper case, as primary() passes it. A name not handled here sets `failed`,
    // and the cell shows #NAME?.
    FValue call(const QString& name, const std::vector<FValue>& args) {
        auto scalar = [](Value v) { return FValue{false, std::move(v), {}}; };
        if (name == "SUM" || name == "MAX" || name == "AVERAGE") {
            double sum = 0, max = 0;
            int n = 0;
            for (const Value& v : flat(args)) {
                if (v.kind == Value::Error) return scalar(v);
                // Text and empty cells are left out of the count as well as the sum: AVERAGE over
                // 4, an empty cell and 8 is 12 / 2 = 6.
                if (v.kind != Value::Number) continue;
                sum += v.number;
                // The first number replaces the starting 0; otherwise MAX of -5 and -2 would give
                // 0 instead of -2.
                max = n == 0 ? v.number : std::max(max, v.number);
                ++n;
            }
            if (name == "SUM") return scalar(Value::num(sum));
            if (name == "MAX") return scalar(Value::num(n ? max : 0));
            return scalar(n ? Value::num(sum / n) : Value::err("#DIV/0!"));
        }
        if (name == "SUMPRODUCT") {
            if (args.empty()) {
                failed = true;
                return {};
            }
            // The first argument sets the length and the others must match it; a scalar counts as
            // length 1. {2, 3} with {4, 5} gives 8 + 15 = 23.
            const size_t n = args[0].is_array ? args[0].items.size() : 1;
            double sum = 0;
            for (size_t i = 0; i < n; ++i) {
                double product = 1;
                for (const FValue& a : args) {
                    if ((a.is_array ? a.items.size() : 1) != n) return scalar(Value::err("#VALUE!"));
                    const Value& v = a.is_array ? a.items[i] : a.scalar;
                    if (v.kind == Value::Error) return scalar(v);
                    // Unlike SUM, text and empty cells take part here as 0 and so cancel the
                    // product they stand in.
                    product *= v.kind == Value::Number ? v.number : 0;
                }
                sum += product;
            }
            return scalar(Value::num(sum));
        }
        failed = true;
        return {};
    }
};

// Gives a plain cell's value directly and a formula's result from a cache filled on demand. States
// per cell are 0 for not evaluated, 1 for in progress and 2 for done.
Value Sheet::eval_cell(int row, int column) const {
    const Cell* c = cell(row, column);
    if (!c) return {};
    if (c->formula.isEmpty()) return c->value;
    if (!eval_valid_) {
        // Only the outer tables are made here; a row gets its slots when one of its formulas is
        // first asked for.
        eval_state_.assign(rows_.size(), {});
        eval_value_.assign(rows_.size(), {});
        eval_valid_ = true;
    }
    auto& states = eval_state_[row];
    if (states.size() < rows_[row].size()) {
        states.resize(rows_[row].size(), 0);
        eval_value_[row].resize(rows_[row].size());
    }
    // This reference survives the nested evaluation below: the row already has its full size, and
    // the tables are not rebuilt while eval_valid_ holds.
    uint8_t& state = states[column];
    if (state == 2) return eval_value_[row][column];
    if (state == 1) return Value::num(0);  // circular reference: shown as 0, as the spreadsheet does
    // Must be set before the formula runs, since that is how a nested call for the same cell
    // notices the circle instead of recursing without end.
    state = 1;
    QString text = c->formula.trimmed();
    if (text.startsWith('=')) text = text.mid(1);
    Evaluator ev{*this, text};
    FValue v = ev.expr();
    ev.skip();
    Value result;
    // Text left over counts as unknown syntax too: "A1&B1" stops at the & and gives #NAME?. A
    // formula that yields a list shows its first item.
    if (ev.failed || ev.pos != text.size()) result = Value::err(QStringLiteral("#NAME?"));
    else if (v.is_array) result = v.items.empty() ? Value::num(0) : v.items.front();
    else result = v.scalar;
    // A formula that just refers to an empty cell shows 0, as in a spreadsheet.
    if (result.kind == Value::Empty) result = Value::num(0);
    // Catches overflow during the calculation, for example 1E308*10.
    if (result.kind == Value::Number && !std::isfinite(result.number)) result = Value::err(QStringLiteral("#NUM!"));
    eval_state_[row][column] = 2;
    eval_value_[row][column] = result;
    return result;
}

Value Sheet::computed(int row, int column) const { return eval_cell(row, column); }

// ---- Shown texts and widths -------------------------------------------------------------------

QString Sheet::shown_text(int row, int column) const {
    const Cell* c = cell(row, column);
    if (!c) return {};
    const Value v = computed(row, column);
    if (v.kind == Value::Text || v.kind == Value::Error) return v.text;
    if (v.kind != Value::Number) return {};
    const QString& fmt = c->style.number_format;
    if (fmt.isEmpty() || fmt == QLatin1String("General")) return QString::number(v.number, 'g', 10);
    // Dates are not written out here; a run of zeros as long as the format stands in for them,
    // which is enough for measuring the width.
    if (fmt.contains('y') || fmt.contains('h')) return QString(fmt.size(), '0');
    const int point = fmt.indexOf('.');
    // Decimals are the characters after the point: "0.00" has its point at 1 and length 4, so 4 -
    // 1 - 1 = 2 and 1234.5 shows as 1234.50.
    const int decimals = point < 0 ? 0 : static_cast<int>(fmt.size() - point - 1);
    return QString::number(v.number, 'f', decimals);
}

// Estimates the width in characters from the longest shown text, not from real font metrics. The
// result is stored once, so cells changed afterwards need another call.
void Sheet::autofit_column(int column) {
    double width = 0;
    for (int r = 1; r <= last_row(); ++r) {
        const Cell* c = cell(r, column);
        if (!c) continue;
        const QString s = shown_text(r, column);
        if (s.isEmpty()) continue;
        // Bold adds a tenth, the font size scales against 11 points, and 1.3 is added as margin:
        // 10 bold characters at 22 points need 10 * 1.1 * 2 + 1.3 = 23.3.
        double w = s.size() * (c->style.bold ? 1.1 : 1.0);
        if (c->style.font_size > 0) w *= c->style.font_size / 11.0;
        width = std::max(width, w + 1.3);
    }
    if (static_cast<size_t>(column) >= widths_.size()) widths_.resize(column + 1, 0);
    widths_[column] = width;  // 0 (nothing shown) keeps the default width
}

double Sheet::column_width(int column) const {
    return static_cast<size_t>(column) < widths_.size() ? widths_[column] : 0;
}

// ---- Saving -----------------------------------------------------------------------------------

namespace {

// The library's constants are not ordered by thickness (hair is a higher number than thick), so
// weights are compared in border_around() and translated only when saving.
uint8_t lxw_border(uint8_t weight) {
    switch (weight) {
    case 1: return LXW_BORDER_HAIR;
    case 2: return LXW_BORDER_THIN;
    case 3: return LXW_BORDER_MEDIUM;
    case 4: return LXW_BORDER_THICK;
    default: return LXW_BORDER_NONE;
    }
}

}  // namespace

// Builds the file in a scratch folder, reads it back and writes it to `path` with
// textfile::write_bytes(), so a failure leaves an earlier file as it was. On false, `error` tells
// the step that failed.
bool Sheet::save_xlsx(const QString& path, Save_Error& error) const {
    error = Save_Error{};
    auto fail = [&error](Save_Error::Kind kind, const QString& where, const QString& detail = QString()) {
        error = Save_Error{kind, where, detail};
        return false;
    };
    const QFileInfo target(path);
    // The folder must exist before the write, because textfile puts its temporary file beside the
    // target.
    if (!QDir().mkpath(target.absolutePath())) return fail(Save_Error::Folder, target.absolutePath());
    // Removes the folder and the scratch file on every return below.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return fail(Save_Error::Scratch, QString(), scratch.errorString());
    const QByteArray scratch_file = QFile::encodeName(scratch.filePath(QStringLiteral("workbook.xlsx")));
    lxw_workbook* wb = workbook_new(scratch_file.constData());
    if (!wb) return fail(Save_Error::Build, path);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    // One format per distinct style (a report uses a few dozen: a linear search is enough).
    std::vector<std::pair<Style, lxw_format*>> formats;
    size_t last = 0;  // the format found last (neighbouring cells often share one)
    auto format_of = [&](const Style& s) -> lxw_format* {
        // Checked before the default style and the search, so a run of equal cells costs one
        // comparison each. The formats belong to the workbook and are valid only until
        // workbook_close().
        if (last < formats.size() && formats[last].first == s) return formats[last].second;
        // A null format stands for the library's default and avoids adding one to the file.
        if (s == Style{}) return nullptr;
        for (size_t i = 0; i < formats.size(); ++i)
            if (formats[i].first == s) {
                last = i;
                return formats[i].second;
            }
        lxw_format* fmt = workbook_add_format(wb);
        if (s.bold) format_set_bold(fmt);
        if (s.font_size > 0) format_set_font_size(fmt, s.font_size);
        switch (s.align) {
        case Align::Left: format_set_align(fmt, LXW_ALIGN_LEFT); break;
        case Align::Center: format_set_align(fmt, LXW_ALIGN_CENTER); break;
        case Align::Right: format_set_align(fmt, LXW_ALIGN_RIGHT); break;
        case Align::General: break;
        }
        if (!s.number_format.isEmpty()) format_set_num_format(fmt, s.number_format.toUtf8().constData());
        if (palette_rgb(s.fill_index) >= 0) {
            format_set_pattern(fmt, LXW_PATTERN_SOLID);
            format_set_bg_color(fmt, static_cast<lxw_color_t>(palette_rgb(s.fill_index)));
        }
        if (!s.locked) format_set_unlocked(fmt);
        if (s.border[Top]) format_set_top(fmt, lxw_border(s.border[Top]));
        if (s.border[Bottom]) format_set_bottom(fmt, lxw_border(s.border[Bottom]));
        if (s.border[Left]) format_set_left(fmt, lxw_border(s.border[Left]));
        if (s.border[Right]) format_set_right(fmt, lxw_border(s.border[Right]));
        formats.emplace_back(s, fmt);
        last = formats.size() - 1;
        return fmt;
    };

    lxw_error err = LXW_NO_ERROR;
    // The first error ends the loops and is kept in `err` for the report below.
    for (int r = 1; r <= last_row() && err == LXW_NO_ERROR; ++r) {
        double height = 0;
        for (int c = 1; c < static_cast<int>(rows_[r].size()) && err == LXW_NO_ERROR; ++c) {
            const Cell* cl = cell(r, c);
            if (!cl) continue;
            height = std::max(height, cl->style.font_size);
            lxw_format* fmt = format_of(cl->style);
            // The library counts rows and columns from 0, the sheet from 1.
            const auto row = static_cast<lxw_row_t>(r - 1);
            const auto col = static_cast<lxw_col_t>(c - 1);
            if (!cl->formula.isEmpty()) {
                const QByteArray formula = cl->formula.toUtf8();
                // The result is stored beside the formula, so a program that does not recalculate
                // on opening still has a value to show. An error result goes in as its text.
                const Value v = computed(r, c);
                if (v.kind == Value::Number)
                    err = worksheet_write_formula_num(ws, row, col, formula.constData(), fmt, v.number);
                else
                    err = worksheet_write_formula_str(ws, row, col, formula.constData(), fmt, v.text.toUtf8().constData());
                continue;
            }
            switch (cl->value.kind) {
            case Value::Number: err = worksheet_write_number(ws, row, col, cl->value.number, fmt); break;
            case Value::Text:
            case Value::Error:
                if (cl->value.text.isEmpty()) err = worksheet_write_blank(ws, row, col, fmt);
                else err = worksheet_write_string(ws, row, col, cl->value.text.toUtf8().constData(), fmt);
                break;
            case Value::Empty: err = worksheet_write_blank(ws, row, col, fmt); break;
            }
        }
        // Rows holding a large font grow as the spreadsheet grows them.
        if (height > 11 && err == LXW_NO_ERROR)
            err = worksheet_set_row(ws, static_cast<lxw_row_t>(r - 1), height * 1.3, nullptr);
    }
    for (int c = 1; c < static_cast<int>(widths_.size()) && err == LXW_NO_ERROR; ++c)
        if (widths_[c] > 0) err = worksheet_set_column(ws, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1), widths_[c], nullptr);
    // Protects the sheet without a password and with the library's default options; cells unlocked
    // through set_locked() stay editable.
    if (protected_ && err == LXW_NO_ERROR) worksheet_protect(ws, nullptr, nullptr);
    if (err != LXW_NO_ERROR) {
        // Closing is also what frees the workbook, so it is needed on failure too. Its own result
        // is ignored to keep the first error.
        workbook_close(wb);
        return fail(err == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED ? Save_Error::Text_Too_Long : Save_Error::Build, path,
                    QString::fromUtf8(lxw_strerror(err)));
    }
    // The library writes the file only now, so disk errors in the scratch folder appear here. `wb`
    // is gone afterwards, whatever the result.
    err = workbook_close(wb);
    if (err != LXW_NO_ERROR) return fail(Save_Error::Build, path, QString::fromUtf8(lxw_strerror(err)));
    // The reader's default limit applies: a workbook above 64 MiB ends as Read_Back.
    const auto bytes = textfile::read_bytes(scratch.filePath(QStringLiteral("workbook.xlsx")));
    if (!bytes) return fail(Save_Error::Read_Back, path);
    if (!textfile::write_bytes(path, *bytes)) {
        // A disk without room for the file is told as such; anything else is the folder or the file.
        const QStorageInfo disk(target.absolutePath());
        // write_bytes() tells only that it failed, so the cause is judged afterwards by comparing
        // the free space with the size needed.
        const bool full = disk.isValid() && disk.bytesAvailable() < bytes->size();
        return fail(full ? Save_Error::Disk_Full : Save_Error::Write, path);
    }
    return true;
}

// ---- Opening ----------------------------------------------------------------------------------

namespace {

// A static inside a function exists from the first call on, so it can be used while other globals
// are still being initialised; opener() relies on the same rule.
std::vector<QString>& opened() {
    static std::vector<QString> list;
    return list;
}

// Whether the desktop names a program for files of this kind.
bool desktop_has_program_for(const QString& path) {
    // Goes by the file name's extension alone, so the file is not opened to find its type.
    return desktop::has_default_program(QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name());
}

// Without a default program the desktop is not asked at all and the result is false.
// fromLocalFile() escapes characters such as # and % that have a meaning in a URL.
bool open_with_desktop(const QString& path) {
    return desktop_has_program_for(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::function<bool(const QString&)>& opener() {
    static std::function<bool(const QString&)> fn = open_with_desktop;
    return fn;
}

// Tests start with an opener that only records: no test ever starts a viewer.
const GlobalReset reset_opener([] {
    opened().clear();
    // Answers true so that callers take their success path; the recording itself happens in
    // open_document().
    opener() = [](const QString&) { return true; };
});

}  // namespace

// The path is recorded before the attempt, so the list holds failed ones and repeats too, in call
// order. With an empty opener the result is false.
bool open_document(const QString& path) {
    opened().push_back(path);
    return opener() && opener()(path);
}

// Replaces the opener for the whole program until the next call or reset.
void set_document_opener(std::function<bool(const QString&)> fn) { opener() = std::move(fn); }

// Refers to the live list: later openings show up in it, and they may move its elements, so
// iterators into it should not be kept.
const std::vector<QString>& opened_documents() { return opened(); }

}  // namespace workbook
