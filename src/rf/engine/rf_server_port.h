#pragma once
// What the RF work needs of the server link, as a port: the server link (src/server) implements
// it and registers it at start-up. The RF code never waits on the server through it: an upload
// is handed over and runs from the window loop.
#include <QString>

class RF_Server_Port {
public:
    virtual ~RF_Server_Port() = default;
    // Which server setting is missing ("" when the settings name a server): the RF display's
    // Internet menu is usable only when they do.
    virtual QString Missing_Server_Setting() = 0;
    // A user is logged in on the server.
    virtual bool Net_Login_Found() = 0;
    // A vehicle's idle file has just been written: while a user is logged in it goes to the
    // user's server folder. Returns at once.
    virtual void Idle_File_Written(const QString& path) = 0;
    // The scan's idle files update has ended: uploads that failed are sent again.
    virtual void Idle_Files_Updated() = 0;

    // ---- The RF display's account commands (each opens its window owned by the RF display
    // and returns a message number for the display to show, 0: nothing) ----------------------
    // The web login page of the settings ("" when none).
    virtual QString Web_Login_Page() = 0;
    // Configuration command: pauses the wake-up scan and opens the access code panel.
    virtual int Open_Access_Code_Panel() = 0;
    // "New user register" of the Internet menu.
    virtual int New_User_Command() = 0;
    // "Login" of the Internet menu (logs the user out when logged in).
    virtual int Net_Login_Command() = 0;
    // "Internet" item of the compilation menu: the remote idle file chooser.
    virtual int Open_Remote_File_Chooser() = 0;
    // The web login window.
    virtual int Open_Web_Login() = 0;
    // The manual FTP window.
    virtual int Open_Manual_FTP() = 0;
};

// The registered port. Using it before one was registered is a fault of the start-up: it throws
// std::logic_error.
RF_Server_Port& RF_Server();
void Register_RF_Server_Port(RF_Server_Port* port);
bool RF_Server_Port_Registered();
