// The report class's helpers and the sheet model below it.
#include "config/program_records.h"
#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/clsProcessNewExcel_texts.h"
#include "platform/textfile.h"
#include "platform/workbook.h"
#include "reports/report_test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using reports_test::Book;
using workbook::Value;

// Checks the report helpers and the sheet model by calling them directly and comparing the exact
// strings or numbers they give. The helper tests work through static functions and the shared
// ProcessNewExcel() object, whose cost defaults follow the global Program_Settings, so the unit
// system has to be set before the defaults are loaded. The sheet tests fill a Sheet in memory and
// ask it for computed values; one also saves it and reads the file back through Book, which shows
// what another program sees. Rows come before columns in the address helpers and sheet calls.
TEST(ReportHelpers, AddressesAndFormulas) {
    EXPECT_EQ(clsProcessNewExcel::Cell_Address(10, 2), "B10");
    EXPECT_EQ(clsProcessNewExcel::Cell_Address(1, 11), "K1");
    EXPECT_EQ(clsProcessNewExcel::Cell_Record_Address({6, 3}), "C6");
    EXPECT_EQ(clsProcessNewExcel::Sum_Formula(10, 12, 4), "=SUM(D10:D12)");
    EXPECT_EQ(clsProcessNewExcel::Difference_Formula(45, 4, 47, 4), "=(D45 - D47)");
}

// Each factor is written with a leading place for its sign: a blank for a positive number, the
// minus for a negative one. That is why 2.08 follows the asterisk after two spaces and -2 after
// one.
TEST(ReportHelpers, CostFormulaTermsWriteNumbersAsStr) {
    // The factors are filled by position: price, consumption, emission, minimum wear, maximum
    // wear. Reordering the fields would still compile but put the wrong number into each term.
    clsProcessNewExcel::Cost_Factors f{1.3f, 2.08f, 2.39f, 31.0f, 50.0f};
    Cost_Terms t = clsProcessNewExcel::Cost_Formula_Terms("(G12 + F12)", f);
    EXPECT_EQ(t.Fuel_Saved_Term, "((G12 + F12) *  2.08)");
    EXPECT_EQ(t.Fuel_Cost_Term, "(((G12 + F12) *  2.08) *  1.3)");
    EXPECT_EQ(t.Wear_Min_Term, "((G12 + F12) *  31)");
    EXPECT_EQ(t.Wear_Max_Term, "((G12 + F12) *  50)");
    EXPECT_EQ(t.Emission_Term, "((G12 + F12) *  2.39)");

    f.Fuel_Price = -2.0f;
    // Only seven significant digits are written, so 12345678 becomes 1.234568E+07. The sheet then
    // computes 4 * 12345680 = 49382720 from that text, not 49382712.
    f.Wear_Max = 12345678.0f;
    t = clsProcessNewExcel::Cost_Formula_Terms("(G12 + F12)", f);
    EXPECT_EQ(t.Fuel_Cost_Term, "(((G12 + F12) *  2.08) * -2)");
    EXPECT_EQ(t.Wear_Max_Term, "((G12 + F12) *  1.234568E+07)");

    // Every such term is a formula the sheet computes.
    workbook::Sheet s;
    // Row 12, column 7 is G12 and column 6 is F12, so the bracket (G12 + F12) is 3 + 1 = 4 in both
    // formulas.
    s.set_number(12, 7, 3);
    s.set_number(12, 6, 1);
    s.set_formula(1, 1, "= " + t.Fuel_Cost_Term);
    s.set_formula(1, 2, "= " + t.Wear_Max_Term);
    EXPECT_NEAR(s.computed(1, 1).number, 4 * 2.08 * -2, 1e-9);
    EXPECT_NEAR(s.computed(1, 2).number, 4 * 1.234568e7, 1e-3);
}

TEST(ReportHelpers, ReadIdleDataLines) {
    auto& x = ProcessNewExcel();
    const QString f = QDir::current().filePath("lines.idl");
    // The first line is the header and is not counted. The others are trimmed and joined with a
    // NUL character between them, so an empty line in the middle shows as two NULs in a row. A
    // single empty line gives the same empty text as no line at all; only the count tells them
    // apart.
    struct Case {
        QStringList lines;
        int count;
        QString text;
    } cases[] = {
        {{"HEADER"}, 0, ""},
        {{"HEADER", ""}, 1, ""},
        {{"HEADER", "  a b  ", "", "c"}, 3, QString("a b") + QChar(0) + QChar(0) + "c"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(textfile::write_lines(f, c.lines));
        // Starting both at -1 proves that the reader sets them itself, even when the results are
        // 0.
        vb::Long count = -1;
        vb::Integer error = -1;
        EXPECT_EQ(x.Read_Idle_Data_Lines(f, count, error), c.text);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(error, 0);
    }
    vb::Long count = -1;
    vb::Integer error = 0;
    EXPECT_EQ(x.Read_Idle_Data_Lines(QDir::current().filePath("missing.idl"), count, error), "");
    EXPECT_EQ(error, 82);
    // An empty header refuses the whole file with 102, and the count is 0 although a data line
    // follows.
    ASSERT_TRUE(textfile::write_lines(f, {"", "data"}));
    x.Read_Idle_Data_Lines(f, count, error);
    EXPECT_EQ(error, 102);
    EXPECT_EQ(count, 0);
}

TEST(ReportHelpers, VehicleNumberAndWorkbookNames) {
    EXPECT_EQ(clsProcessNewExcel::Vehicle_Number_From_File("C:\\data\\ABC1234.idl"), "1234");
    // The outer blanks must go before the three leading characters are cut: otherwise " XYZ77 B"
    // would lose " XY" and give "Z77 B". The blank inside the number stays.
    EXPECT_EQ(clsProcessNewExcel::Vehicle_Number_From_File("/data/ XYZ77 B.idl "), "77 B");
    EXPECT_TRUE(clsProcessNewExcel::Export_Workbook_Name("/x/ABC1234.idl").endsWith("/ExportData/ABC1234.xlsx"));
    EXPECT_TRUE(clsProcessNewExcel::Compilation_Workbook_Name().endsWith("/ExportData/KRX_rfcomp.xlsx"));
}

TEST(ReportHelpers, CostDefaultsPerUnitSystem) {
    auto& x = ProcessNewExcel();
    Program_Settings.Unit_System = 1;
    x.Load_Cost_Defaults();
    EXPECT_FLOAT_EQ(x.Default_Fuel_Price, 3.5f);
    EXPECT_FLOAT_EQ(x.Default_Fuel_Consumption, 0.55f);
    EXPECT_FLOAT_EQ(x.Default_Wear_Minimum, 19.0f);
    EXPECT_FLOAT_EQ(x.Default_Wear_Maximum, 31.0f);
    EXPECT_FLOAT_EQ(x.Default_Idle_Emission, 5.28f);
    // The metric defaults are the US ones converted: 3.5 / 3.785329 = 0.9246 per litre, 0.55 *
    // 3.785329 = 2.0819 litres, 19 * 1.609347 = 30.578 km and 5.28 * 0.4535924 = 2.3950 kg.
    Program_Settings.Unit_System = 0;
    x.Load_Cost_Defaults();
    EXPECT_NEAR(x.Default_Fuel_Price, 0.9246, 1e-4);
    EXPECT_NEAR(x.Default_Fuel_Consumption, 2.0819, 1e-4);
    EXPECT_NEAR(x.Default_Wear_Minimum, 30.578, 1e-3);
    EXPECT_NEAR(x.Default_Wear_Maximum, 49.890, 1e-3);
    EXPECT_NEAR(x.Default_Idle_Emission, 2.3950, 1e-4);
}

// What a typed text becomes: never a formula; numbers and dates as the spreadsheet reads them.
TEST(SheetModel, TypedTextConversion) {
    // A date becomes its day serial plus the fraction of the day, so 08:00 adds 8 / 24. An
    // impossible date stays text, as does "0012", whose leading zeros a number would lose.
    struct Case {
        QString text;
        Value::Kind kind;
        double number;
        bool date;
    } cases[] = {
        {"=1+1", Value::Text, 0, false},
        {"=HYPERLINK(\"http://x\",\"y\")", Value::Text, 0, false},
        {" 123", Value::Number, 123, false},
        {"-2.5", Value::Number, -2.5, false},
        {"1.5E3", Value::Number, 1500, false},
        {"0012", Value::Text, 0, false},
        {"0.25", Value::Number, 0.25, false},
        {"2.5.66", Value::Text, 0, false},
        {"NM(H)", Value::Text, 0, false},
        {"2021-05-01 08:00:00", Value::Number, 44317 + 8.0 / 24, true},
        {"2021-05-01", Value::Number, 44317, true},
        {"2021-02-30 08:00:00", Value::Text, 0, false},
        {"0000-00-00 00:00:00", Value::Text, 0, false},
    };
    for (const Case& c : cases) {
        bool is_date = false;
        const Value v = workbook::convert_typed_text(c.text, &is_date);
        EXPECT_EQ(v.kind, c.kind) << c.text.toStdString();
        EXPECT_EQ(is_date, c.date) << c.text.toStdString();
        // A text result must also come back unchanged, character for character.
        if (c.kind == Value::Number) EXPECT_NEAR(v.number, c.number, 1e-9) << c.text.toStdString();
        else EXPECT_EQ(v.text, c.text);
    }
}

TEST(SheetModel, FormulaValues) {
    workbook::Sheet s;
    s.set_number(1, 1, 2);
    s.set_number(2, 1, 3);
    // SUM and AVERAGE pass over this text cell, giving 5 and 2.5 from the two numbers, while using
    // it directly in arithmetic gives #VALUE!.
    s.set_data(3, 1, "text");
    s.set_number(1, 2, 10);
    s.set_number(2, 2, 100);
    struct Case {
        QString formula;
        Value expected;
    } cases[] = {
        {"=SUM(A1:A3)", Value::num(5)},
        {"=SUM(A1 : A3) - A1", Value::num(3)},
        {"=MAX(B1:B2)", Value::num(100)},
        {"=AVERAGE(A1:A3)", Value::num(2.5)},
        {"=SUMPRODUCT((A1:A2 + B1:B2) * B1:B2)", Value::num(12 * 10 + 103 * 100)},
        {"= (A2 - A1) * 24", Value::num(24)},
        {"= A1 / A9  * 100", Value::err("#DIV/0!")},
        {"= A3 * 2", Value::err("#VALUE!")},
        {"=FOO(A1)", Value::err("#NAME?")},
        {"= -A1 * -2", Value::num(4)},
        {"=AVERAGE(A9:A10)", Value::err("#DIV/0!")},
    };
    // The formulas go along row 1 from column E, clear of the inputs in A and B and of A9 and A10,
    // which must stay empty for the division cases.
    int col = 5;
    for (const Case& c : cases) {
        s.set_formula(1, col, c.formula);
        const Value v = s.computed(1, col);
        EXPECT_EQ(v.kind, c.expected.kind) << c.formula.toStdString();
        if (v.kind == Value::Number) EXPECT_NEAR(v.number, c.expected.number, 1e-9) << c.formula.toStdString();
        else EXPECT_EQ(v.text, c.expected.text) << c.formula.toStdString();
        ++col;
    }
    // A circular reference does not hang: as in the spreadsheet, it shows 0.
    s.set_formula(5, 1, "= A6 + 1");
    s.set_formula(6, 1, "= A5 + 1");
    EXPECT_EQ(s.computed(5, 1).kind, Value::Number);
    // A total over no readings refers to its own cell in the same way, so this has to settle at 0.
    s.set_formula(8, 1, "=SUM(A8:A8) - A8");
    EXPECT_EQ(s.computed(8, 1).number, 0);
    // A changed input changes the results that reference it.
    s.set_formula(7, 1, "= A1 * B1");
    // Reading 20 first matters: if this result were kept after A1 changes, the next check would
    // see 20 instead of 7 * 10 = 70.
    EXPECT_EQ(s.computed(7, 1).number, 20);
    s.set_number(1, 1, 7);
    EXPECT_EQ(s.computed(7, 1).number, 70);
}

// Outlines merge per cell edge, repeated writes keep the last, one format per distinct style.
TEST(SheetModel, WrittenFileShowsMergedStyles) {
    workbook::Sheet s;
    s.border_around(2, 3, 5, 3, 2);  // thin column C2:C5
    // The twelve cells of this box end up with ten different edge sets, because B3 matches B4 and
    // D3 matches D4. The style count below relies on that.
    s.border_around(2, 2, 5, 4, 4);  // thick box B2:D5 over it
    s.border_around(3, 3, 3, 3, 2);  // thin inner box: never thins a thick edge
    s.set_data(2, 2, "first");
    s.set_data(2, 2, "=1+1");
    s.set_fill(7, 2, 7, 2, 19);
    s.set_fill(7, 3, 7, 3, 35);
    s.set_locked(7, 3, 7, 3, false);
    s.set_number(7, 3, 1.5);
    s.set_number_format(7, 3, 7, 3, "0.00");
    s.set_formula(8, 3, "= C7 * 2");
    for (int r = 20; r < 70; ++r) s.set_fill(r, 2, r, 2, 19);  // the style of B7 again
    s.protect();
    const QString path = QDir::current().filePath("model.xlsx");
    workbook::Save_Error error;
    ASSERT_TRUE(s.save_xlsx(path, error)) << error.kind << " " << error.detail.toStdString();
    Book b(path);
    // The edge numbers are 0 top, 1 bottom, 2 left and 3 right.
    EXPECT_EQ(b.border("C2", 0), "thick");
    EXPECT_EQ(b.border("C5", 1), "thick");
    EXPECT_EQ(b.border("C2", 2), "thin");  // inner edge of the thin box stays thin
    EXPECT_EQ(b.border("C3", 2), "thin");
    EXPECT_EQ(b.border("C3", 0), "thin");
    EXPECT_EQ(b.border("B3", 2), "thick");
    EXPECT_EQ(b.border("D4", 3), "thick");
    EXPECT_EQ(b.border("C4", 3), "thin");
    EXPECT_EQ(b.text("B2"), "=1+1");
    EXPECT_EQ(b.cell("B2").value("type").toString(), "s");
    EXPECT_EQ(b.fill("B7"), "FFFFCC");
    EXPECT_EQ(b.fill("C7"), "CCFFCC");
    EXPECT_FALSE(b.locked("C7"));
    EXPECT_TRUE(b.locked("B7"));
    EXPECT_EQ(b.format("C7"), "0.00");
    EXPECT_EQ(b.text("C8"), "= C7 * 2");
    // openpyxl does not calculate formulas, so this 1.5 * 2 = 3 must have been stored in the file
    // when it was saved.
    EXPECT_DOUBLE_EQ(b.cached("C8").toDouble(), 3.0);
    EXPECT_TRUE(b.root.value("protected").toBool());
    // One format per distinct style, however many cells share it: the default, the ten border
    // sets of B2:D5, B7 (shared by B20:B69) and C7.
    EXPECT_EQ(b.root.value("styles").toInt(), 13);
    EXPECT_EQ(b.fill("B69"), "FFFFCC");
}

// The report texts of the four language and unit columns, as the reports print them.
TEST(ReportTexts, LanguageAndUnitColumns) {
    // The arguments are the language (1 is French), the unit system (1 is US) and the product word
    // that ends the report title.
    const Report_Title_Texts en_m = Report_Texts_For(0, 0, "KESTRELON");
    const Report_Title_Texts en_us = Report_Texts_For(0, 1, "KESTRELON");
    const Report_Title_Texts fr_m = Report_Texts_For(1, 0, "KESTRELON");
    const Report_Title_Texts fr_us = Report_Texts_For(1, 1, "KESTRELON");
    EXPECT_EQ(en_m.ReportString, "ANALYSIS REPORT KESTRELON");
    EXPECT_EQ(fr_m.ReportString, "RAPPORT D'ANALYSE KESTRELON");
    EXPECT_EQ(fr_m.Report_Reading_Titles[0], "VÉHICULE");
    EXPECT_EQ(fr_m.Report_Compilation_Titles[0], "VÉHICULE");
    EXPECT_EQ(fr_m.Report_Period_Codes[0], "PÉRIODE");
    EXPECT_EQ(fr_m.Report_Period_Codes[4], "AR");
    EXPECT_EQ(en_m.Report_Period_Codes[5], "RU");
    EXPECT_EQ(en_m.Report_Ratio_Units, QStringList({"", "%", "%", "%"}));
    // Each entry belongs to one row of the fuel block, in order: days, price, consumption, cost.
    // Changing the order would put units beside the wrong figures.
    EXPECT_EQ(en_us.Report_Fuel_Units, QStringList({"day(s)", "$/G", "G/H", "US$"}));
    EXPECT_EQ(en_m.Report_Fuel_Units, QStringList({"day(s)", "$/L", "L/H", "$"}));
    EXPECT_EQ(fr_us.Report_Fuel_Unit_Names[1], "US$/GALLON");
    EXPECT_EQ(fr_m.Report_Fuel_Unit_Names[1], "$/LITRES");
    EXPECT_EQ(en_m.Report_Fuel_Unit_Names[0], "");
    EXPECT_EQ(en_us.Report_Wear_Titles[2], "ESTIMATED MINIMUM MILEAGE REDUCTION");
    EXPECT_EQ(en_m.Report_Wear_Titles[2], "ESTIMATED MINIMUM MILES REDUCTION");
    EXPECT_EQ(en_m.Report_Wear_Units[3], "KM(s)");
    EXPECT_EQ(fr_m.Report_Wear_Units[0], "km(s)");
    EXPECT_EQ(en_us.Report_Emission_Unit_Names[0], "GALlON");
    EXPECT_EQ(en_m.Report_Emission_Unit_Names[1], "KILOGRAMS/HEURE");
    EXPECT_EQ(fr_us.Report_Emission_Unit_Names[1], "LIVRES/HEURES");
    EXPECT_EQ(fr_us.Report_Emission_Units[3], "TONNES");
    EXPECT_EQ(en_us.Report_Emission_Title, "GEG REDUCTION ESTIMATIONS FOR PERIOD");
    EXPECT_EQ(fr_m.Report_Input_Prompt, "Entrer valeur");
    // Any language other than French is English; any unit system other than US is metric.
    EXPECT_EQ(Report_Texts_For(7, 3, "X").Report_Fuel_Units, en_m.Report_Fuel_Units);
}
