#include "link/frmFWLoad.h"

#include "config/config_window_port.h"
#include "config/program_records.h"
#include "link/clsProcessFWLoad.h"
#include "link/module_serial.h"
#include "link/clsSetupComm.h"
#include "link/link_captions.h"
#include "platform/runtime/vb.h"

namespace {

constexpr int Port_Count = 16;

}  // namespace

frmFWLoad& frmFWLoad_() { return forms::instance<frmFWLoad>(); }

frmFWLoad::frmFWLoad() : Form("frmFWLoad") {}

void frmFWLoad::Form_Design() {
    using namespace forms;
    setBorderStyle(1);
    setMinButton(false);
    setMaxButton(false);
    setCaption("Mise à jour Firmware");
    // Sized here, placed when shown: centred on the configuration window that opens it.
    setWidth(6000);
    setHeight(4800);

    mnuFile.create().setCaption("&Fichier");
    mnuFileOpen.create(mnuFile).setCaption("Ouvrir ...");
    mnuFileBar.create(mnuFile).setCaption("-");
    mnuFileQuit.create(mnuFile).setCaption("Quitter");
    mnuSettings.create().setCaption("Configuration");
    mnuSettingsPorts.create(mnuSettings).setCaption("Ports");
    mnuSetCom.create(1, mnuSettingsPorts).setCaption("COM 1");
    mnySetBauds.create(mnuSettings).setCaption("Bauds");
    const char* bauds[] = {"9600", "19200", "38400", "57600"};
    for (int i = 0; i < 4; ++i) {
        MenuItem& b = mnuSetBaud.create(i, mnySetBauds);
        b.setCaption(bauds[i]);
        b.setVisible(i == 3);
        b.setChecked(i == 3);
    }
    mnySetBauds->setVisible(false);
    mnySetBauds->setEnabled(false);
    mnuConnect.create().setCaption("Connecter");

    fraFWConfig.create().Move(200, 150, 5400, 1500);
    fraFWConfig->setCaption("Mise à jour-Firmware");
    lblFWFileName.create(fraFWConfig).Move(150, 320, 900, 220);
    lblFWFileName->setCaption("Firmware");
    txtFWFolder.create(fraFWConfig);
    txtFWFolder->setMultiLine(true);
    txtFWFolder->Move(1100, 250, 4100, 500);
    txtFWFolder->setBorderStyle(0);
    txtFWFolder->setEnabled(false);
    txtFWFolder->setBackColor(vbButtonFace);
    lblFWFile.create(fraFWConfig).Move(1100, 850, 2800, 500);
    lblFWFile->setBorderStyle(1);
    lblFWFile->setBackColor(vbWhite);
    lblFWFile->setWordWrap(true);
    cmdFWLoad.create(fraFWConfig).Move(4000, 900, 1200, 375);
    cmdFWLoad->setCaption("Charger");
    cmdFWLoad->setEnabled(false);

    fraFWLoad.create().Move(200, 1750, 5400, 1500);
    fraFWLoad->setCaption("Téléchargement en cours");
    fraFWLoad->setVisible(false);
    prgFWLoad.create(fraFWLoad).Move(150, 300, 5100, 300);
    lblLinesTitle.create(fraFWLoad).Move(150, 750, 2600, 220);
    lblLinesTitle->setCaption("Nombre de lignes transférées");
    lblLines.create(fraFWLoad).Move(2800, 750, 700, 220);
    lblLines->setCaption("0000");
    lblTotLinesTitle.create(fraFWLoad).Move(3550, 750, 150, 220);
    lblTotLinesTitle->setCaption("/");
    lblTotLines.create(fraFWLoad).Move(3750, 750, 700, 220);
    lblTotLines->setCaption("0000");
    lblTimeLeftTitle.create(fraFWLoad).Move(150, 1100, 2600, 220);
    lblTimeLeftTitle->setCaption("Time left (secs)");
    lblTimeLeft.create(fraFWLoad).Move(2800, 1100, 900, 220);
    lblTimeLeft->setCaption("0000");

    tmrFWTimeout.create();
    tmrFWTimeout->setInterval(1000);
    tmrFWTimeout->setEnabled(false);

    // Two bars of three panels each (a new bar has one panel already): the values under their
    // titles. Bars dock from the bottom up in creation order, so the values come first.
    staKrx.create();
    for (int i = 0; i < 2; ++i) staKrx->AddPanel();
    staTitle.create();
    staTitle->Panels(1).setText("USB");
    staTitle->AddPanel(0, {}, "Port");
    staTitle->AddPanel(0, {}, "Configuration");
    dlgFWFile.create();

    mnuFileOpen->Click = [this] { mnuFileOpen_Click(); };
    mnuFileQuit->Click = [this] { mnuFileQuit_Click(); };
    mnuSetCom(1).Click = [this](int Index) { mnuSetCom_Click(Index); };
    mnuSettings->Click = [this] { mnuSettings_Click(); };
    mnuConnect->Click = [this] { mnuConnect_Click(); };
    cmdFWLoad->Click = [this] { cmdFWLoad_Click(); };
    tmrFWTimeout->Tick = [this] { tmrFWTimeout_Timer(); };
}

void frmFWLoad::Form_Load() {
    link_taken_over_ = false;
    SetupComm_FW().Initialize_General_Communication(port_view_, &Module_Serial_Control(), Port_Count);
    SetupComm_FW().Restore_Port_Settings(Program_Settings);
    link_captions::Caption_Firmware_Window(*this);
}

void frmFWLoad::Form_Activate() {
    // The window takes the shared port over from the configuration window once; activating it
    // again (for instance after a message box of the transfer) must not close the port.
    if (link_taken_over_) return;
    if (ProcessFWLoad_Exists() && ProcessFWLoad().Transfer_Running()) return;
    link_taken_over_ = true;
    SetupComm().Close_Communication();
}

void frmFWLoad::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)UnloadMode;
    if (ProcessFWLoad_Exists() && ProcessFWLoad().Transfer_Running()) {
        // The transfer loop still runs below this call: stop it first, close afterwards.
        ProcessFWLoad().Abort_Transfer();
        Cancel = vb::True;
        return;
    }
    // Unloaded by the exit sequence (or once the transfer the exit ran into has returned): the
    // exit closes the port and releases the instances itself, and shows nothing.
    if (Program_State.Closing != vb::False) return;
    SetupComm_FW().Close_Communication();
    Release_SetupComm_FW();
    fraFWLoad->setVisible(false);
    Release_ProcessFWLoad();
    Config_Window().Show();
}

void frmFWLoad::mnuFileOpen_Click() { ProcessFWLoad().Open_Firmware_File(); }

void frmFWLoad::mnuFileQuit_Click() { Unload(); }

void frmFWLoad::mnuSetCom_Click(int Index) { SetupComm_FW().Menu_COM_Port_Input(Index); }

void frmFWLoad::mnuSettings_Click() { SetupComm_FW().Checking_Validate_COM_Ports(); }

void frmFWLoad::mnuConnect_Click() { SetupComm_FW().Setup_Communication(true); }

void frmFWLoad::cmdFWLoad_Click() {
    if (Program_State.Initialising != vb::False) return;
    cmdFWLoad->setEnabled(false);
    ProcessFWLoad().Load_FWFile_To_Module();
    // The program was closed during the transfer: the window, kept while the transfer ran,
    // goes now.
    if (Program_State.Closing != vb::False) {
        Unload();
        return;
    }
    if (is_loaded()) cmdFWLoad->setEnabled(true);
}

void frmFWLoad::tmrFWTimeout_Timer() {
    if (ProcessFWLoad_Exists()) ProcessFWLoad().Check_FW_Load_Timeout();
}
