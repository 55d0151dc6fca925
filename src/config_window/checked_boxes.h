#pragma once
// The boxes of the window whose fields had no check: each box's range (from the width of the field
// it feeds and the limits of its neighbours), in both unit systems, and their values held inside
// it when they are collected. The typing rules (clscFormProcess_validate.h) apply the same ranges
// on every change of a box's text.
#include <QString>

#include <vector>

namespace forms {
class TextBox;
}

namespace cfg_rules {

struct Box_Range {
    double Lo = 0;
    double Hi = 0;
};

struct Checked_Box {
    const char* name;
    bool real;
    double def;
    Box_Range metric;
    Box_Range us;
};

// The checked boxes, in the window's order.
const std::vector<Checked_Box>& Checked_Boxes();
// The range of a checked box by its name (in the unit system now set); false for other boxes.
bool Checked_Box_Range(const QString& name, Box_Range& range);
// The box's value held inside its checked range (collect time); the plain value for other boxes.
double Checked_Box_Value(const forms::TextBox& box);
// The same with a decimal comma accepted.
double Checked_Box_Point_Value(const forms::TextBox& box);

}  // namespace cfg_rules
