// The configuration files' routines that speak to the user: a configuration file read for a
// command of the window, and the start-up loading of the settings and client files.
#include "config_window/modKRXFiling_window.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/rf_globals.h"
#include "platform/runtime/vb.h"
#include "rf/engine/clsRFControlsSetup_scan_times.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "texts/clsLanguageProcess.h"

#include <QFileInfo>

namespace modKRXFiling {

bool Read_Config_File_Into(const QString& path, Config_Image& target) {
    try {
        target = Read_Config_File(path);
        return true;
    } catch (const vb::VbError& e) {
        // The trace says why, with the error; the error ends here (the routine that met it has
        // handled it), so no later trace line carries it: the box stays open while the live
        // readings and their trace go on.
        vb::Err().set(e);
        modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Fichier de configuration illisible: ") + QFileInfo(path).fileName());
        vb::Err().Clear();
        // The message names the file, on a line of its own before its text (as the idle files'
        // messages do): the user sees which file could not be opened.
        Message_Info m = modErrInfo::Message_For(Config_File_Open_Error_Message, LanguageProcess().LanguageID == 1 ? 1 : 0);
        m.Prompt = QFileInfo(path).fileName() + QStringLiteral("\r\n") + m.Prompt;
        Message_Status.Answer = modErrInfo::Show_Message(255, m);
        return false;
    }
}

bool Load_General_Files() {
    bool write_failed = false;
    if (QFileInfo(Settings_Path()).isFile()) {
        Scan_Times_Read scan_times;
        Program_Settings = Read_General_Settings(&scan_times);
        // A damaged file was read up to its first failing line: the trace says so with the
        // error, which ends here.
        if (vb::Err().Number != 0) {
            modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Read_General_Settings: fichier illisible, lu jusqu'à la ligne en erreur"));
            vb::Err().Clear();
        }
        // The RF panel's boxes show the times read (element 1 minutes, element 0 seconds).
        for (int index = 0; index < scan_times.Count; ++index)
            RFControlsSetup().RF_Scan_Times(index, RF_Scan_Times[static_cast<size_t>(index)]);
        if (scan_times.Repaired) {
            // Written back at once, so the repair happens on one start only.
            modErrorLog::Write_Scan_History_Log(
                QString::fromUtf8("Read_General_Settings: temps de balayage 3 s / 1 s remplacés par 60 s / 30 s"));
            write_failed |= !Write_General_Settings(Program_Settings);
        }
    } else {
        Program_Settings = modKestrelOn::Default_General_Settings();
        write_failed |= !Write_General_Settings(Program_Settings);
    }

    Client_File_Path = Client_Path();
    if (QFileInfo(Client_Path()).isFile()) {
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
