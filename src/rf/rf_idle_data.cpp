/*
 * Converts between a line of idle data and an RF_Idle_Data record, in both directions under one
 * name. Dates are rewritten in one format on reading and on writing. A VbError ends in the scan
 * history log and does not reach the caller.
 */
#include "rf/rf_idle_data.h"

#include "platform/runtime/vb.h"
#include "shell/modErrorLog.h"

namespace modRFProcess {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");

QString date_field(const QString& text) { return vb::Reformat_Date(text, kDateFormat); }

}  // namespace

RF_Idle_Data RF_IDLE_DATA_Input(const QString& line) {
    RF_Idle_Data d;
    if (line.isEmpty()) return d;
    try {
        const QStringList f = idle_file::Split(line, idle_file::Form::Record);
        // One vehicle, two dates, five counters and one version make nine fields; any other number
        // gives an empty record.
        if (f.size() != 9) return RF_Idle_Data{};
        d.Vehicle = vb::Trim(f[0]);
        d.Install_Date = date_field(f[1]);
        d.Acquisition_Date = date_field(f[2]);
        for (int k = 0; k < 5; ++k) d.Counters[k] = vb::Trim(f[3 + k]);
        d.Version = vb::Trim(f[8]);
    } catch (const vb::VbError& e) {
        vb::Err().set(e);
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Get RF_IDLE_DATA_Input"));
        vb::Err().Clear();
    }
    // After an error the record keeps the fields set before it: if the second date fails, the
    // vehicle and the first date are filled and the counters are not.
    return d;
}

void RF_IDLE_DATA_Input(const RF_Idle_Data& data, QString& line) {
    // Built apart from line, so an error leaves the caller with an empty line and not with its
    // former text.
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
    line = out;
}

QString RF_Idle_Data_Line(const RF_Idle_Data& data) {
    QString line;
    RF_IDLE_DATA_Input(data, line);
    return line;
}

}  // namespace modRFProcess
