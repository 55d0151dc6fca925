#include "server/server_ports.h"

#include "rf/rf_server_port.h"
#include "server/clsInetProcess.h"
#include "server/idle_uploads.h"
#include "server/server_settings.h"
#include "server/server_texts_source.h"

namespace {

class Server_Link_Port final : public RF_Server_Port {
public:
    QString Missing_Server_Setting() override { return server_settings::Load().Missing_Server_Setting(); }
    bool Net_Login_Found() override { return InetProcess().Net_Login_Found; }
    void Idle_File_Written(const QString& path) override { IdleUploads().Idle_File_Written(path); }
    void Idle_Files_Updated() override { IdleUploads().Idle_Files_Updated(); }
};

}  // namespace

namespace server_ports {

void Register() {
    static Server_Link_Port port;
    Register_RF_Server_Port(&port);
    server_texts::Register_Text_Source();
}

}  // namespace server_ports
