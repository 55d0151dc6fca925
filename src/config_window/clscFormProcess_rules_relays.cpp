// clscFormProcess: the relay roles of the general tab, the relay choice of the idle tab (the
// independence mode), multiplex starting and the multiplex resistor conversion.
#include "config_window/clscFormProcess.h"

#include "config/modKestrelOn_units.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clscFormProcess_rules.h"
#include "config_window/frmConfig.h"

namespace {

// The cboDevice list index that ends the independence mode; Analyze_cboDevice_Selection treats
// every other index as a choice needing confirmation.
constexpr int All_Relays = 4;
constexpr int Answer_OK = 1;

constexpr int Message_Independence = 37;
constexpr int Message_Needs_Start = 40;
constexpr int Message_Multiplex_Wire = 45;
constexpr int Message_Multiplex_Wire_Done = 46;
constexpr int Message_Start_Relay_Wiring = 47;
constexpr int Message_Relay1_Needed = 54;
constexpr int Message_No_Relay = 55;
constexpr int Message_Relay1_First = 56;

}  // namespace

// Works on the state after the click: a change that breaks the relay 1 rules is put back with a
// message and returns before the role boxes are touched. RelNo counts from 0, so relay 1 is index
// 0; values above 3 are ignored.
void clscFormProcess::Analyzing_Relay_Selection(vb::Byte RelNo) {
    if (RelNo > 3) return;
    frmConfig& f = frmConfig_();
    const int v = f.chkRelActive(RelNo).Value();
    // Only compared with zero here: nonzero means at least one relay is still in use.
    const vb::Byte m = CollectProcess().Active_Devices_Config();
    // Relay 1 stays while others are used.
    if (RelNo == 0 && v == 0 && m != 0) {
        f.chkRelActive(0).setValue(1);
        cfg_rules::Show_Message(Message_Relay1_Needed);
        return;
    }
    // Relay 1 comes first.
    if (RelNo != 0 && f.chkRelActive(0).Value() == 0 && v == 1) {
        f.chkRelActive(RelNo).setValue(0);
        cfg_rules::Show_Message(Message_Relay1_First);
        return;
    }
    f.chkAsAccessory(RelNo).setEnabled(v != 0);
    f.chkStartRelay(RelNo).setEnabled(v != 0);
    // Disabling alone would leave the ticks in place, so both roles are cleared too and an unused
    // relay keeps none.
    if (v == 0) {
        f.chkAsAccessory(RelNo).setValue(0);
        f.chkStartRelay(RelNo).setValue(0);
    }
    // The two boxes only become available again; their ticks are left as they are.
    if (m != 0) {
        f.chkStartVehEnable->setEnabled(true);
        f.chkEnable->setEnabled(true);
        return;
    }
    // No relay used any more: the start and multiplex configurations are switched off (their
    // boxes' Clicks run their own rules), then the user is told.
    f.chkStartVehEnable->setEnabled(false);
    f.chkStartVehEnable->setValue(0);
    f.chkEnable->setEnabled(false);
    // With the box at 0, Enabling_Multiplex_Config takes its else branch, which asks nothing.
    f.chkEnable->setValue(0);
    cfg_rules::Show_Message(Message_No_Relay);
}

void clscFormProcess::Analyzing_asAccessory_Selection(vb::Byte RelNo) {
    if (RelNo > 3) return;
    frmConfig& f = frmConfig_();
    if (f.chkStartRelay(RelNo).Value() == 1 && f.chkAsAccessory(RelNo).Value() == 1)
        f.chkStartRelay(RelNo).setValue(0);  // the accessory role wins
}

// Mirror of the accessory rule: whichever role's handler runs clears the other, so a relay never
// keeps both.
void clscFormProcess::Analyzing_asStart_Selection(vb::Byte RelNo) {
    if (RelNo > 3) return;
    frmConfig& f = frmConfig_();
    if (f.chkStartRelay(RelNo).Value() == 1 && f.chkAsAccessory(RelNo).Value() == 1)
        f.chkAsAccessory(RelNo).setValue(0);  // the start role wins
    // Unticking the box shows no wiring message.
    if (f.chkStartRelay(RelNo).Value() == 1) cfg_rules::Show_Message(Message_Start_Relay_Wiring);
}

// The question is put once per stay in the independence mode. Going from index 4 to 1 asks; after
// OK, 1 to 2 does not; returning to 4 resets the flag, so the next choice asks again.
void clscFormProcess::Analyze_cboDevice_Selection() {
    frmConfig& f = frmConfig_();
    const int d = f.cboDevice->ListIndex();
    if (d == All_Relays) {
        Independence_Confirmed = vb::False;
        return;
    }
    if (Independence_Confirmed != vb::False) return;
    if (cfg_rules::Show_Message(Message_Independence) == Answer_OK) {
        Independence_Confirmed = vb::True;
        return;
    }
    f.cboDevice->setListIndex(All_Relays);  // its Click runs this analysis again
    Independence_Confirmed = vb::False;
}

void clscFormProcess::Enabling_Multiplex_Config() {
    frmConfig& f = frmConfig_();
    if (f.chkEnable->Value() == 1) {
        if (f.chkStartVehEnable->Value() != 1) {
            cfg_rules::Show_Message(Message_Needs_Start);
            // That nested run also disables the resistor controls, so this one can return at once.
            f.chkEnable->setValue(0);  // its Click switches multiplex off
            return;
        }
        if (cfg_rules::Show_Message(Message_Multiplex_Wire) != Answer_OK) {
            f.chkEnable->setValue(0);
            return;
        }
        cfg_rules::Show_Message(Message_Multiplex_Wire_Done);
        Set_Multiplex_Relays(vb::True);
    } else {
        Set_Multiplex_Relays(vb::False);
    }
    const bool on = f.chkEnable->Value() == 1;
    f.lblResistor->setEnabled(on);
    f.txtResistor->setEnabled(on);
    f.chkShowResValue->setEnabled(on);
    f.cmdMTPLValidate->setEnabled(on);
    // Hidden whether multiplex goes on or off, even though the box may just have been enabled.
    f.chkShowResValue->setVisible(false);
    f.lblNResp->setVisible(false);
}

// Rounds a resistance to one the multiplex can represent: the trip through a one-byte step allows
// at most 256 different results.
vb::Integer clscFormProcess::Update_Resistor_Value_In_Parallel(vb::Integer vRes) {
    const vb::Byte step = modKestrelOn::Ohms_To_Multiplex_Step(vRes);
    return modKestrelOn::Multiplex_Step_To_Ohms(step);
}
