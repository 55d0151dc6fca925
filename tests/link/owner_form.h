#pragma once
// A window with what the port set-up needs of its owner: the COM menu, the settings and connect
// menus and a status bar with three panels. Named "frmConfig" it also carries the configuration
// window's link-dependent controls.
#include "platform/forms/forms.h"

namespace {

class OwnerForm : public forms::Form {
public:
    explicit OwnerForm(const QString& name = "frmLinkOwner") : Form(name) {}
    FORM_CONTROL(MenuItem, mnuSettings);
    FORM_CONTROL_ARRAY(MenuItem, mnuSetCom);
    FORM_CONTROL(MenuItem, mnuConnect);
    FORM_CONTROL(StatusBar, staKrx);
    FORM_CONTROL(MenuItem, mnuUpDownload);
    FORM_CONTROL(MenuItem, mnuTools);
    FORM_CONTROL(CommandButton, cmdDownload);
    FORM_CONTROL(CommandButton, cmdUpload);
    FORM_CONTROL(CommandButton, cmdReset);
    FORM_CONTROL(Frame, fraAllReading);
    FORM_CONTROL(CheckBox, chkShowIdle);

protected:
    void Form_Design() override {
        mnuSettings.create().setCaption("Configuration");
        mnuSetCom.create(1, mnuSettings).setCaption("COM 1");
        mnuConnect.create().setCaption("Connecter");
        staKrx.create();
        for (int i = 1; i <= 3; ++i) staKrx->AddPanel();
        if (Name() == "frmConfig") {
            mnuUpDownload.create().setCaption("Transfert");
            mnuTools.create().setCaption("Outils");
            cmdDownload.create();
            cmdUpload.create();
            cmdReset.create();
            fraAllReading.create();
            chkShowIdle.create();
        }
    }
};

}  // namespace
