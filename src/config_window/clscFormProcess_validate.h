#pragma once
// The number checks of the configuration window's edit fields.
//
// Each field is checked in two steps: its Change event tests the number format (a wrong text
// is replaced by the field's default with message 44); its KeyUp event holds the value inside
// the field's limits without a message. The six validators below also serve the other windows
// that check numbers while the user types.
//
// Field_Rules keeps, per field, the entry its last Change check left (a key released in one
// field never sees another field's text, nor a text the field no longer shows: once the program
// has put another text into the field, the entry is that text), the 3 s deadline of the
// minimum-error temperature box, and binds the Change and KeyUp handlers of every edit field of
// the window.
#include "config_window/checked_boxes.h"
#include "platform/runtime/vb.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace forms {
class TextBox;
}
namespace tab_binding {
struct Plain_Box;
}
class frmConfig;

namespace modKestrelOn {

// The text and length of an edit field as its last Change check left it.
struct Field_Entry {
    QString Text;
    int16_t Length = 0;
};

// Trimmed text accepted as a real number (digits, a sign only first, at most one "," or ".")
// or empty: returned with its length, the box keeps its untrimmed text. Otherwise message 44,
// the default written into the box (caret at its end) and returned.
Field_Entry Validate_Real_Field(forms::TextBox& T, double D);
// The same for whole numbers (digits only).
Field_Entry Validate_Integer_Field(forms::TextBox& T, double D);
// The value of E.Text above M becomes M; the box then shows E.Text (always: surrounding blanks
// go) with the caret at its end.
void Clamp_Field_Max(forms::TextBox& T, Field_Entry& E, double M);
// Above Hi becomes Hi, else below Lo becomes Lo. A floor above its ceiling holds every value
// at the ceiling (the only value that does not exceed the field's maximum).
void Clamp_Field_Range(forms::TextBox& T, Field_Entry& E, double Lo, double Hi);
// Cuts the text to n decimals (at most two digits before the decimal mark).
void Limit_Field_Decimals(forms::TextBox& T, vb::Byte n);
// A negative value is written back as its absolute value.
void Make_Field_Positive(forms::TextBox& T);

// The value of a number text: its leading number, "." the only decimal mark, 0 without one.
double Field_Value(const QString& text);

}  // namespace modKestrelOn

namespace cfg_rules {

// The limits a box's rule holds it in now (a rule's own limits, a checked range, the width of
// the field a bound box feeds, the module's maximum start voltage); Lo is -infinity for a rule
// that holds only a maximum. False for a box whose rule holds no limit, or that has no rule.
bool Box_Limits(const QString& name, int index, Box_Range& range);
// The boxes of `boxes` that have no rule of their own (a box named twice is kept once): the
// ones held by their field's width.
std::vector<tab_binding::Plain_Box> Boxes_Without_Rule(const std::vector<tab_binding::Plain_Box>& boxes);
class Field_Rules {
public:
    Field_Rules();
    ~Field_Rules();
    Field_Rules(const Field_Rules&) = delete;
    Field_Rules& operator=(const Field_Rules&) = delete;

    // Binds the Change and KeyUp handlers of every edit field of the window (design-time and
    // run-time boxes) and starts with empty entries.
    void Bind(frmConfig& f);
    // The entry the field's last Change check left; its trimmed text when no check ran on the
    // text it shows (none yet, or the program set it while the checks kept quiet).
    modKestrelOn::Field_Entry& Entry(forms::TextBox& box);
    // The minimum-error temperature box: called when its deadline may have passed. Clamps the
    // box once the deadline is past and a key was released meanwhile; otherwise waits on.
    void Tmin_Deadline_Tick();
    // True while a clamp of the minimum-error box waits for its deadline.
    bool Tmin_Clamp_Pending() const;

    struct State;

private:
    std::unique_ptr<State> s_;
};

Field_Rules& FieldRules();
void Release_FieldRules();

// Vehicle number: False for a last character (after trimming; empty counts as a space) that
// may not end a vehicle number.
vb::Boolean Is_Serial_Character(const QString& S);
// 13.2 V for a 12 V module (voltage factor 40 or more), else 28.0 V.
float Max_Start_Voltage();

}  // namespace cfg_rules
