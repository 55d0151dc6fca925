#pragma once
// The server login records and the plain helpers of the FTP command layer: empty logins, the
// shared connected flag, the kinds of remote listing entries, login tests, and the checks that
// keep remote names from steering local paths.
#include "platform/runtime/vb.h"

#include <QString>

struct FTP_Login {
    QString User_Name;
    QString Password;

    bool operator==(const FTP_Login&) const = default;
};

// The user's client login (kept in "KRX_FTP_CLIENT.CFG", password scrambled there).
struct FTP_Client_Settings {
    FTP_Login Login;
    vb::Integer Auto_Login = 0;  // the login panel's check box: 0 unticked, 1 ticked

    bool operator==(const FTP_Client_Settings&) const = default;
};

// The server login the user login is compared with, and the user's client login (both
// emptied at start-up). Client_FTP_Settings is the same record as Active_FTP_Client.
extern FTP_Login Server_Login;
extern FTP_Client_Settings Active_FTP_Client;
extern FTP_Client_Settings& Client_FTP_Settings;

// A transfer control reported its host (the server accepted the account).
extern bool FTP_Host_Connected;
// The listing of the current remote folder of the server link: entries joined by code 0.
extern QString Remote_Listing;

namespace modFTPFile {

// Kinds of remote listing entries.
enum Entry_Kind { Entry_Empty = 0, Entry_Parent = 1, Entry_Dot = 2, Entry_Folder = 3, Entry_File = 4 };

// A login with empty user name and password.
FTP_Login Empty_Login();
// An empty login without automatic login.
FTP_Client_Settings Empty_Client_Settings();
// The value a connect copies into FTP_Host_Connected: not connected.
bool Reset_FTP_State();
// Trims `entry` in place and gives its kind; `name` receives the folder name without its "/"
// (kind 3), the file name (kind 4) or "" (other kinds).
int Classify_Remote_Entry(QString& entry, QString& name);
// True when both the user name and the password are given.
bool Login_Complete(const FTP_Login& login);
// True when user name and password both equal the reference's (case counts).
bool Login_Matches(const FTP_Login& login, const FTP_Login& reference);
// True when `arg` may go to the server as an argument: not empty of meaning for the command
// text (no CR, LF, NUL or double quote).
bool Argument_Safe(const QString& arg);
// The local file name a remote listing entry may become: the entry itself when it is a plain
// base name (no "/", "\", "..", control character, not "." and not a folder entry), else "".
QString Local_File_Name(const QString& entry);

}  // namespace modFTPFile
