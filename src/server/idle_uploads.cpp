#include "server/idle_uploads.h"

#include "platform/paths.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "server/clsInetProcess.h"
#include "shell/modErrorLog.h"

#include <QDir>
#include <QFileInfo>

clsIdleUploads& IdleUploads() { return Singleton<clsIdleUploads>::get(); }

QString clsIdleUploads::Pending_File_Path() {
    return QDir(paths::sub_folder(QStringLiteral("Temp"))).filePath(QStringLiteral("KRX_uploads.pending"));
}

clsIdleUploads::clsIdleUploads() {
    // Uploads left pending by an earlier run wait for the next update, as failed ones do.
    for (const QString& path : textfile::read_lines(Pending_File_Path()).value_or(QStringList()))
        if (!path.isEmpty()) entries_[path].failed = true;
}

void clsIdleUploads::Trace(const QString& text) const { modErrorLog::Write_Scan_History_Log(QStringLiteral("Upload_File: ") + text); }

QStringList clsIdleUploads::Failed() const {
    QStringList out;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
        if (it->failed) out << it.key();
    return out;
}

void clsIdleUploads::Idle_File_Written(const QString& path) {
    if (!InetProcess().Net_Login_Found || path.isEmpty()) return;
    auto it = entries_.find(path);
    if (it != entries_.end() && it->ticket != 0) {
        ftp::Transfer& control = InetProcess().Transfer_Control();
        // Still waiting for its turn: it will read the file as it is now.
        if (control.pending(it->ticket) && !control.started(it->ticket)) return;
    }
    Queue(path);
}

void clsIdleUploads::Idle_Files_Updated() {
    if (!InetProcess().Net_Login_Found) return;
    // An upload whose end never came (its connection was closed and replaced) counts as failed.
    ftp::Transfer& control = InetProcess().Transfer_Control();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->ticket != 0 && !control.pending(it->ticket) && !control.succeeded(it->ticket)) {
            tickets_.remove(it->ticket);
            it->ticket = 0;
            it->failed = true;
        }
    }
    for (const QString& path : Failed()) {
        if (!QFileInfo::exists(path)) {
            Trace(QFileInfo(path).fileName() + QStringLiteral(" : the file is gone, its upload is dropped"));
            entries_.remove(path);
            continue;
        }
        Queue(path);
    }
    Save_Pending_List();
}

void clsIdleUploads::Queue(const QString& path) {
    // The ends of the transfer control's operations come here: installed before the first
    // ticket of ours exists (the control has no other listener).
    InetProcess().Transfer_Control().operation_finished = [](int ticket, bool ok) {
        IdleUploads().Operation_Finished(ticket, ok);
    };
    Entry& e = entries_[path];
    const int ticket = InetProcess().Server_Connection().FTP_Put_File_Queued(path);
    if (ticket == 0) {
        e.ticket = 0;
        e.failed = true;
        Trace(QFileInfo(path).fileName() + QStringLiteral(" : not sent (no server connection)"));
    } else {
        e.ticket = ticket;
        tickets_[ticket] = path;
    }
    Save_Pending_List();
}

void clsIdleUploads::Operation_Finished(int ticket, bool ok) {
    const auto t = tickets_.find(ticket);
    if (t == tickets_.end()) return;
    const QString path = t.value();
    tickets_.erase(t);
    auto it = entries_.find(path);
    // A later upload of the same file decides.
    if (it == entries_.end() || it->ticket != ticket) return;
    if (ok) {
        entries_.erase(it);
    } else {
        it->ticket = 0;
        it->failed = true;
        Trace(QFileInfo(path).fileName() + QStringLiteral(" : ") + InetProcess().Transfer_Control().error_text(ticket) +
              QStringLiteral(" (sent again at the next files update)"));
    }
    Save_Pending_List();
}

void clsIdleUploads::Save_Pending_List() const {
    const QString file = Pending_File_Path();
    if (entries_.isEmpty()) {
        if (QFileInfo::exists(file)) QFile::remove(file);
        return;
    }
    if (!textfile::write_lines(file, entries_.keys())) Trace(QStringLiteral("the pending list could not be written"));
}
