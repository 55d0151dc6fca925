#pragma once
// The idle data file (".idl") as one table: its one row type, its nine fields with their titles
// in both forms, the two headers and the two line forms built from that table, and the reader
// pieces every parser of an idle line stands on.
//
//   - the table form (type 1, older): a header of padded titles, then per reading seven fields
//     (vehicle, reading date, five counters), each followed by three blanks;
//   - the record form (type 2): a header of ";"-separated titles, then per reading the nine
//     fields joined with ";" (vehicle, installation date, reading date, five counters, version).
//
// The same record line is the RF idle reading line (the scan's temporary file and the acquisition
// date file hold it too). Every reader reads with the one line reader of idle_line.h and a named
// policy of its table (how forgiving it is: blank lines, field counts, dates, counters).
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace idle_file {

// One reading: the record form's nine fields; a table line leaves Install_Date and Version empty.
struct Row {
    QString Vehicle;
    QString Install_Date;      // "yyyy-mm-dd hh:mm:ss"
    QString Acquisition_Date;  // "yyyy-mm-dd hh:mm:ss"
    std::array<QString, 5> Counters;  // normal, total, with delay, stopped, running ("DDD:HH:MM:SS")
    QString Version;

    bool operator==(const Row&) const = default;
};

enum class Form : uint8_t { Table = 1, Record = 2 };
constexpr uint8_t Table_File = static_cast<uint8_t>(Form::Table);
constexpr uint8_t Record_File = static_cast<uint8_t>(Form::Record);
// File check codes: 0 readable, 82 missing (also for an empty path), 102 empty, blank first line
// or a header without data line.
constexpr int16_t Code_Missing = 82;
constexpr int16_t Code_No_Data = 102;

enum class Kind : uint8_t { Text, Date, Counter, Version };

struct Field {
    const char* record_title;  // UTF-8
    const char* table_title;   // null: not in the table form
    int8_t table_padding;      // blanks after the title in the table header
    Kind kind;
};

// The nine fields in record order.
inline constexpr int Field_Count = 9;
extern const std::array<Field, Field_Count> Fields;
// A row's field by its place in record order (0 vehicle ... 8 version).
QString& Row_Field(Row& row, int field);
const QString& Row_Field(const Row& row, int field);
// Separators of the two forms.
QString Separator(Form form);

QString Record_Header();  // "VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC DÉLAI;ARRÊT;EN MARCHE;VERSION"
QString Table_Header();   // "VEHICULE" + 8 blanks + "DATE" ... + "EN MARCHE"

// The data lines of a row, its fields written as they stand (callers normalise first): the
// record line's nine fields joined with ";"; the table line's seven, each followed by three blanks.
QString Record_Line(const Row& row);
QString Table_Line(const Row& row);

// The raw fields of a line in a form: split at every separator as VB's Split does ("" gives no
// field), nothing trimmed, no count checked.
QStringList Split(const QString& line, Form form);

// `line` without the byte-order mark that an editor saving "UTF-8 with BOM" puts at a file's
// start (read as Windows-1252 it is "\u00EF\u00BB\u00BF"; a U+FEFF too): no idle line starts with
// one, so every reader skips it.
QString Without_Byte_Order_Mark(const QString& line);

// The type a first line announces (the trimmed line's first nine characters after a byte-order
// mark, exact case): 1, 2, or 0 for none.
uint8_t Header_Type(const QString& first_line);

// The idle file of a vehicle: folder, "/", client code (trimmed), vehicle text, ".idl". Empty for
// an empty vehicle text and for one that the vehicle text check refuses (no path is ever built
// from such a text).
QString File_Name(const QString& folder, const QString& client_code, const QString& vehicle);

// A file's type (0, 1 or 2) and its check code, from its first line and whether a second one
// follows (the file is not read whole).
uint8_t File_Type(const QString& path, int16_t& error);

}  // namespace idle_file
