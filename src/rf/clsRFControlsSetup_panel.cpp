/*
 * Ties the RF engine to the controls of the configuration window. Init_Application finds or makes
 * each control and keeps its pointer in g_controls, which the caption and lamp helpers and the
 * callers of Controls() share. The pointers are null until it has run, so the helpers test for
 * null before they touch a control. Lamp states are kept in a table of their own, apart from the
 * shapes that show them. The other functions forward to the engine class, or pick a button text by
 * key and language.
 */
#include "rf/clsRFControlsSetup_panel.h"

#include "config_window/frmConfig.h"
#include "link/modKestrelOn_status.h"
#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "platform/globals.h"
#include "rf/clsRFControlsSetup.h"
#include "rf/rf_display_hooks.h"
#include "texts/clsLanguageProcess.h"

#include <QHash>

int16_t RF_WakeupScan_Status = 0;

namespace RFPanel {

namespace {

Panel_Controls g_controls;
QHash<int, int> g_lamp_states;  // element -> last state shown

// After this reset the pointers are null again, and Init_Application has to run before the helpers
// can reach a control.
const GlobalReset reset_panel([] {
    g_controls = Panel_Controls{};
    g_lamp_states.clear();
    RF_WakeupScan_Status = 0;
});

// A control that the form already has under this name is reused, so running Init_Application
// twice, or after the panel has been built, makes no duplicates.
forms::Control* add(const char* type_name, const QString& n) {
    frmConfig& form = frmConfig_();
    if (forms::Control* existing = form.find_control(n)) return existing;
    return form.Add_Form_Control(QString::fromLatin1(type_name), n, nullptr);
}
forms::Control* add(const char* type_name, const char* name) { return add(type_name, QString::fromLatin1(name)); }

}  // namespace

Panel_Controls& Controls() { return g_controls; }

void Init_Application() {
    Panel_Controls& c = g_controls;
    c.cmdConnectRF = add("VB.CommandButton", "cmdConnectRF");
    c.cmdStopCheckRF = add("VB.CommandButton", "cmdStopCheckRF");
    c.cmdDoScan = add("VB.CommandButton", "cmdDoScan");
    c.cmdWakeupScan = add("VB.CommandButton", "cmdWakeupScan");
    c.lstVehicles = add("VB.ListBox", "lstVehicles");
    c.lstSleepVehicles = add("VB.ListBox", "lstSleepVehicles");
    c.cmdDiagnostic = add("VB.CommandButton", "cmdDiagnostic");
    c.cmdGetSignal = add("VB.CommandButton", "cmdGetSignal");
    c.cboSignalDevice = add("VB.ComboBox", "cboSignalDevice");
    c.cmdRFSaveFile = add("VB.CommandButton", "cmdRFSaveFile");
    c.cmdSpecificSave = add("VB.CommandButton", "cmdSpecificSave");
    c.txtRFScanPeriod0 = add("VB.TextBox", "txtRFScanPeriod0");
    c.txtRFScanPeriod1 = add("VB.TextBox", "txtRFScanPeriod1");
    c.txt0KeyDuration0 = add("VB.TextBox", "txt0KeyDuration0");
    c.txt0KeyDuration1 = add("VB.TextBox", "txt0KeyDuration1");
    c.lblListCount = add("VB.Label", "lblListCount");
    c.lblListCount2 = add("VB.Label", "lblListCount2");
    c.lblListCountTot = add("VB.Label", "lblListCountTot");
    c.lblListCount2Tot = add("VB.Label", "lblListCount2Tot");
    c.lblRFConnectVeh = add("VB.Label", "lblRFConnectVeh");
    c.lblRFConnected = add("VB.Label", "lblRFConnected");
    c.lblElapsed = add("VB.Label", "lblElapsed");
    c.lblSignal = add("VB.Label", "lblSignal");
    c.prgSignal = add("MSComctlLib.ProgCtrl.2", "prgSignal");
    // The range is set only if the control found or made under this name really is a progress bar.
    if (auto* bar = dynamic_cast<forms::ProgressBar*>(c.prgSignal)) {
        bar->setMin(0);
        bar->setMax(255);
    }
    c.chkReactivateScan = add("VB.CheckBox", "chkReactivateScan");
    c.chkRFMasterPAN = add("VB.CheckBox", "chkRFMasterPAN");
    c.chkRFPAN = add("VB.CheckBox", "chkRFPAN");
    c.lblNumPANs = add("VB.Label", "lblNumPANs");
    // The bound must match the size of the two arrays in Panel_Controls; the names run from
    // lblRFIdleTimes0 to lblRFIdleTimes5.
    for (int i = 0; i < 6; ++i) {
        c.lblRFIdleTimes[i] = add("VB.Label", QStringLiteral("lblRFIdleTimes%1").arg(i));
        c.lblRFIdleName[i] = add("VB.Label", QStringLiteral("lblRFIdleName%1").arg(i));
    }
    for (int i = 0; i < Max_Repeater_Lamps; ++i) c.shpPANStatus[i] = add("VB.Shape", QStringLiteral("shpPANStatus%1").arg(i));
    // Texts the settings file put into the scan time boxes before the boxes existed.
    clsRFControlsSetup& rf = RFControlsSetup();
    Set_Caption(c.txtRFScanPeriod0, rf.txtRFScanPeriod0);
    Set_Caption(c.txtRFScanPeriod1, rf.txtRFScanPeriod1);
    Set_Caption(c.txt0KeyDuration0, rf.txt0KeyDuration0);
    Set_Caption(c.txt0KeyDuration1, rf.txt0KeyDuration1);
    rf.Reset_RF_State();
}

// A text box takes the string as its Text and other controls as their Caption. Caption_Of makes
// the same choice, so it reads back what was written here.
void Set_Caption(forms::Control* c, const QString& text) {
    if (!c) return;
    if (dynamic_cast<forms::TextBox*>(c)) c->setText(text);
    else c->setCaption(text);
}

QString Caption_Of(forms::Control* c) {
    if (!c) return {};
    if (dynamic_cast<forms::TextBox*>(c)) return c->Text();
    return c->Caption();
}

void Set_Repeater_Lamp(int element, int state) {
    if (element < 0) return;
    // The state is stored before the range test: element 20 has no shape on the panel, yet
    // Repeater_Lamp_State(20) returns its state and the RF display is still told.
    g_lamp_states[element] = state;
    if (element < Max_Repeater_Lamps)
        if (auto* s = dynamic_cast<forms::Shape*>(g_controls.shpPANStatus[element])) modKestrelOn::Set_Status_Lamp(*s, state);
    rfdisplay::Set_Display_Repeater_Lamp(element, state);
}

// An element whose state was never set also gives -1, even if it has a shape on the panel.
int Repeater_Lamp_State(int element) { return g_lamp_states.value(element, -1); }

bool RF_Activity_Status() { return RFControlsSetup().RF_Activity_Status(); }
void Stop_Current_RF_Activity() { RFControlsSetup().Stop_Current_RF_Activity(); }
void Delete_RF_Idle_Temp_File() { RFControlsSetup().Delete_RF_Idle_Temp_File(); }
QString RF_Idle_Temp_File_Path() { return clsRFControlsSetup::RF_Idle_Temp_File_Path(); }
int16_t Activating_RF_Wakeup_Scan() { return RFControlsSetup().Activating_RF_Wakeup_Scan(); }
void Do_RF_Communication(bool on) { RFControlsSetup().Do_RF_Communication(on); }

// LanguageID 1 gives the French text and any other value the English one. Keys are compared with
// case, and an unknown key gives an empty string.
QString RF_Caption(const char* name) {
    struct Pair {
        const char* key;
        const char* fr;
        const char* en;
    };
    static const Pair texts[] = {
        {"RFDoScan", "Activer temps ralenti", "Do IDLE scan"},
        {"RFStopScan", "Déactiver temps ralenti", "Stop IDLE scan"},
        {"RFDoWakeupScan", "Activer", "Do scan"},
        {"RFStopWakeupScan", "Déactiver", "Stop scan"},
        {"RFGetSignal", "Activer", "Activate"},
        {"RFStopGetSignal", "Désactiver", "Disable"},
    };
    const bool french = LanguageProcess().LanguageID == 1;
    for (const Pair& p : texts)
        if (qstrcmp(p.key, name) == 0) return QString::fromUtf8(french ? p.fr : p.en);
    return {};
}

}  // namespace RFPanel
