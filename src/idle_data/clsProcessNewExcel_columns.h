#pragma once
// The workbook reports' columns: each report's reading table is a row of columns from B on, one
// entry each: the field it shows, its title, the number format of its data rows and of its
// total row, whether its total is a sum of the counters and whether its width is fitted to its
// contents. The formulas find a column by its field, and a row's cells take their values by
// field, so a column added or moved is one entry.
#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/clsProcessNewExcel_texts.h"
#include "idle_data/compiled_vehicle.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

enum class Report_Field : uint8_t {
    Vehicle, First_Date, Reading_Date, Normal, Total, With_Delay, Stopped, Running, Version, Period,
    Fuel_Price, Consumption, Emission, Wear_Min, Wear_Max,
};

struct Report_Column {
    Report_Field field;
    QStringList Report_Title_Texts::*titles;  // the title's list (null: `fixed_title`)
    int title;                                // its index there
    const char* fixed_title;
    const char* format;        // data rows' number format (null: General)
    const char* total_format;  // the total row's number format (null: General)
    bool summed;               // a counter: totalled under the rows
    bool fitted;               // width fitted to its contents
};

namespace report_columns {

using Columns = std::span<const Report_Column>;

// The table idle file's report, the record idle file's report, and the fleet workbook: each
// vehicle's compiled reading, then its own figures (input cells).
extern const Columns Table_Report, Record_Report, Fleet, Fleet_Figures;

constexpr int First_Column = 2;  // B

int Last_Column(Columns cols, int first = First_Column);
// The sheet column of a field (the first column of the table at `first`); 0 when not shown.
int Column_Of(Columns cols, Report_Field field, int first = First_Column);
QString Title_Of(const Report_Column& c, const Report_Title_Texts& t);

// A compiled vehicle's value for a fleet column, as its cell is written: the dates and the
// version as they stand, the counters and the period as whole numbers; "" for another field.
QString Compiled_Value(const idle_file::Compiled_Vehicle& vehicle, Report_Field field);
// A vehicle's own figure for a figure column (0 for another field).
vb::Single Figure_Value(const clsProcessNewExcel::Cost_Factors& factors, Report_Field field);

}  // namespace report_columns
