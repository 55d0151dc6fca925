#include "config_window/clscFormProcess.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/modCommunication.h"
#include "platform/singleton.h"
#include "rf/clsRFControlsSetup_panel.h"

clscFormProcess& cFormProcess() { return Singleton<clscFormProcess>::get(); }
void Release_cFormProcess() { Singleton<clscFormProcess>::release(); }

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

void clscFormProcess::check_Enabling_Second_Delay(vb::Integer show) {
    frmConfig& f = frmConfig_();
    const bool v = show != vb::False;
    f.lblTimeSeparate->setVisible(v);
    f.lbl2ndDelayUnit->setVisible(v);
    f.txtDIPSW(2).setVisible(v);
    f.txtDIPSW(3).setVisible(v);
}
