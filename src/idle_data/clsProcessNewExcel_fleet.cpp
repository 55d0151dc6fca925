// The fleet workbook: one row per vehicle of the fleet compilation file "KRX_rfcomp.tmp" with
// the vehicle's own figures beside it, the fleet's totals and its summary.
#include "idle_data/clsProcessNewExcel.h"

#include "config/rf_globals.h"
#include "idle_data/clsProcessNewExcel_columns.h"
#include "idle_data/clsProcessNewExcel_sheet.h"
#include "idle_data/clsProcessNewExcel_texts.h"
#include "idle_data/compiled_vehicle.h"
#include "shell/modErrInfo.h"

using namespace report_columns;
using namespace report_sheet;
using Fld = Report_Field;

// Reads and checks the whole file before the workbook is started, so a missing file or one without
// a usable line returns its status with no sheet begun. Vehicle rows then run down from row 10,
// the total and period rows follow, and the summary gets formulas that point back into those rows.
vb::Integer clsProcessNewExcel::Exporting_Compilation_File() {
    Message_Status.Code = 0;
    vb::Long count = 0;
    vb::Integer error = 0;
    const QString text = Read_Idle_Data_Lines(Compilation_Temp_File, count, error);
    if (error > 0) return Finish_Status(error);
    QVector<idle_file::Compiled_Vehicle> vehicles;
    for (const QString& line : Entries(text))
        if (const auto v = idle_file::Read_Compiled_Line(line)) vehicles << *v;  // a blank or damaged line is left out
    // Past this check n is at least 1, so L is at least 10 and every range from row 10 to L holds
    // a vehicle.
    if (vehicles.isEmpty()) return Finish_Status(Status_No_Data);

    const Report_Title_Texts t = Current_Report_Texts();
    Workbook_Start();
    Write_Header_Block(t);
    const Columns cols = Fleet, figures = Fleet_Figures;
    const int B = First_Column, Z = Last_Column(cols);
    // With ten fleet columns from B, Z is 11, so the figures fill columns 12 to 16 (L to P).
    const int G1 = Z + 1, GZ = Last_Column(figures, G1);  // the vehicles' own figures
    const int period = Column_Of(cols, Fld::Period);
    Write_Column_Titles(9, B, cols, t);

    // Each vehicle's own figures, in input cells of its row, which the fleet sums use.
    Write_Column_Titles(9, G1, figures, t);
    for (int c = G1; c <= GZ; ++c) sheet_.set_data(8, c, t.Report_Input_Prompt);
    Set_Horizontal_Alignment(8, G1, 8, GZ, Align_Center);

    Admin_Lookup lookup;
    const int n = static_cast<int>(vehicles.size());
    for (int i = 0; i < n; ++i) {
        const idle_file::Compiled_Vehicle& v = vehicles[i];
        for (int c = B; c <= Z; ++c) sheet_.set_data(10 + i, c, Compiled_Value(v, cols[static_cast<size_t>(c - B)].field));
        // Converted before writing, so the input cells already hold the units that the titles and
        // formulas work in.
        const Cost_Factors k = In_Report_Units(lookup(v.Vehicle));
        for (int c = G1; c <= GZ; ++c) sheet_.set_number(10 + i, c, Figure_Value(k, figures[static_cast<size_t>(c - G1)].field));
    }
    // L is the last vehicle row, T the total row and P the period row: three vehicles give 12, 13
    // and 14.
    const int L = 9 + n, T = L + 1, P = T + 1;
    sheet_.set_locked(10, G1, L, GZ, false);
    sheet_.set_fill(10, G1, L, GZ, Colour_Input);
    Format_Column_Rows(10, L, G1, figures);
    Box_Centre(10, G1, L, GZ);

    Set_Border_Around(9, Z, T, Z, Thin);
    Set_Border_Around(9, B, T, Z, Thick);
    Box_Centre(10, B, L, Z);
    Format_Column_Rows(10, L, B, cols);
    sheet_.set_data(T, B, t.Report_Total_Titles[0]);
    // Plain sums, with no first row taken off as in the table idle file's report, because each row
    // here is a different vehicle.
    for (int x = B; x <= Z; ++x)
        if (cols[static_cast<size_t>(x - B)].summed) sheet_.set_formula(T, x, "=SUM(" + A(10, x) + " : " + A(L, x) + ")");
    Box_Centre(T, B, T, Z);
    Set_Bold(T, B, T, Z, true);
    Format_Total_Row(T, B, cols);
    Fit_Columns(B, cols);
    sheet_.set_data(P, B, t.Report_Total_Titles[1]);
    // The fleet's period is the longest one of its vehicles, not their sum.
    sheet_.set_formula(P, B + 1, "=MAX(" + A(10, period) + ":" + A(L, period) + ")");
    Set_Number_Format(P, B + 1, P, B + 1, "0");
    Box_Centre(P, B, P, B + 1);
    Set_Bold(P, B, P, B + 1, true);
    Fit_Columns(G1, figures);

    // The summary hangs below the table and moves down with the number of vehicles: P = 14 puts
    // the codes at row 17, the ratios at 25, fuel at 31, wear at 38 and emission at 45.
    Summary_Layout s;
    s.codes_row = P + 3;
    s.ratio_row = P + 11;
    s.fuel_row = s.ratio_row + 6;
    s.wear_row = s.ratio_row + 13;
    s.emission_row = s.ratio_row + 20;
    const QString GR = A(s.ratio_row, 7);
    const auto total = [&](Report_Field f) { return A(T, Column_Of(cols, f)); };
    s.period_cell = A(P, B + 1);
    s.ratio_formulas = {"= " + total(Fld::Running) + " / " + GR + "  * 100",
                        "= (" + total(Fld::With_Delay) + " + " + total(Fld::Stopped) + ") / " + GR + " * 100",
                        "= " + total(Fld::Total) + " / " + GR + " * 100"};
    // Fleet sums over every vehicle row: saved hours (delay + stop) times the row's figures.
    auto col = [&](int c) { return A(10, c) + ":" + A(L, c); };
    auto fleet_col = [&](Report_Field f) { return col(Column_Of(cols, f)); };
    // G1 must be passed: with the default first column, Fuel_Price would resolve to column 2, the
    // vehicle numbers.
    auto figure_col = [&](Report_Field f) { return col(Column_Of(figures, f, G1)); };
    const QString H = "(" + fleet_col(Fld::With_Delay) + " + " + fleet_col(Fld::Stopped) + ")";
    const Cost_Terms terms = Cost_Cell_Terms(H, figure_col(Fld::Fuel_Price), figure_col(Fld::Consumption), figure_col(Fld::Emission),
                                             figure_col(Fld::Wear_Min), figure_col(Fld::Wear_Max));
    // No parentheses are added, so each term has to bring its own pair. SUMPRODUCT multiplies row
    // by row before adding: 10 h at price 1.5 and consumption 2, plus 20 h at 1.0 and 3, give 30 +
    // 60 = 90, where the averages would give 30 * 1.25 * 2.5 = 93.75.
    auto fleet = [](const QString& term) { return "=SUMPRODUCT" + term; };
    s.fuel_cost = fleet(terms.Fuel_Cost_Term);
    s.wear_min_result = fleet(terms.Wear_Min_Term);
    s.wear_max_result = fleet(terms.Wear_Max_Term);
    s.fuel_saved = fleet(terms.Fuel_Saved_Term);
    s.emission_result = fleet(terms.Emission_Term);
    // The summary figures are the fleet's averages of the vehicles' input cells.
    s.inputs_in_summary = false;
    auto average = [&](Report_Field f) { return "=AVERAGE(" + figure_col(f) + ")"; };
    // The order here is price, consumption, both wear figures, then emission; in Fleet_Figures
    // emission comes third, so the list cannot be filled by looping over that table.
    s.figure_formulas = {average(Fld::Fuel_Price), average(Fld::Consumption), average(Fld::Wear_Min), average(Fld::Wear_Max),
                         average(Fld::Emission)};
    Write_Summary(t, s);

    return Finish_Status(Workbook_Finish(Compilation_Workbook_Name()));
}
