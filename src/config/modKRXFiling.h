#pragma once
// The program's configuration files: the ".krx" configuration file (writer, reader with its
// version gates, the parameter list built from the same layout), the settings file
// "KRX_GENCONF.ini" and the client file "KRX_CLIENT.CFG" with the client code prompt.
//
// Every file is written atomically (temporary name, then rename): a failed write leaves the
// previous file as it was. Relative paths are taken in the program's folder.
#include "config/config_image.h"
#include "config/program_records.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace forms {
class ListBox;
}

namespace modKRXFiling {

// ---- Configuration file (".krx") -----------------------------------------------------------

// Writes `image` to `path` in the current file version (762 lines, Windows-1252, CR LF),
// replacing an existing file. Raises vb::VbError when it cannot: 5 when a text field holds a
// line break (it would shift every later line; nothing is written), 75 when the file cannot
// be written (the previous file, if any, is left as it was).
void Write_Config_File(const QString& path, const Config_Image& image);

// Reads a configuration file of any version into a new image (fields the file's version
// lacks stay 0; derived fields are recomputed from the file itself). Clears
// Program_State.Config_File_Missing first. Raises vb::VbError and delivers nothing when:
//   53  the file does not exist (Program_State.Config_File_Missing is then True);
//   75  the file cannot be read;
//   62  the file ends before the last line its version requires;
//   13/6 a value line is not a number or out of its field's range;
//   9   line 2 holds no colon;
//   6   a derived Integer sum or difference leaves the Integer range.
Config_Image Read_Config_File(const QString& path);

// The version number of a version line ("Version: 2809" -> 2809, "Version: 2.5.66" -> 2566),
// 0 when the line is no version line. Trims `line` in place. VbError 6 beyond the Integer range.
int16_t Get_File_Version(QString& line);

// True when the number after the version line's first colon (points kept) is at least
// `minimum` and lies in 2800..2899. VbError 9 when the line holds no colon.
bool Version_28xx_At_Least(const QString& line, int16_t minimum);

// The lines of the parameter list window for an image: the file's body with the list's own
// relay titles, headings and labels.
QStringList Config_List_Lines(const Config_Image& image);

// Empties `list` and fills it with Config_List_Lines(image).
void List_Config_Record(forms::ListBox& list, const Config_Image& image);

// ---- Settings file "KRX_GENCONF.ini" and client file "KRX_CLIENT.CFG" ---------------------
// (Read_Config_File_Into and the start-up's Load_General_Files, which speak to the user, are in
// config_window/modKRXFiling_window.h.)

inline constexpr const char* Settings_File_Name = "KRX_GENCONF.ini";
inline constexpr const char* Client_File_Name = "KRX_CLIENT.CFG";

// Both files in the program's folder.
QString Settings_Path();
QString Client_Path();

// What Read_General_Settings did with the scan times: how many of RF_Scan_Times it set (0, 1 or
// 2, in index order), and whether the pair read was the broken one an earlier version saved
// (period 3 s, key 1 s) and was replaced by the default times (60 s, 30 s).
struct Scan_Times_Read {
    int Count = 0;
    bool Repaired = false;
};

// The settings file's values; stores the two scan times in RF_Scan_Times (the start-up then
// shows them in the RF panel's boxes). A missing file gives a record of zeros; a damaged one is
// read up to its first failing line (later values zero, later scan times unchanged), its error
// left pending (vb::Err) for the caller, which tells it and clears it.
General_Settings Read_General_Settings(Scan_Times_Read* scan_times = nullptr);

// Writes the 13 lines of the settings file from `settings` and RF_Scan_Times. False when the
// file cannot be written or the port settings text holds a line break.
bool Write_General_Settings(const General_Settings& settings);

// The client file's five lines (an empty record when the file does not exist; lines the file
// lacks stay empty). The code is taken without its surrounding blanks.
Client_Info Read_Client_File();

// Writes the five fields, each without its surrounding blanks. False when the file cannot be
// written or a field holds a line break.
bool Write_Client_File(const Client_Info& client);

// Asks for the client code ("Entrer 3 lettres représentant votre compagnie") until three
// letters A-Z or a-z are entered; returns the client defaults for it, or nullopt when the user
// cancels the prompt.
std::optional<Client_Info> Ask_Client_Code();

// The client defaults for a code: the current Data_Folder and the program's ExportData,
// root and ConfigData folders.
Client_Info Default_Client_Info(const QString& code);

// Three ASCII letters, once the surrounding blanks are removed.
bool Is_Valid_Client_Code(const QString& code);

}  // namespace modKRXFiling
