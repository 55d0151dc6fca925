#pragma once
// The firmware window: the file frame (folder, name, "Charger"), the progress frame (lines sent
// of total, time left), the 1-second time-out timer, its own COM port menu and link status bar
// driven by the second port set-up instance SetupComm_FW(), whose view the window is.
//
// Opened by the configuration window's firmware command (which hides itself, calls
// ProcessFWLoad().FirmWare_Page_Init() and SetupComm_FW().Checking_FTDI_Port(), then shows this
// window owned by it) or by the partner password panel (shown directly). Closing it closes the
// firmware link, releases SetupComm_FW and ProcessFWLoad and shows the configuration window.
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "link/port_setup_controls.h"
#include "platform/forms/forms.h"

class frmFWLoad : public forms::Form {
public:
    frmFWLoad();

    FORM_CONTROL(MenuItem, mnuFile);
    FORM_CONTROL(MenuItem, mnuFileOpen);
    FORM_CONTROL(MenuItem, mnuFileBar);
    FORM_CONTROL(MenuItem, mnuFileQuit);
    FORM_CONTROL(MenuItem, mnuSettings);
    FORM_CONTROL(MenuItem, mnuSettingsPorts);
    FORM_CONTROL_ARRAY(MenuItem, mnuSetCom);  // element 1 at design, one per port when loaded
    FORM_CONTROL(MenuItem, mnySetBauds);      // hidden and disabled
    FORM_CONTROL_ARRAY(MenuItem, mnuSetBaud);
    FORM_CONTROL(MenuItem, mnuConnect);

    FORM_CONTROL(Frame, fraFWConfig);
    FORM_CONTROL(Label, lblFWFileName);
    FORM_CONTROL(TextBox, txtFWFolder);
    FORM_CONTROL(Label, lblFWFile);
    FORM_CONTROL(CommandButton, cmdFWLoad);

    FORM_CONTROL(Frame, fraFWLoad);
    FORM_CONTROL(ProgressBar, prgFWLoad);
    FORM_CONTROL(Label, lblLinesTitle);
    FORM_CONTROL(Label, lblLines);
    FORM_CONTROL(Label, lblTotLinesTitle);
    FORM_CONTROL(Label, lblTotLines);
    FORM_CONTROL(Label, lblTimeLeftTitle);
    FORM_CONTROL(Label, lblTimeLeft);

    FORM_CONTROL(Timer, tmrFWTimeout);
    FORM_CONTROL(StatusBar, staTitle);
    FORM_CONTROL(StatusBar, staKrx);
    FORM_CONTROL(CommonDialog, dlgFWFile);

    // Event handlers (pressing a control from code is calling its handler).
    void mnuFileOpen_Click();
    void mnuFileQuit_Click();
    void mnuSetCom_Click(int Index);
    void mnuSettings_Click();
    void mnuConnect_Click();
    void cmdFWLoad_Click();
    void tmrFWTimeout_Timer();

    // True once the window has taken the link over from the configuration window (its first
    // activation); later activations leave the port alone.
    bool Link_Taken_Over() const { return link_taken_over_; }

protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    // The port set-up's view: the COM port list mnuSetCom, the port settings menu, the connect
    // menu and the link panels 1 to 3 of staKrx.
    port_setup_controls::Menus_View port_view_{*this, mnuSetCom, mnuSettings, mnuConnect, staKrx};
    bool link_taken_over_ = false;
};

frmFWLoad& frmFWLoad_();
