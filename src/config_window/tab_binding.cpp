/*
 * Carries single values between the controls of the configuration window and the fields of the
 * configuration blocks, as the walkers in the header ask for them row by row. Collect_Field reads
 * a control and writes through the field's pointer, Show_Field goes the other way, and a
 * conversion needs its case in both. Temperature and hysteresis boxes share the Shown_Counts map
 * of CollectProcess(): showing a box writes its entry, and reading it uses that entry while it
 * still matches the box. Same_Value serves the change test, and Width_Range limits plain boxes
 * that have no range of their own.
 */
#include "config_window/tab_binding.h"

#include "config/modKestrelOn_units.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsCollectProcess_util.h"
#include "link/command_catalogue.h"
#include "config_window/checked_boxes.h"
#include "config_window/frmConfig.h"
#include "shell/clsUnitConversion.h"

#include <algorithm>
#include <cmath>
#include <variant>

using namespace collect_util;

namespace tab_binding {

namespace {

// Gives a reference, so there is no null to test for afterwards. A control that may be absent has
// to be screened with Control_Exists first, as the walkers do for optional rows.
template <class T>
T& control(const Control_Ref& r) {
    return frmConfig_().ctl<T>(QString::fromLatin1(r.name), r.index);
}

// The field's value as a number (0 for a text field).
double field_value(const Field_Ref& field) {
    // Field_Ref holds a pointer into a block: the first star reaches that pointer, the second the
    // value. A double holds every value of the three integer types exactly, so nothing is lost on
    // the way.
    if (auto p = std::get_if<uint8_t*>(&field)) return **p;
    if (auto p = std::get_if<int16_t*>(&field)) return **p;
    if (auto p = std::get_if<int32_t*>(&field)) return **p;
    if (auto p = std::get_if<float*>(&field)) return **p;
    if (auto p = std::get_if<double*>(&field)) return **p;
    return 0;
}
// The cast drops a fraction toward zero, so a fractional field holding 2.9 gives 2.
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
    // Narrows by plain casts, without the limits store_number applies: 300 into a byte field
    // becomes 44. Callers must pass a value that already fits. A text field is left untouched.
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


// The sensor a hysteresis box's count is remembered under.
constexpr uint8_t Hysteresis_Sensor = 255;

// The entry is keyed by the box's address and replaces the previous one for that box. Name, index,
// sensor and unit are stored with it because remembered() checks each of them before it trusts the
// count.
void remember(forms::TextBox& box, const QString& text, int16_t count, uint8_t sensor) {
    // The text written, not what a field check may have made of it: a box that could not show
    // the count reads what it shows.
    CollectProcess().Shown_Counts[&box] = clsCollectProcess::Shown_Count{
        box.Name(), box.Index(), text.trimmed(), count, sensor, Program_Settings.Unit_System};
}

// `count` is written just when the result is true.
bool remembered(const forms::TextBox& box, uint8_t sensor, int16_t& count) {
    const auto& shown = CollectProcess().Shown_Counts;
    const auto it = shown.find(&box);
    if (it == shown.end()) return false;
    const clsCollectProcess::Shown_Count& s = it->second;
    // Another box at the same address (a window loaded again) is not the box remembered.
    if (s.name != box.Name() || s.index != box.Index()) return false;
    // A change of sensor, unit or text makes the entry useless and the box is read by conversion.
    // The text is compared, not whether it was edited: typing 21 over 20 and then 20 again still
    // gives the remembered count.
    if (s.sensor != sensor || s.unit != Program_Settings.Unit_System || s.text != box.Text().trimmed()) return false;
    count = s.count;
    return true;
}

}  // namespace

// ---- Temperature and hysteresis boxes ---------------------------------------------------------

float Read_Celsius(forms::TextBox& box) {
    const float v = static_cast<float>(cfg_rules::Checked_Box_Point_Value(box));
    return US_Units() ? UnitConversion().Farenheit_To_Celcius(v) : v;
}

// nearbyint rounds to the nearest whole degree, and in the default rounding mode a half goes to
// the even neighbour. In US units 21 degrees C is 69.8 and shows as 70.
QString Degrees_Text(float celsius) {
    const float v = US_Units() ? UnitConversion().Celcius_To_Farenheit(celsius) : celsius;
    return plain(static_cast<long long>(std::nearbyint(v)));
}

QString Temperature_Text(int16_t count, uint8_t sensor) {
    return Degrees_Text(modKestrelOn::Count_To_Celsius(count, sensor));
}

// A hysteresis is a difference, so it converts by scale alone: 5 K is 9 degrees F, not 41. That is
// why the Error_ conversions are used here and in Read_Hysteresis rather than those for
// temperatures.
QString Hysteresis_Text(uint8_t count) {
    double d = modKestrelOn::Hysteresis_Kelvin(count);
    if (US_Units()) d = UnitConversion().Error_Celcius_To_Farenheit(static_cast<float>(d));
    return plain(static_cast<long long>(std::nearbyint(d)));
}

// The remembered count must be tried first, because converting the whole degrees shown can land on
// another count. A box that was never shown through Show_Count has no entry and is converted.
int16_t Read_Count(forms::TextBox& box, uint8_t sensor) {
    int16_t count = 0;
    if (remembered(box, sensor, count)) return count;
    return modKestrelOn::Celsius_To_Count(Read_Celsius(box), sensor);
}

// The count is remembered under the sensor it was converted with, so if the sensor is changed
// afterwards, the box is read by conversion for the new one.
void Show_Count(forms::TextBox& box, uint8_t sensor, int16_t count) {
    const QString text = Temperature_Text(count, sensor);
    box.setText(text);
    remember(box, text, count, sensor);
}

uint8_t Read_Hysteresis(forms::TextBox& box) {
    int16_t kept = 0;
    if (remembered(box, Hysteresis_Sensor, kept)) return static_cast<uint8_t>(kept);
    double d = cfg_rules::Checked_Box_Point_Value(box);
    if (US_Units()) d = UnitConversion().Error_Farenheit_To_Celcius(static_cast<float>(d));
    // Part counts are dropped and the result is held to a byte before the cast: 6.9 counts give 6,
    // a negative entry gives 0 and 300 counts give 255.
    const double counts = std::trunc(d / modKestrelOn::Kelvin_Per_Count);
    return static_cast<uint8_t>(std::clamp(counts, 0.0, 255.0));
}

void Show_Hysteresis(forms::TextBox& box, uint8_t count) {
    const QString text = Hysteresis_Text(count);
    box.setText(text);
    remember(box, text, static_cast<int16_t>(count), Hysteresis_Sensor);
}

// ---- Fields -------------------------------------------------------------------------------------

bool Control_Exists(const Control_Ref& c) {
    // The instance test comes first so that frmConfig_() is not called while no window exists.
    return forms::instance_exists<frmConfig>() && frmConfig_().find_control(QString::fromLatin1(c.name), c.index) != nullptr;
}

// Takes the degrees from the box's text even when Read_Count returns a remembered count, so the
// two fields of a row can differ by the rounding of the display.
void Collect_Degrees(const Control_Ref& c, Field_Ref degrees) {
    store_number(degrees, Read_Celsius(control<forms::TextBox>(c)));
}

bool Same_Value(Field_Ref tab, Field_Ref stored, Same same) {
    if (auto t = std::get_if<QString*>(&tab)) {
        auto s = std::get_if<QString*>(&stored);
        return s && **t == **s;
    }
    const double t = field_value(tab), s = field_value(stored);
    if (same == Same::Within_One_Count) {
        // Within one count either way, the difference taken as a signed 16-bit number.
        const int d = static_cast<int>(s) - static_cast<int>(t);
        // The cast wraps the difference to 16 bits, so the ends of the range are neighbours: 32767
        // against -32768 gives -65535, which wraps to 1 and counts as no change.
        return std::abs(static_cast<int16_t>(d)) <= 1;
    }
    return t == s;
}

// Box i adds 2^i: with n = 4 and boxes 0 and 2 ticked the sum is 5. Inverted, that is 255 - 5 =
// 250, so bits 4 to 7, which have no box, come out set. Just the low 8 bits are kept.
vb::Byte Mask_Value(const char* array, int n, bool inverted) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += (1 << i) * control<forms::CheckBox>({array, i}).Value();
    const auto v = static_cast<vb::Byte>(sum & 0xFF);
    return inverted ? static_cast<vb::Byte>(255 - v) : v;
}

// Undoes the inversion first, so 250 becomes 5 and ticks boxes 0 and 2. Bits from n upward are not
// shown, and a later Mask_Value cannot give them back.
void Show_Mask(const char* array, int n, vb::Byte v, bool inverted) {
    if (inverted) v = static_cast<vb::Byte>(255 - v);
    for (int i = 0; i < n; ++i) control<forms::CheckBox>({array, i}).setValue((v >> i) & 1);
}

void Collect_Field(Conv conv, int arg, const Control_Ref& c, const Control_Ref& second, Field_Ref field,
                   const char* mnemonic) {
    switch (conv) {
    case Conv::Plain: {
        const forms::TextBox& box = control<forms::TextBox>(c);
        // A box with a range rule is limited by that rule; the catalogue width applies just to a
        // box without one and needs a known mnemonic. For a Byte row, 300 typed in such a box is
        // stored as 255.
        double v = cfg_rules::Checked_Box_Value(box);
        cfg_rules::Box_Range checked;
        double lo = 0, hi = 0;
        if (!cfg_rules::Checked_Box_Range(box.Name(), checked) && Width_Range(mnemonic, lo, hi) && !std::isnan(v))
            v = std::clamp(v, lo, hi);
        store_number(field, v);
        break;
    }
    case Conv::Milli: store_number(field, point_value(control<forms::TextBox>(c)) * 1000); break;
    // 2 hours and 30 minutes are stored as 150. Without Pair_Checked the minutes are not held
    // below 60, so 1 and 90 also give 150.
    case Conv::Minutes_Pair: {
        const bool checked = (arg & Pair_Checked) != 0;
        const double hours = box_value(c, checked);
        const double minutes = box_value(second, checked);
        store_number(field, hours * 60 + minutes);
        break;
    }
    case Conv::Check: store_whole(field, check(control<forms::CheckBox>(c))); break;
    case Conv::Check_Inverted: store_whole(field, 1 - check(control<forms::CheckBox>(c))); break;
    // The bit is added, not set, so each bit's row may run just once on a cleared field: a ticked
    // bit 3 adds 8, and a second pass would make it 16.
    case Conv::Check_Bit:
        // The field starts at 0; its bits' rows add to it.
        store_whole(field, field_whole(field) + check(control<forms::CheckBox>(c)) * (1LL << arg));
        break;
    // `arg` packs the number of boxes in its low byte and the flag above it: 0x108 means 8 boxes,
    // inverted.
    case Conv::Check_Mask: store_whole(field, Mask_Value(c.name, arg & 0xFF, (arg & Mask_Inverted) != 0)); break;
    case Conv::List_Index: {
        const int entry = control<forms::ComboBox>(c).ListIndex();
        store_whole(field, entry < 0 ? 0 : entry);
        break;
    }
    case Conv::List_Bit: store_whole(field, low_byte(val_of_bit(control<forms::ComboBox>(c).ListIndex()))); break;
    // With arg = 4, entry 2 stores 4, while entry 4 and no selection both store 0.
    case Conv::Bit_Selection: {
        const int entry = control<forms::ComboBox>(c).ListIndex();
        store_whole(field, (entry >= 0 && entry < arg) ? (1 << entry) : 0);
        break;
    }
    case Conv::Temperature: store_whole(field, Read_Count(control<forms::TextBox>(c), static_cast<uint8_t>(arg))); break;
    case Conv::Hysteresis: store_whole(field, Read_Hysteresis(control<forms::TextBox>(c))); break;
    case Conv::Kept: break;
    }
}

void Show_Field(Conv conv, int arg, const Control_Ref& c, const Control_Ref& second, Field_Ref field) {
    const long long v = field_whole(field);
    switch (conv) {
    case Conv::Plain: control<forms::TextBox>(c).setText(plain(v)); break;
    // Works from field_value, since the whole number `v` would lose the fraction of a fractional
    // field. A field of 1500 shows as 1.5 with one decimal and as 1 with Milli_Whole, and that 1
    // is collected as 1000.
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
        // Setting a box can run its Change handler while the other box still holds its old text,
        // so the flag decides which half such a handler sees first. A field of 150 gives 2 and 30
        // either way.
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
    // Any value other than 0 counts as set, so a field of 5 leaves the box clear instead of giving
    // it 1 - 5.
    case Conv::Check_Inverted: set_check(control<forms::CheckBox>(c), 1 - (v != 0 ? 1 : 0)); break;
    case Conv::Check_Bit: set_check(control<forms::CheckBox>(c), static_cast<int>((v >> arg) & 1)); break;
    case Conv::Check_Mask: Show_Mask(c.name, arg & 0xFF, static_cast<vb::Byte>(v), (arg & Mask_Inverted) != 0); break;
    case Conv::List_Index: select(control<forms::ComboBox>(c), static_cast<int>(v)); break;
    case Conv::List_Bit:
    case Conv::Bit_Selection: select(control<forms::ComboBox>(c), bit_of(field_value(field), static_cast<uint8_t>(arg))); break;
    case Conv::Temperature:
        Show_Count(control<forms::TextBox>(c), static_cast<uint8_t>(arg), static_cast<int16_t>(v));
        break;
    case Conv::Hysteresis: Show_Hysteresis(control<forms::TextBox>(c), static_cast<uint8_t>(v)); break;
    case Conv::Kept: break;
    }
}

// The limits count just when the result is true: for a Milli or Text row `lo` has already been set
// to 0 while `hi` keeps the caller's value.
bool Width_Range(const char* mnemonic, double& lo, double& hi) {
    const command_catalogue::Row* r = mnemonic ? command_catalogue::Find(QString::fromLatin1(mnemonic)) : nullptr;
    if (!r) return false;
    lo = 0;
    switch (r->width) {
    case command_catalogue::Width::Byte: hi = 255; return true;
    case command_catalogue::Width::Integer: hi = 32767; return true;
    case command_catalogue::Width::Word: hi = 65535; return true;
    case command_catalogue::Width::Long: hi = 2147483647.0; return true;
    case command_catalogue::Width::Milli:
    case command_catalogue::Width::Text: return false;
    }
    return false;
}

}  // namespace tab_binding
