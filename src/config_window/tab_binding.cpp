#include "config_window/tab_binding.h"

#include "config_window/clsCollectProcess_util.h"
#include "config_window/clscFormProcess_validate.h"
#include "config_window/frmConfig.h"

#include <cmath>
#include <variant>

using namespace collect_util;

namespace tab_binding {

namespace {

template <class T>
T& control(const Control_Ref& r) {
    return frmConfig_().ctl<T>(QString::fromLatin1(r.name), r.index);
}

// The field's value as a number (0 for a text field).
double field_value(const Field_Ref& field) {
    if (auto p = std::get_if<uint8_t*>(&field)) return **p;
    if (auto p = std::get_if<int16_t*>(&field)) return **p;
    if (auto p = std::get_if<int32_t*>(&field)) return **p;
    if (auto p = std::get_if<float*>(&field)) return **p;
    if (auto p = std::get_if<double*>(&field)) return **p;
    return 0;
}
long long field_whole(const Field_Ref& field) { return static_cast<long long>(field_value(field)); }

// A read number into the field: rounded and held inside the field's width (a fractional field
// keeps it as it is).
void store_number(const Field_Ref& field, double x) {
    if (auto p = std::get_if<uint8_t*>(&field)) **p = to_byte(x);
    else if (auto p = std::get_if<int16_t*>(&field)) **p = to_int(x);
    else if (auto p = std::get_if<int32_t*>(&field)) **p = to_long(x);
    else if (auto p = std::get_if<float*>(&field)) **p = static_cast<float>(x);
    else if (auto p = std::get_if<double*>(&field)) **p = x;
}
// A whole value (a box state, a list entry, a mask) into the field, as the field's type takes it.
void store_whole(const Field_Ref& field, long long v) {
    if (auto p = std::get_if<uint8_t*>(&field)) **p = static_cast<uint8_t>(v);
    else if (auto p = std::get_if<int16_t*>(&field)) **p = static_cast<int16_t>(v);
    else if (auto p = std::get_if<int32_t*>(&field)) **p = static_cast<int32_t>(v);
    else if (auto p = std::get_if<float*>(&field)) **p = static_cast<float>(v);
    else if (auto p = std::get_if<double*>(&field)) **p = static_cast<double>(v);
}

double box_value(const Control_Ref& r, bool checked) {
    const forms::TextBox& box = control<forms::TextBox>(r);
    return checked ? cfg_rules::Checked_Box_Value(box) : value(box);
}

}  // namespace

vb::Byte Mask_Value(const char* array, int n, bool inverted) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += (1 << i) * control<forms::CheckBox>({array, i}).Value();
    const auto v = static_cast<vb::Byte>(sum & 0xFF);
    return inverted ? static_cast<vb::Byte>(255 - v) : v;
}

void Show_Mask(const char* array, int n, vb::Byte v, bool inverted) {
    if (inverted) v = static_cast<vb::Byte>(255 - v);
    for (int i = 0; i < n; ++i) control<forms::CheckBox>({array, i}).setValue((v >> i) & 1);
}

void Collect_Field(Conv conv, int arg, const Control_Ref& c, const Control_Ref& second, Field_Ref field) {
    switch (conv) {
    case Conv::Plain: store_number(field, value(control<forms::TextBox>(c))); break;
    case Conv::Plain_Checked: store_number(field, cfg_rules::Checked_Box_Value(control<forms::TextBox>(c))); break;
    case Conv::Milli: store_number(field, point_value(control<forms::TextBox>(c)) * 1000); break;
    case Conv::Minutes_Pair: {
        const bool checked = (arg & Pair_Checked) != 0;
        const double hours = box_value(c, checked);
        const double minutes = box_value(second, checked);
        store_number(field, hours * 60 + minutes);
        break;
    }
    case Conv::Check: store_whole(field, check(control<forms::CheckBox>(c))); break;
    case Conv::Check_Inverted: store_whole(field, 1 - check(control<forms::CheckBox>(c))); break;
    case Conv::Check_Bit:
        // The field starts at 0; its bits' rows add to it.
        store_whole(field, field_whole(field) + check(control<forms::CheckBox>(c)) * (1LL << arg));
        break;
    case Conv::Check_Mask: store_whole(field, Mask_Value(c.name, arg & 0xFF, (arg & Mask_Inverted) != 0)); break;
    case Conv::List_Index: {
        const int entry = control<forms::ComboBox>(c).ListIndex();
        store_whole(field, entry < 0 ? 0 : entry);
        break;
    }
    case Conv::List_Bit: store_whole(field, low_byte(val_of_bit(control<forms::ComboBox>(c).ListIndex()))); break;
    case Conv::Bit_Selection: {
        const int entry = control<forms::ComboBox>(c).ListIndex();
        store_whole(field, (entry >= 0 && entry < arg) ? (1 << entry) : 0);
        break;
    }
    }
}

void Show_Field(Conv conv, int arg, const Control_Ref& c, const Control_Ref& second, Field_Ref field) {
    const long long v = field_whole(field);
    switch (conv) {
    case Conv::Plain:
    case Conv::Plain_Checked: control<forms::TextBox>(c).setText(plain(v)); break;
    case Conv::Milli: {
        const double units = field_value(field) * 0.001;
        QString text;
        if (arg == Milli_One_Decimal) text = vb::Format(units, QStringLiteral("#0.0"));
        else if (arg == Milli_Whole) text = plain(static_cast<long long>(std::floor(units)));
        else text = real_text(units);
        control<forms::TextBox>(c).setText(text);
        break;
    }
    case Conv::Minutes_Pair: {
        auto text = [arg](long long n) { return (arg & Pair_Two_Digits) ? two_digits(n) : plain(n); };
        forms::TextBox& hours = control<forms::TextBox>(c);
        forms::TextBox& minutes = control<forms::TextBox>(second);
        if (arg & Pair_Hours_First) {
            hours.setText(text(v / 60));
            minutes.setText(text(v % 60));
        } else {
            minutes.setText(text(v % 60));
            hours.setText(text(v / 60));
        }
        break;
    }
    case Conv::Check: set_check(control<forms::CheckBox>(c), static_cast<int>(v)); break;
    case Conv::Check_Inverted: set_check(control<forms::CheckBox>(c), 1 - (v != 0 ? 1 : 0)); break;
    case Conv::Check_Bit: set_check(control<forms::CheckBox>(c), static_cast<int>((v >> arg) & 1)); break;
    case Conv::Check_Mask: Show_Mask(c.name, arg & 0xFF, static_cast<vb::Byte>(v), (arg & Mask_Inverted) != 0); break;
    case Conv::List_Index: select(control<forms::ComboBox>(c), static_cast<int>(v)); break;
    case Conv::List_Bit:
    case Conv::Bit_Selection: select(control<forms::ComboBox>(c), bit_of(field_value(field), static_cast<uint8_t>(arg))); break;
    }
}

}  // namespace tab_binding
