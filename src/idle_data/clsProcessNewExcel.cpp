// The workbook reports' shared parts: construction, the helpers, the sheet writers, the
// workbook's start and finish, the header block and the summary sections. The reports are in
// clsProcessNewExcel_reports.cpp and _fleet.cpp, their columns in _columns.cpp.
#include "idle_data/clsProcessNewExcel.h"

#include "config/program_records.h"
#include "idle_data/clsProcessNewExcel_sheet.h"
#include "idle_data/clsProcessNewExcel_texts.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/clsTools.h"
#include "shell/clsUnitConversion.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>

using vb::Str;
using namespace report_sheet;

// One instance serves every caller, so the sheet and the last saved path stay in it from one
// report to the next until Workbook_Start resets them.
clsProcessNewExcel& ProcessNewExcel() { return Singleton<clsProcessNewExcel>::get(); }

namespace report_sheet {

clsProcessNewExcel::Cost_Factors In_Report_Units(clsProcessNewExcel::Cost_Factors f) {
    // The factors come in as litres, kilograms and kilometres, and Unit_System 1 reports in
    // gallons, pounds and miles. The struct is a copy, so the caller's own factors keep their
    // units. Apply this once only: a second pass would convert the figures again.
    if (Program_Settings.Unit_System != 1) return f;
    clsUnitConversion& u = UnitConversion();
    // A price per unit of volume converts the other way from a volume, hence the division: at
    // about 0.264 gallon to the litre, 1.00 per litre becomes about 3.79 per gallon.
    f.Fuel_Price = f.Fuel_Price / u.Liters_To_Gallons(1);
    f.Consumption = u.Liters_To_Gallons(f.Consumption);
    f.Emission = u.Kilograms_To_Pounds(f.Emission);
    f.Wear_Min = u.Kilometer_To_Mile(f.Wear_Min);
    f.Wear_Max = u.Kilometer_To_Mile(f.Wear_Max);
    return f;
}

}  // namespace report_sheet

clsProcessNewExcel::clsProcessNewExcel() {
    // Nine empty entries make the indexes 0 to 8 valid before any record has been read.
    for (int i = 0; i < 9; ++i) Record_Fields << QString();
    Parameters_Init();
}

// ---- Helpers ----------------------------------------------------------------------------------

void clsProcessNewExcel::Load_Cost_Defaults() {
    // The base figures are stated in gallons, miles and pounds, and are used as they are for
    // Unit_System 1. Any other value takes the converted figures below, so a change to a base
    // figure must be made in both places.
    if (Program_Settings.Unit_System == 1) {
        Default_Fuel_Price = 3.5f;
        Default_Fuel_Consumption = 0.55f;
        Default_Wear_Minimum = 19.0f;
        Default_Wear_Maximum = 31.0f;
        Default_Idle_Emission = 5.28f;
        return;
    }
    clsUnitConversion& u = UnitConversion();
    // Price is divided and consumption multiplied by the litres in a gallon. With 3.785 litres,
    // 3.5 per gallon becomes about 0.92 per litre, and 0.55 gallon per hour becomes about 2.08
    // litres per hour.
    Default_Fuel_Price = 3.5f / u.Gallons_To_Liters(1);
    Default_Fuel_Consumption = u.Gallons_To_Liters(1) * 0.55f;
    Default_Wear_Minimum = u.Mile_To_Kilometer(1) * 19.0f;
    Default_Wear_Maximum = u.Mile_To_Kilometer(1) * 31.0f;
    Default_Idle_Emission = u.Pounds_To_Kilograms(1) * 5.28f;
}

// Returns the lines after the first as one text, trimmed and joined by Line_Separator, with their
// number in count. On failure the text is empty, count is 0 and error holds the code. A file with
// nothing but its first line also gives an empty text and count 0, but no error.
QString clsProcessNewExcel::Read_Idle_Data_Lines(const QString& path, vb::Long& count, vb::Integer& error) {
    count = 0;
    error = FileFolderProcess().File_Error_Code(path);
    if (error > 0) return {};
    const auto lines = textfile::read_lines(path);
    // The file can pass the check above and still fail to be read, for instance when it is removed
    // in between, so this is tested separately.
    if (!lines) {
        error = clsFileFolderProcess::Code_File_Missing;
        return {};
    }
    QString text;
    // Index 0 is skipped, as the first line holds no reading. Blank lines are kept and counted, so
    // count matches the number of pieces in the joined text.
    for (qsizetype i = 1; i < lines->size(); ++i) {
        text += vb::Trim(lines->at(i));
        text += Line_Separator;
        ++count;
    }
    // Takes off the separator after the last line, which relies on Line_Separator being a single
    // character. On an empty text this does nothing.
    text.chop(1);
    return text;
}

QString clsProcessNewExcel::Cell_Address(int row, int column) {
    return workbook::address(row, column);
}

QString clsProcessNewExcel::Cell_Record_Address(const Cell_Position& position) {
    return Cell_Address(position.Row, position.Column);
}

QString clsProcessNewExcel::Sum_Formula(int first_row, int last_row, int column) {
    return "=SUM(" + A(first_row, column) + ":" + A(last_row, column) + ")";
}

QString clsProcessNewExcel::Difference_Formula(int row1, int column1, int row2, int column2) {
    // The second cell is subtracted from the first. Like Sum_Formula, this returns a whole formula
    // with its "=", unlike the cost terms, which are fragments.
    return "=(" + A(row1, column1) + " - " + A(row2, column2) + ")";
}

// The arguments are pasted in as text, so each may be a cell address, a number or a longer
// expression. The terms have no leading "=" and are bracketed, so that they can be put inside a
// larger formula without changing its order of calculation.
Cost_Terms clsProcessNewExcel::Cost_Cell_Terms(const QString& hours, const QString& price,
                                               const QString& consumption, const QString& emission,
                                               const QString& wear_min, const QString& wear_max) {
    Cost_Terms t;
    t.Fuel_Saved_Term = "(" + hours + " * " + consumption + ")";
    // Built on the fuel term, so that one must be set first: hours H, consumption C and price P
    // give "((H * C) * P)".
    t.Fuel_Cost_Term = "(" + t.Fuel_Saved_Term + " * " + price + ")";
    t.Wear_Min_Term = "(" + hours + " * " + wear_min + ")";
    t.Wear_Max_Term = "(" + hours + " * " + wear_max + ")";
    t.Emission_Term = "(" + hours + " * " + emission + ")";
    return t;
}

Cost_Terms clsProcessNewExcel::Cost_Formula_Terms(const QString& hours, const Cost_Factors& f) {
    // The factors are written into the formula as numbers, so its result does not follow later
    // changes to cells of the sheet. They must already be in the report's units.
    return Cost_Cell_Terms(hours, Str(f.Fuel_Price), Str(f.Consumption), Str(f.Emission), Str(f.Wear_Min),
                           Str(f.Wear_Max));
}

QString clsProcessNewExcel::Vehicle_Number_From_File(const QString& path) {
    QString name = FileFolderProcess().WithoutPathFileName(path);
    // Only the last extension goes, then the first three characters of what is left: "ABC1234.txt"
    // gives "1234". A name of three characters or fewer gives an empty text.
    const int dot = name.lastIndexOf('.');
    if (dot >= 0) name.truncate(dot);
    return vb::Trim(name).mid(3);
}

QString clsProcessNewExcel::Export_Workbook_Name(const QString& idle_file) {
    QString base = FileFolderProcess().WithoutPathFileName(idle_file);
    // Only the text after the last dot is replaced: "unit.a.txt" becomes "unit.a.xlsx" in the
    // ExportData folder.
    const int dot = base.lastIndexOf('.');
    if (dot >= 0) base.truncate(dot);
    return QDir(paths::sub_folder(QStringLiteral("ExportData"))).filePath(base + QStringLiteral(".xlsx"));
}

QString clsProcessNewExcel::Compilation_Workbook_Name() {
    return QDir(paths::sub_folder(QStringLiteral("ExportData"))).filePath(QStringLiteral("KRX_rfcomp.xlsx"));
}

clsProcessNewExcel::Cost_Factors clsProcessNewExcel::Vehicle_Factors(const QString& vehicle) {
    Admin_Lookup lookup;
    // The lookup's figures are converted here, so callers get them ready for the report and must
    // not pass them through In_Report_Units again.
    return In_Report_Units(lookup(vehicle));
}

// ---- Sheet writers ----------------------------------------------------------------------------

void clsProcessNewExcel::Write_Texts_In_Row(int row, int column, const QStringList& texts, int count) {
    // Stops at the shorter of count and the list, so a short list leaves the remaining cells
    // untouched instead of reading past its end.
    for (int i = 0; i < count && i < texts.size(); ++i) sheet_.set_data(row, column + i, texts[i]);
}

void clsProcessNewExcel::Write_Fields_In_Row(int row, int column, const QStringList& fields, int count) {
    Write_Texts_In_Row(row, column, fields, count);
}

void clsProcessNewExcel::Write_Texts_In_Column(int row, int column, const QStringList& texts, int count) {
    for (int i = 0; i < count && i < texts.size(); ++i) sheet_.set_data(row + i, column, texts[i]);
}

void clsProcessNewExcel::Set_Bold(int r1, int c1, int r2, int c2, bool flag) { sheet_.set_bold(r1, c1, r2, c2, flag); }

void clsProcessNewExcel::Set_Horizontal_Alignment(int r1, int c1, int r2, int c2, int value) {
    // Any value other than centre or right falls back to the general alignment.
    const workbook::Align a = value == Align_Center  ? workbook::Align::Center
                              : value == Align_Right ? workbook::Align::Right
                                                     : workbook::Align::General;
    sheet_.set_align(r1, c1, r2, c2, a);
}

void clsProcessNewExcel::Set_Border_Around(int r1, int c1, int r2, int c2, int weight) {
    sheet_.border_around(r1, c1, r2, c2, weight);
}

void clsProcessNewExcel::Set_Number_Format(int r1, int c1, int r2, int c2, const QString& format) {
    sheet_.set_number_format(r1, c1, r2, c2, format);
}

void clsProcessNewExcel::AutoFit_Column(int column) { sheet_.autofit_column(column); }

// Here extra counts the columns to the right of the title's own cell: column 2 with extra 3 frames
// columns 2 to 5. The text itself goes only into the first of them.
void clsProcessNewExcel::Write_Section_Title(const QString& text, int row, int column, int extra) {
    Set_Border_Around(row, column, row, column + extra, Thick);
    Set_Bold(row, column, row, column + extra, true);
    sheet_.set_data(row, column, text);
}

void clsProcessNewExcel::Box_Block(int row, int column, int rows, int columns) {
    // The box is given by its size, and the last row and column are inclusive, hence the -1: 4
    // rows from row 10 end at row 13.
    Set_Border_Around(row, column, row + rows - 1, column + columns - 1, Thick);
}

// A thick box with centred contents.
void clsProcessNewExcel::Box_Centre(int r1, int c1, int r2, int c2) {
    Set_Border_Around(r1, c1, r2, c2, Thick);
    Set_Horizontal_Alignment(r1, c1, r2, c2, Align_Center);
}

// ---- Workbook start and finish ----------------------------------------------------------------

void clsProcessNewExcel::Workbook_Start() {
    // Must run before any sheet writer. A new sheet drops the cells and formats of the previous
    // report, and clearing the path keeps a failed report from leaving an older one's path behind.
    // Reloading the defaults picks up a changed unit system.
    sheet_ = workbook::Sheet();
    last_path_.clear();
    Load_Cost_Defaults();
}

vb::Integer clsProcessNewExcel::Workbook_Finish(const QString& path) {
    // Protection has to be set before the save to be in the file. Write_Summary unlocks its input
    // cells beforehand, so the user can still type in those.
    sheet_.protect();
    workbook::Save_Error error;
    if (!sheet_.save_xlsx(path, error)) {
        // Said in the session's language; the library's own (English) words go to the trace.
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Workbook_Finish: ") + QDir::toNativeSeparators(path) +
                                            (error.detail.isEmpty() ? QString() : QStringLiteral(" : ") + error.detail));
        const int language = LanguageProcess().LanguageID;
        forms::MsgBox(Save_Failed_Prompt(language, error), forms::vbCritical + forms::vbOKOnly,
                      Save_Failed_Title(language, Status_Save_Failed));
        return Status_Save_Failed;
    }
    // Set only once the file is written, so after a failed save the path stays empty.
    last_path_ = path;
    // Failing to open the workbook is no error of the report: the file exists, so the user is told
    // its place and the status is still 0.
    if (!workbook::open_document(path)) Show_Saved_Workbook_Path(path);
    return 0;
}

void clsProcessNewExcel::Show_Saved_Workbook_Path(const QString& path) {
    // Nothing on this computer opens the workbook: the user is told where it is.
    const QString where = QDir::toNativeSeparators(path);
    Message_Info m;
    m.Buttons = forms::vbOKOnly + forms::vbInformation;
    // Language 1 gets the French texts, and any other value the English ones.
    if (LanguageProcess().LanguageID == 1) {
        m.Title = QString::fromUtf8("Classeur enregistré");
        m.Prompt = QString::fromUtf8("Le classeur est enregistré dans :\r\n") + where +
                   QString::fromUtf8("\r\n\r\nAucun programme de cet ordinateur n'ouvre les classeurs .xlsx : "
                                     "ouvrez-le avec un tableur (LibreOffice Calc, par exemple).");
    } else {
        m.Title = QStringLiteral("Workbook saved");
        m.Prompt = QStringLiteral("The workbook is saved in:\r\n") + where +
                   QStringLiteral("\r\n\r\nNo program on this computer opens .xlsx workbooks: open it with a "
                                  "spreadsheet program (LibreOffice Calc, for instance).");
    }
    modErrInfo::Show_Message(255, m);
}

vb::Integer clsProcessNewExcel::Finish_Status(vb::Integer code) {
    // Stores the code in the shared message status and hands it back, so that a report can record
    // and return its result in one statement.
    Message_Status.Code = code;
    return code;
}

vb::Integer clsProcessNewExcel::Check_Idle_File_Lines(const QString& path) {
    vb::Integer code = FileFolderProcess().File_Error_Code(path);
    if (code != 0) return code;
    const auto lines = textfile::read_lines(path);
    if (!lines) return clsFileFolderProcess::Code_File_Missing;
    // The first line is not a reading, so a file of one line counts as blank, in step with
    // Read_Idle_Data_Lines, which starts at the second line.
    if (lines->size() <= 1) return clsFileFolderProcess::Code_File_Blank;
    return 0;
}

void clsProcessNewExcel::Write_Header_Block(const Report_Title_Texts& t) {
    sheet_.set_data(2, 4, t.ReportString);
    sheet_.set_font_size(2, 4, 2, 4, 24);
    Set_Bold(2, 4, 2, 4, true);
    Write_Texts_In_Row(5, 2, t.Report_Vehicle_Titles, 2);
    Set_Bold(5, 2, 5, 3, true);
    // The box takes in row 6 as well, under the two titles of row 5. Nothing is written there by
    // this method.
    Box_Centre(5, 2, 6, 3);
}

// ---- Summary sections -------------------------------------------------------------------------

void clsProcessNewExcel::Write_Summary(const Report_Title_Texts& t, const Summary_Layout& s) {
    // Column 7 holds the figures of every section, with titles in column 2 and units in column 8.
    // The layout gives the row where each section starts, and the rows inside it are fixed offsets
    // that the formulas below rely on.
    const int G = 7;
    // Period codes.
    const int pc = s.codes_row;
    Write_Texts_In_Column(pc, 2, t.Report_Period_Codes, 6);
    Write_Texts_In_Column(pc, 3, t.Report_Period_Descriptions, 6);
    // Six codes take the rows pc to pc + 5. The frame runs on to column 11 to leave room for the
    // long descriptions that start in column 3.
    Set_Border_Around(pc, 2, pc + 5, 11, Thick);
    Set_Horizontal_Alignment(pc, 2, pc + 5, 2, Align_Center);
    Set_Bold(pc, 2, pc + 5, 2, true);

    // Ratios.
    const int R = s.ratio_row;
    Write_Texts_In_Column(R, 2, t.Report_Ratio_Titles, 4);
    Write_Texts_In_Column(R, 8, t.Report_Ratio_Units, 4);
    Write_Texts_In_Column(R, 9, t.Report_Ratio_Codes, 4);
    // The first ratio row repeats the period cell, and the fuel section reads it from here. The
    // other three rows take the layout's ratio formulas, which must all be filled in.
    sheet_.set_formula(R, G, "= " + s.period_cell);
    for (int i = 0; i < 3; ++i) sheet_.set_formula(R + 1 + i, G, s.ratio_formulas[i]);
    Set_Border_Around(R, 2, R + 3, 10, Thick);
    Set_Number_Format(R, G, R + 3, G, "0.0");

    // Fuel.
    const int F = s.fuel_row;
    Write_Section_Title(t.Report_Fuel_Title, F, 2, 3);
    Write_Texts_In_Column(F + 1, 2, t.Report_Fuel_Titles, 4);
    Write_Texts_In_Column(F + 1, 8, t.Report_Fuel_Units, 4);
    Write_Texts_In_Column(F + 1, 9, t.Report_Fuel_Unit_Names, 4);
    Set_Border_Around(F + 1, 2, F + 4, 10, Thick);
    // Turns the period from hours into days: 250 hours give 10.42. The format shows 10, but the
    // cell keeps the fraction.
    sheet_.set_formula(F + 1, G, "= " + A(R, G) + " /24");
    Set_Number_Format(F + 1, G, F + 1, G, "0");
    sheet_.set_fill(F + 1, G, F + 1, G, Colour_Result);
    // The rows F + 2 and F + 3, between the days and the cost, are left for price and consumption,
    // which the loop at the end fills in.
    sheet_.set_formula(F + 4, G, s.fuel_cost);
    sheet_.set_fill(F + 4, G, F + 4, G, Colour_Result);
    Set_Number_Format(F + 2, G, F + 4, G, "0.00");
    if (s.results_right_aligned) Set_Horizontal_Alignment(F + 1, G, F + 4, G, Align_Right);

    // Wear.
    const int W = s.wear_row;
    Write_Section_Title(t.Report_Wear_Title, W, 2, 3);
    Write_Texts_In_Column(W + 1, 2, t.Report_Wear_Titles, 4);
    Write_Texts_In_Column(W + 1, 8, t.Report_Wear_Units, 4);
    Set_Border_Around(W + 1, 2, W + 4, 8, Thick);
    // The two results come after the two wear figures, which the loop at the end puts in W + 1 and
    // W + 2.
    sheet_.set_formula(W + 3, G, s.wear_min_result);
    sheet_.set_formula(W + 4, G, s.wear_max_result);
    Set_Number_Format(W + 1, G, W + 4, G, "0");

    // Emission.
    const int E = s.emission_row;
    Write_Section_Title(t.Report_Emission_Title, E, 2, 5);
    Write_Texts_In_Column(E + 1, 2, t.Report_Emission_Titles, 4);
    Write_Texts_In_Column(E + 1, 8, t.Report_Emission_Units, 4);
    Write_Texts_In_Column(E + 1, 9, t.Report_Emission_Unit_Names, 4);
    Set_Border_Around(E + 1, 2, E + 4, 10, Thick);
    // Fuel saved comes first, then the emission factor in E + 2 from the loop at the end, then the
    // emission by weight and the same in tons.
    sheet_.set_formula(E + 1, G, s.fuel_saved);
    if (s.fuel_saved_coloured) sheet_.set_fill(E + 1, G, E + 1, G, Colour_Result);
    sheet_.set_formula(E + 3, G, s.emission_result);
    // A ton is 2000 pounds for Unit_System 1 and 1000 kilograms otherwise, so 5000 in the cell
    // above shows as 2.50 or 5.00.
    sheet_.set_formula(E + 4, G,
                       "= " + A(E + 3, G) + (Program_Settings.Unit_System == 1 ? " /2000 " : " /1000 "));
    Set_Number_Format(E + 1, G, E + 4, G, "0.00");

    // The five figures: input cells with their prompts, or the fleet's averages.
    const int figure_rows[5] = {F + 2, F + 3, W + 1, W + 2, E + 2};
    // The row, value and prompt arrays and the layout's figure formulas share one order: price,
    // consumption, wear minimum, wear maximum, emission. Reordering one of them alone would put
    // figures beside the wrong titles.
    const vb::Single values[5] = {s.price, s.consumption, s.wear_min, s.wear_max, s.emission};
    // The prompt stands just outside the section's frame, which ends at column 8 for wear and at
    // column 10 for fuel and emission.
    const int prompt_columns[5] = {11, 11, 9, 9, 11};
    for (int i = 0; i < 5; ++i) {
        const int r = figure_rows[i];
        if (s.inputs_in_summary) {
            sheet_.set_number(r, G, values[i]);
            // Workbook_Finish protects the sheet, and without this the user could not change the
            // figure.
            sheet_.set_locked(r, G, r, G, false);
            sheet_.set_fill(r, G, r, G, Colour_Input);
            sheet_.set_data(r, prompt_columns[i], t.Report_Input_Prompt);
        } else {
            // In this case the figure comes from the layout's formula and the cell is not
            // unlocked, so the values array is not used. All five formulas must be set.
            sheet_.set_formula(r, G, s.figure_formulas[i]);
            sheet_.set_fill(r, G, r, G, Colour_Result);
        }
    }
}
