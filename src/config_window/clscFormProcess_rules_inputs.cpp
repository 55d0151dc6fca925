// Input assignment: each module input serves one function at a time. Choosing an input that
// another function holds is refused with its message, and the control just changed goes back
// to its none entry (a box is cleared).
#include "config_window/clscFormProcess_rules.h"

#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "shell/modErrInfo.h"

#include <vector>

namespace cfg_rules {

namespace {

// In the digital lists entries 0 to 7 are inputs and 8 is none.
constexpr int Digital_None = 8;
// The two gear lists go on past the digital inputs: entry 8 is analog input 0, entry 9 is analog
// input 1 and 10 is none. What means none in a digital list is therefore a real choice here.
constexpr int Gear_List_Park = 8;
constexpr int Gear_List_None = 10;
constexpr int Analog_List_None = 2;

constexpr int Message_Idle_Port = 11;
constexpr int Message_Start_Port = 22;
constexpr int Message_Climate_Input = 63;
constexpr int Message_Antitheft_Input = 64;
constexpr int Message_Battery_Channel = 70;
constexpr int Message_Input_Taken = 81;

constexpr int Left_Button = 1;

// Handlers marked L also wait while the language refills the lists.
bool busy(bool language_too) {
    return Window_Filling() || (language_too && Program_State.Language_Changing != vb::False);
}

// The input users in the order they are examined; nullptr stands for the idle input boxes.
std::vector<forms::ComboBox*> users_before_boxes(frmConfig& f) { return {&f.cboAntivolInput.get()}; }
// The lists taken from clsFormCtrl1 may be null, and Input_Is_Free skips those. A list added here
// takes part in the conflict test of the other users.
std::vector<forms::ComboBox*> users_after_boxes(frmConfig& f) {
    clsFormCtrl1& c = FormCtrl1();
    return {&f.cboPulse.get(), &f.cboAntiStartPort.get(), &f.cboStartPort2.get(), c.cboStartInput,
            c.cboStartOffInput, c.cboNonRPMInput, c.cboSTPUSEInput, c.cboBRAKEInput};
}

// The analog test of the second start port: analog input k is taken by the battery-2 channel
// or by the idle control.
bool start_port_analog_taken(frmConfig& f, int k) {
    return f.cboBAT2Channel->ListIndex() == k || (f.chkANInp.exists(k) && f.chkANInp(k).Value() == 1);
}

// A digital input list whose choice is tested against the other users.
void digital_list_click(forms::ComboBox* list, int message) {
    if (!list || busy(true)) return;
    // The test has already set the list back to none when the message appears. That reset raises
    // Click again, but entry 8 counts as free, so the second pass shows no message.
    if (Input_Is_Free(*list, list->ListIndex()) == vb::False) Show_Message(message);
}

void cboAntivolInput_Click() {
    if (busy(true)) return;
    frmConfig& f = frmConfig_();
    if (Input_Is_Free(f.cboAntivolInput, f.cboAntivolInput->ListIndex()) == vb::False)
        Show_Message(Message_Antitheft_Input);
    // Runs after the test so that it finds the list as the test left it, at the accepted input or
    // at none.
    FormCtrl1().Clear_Antitheft_Without_Input();
}

void cboPulse_Click() {
    if (busy(true)) return;
    frmConfig& f = frmConfig_();
    // The entry is read again below because a refusal changes it. With idle input 3 ticked,
    // choosing 3 puts the list back to 8 and the delay is hidden.
    if (Input_Is_Free(f.cboPulse, f.cboPulse->ListIndex()) == vb::False) Show_Message(Message_Input_Taken);
    // The minimum door signal delay only with a door input.
    const bool door = f.cboPulse->ListIndex() != Digital_None;
    f.lblDutyIn->setVisible(door);
    f.txtDutyIn->setVisible(door);
}

void cboStartPort2_Click() {
    if (busy(true)) return;
    frmConfig& f = frmConfig_();
    forms::ComboBox& list = f.cboStartPort2;
    const int e = list.ListIndex();
    if (e >= 0 && e < Digital_None) {
        if (Input_Is_Free(list, e) == vb::False) {
            // Input_Is_Free leaves this list alone, since its usual reset to 8 would select analog
            // input 0; the none entry 10 is set here instead.
            list.setListIndex(Gear_List_None);
            Show_Message(Message_Start_Port);
        }
    } else if (e == Gear_List_Park || e == Gear_List_Park + 1) {
        // Entry 9, for instance, stands for analog input 1 and is refused when the battery list is
        // at 1 or idle analog box 1 is ticked.
        if (start_port_analog_taken(f, e - Gear_List_Park)) {
            Show_Message(Message_Start_Port);
            list.setListIndex(Gear_List_None);
        }
    }
}

void cboNonRPMInput_Click() {
    if (busy(true)) return;
    frmConfig& f = frmConfig_();
    forms::ComboBox* list = FormCtrl1().cboNonRPMInput;
    if (!list) return;
    const int e = list->ListIndex();
    if (e >= 0 && e < Digital_None) {
        // The test's own reset goes to entry 8, PARK in this list, which is analysed in turn.
        if (Input_Is_Free(*list, e) == vb::False) {
            // Entry 10 is set whatever the analysis of entry 8 has left in the list.
            list->setListIndex(Gear_List_None);
            Show_Message(Message_Start_Port);
        }
    } else if (e == Gear_List_Park || e == Gear_List_Park + 1) {
        const int k = e - Gear_List_Park;
        if (f.chkANInp.exists(k) && f.chkANInp(k).Value() == 1) {
            Show_Message(Message_Start_Port);
            list->setListIndex(Gear_List_None);
        }
    }
}

void cboBAT2Channel_Click() {
    if (busy(true)) return;
    frmConfig& f = frmConfig_();
    const int e = f.cboBAT2Channel->ListIndex();
    // The battery list counts analog inputs from 0 and the start port list from 8, so battery
    // entry 1 collides with start port entry 9.
    if ((e == 0 || e == 1) && f.cboStartPort2->ListIndex() == e + Gear_List_Park) {
        Show_Message(Message_Battery_Channel);
        f.cboBAT2Channel->setListIndex(Analog_List_None);
    }
}

void cboCLIMInput_Click() {
    if (busy(false)) return;
    frmConfig& f = frmConfig_();
    const int e = f.cboCLIMInput->ListIndex();
    // The climate input is tested against the idle inputs only.
    if (e >= 0 && e < Digital_None && f.chkInput(e).Value() == 1) {
        Show_Message(Message_Climate_Input);
        f.cboCLIMInput->setListIndex(Digital_None);
    }
}

void chkInput_MouseUp(int i) {
    if (busy(true)) return;
    frmConfig& f = frmConfig_();
    // Clearing a box takes no input, so only a ticked one is tested; if refused, it is cleared
    // inside Input_Is_Free.
    if (f.chkInput(i).Value() != 1) return;
    if (Input_Is_Free(f.chkInput(i), i) == vb::False) Show_Message(Message_Idle_Port);
}

void chkANInp_MouseUp(int i, int button) {
    if (button != Left_Button) return;
    frmConfig& f = frmConfig_();
    if (f.chkANInp(i).Value() != 1) return;
    forms::ComboBox* non_rpm = FormCtrl1().cboNonRPMInput;
    // Analog box i corresponds to entry i + 8 in both gear lists, and the second of these lists
    // may be missing.
    if (f.cboStartPort2->ListIndex() == i + Gear_List_Park ||
        (non_rpm && non_rpm->ListIndex() == i + Gear_List_Park)) {
        Show_Message(Message_Idle_Port);
        f.chkANInp(i).setValue(0);
    }
}

}  // namespace

// While this is true, control changes come from the program and not from the user, so the handlers
// that test it leave them alone.
bool Window_Filling() { return Program_State.Initialising != vb::False || Config_Show_Running(); }

int Show_Message(int n) {
    Message_Status.Answer = modErrInfo::Show_Message(n);
    return Message_Status.Answer;
}

// Tells whether another user holds input n and, if so, also resets C, except for the second start
// port, which its own handler resets. None and negative entries count as free. With cboPulse at 3,
// ticking idle box 3 clears that box again and returns vb::False.
vb::Boolean Input_Is_Free(forms::Control& C, int n) {
    if (n == Digital_None || n < 0) return vb::True;
    frmConfig& f = frmConfig_();
    bool conflict = false;
    auto look_list = [&](forms::ComboBox* u) {
        // The control under test is left out by its address; otherwise each choice would conflict
        // with itself.
        if (u && u != &C && u->ListIndex() == n) conflict = true;
    };
    for (forms::ComboBox* u : users_before_boxes(f)) look_list(u);
    if (n < Digital_None && f.chkInput.exists(n) && &f.chkInput(n) != &C && f.chkInput(n).Value() == 1)
        conflict = true;
    for (forms::ComboBox* u : users_after_boxes(f)) look_list(u);
    if (conflict && &C != &f.cboStartPort2.get()) {
        if (auto* box = dynamic_cast<forms::CheckBox*>(&C))
            box->setValue(0);
        else if (auto* list = dynamic_cast<forms::ComboBox*>(&C))
            list->setListIndex(Digital_None);
    }
    return vb::B(!conflict);
}

void Bind_Input_Events(frmConfig& f) {
    clsFormCtrl1& c = FormCtrl1();
    f.cboAntivolInput->Click = [] { cboAntivolInput_Click(); };
    f.cboPulse->Click = [] { cboPulse_Click(); };
    f.cboAntiStartPort->Click = [] { digital_list_click(&frmConfig_().cboAntiStartPort.get(), Message_Input_Taken); };
    // Controls from clsFormCtrl1 are bound only if they exist, and the handler fetches the control
    // again at the event instead of keeping a pointer.
    if (c.cboStartInput) c.cboStartInput->Click = [] { digital_list_click(FormCtrl1().cboStartInput, Message_Input_Taken); };
    if (c.cboStartOffInput)
        c.cboStartOffInput->Click = [] { digital_list_click(FormCtrl1().cboStartOffInput, Message_Input_Taken); };
    if (c.cboSTPUSEInput) c.cboSTPUSEInput->Click = [] { digital_list_click(FormCtrl1().cboSTPUSEInput, Message_Input_Taken); };
    if (c.cboBRAKEInput) c.cboBRAKEInput->Click = [] { digital_list_click(FormCtrl1().cboBRAKEInput, Message_Input_Taken); };
    f.cboStartPort2->Click = [] { cboStartPort2_Click(); };
    if (c.cboNonRPMInput) c.cboNonRPMInput->Click = [] { cboNonRPMInput_Click(); };
    f.cboBAT2Channel->Click = [] { cboBAT2Channel_Click(); };
    f.cboCLIMInput->Click = [] { cboCLIMInput_Click(); };
    // These boxes answer MouseUp and not Click, so clearing one from code after a refusal does not
    // start its test again.
    for (int i : f.chkInput.indexes())
        f.chkInput(i).MouseUp = [](int Index, int, int, float, float) { chkInput_MouseUp(Index); };
    for (int i : f.chkANInp.indexes())
        f.chkANInp(i).MouseUp = [](int Index, int Button, int, float, float) { chkANInp_MouseUp(Index, Button); };
}

}  // namespace cfg_rules
