#pragma once
// The texts of the workbook reports, French and English, metric and US: the report title, the
// title lists of the reading tables and summary sections, and the unit-dependent lists. The
// reports take them from this table when they are written, for the current language and unit
// system.
#include "platform/workbook.h"

#include <QString>
#include <QStringList>

// The workbook reports' texts for one language, unit system and edition, as the report table
// gives them.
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

// language: 1 French, anything else English; unit_system: 1 US, anything else metric.
Report_Title_Texts Report_Texts_For(int language, int unit_system, const QString& product_word);
// The texts of the current language, unit system and edition.
Report_Title_Texts Current_Report_Texts();

// The box that tells a workbook could not be saved: its title ("Erreur: 1004" / "Error: 1004")
// and its text, for `language` (1 French, anything else English). The library's own words
// (error.detail) are English: they go to the trace only.
QString Save_Failed_Title(int language, int code);
QString Save_Failed_Prompt(int language, const workbook::Save_Error& error);
