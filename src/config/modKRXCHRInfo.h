#pragma once
// The parameter descriptions of the compact view: one name and one short description per
// parameter of a page, in six tables (French and English; pages GENERAL, RALENTI (idle) and
// START), read once at start-up from "KRXCHRParDescrip.txt" in the program's folder.
#include <QString>
#include <array>
#include <cstdint>

struct Parameter_Description {
    QString Name;
    QString Description;

    bool operator==(const Parameter_Description&) const = default;
};

// Slots 0 to 20; Count entries are in use, from slot 0 up.
struct Description_Table {
    std::array<Parameter_Description, 21> Items{};
    uint8_t Count = 0;

    bool operator==(const Description_Table&) const = default;
};

extern Description_Table FRE_General_Descriptions;
extern Description_Table FRE_Idle_Descriptions;
extern Description_Table FRE_Start_Descriptions;
extern Description_Table ENG_General_Descriptions;
extern Description_Table ENG_Idle_Descriptions;
extern Description_Table ENG_Start_Descriptions;

namespace modKRXCHRInfo {

inline constexpr const char* Descriptions_File_Name = "KRXCHRParDescrip.txt";

// Fills the six tables from the file. Each table starts with 21 empty entries and Count 20 (so
// without the file every table keeps that). In the file, "FRE_SECTION" / "ENG_SECTION" select
// the language, "PAGE_GENERAL" / "PAGE_RALENTI" / "PAGE_START" the page (whole lines, case
// counts), an empty line stores the entries collected so far into the table of the current
// language and page, and any other line "name: description" adds an entry (text between the
// first and the second colon; blanks around both removed). Entries still collected at the end
// of the file go to the current page. Lines without a colon, and entries beyond a table's 21
// slots, are skipped.
void Load_Parameter_Descriptions();

}  // namespace modKRXCHRInfo
