#pragma once
// The configuration window's run-time controls and screens (clsFormCtrl1, global FormCtrl1()):
// the controls made at start-up, kept in the public members named after them, the standard
// screen and the switch between the full and the compact view.
#include "platform/runtime/vb.h"

#include <array>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class OptionButton;
class TextBox;
}  // namespace forms

class clsFormCtrl1 {
public:
    // ---- Run-time controls whose events the window handles (nullptr before Init_Application)
    forms::TextBox* txtClimTCold = nullptr;
    forms::TextBox* txtClimTHot = nullptr;
    forms::CheckBox* chkHotStartByText = nullptr;
    forms::TextBox* txtHotStartText = nullptr;
    forms::CheckBox* chkAcquiMode = nullptr;
    forms::CheckBox* chkPulseInpStart = nullptr;
    forms::CheckBox* chkPulseInpStop = nullptr;
    forms::CommandButton* cmdShowFIDInputs = nullptr;
    forms::ComboBox* cboStartInput = nullptr;
    forms::ComboBox* cboStartOffInput = nullptr;
    forms::CheckBox* chkWithStartOffInput = nullptr;
    forms::TextBox* txtSTPDelay = nullptr;
    forms::ComboBox* cboNonRPMInput = nullptr;
    forms::CommandButton* cmdAntivolAdvanced = nullptr;
    forms::CheckBox* chkAntivolNoInput = nullptr;
    forms::CheckBox* chkAntvResetIdle = nullptr;
    forms::CheckBox* chkAntvDelay2MMode = nullptr;
    forms::TextBox* txtTMRDelay = nullptr;
    forms::TextBox* txtloBATDelay = nullptr;
    forms::CheckBox* chkVDNCoolingStart = nullptr;
    forms::TextBox* txtVDNStopTin = nullptr;
    forms::CommandButton* cmdShowKlessStopInput = nullptr;
    forms::ComboBox* cboSTPUSEInput = nullptr;
    forms::CommandButton* cmdShowBrakeFrame = nullptr;
    forms::ComboBox* cboBRAKEOutput = nullptr;
    forms::ComboBox* cboBRAKEInput = nullptr;
    forms::OptionButton* optKlessIGNActiveMode0 = nullptr;
    forms::OptionButton* optKlessIGNActiveMode1 = nullptr;

    // The compact view is shown (last Setup_Controls_KRXCHR).
    vb::Boolean Compact_Shown = vb::False;

    // Creates the run-time controls (hidden) and the run-time menu elements: mnuViewMode(1),
    // mnuUnitSystem(1) ("US") and mnuFTDIPort(1) (hidden, disabled); gives the information panel
    // and the tab strip their first sizes and disables the transfer and tools menus until a
    // module is connected.
    void Init_Application();
    // Shows the standard screen, then the compact view when Program_State.Compact_View is set.
    void Setup_Application();
    // Full view (False) or compact view (True): the acquisition-mode box is hidden in both, the
    // controls of the full view only (the advanced anti-theft button) follow the view.
    void Setup_Controls_KRXCHR(vb::Integer compact);
    // The as-ignition and equipment-relay check boxes of relay 1, 2 or 3 (nullptr otherwise).
    forms::CheckBox* Set_asIGN_Event(vb::Byte relay);
    forms::CheckBox* Set_EquipmentRelay(vb::Byte relay);

private:
    std::array<forms::CheckBox*, 4> chkAsIGNREL{};
    std::array<forms::CheckBox*, 4> chkEquipmentREL{};
};

clsFormCtrl1& FormCtrl1();
void Release_FormCtrl1();
