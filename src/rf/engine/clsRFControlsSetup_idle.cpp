// Idle data over RF: the continuous idle read of one vehicle, the reading of one vehicle into its
// idle file on demand, and the per-vehicle idle files that the wake-up scan keeps (one line per
// vehicle and calendar day), fed through the temporary file "idledata.TMP".
#include "rf/engine/clsRFControlsSetup.h"

#include "config/program_records.h"
#include "idle_data/idle_file.h"
#include "idle_data/idle_line.h"
#include "idle_data/modDataProcess.h"
#include "link/command_catalogue.h"
#include "link/clsCommunicationProcess.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/engine/rf_panel_view_port.h"
#include "config/rf_globals.h"
#include "rf/engine/rf_server_port.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/vehicle_text.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <optional>
#include <QTimer>

namespace {

// The link relays the module's frames to a vehicle (the remote vehicle link is open).

void trace(const QString& where, const QString& detail = {}) {
    if (!detail.isEmpty()) vb::Err().set(vb::VbError(5, detail, where));
    modErrorLog::Write_Scan_History_Log(where);
    vb::Err().Clear();
}

// Lines of the temporary file that could not be stored because their idle file could not be
// written (a full disk, a locked file): they stay for the next update instead of being lost.
QStringList& unsaved_lines() {
    static QStringList lines;
    return lines;
}
// Readings that could not be appended to the temporary file (a full disk): kept in order, in
// memory, for the next files update. While any is waiting, later readings queue behind it, so
// the readings reach the idle files in the order they were made.
QStringList& unappended_lines() {
    static QStringList lines;
    return lines;
}

// Every line of the temporary file has been through a files update of this run. A program
// that was killed leaves lines that never were: the next scan start stores them before it
// empties the file.
bool& temp_file_stored() {
    static bool stored = false;
    return stored;
}

const GlobalReset reset_unsaved([] {
    unsaved_lines().clear();
    unappended_lines().clear();
    temp_file_stored() = false;
});

// The temporary file holds a scan's readings of one cycle: far below this.
constexpr qint64 Temp_File_Max_Bytes = 16 * 1024 * 1024;

enum class Save_Result { Saved, Rejected, Write_Failed };

// A reading of the temporary file may already be in its idle file: stored by an update after
// which the file could not be emptied (a full disk, a killed program).
enum class Origin { New_Reading, Temp_File };

Save_Result save_line(const QString& line);
Save_Result store_reading(const modRFProcess::Temp_Reading& reading, Origin origin);
bool keep_unstored_readings(const QString& path);

}  // namespace

QString clsRFControlsSetup::RF_Idle_Temp_File_Path() { return modRFProcess::Local_Temp_File(QStringLiteral("idledata.TMP")); }

// ---- Continuous idle read ---------------------------------------------------------------------

void clsRFControlsSetup::Scan_IDLE_Data_Step() {
    // The reply as the link read it by the "RFIL" shape; an empty line is no reading, the
    // refusal clears the last one.
    const std::optional<command_catalogue::Reply> reply = CommunicationProcess().Send_For_Reply(Idle_Read_Command);
    if (!Idle_Read_Active || !reply || reply->text.isEmpty()) return;
    Last_Idle_Data = reply->answers_any ? RF_Idle_Data{} : Idle_Data_Of(reply->reading);
    if (!Last_Idle_Data.Vehicle.isEmpty()) Show_Idle_Data_Values();
}

void clsRFControlsSetup::Show_Idle_Data_Values() {
    std::array<QString, 6> values;
    for (int i = 0; i < 5; ++i) values[static_cast<size_t>(i)] = Last_Idle_Data.Counters[i];
    values[5] = Last_Idle_Data.Vehicle;
    RF_Panel_Display().Show_Idle_Counters(values);
}

void clsRFControlsSetup::Clear_Idle_Time_Values() { RF_Panel_Display().Clear_Idle_Counters(); }

void clsRFControlsSetup::Stop_Scan_IDLE_Data() {
    Idle_Read_Command.clear();
    Idle_Read_Active = vb::False;
    RF_Panel_Display().Show_Activity_Running(RF_Activity::Idle_Read, false);
    Clear_Idle_Time_Values();
}

void clsRFControlsSetup::Load_Idle_Time_Name(const std::array<QString, 6>& idlNam) { RF_Panel_Display().Show_Idle_Counter_Names(idlNam); }

// ---- One vehicle on demand ----------------------------------------------------------------------

int16_t clsRFControlsSetup::Request_Idling_Counters_of_Vehicle_forSaving(const QString& vehName, int16_t withKey) {
    const QString vehicle = vb::Trim(vehName);
    if (vehicle.isEmpty()) return 73;
    if (!vehicle_text::Is_Valid_Vehicle_Number(vehicle)) return 85;
    if (!withKey && !Wakeing_Up_RF_Device(vehicle)) return 85;
    // Over the remote vehicle link a frame left without a reply is sent once more (the link's
    // Send_nd_Get, the step-keeper's relay rule); the reply read by the "RFIL" shape (the reading
    // of the vehicle asked). A reading names its vehicle: one that comes after the time-out is
    // still this vehicle's (awaited while it may come), and one left by an earlier request is not
    // taken for it.
    const QString frame = command_catalogue::Fleet_Text(command_catalogue::Fleet::RFIL, vehicle);
    Collect_Late_Answers();
    Late_Readings.remove(vehicle);
    QString text = CommunicationProcess().Send_nd_Get(frame);
    if (text.isEmpty() && Program_State.Closing == vb::False) text = Await_Late_Reading(vehicle);
    const std::optional<command_catalogue::Reply> reply =
        text.isEmpty() ? std::nullopt : command_catalogue::Reply_Fits(clsCommunicationProcess::Reply_Shape_Of(frame), text);
    if (!reply) return 85;
    Last_Idle_Data = reply->answers_any ? RF_Idle_Data{} : Idle_Data_Of(reply->reading);
    // Success only when a reading was stored: a reply without a vehicle is no answer, and a
    // file that could not be written is reported.
    if (Last_Idle_Data.Vehicle.isEmpty()) return 85;
    if (!Save_Idle_Data_File(modRFProcess::RF_Idle_Data_Line(Last_Idle_Data))) return Idle_Save_Failed_Message;
    return 0;
}

void clsRFControlsSetup::FTP_Save_IDLE_Files() {
    Files_Update_Request = vb::True;
    Files_Update_Done = vb::False;
}

// ---- Temporary file -------------------------------------------------------------------------------

void clsRFControlsSetup::Open_RF_Idle_Temp_File() {
    const QString path = RF_Idle_Temp_File_Path();
    QDir().mkpath(QFileInfo(path).path());
    if (!QFileInfo::exists(path)) {
        if (!textfile::write_lines(path, {})) trace(QStringLiteral("Open_RF_Idle_Temp_File"), QStringLiteral("idledata.TMP not created"));
        temp_file_stored() = true;
        return;
    }
    // Readings left by a run that ended without its files update (the program was killed, the
    // computer went down) go into their idle files before the scan start empties the file.
    if (!temp_file_stored() && QFileInfo(path).size() > 0) {
        // As during the scan's own files update, the link carries nothing meanwhile.
        const int16_t updating = RF_Files_Updating;
        RF_Files_Updating = vb::True;
        Update_All_Idle_Data_Files();
        modRFProcess::Update_Acquisition_Date_File();
        RF_Files_Updating = updating;
    }
}

bool clsRFControlsSetup::Open_Temp_For_Writing() {
    Idle_Temp_Mode = 2;
    // Emptied, except for readings whose idle file could not be written last time.
    return keep_unstored_readings(RF_Idle_Temp_File_Path());
}

void clsRFControlsSetup::Append_Temp_Line(const QString& line) {
    // The whole line or nothing: a short write (a full disk) is cut back, and the reading waits
    // in memory, behind any that already wait, until an append succeeds or the files update
    // takes them.
    QStringList pending = unappended_lines();
    pending << line;
    if (textfile::append_lines(RF_Idle_Temp_File_Path(), pending, true)) {
        unappended_lines().clear();
        temp_file_stored() = false;
        return;
    }
    unappended_lines() = pending;
    trace(QStringLiteral("Append idledata.TMP"), line);
}

bool clsRFControlsSetup::Idle_Readings_Waiting() { return !unsaved_lines().isEmpty() || !unappended_lines().isEmpty(); }

void clsRFControlsSetup::Delete_RF_Idle_Temp_File() {
    Idle_Temp_Mode = 0;
    const QString path = RF_Idle_Temp_File_Path();
    // Readings not yet in their idle files (in the file, not stored by a files update of this
    // run, or waiting in memory) stay in the file for the next start, which stores them before
    // anything else.
    if (!temp_file_stored() && QFileInfo(path).size() > 0) {
        const QStringList waiting = unsaved_lines() + unappended_lines();
        if (waiting.isEmpty() || textfile::append_lines(path, waiting, true)) {
            unsaved_lines().clear();
            unappended_lines().clear();
        } else {
            trace(QStringLiteral("Delete_RF_Idle_Temp_File"), QStringLiteral("readings not kept"));
        }
        return;  // the file's own readings at least stay
    }
    if (Idle_Readings_Waiting()) {
        keep_unstored_readings(path);
        if (!unappended_lines().isEmpty()) trace(QStringLiteral("Delete_RF_Idle_Temp_File"), QStringLiteral("readings not kept"));
        if (!temp_file_stored()) return;  // the file holds readings not stored yet
    }
    textfile::remove_file(path);
}

void clsRFControlsSetup::Update_All_Idle_Data_Files() {
    const auto readings = Read_Idle_Temp_Lines();
    if (!readings) return;
    for (const modRFProcess::Temp_Reading& reading : *readings) Store_Idle_Temp_Line(reading);
    End_Idle_Temp_Reading();
}

std::optional<QVector<modRFProcess::Temp_Reading>> clsRFControlsSetup::Read_Idle_Temp_Lines() {
    const QString path = RF_Idle_Temp_File_Path();
    QStringList lines;
    if (!QFileInfo::exists(path)) {
        trace(QStringLiteral("Update_All_Idle_Data_Files"));
    } else {
        Idle_Temp_Mode = 1;
        const auto read = textfile::read_lines(path, Temp_File_Max_Bytes);
        if (!read) {
            Idle_Temp_Mode = 0;
            trace(QStringLiteral("Update_All_Idle_Data_Files"), QStringLiteral("idledata.TMP unreadable"));
            return std::nullopt;
        }
        lines = *read;
    }
    // Then the readings that could not be appended, in the order they were made. They leave
    // memory only once every line is stored (End_Idle_Temp_Reading): a reading interrupted
    // half-way takes them again.
    lines += unappended_lines();
    Temp_Lines_From_Memory = static_cast<int>(unappended_lines().size());
    // Each reading is read here, once; storing it takes what was read.
    QVector<modRFProcess::Temp_Reading> readings;
    readings.reserve(lines.size());
    for (const QString& line : lines) readings << modRFProcess::Read_Temp_Reading(line);
    return readings;
}

// One reading of the temporary file into its vehicle's idle file: the point where that file is
// written (Save_Idle_Data_File also hands it to the upload and the network folder).
void clsRFControlsSetup::Store_Idle_Temp_Line(const modRFProcess::Temp_Reading& reading) {
    if (reading.Line.isEmpty()) return;
    if (store_reading(reading, Origin::Temp_File) == Save_Result::Write_Failed && !unsaved_lines().contains(reading.Line))
        unsaved_lines() << reading.Line;
}

// Every line of the reading is stored: uploads that failed are sent again.
void clsRFControlsSetup::End_Idle_Temp_Reading() {
    unappended_lines().remove(0, std::min<qsizetype>(Temp_Lines_From_Memory, unappended_lines().size()));
    Temp_Lines_From_Memory = 0;
    temp_file_stored() = true;
    Idle_Temp_Mode = 0;
    RF_Server().Idle_Files_Updated();
}

bool clsRFControlsSetup::Saving_All_Reopen_Temp() {
    if (!Open_Temp_For_Writing()) {
        trace(QStringLiteral("Saving_All_Idle_Data_Files"), QStringLiteral("idledata.TMP not written"));
        return false;
    }
    RF_Idle_Files_Updated = vb::True;
    modKestrelOn::Log_To_Interface("Updating files done : " + Seconds_Since_Midnight());
    return true;
}

// ---- Idle files --------------------------------------------------------------------------------------

bool clsRFControlsSetup::Save_Idle_Data_File(const QString& line) { return save_line(line) == Save_Result::Saved; }

namespace {

Save_Result save_line(const QString& line) { return store_reading(modRFProcess::Read_Temp_Reading(line), Origin::New_Reading); }

// Makes the temporary file hold only the readings not yet in their idle files: those whose file
// could not be written at the last update, then those waiting in memory. Written whole when there
// is room. On a full disk a reading leaves the file only once its idle file holds it: a file that
// still holds readings not stored stays as it is (the next update passes by those of its readings
// that it finds stored), one whose readings are all stored is cut in place, which needs no room.
// The readings that came from memory then go into the file if they fit, else wait there again.
// False when the file could be neither written nor cut.
bool keep_unstored_readings(const QString& path) {
    const QStringList waiting = unsaved_lines() + unappended_lines();
    if (textfile::write_lines(path, waiting)) {
        unsaved_lines().clear();
        unappended_lines().clear();
        temp_file_stored() = waiting.isEmpty();
        return true;
    }
    const auto held = textfile::read_lines(path, Temp_File_Max_Bytes);
    const QSet<QString> in_file = held ? QSet<QString>(held->cbegin(), held->cend()) : QSet<QString>();
    bool unstored_in_file = !held;
    QStringList from_memory;
    for (const QString& line : unsaved_lines()) {
        if (in_file.contains(line))
            unstored_in_file = true;
        else
            from_memory << line;
    }
    unsaved_lines().clear();
    unappended_lines() = from_memory + unappended_lines();
    if (!unstored_in_file && !textfile::truncate(path)) return false;
    temp_file_stored() = !unstored_in_file;
    if (!unappended_lines().isEmpty() && textfile::append_lines(path, unappended_lines(), true)) {
        unappended_lines().clear();
        temp_file_stored() = false;
    }
    return true;
}

// The same-day test of a new reading against the file's last line: that line (the literal last
// one, blank or not) is a reading of the same calendar day.
bool same_day(const QString& last_line, const vb::DateTime& acquired) {
    const QStringList last_fields = idle_file::Split(vb::Trim(last_line), idle_file::Form::Record);
    vb::DateTime last;
    return last_fields.size() >= 3 && vb::Parse_Date(last_fields[2], last) && vb::DateDiff_Days(last, acquired) == 0;
}

// The file's lines less its last data line (and the blank lines after it, and any empty line
// before it); unchanged when the file holds no data line after its first.
void drop_last_data_line(QStringList& lines) {
    qsizetype last_data = -1;
    int data_lines = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!vb::Trim(lines[i]).isEmpty()) {
            last_data = i;
            ++data_lines;
        }
    }
    if (data_lines <= 1) return;
    QStringList kept;
    for (qsizetype i = 0; i < last_data; ++i)
        if (!lines[i].isEmpty()) kept.append(lines[i]);
    lines = kept;
}

// One reading into its vehicle's idle file: the file is read once and written once (whole, so
// that a failed write leaves the old file), then handed to the upload and the network folder.
Save_Result store_reading(const modRFProcess::Temp_Reading& reading, Origin origin) {
    const idle_file::Reading& r = reading.Read;
    // The installation date is a date, or that of a module never installed, kept as it stands
    // (the idle data reader keeps it too): refused, such a vehicle's reading would be lost at
    // every cycle.
    if (!r.Accepted || !r.Acquired) {
        trace(QStringLiteral("Save_Idle_Data_File"), QStringLiteral("not an idle data line: ") + reading.Line);
        return Save_Result::Rejected;
    }
    const QString path = modRFProcess::Idle_File_Name(r.Fields.Vehicle);
    if (path.isEmpty()) return Save_Result::Rejected;
    QStringList lines;
    // Only a regular file is an idle file: anything else under its name (a link, a pipe) is
    // replaced by a new one.
    const QFileInfo existing_file(path);
    if (!existing_file.isSymLink() && existing_file.isFile() && existing_file.size() > 0) {
        const auto existing = textfile::read_lines(path);
        if (!existing) {
            trace(QStringLiteral("Save_Idle_Data_File"), QStringLiteral("unreadable: ") + path);
            return Save_Result::Write_Failed;
        }
        lines = *existing;
        // Stored again, such a reading would be added a second time after a later day's one.
        if (origin == Origin::Temp_File && lines.contains(reading.Line)) return Save_Result::Saved;
        // One line per calendar day: a new reading of the same day replaces the last one (a
        // file whose first line is blank is no idle file to look into, and a last line that
        // holds no reading is no reading to replace: the reading is added after it).
        if (lines.size() > 1 && !vb::Trim(lines.first()).isEmpty() && same_day(lines.last(), *r.Acquired) &&
            modDataProcess::Parse_Record_Line(lines.last()))
            drop_last_data_line(lines);
        while (!lines.isEmpty() && vb::Trim(lines.last()).isEmpty()) lines.removeLast();
        if (lines.isEmpty()) lines << idle_file::Record_Header();
    } else {
        lines << idle_file::Record_Header();
    }
    lines << reading.Line;
    QByteArray bytes;
    for (const QString& l : lines) bytes += textcodec::to_ansi(l) + "\r\n";
    if (!QDir().mkpath(QFileInfo(path).path()) || !textfile::write_bytes(path, bytes)) {
        trace(QStringLiteral("Save_Idle_Data_File"), QStringLiteral("not written: ") + path);
        return Save_Result::Write_Failed;
    }
    RF_Server().Idle_File_Written(path);
    modRFProcess::Publish_Idle_File(path, bytes);
    return Save_Result::Saved;
}

}  // namespace

namespace {

// The acquisition date file as it stood when last read: vehicle -> the date of its first line
// (yyyy-mm-dd). The scan asks of every vehicle it hears; the file changes once a reading.
textfile::Kept_Per_File<QHash<QString, QString>>& known_dates() {
    static textfile::Kept_Per_File<QHash<QString, QString>> known;
    return known;
}
const GlobalReset reset_known_dates([] { known_dates().clear(); });

std::optional<QHash<QString, QString>> acquisition_dates() {
    const QString path = modRFProcess::Acquisition_Date_File();
    return known_dates().get(path, [&path]() -> std::optional<QHash<QString, QString>> {
        const auto lines = textfile::read_lines(path);
        if (!lines) return std::nullopt;
        QHash<QString, QString> dates;
        for (const QString& line : *lines) {
            const idle_file::Reading r = idle_file::Read_Line(line, idle_file::policy::Acquisition_Date);
            if (r.Accepted && !dates.contains(r.Fields.Vehicle)) dates.insert(r.Fields.Vehicle, vb::Left(r.Fields.Acquisition_Date, 10));
        }
        return dates;
    });
}

}  // namespace

bool clsRFControlsSetup::Vehicle_Needs_Idle_Read(const QString& vehicle) {
    const QString v = vb::Trim(vehicle);
    if (modRFProcess::Vehicle_Idle_File_Empty(v)) return true;
    const std::optional<QHash<QString, QString>> dates = acquisition_dates();
    if (!dates) return false;
    const auto it = dates->constFind(v);
    if (it == dates->constEnd()) return false;
    return vb::Format_Date(vb::Now(), QStringLiteral("yyyy-mm-dd")) > *it;
}
