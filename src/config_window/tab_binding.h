#pragma once
// The binding between the configuration window's tabs and the blocks of the configuration
// image as rows: each row names a control of frmConfig (by name and array index, design-time or
// run-time), the block field it holds and the conversion between the two. Show_Tab walks the
// rows in order and sets each control (setting a box raises its Click or Change, so the order of
// the rows is the order in which the window sees the values); Collect_Tab walks them and reads
// each field back. A field made of several controls or with rules of its own is a hand row:
// its own collect and show routines, called at its place in the order.
#include "config/krx_layout.h"
#include "platform/runtime/vb.h"

#include <vector>

struct General_Block;
struct Idle_Block;
struct Start_Block;
struct Auxiliary_Block;
struct Multiplex_Block;

namespace tab_binding {

using krx_layout::Field_Ref;

enum class Conv {
    Plain,          // number box <-> whole field (the field's width holds the rounded value)
    Plain_Checked,  // the same, the box's value held inside the box's own range first
    Milli,          // box in units <-> field in thousandths; arg: Milli_* show format
    Minutes_Pair,   // field = box(control)*60 + box(second); arg: Pair_* flags
    Check,          // check box <-> 0/1
    Check_Inverted, // check box <-> 1/0
    Check_Bit,      // check box <-> bit `arg` of the field
    Check_Mask,     // boxes 0 .. n-1 of an array <-> bits 0 .. n-1; arg: n | Mask_Inverted
    List_Index,     // list entry <-> field (no selection collects 0)
    List_Bit,       // list entry i <-> 2^i (low byte); shows entry `arg` for no bit
    Bit_Selection,  // list entries 0 .. arg-1 <-> 2^i, other entries 0; shows entry `arg` for none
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

// A control of frmConfig: its name and, for an element of a control array, its index.
struct Control_Ref {
    Control_Ref(const char* control_name = nullptr, int array_index = -1) : name(control_name), index(array_index) {}
    const char* name;
    int index;
};

template <class Block>
struct Binding_Row {
    Control_Ref control;
    Control_Ref second;  // Minutes_Pair: the minutes box
    Field_Ref (*field)(Block&) = nullptr;
    Conv conv = Conv::Plain;
    int arg = 0;
    // A hand row: its routines run at the row's place (either may be absent).
    void (*hand_collect)(Block&) = nullptr;
    void (*hand_show)(const Block&) = nullptr;
};

// One field through its conversion (the walkers' step, also used by the named accessors).
void Collect_Field(Conv conv, int arg, const Control_Ref& control, const Control_Ref& second, Field_Ref field);
void Show_Field(Conv conv, int arg, const Control_Ref& control, const Control_Ref& second, Field_Ref field);

// A check-box array's boxes 0 .. n-1 as a bit mask (Check_Mask).
vb::Byte Mask_Value(const char* array, int n, bool inverted = false);
void Show_Mask(const char* array, int n, vb::Byte v, bool inverted = false);

// Row makers for the tables (a field accessor is a lambda without capture).
template <class Block>
struct Rows_Of {
    using Row = Binding_Row<Block>;
    using Field = Field_Ref (*)(Block&);
    static Row row(Control_Ref c, Field f, Conv conv, int arg = 0) {
        Row r;
        r.control = c;
        r.field = f;
        r.conv = conv;
        r.arg = arg;
        return r;
    }
    // Minutes_Pair: field = hours * 60 + minutes.
    static Row pair(Control_Ref hours, Control_Ref minutes, Field f, int flags) {
        Row r = row(hours, f, Conv::Minutes_Pair, flags);
        r.second = minutes;
        return r;
    }
    static Row hand(void (*collect)(Block&), void (*show)(const Block&)) {
        Row r;
        r.hand_collect = collect;
        r.hand_show = show;
        return r;
    }
};

template <class Block>
void Collect_Tab(const std::vector<Binding_Row<Block>>& rows, Block& b) {
    for (const Binding_Row<Block>& row : rows) {
        if (row.hand_collect || row.hand_show) {
            if (row.hand_collect) row.hand_collect(b);
        } else {
            Collect_Field(row.conv, row.arg, row.control, row.second, row.field(b));
        }
    }
}

template <class Block>
void Show_Tab(const std::vector<Binding_Row<Block>>& rows, const Block& b) {
    Block values = b;
    for (const Binding_Row<Block>& row : rows) {
        if (row.hand_collect || row.hand_show) {
            if (row.hand_show) row.hand_show(b);
        } else {
            Show_Field(row.conv, row.arg, row.control, row.second, row.field(values));
        }
    }
}

// The tables (tab_binding_rows.cpp), rows in the order the window is shown.
const std::vector<Binding_Row<General_Block>>& General_Rows();
const std::vector<Binding_Row<Idle_Block>>& Idle_Rows();
const std::vector<Binding_Row<Start_Block>>& Start_Rows();
const std::vector<Binding_Row<Auxiliary_Block>>& Auxiliary_Rows();
const std::vector<Binding_Row<Multiplex_Block>>& Multiplex_Rows();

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
