#pragma once
// The server link: whether a user is logged in, the user's client login (in memory and in the
// client login file "KRX_FTP_CLIENT.CFG"), its own FTP connection (Server_Connection), and the
// operations of the link: the account login with its user lookup, the user login and logout,
// the creation of a user folder, and the upload and download of single files.
#include "platform/ftp_transfer.h"
#include "server/clsFTPCommand.h"
#include "server/modFTPFile.h"

#include <QString>
#include <memory>

class clsInetProcess {
public:
    clsInetProcess();

    bool Internet_Brenmore_Found = false;  // the web login page was opened
    bool Net_Login_Found = false;          // a user is logged in

    // Logs the user out: the server connection moves to the shared folder "Tempkrx" of the
    // account's login folder, the password and the automatic login are forgotten (in the client
    // login file too). 0, or 137 when the shared folder could not be entered (logged out all
    // the same).
    int FTP_Net_Logout();
    // 0, 75 (no server listing / host not connected) or 83 (empty name).
    int Create_FTP_User_Folder(const QString& name);
    void Close_Brenmore_Internet_Link();
    void Download_File(const QString& remote_name, const QString& local_path);
    void Upload_File(const QString& local_path);

    // ---- For the system's own callers ----
    void FTP_User_Login(const FTP_Client_Settings& login);
    // Connects with the maker's account, reads the client login file and looks the user up in
    // the server's user registry: the user's name and password, or an empty login.
    FTP_Login Server_Account_Login();
    // The account connection (the account login without its registry lookup): the server link
    // connects with the account of the settings from its login folder, lists it (the root
    // listing, also shown in the manual FTP window's remote list) and reads the client login
    // file into Client_FTP_Settings. True when the server answered with a listing.
    bool Connect_Server_Account();
    // The server login record for `user_name`: Server_Login becomes the user's entry of the
    // server's registry (empty when the user has no folder or no entry). Returns 0, 75 (no
    // account connection, or the registry could not be fetched) or 83 (empty name).
    int Look_Up_Server_Login(const QString& user_name);

    clsFTPCommand& Server_Connection();
    ftp::Transfer& Transfer_Control() {
        Server_Connection();
        return *control_;
    }
    const QString& Root_Listing() const { return root_listing_; }

    // The client login file ("KRX_FTP_CLIENT.CFG" in the program's folder).
    static QString Client_File_Path();
    // Empty settings when the file is missing; a file that others could read is made
    // owner-only.
    static FTP_Client_Settings Read_Client_FTP_File();
    // Writes the file owner-only; the password line stays empty unless automatic login is on.
    // False when the file could not be written (the old file is then kept).
    static bool Write_Client_FTP_File(const FTP_Client_Settings& settings);
    // The registry line of `user_name` in the file at `path`: the user's line is the one whose
    // first field (before the tab, blanks removed) equals the name exactly.
    static FTP_Login Find_User_Login(const QString& path, const QString& user_name);

private:
    void Reset_Link_State();
    // `name` in the account's login folder, as a path from the server connection's folder.
    QString Login_Folder_Path(const QString& name);
    // The registry's login of `user_name` (fetched into a private folder, read, deleted);
    // `fetched` tells whether the registry arrived.
    FTP_Login Registry_Login(const QString& user_name, bool& fetched);
    bool User_Folder_Exists(const QString& user_name, int& code) const;
    bool Listing_Contains(const QString& entry) const;
    void Trace(const QString& text) const;

    std::unique_ptr<ftp::Transfer> control_;
    std::unique_ptr<clsFTPCommand> connection_;
    QString root_listing_;
};

clsInetProcess& InetProcess();
