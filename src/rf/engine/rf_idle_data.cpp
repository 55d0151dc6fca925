/*
 * Turns a reading into its line and back through idle_file, which does the splitting and joining.
 * Lines are read under one policy for radio readings and another for stored ones, while both ways
 * of writing end in the same overload.
 */
#include "rf/engine/rf_idle_data.h"

#include "idle_data/idle_line.h"
#include "platform/runtime/vb.h"
#include "shell/modErrorLog.h"

namespace modRFProcess {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");

QString date_field(const QString& text) { return vb::Reformat_Date(text, kDateFormat); }

}  // namespace

RF_Idle_Data RF_IDLE_DATA_Input(const QString& line) {
    idle_file::Reading r = idle_file::Read_Line(line, idle_file::policy::RF_Reading);
    // Only the fields go on from here; Read_Temp_Reading hands on the whole Reading, so its caller
    // can still see whether the line was accepted.
    return r.Accepted ? std::move(r.Fields) : RF_Idle_Data{};
}

void RF_IDLE_DATA_Input(const RF_Idle_Data& data, QString& line) {
    QString out;
    try {
        RF_Idle_Data row = data;
        row.Vehicle = vb::Trim(data.Vehicle);
        row.Install_Date = date_field(data.Install_Date);
        row.Acquisition_Date = date_field(data.Acquisition_Date);
        row.Version = vb::Trim(data.Version);
        out = idle_file::Record_Line(row);
    } catch (const vb::VbError& e) {
        vb::Err().set(e);
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Let RF_IDLE_DATA_Input"));
        vb::Err().Clear();
    }
    // `out` is set only by the last step of the try block, so after a caught VbError the caller
    // gets an empty line, not a partial one.
    line = out;
}

Temp_Reading Read_Temp_Reading(const QString& line) {
    return Temp_Reading{line, idle_file::Read_Line(line, idle_file::policy::Stored_Reading)};
}

QString RF_Idle_Data_Line(const RF_Idle_Data& data) {
    QString line;
    RF_IDLE_DATA_Input(data, line);
    return line;
}

}  // namespace modRFProcess
