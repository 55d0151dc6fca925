#pragma once
// One vehicle's line of the fleet compilation file "KRX_rfcomp.tmp" (the RF display's
// compilation commands write it, the fleet workbook reads it): the vehicle, the period it covers,
// its five idle counters over that period and its version. The line is the idle file's record
// line with the period's start in place of the installation date, then ";" and the period:
//   vehicle;first date;last date;normal;total;with delay;stopped;running;version;period
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace idle_file {

struct Compiled_Vehicle {
    QString Vehicle;
    // The period's start: the installation date when the module has one, else the date of the
    // file's first reading.
    QString First_Date;
    QString Last_Date;  // the last reading's date
    std::array<int64_t, 5> Counters{};  // whole hours over the period: normal, total, with delay, stopped, running
    QString Version;
    int32_t Period = 0;  // whole hours from First_Date to Last_Date

    bool operator==(const Compiled_Vehicle&) const = default;
};

// The line of a record: the vehicle and version trimmed, the dates written "yyyy-mm-dd hh:mm:ss"
// when they read as dates (else as they stand), the counters and the period as whole numbers.
QString Compiled_Line(const Compiled_Vehicle& vehicle);
// A line read back: ten fields at least (further ones are not looked at), taken as they stand;
// nothing for a line with fewer fields or whose counters or period are not whole numbers.
std::optional<Compiled_Vehicle> Read_Compiled_Line(const QString& line);

}  // namespace idle_file
