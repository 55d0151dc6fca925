/*
 * Fills six global description tables from a text file, walking its lines as a small state
 * machine. Marker lines move the current language and page, other lines gather entries in one
 * working table, and an empty line copies it whole into the global that table() picks. Empty
 * tables go in first, so a failed read still leaves defined contents.
 */
#include "config/modKRXCHRInfo.h"

#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"

Description_Table FRE_General_Descriptions;
Description_Table FRE_Idle_Descriptions;
Description_Table FRE_Start_Descriptions;
Description_Table ENG_General_Descriptions;
Description_Table ENG_Idle_Descriptions;
Description_Table ENG_Start_Descriptions;

// Puts Count back to 0, unlike the loader, whose starting tables have 20.
static GlobalReset reset_descriptions([] {
    for (Description_Table* t : {&FRE_General_Descriptions, &FRE_Idle_Descriptions, &FRE_Start_Descriptions,
                                 &ENG_General_Descriptions, &ENG_Idle_Descriptions, &ENG_Start_Descriptions})
        *t = Description_Table{};
});

namespace modKRXCHRInfo {

namespace {

// The values are column indexes in table(), so their order must match the columns there.
enum Page { General = 0, Idle = 1, Start = 2 };

Description_Table& table(bool french, Page page) {
    static Description_Table* const tables[2][3] = {
        {&ENG_General_Descriptions, &ENG_Idle_Descriptions, &ENG_Start_Descriptions},
        {&FRE_General_Descriptions, &FRE_Idle_Descriptions, &FRE_Start_Descriptions},
    };
    return *tables[french ? 1 : 0][page];
}

}  // namespace

void Load_Parameter_Descriptions() {
    Description_Table empty;
    empty.Count = 20;
    for (bool french : {true, false})
        for (Page p : {General, Idle, Start}) table(french, p) = empty;
    Description_Table working;

    // Some hundred short description lines: a file far larger is not read.
    constexpr qint64 Descriptions_File_Max_Bytes = 1024 * 1024;
    const auto lines = textfile::read_lines(paths::app_file(QString::fromLatin1(Descriptions_File_Name)),
                                            Descriptions_File_Max_Bytes);
    if (!lines) return;

    bool french = true;
    Page page = General;
    for (const QString& line : *lines) {
        // Markers neither store nor clear the working table: entries still waiting go to the newly
        // selected page, so an empty line belongs before a marker.
        if (line == QLatin1String("FRE_SECTION")) {
            french = true;
        } else if (line == QLatin1String("ENG_SECTION")) {
            french = false;
        } else if (line == QLatin1String("PAGE_GENERAL")) {
            page = General;
        } else if (line == QLatin1String("PAGE_RALENTI")) {
            page = Idle;
        } else if (line == QLatin1String("PAGE_START")) {
            page = Start;
        } else if (line.isEmpty()) {
            // After a page of 12 entries, one of 9 is stored with slots 9 to 11 still holding the
            // earlier text, so readers must stop at Count.
            table(french, page) = working;
            working.Count = 0;  // the entries stay, no longer counted
        } else {
            const QStringList parts = line.split(':');
            if (parts.size() < 2 || working.Count >= working.Items.size()) continue;
            Parameter_Description& d = working.Items[working.Count];
            d.Name = vb::Trim(parts[0]);
            // A line "A: b: c" gives the name "A" and the description "b".
            d.Description = vb::Trim(parts[1]);
            ++working.Count;
        }
    }
    // A last page without an empty line after it still counts; a file ending with an empty
    // line has nothing left to store.
    if (working.Count > 0) table(french, page) = working;
}

}  // namespace modKRXCHRInfo
