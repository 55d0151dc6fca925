#pragma once
// Routines of the RF display that other windows call (the wake-up scan's resumption when the
// password dialog or the vehicle administration closes), and the fleet compilation file
// "KRX_rfcomp.tmp" that the compilation commands write before the fleet workbook is made.
#include "idle_data/compiled_vehicle.h"
#include "platform/runtime/vb.h"
#include "rf/display/modRFProcess_visualisation.h"  // modRFShow::Show_Scan_Times

#include <QString>
#include <cstdint>
#include <optional>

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
// One idle file's compilation record: the vehicle, the period from its start to the last
// reading, the five counters in whole hours (halves to even) over it, and the version. The
// period starts at the installation date when the last reading holds a real one (year above
// 2004; the counters are then the last reading's), else at the file's first reading (the
// counters are then the differences of the two readings). The file is read once. Nothing, with
// `code`: the idle file check's code (82 missing, 102 empty/header only), 1 not of the ";"
// format or no usable reading, 3 a single reading without installation date.
std::optional<idle_file::Compiled_Vehicle> Compile_Idle_File_Record(const QString& file, int16_t& code);
// The record's line (idle_file::Compiled_Line); "" with a non-zero code.
QString Compile_Idle_File_Line(const QString& file, int16_t& code);
// Writes the compilation file from the first `count` paths of `list` (joined by character 0)
// and runs the fleet workbook export; returns its code, also left in Message_Status.Code.
// A file that gives no line is left out. A file that cannot be written gives its code
// without running the export.
int16_t Compile_Idle_Files(const QString& list, int16_t count);
// Whole hours between two "yyyy-mm-dd hh:mm:ss" dates, minutes and seconds dropped.
int32_t Hours_Between(const QString& from, const QString& to);

}  // namespace modRFProcess
