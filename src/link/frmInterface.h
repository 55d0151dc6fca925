#pragma once
// The hardware terminal "KestrelOn Interface": sends a typed command through the transport and
// shows the interface list lstInterface, into which the transport writes every command, every
// exchange and every receive error while the window is visible.
#include "platform/forms/forms.h"

class frmInterface : public forms::Form {
public:
    frmInterface();

    FORM_CONTROL(TextBox, txtHdw);
    FORM_CONTROL(CommandButton, cmdSendText);
    FORM_CONTROL(CommandButton, cmdBreaking);
    FORM_CONTROL(CommandButton, cmdClearList);
    FORM_CONTROL(ListBox, lstInterface);
    FORM_CONTROL(MenuItem, mnuClose);

    // Sends the typed command (only while connected, nothing for an empty box); the module
    // commands stay disabled until the Pause button enables them again, or the window closes:
    // closing it gives back the commands (and the live status poll) that it holds.
    void Send_Text();
    void cmdSendText_Click();
    void cmdBreaking_Click();
    void cmdClearList_Click();
    void txtHdw_KeyUp(int& KeyCode, int Shift);

protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    bool holds_commands_ = false;  // this window disabled the module commands
};

inline frmInterface& frmInterface_() { return forms::instance<frmInterface>(); }
