/*
 * Turns the lines of idle files into readings, sums and messages, and adds new lines to them.
 * Naming, type detection and line splitting are handed to idle_file; the routines here choose the
 * line policy and decide what a refused line means. A caller needs the file's type first, since it
 * selects the policy under which the lines are read. Names depend on the shared data folder and
 * current client, and the line check leaves its code in Message_Status.
 */
#include "idle_data/modDataProcess.h"

#include "texts/parameter_words.h"

#include "idle_data/idle_line.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_values.h"
#include "shell/vehicle_text.h"
#include "texts/parameter_words.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>

int16_t Idle_File_Error = 0;
int16_t Idle_File_Type = 0;

// A global added to this file needs its line here too, or a reset would leave a former file's
// value in it.
static const GlobalReset reset_idle_file_globals([] {
    Idle_File_Error = 0;
    Idle_File_Type = 0;
});

namespace modDataProcess {

namespace {

// The folder of the idle files (the local data folder until the program has set it).
QString data_folder() { return Data_Folder.isEmpty() ? paths::sub_folder(QStringLiteral("Data")) : Data_Folder; }

}  // namespace

QString Idle_Export_Header() { return idle_file::Record_Header(); }

QString Idle_Table_Header() { return idle_file::Table_Header(); }

// The client code is read at the moment of the call, so the same vehicle gives another path once
// the current client changes.
QString Idle_File_Name(const QString& vehicle) { return idle_file::File_Name(data_folder(), Current_Client.Client_Code, vehicle); }

uint8_t Idle_File_Type(const QString& path, int16_t& error) { return idle_file::File_Type(path, error); }

// The strict form for callers that want plain fields: vehicle at 0, date at 1, the five counters
// at 2 to 6. The header line is not treated apart, so callers start after it.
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

File_Readings Read_File_Readings(const QStringList& lines, const idle_file::Line_Policy& policy) {
    File_Readings out;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QString& line = lines.at(k);
        const int number = static_cast<int>(std::min<qsizetype>(k + 1, INT_MAX));
        if (vb::Trim(line).isEmpty()) continue;
        idle_file::Reading r = idle_file::Read_Line(line, policy);
        if (r.Accepted)
            out.Readings.push_back({number, line, std::move(r.Fields)});
        else
            out.Unreadable.push_back({number, line});
    }
    return out;
}

// An unknown type gives the same empty result as a file without data lines, so the caller must
// check the type itself to tell them apart.
File_Readings Read_File_Readings(const QStringList& lines, uint8_t type) {
    if (type == Table_File) return Read_File_Readings(lines, idle_file::policy::Table_File);
    if (type == Record_File) return Read_File_Readings(lines, idle_file::policy::Record_File);
    return {};
}

std::optional<File_Readings> Read_File_Readings(const QString& path, uint8_t type) {
    const auto lines = textfile::read_lines(path);
    // No value means the file could not be read; a file that was read but holds no reading gives
    // an empty record instead.
    if (!lines) return std::nullopt;
    return Read_File_Readings(*lines, type);
}

QString Vehicle_Named(const QString& line, uint8_t type) {
    if (type != Table_File && type != Record_File) return {};
    // A table line is trimmed before it is split, a record line is split as it stands.
    const QStringList parts =
        idle_file::Split(type == Table_File ? vb::Trim(line) : line, type == Table_File ? idle_file::Form::Table : idle_file::Form::Record);
    if (parts.isEmpty()) return {};
    const QString vehicle = vb::Trim(parts.first());
    // Without the date test, a line that lost its vehicle column could pass its date off as a
    // vehicle.
    if (vehicle.isEmpty() || !vehicle_text::Is_Valid_Vehicle_Number(vehicle) || Normalised_Date(vehicle)) return {};
    return vehicle;
}

Message_Info File_Message(int number, const QString& path, int language) {
    Message_Info m = modErrInfo::Message_For(number, language);
    m.Prompt = QFileInfo(path).fileName() + QStringLiteral("\r\n") + m.Prompt;
    return m;
}

QString Line_Numbers_Text(const std::vector<Unreadable_Line>& lines, bool french) {
    constexpr int Listed = 12;
    QStringList numbers;
    for (const Unreadable_Line& l : lines) numbers << QString::number(l.Line);
    return texts::Names_In_Line_With_More(numbers, Listed, french);
}

// Builds the whole new content in memory, then writes it in one go. Existing lines are carried
// over as raw bytes, so even those no reader accepts stay as they were; the first line alone is
// decoded, to see whether it is blank.
bool Append_Idle_Line(const QString& path, const QString& header, const QString& line) {
    if (path.isEmpty()) return false;
    // Far above any real idle file (a reading a day for decades); a file past it is refused
    // rather than loaded whole.
    constexpr qint64 Idle_File_Max_Bytes = 16 * 1024 * 1024;
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        const auto old = textfile::read_bytes(path, Idle_File_Max_Bytes);
        // Going on with empty bytes here would replace a file that could not be read by a header
        // and one line.
        if (!old) return false;
        bytes = *old;
    }
    // A byte-order mark at the start (an editor's "UTF-8 with BOM") stays, but counts as no text.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Finds the end of the first line, which is the end of the data when there is no line break.
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    if (bytes.mid(start).trimmed().isEmpty()) {
        // Nothing in the file yet: it starts with its header.
        bytes = textcodec::to_ansi(header) + "\r\n";
    } else if (vb::Trim(textcodec::from_ansi(bytes.mid(start, end - start))).isEmpty()) {
        return false;  // text under a blank first line: no idle file to add to
    } else if (!bytes.endsWith('\n') && !bytes.endsWith('\r')) {
        bytes += "\r\n";  // a last line without its line end keeps its own line
    }
    // The content now ends with a line end in each case that gets here: "H\r\nA" became
    // "H\r\nA\r\n", so the new line cannot run into the last one.
    bytes += textcodec::to_ansi(line) + "\r\n";
    QDir().mkpath(QFileInfo(path).absolutePath());
    return textfile::write_bytes(path, bytes);
}

// Adds up each counter over the accepted lines; refused lines count for nothing. The vehicle and
// date are overwritten at each reading, so those of the last accepted one remain.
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
            // Keeps the first accepted reading, wherever it stands in the file, in case it must be
            // taken off again below.
            if (!any) first[c] = s;
        }
        t.Vehicle = (*f)[0];
        t.Last_Date = (*f)[1];
        any = true;
    }
    if (!any) return std::nullopt;
    // The first reading is then the installation line, not idle time to count. Readings of 100, 40
    // and 60 seconds sum to 200 and leave 100; a lone reading leaves 0.
    if (modKestrelOn::Is_Valid_Year(install_date) == vb::False)
        for (size_t c = 0; c < 5; ++c) t.Seconds[c] -= first[c];
    return t;
}

QString Record_Date_Field(const QString& line) {
    const idle_file::Reading r = idle_file::Read_Line(line, idle_file::policy::Record_Date);
    return r.Accepted ? r.Fields.Acquisition_Date : QString();
}

int16_t Check_Idle_File_Lines(const QString& path) {
    vb::Integer count = 0, code = 0;
    (void)FileFolderProcess().LastDataLineString(path, count, code);
    // A count of 1 is the header alone. A code already set by the read is kept, as it tells more
    // than the missing data. The status is written even when the code is 0, which clears an
    // earlier one.
    if (code == 0 && count <= 1) code = Code_No_Data;
    Message_Status.Code = code;
    return code;
}

QString Export_Workbook_Name(const QString& path) {
    // Just the last suffix is dropped, so dots within the name survive: "A.B.idl" becomes
    // "A.B.xlsx".
    return QDir(paths::sub_folder(QStringLiteral("ExportData"))).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".xlsx"));
}

QString Backup_Folder() { return paths::sub_folder(QStringLiteral("Databackup")); }

}  // namespace modDataProcess
