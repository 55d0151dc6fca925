/*
 * Describes the columns of the workbook reports as constant tables and turns them into titles,
 * formats and widths on the sheet. A column's place is its index in its table plus the first sheet
 * column, so lookups, titles and formats agree without stored column numbers. The report methods
 * take a table, ask Last_Column and Column_Of for positions, write the titles, fill the rows, then
 * apply the formats and fit the widths. The fleet report also takes its cell values from here,
 * through Compiled_Value and Figure_Value.
 */
#include "idle_data/clsProcessNewExcel_columns.h"

#include "idle_data/clsProcessNewExcel_sheet.h"

namespace report_columns {

namespace {

const char* const Date_Cells = "yyyy-mm-dd hh:mm:ss";
using Fld = Report_Field;
// Pointers to members, not lists: the tables stay constant while Title_Of picks the list out of
// the texts object it is given. The number beside one in a table is an index into that list, so
// reordering a list shifts the titles with no compile error.
constexpr auto Reading = &Report_Title_Texts::Report_Reading_Titles;
constexpr auto Compiled = &Report_Title_Texts::Report_Compilation_Titles;
constexpr auto Figure = &Report_Title_Texts::Report_Vehicle_Figure_Titles;

// clang-format off
// The table idle file's report.
const Report_Column Table_Report_Rows[] = {
    //  field            titles    #  fixed    format      total  summed fitted
    {Fld::Vehicle,      Reading,  0, nullptr, nullptr,    nullptr, false, true},
    {Fld::Reading_Date, Reading,  1, nullptr, Date_Cells, nullptr, false, true},
    {Fld::Normal,       Reading,  2, nullptr, "0",        "0",     true,  false},
    {Fld::Total,        Reading,  3, nullptr, "0",        "0",     true,  false},
    {Fld::With_Delay,   Reading,  4, nullptr, "0",        "0",     true,  false},
    {Fld::Stopped,      Reading,  5, nullptr, "0",        "0",     true,  false},
    {Fld::Running,      Reading,  6, nullptr, "0",        "0",     true,  false},
};
// The record idle file's report.
const Report_Column Record_Report_Rows[] = {
    {Fld::Vehicle,      Reading,  0, nullptr, nullptr,    nullptr, false, true},
    {Fld::Reading_Date, Reading,  1, nullptr, Date_Cells, nullptr, false, true},
    {Fld::Normal,       Reading,  2, nullptr, "0",        "0",     true,  false},
    {Fld::Total,        Reading,  3, nullptr, "0",        "0",     true,  false},
    {Fld::With_Delay,   Reading,  4, nullptr, "0",        "0",     true,  false},
    {Fld::Stopped,      Reading,  5, nullptr, "0",        "0",     true,  false},
    {Fld::Running,      Reading,  6, nullptr, "0",        "0",     true,  false},
    {Fld::Version,      nullptr,  0, "VER.",  "0",        "0",     false, false},
};
// The fleet workbook: each vehicle's compiled reading, then its own figures (input cells).
const Report_Column Fleet_Rows[] = {
    {Fld::Vehicle,      Compiled, 0, nullptr, nullptr,    nullptr, false, true},
    {Fld::First_Date,   Compiled, 1, nullptr, Date_Cells, nullptr, false, true},
    {Fld::Reading_Date, Compiled, 2, nullptr, Date_Cells, "0",     false, false},  // (an empty total cell)
    {Fld::Normal,       Compiled, 3, nullptr, "0",        "0",     true,  false},
    {Fld::Total,        Compiled, 4, nullptr, "0",        "0",     true,  false},
    {Fld::With_Delay,   Compiled, 5, nullptr, "0",        "0",     true,  false},
    {Fld::Stopped,      Compiled, 6, nullptr, "0",        "0",     true,  false},
    {Fld::Running,      Compiled, 7, nullptr, "0",        "0",     true,  false},
    {Fld::Version,      Compiled, 8, nullptr, "0",        "0",     false, false},
    {Fld::Period,       Compiled, 9, nullptr, "0",        "0",     false, true},
};
// Placed directly right of the Fleet columns, so its positions count from there, not from B. No
// entry is summed: the fleet report averages these columns instead.
const Report_Column Fleet_Figure_Rows[] = {
    {Fld::Fuel_Price,   Figure,   0, nullptr, "0.00",     nullptr, false, true},
    {Fld::Consumption,  Figure,   1, nullptr, "0.00",     nullptr, false, true},
    {Fld::Emission,     Figure,   2, nullptr, "0.00",     nullptr, false, true},
    {Fld::Wear_Min,     Figure,   3, nullptr, "0.0",      nullptr, false, true},
    {Fld::Wear_Max,     Figure,   4, nullptr, "0.0",      nullptr, false, true},
};
// clang-format on

}  // namespace

// The spans only point at the arrays above, which last as long as the program, so copying a
// Columns value copies no entries.
const Columns Table_Report = Table_Report_Rows;
const Columns Record_Report = Record_Report_Rows;
const Columns Fleet = Fleet_Rows;
const Columns Fleet_Figures = Fleet_Figure_Rows;

// Ten fleet columns from column 2 end at 2 + 10 - 1 = 11 (K); the five figure columns from 12 end
// at 16 (P).
int Last_Column(Columns cols, int first) { return first + static_cast<int>(cols.size()) - 1; }

// The first entry with the field wins, so a field should stand once in a table. 0 cannot be
// mistaken for a column, as sheet columns count from 1; a field named in a report's formulas must
// therefore be in that report's table.
int Column_Of(Columns cols, Report_Field field, int first) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].field == field) return first + static_cast<int>(i);
    return 0;
}

// An index past the end of the list gives an empty title, since QStringList::value does not fail
// on it.
QString Title_Of(const Report_Column& c, const Report_Title_Texts& t) {
    return c.titles ? (t.*c.titles).value(c.title) : QString::fromLatin1(c.fixed_title);
}

// A new fleet column needs a case here as well as its table entry; without one its cells take the
// default and stay empty.
QString Compiled_Value(const idle_file::Compiled_Vehicle& v, Report_Field field) {
    switch (field) {
    case Fld::Vehicle: return v.Vehicle;
    case Fld::First_Date: return v.First_Date;
    case Fld::Reading_Date: return v.Last_Date;
    case Fld::Normal: return QString::number(v.Counters[0]);
    case Fld::Total: return QString::number(v.Counters[1]);
    case Fld::With_Delay: return QString::number(v.Counters[2]);
    case Fld::Stopped: return QString::number(v.Counters[3]);
    case Fld::Running: return QString::number(v.Counters[4]);
    case Fld::Version: return v.Version;
    case Fld::Period: return QString::number(v.Period);
    default: return {};
    }
}

// A figure column without a case here would put 0 in every vehicle's input cell, and any product
// using it would come to 0.
vb::Single Figure_Value(const clsProcessNewExcel::Cost_Factors& k, Report_Field field) {
    switch (field) {
    case Fld::Fuel_Price: return k.Fuel_Price;
    case Fld::Consumption: return k.Consumption;
    case Fld::Emission: return k.Emission;
    case Fld::Wear_Min: return k.Wear_Min;
    case Fld::Wear_Max: return k.Wear_Max;
    default: return 0;
    }
}

}  // namespace report_columns

using namespace report_columns;
using namespace report_sheet;

// ---- Column tables ----------------------------------------------------------------------------

void clsProcessNewExcel::Write_Column_Titles(int row, int first, std::span<const Report_Column> cols,
                                             const Report_Title_Texts& t) {
    for (size_t i = 0; i < cols.size(); ++i) sheet_.set_data(row, first + static_cast<int>(i), Title_Of(cols[i], t));
    const int last = Last_Column(cols, first);
    Set_Bold(row, first, row, last, true);
    Box_Centre(row, first, row, last);
}

// A null format skips the column, which is how the vehicle column keeps General. The total row is
// formatted separately because it can differ: the fleet's reading date has a date format in its
// rows and "0" below them.
void clsProcessNewExcel::Format_Column_Rows(int r1, int r2, int first, std::span<const Report_Column> cols) {
    for (size_t i = 0; i < cols.size(); ++i) {
        const int c = first + static_cast<int>(i);
        if (cols[i].format) Set_Number_Format(r1, c, r2, c, QString::fromLatin1(cols[i].format));
    }
}

void clsProcessNewExcel::Format_Total_Row(int row, int first, std::span<const Report_Column> cols) {
    for (size_t i = 0; i < cols.size(); ++i) {
        const int c = first + static_cast<int>(i);
        if (cols[i].total_format) Set_Number_Format(row, c, row, c, QString::fromLatin1(cols[i].total_format));
    }
}

// Callers run this after filling the rows, because the width depends on what the column holds.
void clsProcessNewExcel::Fit_Columns(int first, std::span<const Report_Column> cols) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].fitted) AutoFit_Column(first + static_cast<int>(i));
}
