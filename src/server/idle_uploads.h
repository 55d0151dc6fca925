#pragma once
// The uploads of the idle files that the RF work writes, while a user is logged in on the
// server: each written file is handed to the server link's transfer control and the caller
// goes on at once (the upload runs from the window loop, behind whatever the link is doing).
// A file whose upload fails stays pending, is traced, and goes out again at the next idle
// files update; the pending list is kept in the Temp folder ("KRX_uploads.pending"), so a
// program that ends in between sends them after its next login.
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class clsIdleUploads {
public:
    clsIdleUploads();

    // A vehicle's idle file was written: queued for the user's server folder while a user is
    // logged in. A file already waiting in the queue is not queued twice (the upload reads
    // the file when it starts).
    void Idle_File_Written(const QString& path);
    // An idle files update ended: the failed uploads go out again (while a user is logged in).
    void Idle_Files_Updated();
    // The end of an operation of the server link's transfer control.
    void Operation_Finished(int ticket, bool ok);

    // Files whose upload has not succeeded yet (queued, running or failed), in path order.
    QStringList Pending() const { return entries_.keys(); }
    // Of those, the ones whose last upload failed and that wait for the next update.
    QStringList Failed() const;
    static QString Pending_File_Path();

private:
    struct Entry {
        int ticket = 0;       // the upload queued or running, 0 when none
        bool failed = false;  // the last upload failed
    };
    void Queue(const QString& path);
    void Save_Pending_List() const;
    void Trace(const QString& text) const;

    QMap<QString, Entry> entries_;
    QHash<int, QString> tickets_;
};

clsIdleUploads& IdleUploads();
