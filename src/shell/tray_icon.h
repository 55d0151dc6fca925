#pragma once
// The notification-area icon of the RF edition and its data file "KRX_Systray.dat".
#include <QIcon>
#include <QString>
#include <functional>

class QWidget;
class QSystemTrayIcon;

struct Tray_Icon_Record {
    int cbSize = 88;
    unsigned long long hWnd = 0;
    int uID = 1;
    int uFlags = 7;
    int uCallbackMessage = 512;
    unsigned long long hIcon = 0;
    QString szTip;  // 64 characters: text, NUL, blanks
};

// The exit sequence removes the icon through this copy.
extern Tray_Icon_Record Tray_Icon_Data;

namespace tray {
// Builds the record for `window` (the RF display), shows the icon when the desktop has a
// notification area, and writes the tray data file. `on_activate` runs on a click.
void Create_Tray_Icon(QWidget* window, const QIcon& icon, std::function<void()> on_activate = {});
// Removes the icon (if shown) and deletes the tray data file.
void Remove_Tray_Icon();
// The data file's path: <Temp>/KRX_Systray.dat.
QString Tray_File_Path();
// The shown icon, or nullptr when none (no notification area, or not created).
QSystemTrayIcon* Shown_Icon();
}  // namespace tray
