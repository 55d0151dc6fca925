// The configuration file (".krx"): writer, reader with its version gates, and the parameter
// list, all three walking the one layout table of krx_layout.
#include "config/krx_layout.h"
#include "config/modKestrelOn_units.h"
#include "config/modKRXFiling.h"
#include "config/modKRXFiling_lines.h"
#include "platform/forms/controls.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace modKRXFiling {

namespace {

using krx_layout::Line_Kind;
using krx_layout::Row;

// Bare names and relative paths are the program folder's files.
QString in_program_folder(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isAbsolute()) return path;
    return QDir(paths::app_folder()).filePath(path);
}

// The fields the file does not hold, recomputed from what was read.
void derive_fields(Config_Image& img) {
    // The idle limit follows the file's own divisor (the calibration section comes after the
    // relays, so this waits for the whole file); a divisor of 0 means the standard 20.
    const int16_t divisor = img.Calibration.Speed_Divisor != 0 ? img.Calibration.Speed_Divisor : 20;
    for (Idle_Block& relay : img.Config.Idle) relay.IDLE = modKestrelOn::Idle_Limit_Of_Period(relay.Idle_Period, divisor);

    Start_Temperature_Block& t = img.Config.Start.Start_Temperature;
    t.TSMA_Less_TXER = vb::checked_i16(static_cast<long long>(t.TSMA) - t.TXER);
    t.Tmax_Err_Count = t.TSMA_Less_TXER;
    t.Tmax_Err_C = t.Temperature_Max_C - static_cast<float>(t.Hysteresis_Max_C);
    t.Tmin_Err_Count = vb::checked_i16(static_cast<long long>(t.TSMI) + t.TSER);
    t.Tmin_Err_C = t.Temperature_Min_C + static_cast<float>(t.Hysteresis_Min_C);

    // Ohms per resistor step; a file without a step count (a calibration that was never read
    // from the module) keeps 0 instead of failing.
    Calibration_Block& cal = img.Calibration;
    const long long span = vb::checked_i16(static_cast<long long>(cal.RMAX) - cal.RMIN);
    cal.Multiplex_R_Resolution = cal.RSTE != 0 ? vb::CSng(vb::Div(static_cast<double>(span), cal.RSTE)) : 0.0f;
}

}  // namespace

void Write_Config_File(const QString& path, const Config_Image& image) {
    const Config_Image& img = image;
    for (const QString* text : {&img.Config.General.NSER, &img.Calibration.INDA.Install_Date,
                                &img.Calibration.INDA.Install_Time}) {
        if (has_line_break(*text))
            vb::raise(5, QStringLiteral("A text field holds a line break"), QStringLiteral("Write_Config_File"));
    }

    QStringList lines;
    lines.reserve(krx_layout::File_Line_Count());
    lines << QStringLiteral("Programme: KESTRELON VOD")
          << QStringLiteral("Version: ") + vb::CStr(static_cast<int>(krx_layout::File_Version))
          << QStringLiteral("Nom du fichier: ") + path
          << creation_date_line();
    for (const Row& row : krx_layout::Rows()) {
        if (row.kind != Line_Kind::Value) lines << row.label;
        if (row.kind != Line_Kind::Title) lines << krx_layout::Value_Text(row, img);
    }
    if (!textfile::write_lines(in_program_folder(path), lines))
        vb::raise(75, QStringLiteral("Path/File access error"), QStringLiteral("Write_Config_File"));
}

Config_Image Read_Config_File(const QString& path) {
    Program_State.Config_File_Missing = vb::False;
    const QString full = in_program_folder(path);
    if (!QFileInfo(full).isFile()) {
        Program_State.Config_File_Missing = vb::True;
        vb::raise(53, QStringLiteral("File not found"), QStringLiteral("Read_Config_File"));
    }
    // A configuration file is about 800 short lines (some 20 KB): one far larger is refused as
    // unreadable instead of being loaded whole.
    constexpr qint64 Config_File_Max_Bytes = 1024 * 1024;
    const std::optional<QStringList> lines = textfile::read_lines(full, Config_File_Max_Bytes);
    if (!lines) vb::raise(75, QStringLiteral("Path/File access error"), QStringLiteral("Read_Config_File"));

    Line_Reader in(*lines);
    in.next();
    QString version_line = in.next();
    const int16_t version = Get_File_Version(version_line);  // trims version_line
    in.next();
    in.next();

    Config_Image img{};
    for (const Row& row : krx_layout::Rows()) {
        if (!row.gate.admits(version, version_line)) continue;
        if (row.kind != Line_Kind::Value) in.next();  // title or label: never looked at
        if (row.kind != Line_Kind::Title) krx_layout::Set_Value(row, img, in.next());
    }
    derive_fields(img);
    return img;
}

int16_t Get_File_Version(QString& line) {
    line = vb::Trim(line);
    if (!vb::StrEqualNoCase(vb::Trim(vb::Left(line, 7)), QStringLiteral("Version"))) return 0;
    if (line.size() <= 7) return 0;
    QString number = vb::Trim(vb::Mid(line, 9));
    number.remove('.');
    return vb::CInt(vb::Val(number));
}

QStringList Config_List_Lines(const Config_Image& image) {
    QStringList out;
    for (const Row& row : krx_layout::Rows()) {
        if (!row.list_heading.isEmpty()) out << row.list_heading;
        if (row.kind != Line_Kind::Value && !row.list_label.isEmpty()) out << row.list_label;
        if (row.kind != Line_Kind::Title) out << krx_layout::Value_Text(row, image);
    }
    return out;
}

void List_Config_Record(forms::ListBox& list, const Config_Image& image) {
    list.Clear();
    for (const QString& line : Config_List_Lines(image)) list.AddItem(line);
}

}  // namespace modKRXFiling
