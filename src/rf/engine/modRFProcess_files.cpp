#include "rf/engine/modRFProcess_files.h"

#include "link/line_owner.h"
#include "config/program_records.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/engine/rf_display_port.h"
#include "shell/vehicle_text.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/modErrorLog.h"
#include "idle_data/idle_file.h"
#include "idle_data/idle_line.h"
#include "idle_data/modDataProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace modRFProcess {

namespace {

// Limits of the files this side reads (a shared folder may hold anything under their names).
constexpr qint64 List_File_Max_Bytes = 1024 * 1024;
constexpr qint64 Idle_File_Max_Bytes = 16 * 1024 * 1024;

void trace(const QString& text) { modErrorLog::Write_Scan_History_Log(text); }

// The leading number of a line as an Integer; 0 when it holds none or overflows.
int16_t leading_integer(const QString& line) {
    try {
        return vb::CInt(vb::Val(line));
    } catch (const vb::VbError&) {
        return 0;
    }
}

// The last reading of an idle file's lines (header first), trimmed: in a record file the last
// line that reads as a stored reading (a vehicle and a reading date; a blank line or one that
// holds none, after it, is passed over: the scan would take its date, or none, for the
// vehicle's last reading); in any other file its last line. nullopt for a record file without
// reading.
std::optional<QString> last_reading(const QStringList& lines) {
    if (lines.size() < 2) return std::nullopt;
    if (idle_file::Header_Type(lines.first()) != idle_file::Record_File) return vb::Trim(lines.last());
    const modDataProcess::File_Readings read = modDataProcess::Read_File_Readings(lines, idle_file::policy::Stored_Reading);
    if (read.Readings.empty()) return std::nullopt;
    return vb::Trim(read.Readings.back().Text);
}

}  // namespace

QString Local_Temp_File(const QString& name) { return QDir(paths::sub_folder("Temp")).filePath(name); }

QString Local_Status_List_File() { return Local_Temp_File(QStringLiteral("KRX_vehstatuslist.dat")); }

void Use_Local_Folder_Paths() {
    Data_Folder = paths::sub_folder(QStringLiteral("Data"));
    Compilation_Temp_File = Local_Temp_File(QStringLiteral("KRX_rfcomp.tmp"));
    Vehicle_List_File = Local_Temp_File(QStringLiteral("KRX_vehlist.cfg"));
    Vehicle_Admin_File = Local_Temp_File(QStringLiteral("KRX_vehadmin.cfg"));
}

void Use_Network_Folder_Paths() {
    if (Network_Folder.Enabled == vb::False || Network_Folder.Valid == vb::False) return;
    Data_Folder = Network_Folder.Data_Path;
    const QDir temp(Network_Folder.Temp_Path);
    Compilation_Temp_File = temp.filePath(QStringLiteral("KRX_rfcomp.tmp"));
    Vehicle_List_File = temp.filePath(QStringLiteral("KRX_vehlist.cfg"));
    Vehicle_Admin_File = temp.filePath(QStringLiteral("KRX_vehadmin.cfg"));
}

void Init_RF_Globals() {
    RF_Files_Updating = vb::False;
    RF_Scan_Was_Active = vb::False;
    RF_Stop_Flag = vb::False;
    RF_Scan_In_Break = vb::False;
    line_owner::Hold_RF_Activity(false);
    RF_Watchdog_Enabled = vb::True;
    Repeater_Controls_Loaded = vb::False;
    Repeater_Count = 0;
    RF_New_Cycle_Requested = vb::False;
    RF_Idle_Files_Updated = vb::False;
    Network_Folder = Network_Folder_Setting{};
    Network_Scan_Time = Scan_Time_Info{60, vb::False, 0};
    Monitoring_Stopped_By_User = vb::False;
    Vehicle_Monitoring = vb::False;
}

QString Idle_File_Name(const QString& vehicle) { return idle_file::File_Name(Data_Folder, Current_Client.Client_Code, vehicle); }

void Update_Acquisition_Date_File() {
    const std::optional<QStringList> vehicles = Acquisition_Date_Vehicles();
    if (!vehicles) return;
    QStringList lines;
    for (const QString& vehicle : *vehicles) Add_Acquisition_Date_Line(vehicle, lines);
    Write_Acquisition_Date_File(lines);
}

std::optional<QStringList> Acquisition_Date_Vehicles() {
    const auto list = textfile::read_lines(Vehicle_List_File, List_File_Max_Bytes);
    if (!list || list->isEmpty()) return std::nullopt;
    const int count = leading_integer(list->at(0));
    if (count <= 0) return std::nullopt;
    QStringList vehicles;
    // A list shorter than its count line ends with its last name.
    for (int k = 1; k <= count && k < list->size(); ++k) vehicles << vb::Trim(list->at(k));
    return vehicles;
}

void Add_Acquisition_Date_Line(const QString& vehicle, QStringList& lines) {
    const QString file = Idle_File_Name(vehicle);
    if (file.isEmpty()) return;
    const auto content = textfile::read_lines(file, Idle_File_Max_Bytes);
    if (!content) return;  // missing or unreadable: skipped
    if (content->size() >= 2) {
        if (const std::optional<QString> last = last_reading(*content)) lines << *last;
    } else if (content->size() == 1 && Is_Local_Idle_File(file) &&
               !idle_file::Read_Line(content->first(), idle_file::policy::Stored_Reading).Accepted) {
        // A header and no reading is dropped, but only from the local Data folder: never
        // from the network folder, where the scanning program may be writing it. A lone line
        // that is a reading (its header lost) is kept.
        QFile::remove(file);
    }
}

void Write_Acquisition_Date_File(const QStringList& lines) {
    if (!textfile::write_lines(Acquisition_Date_File(), lines)) trace(QStringLiteral("Update_Acquisition_Date_File"));
}

QString Acquisition_Date_File() { return Local_Temp_File(QStringLiteral("KRX_acquidate.dat")); }

namespace {

// Whether each idle file holds only its header, as it stood when last read: the scan asks it of
// every vehicle it hears, all day, and an idle file grows by a line a reading.
textfile::Kept_Per_File<bool>& known_emptiness() {
    static textfile::Kept_Per_File<bool> known;
    return known;
}
const GlobalReset reset_known_emptiness([] { known_emptiness().clear(); });

}  // namespace

bool Vehicle_Idle_File_Empty(const QString& vehicle) {
    const QString file = Idle_File_Name(vb::Trim(vehicle));
    if (file.isEmpty()) return true;
    return known_emptiness()
        .get(file, [&file] {
            if (FileFolderProcess().File_Error_Code(file) != 0) return std::optional<bool>(false);
            const auto content = textfile::read_lines(file, Idle_File_Max_Bytes);
            return std::optional<bool>(content && (content->size() == 1 || (content->size() > 1 && !last_reading(*content))));
        })
        .value_or(true);  // no file at all
}

void Clear_Scanned_Count() { RF_Display().Start_Cycle_Count(); }

int16_t RF_Readiness_Code() {
    if (Program_State.Initialising != vb::False) return 256;
    if (Program_State.Connected == vb::False) return 21;
    if (RF_Files_Updating != vb::False) return 111;
    return 0;
}

void Create_Vehicle_List_File() {
    const QString list = Local_Temp_File(QStringLiteral("KRX_vehlist.cfg"));
    if (!QFileInfo::exists(list) && !textfile::write_lines(list, {QStringLiteral("0")}))
        trace(QStringLiteral("Create_Vehicle_List_File: ") + list);
}

bool Network_Status_File_Exists() {
    return !Network_Status_List_File.isEmpty() && QFileInfo::exists(Network_Status_List_File);
}

Scan_Time_Info Read_Scan_Time_File() {
    if (Network_Scan_Time_File.isEmpty() || !QFileInfo::exists(Network_Scan_Time_File))
        return Scan_Time_Info{60, vb::False, 0};
    Scan_Time_Info info{0, vb::False, 0};
    // Three short lines; a file past the limit reads as one whose lines hold no number.
    const QStringList lines = textfile::read_lines(Network_Scan_Time_File, 4096).value_or(QStringList());
    if (lines.size() > 0) info.Scan_Period = leading_integer(lines[0]);
    if (lines.size() > 1 && Network_Status_File_Exists()) {
        try {
            info.Scan_Active = vb::B(vb::CBool_Text(lines[1]));
        } catch (const vb::VbError&) {
        }
    }
    if (lines.size() > 2) {
        const int16_t n = leading_integer(lines[2]);
        if (n >= 0 && n <= 255) info.Message_Number = n;
    }
    return info;
}

}  // namespace modRFProcess
