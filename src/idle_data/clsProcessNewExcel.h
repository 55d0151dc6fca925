#pragma once
// The workbook reports (clsProcessNewExcel, global ProcessNewExcel()): the idle file report of a
// table idle file (Exporting_File), the report of a record idle file (RF_Exporting_File) and the
// fleet compilation workbook (Exporting_Compilation_File), with the cell helpers they share.
//
// A report is filled into an in-memory sheet (platform/workbook.h), saved as .xlsx in the
// "ExportData" folder ("<idle file base name>.xlsx", "KRX_rfcomp.xlsx") under a temporary name
// that replaces the old report only when complete, then opened with the desktop's default
// program. Every formula cell stores its computed value too.
//
// Data fields read from idle and compiled files (which may come from the RF side, a network
// folder or a download) are written as text, number or date only, never as a formula; only the
// report's own formulas are formulas. Hours are summed exactly and rounded by the cell format.
// The price, consumption, wear and emission input cells are referenced by the formulas that use
// them (per vehicle in the fleet workbook), and every figure is in the unit system its label
// names (the vehicle administration's metric figures are converted for US units). An idle
// file's report takes the readings the idle data window shows: a line that window cannot read
// (a counter or date that is none) is left out, never made into figures.
#include "platform/runtime/vb.h"
#include "platform/workbook.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <span>

struct Report_Title_Texts;
struct Report_Column;

// One sheet cell.
struct Cell_Position {
    vb::Integer Row = 0;
    vb::Byte Column = 0;
};

// The five formula texts built for one vehicle from a saved-hours expression.
struct Cost_Terms {
    QString Fuel_Cost_Term;
    QString Fuel_Saved_Term;
    QString Wear_Min_Term;
    QString Wear_Max_Term;
    QString Emission_Term;
};

class clsProcessNewExcel {
public:
    // The figures of one vehicle, in the order the vehicle administration gives them.
    struct Cost_Factors {
        vb::Single Fuel_Price = 1.3f;
        vb::Single Consumption = 2.08f;
        vb::Single Emission = 2.39f;
        vb::Single Wear_Min = 31.0f;
        vb::Single Wear_Max = 50.0f;
    };

    // Status of a report whose workbook could not be saved; the failure has already been
    // shown in the "Error: " box, so callers show nothing more for it.
    static constexpr vb::Integer Status_Save_Failed = 1004;
    // Status when the file holds no data line (message 43).
    static constexpr vb::Integer Status_No_Data = 43;

    clsProcessNewExcel();

    // Report defaults of the current unit system (Load_Cost_Defaults).
    vb::Single Default_Fuel_Price = 0;
    vb::Single Default_Fuel_Consumption = 0;
    vb::Single Default_Wear_Minimum = 0;
    vb::Single Default_Wear_Maximum = 0;
    vb::Single Default_Idle_Emission = 0;
    // Raw fields of the idle line parsed last (nine entries at creation).
    QStringList Record_Fields;

    void Parameters_Init() {}

    // ---- The three reports --------------------------------------------------------------
    // Each returns its status, also left in Message_Status.Code: 0 built, saved and opened;
    // 82 file missing; 102 empty, blank first line or header only; 43 no data line;
    // Status_Save_Failed when the workbook could not be written (the old report stays).
    vb::Integer Exporting_File(const QString& file);
    vb::Integer RF_Exporting_File(const QString& file);
    vb::Integer Exporting_Compilation_File();

    // The sheet of the last report built (kept for inspection until the next report).
    const workbook::Sheet& Last_Sheet() const { return sheet_; }
    // The path the last report was saved to (empty when none).
    const QString& Last_Workbook_Path() const { return last_path_; }

    // ---- Line parsers ---------------------------------------------------------------------
    // A table idle line split at every three blanks: vehicle, date re-written
    // "yyyy-mm-dd hh:mm:ss", the five counters in exact hours as decimal text (a leading
    // blank when not negative). Returns the number of parts.
    int Parse_Idle_Record(const QString& line, QStringList& fields);
    // A record idle line split at ";": vehicle, acquisition date, the five counters in exact
    // hours, version (trimmed). Returns the number of fields minus one.
    int Parse_RF_Idle_Record(const QString& line, QStringList& fields);

    // ---- Helpers --------------------------------------------------------------------------
    void Load_Cost_Defaults();
    // The data lines of a text file (header dropped, each trimmed) joined with character 0;
    // count = number of data lines (blank ones included); error = 82 missing, 102 empty or
    // blank first line (the file is then not read), else 0.
    QString Read_Idle_Data_Lines(const QString& path, vb::Long& count, vb::Integer& error);
    static QString Cell_Address(int row, int column);
    static QString Cell_Record_Address(const Cell_Position& position);
    static QString Sum_Formula(int first_row, int last_row, int column);
    static QString Difference_Formula(int row1, int column1, int row2, int column2);
    // The terms with the vehicle's figures as constants (Str texts).
    static Cost_Terms Cost_Formula_Terms(const QString& hours, const Cost_Factors& factors);
    // The same terms with cell references (or any operand texts) in place of the figures.
    static Cost_Terms Cost_Cell_Terms(const QString& hours, const QString& price, const QString& consumption,
                                      const QString& emission, const QString& wear_min, const QString& wear_max);
    // The idle file's base name, trimmed, without its three-letter client code.
    static QString Vehicle_Number_From_File(const QString& path);
    // The workbook path of an idle file: ExportData, its base name, ".xlsx".
    static QString Export_Workbook_Name(const QString& idle_file);
    // The fleet workbook: ExportData, "KRX_rfcomp.xlsx".
    static QString Compilation_Workbook_Name();
    // The vehicle's figures from the vehicle administration, in the current unit system.
    Cost_Factors Vehicle_Factors(const QString& vehicle);

    // Sheet writers and formatters (rows and columns from 1).
    void Write_Texts_In_Row(int row, int column, const QStringList& texts, int count);
    void Write_Fields_In_Row(int row, int column, const QStringList& fields, int count);
    void Write_Texts_In_Column(int row, int column, const QStringList& texts, int count);
    void Set_Bold(int r1, int c1, int r2, int c2, bool flag);
    void Set_Horizontal_Alignment(int r1, int c1, int r2, int c2, int value);  // -4108 centre, -4152 right
    void Set_Border_Around(int r1, int c1, int r2, int c2, int weight);
    void Set_Number_Format(int r1, int c1, int r2, int c2, const QString& format);
    void AutoFit_Column(int column);
    void Write_Section_Title(const QString& text, int row, int column, int extra);
    void Box_Block(int row, int column, int rows, int columns);

private:
    struct Summary_Layout;
    void Workbook_Start();
    vb::Integer Workbook_Finish(const QString& path);
    // The message that tells where a saved workbook is, when no program opens it.
    static void Show_Saved_Workbook_Path(const QString& path);
    void Box_Centre(int r1, int c1, int r2, int c2);
    // A report's columns (a table of Report_Column from column `first`): their titles in a
    // bold, boxed row; the number formats of their data rows r1..r2 and of the total row; their
    // widths fitted.
    void Write_Column_Titles(int row, int first, std::span<const Report_Column> cols, const Report_Title_Texts& t);
    void Format_Column_Rows(int r1, int r2, int first, std::span<const Report_Column> cols);
    void Format_Total_Row(int row, int first, std::span<const Report_Column> cols);
    void Fit_Columns(int first, std::span<const Report_Column> cols);
    void Write_Header_Block(const Report_Title_Texts& t);
    void Write_Summary(const Report_Title_Texts& t, const Summary_Layout& layout);
    vb::Integer Check_Idle_File_Lines(const QString& path);
    vb::Integer Finish_Status(vb::Integer code);

    workbook::Sheet sheet_;
    QString last_path_;
};

clsProcessNewExcel& ProcessNewExcel();
