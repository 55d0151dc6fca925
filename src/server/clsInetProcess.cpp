/*
 * Runs the server link over one lazily created FTP connection and decides from its listings who
 * counts as logged in. Connect_Server_Account comes first: it fills the root listing and
 * Client_FTP_Settings, and the folder checks answer from that stored listing without asking the
 * server again. Look_Up_Server_Login then puts the user's registry entry into Server_Login, and
 * FTP_User_Login accepts only a login that matches it before entering the user's folder. Results
 * travel through shared state such as FTP_Host_Connected, Server_Login, Remote_Listing and
 * Message_Status, so the order of these calls matters.
 */
#include "server/clsInetProcess.h"

#include "platform/paths.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "server/frmFTP.h"
#include "server/modKestrelOn_scrambler.h"
#include "server/server_settings.h"
#include "shell/clsFileFolderProcess.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
constexpr int Message_No_Server = 75;
constexpr int Message_Empty_Name = 83;
constexpr int Message_Login_Incomplete = 95;
constexpr int Message_Shared_Folder_Unreachable = 137;

// Splitting an empty string would give one empty entry, so an empty listing is turned into an
// empty list here.
QStringList listing_entries(const QString& listing) {
    return listing.isEmpty() ? QStringList() : listing.split(QChar(0));
}
}  // namespace

clsInetProcess& InetProcess() { return Singleton<clsInetProcess>::get(); }

clsInetProcess::clsInetProcess() { Reset_Link_State(); }

void clsInetProcess::Reset_Link_State() {
    Internet_Brenmore_Found = false;
    Net_Login_Found = false;
    root_listing_.clear();
}

void clsInetProcess::Trace(const QString& text) const {
    modErrorLog::Write_Scan_History_Log(QStringLiteral("clsInetProcess: ") + text);
}

// Creates the control and the command object together, on first use and again after
// Close_Brenmore_Internet_Link has dropped them. The command object gets its control later, in
// Connect_Server_Account.
clsFTPCommand& clsInetProcess::Server_Connection() {
    if (!connection_) {
        control_ = std::make_unique<ftp::Transfer>();
        // The handler only raises the flag; Connect_Server_Account sets it anew from
        // Reset_FTP_State before each connection.
        control_->state_changed = [](int state) {
            if (state == ftp::Host_Connected) FTP_Host_Connected = true;
        };
        connection_ = std::make_unique<clsFTPCommand>();
    }
    return *connection_;
}

bool clsInetProcess::Connect_Server_Account() {
    Internet_Brenmore_Found = false;
    // Dropped before connecting, so that a failed attempt cannot leave folders of an earlier
    // session to be found.
    root_listing_.clear();
    const Server_Settings settings = server_settings::Load();
    clsFTPCommand& link = Server_Connection();
    // Must come before the first operation: the state handler raises this flag while the listing
    // is awaited, and a later reset would wipe that out.
    FTP_Host_Connected = modFTPFile::Reset_FTP_State();
    link.Application_Init(control_.get());
    link.User_connectHost(settings.FTP_Host, settings.FTP_User, settings.FTP_Password);
    root_listing_ = link.FTP_listDir();
    frmFTP_().Fill_Remote_List(root_listing_);
    link.Set_Connection_State(FTP_Host_Connected);
    // The user's client login as the last login left it: the login panel opens with it.
    Client_FTP_Settings = Read_Client_FTP_File();
    // Both conditions are needed, and User_Folder_Exists tests the same pair: a connected host
    // without a listing counts as no server.
    return FTP_Host_Connected && !root_listing_.isEmpty();
}

FTP_Login clsInetProcess::Registry_Login(const QString& user_name, bool& fetched) {
    FTP_Login result = modFTPFile::Empty_Login();
    fetched = false;
    // The registry holds every user's password in clear: it goes to a private folder of its
    // own (owner-only), is read once and deleted at once; it is never traced.
    QTemporaryDir private_dir(paths::sub_folder(QStringLiteral("Temp")) + "/krxc-XXXXXX");
    // Without a private folder nothing is downloaded; fetched stays false, which
    // Look_Up_Server_Login reports as 75.
    if (!private_dir.isValid()) return result;
    QFile::setPermissions(private_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString local = private_dir.filePath(QStringLiteral("user.krxc"));
    Server_Connection().FTP_Get_File(QStringLiteral("user.krxc"), local);
    // The folder is new, so a file found here can only come from this download; its presence
    // serves as the success test.
    if (QFile::exists(local)) {
        fetched = true;
        result = Find_User_Login(local, user_name);
        QFile::remove(local);
    }
    return result;
}

FTP_Login clsInetProcess::Server_Account_Login() {
    FTP_Login result = modFTPFile::Empty_Login();
    // The result can be ignored, because a failed connection makes the folder check below give
    // code 75.
    Connect_Server_Account();
    int code = 0;
    const bool has_folder = User_Folder_Exists(Client_FTP_Settings.Login.User_Name, code);
    // Stored before the registry is read, since Find_User_Login overwrites Message_Status.Code
    // with its own file check.
    Message_Status.Code = code;
    if (has_folder && Listing_Contains(QStringLiteral("user.krxc"))) {
        bool fetched = false;
        result = Registry_Login(Client_FTP_Settings.Login.User_Name, fetched);
    }
    // Only 75 or 83 from the folder check can still be pending here. A user without a folder has
    // code 0 and gets an empty login with no message.
    if (Message_Status.Code > 0) {
        modErrInfo::Show_Message(Message_Status.Code);
        Message_Status.Code = 0;
    }
    return result;
}

int clsInetProcess::Look_Up_Server_Login(const QString& user_name) {
    // Emptied first, so that a failed lookup cannot leave the previous user's record for
    // FTP_User_Login to compare with.
    Server_Login = modFTPFile::Empty_Login();
    int code = 0;
    // The code may be 0 here, when the user has no folder or the listing shows no registry. A
    // return of 0 thus means that the question was answered, not that a login was found.
    if (!User_Folder_Exists(user_name, code) || !Listing_Contains(QStringLiteral("user.krxc"))) return code;
    bool fetched = false;
    Server_Login = Registry_Login(user_name, fetched);
    // The registry could not be fetched: the server went away since the account login.
    return fetched ? 0 : Message_No_Server;
}

// False has two meanings, told apart by the code: above 0 the question could not be answered, 0
// means that the folder is absent. A missing server is reported before an empty name.
bool clsInetProcess::User_Folder_Exists(const QString& user_name, int& code) const {
    code = 0;
    if (root_listing_.isEmpty() || !FTP_Host_Connected) {
        code = Message_No_Server;
        return false;
    }
    if (user_name.isEmpty()) {
        code = Message_Empty_Name;
        return false;
    }
    // The closing slash marks a folder entry, so a plain file named like the user does not match.
    return Listing_Contains(user_name + "/");
}

bool clsInetProcess::Listing_Contains(const QString& entry) const {
    // Whole entries only: "al/" is not found in "gerald/".
    for (const QString& e : listing_entries(root_listing_)) {
        if (vb::Trim(e).compare(entry, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

FTP_Login clsInetProcess::Find_User_Login(const QString& path, const QString& user_name) {
    FTP_Login result = modFTPFile::Empty_Login();
    Message_Status.Code = FileFolderProcess().File_Error_Code(path);
    if (Message_Status.Code > 0) {
        modErrInfo::Show_Message(Message_Status.Code);
        Message_Status.Code = 0;  // shown once: the account login does not show it again
        return result;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return result;
    // Latin-1 turns each byte into one character, so no byte is lost or merged in decoding.
    QString text = QString::fromLatin1(f.readAll());
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr >= 0) text = text.left(cr);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) continue;  // a line without a tab holds no login
        // This comparison respects case, unlike the folder check: "Alice" finds the folder
        // "alice/" but not the registry line of "alice".
        if (vb::Trim(line.left(tab)) != user_name) continue;
        result.User_Name = user_name;
        // Everything after the first tab belongs to the password, later tabs included; the first
        // matching line wins.
        result.Password = vb::Trim(line.mid(tab + 1));
        break;
    }
    return result;
}

void clsInetProcess::FTP_User_Login(const FTP_Client_Settings& login) {
    Message_Status.Code = 0;
    if (!modFTPFile::Login_Complete(login.Login)) {
        modErrInfo::Show_Message(Message_Login_Incomplete);
        return;
    }
    // A mismatch ends without a message and leaves the stored settings and Net_Login_Found as they
    // were.
    if (!modFTPFile::Login_Matches(login.Login, Server_Login)) return;
    Client_FTP_Settings = login;
    if (!Write_Client_FTP_File(login)) Trace(QStringLiteral("the client login file could not be written"));
    Net_Login_Found = true;
    // The bare name is relative to the connection's current folder, so the link must stand in the
    // account's login folder, as it does after Connect_Server_Account.
    Remote_Listing = Server_Connection().FTP_Change_Directory(login.Login.User_Name);
    if (Server_Connection().FTP_Error_Status() == clsFTPCommand::Status_Cd_Failed) {
        // Without the user's folder, idle files would land in another folder: no login.
        Net_Login_Found = false;
        Remote_Listing.clear();
        Trace(QStringLiteral("the user's folder could not be entered"));
    }
    frmFTP_().Fill_Remote_List(Remote_Listing);
}

QString clsInetProcess::Login_Folder_Path(const QString& name) {
    // The server connection tracks its folder from the account's login folder: one step up for
    // each folder entered since ("alice" gives "../Tempkrx").
    const QString here = Transfer_Control().remote_folder();
    // An empty path means the login folder itself. Splitting it would count one step and climb too
    // far; "alice/docs" counts two and gives "../../Tempkrx".
    const QStringList steps = here.isEmpty() ? QStringList() : here.split(QLatin1Char('/'));
    if (steps.contains(QStringLiteral(".."))) return name;  // above the login folder: no way back known
    return QStringLiteral("../").repeated(steps.size()) + name;
}

int clsInetProcess::FTP_Net_Logout() {
    // The shared folder stands in the account's login folder, beside the users' folders.
    Remote_Listing = Server_Connection().FTP_Change_Directory(Login_Folder_Path(QStringLiteral("Tempkrx")));
    // The status belongs to the latest operation, so it is read before anything else uses the
    // connection.
    const bool moved = Server_Connection().FTP_Error_Status() != clsFTPCommand::Status_Cd_Failed;
    Net_Login_Found = false;
    // Only the password and the automatic login are dropped; the user name stays in memory and in
    // the file.
    Client_FTP_Settings.Login.Password.clear();
    Client_FTP_Settings.Auto_Login = 0;
    // The saved password goes with the logout: the next login panel, after a restart too, asks
    // for it again.
    if (!Write_Client_FTP_File(Client_FTP_Settings)) Trace(QStringLiteral("the client login file could not be written"));
    frmFTP_().Fill_Remote_List(Remote_Listing);
    if (moved) return 0;
    Trace(QStringLiteral("the shared folder Tempkrx could not be entered at logout"));
    return Message_Shared_Folder_Unreachable;
}

int clsInetProcess::Create_FTP_User_Folder(const QString& name) {
    int code = 0;
    const bool exists = User_Folder_Exists(name, code);
    // An existing folder also returns 0, with nothing sent. The new listing replaces the old one
    // so that the next folder check sees the new folder; if none came back, that check gives 75.
    if (code == 0 && !exists) root_listing_ = Server_Connection().Make_FTP_Client_Folder(name).value_or(QString());
    return code;
}

void clsInetProcess::Close_Brenmore_Internet_Link() {
    if (!FTP_Host_Connected || !connection_) return;
    connection_->FTP_Change_Parent_Directory();
    connection_->DisconnectHost();
    // The command object holds a bare pointer to the control, so it is destroyed first.
    connection_.reset();
    control_.reset();
}

void clsInetProcess::Download_File(const QString& remote_name, const QString& local_path) {
    Server_Connection().FTP_Get_File(remote_name, local_path);
}

void clsInetProcess::Upload_File(const QString& local_path) { Server_Connection().FTP_Put_File(local_path); }

QString clsInetProcess::Client_File_Path() { return paths::app_file(QStringLiteral("KRX_FTP_CLIENT.CFG")); }

FTP_Client_Settings clsInetProcess::Read_Client_FTP_File() {
    FTP_Client_Settings result = modFTPFile::Empty_Client_Settings();
    const QString path = Client_File_Path();
    if (!QFile::exists(path)) return result;
    // It may hold a password: a copy that others could read becomes owner-only again.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (QFile::permissions(path) & others) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto lines = textfile::read_lines(path);
    if (!lines) return result;
    if (lines->size() >= 1) result.Login.User_Name = lines->at(0);
    // The lines are the user name, the scrambled password and the automatic login flag. A file
    // with only one or two lines yields just the name.
    if (lines->size() >= 3) {
        result.Auto_Login = vb::Val(lines->at(2)) != 0 ? 1 : 0;
        result.Login.Password = modKestrelOn::Unscramble_Text(vb::Trim(lines->at(1)));
    }
    return result;
}

bool clsInetProcess::Write_Client_FTP_File(const FTP_Client_Settings& settings) {
    // The password is kept only for automatic login.
    const QString password = settings.Auto_Login != 0 ? settings.Login.Password : QString();
    // The order of these three lines is the one Read_Client_FTP_File expects; change both
    // together.
    return textfile::write_private_lines(Client_File_Path(),
                                         {settings.Login.User_Name,
                                          modKestrelOn::Scramble_Text(password, settings.Login.User_Name),
                                          QString::number(settings.Auto_Login)});
}
