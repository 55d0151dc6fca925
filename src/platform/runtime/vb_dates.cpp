// VB's dates and times: the clock (replaceable in tests), date texts in VB's patterns, date
// parsing in the user's short date form, and date arithmetic.
#include "platform/runtime/vb.h"

#include "platform/globals.h"

#include <QDateTime>
#include <optional>

namespace vb {

namespace {
// The moment Now gives while a test has fixed it.
std::optional<DateTime>& fixed_now() {
    // A function-local static is built on first use, so it exists even if code run during static
    // initialisation asks for it first.
    static std::optional<DateTime> fixed;
    return fixed;
}
// Once this has run, Now reads the system clock again.
GlobalReset g_reset_now([] { fixed_now().reset(); });
}  // namespace

// ---------------------------------------------------------------------------------------------
// Dates and times

void set_now_for_tests(const DateTime* fixed) {
    // The moment is copied, so the caller's object need not outlive the call; null gives the clock
    // back.
    if (fixed) fixed_now() = *fixed;
    else fixed_now().reset();
}

// Local time. Date and time are taken from one reading, as two readings around midnight could pair
// the old day with the new time.
DateTime Now() {
    if (fixed_now()) return *fixed_now();
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return DateTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

// Pads to at least two digits: 7 gives "07".
static QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Walks the pattern in runs of one repeated letter, ignoring case, and writes one field per run.
// The run's length picks the padded or the plain form: on 5 March "dd" gives "05" and "d" gives
// "5".
QString Format_Date(const DateTime& d, const QString& pattern) {
    QString out;
    const QString p = pattern;
    // Tells the two meanings of "m" apart. In "yyyy-mm-dd hh:mm:ss" the first "mm" finds it false
    // and gives the month, the second follows "hh:" and gives the minute.
    bool after_hour = false;
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i].toLower();
        qsizetype run = 1;
        while (i + run < p.size() && p[i + run].toLower() == c) ++run;
        if (c == 'y') {
            // Three or more letters give the four-digit year, one or two the last two digits: 2024
            // becomes "24".
            out += run >= 3 ? QStringLiteral("%1").arg(d.year, 4, 10, QLatin1Char('0'))
                            : two(d.year % 100);
        } else if (c == 'm') {
            const int v = after_hour ? d.minute : d.month;
            out += run >= 2 ? two(v) : QString::number(v);
        } else if (c == 'n') {
            out += run >= 2 ? two(d.minute) : QString::number(d.minute);
        } else if (c == 'd') {
            out += run >= 2 ? two(d.day) : QString::number(d.day);
        } else if (c == 'h') {
            out += run >= 2 ? two(d.hour) : QString::number(d.hour);
            after_hour = true;
            // Skips the reset at the end of the loop, which would clear the flag just set, since
            // "h" is neither ":" nor a blank.
            i += run;
            continue;
        } else if (c == 's') {
            out += run >= 2 ? two(d.second) : QString::number(d.second);
        } else if (c == ':') {
            out += QString(run, user_locale().time_separator);
        } else {
            // Copied from the pattern, not from the lower-cased letter, so literal text keeps its
            // case.
            out += p.mid(i, run);
        }
        // Only ":" and blanks may stand between the hour and its minutes. With "hh-mm" the "-"
        // clears the flag and "mm" is the month.
        if (c != ':' && c != ' ') after_hour = false;
        i += run;
    }
    return out;
}

// 2000 is a leap year, 1900 is not.
static bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, because it indexes the table unchecked.
static int days_in_month(int y, int m) {
    static const int k[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : k[m - 1];
}

namespace {

// The order of day, month and year in the user's short date form ("dmy", "mdy", "ymd"), and
// its separator; empty order when the form gives none.
struct Short_Date_Form {
    QString order;
    QChar separator;
};

// Takes the letters in order of first appearance: "dd.MM.yyyy" gives "dmy" and the separator ".".
Short_Date_Form short_date_form() {
    Short_Date_Form f;
    for (QChar c : user_locale().short_date) {
        const QChar k = c == 'M' ? QChar('m') : c.toLower();
        if ((k == 'd' || k == 'm' || k == 'y') && !f.order.contains(k)) f.order += k;
        else if (!c.isLetter() && !c.isSpace() && f.separator.isNull()) f.separator = c;
    }
    // With a field missing the order is useless and is dropped, but the separator stays, so a
    // year-first text may still use it.
    if (f.order.size() != 3) f.order.clear();
    return f;
}

// Reads one blank-free piece as a date: "yyyy-mm-dd" / "yyyy/mm/dd", or the user's short date.
bool read_date_piece(const QString& p, int& year, int& month, int& day) {
    const Short_Date_Form form = short_date_form();
    QChar sep;
    for (QChar c : p) {
        if (c.isDigit()) continue;
        if (!sep.isNull() && c != sep) return false;  // one separator throughout
        sep = c;
    }
    // No separator at all means a plain number or an empty piece, which is no date.
    if (sep.isNull() || !(sep == '-' || sep == '/' || sep == form.separator)) return false;
    const QStringList f = p.split(sep);
    if (f.size() != 3) return false;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        // At most four digits per field also keeps the conversion far from overflow.
        if (f[i].isEmpty() || f[i].size() > 4) return false;
        v[i] = f[i].toInt();
    }
    QString order = QStringLiteral("ymd");
    // A four-digit first field means year, month, day whatever the user's form is. Otherwise the
    // form decides: "05/03/2024" is 5 March under "dmy" and 3 May under "mdy".
    if (f[0].size() != 4) {
        if (form.order.isEmpty()) return false;
        order = form.order;
    }
    int year_digits = 0;
    for (int i = 0; i < 3; ++i) {
        if (order[i] == 'y') {
            year = v[i];
            year_digits = int(f[i].size());
        } else if (order[i] == 'm') {
            if (f[i].size() > 2) return false;
            month = v[i];
        } else {
            if (f[i].size() > 2) return false;
            day = v[i];
        }
    }
    // Three-digit years are refused. One or two digits are put in 1930 to 2029: "29" gives 2029,
    // "30" gives 1930.
    if (year_digits == 3) return false;
    if (year_digits <= 2) year += year < 30 ? 2000 : 1900;
    // The month range has to be tested before days_in_month is called. The outputs are already
    // written when this fails, so a caller may use them only on true.
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= days_in_month(year, month);
}

// The English markers are accepted beside the user's own texts; pm is set only when true is
// returned.
bool is_am_pm(const QString& p, bool& pm) {
    const QString u = p.toUpper();
    if (u == QLatin1String("AM") || u == user_locale().am_text.toUpper()) {
        pm = false;
        return true;
    }
    if (u == QLatin1String("PM") || u == user_locale().pm_text.toUpper()) {
        pm = true;
        return true;
    }
    return false;
}

}  // namespace

// Each blank-separated piece must be the one date or the one time, in either order; a second date
// or a stray word refuses the whole text. Results gather in r and reach out only at the end.
bool Parse_Date(const QString& s, DateTime& out) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return false;
    DateTime r{1899, 12, 30, 0, 0, 0, 0};
    QStringList parts = t.split(' ', Qt::SkipEmptyParts);
    bool have_date = false, have_time = false;
    for (int k = 0; k < parts.size(); ++k) {
        const QString p = parts[k];
        int y = 0, m = 0, d = 0;
        // The date is tried first, so where "." separates both dates and times, "05.03.2024" is
        // not taken for a time.
        if (!have_date && read_date_piece(p, y, m, d)) {
            r.year = y, r.month = m, r.day = d;
            have_date = true;
        } else if (!have_time && (p.contains(':') || p.contains(user_locale().time_separator))) {
            QString q = p;
            q.replace(user_locale().time_separator, ':');
            const QStringList f = q.split(':');
            if (f.size() < 2 || f.size() > 3) return false;
            // Seconds stay 0 when only hours and minutes are given.
            int v[3] = {0, 0, 0};
            for (int j = 0; j < f.size(); ++j) {
                bool ok;
                v[j] = f[j].toInt(&ok);
                if (!ok || f[j].isEmpty() || f[j].size() > 2) return false;
            }
            int h = v[0];
            bool pm = false;
            // The marker must be a piece of its own: "3:05 PM" is read, "3:05PM" fails at the
            // minutes field.
            if (k + 1 < parts.size() && is_am_pm(parts[k + 1], pm)) {
                if (h < 1 || h > 12) return false;
                // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
                h = (h % 12) + (pm ? 12 : 0);
                // Steps over the marker, which the loop would otherwise refuse as an unknown
                // piece.
                ++k;
            }
            if (h > 23 || v[1] > 59 || v[2] > 59) return false;
            r.hour = h, r.minute = v[1], r.second = v[2];
            have_time = true;
        } else {
            return false;
        }
    }
    if (!have_date && !have_time) return false;
    out = r;
    return true;
}

// 1970-01-01 is day 0. Years are counted from March, so January and February belong to the year
// before and the leap day falls at the year's end; 146097 is the number of days in 400 years.
static long long day_number(int y, int m, int d) {  // days from civil (proleptic Gregorian)
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool IsDate(const QString& s) {
    DateTime d;
    return Parse_Date(s, d);
}

DateTime CDate(const QString& s) {
    DateTime d;
    if (!Parse_Date(s, d)) raise(13);
    return d;
}

DateTime DateValue(const QString& s) {
    const DateTime d = CDate(s);
    return DateTime{d.year, d.month, d.day, 0, 0, 0, 0};
}

// A text that is not a date (such as the "0000-00-00 00:00:00" of a module never installed)
// passes through unchanged, so nothing shown or saved is lost.
QString Reformat_Date(const QString& s, const QString& pattern) {
    DateTime d;
    // A time alone counts as a date: "10:30" with "yyyy-mm-dd" gives "1899-12-30".
    return Parse_Date(s, d) ? Format_Date(d, pattern) : s;
}

QString General_Date_Text(const DateTime& d) { return Format_Date(d, QStringLiteral("yyyy-mm-dd hh:mm:ss")); }
QString Time_Text(const DateTime& d) { return Format_Date(d, QStringLiteral("hh:mm:ss")); }

// The time of day is ignored: 23:59 to 00:01 the next day is 1.
long DateDiff_Days(const DateTime& a, const DateTime& b) {
    return static_cast<long>(day_number(b.year, b.month, b.day) - day_number(a.year, a.month, a.day));
}
// Counts changes of the clock hour, not full hours: 10:59 to 11:00 is 1.
long DateDiff_Hours(const DateTime& a, const DateTime& b) {
    return DateDiff_Days(a, b) * 24 + (b.hour - a.hour);
}

long long DateDiff_Seconds(const DateTime& a, const DateTime& b) {
    // Widened before multiplying, since long may have 32 bits and 86400 times 24856 days no longer
    // fits. Milliseconds are left out.
    return static_cast<long long>(DateDiff_Days(a, b)) * 86400 + (b.hour - a.hour) * 3600LL +
           (b.minute - a.minute) * 60LL + (b.second - a.second);
}

DateTime DateAdd_Seconds(const DateTime& d, long long seconds) {
    long long t = day_number(d.year, d.month, d.day) * 86400 + d.hour * 3600LL + d.minute * 60LL +
                  d.second + seconds;
    // Rounds down for moments before 1970 too: t = -1 gives day -1 and rest 86399, which is
    // 23:59:59 on 1969-12-31.
    long long days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    long long rest = t - days * 86400;
    // civil from days
    days += 719468;
    // Undoes day_number, so both must keep the same March-based year and the same offset.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
    // next calendar year.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    return DateTime{year, month, day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                    static_cast<int>(rest % 60), d.msec};
}

// Goes through Now, so a fixed moment governs it too. From 65536 seconds (18:12:16) on,
// neighbouring Single values lie 1/128 second apart, so milliseconds come out rounded.
float Timer() {
    const DateTime n = Now();
    return static_cast<float>(n.hour * 3600 + n.minute * 60 + n.second) +
           static_cast<float>(n.msec) / 1000.0f;
}

}  // namespace vb
