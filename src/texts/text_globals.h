#pragma once
// The title tables that the text layer fills at each language selection and that the idle data
// grids, the idle charts and the workbook reports read. All indexed from 0; every text is empty
// until the first language selection.
#include <QString>
#include <QStringList>

// One header row of an idle data grid.
struct Grid_Title_Row {
    QStringList Titles;
};

// The idle data window's grid headings (7, 6, 7 and 6 titles), replaced whole at each selection.
extern Grid_Title_Row Idle_Grid_Counter_Titles;
extern Grid_Title_Row Idle_Grid_Counter_Formats;
extern Grid_Title_Row Idle_Grid_Time_Titles;
extern Grid_Title_Row Idle_Grid_Time_Formats;

// Chart titles: by idle mode (0..4 one counter, 5 all) and by time unit (0 days .. 3 seconds).
extern QStringList Chart_Idle_Mode_Names;  // 6
extern QStringList Chart_Time_Unit_Names;  // 4

// Report titles.
extern QStringList Report_Vehicle_Titles;       // 2
extern QStringList Report_Reading_Titles;       // 7
extern QStringList Report_Total_Titles;         // 2
extern QStringList Report_Compilation_Titles;   // 10
extern QStringList Report_Period_Codes;         // 6
extern QStringList Report_Period_Descriptions;  // 6
extern QStringList Report_Ratio_Titles;         // 4
extern QStringList Report_Ratio_Codes;          // 4
extern QStringList Report_Ratio_Units;          // 4
extern QString Report_Fuel_Title;
extern QStringList Report_Fuel_Titles;          // 4
extern QString Report_Input_Prompt;
// Unit-dependent report titles.
extern QStringList Report_Fuel_Units;           // 4
extern QStringList Report_Fuel_Unit_Names;      // 4
extern QString Report_Wear_Title;
extern QStringList Report_Wear_Titles;          // 4
extern QStringList Report_Wear_Units;           // 4
extern QString Report_Emission_Title;
extern QStringList Report_Emission_Titles;      // 4
extern QStringList Report_Emission_Units;       // 4
extern QStringList Report_Emission_Unit_Names;  // 4

// The workbook reports' texts for one language, unit system and edition, as the idle data's
// report table gives them (Report_Texts_Source, texts/text_sources.h).
struct Report_Title_Texts {
    QString ReportString;                 // "ANALYSIS REPORT " + the product word
    QStringList Report_Vehicle_Titles;    // 2
    QStringList Report_Reading_Titles;    // 7
    QStringList Report_Total_Titles;      // 2
    QStringList Report_Compilation_Titles;  // 10
    QStringList Report_Period_Codes;      // 6
    QStringList Report_Period_Descriptions;  // 6
    QStringList Report_Ratio_Titles;      // 4
    QStringList Report_Ratio_Codes;       // 4
    QStringList Report_Ratio_Units;       // 4
    QString Report_Fuel_Title;
    QStringList Report_Fuel_Titles;       // 4
    QString Report_Input_Prompt;
    // Unit-dependent lists.
    QStringList Report_Fuel_Units;        // 4
    QStringList Report_Fuel_Unit_Names;   // 4
    QString Report_Wear_Title;
    QStringList Report_Wear_Titles;       // 4
    QStringList Report_Wear_Units;        // 4
    QString Report_Emission_Title;
    QStringList Report_Emission_Titles;   // 4
    QStringList Report_Emission_Units;    // 4
    QStringList Report_Emission_Unit_Names;  // 4
    // The fleet workbook's per-vehicle figure columns (price, consumption, emission, wear
    // minimum, wear maximum), each followed by its unit in parentheses.
    QStringList Report_Vehicle_Figure_Titles;  // 5
};
