#pragma once
// A window that shows a port set-up as the firmware window does: a COM menu, the settings and
// connect menus and a status bar with three panels, with the firmware window's view over them.
#include "link/port_setup_controls.h"
#include "platform/forms/forms.h"

namespace {

class OwnerForm : public forms::Form {
public:
    OwnerForm() : Form("frmLinkOwner") {}
    FORM_CONTROL(MenuItem, mnuSettings);
    FORM_CONTROL_ARRAY(MenuItem, mnuSetCom);
    FORM_CONTROL(MenuItem, mnuConnect);
    FORM_CONTROL(StatusBar, staKrx);
    port_setup_controls::Menus_View view{*this, mnuSetCom, mnuSettings, mnuConnect, staKrx};

protected:
    void Form_Design() override {
        mnuSettings.create().setCaption("Configuration");
        mnuSetCom.create(1, mnuSettings).setCaption("COM 1");
        mnuConnect.create().setCaption("Connecter");
        staKrx.create();
        for (int i = 1; i <= 3; ++i) staKrx->AddPanel();
    }
};

}  // namespace
