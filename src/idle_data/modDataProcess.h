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
#include "idle_data/idle_line.h"
#include "idle_data/idle_types.h"
#include "idle_data/idle_values.h"
#include "link/transfer_result.h"
#include "shell/modErrInfo.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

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

// A table data line split into its seven fields, the date normalised; nullopt for a line
// that is blank, has another number of fields, a date that is no date or a counter that is no
// counter text.
std::optional<std::array<QString, 7>> Parse_Table_Line(const QString& line);
// A record data line: its nine fields, the reading date normalised (and the installation date
// when it reads as a date); nullopt with the same rules as above.
std::optional<std::array<QString, 9>> Parse_Record_Line(const QString& line);

// ---- An idle file's lines as the idle window reads them ------------------------------------
// Line numbers count the file's lines as a text editor does: the header is line 1, a blank line
// counts. Blank lines hold nothing: they are neither readings nor unreadable lines.
struct File_Reading {
    int Line = 0;
    QString Text;       // the line as it stands in the file
    idle_file::Row Row; // its fields as the window reads them (dates normalised)
};
struct Unreadable_Line {
    int Line = 0;
    QString Text;
};
struct File_Readings {
    std::vector<File_Reading> Readings;      // oldest first
    std::vector<Unreadable_Line> Unreadable;  // lines with text that hold no reading
};
// The readings of a file's lines (header first) read with a line policy (idle_line.h).
File_Readings Read_File_Readings(const QStringList& lines, const idle_file::Line_Policy& policy);
// ... with the idle window's policy of the form `type` names; any other type reads nothing.
File_Readings Read_File_Readings(const QStringList& lines, uint8_t type);
// The same for a file on disk; nullopt when it cannot be read.
std::optional<File_Readings> Read_File_Readings(const QString& path, uint8_t type);
// The vehicle an unreadable line names: its first field trimmed, when that is a vehicle text
// (and no date: a line whose vehicle column is missing starts with a date); else empty.
QString Vehicle_Named(const QString& line, uint8_t type);
// A file refused as no idle file (no header line of either form).
constexpr int16_t Invalid_File_Message = 80;
// Message `number` about the file at `path`: the file's name on a line of its own, then the
// message's prompt ("ABCV100.idl" / "Ce fichier n'est pas fichier ralenti valide!").
Message_Info File_Message(int number, const QString& path, int language);
// The message that names a file and its unreadable lines ("%1" the file's name, "%2" the line
// numbers).
constexpr int16_t Unreadable_Lines_Message = 142;
// The line numbers as a message lists them: "3, 7, 12"; past the first twelve (and one more),
// the rest counted in words: "2, 3, ... 13 et 28 autres" / "... and 28 more".
QString Line_Numbers_Text(const std::vector<Unreadable_Line>& lines, bool french);

// Adds one data line at the end of an idle file; a missing or empty file is created with
// `header` first; a file whose first line is blank but holds text further on is refused.
// Written atomically: false (file unchanged) when any step fails.
bool Append_Idle_Line(const QString& path, const QString& header, const QString& line);

// Converts a table file whose module counters were just reset into a record file: sums its
// readings (without the installation line when the installation year is not after 2004),
// writes the record file "<base>.tmp" in the backup folder, keeps the old file there as
// "<base>.id0" (replacing an older one), moves the new file into place, then loads the sums
// into the module. Returns 0, or 65 when a file step failed (the table file is then back in
// place and the module is left untouched), or 102 when the file holds no reading. When the
// module does not take the sums (Counters_Loaded), the table file goes back in place and 255
// is returned with Current_Message holding Counters_Not_Loaded_Message; not known whether it
// took them, an entry beside the table file lets the next reading tell (as after a reset not
// confirmed).
int16_t Rewrite_Idle_File_After_Reset(const QString& path, const QString& install_date, const QString& version);
// Whether the module counts on from the counters it was sent, by the record of their load:
// taken when every set command was taken, else by the counters read back in step (the module
// holds at least what it was sent, or not; Unknown when they could not be read so). Held: what
// it holds as far as known (as last known when not read back), also kept in Idle_Counter_Seconds
// and Idle_Counter_Texts.
enum class Load_Outcome : uint8_t { Taken, Not_Taken, Unknown };
struct Counters_Load {
    Load_Outcome Outcome = Load_Outcome::Unknown;
    std::array<double, 5> Held{};
};
Counters_Load Counters_Loaded(const Transfer_Result& loaded, const std::array<double, 5>& totals);
// Message 151 (the module refused the counters, as known in step, and holds those read back) or
// 152 (not confirmed): the counters sent and those the module holds as far as known, in words.
Message_Info Counters_Not_Loaded_Message(const Transfer_Result& loaded, const Counters_Load& load,
                                         const std::array<double, 5>& totals);
// The five sums of a table file's readings as Rewrite_Idle_File_After_Reset counts them, with
// the vehicle and date of its last reading; nullopt when it holds no readable reading.
struct Table_Totals {
    QString Vehicle;
    QString Last_Date;
    std::array<double, 5> Seconds{};
};
std::optional<Table_Totals> Sum_Table_File(const QString& path, const QString& install_date);

// ---- Time the module holds that a table file has counted already ---------------------------
// A table file's line holds the idle time since the previous reading, because the module's
// counters are reset after each reading. A reset the module refuses, does not answer, or that is
// cut off leaves time in its counters that the file has counted already. What the module may
// still hold is kept beside the idle file ("<base>.rst"), one entry per reading (two at most):
//     date;lines;S:seconds;S:seconds;S:seconds;S:seconds;S:seconds
// An entry applies only while the idle file's last line is that reading's: the file holds
// `lines` non-blank lines (its header included) and the last one carries `date`. So a reading's
// entry is written before its line, and one whose line never reached the file is never applied
// (an older form, one table line, applies when the last line carries its date). Per counter:
//   K:v  not reset after that reading: the module still holds v seconds already counted;
//   S:v  resets were being sent when the program stopped; v is what the counter held;
//   U:v  the reset was sent, but neither its reply nor the counter read back tells whether it
//        took; v is what the counter held.
// Without an applying entry (or with K:0) the module holds nothing counted. Whether an S or U
// counter was reset is learnt from the next reading: below v it was; above v by more than the
// time since that reading could hold it was not; otherwise it cannot be known (message 136).
enum class Kept_State : uint8_t { Kept, Sending, Unknown };
struct Unreset_Entry {
    QString Date;   // the reading's date, "yyyy-mm-dd hh:mm:ss"
    int Lines = -1; // non-blank lines of the idle file ending with that reading's line; -1: any
    std::array<double, 5> Seconds{};
    std::array<Kept_State, 5> State{};

    bool operator==(const Unreset_Entry&) const = default;
};
QString Unreset_File_Name(const QString& idle_file);
// The entries kept beside `idle_file` (none when there is no such file or it cannot be read).
std::vector<Unreset_Entry> Read_Unreset_Entries(const QString& idle_file);
// Writes the entries beside `idle_file` (written whole under a temporary name); no entry removes
// the file. False when that fails.
bool Write_Unreset_Entries(const QString& idle_file, const std::vector<Unreset_Entry>& entries);
// The end of a table file: its non-blank lines and the date of the last (empty when that line is
// no reading).
struct Table_File_End {
    int Lines = 0;
    QString Date;
};
Table_File_End Read_Table_File_End(const QString& idle_file);
// The entry that applies to a file ending so (see above), or nullopt.
std::optional<Unreset_Entry> Applying_Entry(const std::vector<Unreset_Entry>& entries, const Table_File_End& end);

// How a reading goes into a table file.
struct Table_Reading_Plan {
    Idle_Reading Line;                 // the reading less the time the module held already
    std::vector<Unreset_Entry> Before; // written before the line: the applying entry (what this
                                       // reading taught of it) and the reading's own entry
    Unreset_Entry Pending;             // the reading's entry: every counter kept at its value
    // Counters whose reset after the previous reading cannot be known: the line may be off by up
    // to these seconds (0: known); the date of that reading.
    std::array<double, 5> Uncertain{};
    QString Uncertain_Date;
    bool Any_Uncertain() const;
};
// The plan of `reading` (the module's counters at its date) for `idle_file`, whose line goes in
// with `added_lines` lines (the reading's, and an installation line before it).
Table_Reading_Plan Plan_Table_Reading(const QString& idle_file, const Idle_Reading& reading, int added_lines);
// Once the reading's line is in the file: marks the reading's entry as resets under way, resets
// the module's counters, learns which resets took and keeps what the module still holds. A reset
// counts as done on the module's acknowledgement only when the link kept step through the
// resets (the board test after them); otherwise, and for a reset not acknowledged, the counter
// read back (in step) tells. Returns 0 (every counter reset), 135 (a counter was not reset: the
// next reading counts only the time since), 255 with Current_Message holding message
// Reset_Unknown_Message (the reading was saved; whether the counters it names were reset is not
// known yet: the next reading tells) or 65 (nothing reset: the entry could not be written).
constexpr int16_t Reset_Unknown_Message = 141;
int16_t Reset_After_Table_Line(const QString& idle_file, const Unreset_Entry& pending);
// Message 136 for a plan with uncertain counters, with the reading date and the amounts filled in.
void Show_Uncertain_Reset(const Table_Reading_Plan& plan);

// Test seam: called before each of a table acquisition's writes (a test may throw from it to
// stand for the program being killed there).
enum class Acquisition_Write : uint8_t { Entry_Before_Line, Idle_Line, Resets_Under_Way, Reset_Outcome };
void Set_Acquisition_Write_Hook(std::function<void(Acquisition_Write)> hook);
void Before_Acquisition_Write(Acquisition_Write step);

// The reading date of a record line (field 2, normalised); empty for an empty line.
QString Record_Date_Field(const QString& line);
// 0, 82 or 102 (also for a file of one line or none); kept in Message_Status.Code too.
int16_t Check_Idle_File_Lines(const QString& path);
// The workbook of an idle file: ExportData folder, base name, ".xlsx".
QString Export_Workbook_Name(const QString& path);
// The backup folder of converted files.
QString Backup_Folder();

}  // namespace modDataProcess
