/*
 * Turns one line of text into a Reading under the rules of a Line_Policy. Read_Line drops a
 * byte-order mark, applies the trimming and blank line rules, splits, and checks the number of
 * parts. Then field_at maps each part to its field, whose kind picks take_text, take_date or
 * take_counter; these return the value, or nullopt to refuse. The first refusal ends the reading,
 * and Accepted is set once the loop has passed every part.
 */
#include "idle_data/idle_line.h"

#include "idle_data/idle_values.h"
#include "shell/clsTools.h"
#include "shell/vehicle_text.h"

namespace idle_file {

namespace policy {

// clang-format off
//                                 name                form          blank line                trim   min max  vehicle                       installation                                 reading date                      counters                      version               further
const Line_Policy Record_File      {"record file",      Form::Record, Blank_Line::Refused,        false, 9,  9, Text_Rule::Trimmed_Not_Empty, Date_Rule::Normalised_Or_Trimmed,            Date_Rule::Normalised,            Counter_Rule::Counter_Text,   Text_Rule::Trimmed,   Text_Rule::Raw};
// Trimming first removes the three blanks Table_Line leaves after the last counter; without it the
// line would split into eight parts and fail the limit of seven.
const Line_Policy Table_File       {"table file",       Form::Table,  Blank_Line::Refused,        true,  7,  7, Text_Rule::Trimmed_Not_Empty, Date_Rule::Left_Out,                         Date_Rule::Normalised,            Counter_Rule::Counter_Text,   Text_Rule::Raw,       Text_Rule::Raw};
// Three parts are enough, since the reading date is the third; what follows it is taken raw and
// can't refuse the line.
const Line_Policy Record_Date      {"record date",      Form::Record, Blank_Line::Split,          false, 3, -1, Text_Rule::Raw,               Date_Rule::Raw,                              Date_Rule::Normalised_Or_Trimmed, Counter_Rule::Raw,            Text_Rule::Raw,       Text_Rule::Raw};
const Line_Policy RF_Reading       {"RF reading",       Form::Record, Blank_Line::Split,          false, 9,  9, Text_Rule::Trimmed,           Date_Rule::Reformatted_Or_Kept,              Date_Rule::Reformatted_Or_Kept,   Counter_Rule::Trimmed,        Text_Rule::Trimmed,   Text_Rule::Raw};
// Lines are not trimmed, so the separator that ends a line from Table_Line adds an eighth, empty
// value after the seven fields.
const Line_Policy Table_Report     {"table report",     Form::Table,  Blank_Line::One_Empty_Part, false, 0, -1, Text_Rule::Raw,               Date_Rule::Left_Out,                         Date_Rule::Report,                Counter_Rule::Hours,          Text_Rule::Raw,       Text_Rule::Raw};
// With the installation date left out, the values run vehicle, reading date, five counters as in
// Table_Report, followed by the version.
const Line_Policy Record_Report    {"record report",    Form::Record, Blank_Line::One_Empty_Part, false, 0, -1, Text_Rule::Raw,               Date_Rule::Left_Out,                         Date_Rule::Report,                Counter_Rule::Hours,          Text_Rule::Trimmed,   Text_Rule::Trimmed};
// An accepted line always has Acquired set, because nine parts are required and the third must
// read as a date.
const Line_Policy Stored_Reading   {"stored reading",   Form::Record, Blank_Line::Split,          false, 9,  9, Text_Rule::Vehicle_Number,    Date_Rule::Must_Read_Or_Never_Installed,     Date_Rule::Must_Read,             Counter_Rule::Raw,            Text_Rule::Raw,       Text_Rule::Raw};
const Line_Policy Acquisition_Date {"acquisition date", Form::Record, Blank_Line::Split,          false, 1, -1, Text_Rule::Raw,               Date_Rule::Raw,                              Date_Rule::Reformatted_Or_Kept,   Counter_Rule::Raw,            Text_Rule::Raw,       Text_Rule::Raw};
// The tenth part lies past the nine fields, so it reaches Values but not Fields.
const Line_Policy Compiled_Vehicle {"compiled vehicle", Form::Record, Blank_Line::Split,          false, 10, -1, Text_Rule::Raw,              Date_Rule::Raw,                              Date_Rule::Raw,                   Counter_Rule::Raw,            Text_Rule::Raw,       Text_Rule::Raw};
// clang-format on

}  // namespace policy

// The size is fixed: a new policy must be added to this list and the 9 raised, here and in the
// header.
const std::array<const Line_Policy*, 9> Policies = {
    &policy::Record_File,   &policy::Table_File,    &policy::Record_Date,
    &policy::RF_Reading,    &policy::Table_Report,  &policy::Record_Report,
    &policy::Stored_Reading, &policy::Acquisition_Date, &policy::Compiled_Vehicle};

namespace {

const QString Date_Pattern = QStringLiteral("yyyy-mm-dd hh:mm:ss");

// The field each part of a line of the form stands for (record order); -1 past them.
int field_at(Form form, qsizetype part) {
    // Table lines have no installation date, so part 1 is field 2 and part 6 is field 7.
    static constexpr int table_fields[] = {0, 2, 3, 4, 5, 6, 7};
    if (form == Form::Record) return part < Field_Count ? static_cast<int>(part) : -1;
    return part < 7 ? table_fields[part] : -1;
}

// A "yyyy-mm-dd hh:mm:ss" text as the files write it (digits in place, nothing checked further).
bool in_file_form(const QString& text) {
    // Each d stands for a digit and the other characters must match exactly, so "2024-13-40
    // 00:00:00" passes although it is no date.
    static const QString pattern = QStringLiteral("dddd-dd-dd dd:dd:dd");
    if (text.size() != pattern.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (pattern[i] == 'd' ? !text[i].isDigit() : text[i] != pattern[i]) return false;
    return true;
}

QString hours_text(const QString& counter) {
    const double hours = Tools().Convert_IDLE_Time_To_Seconds(counter) / 3600.0;
    const QString digits = QString::number(hours, 'g', 15);
    // 95400 seconds give " 26.5"; the blank holds the place of a minus sign, as VB's Str writes
    // numbers.
    return hours < 0 ? digits : QLatin1Char(' ') + digits;
}

bool never_installed(const QString& date) {
    const QString d = vb::Trim(date);
    return d == QLatin1String("0000-00-00") || d == QLatin1String("0000-00-00 00:00:00");
}

// Each rule: the value taken, or nullopt when the part refuses the line.
std::optional<QString> take_text(const QString& part, Text_Rule rule) {
    switch (rule) {
    case Text_Rule::Raw: return part;
    case Text_Rule::Trimmed: return vb::Trim(part);
    case Text_Rule::Trimmed_Not_Empty: {
        QString t = vb::Trim(part);
        if (t.isEmpty()) return std::nullopt;
        return t;
    }
    case Text_Rule::Vehicle_Number: {
        QString t = vb::Trim(part);
        if (!vehicle_text::Is_Valid_Vehicle_Number(t)) return std::nullopt;
        return t;
    }
    }
    return part;
}

std::optional<QString> take_date(const QString& part, Date_Rule rule, std::optional<vb::DateTime>* read) {
    switch (rule) {
    case Date_Rule::Raw:
    case Date_Rule::Left_Out: return part;
    case Date_Rule::Normalised: return modDataProcess::Normalised_Date(vb::Trim(part));
    case Date_Rule::Normalised_Or_Trimmed: {
        const QString t = vb::Trim(part);
        return modDataProcess::Normalised_Date(t).value_or(t);
    }
    case Date_Rule::Reformatted_Or_Kept: return vb::Reformat_Date(part, Date_Pattern);
    // A text already in file form skips the date conversion, so an all-zero date and time come out
    // as written.
    case Date_Rule::Report: return in_file_form(part) ? part : vb::Reformat_Date(part, Date_Pattern);
    case Date_Rule::Must_Read:
    case Date_Rule::Must_Read_Or_Never_Installed: {
        vb::DateTime d;
        if (vb::Parse_Date(part, d)) {
            // Set just on a successful parse; a never installed date is accepted without it. The
            // installation date is taken with a null pointer, so it can't be mistaken for the
            // reading date.
            if (read) *read = d;
            return part;
        }
        if (rule == Date_Rule::Must_Read_Or_Never_Installed && never_installed(part)) return part;
        return std::nullopt;
    }
    }
    return part;
}

std::optional<QString> take_counter(const QString& part, Counter_Rule rule) {
    switch (rule) {
    case Counter_Rule::Raw: return part;
    case Counter_Rule::Trimmed: return vb::Trim(part);
    case Counter_Rule::Counter_Text: {
        QString t = vb::Trim(part);
        if (!modDataProcess::Is_Counter_Text(t)) return std::nullopt;
        return t;
    }
    case Counter_Rule::Hours: return hours_text(part);
    }
    return part;
}

}  // namespace

Reading Read_Line(const QString& line, const Line_Policy& p) {
    Reading r;
    const QString unmarked = Without_Byte_Order_Mark(line);
    const QString text = p.Trim_Line ? vb::Trim(unmarked) : unmarked;
    // The trimmed size decides even when the policy keeps the line untrimmed, and a lone character
    // is refused as well.
    if (p.Blank == Blank_Line::Refused && vb::Trim(text).size() < 2) return r;
    // Split gives no part for an empty text, so the single empty part is made by hand; a line of
    // blanks isn't empty and goes through Split.
    if (p.Blank == Blank_Line::One_Empty_Part && text.isEmpty()) r.Parts = QStringList{QString()};
    else r.Parts = Split(text, p.Line_Form);
    const qsizetype n = r.Parts.size();
    // Under Blank_Line::Split an empty line has no part and is refused here, since each of those
    // policies asks for at least one.
    if (n < p.Min_Fields || (p.Max_Fields >= 0 && n > p.Max_Fields)) return r;
    r.Values.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QString& part = r.Parts[i];
        const int field = field_at(p.Line_Form, i);
        std::optional<QString> value;
        if (field < 0) {
            value = take_text(part, p.Further);
        } else {
            switch (Fields[static_cast<size_t>(field)].kind) {
            case Kind::Text: value = take_text(part, p.Vehicle); break;
            case Kind::Version: value = take_text(part, p.Version); break;
            case Kind::Counter: value = take_counter(part, p.Counters); break;
            case Kind::Date:
                if (field == 1) {
                    // Skips the nullopt test below, which would otherwise refuse the line; Values
                    // closes up, so its positions can differ from those in Parts.
                    if (p.Installation == Date_Rule::Left_Out) continue;
                    value = take_date(part, p.Installation, nullptr);
                } else {
                    value = take_date(part, p.Acquisition, &r.Acquired);
                }
                break;
            }
        }
        if (!value) return r;
        if (field >= 0) Row_Field(r.Fields, field) = *value;
        r.Values << *value;
    }
    r.Accepted = true;
    return r;
}

}  // namespace idle_file
