#pragma once
// Idle data files (".idl"): one line per reading of a vehicle's module, oldest first, as
// Windows-1252 text with CR LF line ends, in one of the two forms of idle_file.h:
//   - the table file (type 1, older): each line holds the idle time since the previous reading
//     (the module is reset after each reading);
//   - the record file (type 2): each line holds the module's cumulative counters.
//
// Lines are only ever appended to an idle file (to a copy written under a temporary name and
// renamed into place), so a reading is never lost and a line that a reader skips stays in the
// file. Dates are read in every form the date routines accept and written "yyyy-mm-dd hh:mm:ss".
#include "idle_data/idle_file.h"
#include "idle_data/idle_types.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// Code of the last check of the page's file, and the type found by the last export.
extern int16_t Idle_File_Error;
extern int16_t Idle_File_Type;

namespace modDataProcess {

constexpr uint8_t Table_File = idle_file::Table_File;
constexpr uint8_t Record_File = idle_file::Record_File;
constexpr int16_t Code_Missing = idle_file::Code_Missing;
constexpr int16_t Code_No_Data = idle_file::Code_No_Data;

// The two header lines (idle_file::Record_Header, idle_file::Table_Header).
QString Idle_Export_Header();
QString Idle_Table_Header();

// Data_Folder, "/", client code, vehicle text, ".idl". Empty for an empty vehicle text and for
// one that the vehicle text check refuses (no path is ever built from such a text).
QString Idle_File_Name(const QString& vehicle);

// The type of a file (0, 1 or 2) and its check code (idle_file::File_Type).
uint8_t Idle_File_Type(const QString& path, int16_t& error);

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

// A table data line split into its seven fields, the date normalised; nullopt for a line
// that is blank, has another number of fields, a date that is no date or a counter that is no
// counter text.
std::optional<std::array<QString, 7>> Parse_Table_Line(const QString& line);
// A record data line: its nine fields, the reading date normalised (and the installation date
// when it reads as a date); nullopt with the same rules as above.
std::optional<std::array<QString, 9>> Parse_Record_Line(const QString& line);

// Adds one data line at the end of an idle file; a missing or empty file is created with
// `header` first; a file whose first line is blank but holds text further on is refused.
// Written atomically: false (file unchanged) when any step fails.
bool Append_Idle_Line(const QString& path, const QString& header, const QString& line);

// Converts a table file whose module counters were just reset into a record file: sums its
// readings (without the installation line when the installation year is not after 2004),
// writes the record file "<base>.tmp" in the backup folder, keeps the old file there as
// "<base>.id0" (replacing an older one), moves the new file into place, then loads the sums
// into the module. Returns 0, or 65 when a file step failed (the table file is then back in
// place and the module is left untouched), or 102 when the file holds no reading.
int16_t Rewrite_Idle_File_After_Reset(const QString& path, const QString& install_date, const QString& version);
// The five sums of a table file's readings as Rewrite_Idle_File_After_Reset counts them, with
// the vehicle and date of its last reading; nullopt when it holds no readable reading.
struct Table_Totals {
    QString Vehicle;
    QString Last_Date;
    std::array<double, 5> Seconds{};
};
std::optional<Table_Totals> Sum_Table_File(const QString& path, const QString& install_date);

// A table file's line holds the idle time since the previous reading, because the module's
// counters are reset after each reading. When that reset does not reach the module, its
// counters still hold time the file has already counted: what the module held at that reading
// is kept beside the idle file ("<base>.rst", one table line) until a reset is confirmed, and
// the next reading counts only the time since.
QString Unreset_File_Name(const QString& idle_file);
// The five counters (seconds) kept for `idle_file`; nullopt when none are kept (or the file
// beside it cannot be read as one).
std::optional<std::array<double, 5>> Read_Unreset_Counters(const QString& idle_file);
// Keeps the module's counters of `reading` beside `idle_file`; false when it cannot be written.
bool Keep_Unreset_Counters(const QString& idle_file, const Idle_Reading& reading);
// Drops what is kept (the module's counters were reset); false when it cannot be removed.
bool Clear_Unreset_Counters(const QString& idle_file);
// `reading` less the kept counters, counter by counter. A counter below what was kept was reset
// after all (the reset reached the module though no confirmation came back): it counts whole.
Idle_Reading Since_Unreset(const Idle_Reading& reading, const std::array<double, 5>& kept);

// The reading date of a record line (field 2, normalised); empty for an empty line.
QString Record_Date_Field(const QString& line);
// 0, 82 or 102 (also for a file of one line or none); kept in Message_Status.Code too.
int16_t Check_Idle_File_Lines(const QString& path);
// The workbook of an idle file: ExportData folder, base name, ".xlsx".
QString Export_Workbook_Name(const QString& path);
// The backup folder of converted files.
QString Backup_Folder();

}  // namespace modDataProcess
