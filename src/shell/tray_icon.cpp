/*
 * Keeps one notification-area icon, a record of it and a text file with that record's values.
 * Create_Tray_Icon fills the record, replaces the icon and writes the file; Remove_Tray_Icon drops
 * the icon and the file but leaves the record as it was.
 */
#include "shell/tray_icon.h"

#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/modErrorLog.h"

#include <QDir>
#include <QFile>
#include <QSystemTrayIcon>
#include <QWidget>
#include <memory>

Tray_Icon_Record Tray_Icon_Data;

static std::unique_ptr<QSystemTrayIcon>& shown() {
    static std::unique_ptr<QSystemTrayIcon> icon;
    return icon;
}

static GlobalReset reset_tray([] {
    shown().reset();
    Tray_Icon_Data = Tray_Icon_Record{};
});

namespace tray {

QString Tray_File_Path() { return QDir(paths::sub_folder("Temp")).filePath("KRX_Systray.dat"); }

QSystemTrayIcon* Shown_Icon() { return shown().get(); }

void Create_Tray_Icon(QWidget* window, const QIcon& icon, std::function<void()> on_activate) {
    Tray_Icon_Record rec;
    // winId() makes Qt create the native window if it has none yet.
    rec.hWnd = window ? static_cast<unsigned long long>(window->winId()) : 0;
    rec.hIcon = static_cast<unsigned long long>(icon.cacheKey());
    QString tip = QString("Kestrelon II RF") + QChar(0);
    // The text's 15 characters and the NUL make 16, so 48 blanks follow.
    rec.szTip = tip.leftJustified(64, ' ');
    Tray_Icon_Data = rec;

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        // The assignment destroys an icon from an earlier call, so two are never held.
        shown() = std::make_unique<QSystemTrayIcon>(icon);
        shown()->setToolTip("Kestrelon II RF");
        // The handler keeps its own copy of on_activate and ignores the activation reason.
        if (on_activate)
            QObject::connect(shown().get(), &QSystemTrayIcon::activated,
                             [on_activate](QSystemTrayIcon::ActivationReason) { on_activate(); });
        shown()->show();
    }
    // The data file is written whether or not a notification area exists.
    const bool written = textfile::write_lines(Tray_File_Path(),
                          {QString::number(rec.cbSize), QString::number(rec.hWnd), QString(),
                           QString::number(rec.uFlags), QString::number(rec.uCallbackMessage),
                           QString::number(rec.hIcon), rec.szTip});
    if (!written) modErrorLog::Write_Scan_History_Log(QStringLiteral("Create_Tray_Icon: ") + Tray_File_Path());
}

void Remove_Tray_Icon() {
    if (shown()) {
        shown()->hide();
        shown().reset();
    }
    // Outside the test above, because the file is also written when no icon could be shown.
    QFile::remove(Tray_File_Path());
}

}  // namespace tray
