#include "server/server_openers.h"

#include "link/line_owner.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/display/modRFShow.h"
#include "server/clsInetProcess.h"
#include "server/clsPWDProcess.h"
#include "server/frmFTP.h"
#include "server/frmFTPFiles.h"
#include "server/frmPassword.h"
#include "server/frmWEBLogin.h"
#include "server/server_settings.h"
#include "platform/runtime/vb.h"
#include "shell/frmInfo2.h"

namespace server_openers {

namespace {
constexpr int Message_No_Server = 75;
constexpr int Message_Logged_Off = 98;

void show_panel(forms::Form* owner, int panel) {
    frmPassword_().Show(forms::vbModeless, owner);
    frmPassword_().show_PWD_Interface(panel);
    // The panel sized the window: centred on its owner at that size.
    frmPassword_().Centre_On(owner);
}

// The account login the Internet commands start with, under the waiting notice: 0 when the
// server answered with its listing, else 75.
int Connect_Account() {
    if (!server_settings::Load().Server_Named()) return Message_No_Server;
    // The notice is a courtesy: the connection goes on without it.
    vb::Trap([] { frmInfo2_().show_Server_Info2(0); });
    const bool connected = InetProcess().Connect_Server_Account();
    vb::Trap([] { frmInfo2_().show_Server_Info2(4); });
    return connected ? 0 : Message_No_Server;
}
}  // namespace

int Open_Access_Code_Panel(forms::Form* owner) {
    line_owner::Hold_RF_Activity(true);
    PWDProcess().PasswowrdPassed = false;
    show_panel(owner, 0);
    return 0;
}

int New_User_Command(forms::Form* owner) {
    if (InetProcess().Net_Login_Found) return 0;
    if (const int code = Connect_Account()) return code;
    show_panel(owner, 1);
    return 0;
}

int Net_Login_Command(forms::Form* owner) {
    if (InetProcess().Net_Login_Found) {
        const int code = InetProcess().FTP_Net_Logout();
        modRFShow::Show_NetLogin_Status(false);
        return code;
    }
    // The account login reads the client login file: the panel opens with its user name and
    // automatic login, and with automatic login its password stands in the masked box.
    if (const int code = Connect_Account()) return code;
    show_panel(owner, 2);
    frmPassword& f = frmPassword_();
    const bool automatic = Client_FTP_Settings.Auto_Login != 0;
    f.chkAutoLogin->setValue(automatic ? 1 : 0);
    f.txtNetUsername->setText(Client_FTP_Settings.Login.User_Name);
    if (automatic && !Client_FTP_Settings.Login.Password.isEmpty()) {
        PWDProcess().setPassword_Input(Client_FTP_Settings.Login.Password);
        f.txtNetPassword->setText(PWDProcess().Masked_Echo());
        f.txtNetPassword->setSelStart(PWDProcess().Typed_Count());
    }
    f.txtNetPassword->SetFocus();
    return 0;
}

int Open_Partner_Panel(forms::Form* owner) {
    show_panel(owner, 3);
    frmPassword& f = frmPassword_();
    // The mode choice stands where the panel stood, and each mode's frame below it (the mode
    // click places it); the window holds the choice and the tallest of those frames.
    f.fraVDNSelectMode->Move(150, 250);
    f.fraVDNSelectMode->setVisible(true);
    f.optMode(0).setValue(true);
    double bottom = 0;
    for (forms::Frame* frame : {&f.fraPWD(3), &*f.fraInstallDate, &*f.fraUnitSelect})
        bottom = std::max(bottom, f.fraVDNSelectMode->Top() + f.fraVDNSelectMode->Height() + 150 + frame->Height());
    f.setWidth(f.fraVDNSelectMode->Left() + f.ScaleLeft() + std::max(f.fraVDNSelectMode->Width(), f.fraPWD(3).Width()) + 300);
    f.setHeight(bottom + f.ScaleTop() + 700);
    f.Centre_On(owner);
    return 0;
}

int Open_Remote_File_Chooser(forms::Form* owner) {
    if (!InetProcess().Net_Login_Found) return Message_Logged_Off;
    // The user's folder as it is now (the idle files sent since the login included); a listing
    // that fails leaves the one of before.
    const QString listing = InetProcess().Server_Connection().FTP_listDir();
    if (!listing.isEmpty()) {
        Remote_Listing = listing;
        frmFTP_().Fill_Remote_List(listing);
    }
    frmFTPFiles& chooser = frmFTPFiles_();
    chooser.Centre_On(owner);
    chooser.Show(forms::vbModeless, owner);
    chooser.Open_Application();
    return 0;
}

int Open_Web_Login(forms::Form* owner) {
    frmWEBLogin_().Show(forms::vbModeless, owner);
    return 0;
}

int Open_Manual_FTP(forms::Form* owner) {
    frmFTP_().Show(forms::vbModeless, owner);
    return 0;
}

QString Web_Login_Page() { return server_settings::Load().Web_Login_Page; }

}  // namespace server_openers
