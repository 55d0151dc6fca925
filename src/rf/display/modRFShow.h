#pragma once
// Routines of the RF display that other windows call (the wake-up scan's resumption when the
// password dialog or the vehicle administration closes), and the fleet compilation file
// "KRX_rfcomp.tmp" that the compilation commands write before the fleet workbook is made.
#include "platform/runtime/vb.h"
#include "rf/display/modRFProcess_visualisation.h"  // modRFShow::Show_Scan_Times
#include "rf/engine/rf_idle_data.h"

#include <QString>
#include <cstdint>

namespace modRFShow {

// While the wake-up scan runs and is paused (RF_Scan_Suspended) or in its break: both flags
// clear and a new cycle is asked for. Without a running scan the pause flag clears all the same.
void Resume_Wakeup_Scan();
// The RF display, when loaded, shows the server login state (its status panel and login item).
void Show_NetLogin_Status(bool logged_in);

}  // namespace modRFShow

namespace modRFProcess {

// The header line of the compilation file.
QString Compilation_Header();
// One idle file's compilation record: the last reading with its five counters in whole hours
// (halves to even) over the period, and the period's length in whole hours. The period runs
// from the installation date when the reading holds a real one (year above 2004), else from
// the file's first reading (then the counters are the differences of the two readings).
// code: 0, the idle file check's code (82 missing, 102 empty/header only), 1 not of the ";"
// format or no usable first reading, 3 a single reading without installation date.
int32_t Compile_Idle_File_Record(const QString& file, RF_Idle_Data& record, int16_t& code);
// The record's line, ";" and the period; "" with a non-zero code.
QString Compile_Idle_File_Line(const QString& file, int16_t& code);
// Writes the compilation file from the first `count` paths of `list` (joined by character 0)
// and runs the fleet workbook export; returns its code, also left in Message_Status.Code.
// A file that gives no line is left out. A file that cannot be written gives its code
// without running the export.
int16_t Compile_Idle_Files(const QString& list, int16_t count);
// Whole hours between two "yyyy-mm-dd hh:mm:ss" dates, minutes and seconds dropped.
int32_t Hours_Between(const QString& from, const QString& to);

}  // namespace modRFProcess
