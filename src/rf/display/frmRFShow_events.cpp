// The RF display window's own events: load, activation, clicks and keys, closing, resizing and
// painting; the Internet menu.
#include "rf/display/frmRFShow.h"

#include "rf/display/clsRFShow.h"
#include "rf/display/frmInputBox.h"
#include "rf/display/frmRFShow_state.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "rf/display/rf_captions.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/rf_server_port.h"
#include "shell/modKestrelOn_exit.h"
#include "shell/modKestrelOn_startup.h"
#include "shell/tray_icon.h"
#include "texts/clsLanguageProcess.h"

#include <QMenu>
#include <QSystemTrayIcon>

using namespace forms;
using namespace rfshow_state;

void frmRFShow::Form_Initialize() {}

void frmRFShow::Form_Load() {
    rf_captions::Caption_RF_Display(*this);
    Size_Status_Panels();
    Set_Panel_Text(3, 5, LanguageProcess().DisableString);
    // In the editions without the RF display only the device events' trace lines remain.
    if (!rf_edition()) tmrDeviceWatch->setEnabled(true);
}

void frmRFShow::Update_Internet_Menu() {
    const QString missing = RF_Server().Missing_Server_Setting();
    const bool usable = missing.isEmpty();
    const bool french = LanguageProcess().LanguageID == 1;
    const QString why = usable ? QString()
                        : french ? QString::fromUtf8("Aucun serveur : le réglage %1 manque dans KRX_SERVER.ini").arg(missing)
                                 : QStringLiteral("No server: KRX_SERVER.ini has no %1 setting").arg(missing);
    mnuInternet->setEnabled(usable);
    // The menu bar draws a title with a drop-down from the drop-down's own state.
    if (QMenu* m = mnuInternet->submenu()) m->setEnabled(usable);
    mnuInternet->setToolTipText(why);
    if (staRFShow.exists(1) && staRFShow(1).PanelCount() >= 7) staRFShow(1).Panels(7).setToolTipText(why);
    if (!usable) return;
    const bool logged_in = RF_Server().Net_Login_Found();
    if (mnuNetLogin.exists(0)) mnuNetLogin(0).setEnabled(!logged_in);
    if (mnuNetLogin.exists(2)) mnuNetLogin(2).setEnabled(!RF_Server().Web_Login_Page().isEmpty());
}

void frmRFShow::Form_Activate() {
    if (!rf_edition()) return;
    Update_Internet_Menu();
    if (mnuNetLogin.exists(1))
        vb::Trap([&] { mnuNetLogin(1).setCaption(LanguageProcess().FTP_Login_Command(RF_Server().Net_Login_Found() ? 1 : 0)); });
    if (!tmrVehMonitor->Enabled()) Set_Panel_Text(3, 5, LanguageProcess().DisableString);
    modRFShow::Show_Scan_Times();
    // The next visualisation clock tick shows the source program's state again.
    Source_Published = vb::B(!modRFProcess::Network_Status_File_Exists());
    modRFProcess::Reset_Source_Published(Source_Published != vb::False);
    Saved_Window_State = WindowState();
    Connect_Tray_Icon();
    Show_Empty_Page_Hint(RFShow().Listed_Page.Count == 0);  // in the language now in use
}

void frmRFShow::Form_Click() {
    if (!rf_edition()) return;
    RFShow().Reset_Vehicles_Label_Color();
}

void frmRFShow::Form_KeyDown(int& KeyCode, int Shift) {
    if (!rf_edition()) return;
    if (KeyCode == 'F' && Shift == vbCtrlMask) Open_Search_Box();
}

void frmRFShow::Open_Search_Box() {
    frmInputBox& box = frmInputBox_();
    box.Centre_On(this);  // before it shows: no jump from another place
    box.Show(vbModeless, this);
}

void frmRFShow::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    if (Exit_Armed != vb::False) {
        Exit_Armed = vb::False;
        modKestrelOn::Exit_Application();
    }
}

void frmRFShow::Form_Unload(int& Cancel) {
    (void)Cancel;
    tmrMonitoring->setEnabled(false);
    tmrSimulationClock->setEnabled(false);
    tmrVehMonitor->setEnabled(false);
    tmrDeviceWatch->setEnabled(false);
    devices_seen_ = false;
    tray_connected_ = false;
}

void frmRFShow::Form_Resize() {
    if (!rf_edition()) return;
    if (WindowState() != vbMinimized) Size_Status_Panels();
    Place_Grid_View();
    RFShow().Place_Pans_Status_Frame();
    RFShow().Place_Network_Folder_Status_Frame();
    // Minimised, the window lives in the notification area only, when there is one with the
    // program's icon in it; without one it stays an ordinary minimised window (hidden, nothing
    // could bring it back). The state to restore stays the one before.
    if (WindowState() == vbMinimized) {
        if (tray::Shown_Icon() && QSystemTrayIcon::isSystemTrayAvailable()) Hide();
        return;
    }
    Saved_Window_State = WindowState();
}

void frmRFShow::Form_Paint() {
    if (!rf_edition()) return;
    Place_Grid_View();
    RFShow().Place_Pans_Status_Frame();
    RFShow().Place_Network_Folder_Status_Frame();
}
