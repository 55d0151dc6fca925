#include "server/modFTPFile.h"

#include "platform/globals.h"

FTP_Login Server_Login;
FTP_Client_Settings Active_FTP_Client;

static const GlobalReset reset_login([] {
    Server_Login = FTP_Login{};
    Active_FTP_Client = FTP_Client_Settings{};
});

namespace modFTPFile {

FTP_Login Empty_Login() { return FTP_Login{}; }

FTP_Client_Settings Empty_Client_Settings() { return FTP_Client_Settings{Empty_Login(), vb::False}; }

bool Login_Complete(const FTP_Login& login) { return !login.User_Name.isEmpty() && !login.Password.isEmpty(); }

}  // namespace modFTPFile
