#pragma once
// VB arithmetic, conversion and string semantics that the program's logic is written in.
// Whole-number stores round halves to even and raise VbError(6) on overflow; Int is floor,
// Fix truncates; Mod rounds its operands and keeps the dividend's sign; Val reads the leading
// number of a text and never fails.
#include <QString>
#include <QStringList>
#include <concepts>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace vb {

using Byte = uint8_t;
using Integer = int16_t;
using Long = int32_t;
using Single = float;
using Double = double;
using Boolean = int16_t;  // True = -1, False = 0
constexpr Boolean True = -1;
constexpr Boolean False = 0;
inline Boolean B(bool b) { return b ? True : False; }

// A trapped run-time error (VB's Err). number: 5 invalid call, 6 overflow, 9 subscript,
// 11 division by zero, 13 type mismatch, 53 file not found, 62 input past end, ...
struct VbError : std::runtime_error {
    long number;
    QString description;
    QString source;
    VbError(long n, const QString& desc = {}, const QString& src = {});
};
[[noreturn]] void raise(long number, const QString& description = {}, const QString& source = {});

// The pending error (Err.Number / Err.Description), set where a routine traps an error.
struct ErrState {
    long Number = 0;
    QString Description;
    QString Source;
    void Clear() { Number = 0; Description.clear(); Source.clear(); }
    void set(const VbError& e) { Number = e.number; Description = e.description; Source = e.source; }
};
ErrState& Err();

// "On Error GoTo": clears the pending error (the On Error statement does), runs `body`; a
// VbError ends it and false is returned. The error is the pending one while `handler` (the
// routine's error handler, if any) runs, and is cleared when the handler has finished, as the
// routine's end clears it in VB: later trace lines carry no stale error.
bool Trap(const std::function<void()>& body, const std::function<void()>& handler = {});
// "On Error Resume Next" for one statement: a VbError skips the rest of `body` and is kept as
// the pending error (not cleared before); returns false when it failed.
bool Resume_Next(const std::function<void()>& body);
// Last resort at an event entry point: a VbError that no routine trapped is kept as the pending
// error and reported (default: a warning on stderr), and the program carries on.
void Run_Event(const char* where, const std::function<void()>& body);
void set_untrapped_reporter(std::function<void(const char* where, const VbError&)> reporter);
// Array bounds: index outside lo..hi -> 9.
void check_index(long long index, long long lo, long long hi);

// Rounding to even, then range check (error 6).
double round_even(double x);  // nearbyint, -0 normalised to +0
Byte CByte(double x);
Integer CInt(double x);
Long CLng(double x);
Single CSng(double x);         // overflow beyond float range -> 6
double Int(double x);          // floor
double Fix(double x);          // truncate toward zero
Long Mod(double a, double b);  // operands rounded to Long; b == 0 -> 11
double Div(double a, double b);  // VB "/": x/0 -> 11, 0/0 -> 6
Long IntDiv(double a, double b);  // VB "\": operands rounded, quotient truncated; b == 0 -> 11
// Checked intermediate in VB's Integer / Long type (error 6 outside the range).
Integer checked_i16(long long v);
Long checked_i32(long long v);

// Text -> number.
double Val(const QString& s);               // leading number, "." only, blanks skipped, &H/&O
QString ChangeSymbol_First_Comma(const QString& s);  // first "," or "." -> "." (decimal comma rule)
double Val_Decimal(const QString& s);       // trim, first separator -> ".", then Val

// Locale used by CStr of reals and by the locale-aware text conversions (tests may change it).
struct NumberLocale {
    QChar decimal = '.';
    QChar group = ',';
    QChar time_separator = ':';
    // The user's short date form, in Qt's letters ("dd/MM/yyyy", "M/d/yy", "dd.MM.yyyy"); empty:
    // only the program's own "yyyy-mm-dd". And the user's texts for the 12-hour clock.
    QString short_date;
    QString am_text = QStringLiteral("AM");
    QString pm_text = QStringLiteral("PM");
};
NumberLocale& user_locale();
// Locale-aware conversions of text (.krx whole-number lines, settings): blanks around allowed,
// fraction rounded to even; not a number -> 13, out of range -> 6.
Byte CByte_Text(const QString& s);
Integer CInt_Text(const QString& s);
Long CLng_Text(const QString& s);
double CDbl_Text(const QString& s);
bool CBool_Text(const QString& s);  // "True"/"False" any case, or a number (0 = False); else 13

// Number -> text.
QString CStr(long long v);
QString CStr(int v);
QString CStr(double v);   // Double: up to 15 significant digits, user's decimal separator
QString CStr(float v);    // = CStr_Single
QString CStr_Single(float v);  // Single: up to 7 significant digits, user's decimal separator
QString CStr_Bool(bool v);     // "True"/"False"
template <std::integral T>
QString CStr(T v) {  // other whole types (a bool gives "True"/"False"; vb::Boolean is a number)
    if constexpr (std::same_as<T, bool>) return CStr_Bool(v);
    else return CStr(static_cast<long long>(v));
}
// Str: "." always, a blank in place of the sign of a non-negative value, no leading zero
// before the point (" .55", "-.5"); reals with up to 7 significant digits.
QString Str(double v);
QString Str(float v);
QString Str_Long(long long v);
QString Str_Double(double v);  // the same with up to 15 significant digits
template <std::integral T>
QString Str(T v) { return Str_Long(static_cast<long long>(v)); }
// Print # of a number: the Str form followed by a blank (" 3 "), as VB writes it; readers
// skip the blanks.
template <class T>
QString Print_Number(T v) { return Str(v) + QLatin1Char(' '); }
// Format with a numeric pattern of "0" (digit always written), "#" (digit written when
// significant: no leading zero below 1) and one "." (the user's decimal separator), e.g. "00",
// "000", "0000", "###0.0", "######.0", "###.00", "####0.0", "#0.0", "####.00", "###.0".
// Halves round away from zero on the value's decimal digits (15 for a Double, 7 for a
// Single); no grouping; "-" in front of a negative value (none when it rounds to zero).
QString Format(double v, const QString& pattern);
QString Format(float v, const QString& pattern);
template <std::integral T>
QString Format(T v, const QString& pattern) { return Format(static_cast<double>(v), pattern); }

// Strings (1-based positions as VB).
QString Trim(const QString& s);   // spaces only
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Left(const QString& s, long n);   // past the end: what exists; n < 0 -> 5
QString Right(const QString& s, long n);
QString Mid(const QString& s, long start, long len = -1);  // start <= 0 -> 5
// 1-based position, 0 when not found; ignore_case folds Windows-1252 letters.
long InStr(const QString& s, const QString& find, long start = 1, bool ignore_case = false);
long InStrRev(const QString& s, const QString& find, bool ignore_case = false);
QStringList Split(const QString& s, const QString& sep);  // "" -> empty list; case-sensitive
QString Space(long n);
QString String(long n, QChar c);
QString UCase(const QString& s);  // Windows-1252 letters too
QString LCase(const QString& s);
int Asc(const QString& s);        // "" -> 5; code in Windows-1252
QString Chr(int code);            // > 255 -> 5
bool StrEqualNoCase(const QString& a, const QString& b);

// Dates and times.
struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};
DateTime Now();
// VB date patterns: yyyy, yy, m/mm (minutes right after h/hh, else month), d/dd, h/hh (24-hour),
// n/nn, s/ss; ":" is the locale time separator, anything else literal.
// E.g. "yyyy-mm-dd hh:mm:ss", "yyyy-mm-dd", "hh:mm:ss".
QString Format_Date(const DateTime& d, const QString& pattern);
// Reads a date and/or time text as VB's IsDate/CDate do for the forms the program meets:
// "yyyy-mm-dd" (or "/"), the user's short date form (its day, month and year order, with its
// own separator, "/" or "-"; a two-digit year is 1930-2029), a time "h:mm[:ss]" (":" or the
// locale time separator) with optional AM/PM (or the user's texts for them), or a date and a
// time separated by blanks. A text without a date part gets VB's day zero
// (1899-12-30), one without a time gets 00:00:00. False (out untouched) when it is not a date.
bool Parse_Date(const QString& s, DateTime& out);
bool IsDate(const QString& s);
DateTime CDate(const QString& s);  // not a date -> 13
DateTime DateValue(const QString& s);  // the date part only (time 00:00:00); not a date -> 13
// The text re-written with `pattern` when it reads as a date, else the text unchanged.
QString Reformat_Date(const QString& s, const QString& pattern);
// The system's general date text (short date, a blank, long time) and long time text; the
// program's short date is "yyyy-mm-dd", its long time "hh:mm:ss" (24-hour, locale separator).
QString General_Date_Text(const DateTime& d);
QString Time_Text(const DateTime& d);
DateTime DateAdd_Seconds(const DateTime& d, long long seconds);
long long DateDiff_Seconds(const DateTime& a, const DateTime& b);  // b - a
long DateDiff_Days(const DateTime& a, const DateTime& b);   // b - a in calendar days
long DateDiff_Hours(const DateTime& a, const DateTime& b);  // whole-hour difference
float Timer();  // seconds since local midnight
// VB's random sequence from its fixed start: Rnd(x > 0) next, Rnd(0) repeats the last,
// Rnd(x < 0) the number seeded by x (the same every time).
float Rnd(float x = 1.0f);

// Test hook for Now()/Timer().
void set_now_for_tests(const DateTime* fixed);

}  // namespace vb
