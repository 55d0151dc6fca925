// Value helpers of clsTools: text, number checks, hexadecimal, bits and bytes, dates and
// times, arrays, sorting and waits.
#include "shell/clsTools.h"

#include "platform/clock.h"

#include <cmath>
#include <cstdlib>

using namespace vb;

namespace {

// The index is checked as a 64-bit value before it is narrowed for the list. On an empty list the
// upper bound is -1, which leaves no valid index. The returned reference lets callers assign to
// the element.
template <class List>
auto& at(List& list, long long index) {
    check_index(index, 0, static_cast<long long>(list.size()) - 1);
    return list[static_cast<qsizetype>(index)];
}

QString two_digits(double v) { return Format(v, QStringLiteral("00")); }

// Milliseconds of a wait given in (single-precision) seconds.
int64_t wait_ms_of(float seconds) {
    // Rounding up keeps a wait from ending early: 0.0004 s becomes 1 ms, not 0.
    return static_cast<int64_t>(std::ceil(static_cast<double>(seconds) * 1000.0));
}

}  // namespace

// ---- Text ------------------------------------------------------------------------------------

QString clsTools::cut_Return(QString& text) {
    text = Trim(text);
    const long p = InStr(text, QStringLiteral("\r"));
    // InStr counts from 1 and gives 0 when nothing is found, so p - 1 characters stand before the
    // first carriage return.
    return p > 0 ? Left(text, p - 1) : text;
}

// Cuts decimals without rounding: "3.14159" with 2 digits has its point at 2, so the first 4
// characters, "3.14", remain. The trim also changes the caller's string.
QString clsTools::KeepDecimal(QString& text, uint8_t digits) {
    text = Trim(text);
    const long p = InStr(text, QStringLiteral("."));
    if (p == 0) return text;
    if (digits == 0) return Left(text, p - 1);
    return Left(text, p + digits);
}

// Replaces the first match only. It compares one character at a time, so an old symbol that is
// blank or longer than one character never matches.
QString clsTools::ChangeSymbol(QString& text, const QString& old_symbol, const QString& new_symbol) {
    text = Trim(text);
    const QString old_trimmed = Trim(old_symbol);
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (QString(result[i]) == old_trimmed) {
            result.replace(i, 1, Trim(new_symbol));
            break;
        }
    }
    return result;
}

QString clsTools::ConvertToValueString(QString& text) {
    text = Trim(text);
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        // The first separator of either kind ends the scan: "1,5" becomes "1.5", while "1.234,5"
        // keeps its comma.
        if (result[i] == QLatin1Char(',') || result[i] == QLatin1Char('.')) {
            result[i] = QLatin1Char('.');
            break;
        }
    }
    return result;
}

float clsTools::Validate_Single_Value(QString& text) {
    // Val takes only the point as decimal separator, so a comma is turned into one first: "2,5"
    // gives 2.5.
    return CSng(Val(Tools().ChangeSymbol(text, QStringLiteral(","), QStringLiteral("."))));
}

QString clsTools::Remove_String(const QString& text, const QString& piece) {
    QString result = Trim(text);
    if (result.isEmpty() || piece.isEmpty()) return result;
    long p = InStr(result, piece, 1, true);
    while (p > 0) {
        result = Left(result, p - 1) + Mid(result, p + 1);
        // The rest has moved left, so the search resumes at p itself; from p + 1 it would skip the
        // second of two adjacent matches. Removing "-" from "a--b" finds p = 2 twice and leaves
        // "ab".
        p = p <= result.size() ? InStr(result, piece, p, true) : 0;
    }
    return result;
}

int16_t clsTools::Split_String(const QString& text, const QString& separator, QStringList& pieces) {
    // Empty text returns before pieces is touched, so old entries stay in it; go by the returned
    // count.
    if (text.isEmpty()) return 0;
    pieces = separator.isEmpty() ? QStringList{text} : text.split(separator, Qt::KeepEmptyParts);
    return checked_i16(pieces.size());
}

QString clsTools::FileName_withoutExtension2(QString& file_name) {
    file_name = Trim(file_name);
    // Searching from the end drops the last extension only: "a.b.txt" gives "a.b".
    const long p = InStrRev(file_name, QStringLiteral("."));
    return p > 0 ? Left(file_name, p - 1) : file_name;
}

Boolean clsTools::Blank_String(const QString& text) { return B(Trim(text).isEmpty()); }

int16_t clsTools::Double_Space_Position(const QString& text) {
    const long p = InStr(text, QStringLiteral("  "));
    // The result is the 1-based position of the pair's second space, one past the match; 0 means
    // there is no pair.
    return p > 0 ? checked_i16(p + 1) : 0;
}

// ---- Number checks ---------------------------------------------------------------------------

Boolean clsTools::Is_Digit_Char(const QString& text) {
    const QString t = Trim(text);
    if (t.isEmpty()) return False;  // reading the first character of "" fails: not a digit
    const ushort c = t[0].unicode();
    // Codes 48 to 57 are "0" to "9". Only the first character is looked at, so "7x" passes; the
    // string checks below therefore hand over one character at a time.
    return B(c >= 48 && c <= 57);
}

Boolean clsTools::Is_Real_Number_Char(const QString& text) {
    if (Is_Digit_Char(text)) return True;
    const QString t = Trim(text);
    return B(t == QLatin1String("-") || t == QLatin1String("+") || t == QLatin1String(".") ||
             t == QLatin1String(","));
}

Boolean clsTools::Is_Positive_Real_Number_Char(const QString& text) {
    if (Is_Digit_Char(text)) return True;
    const QString t = Trim(text);
    return B(t == QLatin1String("+") || t == QLatin1String(".") || t == QLatin1String(","));
}

Boolean clsTools::Check_A_Valid_Number_String(QString& text) {
    text = Trim(text);
    // Empty text passes, since the loop finds nothing to reject.
    for (const QChar c : text)
        if (!Is_Digit_Char(QString(c))) return False;
    return True;
}

namespace {
// Real number shape: allowed characters, a sign only first, one "." or "," in all.
template <class CharCheck>
Boolean real_number_shape(const QString& text, CharCheck allowed) {
    int separators = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!allowed(QString(c))) return False;
        // A sign is accepted at index 0 only, so "1-2" fails at i = 1. This is a check of shape,
        // not of value: a lone "+" passes.
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i > 0) return False;
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (++separators > 1) return False;
        }
    }
    return True;
}
}  // namespace

Boolean clsTools::Check_A_Real_Valid_Number_String(QString& text) {
    text = Trim(text);
    return real_number_shape(text, [this](const QString& c) { return Is_Real_Number_Char(c) != 0; });
}

Boolean clsTools::Check_A_Real_Positive_Valid_Number_String(QString& text) {
    text = Trim(text);
    return real_number_shape(text,
                             [this](const QString& c) { return Is_Positive_Real_Number_Char(c) != 0; });
}

// ---- Hexadecimal -----------------------------------------------------------------------------

uint8_t clsTools::Hex_Digit_Value(const QString& digit) {
    const QString d = UCase(digit);
    // 255 lies outside 0 to 15 and marks anything that is not exactly one hexadecimal digit.
    if (d.size() != 1) return 255;
    const ushort c = d[0].unicode();
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    return 255;
}

int32_t clsTools::Hexa_To_Dec(QString& text) {
    text = Trim(text);
    if (text.isEmpty()) return 0;
    Long result = 0;
    Long weight = 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        // Works from the last digit: "1F" adds 15 * 1, then 1 * 16, giving 31. The sum is formed
        // in 64 bits so that checked_i32 receives the true value, not a wrapped one.
        result = checked_i32(static_cast<long long>(result) +
                             static_cast<long long>(weight) * Hex_Digit_Value(QString(text[i])));
        // The weight also grows after the leading digit, so seven digits are the most that keep it
        // within 32 bits (16^7 = 268435456).
        weight = checked_i32(static_cast<long long>(weight) * 16);
    }
    return result;
}

// ---- Numbers, bits and bytes -----------------------------------------------------------------

int32_t clsTools::Two_LSB_Bytes(double number) {
    // Both word helpers give 0 from 2^31 upwards, so the two halves of such a number agree.
    if (number >= 2147483648.0) return 0;
    return Mod(number, 65536);
}

int32_t clsTools::Two_MSB_Bytes(double number) {
    if (number >= 2147483648.0) return 0;
    // 131075 is 2 * 65536 + 3: this gives 2, and Two_LSB_Bytes gives 3.
    return CLng(Int(number / 65536.0));
}

uint8_t clsTools::One_LSB_Byte(double number) { return CByte(Mod(number, 256)); }

// The quotient has to fit a byte, so the number must stay below 65536; 258 gives 1.
uint8_t clsTools::One_MSB_Byte(double number) { return CByte(Int(number / 256.0)); }

// Bit 3 gives 8. Bit 14 is the highest whose value, 16384, fits the 16-bit result.
int16_t clsTools::Val_Of_Bit(int16_t bit) { return CInt(std::pow(2.0, bit)); }

namespace {
// Counts halvings down to 1, which is the bit number for a power of two: 8, 4, 2, 1 gives 3. For
// other values the rounding to even decides: 6 goes 3, 2, 1 and also gives 3.
uint8_t halvings(double v) {
    uint8_t count = 0;
    while (v > 1) {
        v = round_even(v / 2.0);
        ++count;
    }
    return count;
}
}  // namespace

uint8_t clsTools::Bit_Of_Byte(uint8_t value, uint8_t default_value) {
    if (value == 0) return default_value;
    return halvings(value);
}

uint8_t clsTools::Bit_Of_Value(double value, uint8_t default_value) {
    // Written as a negated test so that NaN takes the default too, along with zero and negative
    // values.
    if (!(value > 0)) return default_value;
    return halvings(CInt(value));
}

// Stores the digits lowest first and returns the index of the last one, not their count: 6 in base
// 2 stores 0, 1, 1 and returns 2. The list must already be long enough, and entries past that
// index keep their old contents.
uint8_t clsTools::DecToBin2(double value, QList<uint8_t>& digits, int16_t base) {
    double v = value;
    long i = 0;
    while (v > 1) {
        at(digits, i) = CByte(Mod(round_even(v), base));
        v = Int(v / base);
        ++i;
    }
    at(digits, i) = CByte(round_even(v));
    return CByte(i);
}

uint8_t clsTools::DecToBin3(double value, uint8_t length, QList<uint8_t>& digits, int16_t base) {
    // DecToBin2 writes no further than the top digit, so stale entries above it would otherwise be
    // read as digits.
    reset_Arrays(digits, length);
    return DecToBin2(value, digits, base);
}

int16_t clsTools::Bin_to_Dec(const QList<uint8_t>& bits, uint8_t length) {
    Integer sum = 0;
    Integer weight = 1;
    for (long i = 0; i < length; ++i) {
        check_index(i, 0, bits.size() - 1);
        sum = checked_i16(static_cast<long long>(sum) + static_cast<long long>(bits[i]) * weight);
        // The weight doubles after the last bit too, so 14 bits are the most that keep it within
        // 16 bits.
        weight = checked_i16(static_cast<long long>(weight) * 2);
    }
    return sum;
}

uint8_t clsTools::Set_Bit_of_Byte(uint8_t value, uint8_t bit, uint8_t bit_value) {
    if (bit_value >= 2) return value;
    // The list is sized beforehand because DecToBin3 assigns elements and never appends. Setting
    // bit 1 of 5 turns 1, 0, 1 into 1, 1, 1, which reads back as 7.
    QList<uint8_t> bits(8, 0);
    DecToBin3(value, 8, bits, 2);
    at(bits, bit) = bit_value;
    return CByte(Bin_to_Dec(bits, 8));
}

uint8_t clsTools::Bit_Test(uint8_t value, uint8_t bit) {
    // Zero answers before the index check, so here the bit number does not matter; for other
    // values it must be 0 to 7.
    if (value == 0) return 0;
    QList<uint8_t> bits(8, 0);
    DecToBin3(value, 8, bits, 2);
    return at(bits, bit);
}

double clsTools::Max_Value(double a, double b) { return a >= b ? a : b; }

double clsTools::MIN_Value(double a, double b) { return a <= b ? a : b; }

// The subtraction is done in int, so 0 becomes -1 and then 1 instead of wrapping.
int16_t clsTools::InvertNumber01(uint8_t n) { return static_cast<int16_t>(std::abs(n - 1)); }

uint8_t clsTools::Boolean_CByte(Boolean flag) { return flag != 0 ? 1 : 0; }

int16_t clsTools::Value_of_Byte(double, double) { return 0; }

// ---- Dates and times -------------------------------------------------------------------------

QString clsTools::SecondsToTime(int32_t seconds) {
    const Long s = Mod(seconds, 60);
    double m = Int(seconds / 60.0);
    // Hours come from the total minutes, so this must precede the reduction of m to 0 to 59. Whole
    // days are dropped: 90061 s gives 25 hours, shown as "01:01:01".
    double h = Int(m / 60.0);
    m = Mod(m, 60);
    h = Mod(h, 24);
    return two_digits(h) + ':' + two_digits(m) + ':' + two_digits(s);
}

QString clsTools::SecsMinutesToTime(double value) {
    // The low word holds minutes and the high word seconds: 30 * 65536 + 125 is shown as
    // "02:05:30".
    const Long low = Two_LSB_Bytes(value);
    const Long high = Two_MSB_Bytes(value);
    return two_digits(Int(low / 60.0)) + ':' + two_digits(Mod(low, 60)) + ':' + two_digits(high);
}

namespace {
struct Day_Parts {
    double d, h, m, s;
};
// Each larger unit is taken from the full count before the smaller one is reduced. 93784 s gives
// 1563 minutes, then 26 hours, and ends as 1 day, 2 h, 3 min, 4 s.
Day_Parts day_parts(double seconds) {
    Day_Parts p;
    p.s = Mod(round_even(seconds), 60);
    p.m = Int(seconds / 60.0);
    p.h = Int(p.m / 60.0);
    p.m = Mod(p.m, 60);
    p.d = Int(p.h / 24.0);
    p.h = Mod(p.h, 24);
    return p;
}
// Analyze_Date reads this layout back by column, as in "001:02:03:04", so the two must change
// together.
QString dhms(const Day_Parts& p) {
    return Format(p.d, QStringLiteral("000")) + ':' + two_digits(p.h) + ':' + two_digits(p.m) +
           ':' + two_digits(p.s);
}
}  // namespace

QString clsTools::SecondsToDate(double seconds) {
    Day_Parts p = day_parts(seconds);
    // This conversion holds the day count to the 16-bit Integer range; SecondsToDate_V2 leaves it
    // out.
    p.d = CInt(p.d);
    return dhms(p);
}

QString clsTools::SecondsToDate_V2(double seconds) { return dhms(day_parts(seconds)); }

QString clsTools::SecondsToHours(double seconds) {
    const Day_Parts p = day_parts(seconds);
    // Leading units that would be zero are left off: 75 s gives "01:15", and days appear from
    // 86400 s.
    if (seconds < 3600) return two_digits(p.m) + ':' + two_digits(p.s);
    if (seconds < 86400) return two_digits(p.h) + ':' + two_digits(p.m) + ':' + two_digits(p.s);
    return dhms(p);
}

void clsTools::Analyze_Date(QString& text, double& days, double& hours, double& minutes,
                            double& seconds) {
    text = Trim(text);
    // The columns are fixed, so the day part needs exactly three digits; separators are skipped
    // unchecked. Seconds are taken from the right end.
    days = Val(Mid(text, 1, 3));
    hours = Val(Mid(text, 5, 2));
    minutes = Val(Mid(text, 8, 2));
    seconds = Val(Right(text, 2));
}

double clsTools::get_Time_In(uint8_t unit, const QString& text) {
    QString t = text;
    double d, h, m, s;
    Analyze_Date(t, d, h, m, s);
    // Multiplying by doubles keeps the Integer parts from overflowing. "001:12:00:00" totals
    // 129600 s, which is 1.5 days or 36 hours.
    const double total = CInt(d) * 24.0 * 3600.0 + CInt(h) * 3600.0 + CInt(m) * 60.0 + CInt(s);
    switch (unit) {
    case 0: return total / 3600.0 / 24.0;
    case 1: return total / 3600.0;
    case 2: return total / 60.0;
    case 3: return total;
    default: return 0;  // an empty value
    }
}

// Unlike get_Time_In, the parts are not rounded to Integer first. The copy keeps the trim in
// Analyze_Date away from the caller's text.
double clsTools::Convert_IDLE_Time_To_Seconds(const QString& text) {
    QString t = text;
    double d, h, m, s;
    Analyze_Date(t, d, h, m, s);
    return d * 24.0 * 3600.0 + h * 3600.0 + m * 60.0 + s;
}

float clsTools::Convert_IDLE_Time_To_Hours(const QString& text) {
    return static_cast<float>(Convert_IDLE_Time_To_Seconds(text) / 3600.0);
}

int16_t clsTools::getYear(QString& date_text) {
    date_text = Trim(date_text);
    // The three date readers expect a yyyy-mm-dd layout, with the month at column 6 and the day at
    // column 9; the separators are not examined.
    return CInt(Val(Mid(date_text, 1, 4)));
}

uint8_t clsTools::getMonth(QString& date_text) {
    date_text = Trim(date_text);
    return CByte(Val(Mid(date_text, 6, 2)));
}

uint8_t clsTools::getDay(QString& date_text) {
    date_text = Trim(date_text);
    return CByte(Val(Mid(date_text, 9, 2)));
}

// ---- Arrays, sorting and waits ---------------------------------------------------------------

void clsTools::reset_Arrays(QList<uint8_t>& values, uint8_t count) {
    if (count == 0) raise(6);  // count - 1 does not fit the Byte count
    for (long i = 0; i < count; ++i) at(values, i) = 0;
}

void clsTools::Fill_Arrays(QList<uint8_t>& values, double count, uint8_t value) {
    // A count that converts to zero or less fills nothing.
    const Long n = CLng(count);
    for (long i = 0; i < n; ++i) at(values, i) = value;
}

void clsTools::Fill_intArrays(QList<int16_t>& values, uint8_t count, double value) {
    // Converting once before the loop means a value out of range fails before an element is
    // changed.
    const Integer v = CInt(value);
    for (long i = 0; i < count; ++i) at(values, i) = v;
}

void clsTools::Fill_longArrays(QList<int32_t>& values, uint8_t count, double value) {
    const Long v = CLng(value);
    for (long i = 0; i < count; ++i) at(values, i) = v;
}

void clsTools::Fill_2D_Arrays(QList<QList<uint8_t>>& values, double count1, double count2,
                              double value) {
    const Byte v = CByte(value);
    const Long n1 = CLng(count1), n2 = CLng(count2);
    for (long i = 0; i < n1; ++i)
        for (long j = 0; j < n2; ++j) at(at(values, i), j) = v;
}

void clsTools::Quicksort(QList<int32_t>& list, int16_t first, int16_t last) {
    if (first >= last) return;
    // Rnd is below 1, so p stays within first to last. A random pivot keeps already sorted input
    // from regularly giving lopsided splits.
    const long p = static_cast<long>(Int((last - first + 1) * static_cast<double>(Rnd()) + first));
    const int32_t m = at(list, p);
    // The pivot now lives in m alone, and slot first is a hole that the scans fill alternately
    // from each end.
    at(list, p) = at(list, first);
    long lo = first, hi = last;
    while (true) {
        while (at(list, hi) >= m) {
            // Events can run in mid-sort, so their handlers must not change or resize this list.
            kclock::do_events();
            --hi;
            if (hi <= lo) break;
        }
        if (hi <= lo) {
            at(list, lo) = m;
            break;
        }
        // The element below the pivot fills the hole at lo, and the hole moves to hi.
        at(list, lo) = at(list, hi);
        ++lo;
        while (at(list, lo) < m) {
            kclock::do_events();
            ++lo;
            if (lo >= hi) break;
        }
        if (lo >= hi) {
            // lo can step past hi, but the hole is at hi, so the pivot goes there. With 3, 1, 2
            // and pivot 2, lo reaches 2 while hi is 1, and the result is 1, 2, 3.
            lo = hi;
            at(list, hi) = m;
            break;
        }
        at(list, hi) = at(list, lo);
    }
    // The pivot is in its final place at lo and is left out of both halves; values equal to it are
    // on the right.
    Quicksort(list, first, checked_i16(lo - 1));
    Quicksort(list, checked_i16(lo + 1), last);
}

// The waits measure time with the monotonic millisecond clock, so they are right across
// midnight without the seconds-since-midnight correction.
void clsTools::Delay0_sec(float seconds) {
    kclock::wait_ms(wait_ms_of(seconds) + 1);  // "more than" the given time
}

Boolean clsTools::Waiting_Condition_Timed_Out(Boolean& flag, float seconds) {
    if (flag == False) return False;
    // The flag is captured by reference, so clearing it during the wait ends the wait. True means
    // it was still set at the end.
    kclock::wait_until([&flag] { return flag == False; }, wait_ms_of(seconds));
    return flag != False ? True : False;
}
