// The fleet compilation file "KRX_rfcomp.tmp": one record per idle file, written before the
// fleet workbook is made (the RF display's compilation commands). Below the display window.
#include "rf/display/modRFShow.h"

#include "idle_data/clsProcessNewExcel.h"
#include "idle_data/idle_file.h"
#include "idle_data/modDataProcess.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_files.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_values.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace modRFProcess {

namespace {

// A counter in whole hours, halves to the even number, as decimal text.
QString whole_hours(double hours) { return QString::number(static_cast<long long>(std::nearbyint(hours))); }

double counter_hours(const QString& text) { return Tools().Convert_IDLE_Time_To_Hours(text); }

}  // namespace

QString Compilation_Header() { return idle_file::Record_Header(); }

int32_t Hours_Between(const QString& from, const QString& to) {
    vb::DateTime a, b;
    if (!vb::Parse_Date(from, a) || !vb::Parse_Date(to, b)) return 0;
    return static_cast<int32_t>(vb::DateDiff_Hours(a, b));
}

int32_t Compile_Idle_File_Record(const QString& file, RF_Idle_Data& record, int16_t& code) {
    code = 0;
    record = RF_Idle_Data{};
    for (QString& c : record.Counters) c = QStringLiteral("0");
    int16_t error = 0;
    const uint8_t type = modDataProcess::Idle_File_Type(file, error);
    if (error != 0) {
        code = error;
        return 0;
    }
    if (type != modDataProcess::Record_File) {
        code = 1;
        return 0;
    }
    vb::Integer lines = 0, read_code = 0;
    const QString last_line = FileFolderProcess().LastDataLineString(file, lines, read_code);
    if (read_code != 0) {
        code = read_code;
        return 0;
    }
    const RF_Idle_Data last = RF_IDLE_DATA_Input(last_line);
    if (last.Vehicle.isEmpty()) {
        code = 1;  // the last line is no reading
        return 0;
    }
    record = last;
    if (modKestrelOn::Is_Valid_Year(last.Install_Date) != vb::False) {
        for (QString& c : record.Counters) c = whole_hours(counter_hours(c));
        return Hours_Between(last.Install_Date, last.Acquisition_Date);
    }
    if (lines == 2) {
        code = 3;  // one reading and no installation date: no period
        return 0;
    }
    vb::Integer first_code = 0;
    const QString first_line = FileFolderProcess().DataStringAtLine(file, 1, first_code);
    if (first_code != 0 || first_line.isEmpty()) {
        code = 1;
        return 0;
    }
    const RF_Idle_Data first = RF_IDLE_DATA_Input(first_line);
    if (first.Vehicle.isEmpty()) {
        code = 1;
        return 0;
    }
    record.Install_Date = first.Acquisition_Date;
    for (int k = 0; k < 5; ++k)
        record.Counters[k] = whole_hours(counter_hours(last.Counters[k]) - counter_hours(first.Counters[k]));
    return Hours_Between(first.Acquisition_Date, last.Acquisition_Date);
}

QString Compile_Idle_File_Line(const QString& file, int16_t& code) {
    RF_Idle_Data record;
    const int32_t period = Compile_Idle_File_Record(file, record, code);
    if (code != 0) return {};
    QString line;
    RF_IDLE_DATA_Input(record, line);
    return line + ';' + QString::number(period);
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
