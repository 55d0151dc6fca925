/*
 * Builds the terminal window's controls in code, wires their events, and lends the list box to the
 * shell as the interface log while the form is loaded. Form_Load registers the log callbacks and
 * Form_Unload withdraws them. Sending or pausing disables the module commands, and holds_commands_
 * records this so that closing the window gives back only what it took.
 */
#include "link/frmInterface.h"

#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "link/modCommunication.h"
#include "link/link_captions.h"
#include "platform/runtime/vb.h"
#include "shell/modKestrelOn_commands.h"

using namespace forms;

frmInterface::frmInterface() : Form("frmInterface") {}

void frmInterface::Form_Design() {
    setCaption("KestrelOn Interface");
    setBorderStyle(1);
    setMaxButton(false);
    mnuClose.create().setCaption("Fermer");
    mnuClose->Click = [this] { Unload(); };
    txtHdw.create().Move(120, 120, 4200, 285);
    txtHdw->KeyUp = [this](int& KeyCode, int Shift) { txtHdw_KeyUp(KeyCode, Shift); };
    cmdSendText.create().Move(4440, 105, 1100, 315);
    cmdSendText->setCaption("Envoyer");
    cmdSendText->Click = [this] { cmdSendText_Click(); };
    lstInterface.create().Move(120, 540, 6600, 4200);
    cmdBreaking.create().Move(120, 4860, 1100, 315);
    cmdBreaking->setCaption("Pause");
    cmdBreaking->Click = [this] { cmdBreaking_Click(); };
    cmdClearList.create().Move(1340, 4860, 1100, 315);
    cmdClearList->setCaption("Effacer");
    cmdClearList->Click = [this] { cmdClearList_Click(); };
    setScaleWidth(6840);
    setScaleHeight(5295);
}

void frmInterface::Form_Load() {
    Interface_Window_Open = vb::True;
    modKestrelOn::Interface_Log_Target target;
    // The loaded state is tested first, so Visible() is consulted only on a form that is loaded
    // and not being unloaded.
    target.visible = [this] { return is_loaded() && !is_unloading() && Visible(); };
    target.add = [this](const QString& line) {
        lstInterface->AddItem(line);
        lstInterface->setTopIndex(lstInterface->ListCount() - 1);  // keep the newest line in view
    };
    target.clear = [this] { lstInterface->Clear(); };
    modKestrelOn::Set_Interface_Log_Target(target);
    link_captions::Caption_Interface_Window(*this);
}

void frmInterface::Form_Activate() { Interface_Listing_Active = vb::True; }

void frmInterface::Form_Unload(int&) {
    Interface_Window_Open = vb::False;
    // The target's callbacks capture this form, so they must be withdrawn before it goes away.
    modKestrelOn::Clear_Interface_Log_Target();
    if (holds_commands_) {
        holds_commands_ = false;
        Interface_Listing_Active = vb::True;
        // While the program is closing the commands stay disabled.
        if (Program_State.Closing == vb::False) modKestrelOn::Enable_Commands(vb::True);
    }
}

void frmInterface::Send_Text() {
    if (Program_State.Connected == vb::False) return;
    const QString command = vb::Trim(txtHdw->Text());
    // A box holding only blanks counts as empty and returns before the commands are disabled, so
    // no hold is left behind.
    if (command.isEmpty()) return;
    holds_commands_ = true;
    // Disabled before the send: with the module commands off, line_owner::Owner stops naming the
    // live readings as the line's user.
    modKestrelOn::Enable_Commands(vb::False);
    CommunicationProcess().Send_Command(command);
}

void frmInterface::cmdSendText_Click() { Send_Text(); }

void frmInterface::cmdBreaking_Click() {
    // One press turns the listing off, takes the hold and disables the commands; the next press
    // reverses all three, because the new listing state drives the other two.
    Interface_Listing_Active = vb::B(Interface_Listing_Active == vb::False);
    holds_commands_ = Interface_Listing_Active == vb::False;
    modKestrelOn::Enable_Commands(Interface_Listing_Active);
}

void frmInterface::cmdClearList_Click() { lstInterface->Clear(); }

void frmInterface::txtHdw_KeyUp(int& KeyCode, int) {
    // 13 is the Enter key.
    if (KeyCode == 13) cmdSendText->press();
}
