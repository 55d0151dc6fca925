/*
 * Connects the RF side's server port to the server link. Register hands over one port object,
 * whose methods pass each call on to the settings, the Internet process, the idle uploads or the
 * window openers and return their answers unchanged.
 */
#include "server/server_ports.h"

#include "rf/display/frmRFShow.h"
#include "rf/engine/rf_server_port.h"
#include "server/clsInetProcess.h"
#include "server/idle_uploads.h"
#include "server/server_openers.h"
#include "server/server_settings.h"

namespace {

// Holds no state of its own: settings and login state are looked up at each call, so a change
// shows at the next one.
class Server_Link_Port final : public RF_Server_Port {
public:
    QString Missing_Server_Setting() override { return server_settings::Load().Missing_Server_Setting(); }
    bool Net_Login_Found() override { return InetProcess().Net_Login_Found; }
    void Idle_File_Written(const QString& path) override { IdleUploads().Idle_File_Written(path); }
    void Idle_Files_Updated() override { IdleUploads().Idle_Files_Updated(); }

    // The RF display's account commands: their windows are owned by the RF display.
    QString Web_Login_Page() override { return server_openers::Web_Login_Page(); }
    int Open_Access_Code_Panel() override { return server_openers::Open_Access_Code_Panel(&frmRFShow_()); }
    int New_User_Command() override { return server_openers::New_User_Command(&frmRFShow_()); }
    int Net_Login_Command() override { return server_openers::Net_Login_Command(&frmRFShow_()); }
    int Open_Remote_File_Chooser() override { return server_openers::Open_Remote_File_Chooser(&frmRFShow_()); }
    int Open_Web_Login() override { return server_openers::Open_Web_Login(&frmRFShow_()); }
    int Open_Manual_FTP() override { return server_openers::Open_Manual_FTP(&frmRFShow_()); }
};

}  // namespace

namespace server_ports {

void Register() {
    // A function static, so the registered pointer stays valid after Register returns, and a
    // second call hands over the same object.
    static Server_Link_Port port;
    Register_RF_Server_Port(&port);
}

}  // namespace server_ports
