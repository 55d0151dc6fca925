// The settings file "KRX_GENCONF.ini" and the client file "KRX_CLIENT.CFG", both in the
// program's folder: label lines and value lines by position, Windows-1252, CR LF.
#include "config/modKRXFiling.h"
#include "config/modKRXFiling_lines.h"
#include "config/modKestrelOn_defaults.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/clsRFControlsSetup_scan_times.h"
#include "rf/rf_globals.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <array>

namespace modKRXFiling {

namespace {

QString settings_path() { return paths::app_file(QString::fromLatin1(Settings_File_Name)); }
QString client_path() { return paths::app_file(QString::fromLatin1(Client_File_Name)); }

// Both files hold a few short lines (the client file five folder paths): anything far larger is
// not one of them and is treated as unreadable rather than loaded.
constexpr qint64 Settings_File_Max_Bytes = 64 * 1024;
constexpr qint64 Client_File_Max_Bytes = 64 * 1024;

// Lines of the client file (nullopt when it does not exist or cannot be read).
std::optional<QStringList> client_lines() { return textfile::read_lines(client_path(), Client_File_Max_Bytes); }

}  // namespace

// ---- Settings file ---------------------------------------------------------------------------

namespace {

// An earlier version read the panel's scan time boxes the wrong way round: a first start took
// the period as 1 s and the key as 600 s, which its limits turned into 3 s and 1 s, and its exit
// saved that pair. With it the key's end meets the cycle's silent last seconds and the idle
// files are never written, so a file holding exactly that pair gets the default times back.
constexpr std::array<int16_t, 2> Broken_Scan_Times{3, 1};
constexpr std::array<int16_t, 2> Default_Scan_Times{60, 30};

bool g_scan_times_repaired = false;

}  // namespace

General_Settings Read_General_Settings() {
    g_scan_times_repaired = false;
    General_Settings s{};
    const std::optional<QStringList> lines = textfile::read_lines(settings_path(), Settings_File_Max_Bytes);
    if (!lines) return s;
    // Values are taken by position; the first line that fails ends the reading, keeping what
    // was read before it.
    try {
        Line_Reader in(*lines);
        for (int i = 0; i < 3; ++i) in.next();
        s.Comm_Port = vb::CByte_Text(in.next());
        s.Comm_Settings = in.next();
        in.next();
        s.Current_Language = vb::CByte_Text(in.next());
        in.next();
        s.Unit_System = vb::CByte_Text(in.next());
        std::array<int16_t, 2> saved{};
        for (int index = 0; index < 2; ++index) {
            in.next();
            saved[static_cast<size_t>(index)] = vb::CInt_Text(in.next());
            RFControlsSetup().RF_Scan_Times(index, saved[static_cast<size_t>(index)]);
            RF_Scan_Times[index] = RFControlsSetup().RF_Scan_Times(index);
        }
        if (saved == Broken_Scan_Times) {
            for (int index = 0; index < 2; ++index) {
                RFControlsSetup().RF_Scan_Times(index, Default_Scan_Times[static_cast<size_t>(index)]);
                RF_Scan_Times[index] = RFControlsSetup().RF_Scan_Times(index);
            }
            g_scan_times_repaired = true;
        }
    } catch (const vb::VbError& e) {
        vb::Err().set(e);
    }
    return s;
}

bool Write_General_Settings(const General_Settings& settings) {
    if (has_line_break(settings.Comm_Settings)) return false;
    const QStringList lines{
        QStringLiteral("Nom du fichier: ") + QString::fromLatin1(Settings_File_Name),
        creation_date_line(),
        QString::fromUtf8("Paramètres de communication"),
        vb::CStr(static_cast<int>(settings.Comm_Port)),
        settings.Comm_Settings,
        QString::fromUtf8("Langue de présentation (Anglais = 0, Francoais = 1)"),
        vb::CStr(static_cast<int>(settings.Current_Language)),
        QString::fromUtf8("Unité de mesure (Métrique = 0, US = 1)"),
        vb::CStr(static_cast<int>(settings.Unit_System)),
        QString::fromUtf8("Période de balayage sans fil(en secondes)"),
        vb::CStr(static_cast<int>(RF_Scan_Times[0])),
        QString::fromUtf8("Durée de balayage sans fil sans clé(en secondes)"),
        vb::CStr(static_cast<int>(RF_Scan_Times[1])),
    };
    return textfile::write_lines(settings_path(), lines);
}

// ---- Client file -----------------------------------------------------------------------------

bool Is_Valid_Client_Code(const QString& code) {
    const QString t = vb::Trim(code);
    if (t.size() != 3) return false;
    for (QChar c : t)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

Client_Info Default_Client_Info(const QString& code) {
    Client_Info c;
    c.Client_Code = code;
    c.Data_Folder = Data_Folder;
    c.Export_Folder = paths::sub_folder(QStringLiteral("ExportData"));
    c.Root_Folder = paths::company_folder();
    c.Config_Folder = paths::sub_folder(QStringLiteral("ConfigData"));
    return c;
}

Client_Info Read_Client_File() {
    Client_Info c;
    const std::optional<QStringList> lines = client_lines();
    if (!lines) return c;
    QString* fields[] = {&c.Client_Code, &c.Data_Folder, &c.Export_Folder, &c.Root_Folder, &c.Config_Folder};
    for (int i = 0; i < 5 && i < lines->size(); ++i) *fields[i] = (*lines)[i];
    c.Client_Code = vb::Trim(c.Client_Code);
    return c;
}

bool Write_Client_File(const Client_Info& client) {
    const QStringList lines{vb::Trim(client.Client_Code), vb::Trim(client.Data_Folder),
                            vb::Trim(client.Export_Folder), vb::Trim(client.Root_Folder),
                            vb::Trim(client.Config_Folder)};
    for (const QString& l : lines)
        if (has_line_break(l)) return false;
    return textfile::write_lines(client_path(), lines);
}

std::optional<Client_Info> Ask_Client_Code() {
    // The prompt is French whatever the language; the box's buttons speak the language of the
    // settings just read (the interface's language is applied later in the start-up).
    forms::Use_Dialog_Language(Program_Settings.Current_Language == 1);
    const QString prompt = QString::fromUtf8("Entrer 3 lettres représentant votre compagnie");
    const QString title = QStringLiteral("Identification de client");
    for (;;) {
        kclock::do_events();
        bool cancelled = false;
        const QString entry = forms::InputBox(prompt, title, QString(), -1, -1, &cancelled);
        if (cancelled) return std::nullopt;
        if (Is_Valid_Client_Code(entry)) return Default_Client_Info(vb::Trim(entry));
    }
}

// ---- Start-up loading -------------------------------------------------------------------------

bool Load_General_Files() {
    bool write_failed = false;
    if (QFileInfo(settings_path()).isFile()) {
        Program_Settings = Read_General_Settings();
        if (g_scan_times_repaired) {
            // Written back at once, so the repair happens on one start only.
            modErrorLog::Write_Scan_History_Log(
                QString::fromUtf8("Read_General_Settings: temps de balayage 3 s / 1 s remplacés par 60 s / 30 s"));
            write_failed |= !Write_General_Settings(Program_Settings);
        }
    } else {
        Program_Settings = modKestrelOn::Default_General_Settings();
        write_failed |= !Write_General_Settings(Program_Settings);
    }

    Client_File_Path = client_path();
    if (QFileInfo(client_path()).isFile()) {
        Client_Info read = Read_Client_File();
        bool rewrite = false;
        if (!Is_Valid_Client_Code(read.Client_Code)) {
            // A file without a valid code is not used: ask for the code again.
            const std::optional<Client_Info> asked = Ask_Client_Code();
            if (!asked) return false;
            read.Client_Code = asked->Client_Code;
            rewrite = true;
        }
        // Folder lines the file lacks (or left empty) take their defaults.
        const Client_Info defaults = Default_Client_Info(read.Client_Code);
        QString* fields[] = {&read.Data_Folder, &read.Export_Folder, &read.Root_Folder, &read.Config_Folder};
        const QString* fallback[] = {&defaults.Data_Folder, &defaults.Export_Folder, &defaults.Root_Folder,
                                     &defaults.Config_Folder};
        for (int i = 0; i < 4; ++i) {
            if (vb::Trim(*fields[i]).isEmpty()) {
                *fields[i] = *fallback[i];
                rewrite = true;
            }
        }
        Current_Client = read;
        if (rewrite) write_failed |= !Write_Client_File(Current_Client);
    } else {
        const std::optional<Client_Info> asked = Ask_Client_Code();
        if (!asked) return false;
        Current_Client = *asked;
        write_failed |= !Write_Client_File(Current_Client);
    }

    // A file that could not be created is reported once; the program goes on with the values.
    if (write_failed) modErrInfo::Show_Message(25);
    return true;
}

}  // namespace modKRXFiling
