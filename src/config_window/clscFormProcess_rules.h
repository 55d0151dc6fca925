#pragma once
// The configuration window's rules: which value a user may type or pick, and how the window
// refuses a conflict between inputs and outputs (message, then the changed control put back).
//
// Bind_Rules_Events binds the handlers of the edit fields, the input lists and boxes, and the
// check-box and list handlers that pass their events on to the page logic of clscFormProcess.
// The handlers run nested: a value set by code raises the control's Click or Change at once,
// so a put-back is analysed again before the refusing handler ends.
#include "platform/runtime/vb.h"

namespace forms {
class CheckBox;
class ComboBox;
class Control;
}  // namespace forms
class frmConfig;

namespace cfg_rules {

// Binds every handler of the rules (after the run-time controls exist).
void Bind_Rules_Events(frmConfig& f);

// Start-up (Program_State.Initialising) or a record being shown: the page, relay, list and
// conflict handlers leave the controls as they are.
bool Window_Filling();
// Shows message n and keeps the button in Message_Status.Answer.
int Show_Message(int n);

// ---- Input assignment (clscFormProcess_rules_inputs.cpp) ---------------------------------------
// True when input n is free for the control C that was just changed (n: the entry C now shows,
// for a check box its own index). On a conflict a box is cleared and a list (other than the
// second start port list) goes to entry 8.
vb::Boolean Input_Is_Free(forms::Control& C, int n);
void Bind_Input_Events(frmConfig& f);

// The outputs page shown again: the option frame of the output analysed last, without a
// refusal (a shown record keeps its values).
void Reshow_Auxiliary_Output();

// ---- Check-box and list handlers (clscFormProcess_rules_handlers.cpp) ---------------------------
void Bind_Handler_Events(frmConfig& f);
// The as-ignition and equipment role boxes of relay n (run-time controls; nullptr when absent).
forms::CheckBox* AsIGN_Box(int n);
forms::CheckBox* Equipment_Box(int n);

// The climate mode boxes' captions, with or without the keyless modes.
void Load_Climate_Mode_Name(bool UseKless);

}  // namespace cfg_rules
