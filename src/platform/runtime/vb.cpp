// VB's run-time errors and their traps, whole-number and floating arithmetic, the conversions
// between numbers and texts, string functions and the random number generator. Dates and times
// are in vb_dates.cpp.
#include "platform/runtime/vb.h"

#include "platform/globals.h"
#include "platform/textcodec.h"

#include <QLocale>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vb {

// ---------------------------------------------------------------------------------------------
// Errors

static QString default_description(long n) {
    switch (n) {
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 52: return QStringLiteral("Bad file name or number");
    case 53: return QStringLiteral("File not found");
    case 58: return QStringLiteral("File already exists");
    case 62: return QStringLiteral("Input past end of file");
    case 70: return QStringLiteral("Permission denied");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

VbError::VbError(long n, const QString& desc, const QString& src)
    : std::runtime_error(QStringLiteral("VB error %1: %2")
                             .arg(n)
                             .arg(desc.isEmpty() ? default_description(n) : desc)
                             .toStdString()),
      number(n),
      description(desc.isEmpty() ? default_description(n) : desc),
      source(src) {}

void raise(long number, const QString& description, const QString& source) {
    throw VbError(number, description, source);
}

namespace {
NumberLocale system_number_locale() {
    NumberLocale l;
    const QLocale sys = QLocale::system();
    const QString dp = sys.decimalPoint();
    const QString gs = sys.groupSeparator();
    if (dp.size() == 1) l.decimal = dp[0];
    if (gs.size() == 1) l.group = gs[0];
    l.short_date = sys.dateFormat(QLocale::ShortFormat);
    if (!sys.amText().isEmpty()) l.am_text = sys.amText();
    if (!sys.pmText().isEmpty()) l.pm_text = sys.pmText();
    const QString tf = sys.timeFormat(QLocale::LongFormat);
    for (QChar c : tf)
        if (!c.isLetter() && c != ' ') {
            l.time_separator = c;
            break;
        }
    return l;
}

struct RuntimeState {
    ErrState err;
    NumberLocale locale = system_number_locale();
    uint32_t rnd_seed = 0x50000;
    std::function<void(const char*, const VbError&)> reporter;
};

RuntimeState& state() {
    static RuntimeState s;
    return s;
}

// Tests start from a fixed point locale with ":" as time separator.
GlobalReset g_reset([] {
    auto& s = state();
    s.err.Clear();
    s.locale = NumberLocale{};
    s.rnd_seed = 0x50000;
    s.reporter = nullptr;
});
}  // namespace

ErrState& Err() { return state().err; }

bool Trap(const std::function<void()>& body, const std::function<void()>& handler) {
    Err().Clear();
    if (Resume_Next(body)) return true;
    if (handler) handler();
    Err().Clear();
    return false;
}

bool Resume_Next(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const VbError& e) {
        Err().set(e);
        return false;
    }
}

// Untrapped errors in event handlers: VB would end the program; this one logs and goes on.
void Run_Event(const char* where, const std::function<void()>& body) {
    try {
        body();
    } catch (const VbError& e) {
        Err().set(e);
        if (state().reporter) state().reporter(where, e);
        else qWarning("%s: untrapped error %ld: %s", where, e.number, qPrintable(e.description));
    }
}

void set_untrapped_reporter(std::function<void(const char*, const VbError&)> reporter) {
    state().reporter = std::move(reporter);
}

void check_index(long long index, long long lo, long long hi) {
    if (index < lo || index > hi) raise(9);
}
NumberLocale& user_locale() { return state().locale; }

// ---------------------------------------------------------------------------------------------
// Arithmetic

double round_even(double x) {
    const double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
    return r == 0.0 ? 0.0 : r;
}

static double rounded_in(double x, double lo, double hi) {
    const double r = round_even(x);
    if (!(r >= lo && r <= hi)) raise(6);
    return r;
}

Byte CByte(double x) { return static_cast<Byte>(rounded_in(x, 0, 255)); }
Integer CInt(double x) { return static_cast<Integer>(rounded_in(x, -32768, 32767)); }
Long CLng(double x) { return static_cast<Long>(rounded_in(x, -2147483648.0, 2147483647.0)); }

Single CSng(double x) {
    if (std::isnan(x)) raise(6);
    if (std::fabs(x) > FLT_MAX) {
        // Values that round to FLT_MAX still fit; beyond that the store overflows.
        const float f = static_cast<float>(x);
        if (std::isinf(f)) raise(6);
        return f;
    }
    return static_cast<float>(x);
}

double Int(double x) {
    const double r = std::floor(x);
    return r == 0.0 ? 0.0 : r;
}
double Fix(double x) {
    const double r = std::trunc(x);
    return r == 0.0 ? 0.0 : r;
}

Long Mod(double a, double b) {
    const Long x = CLng(a);
    const Long y = CLng(b);
    if (y == 0) raise(11);
    if (y == -1) return 0;  // also avoids INT_MIN % -1
    return x % y;
}

double Div(double a, double b) {
    if (b == 0.0) raise(a == 0.0 || std::isnan(a) ? 6 : 11);
    const double r = a / b;
    if (std::isinf(r) && !std::isinf(a)) raise(6);
    return r;
}

Long IntDiv(double a, double b) {
    const Long x = CLng(a);
    const Long y = CLng(b);
    if (y == 0) raise(11);
    if (x == INT32_MIN && y == -1) raise(6);
    return x / y;
}

// The 16-bit intermediate overflow of VB's Integer arithmetic applies only where a routine asks
// for it through these two checks; everything else computes in 64-bit or double.
Integer checked_i16(long long v) {
    if (v < -32768 || v > 32767) raise(6);
    return static_cast<Integer>(v);
}
Long checked_i32(long long v) {
    if (v < INT32_MIN || v > INT32_MAX) raise(6);
    return static_cast<Long>(v);
}

// ---------------------------------------------------------------------------------------------
// Text -> number

static bool is_digit(QChar c) { return c >= '0' && c <= '9'; }

static int hex_value(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Val: blanks, tabs and line feeds are ignored wherever they are; then an optional sign,
// digits with one ".", an optional exponent (E or D); or &H / &O whole numbers. Reading stops
// at the first other character. A value beyond the Double range reads as +/-DBL_MAX (Val never
// fails; a later store into a whole type still overflows).
double Val(const QString& s) {
    QString t;
    t.reserve(s.size());
    for (QChar c : s)
        if (c != ' ' && c != '\t' && c != '\n') t.append(c);
    const qsizetype n = t.size();
    qsizetype i = 0;

    if (n >= 2 && t[0] == '&') {
        const QChar k = t[1].toUpper();
        int base = 0;
        qsizetype j = 2;
        if (k == 'H') base = 16;
        else if (k == 'O') base = 8;
        if (base == 0) return 0.0;
        unsigned long long v = 0;
        qsizetype digits = 0;
        for (; j < n; ++j) {
            const int d = hex_value(t[j]);
            if (d < 0 || d >= base) break;
            v = v * base + d;
            ++digits;
            if (v > 0xFFFFFFFFull) return static_cast<double>(v);  // beyond a Long: as read
        }
        if (digits == 0) return 0.0;
        // As VB: a value that fits 16 bits is an Integer, else a Long (both two's complement).
        if (v <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
        return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    }

    std::string num;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') num += '-';
        ++i;
    }
    bool any_digit = false;
    while (i < n && is_digit(t[i])) { num += char(t[i].unicode()); ++i; any_digit = true; }
    if (i < n && t[i] == '.') {
        num += '.';
        ++i;
        while (i < n && is_digit(t[i])) { num += char(t[i].unicode()); ++i; any_digit = true; }
    }
    if (!any_digit) return 0.0;
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        qsizetype j = i + 1;
        std::string ex = "e";
        if (j < n && (t[j] == '+' || t[j] == '-')) { ex += char(t[j].unicode()); ++j; }
        bool exp_digit = false;
        while (j < n && is_digit(t[j])) { ex += char(t[j].unicode()); ++j; exp_digit = true; }
        if (exp_digit) num += ex;
    }
    double v = std::strtod(num.c_str(), nullptr);  // only "C"-form characters reach strtod
    if (std::isinf(v)) v = v > 0 ? DBL_MAX : -DBL_MAX;
    return v == 0.0 ? 0.0 : v;
}

QString ChangeSymbol_First_Comma(const QString& s) {
    QString r = s;
    for (qsizetype i = 0; i < r.size(); ++i)
        if (r[i] == ',' || r[i] == '.') {
            r[i] = '.';
            break;
        }
    return r;
}

double Val_Decimal(const QString& s) { return Val(ChangeSymbol_First_Comma(Trim(s))); }

// Locale-aware text -> number: blanks around, optional sign, digits with at most one locale
// decimal separator, optional exponent (so that the exponent form CStr writes reads back).
// Grouping separators and other characters are refused (error 13).
static double locale_number(const QString& s) {
    const QString t = s.trimmed();
    const QChar dec = user_locale().decimal;
    std::string num;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') num += '-';
        ++i;
    }
    bool any_digit = false;
    while (i < n && is_digit(t[i])) { num += char(t[i].unicode()); ++i; any_digit = true; }
    if (i < n && t[i] == dec) {
        num += '.';
        ++i;
        while (i < n && is_digit(t[i])) { num += char(t[i].unicode()); ++i; any_digit = true; }
    }
    if (!any_digit) raise(13);
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        num += 'e';
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) { num += char(t[i].unicode()); ++i; }
        bool exp_digit = false;
        while (i < n && is_digit(t[i])) { num += char(t[i].unicode()); ++i; exp_digit = true; }
        if (!exp_digit) raise(13);
    }
    if (i != n) raise(13);
    const double v = std::strtod(num.c_str(), nullptr);
    if (std::isinf(v)) raise(6);
    return v == 0.0 ? 0.0 : v;
}

Byte CByte_Text(const QString& s) { return CByte(locale_number(s)); }
Integer CInt_Text(const QString& s) { return CInt(locale_number(s)); }
Long CLng_Text(const QString& s) { return CLng(locale_number(s)); }
double CDbl_Text(const QString& s) { return locale_number(s); }

bool CBool_Text(const QString& s) {
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return locale_number(t) != 0.0;  // VB also reads a number: 0 is False, else True
}

// ---------------------------------------------------------------------------------------------
// Number -> text

static QString general_number(double v, int digits, QChar decimal) {
    if (v == 0.0) return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, v);
    QString r = QString::fromLatin1(buf);
    if (decimal != '.') r.replace('.', decimal);
    return r;
}

QString CStr(long long v) { return QString::number(v); }
QString CStr(int v) { return QString::number(v); }
QString CStr(double v) { return general_number(v, 15, user_locale().decimal); }
QString CStr(float v) { return CStr_Single(v); }
QString CStr_Single(float v) { return general_number(v, 7, user_locale().decimal); }
QString CStr_Bool(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

// Str: "." always, a blank in place of the sign of a non-negative value, and (as VB) no
// leading zero before the point of a value between -1 and 1 (" .55", "-.5").
static QString str_form(double v, int digits) {
    QString r = general_number(v, digits, '.');
    if (r.startsWith(QLatin1String("0."))) r.remove(0, 1);
    else if (r.startsWith(QLatin1String("-0."))) r.remove(1, 1);
    return r.startsWith('-') ? r : QLatin1Char(' ') + r;
}
QString Str(double v) { return str_form(v, 7); }
QString Str(float v) { return str_form(v, 7); }
QString Str_Double(double v) { return str_form(v, 15); }
QString Str_Long(long long v) { return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v); }

// Format with a numeric pattern "[#0]*(.[#0]*)?"; other characters of the pattern are written
// as they stand before and after the digits. The value is first written with `sig`
// significant digits (its own precision), then rounded half away from zero on those digits.
static QString format_number(double v, int sig, const QString& pattern) {
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (pattern[i] == '#' || pattern[i] == '0' || pattern[i] == '.') {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0) return pattern;
    const QString core = pattern.mid(first, last - first + 1);
    const qsizetype dot = core.indexOf('.');
    const QString ipat = dot < 0 ? core : core.left(dot);
    const QString fpat = dot < 0 ? QString() : core.mid(dot + 1);
    const size_t int_min = ipat.count('0');
    const size_t frac_max = fpat.count('0') + fpat.count('#');
    const size_t frac_min = fpat.lastIndexOf('0') + 1;  // "0" places up to the last one

    // |v| = 0.D1D2D3... x 10^exp10 with `sig` significant digits D.
    std::string ip, fp;  // integer and fraction digits
    const double a = std::fabs(v);
    if (a != 0.0 && std::isfinite(a)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", sig - 1, a);
        std::string d;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') d += *p;
        const int exp10 = std::atoi(p + 1) + 1;
        if (exp10 <= 0) {
            fp = std::string(-exp10, '0') + d;
        } else if (exp10 >= static_cast<int>(d.size())) {
            ip = d + std::string(exp10 - d.size(), '0');
        } else {
            ip = d.substr(0, exp10);
            fp = d.substr(exp10);
        }
    }
    if (fp.size() > frac_max) {
        const bool up = fp[frac_max] >= '5';
        fp.resize(frac_max);
        if (up) {
            std::string all = ip + fp;
            int k = static_cast<int>(all.size()) - 1;
            while (k >= 0 && all[k] == '9') all[k--] = '0';
            if (k >= 0) ++all[k];
            else all.insert(all.begin(), '1');
            ip = all.substr(0, all.size() - fp.size());
            fp = all.substr(all.size() - fp.size());
        }
    }
    while (fp.size() > frac_min && fp.back() == '0') fp.pop_back();
    if (fp.size() < frac_min) fp.append(frac_min - fp.size(), '0');
    ip.erase(0, std::min(ip.find_first_not_of('0'), ip.size()));
    if (ip.size() < int_min) ip.insert(0, int_min - ip.size(), '0');

    // "#" places write no leading zero, so 0 with "###.00" is ".00" as with every "#." pattern.
    // A value that rounds to zero is written without "-" (no "-0.0" on a display).
    const bool zero = ip.find_first_not_of('0') == std::string::npos &&
                      fp.find_first_not_of('0') == std::string::npos;
    QString out = pattern.left(first);
    if (v < 0 && !zero) out += '-';
    out += QString::fromLatin1(ip.c_str());
    if (dot >= 0) out += user_locale().decimal;
    out += QString::fromLatin1(fp.c_str());
    out += pattern.mid(last + 1);
    return out;
}

QString Format(double v, const QString& pattern) { return format_number(v, 15, pattern); }
QString Format(float v, const QString& pattern) { return format_number(v, 7, pattern); }

// ---------------------------------------------------------------------------------------------
// Strings

QString Trim(const QString& s) { return LTrim(RTrim(s)); }
QString LTrim(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.mid(i);
}
QString RTrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.left(n);
}
QString Left(const QString& s, long n) {
    if (n < 0) raise(5);
    return s.left(n);
}
QString Right(const QString& s, long n) {
    if (n < 0) raise(5);
    return n >= s.size() ? s : s.right(n);
}
QString Mid(const QString& s, long start, long len) {
    if (start <= 0 || len < -1) raise(5);
    if (start > s.size()) return {};
    return len < 0 ? s.mid(start - 1) : s.mid(start - 1, len);
}

static char16_t fold_upper(char16_t u) {
    if (u >= 'a' && u <= 'z') return u - 32;
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return u - 32;
    switch (u) {
    case 0x0161: return 0x0160;  // š
    case 0x0153: return 0x0152;  // œ
    case 0x017E: return 0x017D;  // ž
    case 0x00FF: return 0x0178;  // ÿ
    default: return u;
    }
}
static char16_t fold_lower(char16_t u) {
    if (u >= 'A' && u <= 'Z') return u + 32;
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return u + 32;
    switch (u) {
    case 0x0160: return 0x0161;
    case 0x0152: return 0x0153;
    case 0x017D: return 0x017E;
    case 0x0178: return 0x00FF;
    default: return u;
    }
}

QString UCase(const QString& s) {
    QString r = s;
    for (auto& c : r) c = QChar(fold_upper(c.unicode()));
    return r;
}
QString LCase(const QString& s) {
    QString r = s;
    for (auto& c : r) c = QChar(fold_lower(c.unicode()));
    return r;
}
bool StrEqualNoCase(const QString& a, const QString& b) {
    return a.size() == b.size() && UCase(a) == UCase(b);
}

long InStr(const QString& s, const QString& find, long start, bool ignore_case) {
    if (start <= 0) raise(5);
    if (start > s.size()) return 0;
    if (find.isEmpty()) return start;
    const QString hay = ignore_case ? UCase(s) : s;
    const QString needle = ignore_case ? UCase(find) : find;
    return static_cast<long>(hay.indexOf(needle, start - 1)) + 1;
}

long InStrRev(const QString& s, const QString& find, bool ignore_case) {
    if (find.isEmpty()) return static_cast<long>(s.size());
    const QString hay = ignore_case ? UCase(s) : s;
    const QString needle = ignore_case ? UCase(find) : find;
    return static_cast<long>(hay.lastIndexOf(needle)) + 1;
}

QStringList Split(const QString& s, const QString& sep) {
    if (s.isEmpty()) return {};
    if (sep.isEmpty()) return {s};
    return s.split(sep, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString Space(long n) { return String(n, ' '); }
QString String(long n, QChar c) {
    if (n < 0) raise(5);
    return QString(n, c);
}

int Asc(const QString& s) {
    if (s.isEmpty()) raise(5);
    return static_cast<unsigned char>(textcodec::to_ansi(s.left(1)).at(0));
}
QString Chr(int code) {
    if (code < 0 || code > 255) raise(5);
    return textcodec::from_ansi(QByteArray(1, static_cast<char>(code)));
}


// VB's generator: a 24-bit linear congruential sequence from a fixed start (nothing reseeds
// it unless asked). x > 0 draws the next number, x == 0 repeats the last one drawn, x < 0
// seeds from the argument's bits and draws.
float Rnd(float x) {
    auto& seed = state().rnd_seed;
    if (x < 0.0f) {
        uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        seed = (bits + (bits >> 24)) & 0xFFFFFFu;
    }
    if (x != 0.0f) seed = (seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<float>(seed) / 16777216.0f;
}

}  // namespace vb
