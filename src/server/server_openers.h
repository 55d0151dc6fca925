#pragma once
// The commands that open the account windows, ready for the windows that carry them (the RF
// display's configuration, login and "Internet" compilation commands, the configuration
// window's view menu). Each returns a message number for its caller to show (0: nothing).
namespace forms {
class Form;
}

namespace server_openers {

// Configuration command of the RF display: pauses the wake-up scan and opens the access code
// panel (0), modeless, owned by `owner`.
int Open_Access_Code_Panel(forms::Form* owner);
// Login command of the RF display: 75 while no server login is set; logs the user out when
// logged in; else opens the login panel (2) with the client login's user name and flag.
int Net_Login_Command(forms::Form* owner);
// New user command: opens the user folder panel (1).
int Open_User_Folder_Panel(forms::Form* owner);
// The partner panel (3) with its mode choice.
int Open_Partner_Panel(forms::Form* owner);
// "Internet" item of the compilation menu: 98 unless a user is logged in; else the remote idle
// file chooser, modeless, owned by `owner` and centred on it.
int Open_Remote_File_Chooser(forms::Form* owner);
// The web login window (the page opens in the desktop's browser).
int Open_Web_Login(forms::Form* owner);

}  // namespace server_openers
