#pragma once
// The texts of the workbook reports, French and English, metric and US: the report title, the
// title lists of the reading tables and summary sections, and the unit-dependent lists. The
// text layer publishes the same lists as globals at each language selection; until it does,
// the reports take them from this table, for the current language and unit system. (The record,
// Report_Title_Texts, is the text layer's: texts/text_globals.h.)
#include "platform/workbook.h"
#include "texts/text_globals.h"

#include <QString>

// language: 1 French, anything else English; unit_system: 1 US, anything else metric.
Report_Title_Texts Report_Texts_For(int language, int unit_system, const QString& product_word);
// The texts of the current language, unit system and edition.
Report_Title_Texts Current_Report_Texts();

// The box that tells a workbook could not be saved: its title ("Erreur: 1004" / "Error: 1004")
// and its text, for `language` (1 French, anything else English). The library's own words
// (error.detail) are English: they go to the trace only.
QString Save_Failed_Title(int language, int code);
QString Save_Failed_Prompt(int language, const workbook::Save_Error& error);
