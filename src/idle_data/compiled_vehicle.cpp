/*
 * Writes one vehicle's compiled figures as a text line and reads it back by borrowing the idle
 * file's row, whose installation and acquisition dates carry the period's two ends, and reading
 * gives a whole record or nothing.
 */
#include "idle_data/compiled_vehicle.h"

#include "idle_data/idle_file.h"
#include "idle_data/idle_line.h"
#include "platform/runtime/vb.h"

namespace idle_file {

namespace {

QString date_text(const QString& text) { return vb::Reformat_Date(text, QStringLiteral("yyyy-mm-dd hh:mm:ss")); }

std::optional<int64_t> whole_number(const QString& text) {
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    return ok ? std::optional<int64_t>(n) : std::nullopt;
}

}  // namespace

QString Compiled_Line(const Compiled_Vehicle& v) {
    Row row;
    row.Vehicle = vb::Trim(v.Vehicle);
    row.Install_Date = date_text(v.First_Date);
    row.Acquisition_Date = date_text(v.Last_Date);
    for (size_t k = 0; k < row.Counters.size(); ++k) row.Counters[k] = QString::number(v.Counters[k]);
    row.Version = vb::Trim(v.Version);
    return Record_Line(row) + Separator(Form::Record) + QString::number(v.Period);
}

std::optional<Compiled_Vehicle> Read_Compiled_Line(const QString& line) {
    const Reading r = Read_Line(line, policy::Compiled_Vehicle);
    if (!r.Accepted) return std::nullopt;
    Compiled_Vehicle v;
    v.Vehicle = r.Fields.Vehicle;
    v.First_Date = r.Fields.Install_Date;
    v.Last_Date = r.Fields.Acquisition_Date;
    for (size_t k = 0; k < v.Counters.size(); ++k) {
        const std::optional<int64_t> hours = whole_number(r.Fields.Counters[k]);
        if (!hours) return std::nullopt;
        v.Counters[k] = *hours;
    }
    v.Version = r.Fields.Version;
    // The period stands just past the row's own fields, at index Field_Count. A part that is
    // absent reads as empty text, which is no number, so the line is refused.
    const std::optional<int64_t> period = whole_number(r.Parts.value(Field_Count));
    // Checked before the narrowing cast: 2147483648 is one above INT32_MAX and is refused, not
    // wrapped.
    if (!period || *period < INT32_MIN || *period > INT32_MAX) return std::nullopt;
    v.Period = static_cast<int32_t>(*period);
    return v;
}

}  // namespace idle_file
