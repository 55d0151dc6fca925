#include "rf/engine/modRFProcess_folder.h"

#include "config/program_records.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/rf_display_port.h"
#include "idle_data/vehadmin_lock.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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

// The leading number of a line as an Integer; 0 when it holds none or overflows.
int16_t leading_integer(const QString& line) {
    try {
        return vb::CInt(vb::Val(line));
    } catch (const vb::VbError&) {
        return 0;
    }
}

bool publishing() { return Network_Folder.Valid != vb::False && Network_Folder.Enabled == vb::False; }

void trace(const QString& text) { modErrorLog::Write_Scan_History_Log(text); }

// Deletes every file of `folder` (read-only ones too); false at the first failure. A link is
// removed itself, its target left alone; the scanner file and the writers' lock files stay.
bool delete_files_of(const QString& folder) {
    if (Is_Local_Folder(folder)) return false;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = QFileInfo(file).fileName();
        if (name == QLatin1String(Scanner_File_Name) || name.endsWith(QLatin1String(".lock"))) continue;
        struct stat st{};
        const QByteArray path = QFile::encodeName(file);
        if (::lstat(path.constData(), &st) != 0) continue;  // gone meanwhile
        if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) ::chmod(path.constData(), st.st_mode | S_IWUSR);
        if (::unlink(path.constData()) != 0) return false;
    }
    return true;
}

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

bool Is_Local_Backup_Root(const QString& root) {
    if (root.isEmpty()) return false;
    return Is_Local_Folder(tree_path(root, QStringLiteral("Data"))) ||
           Is_Local_Folder(tree_path(root, QStringLiteral("Temp")));
}

void Set_Network_Folder(Network_Folder_Setting& setting) {
    setting.Valid = vb::B(!setting.Root_Path.isEmpty() && !Is_Local_Backup_Root(setting.Root_Path));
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
    QDir::setCurrent(paths::app_folder());
    if (!chosen) return {};
    return QFileInfo(dialog.FileName()).absolutePath();
}

void Create_Backup_Tree(const QString& root) {
    if (root.isEmpty() || !QFileInfo(root).isDir()) return;
    const QDir dir(root);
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

QString Local_Idle_File_Path(const QString& vehicle) {
    if (vehicle.isEmpty()) return {};
    return QDir(paths::sub_folder(QStringLiteral("Data"))).filePath(vb::Trim(Current_Client.Client_Code) + vehicle + ".idl");
}

int Copy_To_Network_Data(const QString& file) { return Copy_File_To_Folder(file, Network_Folder.Data_Path); }

int Copy_File_To_Folder(const QString& file, const QString& folder) {
    if (file.isEmpty() || folder.isEmpty()) return 1;
    if (!QFileInfo(file).isFile() || !QFileInfo(folder).isDir()) return 2;
    const auto bytes = textfile::read_bytes(file);
    if (!bytes) return 2;
    return Copy_File_To_Folder(file, *bytes, folder);
}

int Copy_File_To_Folder(const QString& file, const QByteArray& bytes, const QString& folder) {
    if (file.isEmpty() || folder.isEmpty()) return 1;
    if (!QFileInfo(folder).isDir()) return 2;
    // The network folder: only while this program is the one publishing there, and never
    // through a link planted in its tree.
    if (Is_Network_Tree_Folder(folder) && (!Network_Tree_Safe() || !Network_Folder_Ours())) return 2;
    // Others can write the target folder: a link at the target's name is replaced itself.
    const QString target = QDir(folder).filePath(QFileInfo(file).fileName());
    return textfile::write_bytes(target, bytes) ? 0 : 2;
}

void Publish_Temp_Files() {
    if (Network_Folder.Valid == vb::False || Network_Folder.Enabled != vb::False) return;
    if (!QFileInfo(Network_Folder.Temp_Path).isDir()) return;
    for (const char* name : {"KRX_vehstatuslist.dat", "KRX_scantime.dat", "KRX_vehlist.cfg", "KRX_vehadmin.cfg"}) {
        const QString local = Local_Temp_File(QString::fromLatin1(name));
        if (!QFileInfo(local).isFile()) continue;  // nothing to publish
        const bool admin = QLatin1String(name) == QLatin1String("KRX_vehadmin.cfg");
        // The vehicle administration file is copied under its writers' lock, on both sides, so
        // that neither this program's nor a viewer's update is ever read or replaced half done.
        std::optional<vehadmin_lock::Guard> local_lock, shared_lock;
        if (admin) {
            local_lock.emplace(local);
            shared_lock.emplace(QDir(Network_Folder.Temp_Path).filePath(QString::fromLatin1(name)));
            if (!local_lock->locked() || !shared_lock->locked()) {
                trace(QStringLiteral("Publish_Temp_Files: KRX_vehadmin.cfg verrouillé"));
                continue;
            }
        }
        if (Copy_File_To_Folder(local, Network_Folder.Temp_Path) != 0)
            trace(QStringLiteral("Publish_Temp_Files: ") + QString::fromLatin1(name));
    }
}

void Publish_Idle_File(const QString& file) {
    if (Network_Folder.Valid == vb::False || Network_Folder.Enabled != vb::False) return;
    if (!QFileInfo(Network_Folder.Data_Path).isDir()) return;
    // Another scanning program holding the folder is no failure: this one does not publish.
    if (!Network_Folder_Ours()) return;
    if (Copy_To_Network_Data(file) != 0)
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Save_Idle_Data_File: ") + Network_Folder.Data_Path);
}

void Publish_Idle_File(const QString& file, const QByteArray& bytes) {
    if (Network_Folder.Valid == vb::False || Network_Folder.Enabled != vb::False) return;
    if (!QFileInfo(Network_Folder.Data_Path).isDir()) return;
    if (!Network_Folder_Ours()) return;
    if (Copy_File_To_Folder(file, bytes, Network_Folder.Data_Path) != 0)
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Save_Idle_Data_File: ") + Network_Folder.Data_Path);
}

void Empty_Network_Folders() {
    if (!publishing()) return;
    if (Is_Local_Backup_Root(Network_Folder.Root_Path)) return;
    // Never another scanning program's files, never through a link.
    if (!Network_Tree_Safe() || !Network_Folder_Ours()) return;
    if (QFileInfo(Network_Folder.Data_Path).isDir() && !delete_files_of(Network_Folder.Data_Path)) return;
    if (QFileInfo(Network_Folder.Temp_Path).isDir()) (void)delete_files_of(Network_Folder.Temp_Path);
}

void Publish_Idle_Files() {
    if (!publishing() || !QFileInfo(Network_Folder.Data_Path).isDir()) return;
    if (Is_Local_Backup_Root(Network_Folder.Root_Path)) return;
    if (!Network_Tree_Safe() || !Network_Folder_Ours()) return;
    const auto list = textfile::read_lines(Local_Temp_File(QStringLiteral("KRX_vehlist.cfg")));
    if (!list) return;
    Empty_Network_Folders();
    if (list->isEmpty()) return;
    const int count = leading_integer(list->at(0));
    // A list shorter than its count line ends with its last name.
    for (int k = 1; k <= count && k < list->size(); ++k) {
        const QString file = Local_Idle_File_Path(vb::Trim(list->at(k)));
        if (file.isEmpty() || !QFileInfo(file).isFile()) continue;  // no local idle file: skipped
        if (Copy_To_Network_Data(file) != 0) {                       // the share went away
            trace(QStringLiteral("Publish_Idle_Files: ") + file);
            return;
        }
    }
}

void Publish_Client_File() {
    Network_Client_File = QDir(Network_Folder.Temp_Path).filePath(QStringLiteral("KRX_CLIENT.CFG"));
    const auto bytes = textfile::read_bytes(Client_File_Path);
    if (!bytes || !publishing() || !Network_Tree_Safe() || !Network_Folder_Ours() ||
        !textfile::write_bytes(Network_Client_File, *bytes))
        trace(QStringLiteral("Publish_Client_File: fichier client non publié"));
}

void Probe_Network_Folder() {
    if (Network_Folder.Valid == vb::False) {
        Network_Probe_State.Found = vb::False;
        return;
    }
    QElapsedTimer clock;
    clock.start();
    bool found = false;
    bool timed_out = false;
    for (;;) {
        kclock::do_events();
        found = QFileInfo(Network_Folder.Temp_Path).isDir();
        timed_out = clock.elapsed() >= 32;
        if (found || timed_out) break;
    }
    Network_Probe_State.Found = vb::B(found);
    Network_Probe_State.Timed_Out = vb::B(timed_out);
}

void Set_Scan_Message_Number(int number) { g_scan_message_number = number < 0 || number > 4 ? 0 : number; }
int Scan_Message_Number() { return g_scan_message_number; }

QString Local_Scan_Time_File() { return Local_Temp_File(QStringLiteral("KRX_scantime.dat")); }

bool Build_Scan_Time_File(Scan_Time_Info& state) {
    state.Scan_Period = RF_Scan_Times[0];
    state.Scan_Active = vb::B(RF_WakeupScan_Status != vb::False);
    state.Message_Number = static_cast<int16_t>(g_scan_message_number);
    return textfile::write_lines(Local_Scan_Time_File(),
                                 {QString::number(state.Scan_Period), vb::CStr_Bool(state.Scan_Active != vb::False),
                                  QString::number(state.Message_Number)});
}

void Publish_Scan_Time_File() {
    if (!publishing()) return;
    Scan_Time_Info scratch = Network_Scan_Time;
    if (!Build_Scan_Time_File(scratch)) {
        trace(QStringLiteral("Publish_Scan_Time_File: ") + Local_Scan_Time_File());
        return;
    }
    if (QFileInfo(Network_Folder.Temp_Path).isDir() && Network_Folder_Ours() &&
        Copy_File_To_Folder(Local_Scan_Time_File(), Network_Folder.Temp_Path) != 0)
        trace(QStringLiteral("Publish_Scan_Time_File: ") + Network_Scan_Time_File);
}

void Publish_Scan_Time_File(int message_number) {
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
    if (QFileInfo::exists(file) && !QFile::remove(file)) return;
    Network_Folder.Enabled = vb::False;
    Network_Folder.Root_Path = root;
    Set_Network_Folder(Network_Folder);
    Create_Backup_Tree(root);
    // Another scanning program publishing there keeps the folder: this one publishes nothing.
    if (Claim_Network_Folder() == Folder_Claim::Taken)
        Message_Status.Answer = modErrInfo::Show_Message(Folder_In_Use_Message);
    Publish_Idle_Files();
    Publish_Temp_Files();
    if (!Write_Network_Folder_File(Network_Folder)) trace(QStringLiteral("Create_Backup_Folder: ") + Network_Folder_File_Path());
    RF_Display().Show_Publishing_State();
}

void Choose_Backup_Folder() {
    const QString root = Choose_Network_Folder();
    if (root.isEmpty()) return;
    if (!Backup_Tree_Exists(root) || Is_Local_Backup_Root(root)) {
        Message_Status.Answer = modErrInfo::Show_Message(129);
        return;
    }
    Network_Folder.Root_Path = root;
    Set_Network_Folder(Network_Folder);
    if (!Write_Network_Folder_File(Network_Folder)) trace(QStringLiteral("Choose_Backup_Folder: ") + Network_Folder_File_Path());
    if (Network_Folder.Valid == vb::False) return;
    if (Network_Folder.Enabled != vb::False) {
        Use_Network_Folder_Paths();
        RF_Display().Show_Publishing_State();
    } else {
        if (Claim_Network_Folder() == Folder_Claim::Taken)
            Message_Status.Answer = modErrInfo::Show_Message(Folder_In_Use_Message);
        Publish_Idle_Files();
        Publish_Temp_Files();
    }
}

}  // namespace modRFProcess
