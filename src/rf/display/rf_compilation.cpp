// The fleet compilation file "KRX_rfcomp.tmp": one record per idle file, written before the
// fleet workbook is made (the RF display's compilation commands). Below the display window.
#include "rf/display/modRFShow.h"

#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/compiled_vehicle.h"
#include "idle_data/idle_file.h"
#include "idle_data/modDataProcess.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/rf_idle_data.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_values.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <optional>

namespace modRFProcess {

using idle_file::Compiled_Vehicle;

namespace {

// A counter in whole hours, halves to the even number.
int64_t whole_hours(double hours) { return static_cast<int64_t>(std::nearbyint(hours)); }

double counter_hours(const QString& text) { return Tools().Convert_IDLE_Time_To_Hours(text); }

// The lines of an idle file, read once, and the code the idle file checks give it: 82 missing,
// 102 empty, a blank first line or no line after the header.
std::optional<QStringList> Idle_File_Lines(const QString& file, int16_t& code) {
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists() || info.isDir()) {
        code = modDataProcess::Code_Missing;
        return std::nullopt;
    }
    std::optional<QStringList> lines = textfile::read_lines(file);
    if (!lines) {
        code = modDataProcess::Code_Missing;
        return std::nullopt;
    }
    const bool blank_first = lines->isEmpty() || lines->first().count(QLatin1Char(' ')) == lines->first().size();
    if (blank_first || lines->size() < 2) {
        code = modDataProcess::Code_No_Data;
        return std::nullopt;
    }
    return lines;
}

}  // namespace

QString Compilation_Header() { return idle_file::Record_Header(); }

int32_t Hours_Between(const QString& from, const QString& to) {
    vb::DateTime a, b;
    if (!vb::Parse_Date(from, a) || !vb::Parse_Date(to, b)) return 0;
    return static_cast<int32_t>(vb::DateDiff_Hours(a, b));
}

std::optional<Compiled_Vehicle> Compile_Idle_File_Record(const QString& file, int16_t& code) {
    code = 0;
    const std::optional<QStringList> lines = Idle_File_Lines(file, code);
    if (!lines) return std::nullopt;
    if (idle_file::Header_Type(lines->first()) != modDataProcess::Record_File) {
        code = 1;
        return std::nullopt;
    }
    // The first and last readings: blank lines and lines that hold no reading are passed over
    // (they stay in the file; the idle data window names them).
    const modDataProcess::File_Readings read = modDataProcess::Read_File_Readings(*lines, modDataProcess::Record_File);
    if (read.Readings.empty()) {
        code = 1;  // no line is a reading
        return std::nullopt;
    }
    const RF_Idle_Data last = RF_IDLE_DATA_Input(vb::Trim(read.Readings.back().Text));
    if (last.Vehicle.isEmpty()) {
        code = 1;
        return std::nullopt;
    }
    Compiled_Vehicle v;
    v.Vehicle = last.Vehicle;
    v.Last_Date = last.Acquisition_Date;
    v.Version = last.Version;
    if (modKestrelOn::Is_Valid_Year(last.Install_Date) != vb::False) {
        // The module counts from its installation: the last reading is the period's.
        v.First_Date = last.Install_Date;
        for (int k = 0; k < 5; ++k) v.Counters[k] = whole_hours(counter_hours(last.Counters[k]));
    } else {
        if (read.Readings.size() == 1) {
            code = 3;  // one reading and no installation date: no period
            return std::nullopt;
        }
        const RF_Idle_Data first = RF_IDLE_DATA_Input(vb::Trim(read.Readings.front().Text));
        if (first.Vehicle.isEmpty()) {
            code = 1;
            return std::nullopt;
        }
        // The period runs from the first reading: the counters are the differences.
        v.First_Date = first.Acquisition_Date;
        for (int k = 0; k < 5; ++k)
            v.Counters[k] = whole_hours(counter_hours(last.Counters[k]) - counter_hours(first.Counters[k]));
    }
    v.Period = Hours_Between(v.First_Date, v.Last_Date);
    return v;
}

QString Compile_Idle_File_Line(const QString& file, int16_t& code) {
    const std::optional<Compiled_Vehicle> v = Compile_Idle_File_Record(file, code);
    return v ? idle_file::Compiled_Line(*v) : QString();
}

int16_t Compile_Idle_Files(const QString& list, int16_t count) {
    if (QFileInfo::exists(Compilation_Temp_File)) QFile::remove(Compilation_Temp_File);
    const QStringList paths = list.split(QChar(0));
    QStringList lines{Compilation_Header()};
    for (int i = 0; i < count && i < paths.size(); ++i) {
        if (paths[i].isEmpty()) continue;
        int16_t code = 0;
        const QString line = Compile_Idle_File_Line(paths[i], code);
        Message_Status.Code = code;
        if (code == 0) lines << line;
    }
    if (!textfile::write_lines(Compilation_Temp_File, lines)) {
        // The compilation file could not be written: an older workbook is not made again.
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Compile_Idle_Files: ") + Compilation_Temp_File);
        Message_Status.Code = modDataProcess::Code_Missing;
        return modDataProcess::Code_Missing;
    }
    const int16_t result = ProcessNewExcel().Exporting_Compilation_File();
    Message_Status.Code = result;
    return result;
}

}  // namespace modRFProcess
