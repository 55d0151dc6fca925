#pragma once
// Messages filled with lists (the blocks of an upload, the values refused) kept to lines a
// message box shows whole: a box is as wide as its widest line, and the table's own longest
// line holds about 130 characters.
#include <QString>

namespace texts {

// The widest line a filled message keeps.
constexpr int Message_Line_Width = 120;

// `text` (lines separated by CR LF) with every line longer than `width` broken: at its last
// "; " that leaves the head within `width`, the clause after it starting a line of its own with
// a capital, as the table's lines do; else after its last ", " that does. A line with neither
// stays whole.
QString Lines_Within(const QString& text, int width = Message_Line_Width);

}  // namespace texts
