#include "idle_data/clsProcessNewExcel.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "idle_data/clsProcessNewExcel_texts.h"
#include "idle_data/clsVehAdmin.h"
#include "idle_data/idle_file.h"
#include "idle_data/idle_line.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/clsTools.h"
#include "shell/clsUnitConversion.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_values.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QHash>
#include <span>

using vb::Str;

clsProcessNewExcel& ProcessNewExcel() { return Singleton<clsProcessNewExcel>::get(); }

namespace {

constexpr int Align_Center = -4108;
constexpr int Align_Right = -4152;
constexpr int Thick = 4;
constexpr int Thin = 2;
constexpr int Colour_Result = 35;  // light green: computed results
constexpr int Colour_Input = 19;   // light yellow: input cells
const QChar Line_Separator(0);

QString A(int row, int column) { return clsProcessNewExcel::Cell_Address(row, column); }

// The first four characters of a date text read as a year; 0 when not a number.
int Year_Of(const QString& date_text) { return static_cast<int>(vb::Val(vb::Left(vb::Trim(date_text), 4))); }

QStringList Entries(const QString& text) {
    if (text.isEmpty()) return {};
    return text.split(Line_Separator, Qt::KeepEmptyParts);
}

// The vehicle administration's figures of one vehicle (metric, as stored). Its file is read
// once per report and looked up here (first entry of that name, case ignored; the defaults for a
// vehicle it does not hold), so a fleet report does not read the file once per vehicle.
class Admin_Lookup {
public:
    clsProcessNewExcel::Cost_Factors operator()(const QString& vehicle) {
        if (!loaded_) load(VehAdmin());
        const auto it = by_name_.constFind(vehicle.toUpper());
        return it == by_name_.constEnd() ? clsProcessNewExcel::Cost_Factors{} : *it;
    }

private:
    template <class Admin>
    void load(Admin& admin) {
        loaded_ = true;
        const Vehicle_Admin_Data data = admin.Read_Admin_File();
        const Fuel_Cost_Values& c = data.Costs;
        auto num = [](const QString& s) { return static_cast<float>(vb::Val_Decimal(s)); };
        for (const Vehicle_Fuel_Entry& e : data.Vehicles) {
            const QString key = e.Name.toUpper();
            if (by_name_.contains(key)) continue;
            const bool diesel = e.Fuel_Type == 1;
            by_name_.insert(key, {num(diesel ? c.Diesel_Price : c.Gas_Price), num(e.Consumption),
                                  num(diesel ? c.Diesel_Emission : c.Gas_Emission), num(c.Wear_Min),
                                  num(c.Wear_Max)});
        }
    }
    bool loaded_ = false;
    QHash<QString, clsProcessNewExcel::Cost_Factors> by_name_;
};

// Metric figures (per litre, litres, kilograms, kilometres) in the current unit system.
clsProcessNewExcel::Cost_Factors In_Report_Units(clsProcessNewExcel::Cost_Factors f) {
    if (Program_Settings.Unit_System != 1) return f;
    clsUnitConversion& u = UnitConversion();
    f.Fuel_Price = f.Fuel_Price / u.Liters_To_Gallons(1);
    f.Consumption = u.Liters_To_Gallons(f.Consumption);
    f.Emission = u.Kilograms_To_Pounds(f.Emission);
    f.Wear_Min = u.Kilometer_To_Mile(f.Wear_Min);
    f.Wear_Max = u.Kilometer_To_Mile(f.Wear_Max);
    return f;
}

// ---- The reports' columns -------------------------------------------------------------------
//
// A report's reading table is a row of columns from B on, one entry each: the field it shows, its
// title, the number format of its data rows and of its total row, whether its total is a sum of
// the counters and whether its width is fitted to its contents. The formulas find a column by its
// field, so a column added or moved is one entry.

}  // namespace

enum class Report_Field : uint8_t {
    Vehicle, Install_Date, Reading_Date, Normal, Total, With_Delay, Stopped, Running, Version, Period,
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

namespace {

using Columns = std::span<const Report_Column>;

const char* const Date_Cells = "yyyy-mm-dd hh:mm:ss";
using Fld = Report_Field;
constexpr auto Reading = &Report_Title_Texts::Report_Reading_Titles;
constexpr auto Compiled = &Report_Title_Texts::Report_Compilation_Titles;
constexpr auto Figure = &Report_Title_Texts::Report_Vehicle_Figure_Titles;

// clang-format off
// The table idle file's report.
const Report_Column Table_Report_Columns[] = {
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
const Report_Column Record_Report_Columns[] = {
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
const Report_Column Fleet_Columns[] = {
    {Fld::Vehicle,      Compiled, 0, nullptr, nullptr,    nullptr, false, true},
    {Fld::Install_Date, Compiled, 1, nullptr, Date_Cells, nullptr, false, true},
    {Fld::Reading_Date, Compiled, 2, nullptr, Date_Cells, "0",     false, false},  // (an empty total cell)
    {Fld::Normal,       Compiled, 3, nullptr, "0",        "0",     true,  false},
    {Fld::Total,        Compiled, 4, nullptr, "0",        "0",     true,  false},
    {Fld::With_Delay,   Compiled, 5, nullptr, "0",        "0",     true,  false},
    {Fld::Stopped,      Compiled, 6, nullptr, "0",        "0",     true,  false},
    {Fld::Running,      Compiled, 7, nullptr, "0",        "0",     true,  false},
    {Fld::Version,      Compiled, 8, nullptr, "0",        "0",     false, false},
    {Fld::Period,       Compiled, 9, nullptr, "0",        "0",     false, true},
};
const Report_Column Fleet_Figure_Columns[] = {
    {Fld::Fuel_Price,   Figure,   0, nullptr, "0.00",     nullptr, false, true},
    {Fld::Consumption,  Figure,   1, nullptr, "0.00",     nullptr, false, true},
    {Fld::Emission,     Figure,   2, nullptr, "0.00",     nullptr, false, true},
    {Fld::Wear_Min,     Figure,   3, nullptr, "0.0",      nullptr, false, true},
    {Fld::Wear_Max,     Figure,   4, nullptr, "0.0",      nullptr, false, true},
};
// clang-format on

constexpr int First_Column = 2;  // B

int last_column(Columns cols, int first = First_Column) { return first + static_cast<int>(cols.size()) - 1; }

// The sheet column of a field (the first column of the table at `first`); 0 when not shown.
int column_of(Columns cols, Report_Field field, int first = First_Column) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].field == field) return first + static_cast<int>(i);
    return 0;
}

QString title_of(const Report_Column& c, const Report_Title_Texts& t) {
    return c.titles ? (t.*c.titles).value(c.title) : QString::fromLatin1(c.fixed_title);
}

}  // namespace

// The rows and the per-report differences of the summary sections.
struct clsProcessNewExcel::Summary_Layout {
    int codes_row = 0;  // period codes, 6 rows
    int ratio_row = 0;  // R
    int fuel_row = 0;   // F (section title)
    int wear_row = 0;   // W
    int emission_row = 0;  // E
    QString period_cell;   // the period in hours, referenced by G(R)
    QStringList ratio_formulas;  // G(R+1) .. G(R+3)
    // Input cells: a value, or (in the fleet workbook) a formula over the vehicles' own cells.
    bool inputs_in_summary = true;
    vb::Single price = 0, consumption = 0, wear_min = 0, wear_max = 0, emission = 0;
    QStringList figure_formulas;  // fleet: price, consumption, wear min, wear max, emission
    QString fuel_cost, wear_min_result, wear_max_result, fuel_saved, emission_result;
    bool results_right_aligned = false;
    bool fuel_saved_coloured = true;
};

clsProcessNewExcel::clsProcessNewExcel() {
    for (int i = 0; i < 9; ++i) Record_Fields << QString();
    Parameters_Init();
}

// ---- Helpers ----------------------------------------------------------------------------------

void clsProcessNewExcel::Load_Cost_Defaults() {
    if (Program_Settings.Unit_System == 1) {
        Default_Fuel_Price = 3.5f;
        Default_Fuel_Consumption = 0.55f;
        Default_Wear_Minimum = 19.0f;
        Default_Wear_Maximum = 31.0f;
        Default_Idle_Emission = 5.28f;
        return;
    }
    clsUnitConversion& u = UnitConversion();
    Default_Fuel_Price = 3.5f / u.Gallons_To_Liters(1);
    Default_Fuel_Consumption = u.Gallons_To_Liters(1) * 0.55f;
    Default_Wear_Minimum = u.Mile_To_Kilometer(1) * 19.0f;
    Default_Wear_Maximum = u.Mile_To_Kilometer(1) * 31.0f;
    Default_Idle_Emission = u.Pounds_To_Kilograms(1) * 5.28f;
}

QString clsProcessNewExcel::Read_Idle_Data_Lines(const QString& path, vb::Long& count, vb::Integer& error) {
    count = 0;
    error = FileFolderProcess().File_Error_Code(path);
    if (error > 0) return {};
    const auto lines = textfile::read_lines(path);
    if (!lines) {
        error = clsFileFolderProcess::Code_File_Missing;
        return {};
    }
    QString text;
    for (qsizetype i = 1; i < lines->size(); ++i) {
        text += vb::Trim(lines->at(i));
        text += Line_Separator;
        ++count;
    }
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
    return "=(" + A(row1, column1) + " - " + A(row2, column2) + ")";
}

Cost_Terms clsProcessNewExcel::Cost_Cell_Terms(const QString& hours, const QString& price,
                                               const QString& consumption, const QString& emission,
                                               const QString& wear_min, const QString& wear_max) {
    Cost_Terms t;
    t.Fuel_Saved_Term = "(" + hours + " * " + consumption + ")";
    t.Fuel_Cost_Term = "(" + t.Fuel_Saved_Term + " * " + price + ")";
    t.Wear_Min_Term = "(" + hours + " * " + wear_min + ")";
    t.Wear_Max_Term = "(" + hours + " * " + wear_max + ")";
    t.Emission_Term = "(" + hours + " * " + emission + ")";
    return t;
}

Cost_Terms clsProcessNewExcel::Cost_Formula_Terms(const QString& hours, const Cost_Factors& f) {
    return Cost_Cell_Terms(hours, Str(f.Fuel_Price), Str(f.Consumption), Str(f.Emission), Str(f.Wear_Min),
                           Str(f.Wear_Max));
}

QString clsProcessNewExcel::Vehicle_Number_From_File(const QString& path) {
    QString name = FileFolderProcess().WithoutPathFileName(path);
    const int dot = name.lastIndexOf('.');
    if (dot >= 0) name.truncate(dot);
    return vb::Trim(name).mid(3);
}

QString clsProcessNewExcel::Export_Workbook_Name(const QString& idle_file) {
    QString base = FileFolderProcess().WithoutPathFileName(idle_file);
    const int dot = base.lastIndexOf('.');
    if (dot >= 0) base.truncate(dot);
    return QDir(paths::sub_folder(QStringLiteral("ExportData"))).filePath(base + QStringLiteral(".xlsx"));
}

QString clsProcessNewExcel::Compilation_Workbook_Name() {
    return QDir(paths::sub_folder(QStringLiteral("ExportData"))).filePath(QStringLiteral("KRX_rfcomp.xlsx"));
}

clsProcessNewExcel::Cost_Factors clsProcessNewExcel::Vehicle_Factors(const QString& vehicle) {
    Admin_Lookup lookup;
    return In_Report_Units(lookup(vehicle));
}

// ---- Sheet writers ----------------------------------------------------------------------------

void clsProcessNewExcel::Write_Texts_In_Row(int row, int column, const QStringList& texts, int count) {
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

void clsProcessNewExcel::Write_Section_Title(const QString& text, int row, int column, int extra) {
    Set_Border_Around(row, column, row, column + extra, Thick);
    Set_Bold(row, column, row, column + extra, true);
    sheet_.set_data(row, column, text);
}

void clsProcessNewExcel::Box_Block(int row, int column, int rows, int columns) {
    Set_Border_Around(row, column, row + rows - 1, column + columns - 1, Thick);
}

// A thick box with centred contents.
void clsProcessNewExcel::Box_Centre(int r1, int c1, int r2, int c2) {
    Set_Border_Around(r1, c1, r2, c2, Thick);
    Set_Horizontal_Alignment(r1, c1, r2, c2, Align_Center);
}

// ---- Column tables ----------------------------------------------------------------------------

void clsProcessNewExcel::Write_Column_Titles(int row, int first, std::span<const Report_Column> cols,
                                             const Report_Title_Texts& t) {
    for (size_t i = 0; i < cols.size(); ++i) sheet_.set_data(row, first + static_cast<int>(i), title_of(cols[i], t));
    const int last = last_column(cols, first);
    Set_Bold(row, first, row, last, true);
    Box_Centre(row, first, row, last);
}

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

void clsProcessNewExcel::Fit_Columns(int first, std::span<const Report_Column> cols) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].fitted) AutoFit_Column(first + static_cast<int>(i));
}

// ---- Workbook start and finish ----------------------------------------------------------------

void clsProcessNewExcel::Workbook_Start() {
    sheet_ = workbook::Sheet();
    last_path_.clear();
    Load_Cost_Defaults();
}

vb::Integer clsProcessNewExcel::Workbook_Finish(const QString& path) {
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
    last_path_ = path;
    if (!workbook::open_document(path)) Show_Saved_Workbook_Path(path);
    return 0;
}

void clsProcessNewExcel::Show_Saved_Workbook_Path(const QString& path) {
    // Nothing on this computer opens the workbook: the user is told where it is.
    const QString where = QDir::toNativeSeparators(path);
    Message_Info m;
    m.Buttons = forms::vbOKOnly + forms::vbInformation;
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
    Message_Status.Code = code;
    return code;
}

vb::Integer clsProcessNewExcel::Check_Idle_File_Lines(const QString& path) {
    vb::Integer code = FileFolderProcess().File_Error_Code(path);
    if (code != 0) return code;
    const auto lines = textfile::read_lines(path);
    if (!lines) return clsFileFolderProcess::Code_File_Missing;
    if (lines->size() <= 1) return clsFileFolderProcess::Code_File_Blank;
    return 0;
}

void clsProcessNewExcel::Write_Header_Block(const Report_Title_Texts& t) {
    sheet_.set_data(2, 4, t.ReportString);
    sheet_.set_font_size(2, 4, 2, 4, 24);
    Set_Bold(2, 4, 2, 4, true);
    Write_Texts_In_Row(5, 2, t.Report_Vehicle_Titles, 2);
    Set_Bold(5, 2, 5, 3, true);
    Box_Centre(5, 2, 6, 3);
}

// ---- Summary sections -------------------------------------------------------------------------

void clsProcessNewExcel::Write_Summary(const Report_Title_Texts& t, const Summary_Layout& s) {
    const int G = 7;
    // Period codes.
    const int pc = s.codes_row;
    Write_Texts_In_Column(pc, 2, t.Report_Period_Codes, 6);
    Write_Texts_In_Column(pc, 3, t.Report_Period_Descriptions, 6);
    Set_Border_Around(pc, 2, pc + 5, 11, Thick);
    Set_Horizontal_Alignment(pc, 2, pc + 5, 2, Align_Center);
    Set_Bold(pc, 2, pc + 5, 2, true);

    // Ratios.
    const int R = s.ratio_row;
    Write_Texts_In_Column(R, 2, t.Report_Ratio_Titles, 4);
    Write_Texts_In_Column(R, 8, t.Report_Ratio_Units, 4);
    Write_Texts_In_Column(R, 9, t.Report_Ratio_Codes, 4);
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
    sheet_.set_formula(F + 1, G, "= " + A(R, G) + " /24");
    Set_Number_Format(F + 1, G, F + 1, G, "0");
    sheet_.set_fill(F + 1, G, F + 1, G, Colour_Result);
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
    sheet_.set_formula(E + 1, G, s.fuel_saved);
    if (s.fuel_saved_coloured) sheet_.set_fill(E + 1, G, E + 1, G, Colour_Result);
    sheet_.set_formula(E + 3, G, s.emission_result);
    sheet_.set_formula(E + 4, G,
                       "= " + A(E + 3, G) + (Program_Settings.Unit_System == 1 ? " /2000 " : " /1000 "));
    Set_Number_Format(E + 1, G, E + 4, G, "0.00");

    // The five figures: input cells with their prompts, or the fleet's averages.
    const int figure_rows[5] = {F + 2, F + 3, W + 1, W + 2, E + 2};
    const vb::Single values[5] = {s.price, s.consumption, s.wear_min, s.wear_max, s.emission};
    const int prompt_columns[5] = {11, 11, 9, 9, 11};
    for (int i = 0; i < 5; ++i) {
        const int r = figure_rows[i];
        if (s.inputs_in_summary) {
            sheet_.set_number(r, G, values[i]);
            sheet_.set_locked(r, G, r, G, false);
            sheet_.set_fill(r, G, r, G, Colour_Input);
            sheet_.set_data(r, prompt_columns[i], t.Report_Input_Prompt);
        } else {
            sheet_.set_formula(r, G, s.figure_formulas[i]);
            sheet_.set_fill(r, G, r, G, Colour_Result);
        }
    }
}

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

    // Lines of seven fields only (a blank or damaged line is left out).
    QVector<QStringList> readings;
    for (const QString& line : Entries(text)) {
        QStringList fields;
        if (Parse_Idle_Record(line, fields) == 7) readings << fields;
    }
    if (readings.isEmpty()) return Finish_Status(Status_No_Data);

    const Report_Title_Texts t = Current_Report_Texts();
    Workbook_Start();
    Write_Header_Block(t);
    const Columns cols = Table_Report_Columns;
    const int B = First_Column, Z = last_column(cols);
    const int date = column_of(cols, Fld::Reading_Date);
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

    const auto total = [&](Report_Field f) { return A(T, column_of(cols, f)); };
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

    // Lines of nine fields only, oldest first.
    QStringList lines;
    for (const QString& line : Entries(text)) {
        QStringList fields;
        if (Parse_RF_Idle_Record(line, fields) == 8) lines << line;
    }
    if (lines.isEmpty()) return Finish_Status(Status_No_Data);

    const Report_Title_Texts t = Current_Report_Texts();
    Workbook_Start();
    const Cost_Factors factors = Vehicle_Factors(Vehicle_Number_From_File(file));
    Write_Header_Block(t);
    const Columns cols = Record_Report_Columns;
    const int B = First_Column, Z = last_column(cols);
    const int date = column_of(cols, Fld::Reading_Date);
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

    const auto total = [&](Report_Field f) { return A(T, column_of(cols, f)); };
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

// ---- Fleet compilation workbook ---------------------------------------------------------------

vb::Integer clsProcessNewExcel::Exporting_Compilation_File() {
    Message_Status.Code = 0;
    vb::Long count = 0;
    vb::Integer error = 0;
    const QString text = Read_Idle_Data_Lines(Compilation_Temp_File, count, error);
    if (error > 0) return Finish_Status(error);
    QVector<QStringList> vehicles;
    for (const QString& line : Entries(text)) {
        idle_file::Reading r = idle_file::Read_Line(line, idle_file::policy::Compiled_Vehicle);
        if (r.Accepted) vehicles << std::move(r.Values);  // a blank or damaged line is left out
    }
    if (vehicles.isEmpty()) return Finish_Status(Status_No_Data);

    const Report_Title_Texts t = Current_Report_Texts();
    Workbook_Start();
    Write_Header_Block(t);
    const Columns cols = Fleet_Columns, figures = Fleet_Figure_Columns;
    const int B = First_Column, Z = last_column(cols);
    const int G1 = Z + 1, GZ = last_column(figures, G1);  // the vehicles' own figures
    const int period = column_of(cols, Fld::Period);
    Write_Column_Titles(9, B, cols, t);

    // Each vehicle's own figures, in input cells of its row, which the fleet sums use.
    Write_Column_Titles(9, G1, figures, t);
    for (int c = G1; c <= GZ; ++c) sheet_.set_data(8, c, t.Report_Input_Prompt);
    Set_Horizontal_Alignment(8, G1, 8, GZ, Align_Center);

    Admin_Lookup lookup;
    const int n = static_cast<int>(vehicles.size());
    for (int i = 0; i < n; ++i) {
        const QStringList& f = vehicles[i];
        // The compiled fields; extra fields would land on the figure columns.
        Write_Fields_In_Row(10 + i, B, f, static_cast<int>(cols.size()));
        const Cost_Factors k = In_Report_Units(lookup(f[0]));
        for (int c = G1; c <= GZ; ++c) {
            const vb::Single v = [&] {
                switch (figures[static_cast<size_t>(c - G1)].field) {
                case Fld::Fuel_Price: return k.Fuel_Price;
                case Fld::Consumption: return k.Consumption;
                case Fld::Emission: return k.Emission;
                case Fld::Wear_Min: return k.Wear_Min;
                default: return k.Wear_Max;
                }
            }();
            sheet_.set_number(10 + i, c, v);
        }
    }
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
    for (int x = B; x <= Z; ++x)
        if (cols[static_cast<size_t>(x - B)].summed) sheet_.set_formula(T, x, "=SUM(" + A(10, x) + " : " + A(L, x) + ")");
    Box_Centre(T, B, T, Z);
    Set_Bold(T, B, T, Z, true);
    Format_Total_Row(T, B, cols);
    Fit_Columns(B, cols);
    sheet_.set_data(P, B, t.Report_Total_Titles[1]);
    sheet_.set_formula(P, B + 1, "=MAX(" + A(10, period) + ":" + A(L, period) + ")");
    Set_Number_Format(P, B + 1, P, B + 1, "0");
    Box_Centre(P, B, P, B + 1);
    Set_Bold(P, B, P, B + 1, true);
    Fit_Columns(G1, figures);

    Summary_Layout s;
    s.codes_row = P + 3;
    s.ratio_row = P + 11;
    s.fuel_row = s.ratio_row + 6;
    s.wear_row = s.ratio_row + 13;
    s.emission_row = s.ratio_row + 20;
    const QString GR = A(s.ratio_row, 7);
    const auto total = [&](Report_Field f) { return A(T, column_of(cols, f)); };
    s.period_cell = A(P, B + 1);
    s.ratio_formulas = {"= " + total(Fld::Running) + " / " + GR + "  * 100",
                        "= (" + total(Fld::With_Delay) + " + " + total(Fld::Stopped) + ") / " + GR + " * 100",
                        "= " + total(Fld::Total) + " / " + GR + " * 100"};
    // Fleet sums over every vehicle row: saved hours (delay + stop) times the row's figures.
    auto col = [&](int c) { return A(10, c) + ":" + A(L, c); };
    auto fleet_col = [&](Report_Field f) { return col(column_of(cols, f)); };
    auto figure_col = [&](Report_Field f) { return col(column_of(figures, f, G1)); };
    const QString H = "(" + fleet_col(Fld::With_Delay) + " + " + fleet_col(Fld::Stopped) + ")";
    const Cost_Terms terms = Cost_Cell_Terms(H, figure_col(Fld::Fuel_Price), figure_col(Fld::Consumption), figure_col(Fld::Emission),
                                             figure_col(Fld::Wear_Min), figure_col(Fld::Wear_Max));
    auto fleet = [](const QString& term) { return "=SUMPRODUCT" + term; };
    s.fuel_cost = fleet(terms.Fuel_Cost_Term);
    s.wear_min_result = fleet(terms.Wear_Min_Term);
    s.wear_max_result = fleet(terms.Wear_Max_Term);
    s.fuel_saved = fleet(terms.Fuel_Saved_Term);
    s.emission_result = fleet(terms.Emission_Term);
    // The summary figures are the fleet's averages of the vehicles' input cells.
    s.inputs_in_summary = false;
    auto average = [&](Report_Field f) { return "=AVERAGE(" + figure_col(f) + ")"; };
    s.figure_formulas = {average(Fld::Fuel_Price), average(Fld::Consumption), average(Fld::Wear_Min), average(Fld::Wear_Max),
                         average(Fld::Emission)};
    Write_Summary(t, s);

    return Finish_Status(Workbook_Finish(Compilation_Workbook_Name()));
}
