#pragma once
// The FTP command layer: the few FTP operations the program uses (list, change folder, make
// and remove a folder, send, fetch and delete a file, quit), each sent as an operation text
// with its arguments between double quotes to the owner's transfer control, and awaited at
// most 5000 ms with the window loop running. Each owner (the manual FTP window, the server
// link) has its own instance and so its own connection. Failures show no message: they set
// the status code and are traced.
#include "platform/ftp_transfer.h"

#include <QString>
#include <optional>

class clsFTPCommand {
public:
    // Status codes.
    enum { Status_Done = 0, Status_List_Failed = 2, Status_Cd_Failed = 3, Status_Command_Failed = 4 };
    static constexpr int Command_Wait_Ms = 5000;

    void Application_Init(ftp::Transfer* control);
    ftp::Transfer* Transfer_Control() const { return control_; }
    // Host, user name and password (outer blanks removed) for the next operations, which start
    // from the account's login folder; the password goes to the control's password option only.
    void User_connectHost(const QString& host, const QString& user, const QString& password);
    // "dir", then "pwd": the entries of the current remote folder joined by code 0. A listing
    // beyond the control's bounds (ftp::Listing_Byte_Limit, ftp::Listing_Entry_Limit) gives
    // none (status 2, traced); names that cannot be local file names are left out (traced).
    QString FTP_listDir();
    void DisconnectHost();
    void FTP_Folder_Creation(const QString& name);
    void FTP_Folder_Delete(const QString& entry);
    void FTP_Put_File(const QString& local_path);
    // The same "put", handed to the control without waiting for it: its ticket (the control's
    // operation_finished tells its end), or 0 when nothing was sent (not connected, empty or
    // unsafe path).
    int FTP_Put_File_Queued(const QString& local_path);
    void FTP_Get_File(const QString& remote_name, const QString& local_path);
    QString FTP_Change_Parent_Directory();
    QString FTP_Change_Directory(const QString& name);
    bool FTP_File_Delete(const QString& name);
    // The new root listing, or nullopt (nothing sent) when the name is empty.
    std::optional<QString> Make_FTP_Client_Folder(const QString& name);
    bool FTP_Folder_Exsisted(const QString& name);
    int FTP_Error_Status() const { return status_; }
    // A plain message box with the connection's protocol, URL and user name (the password is
    // shown as stars, never in clear).
    void msg_FTP();
    void Set_Connection_State(bool connected) { host_connected_ = connected; }
    bool Host_Connected() const { return host_connected_; }

    // The listing text of the pieces the control delivers: lines cut at CR (the LF after it
    // skipped, text after the last CR ignored), lines spanning two pieces kept whole, empty
    // lines and "./" dropped, entries joined by code 0.
    static QString Listing_From_Pieces(const QStringList& pieces);

private:
    bool Execute_Command(const QString& command);
    bool Wait_For_Completion(int ticket);
    bool File_In_Remote_List(const QString& name);
    // Refuses (traces, status 4) an argument that cannot travel between double quotes.
    bool Argument_Ok(const QString& member, const QString& arg);
    void Trace(const QString& text) const;

    ftp::Transfer* control_ = nullptr;
    bool host_connected_ = false;
    int status_ = Status_Done;
    int64_t deadline_tick_ = 0;
};
