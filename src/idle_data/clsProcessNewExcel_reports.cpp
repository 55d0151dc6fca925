// The reports of one idle file: the table idle file's and the record idle file's workbooks.
#include "idle_data/clsProcessNewExcel.h"

#include "idle_data/clsProcessNewExcel_columns.h"
#include "idle_data/clsProcessNewExcel_sheet.h"
#include "idle_data/clsProcessNewExcel_texts.h"
#include "idle_data/idle_file.h"
#include "idle_data/idle_line.h"
#include "idle_data/modDataProcess.h"
#include "shell/modKestrelOn_values.h"

using namespace report_columns;
using namespace report_sheet;
using Fld = Report_Field;

// ---- Idle file report (table idle file) -------------------------------------------------------

int clsProcessNewExcel::Parse_Idle_Record(const QString& line, QStringList& fields) {
    idle_file::Reading r = idle_file::Read_Line(line, idle_file::policy::Table_Report);
    Record_Fields = r.Parts;
    fields = std::move(r.Values);
    return static_cast<int>(Record_Fields.size());
}

vb::Integer clsProcessNewExcel::Exporting_File(const QString& file) {
    const vb::Integer check = Check_Idle_File_Lines(file);
    if (check > 0) return Finish_Status(check);
    vb::Long count = 0;
    vb::Integer error = 0;
    const QString text = Read_Idle_Data_Lines(file, count, error);
    if (error > 0) return Finish_Status(error);

    // Lines of seven fields only, and only the readings the idle data window reads (a blank or
    // damaged line is left out: a counter or date that is none would make figures of nothing).
    QVector<QStringList> readings;
    for (const QString& line : Entries(text)) {
        QStringList fields;
        if (Parse_Idle_Record(line, fields) == 7 && modDataProcess::Parse_Table_Line(line)) readings << fields;
    }
    if (readings.isEmpty()) return Finish_Status(Status_No_Data);

    const Report_Title_Texts t = Current_Report_Texts();
    Workbook_Start();
    Write_Header_Block(t);
    const Columns cols = Table_Report;
    const int B = First_Column, Z = Last_Column(cols);
    const int date = Column_Of(cols, Fld::Reading_Date);
    Write_Column_Titles(9, B, cols, t);

    // The first reading is the installation line: its vehicle and date only, also above.
    int row = 10;
    for (const QStringList& f : readings) {
        if (!modKestrelOn::Is_Valid_Year(f[1])) continue;
        if (row == 10) {
            Write_Texts_In_Row(6, B, f, date - B + 1);
            Write_Texts_In_Row(10, B, f, date - B + 1);
        } else {
            Write_Texts_In_Row(row, B, f, static_cast<int>(cols.size()));
        }
        ++row;
    }
    const int L = row - 1, T = row, P = row + 1;
    Box_Centre(10, B, L, Z);
    Format_Column_Rows(10, L, B, cols);
    sheet_.set_data(T, B, t.Report_Total_Titles[0]);
    // Totals since the installation line.
    for (int x = B; x <= Z; ++x) {
        if (!cols[static_cast<size_t>(x - B)].summed) continue;
        const QString X = A(10, x), XL = A(L, x);
        sheet_.set_formula(T, x, "=SUM(" + X + ":" + XL + ") - " + X);
    }
    Box_Centre(T, B, T, Z);
    Set_Bold(T, B, T, Z, true);
    Format_Total_Row(T, B, cols);
    Fit_Columns(B, cols);
    sheet_.set_data(P, B, t.Report_Total_Titles[1]);
    // The period in hours, beside its title.
    sheet_.set_formula(P, B + 1, "= (" + A(L, date) + " - " + A(10, date) + ") * 24");
    Set_Number_Format(P, B + 1, P, B + 1, "0");
    Box_Centre(P, B, P, B + 1);
    Set_Bold(P, B, P, B + 1, true);

    const auto total = [&](Report_Field f) { return A(T, Column_Of(cols, f)); };
    Summary_Layout s;
    s.codes_row = P + 3;
    s.ratio_row = P + 11;
    s.fuel_row = s.ratio_row + 6;
    s.wear_row = s.fuel_row + 7;
    s.emission_row = s.wear_row + 7;
    const QString GR = A(s.ratio_row, 7);
    const QString S = "(" + total(Fld::Stopped) + " + " + total(Fld::With_Delay) + ")";
    s.period_cell = A(P, B + 1);
    s.ratio_formulas = {"= " + total(Fld::Running) + " / " + GR + "  * 100",
                        "= (" + total(Fld::With_Delay) + " + " + total(Fld::Stopped) + ") / " + GR + " * 100",
                        "= " + total(Fld::Total) + " / " + GR + " * 100"};
    s.price = Default_Fuel_Price;
    s.consumption = Default_Fuel_Consumption;
    s.wear_min = Default_Wear_Minimum;
    s.wear_max = Default_Wear_Maximum;
    s.emission = Default_Idle_Emission;
    const int F = s.fuel_row, W = s.wear_row, E = s.emission_row;
    s.fuel_cost = "= " + A(F + 2, 7) + " * " + A(F + 3, 7) + " * " + S;
    s.wear_min_result = "= " + A(W + 1, 7) + " * " + S;
    s.wear_max_result = "= " + A(W + 2, 7) + " * " + S;
    s.fuel_saved = "= " + A(F + 3, 7) + " * " + S;
    s.emission_result = "= " + A(E + 2, 7) + " * " + S;
    Write_Summary(t, s);

    return Finish_Status(Workbook_Finish(Export_Workbook_Name(file)));
}

// ---- Record idle file report ------------------------------------------------------------------

int clsProcessNewExcel::Parse_RF_Idle_Record(const QString& line, QStringList& fields) {
    idle_file::Reading r = idle_file::Read_Line(line, idle_file::policy::Record_Report);
    Record_Fields = r.Parts;
    // The installation date is left out: one field fewer than the line has.
    const int n = static_cast<int>(r.Parts.size()) - 1;
    fields = r.Values.mid(0, n);
    return n;
}

vb::Integer clsProcessNewExcel::RF_Exporting_File(const QString& file) {
    const vb::Integer check = Check_Idle_File_Lines(file);
    if (check > 0) return Finish_Status(check);
    vb::Long count = 0;
    vb::Integer error = 0;
    const QString text = Read_Idle_Data_Lines(file, count, error);
    if (error > 0) return Finish_Status(error);

    // Lines of nine fields only, oldest first, and only the readings the idle data window reads.
    QStringList lines;
    for (const QString& line : Entries(text)) {
        QStringList fields;
        if (Parse_RF_Idle_Record(line, fields) == 8 && modDataProcess::Parse_Record_Line(line)) lines << line;
    }
    if (lines.isEmpty()) return Finish_Status(Status_No_Data);

    const Report_Title_Texts t = Current_Report_Texts();
    Workbook_Start();
    const Cost_Factors factors = Vehicle_Factors(Vehicle_Number_From_File(file));
    Write_Header_Block(t);
    const Columns cols = Record_Report;
    const int B = First_Column, Z = Last_Column(cols);
    const int date = Column_Of(cols, Fld::Reading_Date);
    Write_Column_Titles(44, B, cols, t);

    // Newest reading first. The installation year decides the totals and the period.
    int row = 45;
    int Y = 0;
    bool year_found = false;  // an installation year above 2000 was read
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        QStringList fields;
        const int n = Parse_RF_Idle_Record(lines[i], fields);
        const bool newest = i == lines.size() - 1, oldest = i == 0;
        if (newest || (oldest && !year_found)) {
            Y = Year_Of(Record_Fields.value(1));
            if (Y > 2000) year_found = true;
            // The vehicle and its installation date, above the table.
            if ((newest && Y > 2000) || oldest) Write_Fields_In_Row(6, 2, Record_Fields, 2);
        }
        Write_Texts_In_Row(row, B, fields, n);
        ++row;
    }
    const int L = row - 1, T = row, P = row + 1;
    Set_Border_Around(44, Z, T, Z, Thin);
    Set_Border_Around(44, B, T, Z, Thick);
    Box_Centre(45, B, L, Z);
    Format_Column_Rows(45, L, B, cols);
    sheet_.set_data(T, B, t.Report_Total_Titles[0]);
    // Totals: the newest reading when the module counts from its installation, else the
    // difference between the newest and the oldest.
    for (int x = B; x <= Z; ++x)
        if (cols[static_cast<size_t>(x - B)].summed)
            sheet_.set_formula(T, x, Y >= 2009 ? "= " + A(45, x) : Difference_Formula(45, x, L, x));
    Box_Centre(T, B, T, Z);
    Set_Bold(T, B, T, Z, true);
    Format_Total_Row(T, B, cols);
    Fit_Columns(B, cols);

    const auto total = [&](Report_Field f) { return A(T, Column_Of(cols, f)); };
    const QString S = "(" + total(Fld::Stopped) + " + " + total(Fld::With_Delay) + ")";
    sheet_.set_data(P, B, t.Report_Total_Titles[1]);
    const Cell_Position installation{6, 3};
    sheet_.set_formula(P, B + 1,
                       "= (" + A(45, date) + " - " + (Y > 2000 ? Cell_Record_Address(installation) : A(L, date)) + ") * 24");
    Set_Number_Format(P, B + 1, P, B + 1, "0");
    Box_Centre(P, B, P, B + 1);
    Set_Bold(P, B, P, B + 1, true);

    // Summary at fixed rows; the results reference the vehicle's input cells.
    Summary_Layout s;
    s.codes_row = 9;
    s.ratio_row = 17;
    s.fuel_row = 23;
    s.wear_row = 30;
    s.emission_row = 37;
    s.period_cell = A(P, B + 1);
    s.ratio_formulas = {"= " + total(Fld::Running) + " / G17  * 100",
                        "= (" + total(Fld::With_Delay) + " + " + total(Fld::Stopped) + ") / G17 * 100",
                        "= " + total(Fld::Total) + " / G17 * 100"};
    s.price = factors.Fuel_Price;
    s.consumption = factors.Consumption;
    s.wear_min = factors.Wear_Min;
    s.wear_max = factors.Wear_Max;
    s.emission = factors.Emission;
    const Cost_Terms terms = Cost_Cell_Terms(S, "G25", "G26", "G39", "G31", "G32");
    s.fuel_cost = "= " + terms.Fuel_Cost_Term;
    s.wear_min_result = "= " + terms.Wear_Min_Term;
    s.wear_max_result = "= " + terms.Wear_Max_Term;
    s.fuel_saved = "= " + terms.Fuel_Saved_Term;
    s.emission_result = "= " + terms.Emission_Term;
    s.results_right_aligned = true;
    s.fuel_saved_coloured = false;
    Write_Summary(t, s);

    return Finish_Status(Workbook_Finish(Export_Workbook_Name(file)));
}
