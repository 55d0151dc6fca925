#pragma once
// One reading of a vehicle's idle counters over RF and its nine-field ";" line:
// vehicle;install date;acquisition date;normal;total;with delay;stopped;running;version.
// The same line is a data line of the vehicle's idle file, a line of the scan's temporary idle
// data file and of the acquisition date file.
#include "idle_data/idle_file.h"
#include "idle_data/idle_line.h"

#include <QString>

using RF_Idle_Data = idle_file::Row;

namespace modRFProcess {

// Line to record: the empty record for an empty line or one that is not nine fields; blanks
// around the vehicle, the counters and the version are dropped; the dates come back as
// "yyyy-mm-dd hh:mm:ss" when they read as dates and unchanged otherwise.
RF_Idle_Data RF_IDLE_DATA_Input(const QString& line);
// Record to line: the vehicle and version trimmed, the dates re-formatted as above, the five
// counters unchanged.
void RF_IDLE_DATA_Input(const RF_Idle_Data& data, QString& line);
QString RF_Idle_Data_Line(const RF_Idle_Data& data);

// A reading on its way from the scan's temporary file into its vehicle's idle file: its line as
// written (and stored) and that line read once with the stored reading policy, where it leaves
// the temporary file.
struct Temp_Reading {
    QString Line;
    idle_file::Reading Read;
};
Temp_Reading Read_Temp_Reading(const QString& line);

}  // namespace modRFProcess
