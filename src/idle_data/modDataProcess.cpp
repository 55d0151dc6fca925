#include "idle_data/modDataProcess.h"

#include "idle_data/idle_line.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "link/clsDULoad.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int16_t Idle_File_Error = 0;
int16_t Idle_File_Type = 0;

static const GlobalReset reset_idle_file_globals([] {
    Idle_File_Error = 0;
    Idle_File_Type = 0;
});

namespace modDataProcess {

namespace {

const QString Date_Pattern = QStringLiteral("yyyy-mm-dd hh:mm:ss");

// The folder of the idle files (the local data folder until the program has set it).
QString data_folder() { return Data_Folder.isEmpty() ? paths::sub_folder(QStringLiteral("Data")) : Data_Folder; }

bool move_file(const QString& from, const QString& to) { return textfile::move_file(from, to); }

}  // namespace

QString Idle_Export_Header() { return idle_file::Record_Header(); }

QString Idle_Table_Header() { return idle_file::Table_Header(); }

QString Idle_File_Name(const QString& vehicle) { return idle_file::File_Name(data_folder(), Current_Client.Client_Code, vehicle); }

uint8_t Idle_File_Type(const QString& path, int16_t& error) { return idle_file::File_Type(path, error); }

namespace {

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

std::optional<std::array<QString, 7>> Parse_Table_Line(const QString& line) {
    const idle_file::Reading r = idle_file::Read_Line(line, idle_file::policy::Table_File);
    if (!r.Accepted) return std::nullopt;
    std::array<QString, 7> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = r.Values[static_cast<qsizetype>(i)];
    return out;
}

std::optional<std::array<QString, 9>> Parse_Record_Line(const QString& line) {
    const idle_file::Reading r = idle_file::Read_Line(line, idle_file::policy::Record_File);
    if (!r.Accepted) return std::nullopt;
    std::array<QString, 9> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = r.Values[static_cast<qsizetype>(i)];
    return out;
}

bool Append_Idle_Line(const QString& path, const QString& header, const QString& line) {
    if (path.isEmpty()) return false;
    // Far above any real idle file (a reading a day for decades); a file past it is refused
    // rather than loaded whole.
    constexpr qint64 Idle_File_Max_Bytes = 16 * 1024 * 1024;
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        const auto old = textfile::read_bytes(path, Idle_File_Max_Bytes);
        if (!old) return false;
        bytes = *old;
    }
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    if (bytes.trimmed().isEmpty()) {
        // Nothing in the file yet: it starts with its header.
        bytes = textcodec::to_ansi(header) + "\r\n";
    } else if (vb::Trim(textcodec::from_ansi(bytes.left(end))).isEmpty()) {
        return false;  // text under a blank first line: no idle file to add to
    } else if (!bytes.endsWith('\n') && !bytes.endsWith('\r')) {
        bytes += "\r\n";  // a last line without its line end keeps its own line
    }
    bytes += textcodec::to_ansi(line) + "\r\n";
    QDir().mkpath(QFileInfo(path).absolutePath());
    return textfile::write_bytes(path, bytes);
}

std::optional<Table_Totals> Sum_Table_File(const QString& path, const QString& install_date) {
    const auto lines = textfile::read_lines(path);
    if (!lines || lines->size() < 2) return std::nullopt;
    Table_Totals t;
    std::array<double, 5> first{};
    bool any = false;
    for (qsizetype k = 1; k < lines->size(); ++k) {
        const auto f = Parse_Table_Line(lines->at(k));
        if (!f) continue;
        for (size_t c = 0; c < 5; ++c) {
            const double s = Counter_Seconds((*f)[c + 2]);
            t.Seconds[c] += s;
            if (!any) first[c] = s;
        }
        t.Vehicle = (*f)[0];
        t.Last_Date = (*f)[1];
        any = true;
    }
    if (!any) return std::nullopt;
    if (modKestrelOn::Is_Valid_Year(install_date) == vb::False)
        for (size_t c = 0; c < 5; ++c) t.Seconds[c] -= first[c];
    return t;
}

int16_t Rewrite_Idle_File_After_Reset(const QString& path, const QString& install_date, const QString& version) {
    const auto totals = Sum_Table_File(path, install_date);
    if (!totals) return Code_No_Data;
    Idle_Reading r;
    r.Vehicle = totals->Vehicle;
    r.Install_Date = install_date;
    r.Acquisition_Date = totals->Last_Date;
    for (size_t c = 0; c < 5; ++c) r.Counters[c] = Tools().SecondsToDate_V2(totals->Seconds[c]);
    r.Version = vb::Trim(version);

    const QDir backup(Backup_Folder());
    QDir().mkpath(backup.path());
    const QString base = QFileInfo(path).completeBaseName();
    const QString tmp = backup.filePath(base + QStringLiteral(".tmp"));
    const QString id0 = backup.filePath(base + QStringLiteral(".id0"));
    if (!textfile::write_lines(tmp, {idle_file::Record_Header(), idle_file::Record_Line(r)})) return 65;
    if (QFileInfo::exists(id0) && !QFile::remove(id0)) {
        QFile::remove(tmp);
        return 65;
    }
    if (!move_file(path, id0)) {
        QFile::remove(tmp);
        return 65;
    }
    if (!move_file(tmp, path)) {
        move_file(id0, path);  // the table file goes back where it was
        QFile::remove(tmp);
        return 65;
    }
    // The module counts on from the totals, so the new file's later lines stay cumulative.
    DULoad().Let_All_Idle_Counters(totals->Seconds);
    // The counters now start from the file's totals: nothing read earlier is left in them.
    if (!Write_Unreset_Entries(path, {}))
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Rewrite_Idle_File_After_Reset: ") + Unreset_File_Name(path));
    return 0;
}

QString Record_Date_Field(const QString& line) {
    const idle_file::Reading r = idle_file::Read_Line(line, idle_file::policy::Record_Date);
    return r.Accepted ? r.Fields.Acquisition_Date : QString();
}

int16_t Check_Idle_File_Lines(const QString& path) {
    vb::Integer count = 0, code = 0;
    (void)FileFolderProcess().LastDataLineString(path, count, code);
    if (code == 0 && count <= 1) code = Code_No_Data;
    Message_Status.Code = code;
    return code;
}

QString Export_Workbook_Name(const QString& path) {
    return QDir(paths::sub_folder(QStringLiteral("ExportData"))).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".xlsx"));
}

QString Backup_Folder() { return paths::sub_folder(QStringLiteral("Databackup")); }

}  // namespace modDataProcess
