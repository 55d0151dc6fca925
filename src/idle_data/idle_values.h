#pragma once
// The date and counter texts of idle lines: a date written "yyyy-mm-dd hh:mm:ss" as the idle
// files hold it, any date the date routines read, and the counters "DDD:HH:MM:SS". Pure text
// helpers, below the line reader (idle_line.h) and the idle file routines (modDataProcess.h).
#include <QDate>
#include <QString>
#include <optional>

namespace modDataProcess {

// The date of a text written exactly "yyyy-mm-dd hh:mm:ss" (year 1000 or later, blanks around
// allowed), as the idle files hold it; nullopt for any other form (read those with the general
// date reader).
std::optional<QDate> Canonical_Date(const QString& text);
// "yyyy-mm-dd hh:mm:ss" of a text that reads as a date, else nullopt.
std::optional<QString> Normalised_Date(const QString& text);
// A counter text "DDD:HH:MM:SS" (three day digits or more, hours 0-23, minutes and seconds
// 0-59), blanks around allowed.
bool Is_Counter_Text(const QString& text);
// The seconds of a counter text (each field read between the colons, so a fourth day digit is
// counted right); 0 for a text that is no counter text.
double Counter_Seconds(const QString& text);

}  // namespace modDataProcess
