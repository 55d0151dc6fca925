#pragma once
// The layout of a configuration file (".krx"): one table of rows, in file order, that the
// writer, the reader and the parameter list window all walk. Each row is one title line, one
// label line with its value line, or one bare value line of a value list; it names the image
// field it stores, the field's type (taken from the field itself), the version gate under
// which the reader expects it, and the differences of the parameter list window.
//
// A file of the current version holds 4 header lines and then every row (File_Line_Count).
//
// A row added to the table (a new parameter) is read only from files of a version that holds
// it: raise File_Version by one and give the row the gate from28(File_Version), so that the
// reader keeps reading the files written before it with their own lines. The other tables a new
// parameter needs are listed in ARCHITECTURE.md ("Adding a module parameter").
#include "config/config_image.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace krx_layout {

constexpr int16_t File_Version = 2809;
constexpr int Header_Line_Count = 4;
// The lines of a file of the current version: the header and every row.
int File_Line_Count();

enum class Line_Kind {
    Title,  // one line without a value (relay separators, section titles, value-list titles)
    Pair,   // a label line, then its value line
    Value,  // a value line without a label of its own (element of a value list)
};

enum class Value_Type { None, Byte, Integer, Long, Single, Double, Text };

// When the reader expects a row, given the file version v (Integer) and line 2 of the file.
struct Gate {
    enum class Kind {
        Always,
        Above,        // v > a
        Two_Lines,    // a < v < 2500, or v > b
        Three_Lines,  // 2497 < v < 2500, or 2563 < v < 2600, or v > a
        From_28xx,    // the 28xx test with minimum a on the version line
    };
    Kind kind = Kind::Always;
    int16_t a = 0;
    int16_t b = 0;

    // The 28xx test raises VbError (9) when the version line holds no colon.
    bool admits(int16_t version, const QString& version_line) const;
};

// Where a row's value lives in the image.
using Field_Ref = std::variant<std::monostate, uint8_t*, int16_t*, int32_t*, float*, double*, QString*>;
using Field_Accessor = std::function<Field_Ref(Config_Image&)>;

struct Row {
    Line_Kind kind = Line_Kind::Title;
    QString label;         // the file's title or label text (empty for a Value row)
    QString list_label;    // the list window's text for that line; empty: not listed
    QString list_heading;  // a heading line the list window shows just before this row
    Field_Accessor field;  // Pair and Value rows
    Value_Type type = Value_Type::None;
    Gate gate;
    int line = 0;          // first line of the row in a file of the current version
};

// Every row after the header, in file order.
const std::vector<Row>& Rows();

// The value line of a row for an image (the writer's and the list window's number forms:
// whole numbers plain, Single with 7 and Double with 15 significant digits in the user's
// decimal separator, text unchanged).
QString Value_Text(const Row& row, const Config_Image& image);

// Stores a value line into the row's field (the reader's conversions: whole numbers and the
// Double by the locale-aware conversion, which fails with VbError 13 or 6; Single by its
// leading number with either decimal separator; text unchanged).
void Set_Value(const Row& row, Config_Image& image, const QString& text);

// Number of lines the reader consumes, header included, for a version line (28xx tests on it)
// and its version number.
int Line_Count(int16_t version, const QString& version_line);

}  // namespace krx_layout
