#pragma once
// The binding between the configuration window's tabs and the blocks of the configuration
// image as rows: each row names a control of frmConfig (by name and array index, design-time or
// run-time), the block field it holds, the conversion between the two, and the command
// catalogue row (link/command_catalogue.h) the field travels by. Show_Tab walks the rows in
// order and sets each control (setting a box raises its Click or Change, so the order of the
// rows is the order in which the window sees the values); Collect_Tab walks them and reads each
// field back. A field made of several controls or with rules of its own is a hand row: its own
// collect and show routines, called at its place in the order, and the catalogue rows it carries.
//
// Everything else about a tab follows from its rows: the change test (Tab_Differs: every field a
// row carries, with the row's tolerance), the unit change (Refresh_Units: the temperature and
// hysteresis rows and the hand rows marked for it) and, in the tests, the check that every
// catalogue row of the tab's blocks is carried.
#include "config/krx_layout.h"
#include "platform/runtime/vb.h"

#include <QString>
#include <cstdint>
#include <vector>

struct General_Block;
struct Idle_Block;
struct Start_Block;
struct Auxiliary_Block;
struct Multiplex_Block;
struct Config_Record;

namespace forms {
class TextBox;
}

namespace tab_binding {

using krx_layout::Field_Ref;

enum class Conv {
    Plain,          // number box <-> whole field (rounded into the field's width); a box with a
                    // checked range (cfg_rules::Checked_Box_Range) is held inside it first,
                    // any other inside the width of the catalogue row it carries
    Milli,          // box in units <-> field in thousandths; arg: Milli_* show format
    Minutes_Pair,   // field = box(control)*60 + box(second); arg: Pair_* flags
    Check,          // check box <-> 0/1
    Check_Inverted, // check box <-> 1/0
    Check_Bit,      // check box <-> bit `arg` of the field
    Check_Mask,     // boxes 0 .. n-1 of an array <-> bits 0 .. n-1; arg: n | Mask_Inverted
    List_Index,     // list entry <-> field (no selection collects 0)
    List_Bit,       // list entry i <-> 2^i (low byte); shows entry `arg` for no bit
    Bit_Selection,  // list entries 0 .. arg-1 <-> 2^i, other entries 0; shows entry `arg` for none
    Temperature,    // box in whole degrees of the unit system <-> sensor count; arg: sensor
    Hysteresis,     // box in whole kelvin (degrees F) <-> a difference of counts
    Kept,           // no control: the field keeps the value of the block last shown
};

// Milli show formats.
constexpr int Milli_Number = 0;  // the user's number form
constexpr int Milli_One_Decimal = 1;  // "#0.0"
constexpr int Milli_Whole = 2;  // whole units, rounded down
// Minutes_Pair flags.
constexpr int Pair_Checked = 1;     // each box held inside its own range
constexpr int Pair_Two_Digits = 2;  // shown as "00"
constexpr int Pair_Hours_First = 4; // the hours box (control) is set before the minutes box
// Check_Mask flag: a clear box is a set bit.
constexpr int Mask_Inverted = 0x100;
// Temperature sensors.
constexpr int Sensor_External = 0;
constexpr int Sensor_Internal = 1;

// How the change test compares a carried field.
enum class Same : uint8_t {
    Exact,
    Within_One_Count,  // a temperature or hysteresis count: one count either way is no change
    Follows,           // set from other fields of the row: not compared on its own
};

// A control of frmConfig: its name and, for an element of a control array, its index.
struct Control_Ref {
    Control_Ref(const char* control_name = nullptr, int array_index = -1) : name(control_name), index(array_index) {}
    const char* name;
    int index;
};

// A catalogue row a binding row carries, and how the change test compares its field.
template <class Block>
struct Carried {
    const char* mnemonic = nullptr;                       // the catalogue row (its query name)
    Field_Ref (*field)(Block&) = nullptr;                 // compared by value ...
    bool (*equal)(const Block&, const Block&) = nullptr;  // ... or by this (arrays, records)
    Same same = Same::Exact;
};

template <class Block>
struct Binding_Row {
    Control_Ref control;
    Control_Ref second;  // Minutes_Pair: the minutes box
    Field_Ref (*field)(Block&) = nullptr;
    Conv conv = Conv::Plain;
    int arg = 0;
    // Temperature: the degrees C field the box also fills when collected (null: none), and the
    // sensor when the block chooses it (null: arg).
    Field_Ref (*degrees)(Block&) = nullptr;
    int (*sensor)(const Block&) = nullptr;
    // The control is made by start-up only on some screens: the row does nothing without it.
    bool optional = false;
    // A hand row: its name and routines, run at the row's place (either routine may be absent).
    const char* name = nullptr;
    void (*hand_collect)(Block&) = nullptr;
    void (*hand_show)(const Block&) = nullptr;
    // A hand row that shows temperatures: its show runs again when the unit system changes.
    bool unit_refresh = false;
    // The catalogue rows the row carries (the change test compares them).
    std::vector<Carried<Block>> carries;

    bool is_hand() const { return hand_collect || hand_show || name; }

    // The same row carrying one more catalogue row through its own field (a composite value
    // the module keeps in two commands), or a field with a tolerance of its own.
    Binding_Row also(const char* mnemonic) const {
        Binding_Row r = *this;
        r.carries.push_back({mnemonic, field, nullptr, carries.empty() ? Same::Exact : carries.front().same});
        return r;
    }
    Binding_Row with_degrees(Field_Ref (*d)(Block&)) const {
        Binding_Row r = *this;
        r.degrees = d;
        return r;
    }
    Binding_Row with_sensor(int (*s)(const Block&)) const {
        Binding_Row r = *this;
        r.sensor = s;
        return r;
    }
    Binding_Row if_present() const {
        Binding_Row r = *this;
        r.optional = true;
        return r;
    }
    Binding_Row refreshed_on_unit_change() const {
        Binding_Row r = *this;
        r.unit_refresh = true;
        return r;
    }
};

// One field through its conversion (the walkers' step, also used by the named accessors). For
// a Temperature row, arg is the sensor.
// `mnemonic`: the catalogue row the field is (a Plain box is held inside its width).
void Collect_Field(Conv conv, int arg, const Control_Ref& control, const Control_Ref& second, Field_Ref field,
                   const char* mnemonic = nullptr);
void Show_Field(Conv conv, int arg, const Control_Ref& control, const Control_Ref& second, Field_Ref field);
// A temperature box's degrees C into a float field (the degrees a Temperature row also keeps).
void Collect_Degrees(const Control_Ref& control, Field_Ref degrees);
// The control exists on the window.
bool Control_Exists(const Control_Ref& control);

// A check-box array's boxes 0 .. n-1 as a bit mask (Check_Mask).
vb::Byte Mask_Value(const char* array, int n, bool inverted = false);
void Show_Mask(const char* array, int n, vb::Byte v, bool inverted = false);

// ---- Temperature and hysteresis boxes -------------------------------------------------------
// Counts <-> whole degrees of Program_Settings.Unit_System. A box shows a count as whole
// degrees, so reading the degrees back may land on the next count. Each box remembers the count
// it was last shown from and the text it then showed: while its text is still that text (in the
// same unit, for the same sensor), the read gives that count back, so a value nobody changed
// reaches the module exactly as it was read. Boxes with a range (cfg_rules) are held inside it.
float Read_Celsius(forms::TextBox& box);
int16_t Read_Count(forms::TextBox& box, uint8_t sensor);
void Show_Count(forms::TextBox& box, uint8_t sensor, int16_t count);
uint8_t Read_Hysteresis(forms::TextBox& box);
void Show_Hysteresis(forms::TextBox& box, uint8_t count);
// The texts the boxes show for a count.
QString Degrees_Text(float celsius);
QString Temperature_Text(int16_t count, uint8_t sensor);
QString Hysteresis_Text(uint8_t count);

// ---- The walkers ------------------------------------------------------------------------------

bool Same_Value(Field_Ref tab, Field_Ref stored, Same same);

template <class Block>
int Sensor_Of(const Binding_Row<Block>& row, const Block& b) {
    return row.sensor ? row.sensor(b) : row.arg;
}

template <class Block>
void Collect_Tab(const std::vector<Binding_Row<Block>>& rows, Block& b) {
    for (const Binding_Row<Block>& row : rows) {
        if (row.is_hand()) {
            if (row.hand_collect) row.hand_collect(b);
            continue;
        }
        if (row.conv == Conv::Kept || (row.optional && !Control_Exists(row.control))) continue;
        const int arg = row.conv == Conv::Temperature ? Sensor_Of(row, b) : row.arg;
        if (row.degrees) Collect_Degrees(row.control, row.degrees(b));
        Collect_Field(row.conv, arg, row.control, row.second, row.field(b),
                      row.carries.empty() ? nullptr : row.carries.front().mnemonic);
    }
}

template <class Block>
void Show_Tab(const std::vector<Binding_Row<Block>>& rows, const Block& b) {
    Block values = b;
    for (const Binding_Row<Block>& row : rows) {
        if (row.is_hand()) {
            if (row.hand_show) row.hand_show(b);
            continue;
        }
        if (row.conv == Conv::Kept || (row.optional && !Control_Exists(row.control))) continue;
        const int arg = row.conv == Conv::Temperature ? Sensor_Of(row, values) : row.arg;
        Show_Field(row.conv, arg, row.control, row.second, row.field(values));
    }
}

// The change test: true when a field some row carries differs between the block collected from
// the tab and the block stored, each compared as its row says.
template <class Block>
bool Tab_Differs(const std::vector<Binding_Row<Block>>& rows, const Block& tab, const Block& stored) {
    Block t = tab, s = stored;
    for (const Binding_Row<Block>& row : rows) {
        for (const Carried<Block>& c : row.carries) {
            if (c.same == Same::Follows) continue;
            if (c.equal) {
                if (!c.equal(t, s)) return true;
            } else if (c.field && !Same_Value(c.field(t), c.field(s), c.same)) {
                return true;
            }
        }
    }
    return false;
}

// The unit change: every temperature and hysteresis box shown again from `b`, and the hand rows
// that show temperatures.
template <class Block>
void Refresh_Units(const std::vector<Binding_Row<Block>>& rows, const Block& b) {
    Block values = b;
    for (const Binding_Row<Block>& row : rows) {
        if (row.is_hand()) {
            if (row.unit_refresh && row.hand_show) row.hand_show(b);
            continue;
        }
        if (row.conv != Conv::Temperature && row.conv != Conv::Hysteresis) continue;
        if (row.optional && !Control_Exists(row.control)) continue;
        Show_Field(row.conv, row.conv == Conv::Temperature ? Sensor_Of(row, values) : 0, row.control, row.second,
                   row.field(values));
    }
}

// Row makers for the tables (a field accessor is a lambda without capture).
template <class Block>
struct Rows_Of {
    using Row = Binding_Row<Block>;
    using Field = Field_Ref (*)(Block&);
    using Equal = bool (*)(const Block&, const Block&);
    // A field through a conversion; `mnemonic` names its catalogue row.
    static Row row(Control_Ref c, const char* mnemonic, Field f, Conv conv, int arg = 0, Same same = Same::Exact) {
        Row r;
        r.control = c;
        r.field = f;
        r.conv = conv;
        r.arg = arg;
        r.carries.push_back({mnemonic, f, nullptr, same});
        return r;
    }
    // Minutes_Pair: field = hours * 60 + minutes.
    static Row pair(Control_Ref hours, Control_Ref minutes, const char* mnemonic, Field f, int flags) {
        Row r = row(hours, mnemonic, f, Conv::Minutes_Pair, flags);
        r.second = minutes;
        return r;
    }
    // A temperature count in a box of degrees; a hysteresis count in a box of kelvin.
    static Row temperature(Control_Ref c, const char* mnemonic, Field f, int sensor, Same same = Same::Exact) {
        return row(c, mnemonic, f, Conv::Temperature, sensor, same);
    }
    static Row hysteresis(Control_Ref c, const char* mnemonic, Field f, Same same = Same::Exact) {
        return row(c, mnemonic, f, Conv::Hysteresis, 0, same);
    }
    // A field without a control: the collected block keeps the value last shown.
    static Row kept(const char* mnemonic, Field f) { return row({}, mnemonic, f, Conv::Kept); }
    static Row hand(const char* name, void (*collect)(Block&), void (*show)(const Block&),
                    std::vector<Carried<Block>> carries = {}) {
        Row r;
        r.name = name;
        r.hand_collect = collect;
        r.hand_show = show;
        r.carries = std::move(carries);
        return r;
    }
    // What a hand row carries: a field compared by value, a field compared by a test of its
    // own, a value that follows from the others.
    static Carried<Block> is(const char* mnemonic, Field f, Same same = Same::Exact) { return {mnemonic, f, nullptr, same}; }
    static Carried<Block> equal(const char* mnemonic, Equal e) { return {mnemonic, nullptr, e, Same::Exact}; }
    static Carried<Block> follows(const char* mnemonic) { return {mnemonic, nullptr, nullptr, Same::Follows}; }
};

// The tables (tab_binding_rows.cpp), rows in the order the window is shown.
const std::vector<Binding_Row<General_Block>>& General_Rows();
const std::vector<Binding_Row<Idle_Block>>& Idle_Rows();
const std::vector<Binding_Row<Start_Block>>& Start_Rows();
const std::vector<Binding_Row<Auxiliary_Block>>& Auxiliary_Rows();
const std::vector<Binding_Row<Multiplex_Block>>& Multiplex_Rows();

// Every temperature and hysteresis box of the five tabs shown again from `record` in the unit
// now set (the idle tab from relay `relay`'s block).
void Refresh_All_Units(const Config_Record& record, int relay);

// ---- Plain number boxes -----------------------------------------------------------------------
// A whole-number box of the tables (Conv::Plain) with what its field allows: the range of its
// catalogue row's width as a box without a sign holds it (Byte 0 to 255, Integer 0 to 32767,
// Word 0 to 65535, Long 0 to 2^31 - 1) and the field's value in the default record (relay 1's
// block for the idle tab). The field rules give it to a box without a rule of its own, so that
// no bound box is without a limit. A row of another width (a factor, a text) gives no box.
struct Plain_Box {
    Control_Ref control;
    const char* mnemonic = nullptr;
    double lo = 0;
    double hi = 0;
    double def = 0;
};
std::vector<Plain_Box> Plain_Boxes();
// The range a box without a sign holds for a catalogue row's width; false for a width that is
// no whole number (Milli, Text) or a mnemonic that is no catalogue row.
bool Width_Range(const char* mnemonic, double& lo, double& hi);


// The auxiliary tab's hand rows (clsCollectProcess_auxiliary.cpp): the output function lists,
// the per-output option store with its shared option frames, the pulse keyless IGN outputs.
namespace hand {
// The function masks from the output lists (no fast-idle output left: its inputs go).
void Collect_Output_Functions(Auxiliary_Block& b);
// The output lists from the function masks (the highest code holding an output wins).
void Show_Output_Functions(const Auxiliary_Block& b);
// The open option frame into the store, then the store into the block.
void Collect_Option_Store(Auxiliary_Block& b);
void Show_Option_Store(const Auxiliary_Block& b);
// PKIM and PKIO from the pulse keyless IGN store, and back.
void Collect_Pulse_IGN_Store(Auxiliary_Block& b);
void Show_Pulse_IGN_Store(const Auxiliary_Block& b);
}  // namespace hand

}  // namespace tab_binding
