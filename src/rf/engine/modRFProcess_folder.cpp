// The network folder's choice file, the paths derived from the chosen root, the folder dialog,
// the reach probe, the published scan time file and the backup folder commands. Publishing the
// fleet's files, with the check that this program holds the folder, is below it
// (modRFProcess_folder_owner.cpp).
#include "rf/engine/modRFProcess_folder.h"

#include "config/program_records.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/rf_display_port.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

// Turns a chosen root folder into the working paths of a shared network tree, remembers that
// choice on disk, and drives the publishing that follows from it. The state lives in the global
// Network_Folder: its root and Enabled flag are set first, then Set_Network_Folder derives Valid
// and the paths, and the other functions rely on those derived values. The two folder commands run
// the whole chain: dialog, checks, derived paths, claim of the folder, copies, choice file. The
// scan time file takes a shorter path, built locally from the scan's globals and then copied to
// the network Temp folder if this program holds it.
Network_Probe_Result Network_Probe_State;

namespace {
int g_scan_message_number = 0;
const GlobalReset reset_folder_globals([] {
    Network_Probe_State = Network_Probe_Result{};
    g_scan_message_number = 0;
});
}  // namespace

namespace modRFProcess {

namespace {

// Enabled False is the publishing side and Enabled True the viewing side, so a valid folder alone
// is not enough to write there.
bool publishing() { return Network_Folder.Valid != vb::False && Network_Folder.Enabled == vb::False; }

void trace(const QString& text) { modErrorLog::Write_Scan_History_Log(text); }

// With root "/mnt/share" and relative "Temp" the result is "/mnt/share/Brenmore
// Technologie/KestrelOn/Temp"; an empty relative gives the KestrelOn folder without a trailing
// slash.
QString tree_path(const QString& root, const QString& relative) {
    return QDir(root).filePath(QStringLiteral("Brenmore Technologie/KestrelOn") +
                               (relative.isEmpty() ? QString() : QLatin1Char('/') + relative));
}

}  // namespace

QString Network_Folder_File_Path() {
    return QDir(paths::sub_folder(QStringLiteral("Temp"))).filePath(QString::fromLatin1(Network_Folder_File_Name));
}

Network_Folder_Setting Read_Network_Folder_File() {
    Network_Folder_Setting s;
    const auto lines = textfile::read_lines(Network_Folder_File_Path());
    // Without a readable file the default setting goes back and Set_Network_Folder is not called,
    // so the registered shared folders and the network file paths stay as they were.
    if (!lines) return s;
    if (!lines->isEmpty()) s.Root_Path = lines->at(0);
    if (lines->size() > 1) {
        try {
            s.Enabled = vb::B(vb::CBool_Text(lines->at(1)));
        } catch (const vb::VbError&) {
            s.Enabled = vb::False;
        }
    }
    Set_Network_Folder(s);
    return s;
}

bool Write_Network_Folder_File(const Network_Folder_Setting& setting) {
    if (setting.Root_Path.contains('\r') || setting.Root_Path.contains('\n')) return false;
    return textfile::write_lines(Network_Folder_File_Path(),
                                 {setting.Root_Path, vb::CStr_Bool(setting.Enabled != vb::False)});
}

void Set_Network_Folder(Network_Folder_Setting& setting) {
    setting.Valid = vb::B(!setting.Root_Path.isEmpty() && !Is_Local_Backup_Root(setting.Root_Path));
    // The three network file paths assigned further down keep their former values here, so they
    // may be relied on only while Valid is true.
    if (setting.Valid == vb::False) {
        setting.Temp_Path.clear();
        setting.Data_Path.clear();
        textfile::Set_Shared_Folders({});
        return;
    }
    setting.Temp_Path = tree_path(setting.Root_Path, QStringLiteral("Temp"));
    setting.Data_Path = tree_path(setting.Root_Path, QStringLiteral("Data"));
    // Others write there: no file of these folders is read through a link.
    textfile::Set_Shared_Folders({setting.Temp_Path, setting.Data_Path});
    Network_Scan_Time_File = QDir(setting.Temp_Path).filePath(QStringLiteral("KRX_scantime.dat"));
    Network_Status_List_File = QDir(setting.Temp_Path).filePath(QStringLiteral("KRX_vehstatuslist.dat"));
    Network_Client_File = QDir(setting.Temp_Path).filePath(QStringLiteral("KRX_CLIENT.CFG"));
}

QString Choose_Network_Folder() {
    forms::CommonDialog dialog;
    dialog.setFilter(QStringLiteral("Tout (*.*)|*.*|Fichier DAT (*.dat)|*.dat"));
    dialog.setFilterIndex(1);
    dialog.setFileName(QString::fromLatin1(Network_Folder_File_Name));
    dialog.setInitDir(Network_Folder.Root_Path.isEmpty() ? paths::sub_folder(QStringLiteral("Temp"))
                                                         : Network_Folder.Root_Path);
    const bool chosen = dialog.ShowOpen();
    // The dialog can move the process's current folder; it is put back before the cancel test so
    // that both outcomes restore it.
    QDir::setCurrent(paths::app_folder());
    if (!chosen) return {};
    // The picked file only serves to point at its folder: choosing "/mnt/share/a.dat" gives the
    // root "/mnt/share".
    return QFileInfo(dialog.FileName()).absolutePath();
}

void Create_Backup_Tree(const QString& root) {
    if (root.isEmpty() || !QFileInfo(root).isDir()) return;
    const QDir dir(root);
    // Parents come before their children because mkdir creates a single level. Failures are not
    // reported here; the publishing steps test for the folders themselves.
    for (const char* relative :
         {"Brenmore Technologie", "Brenmore Technologie/KestrelOn", "Brenmore Technologie/KestrelOn/Data",
          "Brenmore Technologie/KestrelOn/Databackup", "Brenmore Technologie/KestrelOn/ExportData",
          "Brenmore Technologie/KestrelOn/ConfigData", "Brenmore Technologie/KestrelOn/Firmware",
          "Brenmore Technologie/KestrelOn/Temp"}) {
        const QString name = QString::fromLatin1(relative);
        if (!QFileInfo(dir.filePath(name)).isDir()) dir.mkdir(name);
    }
}

bool Backup_Tree_Exists(const QString& root) {
    if (root.isEmpty()) return false;
    return QFileInfo(tree_path(root, QStringLiteral("Data"))).isDir() &&
           QFileInfo(tree_path(root, QStringLiteral("Temp"))).isDir();
}

// ---- Publishing ----------------------------------------------------------------------------

void Probe_Network_Folder() {
    // Only Found is set on this path; Timed_Out keeps the value of the previous probe.
    if (Network_Folder.Valid == vb::False) {
        Network_Probe_State.Found = vb::False;
        return;
    }
    QElapsedTimer clock;
    clock.start();
    bool found = false;
    bool timed_out = false;
    for (;;) {
        // Events handled here can run other code, so the Temp path is read afresh from
        // Network_Folder on each pass.
        kclock::do_events();
        found = QFileInfo(Network_Folder.Temp_Path).isDir();
        // The time is taken after the folder test, so at least one look is made, and a slow look
        // can outlast the limit. A folder found at 40 ms leaves both Found and Timed_Out true.
        timed_out = clock.elapsed() >= 32;
        if (found || timed_out) break;
    }
    Network_Probe_State.Found = vb::B(found);
    Network_Probe_State.Timed_Out = vb::B(timed_out);
}

// Numbers outside 0 to 4 fall back to 0 instead of the nearest bound: 3 stays 3, while 7 and -1
// both become 0.
void Set_Scan_Message_Number(int number) { g_scan_message_number = number < 0 || number > 4 ? 0 : number; }
int Scan_Message_Number() { return g_scan_message_number; }

QString Local_Scan_Time_File() { return Local_Temp_File(QStringLiteral("KRX_scantime.dat")); }

bool Build_Scan_Time_File(Scan_Time_Info& state) {
    // The fields of state are filled before the write, so they hold the new values even when False
    // is returned.
    state.Scan_Period = RF_Scan_Times[0];
    state.Scan_Active = vb::B(RF_WakeupScan_Status != vb::False);
    state.Message_Number = static_cast<int16_t>(g_scan_message_number);
    return textfile::write_lines(Local_Scan_Time_File(),
                                 {QString::number(state.Scan_Period), vb::CStr_Bool(state.Scan_Active != vb::False),
                                  QString::number(state.Message_Number)});
}

void Publish_Scan_Time_File() {
    if (!publishing()) return;
    // Build_Scan_Time_File overwrites its argument, so it gets a copy and the global keeps its own
    // content.
    Scan_Time_Info scratch = Network_Scan_Time;
    if (!Build_Scan_Time_File(scratch)) {
        trace(QStringLiteral("Publish_Scan_Time_File: ") + Local_Scan_Time_File());
        return;
    }
    // The tests run from left to right: a missing folder, or one held by another program, ends
    // quietly, and only a failed copy is logged. Network_Folder_Ours may itself claim the folder,
    // which can include watching another program's file.
    if (QFileInfo(Network_Folder.Temp_Path).isDir() && Network_Folder_Ours() &&
        Copy_File_To_Folder(Local_Scan_Time_File(), Network_Folder.Temp_Path) != 0)
        trace(QStringLiteral("Publish_Scan_Time_File: ") + Network_Scan_Time_File);
}

void Publish_Scan_Time_File(int message_number) {
    // The number must be stored first, since the file is built from the stored value.
    Set_Scan_Message_Number(message_number);
    Publish_Scan_Time_File();
}

// ---- Backup folder commands ----------------------------------------------------------------

void Create_Backup_Folder() {
    const QString root = Choose_Network_Folder();
    if (root.isEmpty()) return;  // cancelled: the previous choice stays as it was
    if (Is_Local_Backup_Root(root)) {
        // Publishing there would empty the local Data and Temp folders.
        Message_Status.Answer = modErrInfo::Show_Message(129);
        return;
    }
    const QString file = Network_Folder_File_Path();
    // The old file goes before Network_Folder is touched, so a failed removal leaves the setting
    // in memory unchanged.
    if (QFileInfo::exists(file) && !QFile::remove(file)) return;
    // The claim below counts this program as a publisher only while Enabled is False.
    Network_Folder.Enabled = vb::False;
    Network_Folder.Root_Path = root;
    Set_Network_Folder(Network_Folder);
    // The tree must exist before the claim, which reports Unreachable when the Temp folder is
    // missing.
    Create_Backup_Tree(root);
    // Another scanning program publishing there keeps the folder: this one publishes nothing.
    if (Claim_Network_Folder() == Folder_Claim::Taken)
        Message_Status.Answer = modErrInfo::Show_Message(Folder_In_Use_Message);
    // Idle files go first because that call empties the network Data and Temp folders once it has
    // read the local vehicle list; Temp files copied earlier would be deleted again.
    Publish_Idle_Files();
    Publish_Temp_Files();
    // A failed write is only logged: the new folder stays in use for this run, but the choice is
    // not stored.
    if (!Write_Network_Folder_File(Network_Folder)) trace(QStringLiteral("Create_Backup_Folder: ") + Network_Folder_File_Path());
    RF_Display().Show_Publishing_State();
}

void Choose_Backup_Folder() {
    const QString root = Choose_Network_Folder();
    if (root.isEmpty()) return;
    // Unlike Create_Backup_Folder, nothing is created here, so both Data and Temp must already
    // stand under the root.
    if (!Backup_Tree_Exists(root) || Is_Local_Backup_Root(root)) {
        Message_Status.Answer = modErrInfo::Show_Message(129);
        return;
    }
    Network_Folder.Root_Path = root;
    Set_Network_Folder(Network_Folder);
    if (!Write_Network_Folder_File(Network_Folder)) trace(QStringLiteral("Choose_Backup_Folder: ") + Network_Folder_File_Path());
    if (Network_Folder.Valid == vb::False) return;
    // A viewer switches to the network paths and claims nothing; only the publishing side competes
    // for the folder.
    if (Network_Folder.Enabled != vb::False) {
        Use_Network_Folder_Paths();
        RF_Display().Show_Publishing_State();
    } else {
        if (Claim_Network_Folder() == Folder_Claim::Taken)
            Message_Status.Answer = modErrInfo::Show_Message(Folder_In_Use_Message);
        // After a Taken claim both calls still run but copy nothing, because they ask
        // Network_Folder_Ours before writing. The order matters as in Create_Backup_Folder.
        Publish_Idle_Files();
        Publish_Temp_Files();
    }
}

}  // namespace modRFProcess
