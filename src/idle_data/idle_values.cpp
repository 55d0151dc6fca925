#include "idle_data/idle_values.h"

#include "platform/runtime/vb.h"

namespace modDataProcess {

namespace {

const QString Date_Pattern = QStringLiteral("yyyy-mm-dd hh:mm:ss");

// The text between the blanks around it (the blanks VB's Trim removes).
QStringView trimmed_blanks(const QString& text) {
    QStringView v(text);
    qsizetype from = 0, to = v.size();
    while (from < to && v[from] == QLatin1Char(' ')) ++from;
    while (to > from && v[to - 1] == QLatin1Char(' ')) --to;
    return v.sliced(from, to - from);
}

// The value of `count` decimal digits from `at`, or -1 when one of them is no digit 0-9.
int digits_value(QStringView v, qsizetype at, qsizetype count) {
    int n = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = v[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

bool is_leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A date already written "yyyy-mm-dd hh:mm:ss" (year 1000 or later), as every idle file line
// holds it: the general date reader would give the same text back.
bool is_canonical_date(QStringView v, int* y = nullptr, int* mo = nullptr, int* dd = nullptr) {
    if (v.size() != 19 || v[4] != u'-' || v[7] != u'-' || v[10] != u' ' || v[13] != u':' || v[16] != u':')
        return false;
    const int year = digits_value(v, 0, 4), month = digits_value(v, 5, 2), day = digits_value(v, 8, 2);
    const int hour = digits_value(v, 11, 2), minute = digits_value(v, 14, 2), second = digits_value(v, 17, 2);
    if (year < 1000 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return false;
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = days[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0);
    if (day > last) return false;
    if (y) *y = year;
    if (mo) *mo = month;
    if (dd) *dd = day;
    return true;
}

// The fields of a counter text "DDD:HH:MM:SS": false when the text is no counter text.
bool counter_fields(const QString& text, QStringView& days, int& hours, int& minutes, int& seconds) {
    const QStringView v = trimmed_blanks(text);
    // DDD...:HH:MM:SS: the last nine characters hold the three two-digit fields.
    if (v.size() < 12) return false;
    const qsizetype d = v.size() - 9;
    if (v[d] != u':' || v[d + 3] != u':' || v[d + 6] != u':') return false;
    hours = digits_value(v, d + 1, 2);
    minutes = digits_value(v, d + 4, 2);
    seconds = digits_value(v, d + 7, 2);
    days = v.first(d);
    for (const QChar c : days)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60 && seconds >= 0 && seconds < 60;
}

}  // namespace

std::optional<QDate> Canonical_Date(const QString& text) {
    int y = 0, m = 0, d = 0;
    if (!is_canonical_date(trimmed_blanks(text), &y, &m, &d)) return std::nullopt;
    return QDate(y, m, d);
}

std::optional<QString> Normalised_Date(const QString& text) {
    const QStringView v = trimmed_blanks(text);
    if (is_canonical_date(v) && !v.startsWith(u"1899-12-30")) return v.toString();
    vb::DateTime d;
    if (!vb::Parse_Date(vb::Trim(text), d)) return std::nullopt;
    // A text that holds a time only reads as day zero: no reading date.
    if (d.year == 1899 && d.month == 12 && d.day == 30) return std::nullopt;
    return vb::Format_Date(d, Date_Pattern);
}

bool Is_Counter_Text(const QString& text) {
    QStringView days;
    int h = 0, m = 0, s = 0;
    return counter_fields(text, days, h, m, s);
}

double Counter_Seconds(const QString& text) {
    QStringView days;
    int h = 0, m = 0, s = 0;
    if (!counter_fields(text, days, h, m, s)) return 0;
    // Up to 15 digits the day count is exact as a whole number; longer ones are read as the
    // decimal text they are.
    double d = 0;
    if (days.size() <= 15) {
        long long n = 0;
        for (const QChar c : days) n = n * 10 + (c.unicode() - u'0');
        d = static_cast<double>(n);
    } else {
        d = days.toDouble();
    }
    return d * 86400.0 + h * 3600.0 + m * 60.0 + s;
}

}  // namespace modDataProcess
