#pragma once
// The server login records: the user's FTP login and the client login settings kept in
// "KRX_FTP_CLIENT.CFG" (password scrambled there).
#include "platform/runtime/vb.h"

#include <QString>

struct FTP_Login {
    QString User_Name;
    QString Password;

    bool operator==(const FTP_Login&) const = default;
};

struct FTP_Client_Settings {
    FTP_Login Login;
    vb::Boolean Auto_Login = vb::False;

    bool operator==(const FTP_Client_Settings&) const = default;
};

// The active server login and the client login settings (emptied at start-up).
extern FTP_Login Server_Login;
extern FTP_Client_Settings Active_FTP_Client;

namespace modFTPFile {
// A login with empty user name and password.
FTP_Login Empty_Login();
// An empty login without automatic login.
FTP_Client_Settings Empty_Client_Settings();
// True when both the user name and the password are given.
bool Login_Complete(const FTP_Login& login);
}  // namespace modFTPFile
