#pragma once
// The trace file "ScanHistoric.log" in the Temp folder: one line per step of start-up, port
// search and RF work. Each line is appended on its own (the file is never held open).
#include <QString>
#include <cstdint>

namespace modErrorLog {

QString Scan_History_Log_Path();     // <app>/Temp/ScanHistoric.log
QString Scan_History_Backup_Path();  // <app>/Temp/ScanHistoric.bck

// Start of a run: the previous log (when there is one) is copied over the backup, then the
// log is created anew, empty. False when the Temp folder can't be written (never throws).
bool Rotate_Scan_History_Log();

// The text of one trace line: date and time, six blanks, the text; when an error is pending
// (vb::Err().Number != 0) then six blanks, "Code d'erreur : ", the number, six blanks,
// "Déscription : " and the error's description.
QString Scan_History_Line(const QString& text);
// Appends one trace line. Never fails to its caller.
void Write_Scan_History_Log(const QString& text);

// Cable texts: 1 "Câble USB déconnecté!", 2 "Câble USB reconnecté lui-même!", else "".
QString USB_Cable_Message(int16_t code);
// Raises vb::VbError(-2147221504 + code, USB_Cable_Message(code), source); never returns.
[[noreturn]] void Raise_USB_Cable_Error(int16_t code, const QString& source);

}  // namespace modErrorLog
