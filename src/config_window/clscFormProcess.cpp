#include "config_window/clscFormProcess.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/modCommunication.h"
#include "platform/singleton.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/rf_globals.h"

clscFormProcess& cFormProcess() { return Singleton<clscFormProcess>::get(); }
void Release_cFormProcess() { Singleton<clscFormProcess>::release(); }

namespace {

// Removes the tab whose key is `key` (tabs may already have been removed).
void remove_tab(forms::TabStrip& tabs, const QString& key) {
    for (int i = 1; i <= tabs.TabCount(); ++i) {
        if (tabs.Tabs(i).Key() == key) {
            tabs.RemoveTab(i);
            return;
        }
    }
}

}  // namespace

void clscFormProcess::Activate_Idle_Time_Show(vb::Integer enabled) {
    frmConfig& f = frmConfig_();
    const bool on = enabled != vb::False;
    f.fraIdlTime->setEnabled(on);
    for (int i = 0; i <= 5; ++i) {
        f.lblIdleTotalTime(i).setEnabled(on);
        f.lblIdlTime(i).setEnabled(on);
        f.cmdResetIdl(i).setEnabled(on);
    }
    f.cmdResetAll->setEnabled(on);
}

void clscFormProcess::Analyze_Climate_Keyless_Mode() {
    frmConfig& f = frmConfig_();
    auto* plus_keyless = dynamic_cast<forms::CheckBox*>(f.find_control(QStringLiteral("chkPlusKeyless")));
    const bool keyless = plus_keyless && plus_keyless->Value() == 1;
    f.chkClimMode(0).setEnabled(true);
    f.chkClimMode(2).setEnabled(true);
    for (int i : {1, 3}) {
        f.chkClimMode(i).setEnabled(keyless);
        if (!keyless) f.chkClimMode(i).setValue(0);
    }
}

void clscFormProcess::Analyze_Config_Selection() {
    if (Program_State.Priority_Mode != vb::False || Program_State.Closing != vb::False) return;
    frmConfig& f = frmConfig_();
    const int tab = f.tabConfig->SelectedIndex();
    const bool wireless = tab >= 1 && tab <= f.tabConfig->TabCount() &&
                          f.tabConfig->Tabs(tab).Key() == QStringLiteral("WLESS");
    f.cmdDownload->setVisible(!wireless);
    f.cmdUpload->setVisible(!wireless);
    f.tabConfig->setEnabled(true);
    if (Program_State.Connected != vb::False && RF_Vehicle_Link.Connected == vb::False)
        RFPanel::Do_RF_Communication(false);
    if (modCommunication::Link_Available() && !wireless && RF_Communication_Stopped != vb::False)
        RFPanel::Do_RF_Communication(true);
}

void clscFormProcess::check_Enabling_Second_Delay(vb::Integer show) {
    frmConfig& f = frmConfig_();
    const bool v = show != vb::False;
    f.lblTimeSeparate->setVisible(v);
    f.lbl2ndDelayUnit->setVisible(v);
    f.txtDIPSW(2).setVisible(v);
    f.txtDIPSW(3).setVisible(v);
}

void clscFormProcess::Update_RF_Application_View(vb::Integer rf) {
    frmConfig& f = frmConfig_();
    const bool on = rf != vb::False;
    const bool quick = edition().Charger_Preset;
    f.mnuRFApplicaton->setVisible(on);
    f.mnuBar3->setVisible(on);
    f.mnuFileFTP->setVisible(false);
    f.mnuView->setVisible(!on && quick);
    if (!on) {
        remove_tab(*f.tabConfig, QStringLiteral("WLESS"));
        if (quick) remove_tab(*f.tabConfig, QStringLiteral("MTPLX"));
    }
}
