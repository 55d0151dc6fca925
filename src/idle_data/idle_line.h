#pragma once
// The one reader of idle lines (idle file data lines in both forms, the RF reading line of the
// scan's temporary file and of the acquisition date file) and the named policies its users read
// with. The readers differ only in how forgiving they are; each difference is a column of the
// policy table (Policies), so a rule is read, compared and tested in one place:
//
//   - what a blank line gives (no reading, no part, or one empty part);
//   - how many fields a line must have;
//   - per field (vehicle, installation date, reading date, counters, version, any further
//     field): kept as it is, trimmed, checked, converted, or left out.
//
// A line is split once (Split) and every field is taken once; the result keeps the raw parts,
// the converted values and, for a policy that reads the reading date as a date, that date.
#include "idle_data/idle_file.h"
#include "platform/runtime/vb.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace idle_file {

// What a line that holds nothing (or blanks only) gives.
enum class Blank_Line : uint8_t {
    Refused,         // a line under two characters once trimmed is no reading
    Split,           // split as any text: an empty line has no part, blanks are one part
    One_Empty_Part,  // split as any text, but an empty line is one empty part
};

// A text field (vehicle, version, any further field).
enum class Text_Rule : uint8_t {
    Raw,                // as it stands
    Trimmed,            // blanks around dropped
    Trimmed_Not_Empty,  // trimmed, and refused when nothing is left
    Vehicle_Number,     // trimmed, and refused unless the vehicle text check accepts it
};

// A date field.
enum class Date_Rule : uint8_t {
    Raw,                      // as it stands
    Normalised,               // "yyyy-mm-dd hh:mm:ss"; refused when no date (a time alone too)
    Normalised_Or_Trimmed,    // normalised when it reads as a date, else kept trimmed ("0000-00-00")
    Reformatted_Or_Kept,      // re-written "yyyy-mm-dd hh:mm:ss" when it reads as a date (a time
                              // alone on day zero, "1899-12-30"), else unchanged
    Report,                   // a "yyyy-mm-dd hh:mm:ss" text kept, any other reformatted or kept
    Must_Read,                // kept as it stands; refused unless it reads as a date (a comma in
                              // it, "0000-00-00 ..." refused)
    Must_Read_Or_Never_Installed,  // as Must_Read, or a never installed module's
                                   // "0000-00-00" / "0000-00-00 00:00:00"
    Left_Out,                 // not in the values
};

// A counter field "DDD:HH:MM:SS".
enum class Counter_Rule : uint8_t {
    Raw,
    Trimmed,
    Counter_Text,  // trimmed, refused unless a counter text
    Hours,         // its exact hours as decimal text, a leading blank when not negative
};

struct Line_Policy {
    const char* Name;
    Form Line_Form;
    Blank_Line Blank;
    bool Trim_Line;  // the line is trimmed before it is split
    int Min_Fields;  // fewer parts: refused
    int Max_Fields;  // more parts: refused (-1: any number)
    Text_Rule Vehicle;
    Date_Rule Installation;  // record form only
    Date_Rule Acquisition;
    Counter_Rule Counters;
    Text_Rule Version;  // record form only
    Text_Rule Further;  // parts past the form's fields
};

// The policies, one per reader.
namespace policy {
extern const Line_Policy Record_File;          // modDataProcess::Parse_Record_Line: the idle window's record file
extern const Line_Policy Table_File;           // modDataProcess::Parse_Table_Line: the idle window's table file
extern const Line_Policy Record_Date;          // modDataProcess::Record_Date_Field: a line's reading date
extern const Line_Policy RF_Reading;           // modRFProcess::RF_IDLE_DATA_Input: a reading as the RF display shows it
extern const Line_Policy Table_Report;         // clsProcessNewExcel::Parse_Idle_Record: the table file's workbook
extern const Line_Policy Record_Report;        // clsProcessNewExcel::Parse_RF_Idle_Record: the record file's workbook
extern const Line_Policy Stored_Reading;       // the RF files update: a reading stored into its idle file
extern const Line_Policy Acquisition_Date;     // the acquisition date file: a vehicle's last reading date
extern const Line_Policy Compiled_Vehicle;     // idle_file::Read_Compiled_Line: a vehicle's
                                               // compiled reading and its period (a tenth field)
}  // namespace policy

// Every policy, in the order above.
extern const std::array<const Line_Policy*, 9> Policies;

struct Reading {
    bool Accepted = false;
    QStringList Parts;   // the raw parts, as split
    QStringList Values;  // each part after its rule, a part left out dropped
    Row Fields;          // the values by field (a field the line does not reach stays empty)
    // The reading date, when the policy reads it as a date (Must_Read) and the line has it.
    std::optional<vb::DateTime> Acquired;
};

// A line read with a policy. A refused line still carries its parts and the values taken.
Reading Read_Line(const QString& line, const Line_Policy& policy);

}  // namespace idle_file
