// The RF display's notification icon: its mouse messages restore the window (and start the
// scan), or open the notification menu.
#include "rf/display/frmRFShow.h"

#include "link/line_hand_over.h"

#include "rf/display/frmRFShow_state.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "shell/tray_icon.h"

#include <QSystemTrayIcon>

using namespace forms;
using namespace rfshow_state;

void frmRFShow::Connect_Tray_Icon() {
    if (tray_connected_) return;
    QSystemTrayIcon* icon = tray::Shown_Icon();
    if (!icon) return;
    tray_connected_ = true;
    // The icon's right button opens the notification menu; its left click already restores.
    QObject::connect(icon, &QSystemTrayIcon::activated, window(), [](QSystemTrayIcon::ActivationReason reason) {
        if (!forms::instance_exists<frmRFShow>() || !frmRFShow_().is_loaded()) return;
        if (reason == QSystemTrayIcon::Context) frmRFShow_().Tray_Mouse_Message(517, 0);
        if (reason == QSystemTrayIcon::DoubleClick) frmRFShow_().Tray_Mouse_Message(515, 0);
    });
}

void frmRFShow::Restore_From_Tray() { Tray_Mouse_Message(514); }

void frmRFShow::Tray_Mouse_Message(int message, int y) {
    if (Program_State.Closing != vb::False || !rf_edition()) return;
    switch (message) {
    case 514:
    case 515:
        if (!Visible() || WindowState() == vbMinimized) {
            Bring_Back(Saved_Window_State);
        }
        // The display brought back serves the fleet: the scan starts where the line is the RF
        // activity's and none runs.
        (void)line_hand_over::Hand_Over(line_hand_over::Scan_Start::Now);
        break;
    case 517:
        if (y != 0) break;
        if (QWidget* w = window()) {
            w->raise();
            w->activateWindow();
        }
        PopupMenu(*mnuPopupSys);
        break;
    default:
        break;
    }
}
