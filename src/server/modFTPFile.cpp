/*
 * Defines the shared login records, the connected flag and the remote listing, with small
 * functions that sort listing entries and test logins and names. The functions keep nothing
 * between calls; the shared state starts empty and the registered reset empties it again.
 */
#include "server/modFTPFile.h"

#include "platform/ftp_transfer.h"
#include "platform/globals.h"

FTP_Login Server_Login;
FTP_Client_Settings Active_FTP_Client;
// A reference: a change through either name shows through the other, and the reset assigns to the
// record without disturbing the binding.
FTP_Client_Settings& Client_FTP_Settings = Active_FTP_Client;
bool FTP_Host_Connected = false;
QString Remote_Listing;

static const GlobalReset reset_login([] {
    Server_Login = FTP_Login{};
    Active_FTP_Client = FTP_Client_Settings{};
    FTP_Host_Connected = false;
    Remote_Listing.clear();
});

namespace modFTPFile {

FTP_Login Empty_Login() { return FTP_Login{}; }

FTP_Client_Settings Empty_Client_Settings() { return FTP_Client_Settings{Empty_Login(), 0}; }

bool Reset_FTP_State() { return false; }

int Classify_Remote_Entry(QString& entry, QString& name) {
    entry = vb::Trim(entry);
    name.clear();
    if (entry.isEmpty()) return Entry_Empty;
    // Tested before the trailing "/", or "../" would come back as a folder named "..".
    if (entry == "../") return Entry_Parent;
    if (entry.endsWith(QLatin1Char('/'))) {
        name = entry.left(entry.size() - 1);
        return Entry_Folder;
    }
    if (entry.startsWith(QLatin1Char('.'))) return Entry_Dot;
    name = entry;
    return Entry_File;
}

bool Login_Complete(const FTP_Login& login) { return !login.User_Name.isEmpty() && !login.Password.isEmpty(); }

bool Login_Matches(const FTP_Login& login, const FTP_Login& reference) {
    return login.User_Name == reference.User_Name && login.Password == reference.Password;
}

bool Argument_Safe(const QString& arg) { return ftp::argument_safe(arg); }

QString Local_File_Name(const QString& entry) {
    const QString name = vb::Trim(entry);
    if (name.isEmpty() || name == "." || name == "..") return {};
    // ".." is refused anywhere in the name, so "a..b" gives "" too.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        return {};
    for (QChar c : name) {
        // Windows reads "c:x" as a path on drive C, hence the colon.
        if (c.unicode() < 32 || c.unicode() == 127 || c == ':') return {};
    }
    return name;
}

}  // namespace modFTPFile
