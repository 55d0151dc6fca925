// The configuration window's side of the account windows' port: what the access code and the
// partner panel open or change here.
#include "config_window/config_window_ports_server.h"

#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "link/frmFWLoad.h"

namespace {

class Config_Server_Window final : public Server_Window_Port {
public:
    void Show_From_RF() override {
        frmConfig_().Show(forms::vbModeless);
        // The screen shown (a parameter page, the charger screen, the wireless tab) takes the
        // serial line as a click on its tab gives it.
        cFormProcess().Hand_Over_Line();
    }
    void Show_Standard_Config() override {
        FormCtrl1().Show_Standard_Config();
        if (frmConfig_().mnuFTDIPort.exists(1)) frmConfig_().mnuFTDIPort(1).setVisible(false);
    }
    void Show_Firmware_Window() override {
        frmConfig_().Hide();
        frmFWLoad_().Show(forms::vbModeless);
    }
    void Apply_Unit_System(int unit) override { frmConfig_().mnuUnitSystem_Click(unit); }
};

}  // namespace

namespace config_window_ports {

Server_Window_Port& Server_Window_Services() {
    static Config_Server_Window port;
    return port;
}

void Register_Server_Window() { Register_Server_Window_Port(Server_Window_Services()); }

}  // namespace config_window_ports
