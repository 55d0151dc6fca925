// The configuration window's remaining menu commands that open other windows ("Analyse IDLE"
// among them), the small handlers of its own controls (alarm and heating options, the
// click-catching frames, the scroll bar, the option frames' buttons), the pulse-on-ignition
// mode of the run-time controls, and the binding of every handler of the menus.
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_menus.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmData.h"
#include "rf/display/frmAddressProg.h"
#include "server/frmFTP.h"
#include "server/server_openers.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"

// ---- Menus that open windows of other areas ----------------------------------------------------

void frmConfig::mnuFileFTP_Click() {
    if (Initialising()) return;
    frmFTP_().Place_On(this, 2685, 2955);
    frmFTP_().Show(forms::vbModeless, this);
}

// The partner panel: its modes (full view, firmware upgrade, installation date, unit choice)
// are the partner's tools, beside the priority mode that its full view ends. It opens from the
// Tools menu, and on the RF edition's charger screen from the menu bar; the full view check
// needs no module.
void frmConfig::mnuPartnerAccess_Click() {
    if (Initialising()) return;
    server_openers::Open_Partner_Panel(this);
}

void frmConfig::mnuRFApplicaton_Click() {
    if (Initialising()) return;
    frmAddressProg_().Show(forms::vbModeless, this);
}

void Analyse_Idle_Menu_Click() {
    if (Program_State.Initialising != vb::False) return;
    if (Program_State.Connected != vb::False) {
        Program_State.Commands_Were_Enabled = modKestrelOn::Commands_Enabled();
        modKestrelOn::Enable_Commands(vb::False);
    }
    bool reopen = false;
    DataProcess().Open_Idle_Data_Page(reopen);
    if (reopen) DataProcess().Open_Idle_Data_Page(reopen);
    frmConfig_().Hide();
    frmData_().Show(forms::vbModeless, &frmConfig_());
}

// ---- The window's own controls ------------------------------------------------------------------

void frmConfig::cmdDoorLockOK_Click() {
    if (Initialising()) return;
    cFormProcess().Save_And_Quit_Door_LockOut();
}

// Both buttons are hidden on the window: their frames keep their settings without them.
void frmConfig::cmdLEDSave_Click() {}
void frmConfig::cmdAlarmSave_Click() {}

void frmConfig::optAlarmMode_Click(int Index) {
    (void)Index;
    if (Initialising()) return;
    // The battery level counts only for the low-voltage alarm.
    txtAlarmBatteryLevel->setEnabled(optAlarmMode.exists(1) && optAlarmMode(1).selected());
}

void frmConfig::optHeatMode_Click(int Index) {
    if (Initialising()) return;
    // A record being shown sets the mode only; a user's pick runs the heating mode rules.
    if (Config_Show_Running()) {
        cFormProcess().Climate_Heat_Mode = static_cast<vb::Byte>(Index);
        return;
    }
    cFormProcess().Analyzing_Climate_Heating_Mode(Index);
}

void frmConfig::fraNone_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    // The frame lies over the start conditions while they are disabled.
    if (Button == forms::vbLeftButton && !fraStartConfig->Enabled())
        Message_Status.Answer = modErrInfo::Show_Message(30);
}

void frmConfig::fraNone2_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    // The frame lies over the function list of the output that the start holds.
    if (Button == forms::vbLeftButton) Message_Status.Answer = modErrInfo::Show_Message(35);
}

void frmConfig::fsbConfig_Change() {
    // No start-up test: the page follows the scroll bar whenever the user moves it.
    cFormProcess().Arrange_All_Controls();
}

// The key-reading timer is disabled on the window and nothing enables it.
void frmConfig::tmrKeyReading_Timer() {}

// ---- Run-time controls ----------------------------------------------------------------------------

void frmConfig::optKlessIGNActiveMode0_Click() {
    // Also during start-up: the pulse delay counts for a pulse on activation only.
    clsFormCtrl1& c = FormCtrl1();
    if (c.lblPulseKlessIGNDelay) c.lblPulseKlessIGNDelay->setVisible(true);
    if (c.txtPulseKlessIGNDelay) c.txtPulseKlessIGNDelay->setVisible(true);
}

void frmConfig::optKlessIGNActiveMode1_Click() {
    clsFormCtrl1& c = FormCtrl1();
    if (c.lblPulseKlessIGNDelay) c.lblPulseKlessIGNDelay->setVisible(false);
    if (c.txtPulseKlessIGNDelay) c.txtPulseKlessIGNDelay->setVisible(false);
}

void frmConfig::cmdQuitFIDDelay_Click() {}

// ---- Bindings -------------------------------------------------------------------------------------

void frmConfig::Bind_Menu_Events() {
    // Elements loaded at start-up (the US unit, the second view item) take their array's handler.
    for (int i : mnuLangue.indexes()) mnuLangue(i).Click = [this](int Index) { mnuLangue_Click(Index); };
    mnuUnitSystem(0).Click = [this](int Index) { mnuUnitSystem_Click(Index); };
    mnuViewMode(0).Click = [this](int Index) { mnuViewMode_Click(Index); };
    mnuShowFullVersion->Click = [this] { mnuShowFullVersion_Click(); };
    mnuPriorityMode->Click = [this] { mnuPriorityMode_Click(); };
    mnuPartnerAccess->Click = [this] { mnuPartnerAccess_Click(); };
    mnuChargerPartnerAccess->Click = [this] { mnuPartnerAccess_Click(); };
    mnuFileFTP->Click = [this] { mnuFileFTP_Click(); };
    mnuRFApplicaton->Click = [this] { mnuRFApplicaton_Click(); };
    cmdDoorLockOK->Click = [this] { cmdDoorLockOK_Click(); };
    cmdLEDSave->Click = [this] { cmdLEDSave_Click(); };
    cmdAlarmSave->Click = [this] { cmdAlarmSave_Click(); };
    for (int i : optAlarmMode.indexes()) optAlarmMode(i).Click = [this](int Index) { optAlarmMode_Click(Index); };
    for (int i : optHeatMode.indexes()) optHeatMode(i).Click = [this](int Index) { optHeatMode_Click(Index); };
    fraNone->MouseUp = [this](int Button, int Shift, float X, float Y) { fraNone_MouseUp(Button, Shift, X, Y); };
    fraNone2->MouseUp = [this](int Button, int Shift, float X, float Y) { fraNone2_MouseUp(Button, Shift, X, Y); };
    fsbConfig->Change = [this] { fsbConfig_Change(); };
    tmrKeyReading->Tick = [this] { tmrKeyReading_Timer(); };
}

void frmConfig::Bind_Menu_Runtime_Events() {
    clsFormCtrl1& c = FormCtrl1();
    if (c.optKlessIGNActiveMode0) c.optKlessIGNActiveMode0->Click = [this] { optKlessIGNActiveMode0_Click(); };
    if (c.optKlessIGNActiveMode1) c.optKlessIGNActiveMode1->Click = [this] { optKlessIGNActiveMode1_Click(); };
}
