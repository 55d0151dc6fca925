// The check-box and list handlers of the configuration window: which event of which control is
// handled, when it does nothing, and what it passes on to the page logic; the relay role rules.
#include "config_window/clscFormProcess_rules.h"

#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/clscFormProcess_validate.h"
#include "config_window/frmConfig.h"

namespace cfg_rules {

// ---- Relay role boxes of the run-time controls --------------------------------------------------
// The as-ignition and equipment boxes are reached by their run-time names ("chkAsIGNREL2").

forms::CheckBox* AsIGN_Box(int n) {
    return dynamic_cast<forms::CheckBox*>(frmConfig_().find_control(QStringLiteral("chkAsIGNREL%1").arg(n)));
}

forms::CheckBox* Equipment_Box(int n) {
    return dynamic_cast<forms::CheckBox*>(frmConfig_().find_control(QStringLiteral("chkEquipmentREL%1").arg(n)));
}


// ---- Handlers -----------------------------------------------------------------------------------

namespace {

constexpr int Left_Button = 1;


void chkRelActive_MouseUp(int i) {
    if (Window_Filling()) return;
    frmConfig& f = frmConfig_();
    cFormProcess().Analyzing_Relay_Selection(static_cast<vb::Byte>(i));
    // The as-ignition and equipment roles exclude the active role, whatever its new state.
    FormCtrl1().UnSelecting_asIGN_Relay(i);
    FormCtrl1().UnSelecting_EquipmentRelay(i);
    if (f.chkRelActive(i).Value() == 0) {
        f.chkAsAccessory(i).setValue(0);
        f.chkStartRelay(i).setValue(0);
    }
}

// The two-minute anti-theft delay: its seconds box only while the mode is on (0 otherwise).
void chkAntvDelay2MMode_Click() {
    if (Window_Filling()) return;
    clsFormCtrl1& c = FormCtrl1();
    if (!c.chkAntvDelay2MMode || !c.txtAntvDelay2MSecs) return;
    if (c.chkAntvDelay2MMode->Value() == 1) {
        c.txtAntvDelay2MSecs->setVisible(true);
    } else {
        c.txtAntvDelay2MSecs->setText(QStringLiteral("0"));
        c.txtAntvDelay2MSecs->setVisible(false);
    }
}

// The start-off input only with its box: cleared, the list goes back to none.
void chkWithStartOffInput_Click() {
    clsFormCtrl1& c = FormCtrl1();
    if (!c.chkWithStartOffInput || !c.cboStartOffInput) return;
    const bool with = c.chkWithStartOffInput->Value() == 1;
    if (!with && c.cboStartOffInput->ListCount() > 8) c.cboStartOffInput->setListIndex(8);
    c.cboStartOffInput->setEnabled(with);
}

void cboDevice_Click() {
    if (Window_Filling()) return;
    cFormProcess().Analyze_cboDevice_Selection();
    const int entry = frmConfig_().cboDevice->ListIndex();
    if (entry >= 0) CollectProcess().Show_Idle_Block(static_cast<vb::Byte>(entry));
}

}  // namespace

void Bind_Handler_Events(frmConfig& f) {
    clsFormCtrl1& c = FormCtrl1();
    // The idle page is stored into the relay still shown before another one is chosen.
    f.cboDevice->GotFocus = [] { CollectProcess().Collect_Idle_Block(); };
    f.cboDevice->Click = [] { cboDevice_Click(); };
    for (int i : f.cboOUT.indexes())
        f.cboOUT(i).Click = [](int Index) {
            if (!Window_Filling()) cFormProcess().Analyzing_Auxiliary_Ouputs_Selection(static_cast<vb::Integer>(Index));
        };
    for (int i : f.cboExtOUT.indexes())
        f.cboExtOUT(i).Click = [](int Index) {
            if (!Window_Filling()) cFormProcess().Analyzing_Extended_Auxiliary_Ouputs_Selection(static_cast<vb::Integer>(Index));
        };
    f.cboStartOutput->Click = [] {
        if (!Window_Filling()) cFormProcess().Analyze_Start_Output_Selection();
    };
    // Runs also during start-up and while a record is shown (the release waits for the user).
    f.chkStartVehEnable->Click = [] { cFormProcess().Analyze_Start_Config_Selection(); };
    f.chk2ndDelayEnable->MouseUp = [](int Button, int, float, float) {
        if (Button != Left_Button) return;
        cFormProcess().check_Enabling_Second_Delay(vb::B(frmConfig_().chk2ndDelayEnable->Value() == 1));
    };
    f.chkEnable->Click = [] {
        if (Window_Filling()) return;
        cFormProcess().Enabling_Multiplex_Config();
        FormCtrl1().Enabling_Selection_Devices();
    };
    if (c.chkAcquiMode)
        c.chkAcquiMode->Click = [] {
            if (!Window_Filling()) FormCtrl1().Enabling_Selection_Devices();
        };
    if (c.chkAntivolNoInput)
        c.chkAntivolNoInput->Click = [] {
            if (!Window_Filling()) FormCtrl1().Update_Antitheft_Input();
        };
    for (int i : f.chkClimMode.indexes())
        f.chkClimMode(i).Click = [](int Index) {
            if (!Window_Filling()) cFormProcess().Analyzing_Climate_Mode_Selection(static_cast<vb::Integer>(Index));
        };
    for (int i : f.chkClimTriggerOn.indexes())
        f.chkClimTriggerOn(i).Click = [](int Index) {
            if (!Window_Filling()) cFormProcess().Analyzing_Climate_Trigger_Mode(static_cast<vb::Integer>(Index));
        };
    for (int i : f.chkImmediatOff.indexes())
        f.chkImmediatOff(i).Click = [](int Index) {
            if (!Window_Filling()) cFormProcess().Check_To_Copy_Climate_Controls(static_cast<vb::Integer>(Index));
        };
    f.chkPlusKeyless->Click = [] {
        if (!Window_Filling()) cFormProcess().Analyze_Climate_Keyless_Mode();
    };
    for (int i : f.chkAsAccessory.indexes())
        f.chkAsAccessory(i).Click = [](int Index) {
            if (!Window_Filling()) cFormProcess().Analyzing_asAccessory_Selection(static_cast<vb::Byte>(Index));
        };
    for (int i : f.chkStartRelay.indexes())
        f.chkStartRelay(i).Click = [](int Index) {
            if (!Window_Filling()) cFormProcess().Analyzing_asStart_Selection(static_cast<vb::Byte>(Index));
        };
    for (int i : f.chkRelActive.indexes())
        f.chkRelActive(i).MouseUp = [](int Index, int, int, float, float) { chkRelActive_MouseUp(Index); };
    // Relay 1's as-ignition and equipment boxes have no handler of their own.
    for (int n = 1; n <= 3; ++n) {
        if (forms::CheckBox* ign = AsIGN_Box(n))
            ign->Click = [n] {
                if (!Window_Filling()) FormCtrl1().Selecting_asIGN_Relay_Warning(n);
            };
        if (forms::CheckBox* equipment = Equipment_Box(n))
            equipment->Click = [n] {
                if (!Window_Filling()) FormCtrl1().Selecting_EquipmentRelay_Warning(n);
            };
    }
    if (c.chkAntvDelay2MMode) c.chkAntvDelay2MMode->Click = [] { chkAntvDelay2MMode_Click(); };
    if (c.chkHotStartByText)
        c.chkHotStartByText->Click = [] {
            if (Window_Filling()) return;
            clsFormCtrl1& k = FormCtrl1();
            if (k.txtHotStartText) k.txtHotStartText->setEnabled(k.chkHotStartByText->Value() == 1);
        };
    // The pulse start and stop boxes always hold opposite values.
    if (c.chkPulseInpStart && c.chkPulseInpStop) {
        c.chkPulseInpStart->Click = [] {
            if (Window_Filling()) return;
            clsFormCtrl1& k = FormCtrl1();
            k.chkPulseInpStop->setValue(1 - k.chkPulseInpStart->Value());
        };
        c.chkPulseInpStop->Click = [] {
            if (Window_Filling()) return;
            clsFormCtrl1& k = FormCtrl1();
            k.chkPulseInpStart->setValue(1 - k.chkPulseInpStop->Value());
        };
    }
    if (c.chkWithStartOffInput) c.chkWithStartOffInput->Click = [] { chkWithStartOffInput_Click(); };
}

void Bind_Rules_Events(frmConfig& f) {
    FieldRules().Bind(f);
    Bind_Input_Events(f);
    Bind_Handler_Events(f);
    // The outputs page shows again the option frame of the output analysed last.
    cFormProcess().Output_Reanalysis_Bound = true;
}

}  // namespace cfg_rules

void clscFormProcess::Auxiliary_Output_Reanalysis() {
    if (!Output_Reanalysis_Bound) return;
    if (!cfg_rules::Window_Filling()) cfg_rules::Reshow_Auxiliary_Output();
}
