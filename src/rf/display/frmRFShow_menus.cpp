// The RF display's menu elements made at start-up, with their captions, and the start of the
// look at the serial devices.
#include "rf/display/frmRFShow.h"

#include "rf/display/rf_captions.h"
#include "shell/clsStartupRun.h"

using namespace forms;

void frmRFShow::Setup_RFShow_Menu() {
    vb::Trap([&] {
        for (int i = 1; i <= 6; ++i) {
            MenuItem& m = mnuRFShow.exists(i) ? mnuRFShow(i) : mnuRFShow.Load(i);
            m.setChecked(false);
            m.setEnabled(true);
            m.setVisible(true);
        }
        mnuRFShow(2).setEnabled(false);  // Excel: enabled by a selection

        for (int i = 1; i <= 2; ++i) {
            MenuItem& m = mnuSortMode.exists(i) ? mnuSortMode(i) : mnuSortMode.Load(i);
            m.setChecked(false);
            m.setEnabled(true);
            m.setVisible(true);
        }
        mnuSortMode(0).setChecked(true);

        // 1 log in or out; 2 the web login page; 3 the manual FTP window.
        for (int i = 1; i <= 3; ++i) {
            MenuItem& login = mnuNetLogin.exists(i) ? mnuNetLogin(i) : mnuNetLogin.Load(i);
            login.setChecked(false);
            login.setEnabled(true);
            login.setVisible(true);
        }

        for (int i = 1; i <= 2; ++i) {
            MenuItem& m = mnuSysAction.exists(i) ? mnuSysAction(i) : mnuSysAction.Load(i);
            m.setVisible(true);
        }
        mnuPopupSys->setVisible(false);
        mnuPopupSys->setEnabled(true);
        for (int i = 0; i <= 2; ++i) mnuSysAction(i).setEnabled(true);

        mnuSysAction(2).setChecked(StartupRun().Applications_Init());
        rf_captions::Caption_RF_Display(*this);
        // The Internet menu is usable when the settings name a server.
        Update_Internet_Menu();
        rf_captions::Show_Connection_State(*this);
    });
    // The look at the serial devices starts from what is plugged in now.
    devices_seen_ = false;
    Poll_Serial_Devices();
    tmrDeviceWatch->setEnabled(true);
}
