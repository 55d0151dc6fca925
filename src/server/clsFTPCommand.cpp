/*
 * Runs FTP commands through a transfer control and turns its listing into entries.
 * Application_Init has to supply the control, and User_connectHost the host and login, before the
 * other commands are of use. Names are checked and quoted, then Execute_Command sends the command
 * and waits for its ticket to finish; FTP_Put_File_Queued returns the ticket without waiting. The
 * outcome is left in status_, which the next command overwrites, so it has to be read in between.
 */
#include "server/clsFTPCommand.h"

#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "platform/runtime/vb.h"
#include "server/modFTPFile.h"
#include "server/remote_list.h"
#include "server/server_settings.h"
#include "shell/modErrorLog.h"

namespace {

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The file name of a local path: the part after the last folder separator.
QString file_name_of(const QString& path) {
    // Both separators count, as a Windows path may mix them: "C:\Data/a.idl" gives "a.idl".
    // Without a separator both searches return -1 and the whole text is the name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

}  // namespace

void clsFTPCommand::Trace(const QString& text) const {
    modErrorLog::Write_Scan_History_Log(QStringLiteral("clsFTPCommand: ") + text);
}

void clsFTPCommand::Application_Init(ftp::Transfer* control) {
    control_ = control;
    // The control cuts an operation at the command wait itself, so a command that waits nested
    // inside another command's wait never holds the one before it past its time.
    if (control_) control_->set_operation_limit_ms(Command_Wait_Ms);
}

void clsFTPCommand::User_connectHost(const QString& host, const QString& user, const QString& password) {
    if (!control_) return;
    // The TLS choice is asked for on each call and not once in Application_Init, so it is settled
    // anew for every host.
    control_->set_tls(server_settings::Load().FTPS);
    control_->set_url(QStringLiteral("ftp://") + vb::Trim(host));
    control_->set_user_name(vb::Trim(user));
    control_->set_password(vb::Trim(password));
    control_->start_over();
}

// A double quote would end the quoted name early and a line break would end the command, so such a
// name is not sent. The refusal sets status_ as a failed command does, and member tells the trace
// which method was asked.
bool clsFTPCommand::Argument_Ok(const QString& member, const QString& arg) {
    if (modFTPFile::Argument_Safe(arg)) return true;
    status_ = Status_Command_Failed;
    Trace(member + QStringLiteral(": argument refused (line break, NUL or double quote)"));
    return false;
}

bool clsFTPCommand::Execute_Command(const QString& command) {
    status_ = Status_Done;
    if (!control_) {
        status_ = Status_Command_Failed;
        return false;
    }
    const int ticket = control_->execute(command);
    // Ticket 0 means that the control did not take the command, so there is nothing to wait for.
    // The trace gets the first word only, such as "put".
    if (ticket == 0) {
        status_ = Status_Command_Failed;
        Trace(QStringLiteral("command refused: ") + command.section(QLatin1Char(' '), 0, 0));
        return false;
    }
    if (!Wait_For_Completion(ticket)) {
        status_ = Status_Command_Failed;
        // The error is asked for by ticket, because other commands may have run during the wait.
        const QString why = control_->error_text(ticket);
        Trace(command + QStringLiteral(" : ") + (why.isEmpty() ? QStringLiteral("failed") : why));
        return false;
    }
    return true;
}

// Returns true when the command succeeded within its time. The first wait, of at most one hour,
// also ends when the ticket is no longer pending, so a command that fails before it starts does
// not hold the caller.
bool clsFTPCommand::Wait_For_Completion(int ticket) {
    // A command queued behind another one waits for its turn; its own 5000 ms run from its start.
    kclock::wait_until([&] { return control_->started(ticket) || !control_->pending(ticket); },
                       60 * 60 * 1000);
    // The time is counted from here, after the wait for the turn. A command still queued after the
    // hour gets this wait too and is then cancelled.
    deadline_tick_ = kclock::tick_count() + Command_Wait_Ms;
    kclock::wait_until([&] { return !control_->pending(ticket); }, deadline_tick_ - kclock::tick_count());
    // Without the cancel the command would stay pending in the control after the caller was told
    // that it failed.
    if (control_->pending(ticket)) {
        control_->cancel(ticket);
        Trace(QStringLiteral("operation cancelled after %1 ms").arg(Command_Wait_Ms));
        return false;
    }
    return control_->succeeded(ticket);
}

// The pieces are joined before they are cut into lines, since a name or a CR LF can be split
// between two of them: "ab", "c\r" and "\nd\r\n" give the entries "abc" and "d". Text after the
// last CR is dropped.
QString clsFTPCommand::Listing_From_Pieces(const QStringList& pieces) {
    const QString text = pieces.join(QString());
    QStringList entries;
    qsizetype p = 0;
    while (true) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), p);
        if (cr < 0) break;
        const QString line = text.mid(p, cr - p);
        p = cr + 2;  // the character after the CR (the LF) is skipped
        if (!line.isEmpty() && line != "./") entries << line;
    }
    // A NUL stands between entries and none after the last. With no entries the result is empty,
    // which FTP_listDir takes as a failed listing.
    return entries.join(QChar(0));
}

QString clsFTPCommand::FTP_listDir() {
    status_ = Status_Done;
    Execute_Command(QStringLiteral("dir"));
    QStringList pieces;
    if (control_) {
        // Reads until the control returns an empty piece, so a listing longer than one piece is
        // collected whole.
        for (QString piece = control_->get_chunk(1024); !piece.isEmpty(); piece = control_->get_chunk(1024))
            pieces << piece;
        // Names the listing left out (too long, or no file name): said in the trace.
        if (!control_->listing_note().isEmpty()) Trace(QStringLiteral("dir : ") + control_->listing_note());
    }
    const QString result = Listing_From_Pieces(pieces);
    if (result.isEmpty()) {
        // A listing with nothing but blank lines or "./" also ends here, even when the dir command
        // itself succeeded.
        status_ = Status_List_Failed;
        return QString();
    }
    // Execute_Command sets status_ anew, so after a filled listing it tells the outcome of pwd and
    // not that of dir.
    Execute_Command(QStringLiteral("pwd"));
    return result;
}

void clsFTPCommand::DisconnectHost() { Execute_Command(QStringLiteral("quit")); }

void clsFTPCommand::FTP_Folder_Creation(const QString& name) {
    // Without a connection or a name, status_ keeps its former value; a refused argument changes
    // it.
    if (!host_connected_ || name.isEmpty() || !Argument_Ok("FTP_Folder_Creation", name)) return;
    Execute_Command(QStringLiteral("mkdir ") + quoted(name));
}

void clsFTPCommand::FTP_Folder_Delete(const QString& entry) {
    if (!host_connected_ || entry.isEmpty()) return;
    QString e = entry, name;
    // The entry is a line of the remote listing, not a bare name. Anything but a folder is
    // ignored, and the name taken out of the line is what rmdir receives.
    if (modFTPFile::Classify_Remote_Entry(e, name) != modFTPFile::Entry_Folder) return;
    if (!Argument_Ok("FTP_Folder_Delete", name)) return;
    Execute_Command(QStringLiteral("rmdir ") + quoted(name));
}

void clsFTPCommand::FTP_Put_File(const QString& local_path) {
    if (!host_connected_ || local_path.isEmpty() || !Argument_Ok("FTP_Put_File", local_path)) return;
    // The second name has no folder, so "C:\Data\a.idl" is stored as "a.idl" in the current remote
    // folder.
    Execute_Command(QStringLiteral("put ") + quoted(local_path) + QLatin1Char(' ') + quoted(file_name_of(local_path)));
}

// Returns 0 when nothing was queued. Execute_Command is bypassed, so status_ does not tell how the
// transfer ended; the caller has to follow the ticket.
int clsFTPCommand::FTP_Put_File_Queued(const QString& local_path) {
    if (!control_ || !host_connected_ || local_path.isEmpty() || !Argument_Ok("FTP_Put_File", local_path)) return 0;
    const int ticket =
        control_->execute(QStringLiteral("put ") + quoted(local_path) + QLatin1Char(' ') + quoted(file_name_of(local_path)));
    if (ticket == 0) Trace(QStringLiteral("command refused: put"));
    return ticket;
}

void clsFTPCommand::FTP_Get_File(const QString& remote_name, const QString& local_path) {
    if (!host_connected_ || remote_name.isEmpty()) return;
    if (!Argument_Ok("FTP_Get_File", remote_name) || !Argument_Ok("FTP_Get_File", local_path)) return;
    Execute_Command(QStringLiteral("get ") + quoted(remote_name) + QLatin1Char(' ') + quoted(local_path));
}

QString clsFTPCommand::FTP_Change_Parent_Directory() {
    if (!host_connected_) return QString();
    Execute_Command(QStringLiteral("cdup"));
    // Lists whether or not cdup worked, so the result is that of the folder the server is in now.
    return FTP_listDir();
}

QString clsFTPCommand::FTP_Change_Directory(const QString& name) {
    if (!host_connected_ || name.isEmpty() || !Argument_Ok("FTP_Change_Directory", name)) {
        status_ = Status_Cd_Failed;
        return QString();
    }
    // The result is kept because FTP_listDir sets status_ again and would hide a failed cd.
    const bool changed = Execute_Command(QStringLiteral("cd ") + quoted(name));
    const QString listing = FTP_listDir();
    if (!changed) status_ = Status_Cd_Failed;  // the listing is that of the unchanged folder
    return listing;
}

bool clsFTPCommand::FTP_File_Delete(const QString& name) {
    if (!host_connected_ || name.isEmpty() || !Argument_Ok("FTP_File_Delete", name)) return false;
    Execute_Command(QStringLiteral("delete ") + quoted(name));
    // True means that the command was attempted; whether the file was deleted is in status_.
    return true;
}

// nullopt stands for an empty name alone. In other cases the listing comes back even if the folder
// was not created, so the caller can look for it there.
std::optional<QString> clsFTPCommand::Make_FTP_Client_Folder(const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    FTP_Folder_Creation(name);
    return FTP_listDir();
}

// Answers true without a connection or with an empty list, so false is given only after a search
// through real entries. Names are compared with case: "Data" does not match "data".
bool clsFTPCommand::FTP_Folder_Exsisted(const QString& name) {
    if (!host_connected_) return true;
    const QStringList entries = Remote_List::Entries();
    if (entries.isEmpty()) return true;
    for (QString e : entries) {
        QString n;
        if (modFTPFile::Classify_Remote_Entry(e, n) == modFTPFile::Entry_Folder && n == name) return true;
    }
    return false;
}

// Here the doubtful cases answer false, the reverse of FTP_Folder_Exsisted: a file counts as
// present only when its entry is found.
bool clsFTPCommand::File_In_Remote_List(const QString& name) {
    if (!host_connected_) return false;
    for (QString e : Remote_List::Entries()) {
        QString n;
        if (modFTPFile::Classify_Remote_Entry(e, n) == modFTPFile::Entry_File && n == name) return true;
    }
    return false;
}

void clsFTPCommand::msg_FTP() {
    if (!control_) return;
    // The control is asked only whether a password is set; the eight asterisks do not show its
    // length.
    const QString password = control_->has_password() ? QStringLiteral("********") : QString();
    forms::MsgBox(control_->protocol() + "\r\n" + control_->url() + "\r\n" + control_->user_name() + "\r\n" + password,
                  forms::vbOKOnly);
}
