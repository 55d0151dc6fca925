#pragma once
// Small conversions shared by the collect and show routines: the leading number of a box's
// text, the same with a decimal comma, rounding (halves to even) held inside the field's type,
// plain number texts, and list selections that stay inside the list.
#include "platform/forms/forms.h"
#include "platform/runtime/vb.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace collect_util {

// The leading number of the text (0 when there is none); "." is the only separator.
inline double value(const forms::TextBox& box) { return vb::Val(box.Text()); }
// The same with the first "," or "." taken as the decimal separator.
inline double point_value(const forms::TextBox& box) { return vb::Val_Decimal(box.Text()); }

// Rounded to the nearest whole number (halves to even), held inside [lo, hi]: a value that the
// field checks let through out of range is held at the limit rather than raising an error.
inline double round_in(double x, double lo, double hi) {
    if (std::isnan(x)) return 0;
    const double r = std::nearbyint(x);
    return std::clamp(r, lo, hi);
}
inline uint8_t to_byte(double x) { return static_cast<uint8_t>(round_in(x, 0, 255)); }
inline int16_t to_int(double x) { return static_cast<int16_t>(round_in(x, -32768, 32767)); }
inline int32_t to_long(double x) { return static_cast<int32_t>(round_in(x, -2147483648.0, 2147483647.0)); }

// Plain decimal text of a whole number; "00" formatting for the hour and minute boxes.
inline QString plain(long long v) { return QString::number(v); }
inline QString two_digits(long long v) { return vb::Format(static_cast<double>(v), QStringLiteral("00")); }
// A fractional number in the user's number format.
inline QString real_text(double v) { return vb::CStr(v); }

inline int check(const forms::CheckBox& box) { return box.Value(); }
inline void set_check(forms::CheckBox& box, int v) { box.setValue(v != 0 ? 1 : 0); }

// Selects an entry when the list has it; an entry past the end selects nothing.
inline void select(forms::ComboBox& list, int index) {
    list.setListIndex(index >= 0 && index < list.ListCount() ? index : -1);
}

// 2 ^ entry, rounded to an Integer; -1 (no selection) gives 0.
inline int16_t val_of_bit(int entry) {
    if (entry < 0 || entry > 14) return 0;
    return static_cast<int16_t>(1 << entry);
}
inline uint8_t low_byte(int16_t v) { return static_cast<uint8_t>(static_cast<uint16_t>(v) % 256); }

// Bit number of a single-bit value, `d` when the value is not above 0.
inline uint8_t bit_of(double v, uint8_t d) {
    if (!(v > 0)) return d;
    uint8_t n = 0;
    while (v > 1) {
        v = std::nearbyint(v / 2);
        ++n;
    }
    return n;
}

}  // namespace collect_util
