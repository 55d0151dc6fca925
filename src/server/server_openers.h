#pragma once
// The commands that open the account windows, for the windows that carry them (the RF
// display's configuration, Internet and "Internet" compilation commands, the configuration
// window's tools and view menus). Each returns a message number for its caller to show
// (0: nothing).
#include <QString>

namespace forms {
class Form;
}

namespace server_openers {

// Configuration command of the RF display: pauses the wake-up scan and opens the access code
// panel (0), modeless, owned by `owner`.
int Open_Access_Code_Panel(forms::Form* owner);
// "New user register" of the Internet menu: 75 unless the settings name a server that answers
// the account login (a waiting notice shows meanwhile); else the user folder panel (1). A
// folder made there is followed by the web login page (when the settings name one), where the
// new user's password is made. Nothing while a user is logged in.
int New_User_Command(forms::Form* owner);
// "Login" of the Internet menu: logs the user out when logged in (137 when the shared folder
// could not be entered); else 75 unless the settings name a server that answers the account
// login; else the login panel (2) with the client login file's user name and flag, and its
// password (masked) when the flag is set. The panel's OK looks the entered user up in the
// server's registry (that fills Server_Login) before the user login compares with it.
int Net_Login_Command(forms::Form* owner);
// The partner panel (3) with its mode choice, modeless, owned by `owner`.
int Open_Partner_Panel(forms::Form* owner);
// "Internet" item of the compilation menu: 98 unless a user is logged in; else the user's
// server folder is listed again (into the manual FTP window's remote list, which the chooser
// offers) and the remote idle file chooser opens, modeless, owned by `owner`, centred on it.
int Open_Remote_File_Chooser(forms::Form* owner);
// The web login window (the page opens in the desktop's browser).
int Open_Web_Login(forms::Form* owner);
// The manual FTP window, modeless, owned by `owner`.
int Open_Manual_FTP(forms::Form* owner);
// The web login page of the settings ("" when none).
QString Web_Login_Page();

}  // namespace server_openers
