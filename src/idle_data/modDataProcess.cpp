#include "idle_data/modDataProcess.h"

#include "config/program_records.h"
#include "link/clsDULoad.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"
#include "rf/rf_globals.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_values.h"
#include "shell/vehicle_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int16_t Idle_File_Error = 0;
int16_t Idle_File_Type = 0;

static const GlobalReset reset_idle_file_globals([] {
    Idle_File_Error = 0;
    Idle_File_Type = 0;
});

namespace modDataProcess {

namespace {

const QString Date_Pattern = QStringLiteral("yyyy-mm-dd hh:mm:ss");
const QString Table_Separator = QStringLiteral("   ");

// The folder of the idle files (the local data folder until the program has set it).
QString data_folder() { return Data_Folder.isEmpty() ? paths::sub_folder(QStringLiteral("Data")) : Data_Folder; }

bool move_file(const QString& from, const QString& to) {
    if (QFile::rename(from, to)) return true;
    // Another file system: copy, then remove the source.
    if (!QFile::copy(from, to)) return false;
    if (!QFile::remove(from)) {
        QFile::remove(to);
        return false;
    }
    return true;
}

}  // namespace

QString Idle_Export_Header() {
    return QStringLiteral("VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC DÉLAI;ARRÊT;EN MARCHE;VERSION");
}

QString Idle_Table_Header() {
    return QStringLiteral("VEHICULE") + vb::Space(8) + QStringLiteral("DATE") + vb::Space(15) +
           QStringLiteral("NORMAL") + vb::Space(10) + QStringLiteral("TOTAL") + vb::Space(7) +
           QStringLiteral("AVEC DÉLAI") + vb::Space(7) + QStringLiteral("ARRÊT") + vb::Space(10) +
           QStringLiteral("EN MARCHE");
}

QString Idle_File_Name(const QString& vehicle) {
    if (vehicle.isEmpty() || !vehicle_text::Is_Valid_Vehicle_Number(vehicle)) return {};
    return QDir(data_folder()).filePath(vb::Trim(Current_Client.Client_Code) + vehicle + QStringLiteral(".idl"));
}

uint8_t Header_Type(const QString& first_line) {
    const QString head = vb::Left(vb::Trim(first_line), 9);
    if (head == QStringLiteral("VÉHICULE;") || head == QStringLiteral("VEHICULE;")) return Record_File;
    if (head == QStringLiteral("VÉHICULE ") || head == QStringLiteral("VEHICULE ")) return Table_File;
    return 0;
}

uint8_t Idle_File_Type(const QString& path, int16_t& error) {
    error = path.isEmpty() ? Code_Missing : FileFolderProcess().File_Error_Code(path);
    if (error > 0) return 0;
    const auto lines = textfile::read_lines(path);
    if (!lines) {
        error = Code_Missing;
        return 0;
    }
    if (lines->size() <= 1) {
        error = Code_No_Data;
        return 0;
    }
    return Header_Type(lines->at(0));
}

std::optional<QString> Normalised_Date(const QString& text) {
    vb::DateTime d;
    if (!vb::Parse_Date(vb::Trim(text), d)) return std::nullopt;
    // A text that holds a time only reads as day zero: no reading date.
    if (d.year == 1899 && d.month == 12 && d.day == 30) return std::nullopt;
    return vb::Format_Date(d, Date_Pattern);
}

bool Is_Counter_Text(const QString& text) {
    const QStringList p = vb::Trim(text).split(QLatin1Char(':'));
    if (p.size() != 4 || p[0].size() < 3) return false;
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && p[i].size() != 2) return false;
        for (const QChar c : p[i])
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return p[1].toInt() < 24 && p[2].toInt() < 60 && p[3].toInt() < 60;
}

double Counter_Seconds(const QString& text) {
    if (!Is_Counter_Text(text)) return 0;
    const QStringList p = vb::Trim(text).split(QLatin1Char(':'));
    return p[0].toDouble() * 86400.0 + p[1].toDouble() * 3600.0 + p[2].toDouble() * 60.0 + p[3].toDouble();
}

std::optional<std::array<QString, 7>> Parse_Table_Line(const QString& line) {
    const QString t = vb::Trim(line);
    if (t.size() < 2) return std::nullopt;
    const QStringList f = vb::Split(t, Table_Separator);
    if (f.size() != 7) return std::nullopt;
    std::array<QString, 7> out;
    for (int i = 0; i < 7; ++i) out[static_cast<size_t>(i)] = vb::Trim(f[i]);
    if (out[0].isEmpty()) return std::nullopt;
    const auto date = Normalised_Date(out[1]);
    if (!date) return std::nullopt;
    out[1] = *date;
    for (int i = 2; i < 7; ++i)
        if (!Is_Counter_Text(out[static_cast<size_t>(i)])) return std::nullopt;
    return out;
}

std::optional<std::array<QString, 9>> Parse_Record_Line(const QString& line) {
    if (vb::Trim(line).size() < 2) return std::nullopt;
    const QStringList f = vb::Split(line, QStringLiteral(";"));
    if (f.size() != 9) return std::nullopt;
    std::array<QString, 9> out;
    for (int i = 0; i < 9; ++i) out[static_cast<size_t>(i)] = vb::Trim(f[i]);
    if (out[0].isEmpty()) return std::nullopt;
    const auto date = Normalised_Date(out[2]);
    if (!date) return std::nullopt;
    out[2] = *date;
    // A module never installed reports the date "0000-00-00": that field is kept as it is.
    if (const auto install = Normalised_Date(out[1])) out[1] = *install;
    for (int i = 3; i < 8; ++i)
        if (!Is_Counter_Text(out[static_cast<size_t>(i)])) return std::nullopt;
    return out;
}

QString Table_Line(const Idle_Reading& r) {
    QString line = r.Vehicle + Table_Separator + r.Acquisition_Date + Table_Separator;
    for (const QString& c : r.Counters) line += c + Table_Separator;
    return line;
}

QString Record_Line(const Idle_Reading& r, const QString& install_date, const QString& version) {
    QString line = r.Vehicle + QLatin1Char(';') + install_date + QLatin1Char(';') + r.Acquisition_Date + QLatin1Char(';');
    for (const QString& c : r.Counters) line += c + QLatin1Char(';');
    return line + vb::Trim(version);
}

bool Append_Idle_Line(const QString& path, const QString& header, const QString& line) {
    if (path.isEmpty()) return false;
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        const auto old = textfile::read_bytes(path);
        if (!old) return false;
        bytes = *old;
    }
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    if (bytes.trimmed().isEmpty()) {
        // Nothing in the file yet: it starts with its header.
        bytes = textcodec::to_ansi(header) + "\r\n";
    } else if (vb::Trim(textcodec::from_ansi(bytes.left(end))).isEmpty()) {
        return false;  // text under a blank first line: no idle file to add to
    } else if (!bytes.endsWith('\n') && !bytes.endsWith('\r')) {
        bytes += "\r\n";  // a last line without its line end keeps its own line
    }
    bytes += textcodec::to_ansi(line) + "\r\n";
    QDir().mkpath(QFileInfo(path).absolutePath());
    return textfile::write_bytes(path, bytes);
}

std::optional<Table_Totals> Sum_Table_File(const QString& path, const QString& install_date) {
    const auto lines = textfile::read_lines(path);
    if (!lines || lines->size() < 2) return std::nullopt;
    Table_Totals t;
    std::array<double, 5> first{};
    bool any = false;
    for (qsizetype k = 1; k < lines->size(); ++k) {
        const auto f = Parse_Table_Line(lines->at(k));
        if (!f) continue;
        for (size_t c = 0; c < 5; ++c) {
            const double s = Counter_Seconds((*f)[c + 2]);
            t.Seconds[c] += s;
            if (!any) first[c] = s;
        }
        t.Vehicle = (*f)[0];
        t.Last_Date = (*f)[1];
        any = true;
    }
    if (!any) return std::nullopt;
    if (modKestrelOn::Is_Valid_Year(install_date) == vb::False)
        for (size_t c = 0; c < 5; ++c) t.Seconds[c] -= first[c];
    return t;
}

int16_t Rewrite_Idle_File_After_Reset(const QString& path, const QString& install_date, const QString& version) {
    const auto totals = Sum_Table_File(path, install_date);
    if (!totals) return Code_No_Data;
    Idle_Reading r;
    r.Vehicle = totals->Vehicle;
    r.Acquisition_Date = totals->Last_Date;
    for (size_t c = 0; c < 5; ++c) r.Counters[c] = Tools().SecondsToDate_V2(totals->Seconds[c]);

    const QDir backup(Backup_Folder());
    QDir().mkpath(backup.path());
    const QString base = QFileInfo(path).completeBaseName();
    const QString tmp = backup.filePath(base + QStringLiteral(".tmp"));
    const QString id0 = backup.filePath(base + QStringLiteral(".id0"));
    if (!textfile::write_lines(tmp, {Idle_Export_Header(), Record_Line(r, install_date, version)})) return 65;
    if (QFileInfo::exists(id0) && !QFile::remove(id0)) {
        QFile::remove(tmp);
        return 65;
    }
    if (!move_file(path, id0)) {
        QFile::remove(tmp);
        return 65;
    }
    if (!move_file(tmp, path)) {
        move_file(id0, path);  // the table file goes back where it was
        QFile::remove(tmp);
        return 65;
    }
    // The module counts on from the totals, so the new file's later lines stay cumulative.
    DULoad().Let_All_Idle_Counters(totals->Seconds);
    return 0;
}

QString Record_Date_Field(const QString& line) {
    if (line.isEmpty()) return {};
    const QStringList f = vb::Split(line, QStringLiteral(";"));
    if (f.size() < 3) return {};
    const QString field = vb::Trim(f[2]);
    return Normalised_Date(field).value_or(field);
}

int16_t Check_Idle_File_Lines(const QString& path) {
    vb::Integer count = 0, code = 0;
    (void)FileFolderProcess().LastDataLineString(path, count, code);
    if (code == 0 && count <= 1) code = Code_No_Data;
    Message_Status.Code = code;
    return code;
}

QString Export_Workbook_Name(const QString& path) {
    return QDir(paths::sub_folder(QStringLiteral("ExportData"))).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".xlsx"));
}

QString Backup_Folder() { return paths::sub_folder(QStringLiteral("Databackup")); }

}  // namespace modDataProcess
