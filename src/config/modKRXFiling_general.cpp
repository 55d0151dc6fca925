// The settings file "KRX_GENCONF.ini" and the client file "KRX_CLIENT.CFG", both in the
// program's folder: label lines and value lines by position, Windows-1252, CR LF.
#include "config/modKRXFiling.h"
#include "config/modKRXFiling_lines.h"
#include "config/modKestrelOn_defaults.h"
#include "config/rf_globals.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"

#include <array>

namespace modKRXFiling {

namespace {

// Both files hold a few short lines (the client file five folder paths): anything far larger is
// not one of them and is treated as unreadable rather than loaded.
constexpr qint64 Settings_File_Max_Bytes = 64 * 1024;
constexpr qint64 Client_File_Max_Bytes = 64 * 1024;

// Lines of the client file (nullopt when it does not exist or cannot be read).
std::optional<QStringList> client_lines() { return textfile::read_lines(Client_Path(), Client_File_Max_Bytes); }

}  // namespace

QString Settings_Path() { return paths::app_file(QString::fromLatin1(Settings_File_Name)); }
QString Client_Path() { return paths::app_file(QString::fromLatin1(Client_File_Name)); }

// ---- Settings file ---------------------------------------------------------------------------

namespace {

// An earlier version read the panel's scan time boxes the wrong way round: a first start took
// the period as 1 s and the key as 600 s, which its limits turned into 3 s and 1 s, and its exit
// saved that pair. With it the key's end meets the cycle's silent last seconds and the idle
// files are never written, so a file holding exactly that pair gets the default times back.
constexpr std::array<int16_t, 2> Broken_Scan_Times{3, 1};
constexpr std::array<int16_t, 2> Default_Scan_Times{60, 30};

}  // namespace

General_Settings Read_General_Settings(Scan_Times_Read* scan_times) {
    Scan_Times_Read ignored;
    Scan_Times_Read& read = scan_times ? *scan_times : ignored;
    read = Scan_Times_Read{};
    General_Settings s{};
    const std::optional<QStringList> lines = textfile::read_lines(Settings_Path(), Settings_File_Max_Bytes);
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
            RF_Scan_Times[static_cast<size_t>(index)] = saved[static_cast<size_t>(index)];
            read.Count = index + 1;
        }
        if (saved == Broken_Scan_Times) {
            RF_Scan_Times = Default_Scan_Times;
            read.Repaired = true;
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
    return textfile::write_lines(Settings_Path(), lines);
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
    return textfile::write_lines(Client_Path(), lines);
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

}  // namespace modKRXFiling
