/*
 * Writes idle lines and headers, and recognises idle files, from one table of nine fields. The
 * headers take their titles from it, and the line builders fetch each value through Row_Field in
 * the same order. For reading, File_Type checks that the file exists and has a second line, then
 * lets Header_Type decide the form from the first.
 */
#include "idle_data/idle_file.h"

#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/vehicle_text.h"

#include <QDir>

namespace idle_file {

// An entry's position is the field number that Row_Field and the line reader count on: moving one
// without changing both puts values in the wrong field. A null table title drops the field from
// Table_Header and Table_Line alike.
const std::array<Field, Field_Count> Fields = {{
    {"VEHICULE", "VEHICULE", 8, Kind::Text},
    {"INST. DATE", nullptr, 0, Kind::Date},
    {"ACQU. DATE", "DATE", 15, Kind::Date},
    {"NORMAL", "NORMAL", 10, Kind::Counter},
    {"TOTAL", "TOTAL", 7, Kind::Counter},
    {"AVEC DÉLAI", "AVEC DÉLAI", 7, Kind::Counter},
    {"ARRÊT", "ARRÊT", 10, Kind::Counter},
    {"EN MARCHE", "EN MARCHE", 0, Kind::Counter},
    {"VERSION", nullptr, 0, Kind::Version},
}};

QString& Row_Field(Row& row, int field) {
    switch (field) {
    case 0: return row.Vehicle;
    case 1: return row.Install_Date;
    case 2: return row.Acquisition_Date;
    case 8: return row.Version;
    // Fields 3 to 7 land here as counters 0 to 4, so field 5 is Counters[2]; a number outside 0 to
    // 8 would index past the array.
    default: return row.Counters[static_cast<size_t>(field - 3)];
    }
}

const QString& Row_Field(const Row& row, int field) { return Row_Field(const_cast<Row&>(row), field); }

QString Separator(Form form) { return form == Form::Record ? QStringLiteral(";") : QStringLiteral("   "); }

QString Record_Header() {
    QStringList titles;
    for (const Field& f : Fields) titles << QString::fromUtf8(f.record_title);
    return titles.join(Separator(Form::Record));
}

QString Table_Header() {
    QString header;
    for (const Field& f : Fields)
        if (f.table_title) header += QString::fromUtf8(f.table_title) + QString(f.table_padding, QLatin1Char(' '));
    return header;
}

QString Record_Line(const Row& row) {
    QString line;
    for (int i = 0; i < Field_Count; ++i) {
        if (i > 0) line += QLatin1Char(';');
        line += Row_Field(row, i);
    }
    return line;
}

QString Table_Line(const Row& row) {
    const QString sep = Separator(Form::Table);
    QString line;
    // The last field gets its separator too, so splitting the line again gives an eighth, empty
    // part unless it is trimmed first.
    for (int i = 0; i < Field_Count; ++i)
        if (Fields[static_cast<size_t>(i)].table_title) line += Row_Field(row, i) + sep;
    return line;
}

QStringList Split(const QString& line, Form form) { return vb::Split(line, Separator(form)); }

QString Without_Byte_Order_Mark(const QString& line) {
    static const QString ansi_mark = QStringLiteral("\u00EF\u00BB\u00BF");
    if (line.startsWith(ansi_mark)) return line.mid(ansi_mark.size());
    if (line.startsWith(QChar(0xFEFF))) return line.mid(1);
    return line;
}

uint8_t Header_Type(const QString& first_line) {
    // Nine characters take in the one after the eight-letter title, and that one tells the forms
    // apart: ";" for a record, a blank for a table.
    const QString head = vb::Left(vb::Trim(Without_Byte_Order_Mark(first_line)), 9);
    if (head == QStringLiteral("VÉHICULE;") || head == QStringLiteral("VEHICULE;")) return Record_File;
    if (head == QStringLiteral("VÉHICULE ") || head == QStringLiteral("VEHICULE ")) return Table_File;
    return 0;
}

QString File_Name(const QString& folder, const QString& client_code, const QString& vehicle) {
    if (vehicle.isEmpty() || !vehicle_text::Is_Valid_Vehicle_Number(vehicle)) return {};
    return QDir(folder).filePath(vb::Trim(client_code) + vehicle + QStringLiteral(".idl"));
}

uint8_t File_Type(const QString& path, int16_t& error) {
    error = path.isEmpty() ? Code_Missing : FileFolderProcess().File_Error_Code(path);
    if (error > 0) return 0;
    // The first line and whether a second one follows are all the test needs: the file is not
    // read whole (a shared folder may hold any file under an idle file's name).
    const auto head = textfile::read_head(path);
    if (!head) {
        error = Code_Missing;
        return 0;
    }
    if (!head->More_Lines) {
        error = Code_No_Data;
        return 0;
    }
    // An unknown header also gives 0 but no positive error, so a caller needs both results to tell
    // it from a missing or empty file.
    return Header_Type(head->First_Line);
}

}  // namespace idle_file
