// clscFormProcess: the start-enable box, the start output and the functions of the auxiliary
// outputs. An output that serves to start has no auxiliary function; ALARM, CLIMATE and BYPASS
// need the start configuration. The option frame of a chosen function changes hands: it is
// stored for its old owner, then loaded with the new owner's settings.
#include "config_window/clscFormProcess.h"

#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess_rules.h"
#include "config_window/frmConfig.h"
#include "shell/clsTools.h"

namespace {

// Entries 0 to 3 of the start list are the outputs themselves, so an entry below 4 also serves as
// an index into cboOUT.
constexpr int Start_Output_None = 4;
constexpr int Function_None = 22;
constexpr int Aux_Tab = 4;
// No output handled here has number 4, so a frame with this owner belongs to none.
constexpr vb::Byte No_Owner = 4;

constexpr int Message_Start_Output_Used = 34;
constexpr int Message_Output_Is_Start = 35;
constexpr int Message_Needs_Start = 40;
constexpr int Message_Bypass_Needs_Start = 48;

// Entry positions in the cboOUT lists of the functions that need a frame or a check. The numbers
// have to follow the order of the list; other entries take the default branch and show the outputs
// frame alone.
enum Function : int {
    LED = 2,
    Door_Unlock = 3,
    Alarm = 4,
    Bypass = 5,
    Climate = 6,
    Keyless = 7,
    Fast_Idle = 9,
    Stop_Start_Pulse = 11,
    Timer = 12,
    Pulse = 14,
    Pulse_Keyless_IGN = 15,
};
// The extended lists count their functions separately: 3 is the keyless function there but the
// door unlock in the main lists.
constexpr int Ext_Keyless = 3;
constexpr int Ext_Boost = 4;

bool start_ticked() { return frmConfig_().chkStartVehEnable->Value() != 0; }

// The page buttons under frame F: download right-aligned 150 below it, upload 200 to its left.
void page_buttons_under(forms::Control& F) {
    frmConfig& f = frmConfig_();
    Tools().PlaceVerticalFromRight(F, *f.cmdDownload, 150);
    Tools().PlaceHorizontalFromRight(*f.cmdDownload, *f.cmdUpload, 200);
}

void hide_help_panel() {
    if (forms::Frame* help = FormCtrl1().fraControlsInfo) help->setVisible(false);
}

}  // namespace

// ---- Placements -------------------------------------------------------------------------------

namespace {

void Place_Auxiliary_Outputs() {
    frmConfig& f = frmConfig_();
    hide_help_panel();
    Tools().Centering_Object(*f.tabConfig, *f.fraAuxOutputs, 0, 0);
    cFormProcess().Lift_To_Page_Top({&f.fraAuxOutputs.get()});
    page_buttons_under(*f.fraAuxOutputs);
}

// Does not hide the help panel itself: both output analyses call Place_Auxiliary_Outputs before,
// which does. The frame is made visible once it and the buttons are in place.
void Place_Auxiliary_Option(forms::Control& F) {
    frmConfig& f = frmConfig_();
    Tools().Centering_2Objects(*f.tabConfig, *f.fraAuxOutputs, F, 0, 0);
    cFormProcess().Lift_To_Page_Top({&f.fraAuxOutputs.get(), &F});
    page_buttons_under(F);
    F.setVisible(true);
}

void Place_Auxiliary_Two_Options(forms::Control& F1, forms::Control& F2) {
    frmConfig& f = frmConfig_();
    hide_help_panel();
    Tools().Centering_3Objects(*f.tabConfig, *f.fraAuxOutputs, F1, F2, 0, 0);
    cFormProcess().Lift_To_Page_Top({&f.fraAuxOutputs.get(), &F1, &F2});
    Tools().PlaceHorizontal(*f.fraAuxOutputs, *f.cmdDownload, 250);
    Tools().PlaceVertical(*f.cmdDownload, *f.cmdUpload, 100);
    F1.setVisible(true);
    F2.setVisible(true);
}

}  // namespace

// ---- Start configuration ------------------------------------------------------------------------

void clscFormProcess::Analyze_Start_Config_Selection() {
    frmConfig& f = frmConfig_();
    const int v = f.chkStartVehEnable->Value();
    f.fraStartConfig->setEnabled(v != 0);
    f.lblAutonomeMode->setEnabled(v != 0);
    f.lblAutonomeComment->setVisible(v == 0);
    Update_Start_Cover();
    // Comes last, when the page already shows the switched-off state, because it may show a
    // message and send a block to the module.
    if (v == 0) Release_Start_Dependent_Outputs();
}

// Keeps an output from both starting and having a function. Choosing start output 1 while
// cboOUT(1) is at 12 shows message 34 and puts the start list back to 4; with cboOUT(1) at 22 that
// list is covered instead.
void clscFormProcess::Analyze_Start_Output_Selection() {
    frmConfig& f = frmConfig_();
    const int s = f.cboStartOutput->ListIndex();
    if (s < 0 || s >= Start_Output_None) {
        Enable_Output_Combos();
        // No start output: no list stays covered (the mask would keep that output from being
        // configured at all).
        f.fraNone2->setVisible(false);
        f.fraNone2->setEnabled(false);
        return;
    }
    const int fn = f.cboOUT(s).ListIndex();
    if (fn == Function_None || fn < 0) {
        // The four lists are enabled first to free the one locked for an earlier choice; the cover
        // then moves to the new output.
        Enable_Output_Combos();
        Masking_cboOut(s, vb::True);
        return;
    }
    cfg_rules::Show_Message(Message_Start_Output_Used);
    f.cboStartOutput->setListIndex(Start_Output_None);  // its Click enables the four lists
    Masking_cboOut(s, vb::False);
}

// One cover frame serves the four lists, so it can mask only one of them at a time. A MaskEN other
// than vb::False masks.
void clscFormProcess::Masking_cboOut(vb::Integer aOiD, vb::Integer MaskEN) {
    if (aOiD < 0 || aOiD > 3) return;
    frmConfig& f = frmConfig_();
    const bool mask = MaskEN != vb::False;
    Tools().Set_Equal_Two_Objects(f.cboOUT(aOiD), *f.fraNone2);
    f.cboOUT(aOiD).setEnabled(!mask);
    f.fraNone2->setEnabled(mask);
    f.fraNone2->setVisible(mask);
    if (mask) {
        // Over the list: the disabled list shows through, the frame takes its clicks.
        f.fraNone2->setSeeThrough(true);
        f.fraNone2->setMouseTransparent(false);
        f.fraNone2->ZOrder(0);
    }
}

// ---- Output functions ---------------------------------------------------------------------------

void clscFormProcess::Analyzing_Auxiliary_Ouputs_Selection(vb::Integer aOiD) {
    if (aOiD < 0 || aOiD > 3) return;
    frmConfig& f = frmConfig_();
    clsCollectProcess& store = CollectProcess();
    clsFormCtrl1& c = FormCtrl1();
    forms::ComboBox& list = f.cboOUT(aOiD);
    const int fn = list.ListIndex();
    const vb::Byte n = static_cast<vb::Byte>(aOiD);
    // Noted before a refusal can end the method, since Reshow_Auxiliary_Output takes the output to
    // show from here.
    Current_Aux_Output = aOiD;

    // The start output has no auxiliary function.
    if (f.cboStartOutput->ListIndex() == aOiD && fn >= 0 && fn < Function_None) {
        cfg_rules::Show_Message(Message_Output_Is_Start);
        // Setting the old function back raises Click and runs this method again for it, so this
        // pass ends here and leaves Last_Output_Function as it was.
        list.setListIndex(Last_Output_Function[aOiD]);
        return;
    }
    // Stores the visible option frames for their owners before new settings are loaded, so what
    // was typed for the previous output is not lost.
    Hide_Optional_Auxiliary_Frames();
    Place_Auxiliary_Outputs();

    // A frame function: the frame is stored for its old owner, then shows this output's settings.
    auto hand_over = [&](forms::Control* frame, vb::Byte& owner, auto get, auto let, auto number) {
        if (!frame) return;
        // A frame put away above already has owner 4. One that was not visible then still has its
        // old owner, and its contents are stored for that output before the new settings overwrite
        // them. When the LED function is chosen on output 2 after output 0, the frame ends with
        // owner 2.
        if (owner != n) (store.*get)(owner);
        Place_Auxiliary_Option(*frame);
        number();
        (store.*let)(n, static_cast<vb::Byte>(fn));
        // The owner changes last, as it decides for which output the frame's contents are stored
        // next.
        owner = n;
    };
    const bool start = start_ticked();
    switch (fn) {
    case LED:
        hand_over(&f.fraLEDOptions.get(), LED_Frame_Output, &clsCollectProcess::LEDOptions_Data_Input,
                  &clsCollectProcess::set_LEDOptions_Data_Input, [&] { Number_LED_Frame_Caption(aOiD); });
        break;
    case Door_Unlock:
        hand_over(&f.fraTime.get(), PO_Frame_Output, &clsCollectProcess::PO_Data_Input,
                  &clsCollectProcess::set_PO_Data_Input, [&] { Number_PO_Frame_Caption(aOiD); });
        break;
    case Alarm:
        if (!start) {
            // The option frames are already hidden here; the Click raised by the old function
            // shows its frame again. The return skips the last line of the method, so
            // Last_Output_Function keeps the function accepted before.
            list.setListIndex(Last_Output_Function[aOiD]);
            cfg_rules::Show_Message(Message_Needs_Start);
            return;
        }
        hand_over(&f.fraAlarm.get(), Alarm_Frame_Output, &clsCollectProcess::Alarm_Data_Input,
                  &clsCollectProcess::set_Alarm_Data_Input, [&] { Number_Alarm_Frame_Caption(aOiD); });
        break;
    case Bypass:
        Place_Auxiliary_Outputs();
        // BYPASS has no option frame: once accepted, it shows the outputs frame alone.
        if (!start) {
            list.setListIndex(Last_Output_Function[aOiD]);
            cfg_rules::Show_Message(Message_Bypass_Needs_Start);
            return;
        }
        break;
    case Climate:
        if (!start) {
            list.setListIndex(Last_Output_Function[aOiD]);
            cfg_rules::Show_Message(Message_Needs_Start);
            return;
        }
        // Climate shows two frames side by side with the outputs, so hand_over, which places a
        // single one, does not fit. The steps keep its order: store for the old owner, number,
        // load, set the new owner.
        if (c.fraClimStart) Place_Auxiliary_Two_Options(*f.fraClimate, *c.fraClimStart);
        if (Climate_Frame_Output != n) store.Climate_Data_Input(Climate_Frame_Output);
        Number_Climate_Frame_Caption(aOiD);
        store.set_Climate_Data_Input(n, static_cast<vb::Byte>(fn));
        // The placement makes the frame visible whatever tab is open; this hides it again when
        // another tab is selected.
        f.fraClimate->setVisible(f.tabConfig->SelectedIndex() == Aux_Tab);
        Climate_Frame_Output = n;
        break;
    case Keyless:
        if (!c.fraKeylessAntivol) break;
        // The frame holds two groups of settings with store methods of their own, and both are
        // stored before either is loaded. The extended outputs share this frame under a separate
        // owner, which the hiding step above has dealt with if the frame was visible.
        if (Keyless_Frame_Output != n) {
            store.KeylessOption_Data_Input(Keyless_Frame_Output);
            store.KeylessBlinking_Data_Input(Keyless_Frame_Output);
        }
        Place_Auxiliary_Option(*c.fraKeylessAntivol);
        Number_Frame_Caption(*c.fraKeylessAntivol, aOiD);
        store.set_KeylessOption_Data_Input(n, static_cast<vb::Byte>(fn));
        store.set_KeylessBlinking_Data_Input(n, static_cast<vb::Byte>(fn));
        Keyless_Frame_Output = n;
        break;
    case Fast_Idle:
        hand_over(c.fraFIDDelay, FID_Frame_Output, &clsCollectProcess::FIDDelay_Data_Input,
                  &clsCollectProcess::set_FIDDelay_Data_Input, [&] { Number_FID_Frame_Caption(aOiD); });
        // The hiding step disables this button at each analysis, so it has to be enabled again for
        // this function.
        if (c.cmdShowFIDInputs) c.cmdShowFIDInputs->setEnabled(true);
        break;
    case Stop_Start_Pulse:
        hand_over(c.fraSTPDelay, STP_Frame_Output, &clsCollectProcess::STPDelay_Data_Input,
                  &clsCollectProcess::set_STPDelay_Data_Input, [&] { Number_STP_Frame_Caption(aOiD); });
        break;
    case Timer:
        hand_over(c.fraTMRDelay, Timer_Frame_Output, &clsCollectProcess::DisableTimer_Data_Input,
                  &clsCollectProcess::set_DisableTimer_Data_Input, [&] { Number_Timer_Frame_Caption(aOiD); });
        break;
    case Pulse:
        if (!c.fraSTPULSE) break;
        Place_Auxiliary_Option(*c.fraSTPULSE);
        Number_Frame_Caption(*c.fraSTPULSE, aOiD);
        Pulse_Input_Frame_Output = n;
        break;
    case Pulse_Keyless_IGN:
        // The caption lambda can use the frame pointer directly, because hand_over returns on a
        // null frame before calling it.
        hand_over(c.fraPulseKlessIGN, Pulse_IGN_Frame_Output, &clsCollectProcess::PulseKlessIGNDelay_Data_Input,
                  &clsCollectProcess::set_PulseKlessIGNDelay_Data_Input,
                  [&] { Number_Frame_Caption(*c.fraPulseKlessIGN, aOiD); });
        break;
    default:
        break;
    }
    // Reached by accepted functions only. An empty selection of -1 is kept as 22, which gives a
    // later refusal a valid entry to go back to.
    Last_Output_Function[aOiD] = static_cast<vb::Byte>(fn < 0 ? Function_None : fn);
}

// Follows the order of the main outputs but refuses nothing: old contents stored, frame placed and
// numbered, new settings loaded, owner set. Codes other than 3 and 4 leave just the outputs frame.
void clscFormProcess::Analyzing_Extended_Auxiliary_Ouputs_Selection(vb::Integer e) {
    if (e < 0 || e > 1) return;
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    clsCollectProcess& store = CollectProcess();
    const int code = f.cboExtOUT(e).ListIndex();
    const vb::Byte n = static_cast<vb::Byte>(e);
    Hide_Optional_Auxiliary_Frames();
    if (c.cmdShowFIDInputs) c.cmdShowFIDInputs->setEnabled(false);
    Place_Auxiliary_Outputs();
    if (code == Ext_Keyless && c.fraKeylessAntivol) {
        if (Ext_Keyless_Frame_Output != n) {
            store.ExtKeylessOption_Data_Input(Ext_Keyless_Frame_Output);
            store.ExtKeylessBlinking_Data_Input(Ext_Keyless_Frame_Output);
        }
        Place_Auxiliary_Option(*c.fraKeylessAntivol);
        Number_Frame_Caption(*c.fraKeylessAntivol, e + 4);  // OUT5 or OUT6
        store.set_ExtKeylessOption_Data_Input(n, Ext_Keyless);
        store.set_ExtKeylessBlinking_Data_Input(n, Ext_Keyless);
        Ext_Keyless_Frame_Output = n;
    } else if (code == Ext_Boost && c.fraRelayBoost) {
        if (Ext_Boost_Frame_Output != n) store.ExtBoostRelayDelay_Data_Input(Ext_Boost_Frame_Output);
        Place_Auxiliary_Option(*c.fraRelayBoost);
        Number_Frame_Caption(*c.fraRelayBoost, e + 4);
        store.set_ExtBoostRelayDelay_Data_Input(n, Ext_Boost);
        Ext_Boost_Frame_Output = n;
    }
}

void clscFormProcess::Hide_Optional_Auxiliary_Frames() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    clsCollectProcess& store = CollectProcess();
    // A visible frame is hidden and stored for its owner, which then has none.
    auto close = [&](forms::Control* frame, vb::Byte& owner, auto get) {
        // A frame that is not visible keeps its owner, so hand_over can still store its contents
        // later.
        if (!frame || !frame->Visible()) return;
        frame->setVisible(false);
        (store.*get)(owner);
        owner = No_Owner;
    };
    close(&f.fraTime.get(), PO_Frame_Output, &clsCollectProcess::PO_Data_Input);
    close(&f.fraAlarm.get(), Alarm_Frame_Output, &clsCollectProcess::Alarm_Data_Input);
    close(&f.fraLEDOptions.get(), LED_Frame_Output, &clsCollectProcess::LEDOptions_Data_Input);
    close(&f.fraClimate.get(), Climate_Frame_Output, &clsCollectProcess::Climate_Data_Input);
    close(c.fraFIDDelay, FID_Frame_Output, &clsCollectProcess::FIDDelay_Data_Input);
    close(c.fraSTPDelay, STP_Frame_Output, &clsCollectProcess::STPDelay_Data_Input);
    close(c.fraTMRDelay, Timer_Frame_Output, &clsCollectProcess::DisableTimer_Data_Input);
    // The keyless frame can serve a main or an extended output, each with two groups of settings,
    // so the close helper does not cover it. Both owners are dropped together.
    if (c.fraKeylessAntivol && c.fraKeylessAntivol->Visible()) {
        c.fraKeylessAntivol->setVisible(false);
        // The store keeps only the members whose list still shows the frame's function.
        store.KeylessOption_Data_Input(Keyless_Frame_Output);
        store.KeylessBlinking_Data_Input(Keyless_Frame_Output);
        store.ExtKeylessOption_Data_Input(Ext_Keyless_Frame_Output);
        store.ExtKeylessBlinking_Data_Input(Ext_Keyless_Frame_Output);
        Keyless_Frame_Output = No_Owner;
        Ext_Keyless_Frame_Output = No_Owner;
    }
    // This frame is only hidden: nothing is stored for it and its owner number stays.
    if (c.fraSTPULSE && c.fraSTPULSE->Visible()) c.fraSTPULSE->setVisible(false);
    close(c.fraPulseKlessIGN, Pulse_IGN_Frame_Output, &clsCollectProcess::PulseKlessIGNDelay_Data_Input);
    close(c.fraRelayBoost, Ext_Boost_Frame_Output, &clsCollectProcess::ExtBoostRelayDelay_Data_Input);
    if (c.fraClimStart) c.fraClimStart->setVisible(false);
    if (c.cmdShowFIDInputs) c.cmdShowFIDInputs->setEnabled(false);
    if (c.fraBRAKEApp) c.fraBRAKEApp->setVisible(false);
}

// ---- The outputs page shown again -------------------------------------------------------------

namespace cfg_rules {

// Brings the page back by running the analysis again for the last output, unless that analysis
// would refuse the function. With the start box off and output 1 at 6, the list stays at 6 and
// message 40 does not appear.
void Reshow_Auxiliary_Output() {
    clscFormProcess& p = cFormProcess();
    const vb::Integer n = p.Current_Aux_Output;
    if (n < 0 || n > 3) return;
    frmConfig& f = frmConfig_();
    // The tests below have to match the refusals in Analyzing_Auxiliary_Ouputs_Selection. One
    // missing here would change the list and show its message when the page is merely opened.
    const int fn = f.cboOUT(n).ListIndex();
    // Showing the page questions nothing: a function the analysis would refuse (a record shown
    // with it) keeps its value, and only the output frame is shown.
    const bool refused = (f.cboStartOutput->ListIndex() == n && fn >= 0 && fn < Function_None) ||
                         (!start_ticked() && (fn == Alarm || fn == Bypass || fn == Climate));
    if (refused) {
        p.Hide_Optional_Auxiliary_Frames();
        Place_Auxiliary_Outputs();
        return;
    }
    p.Analyzing_Auxiliary_Ouputs_Selection(n);
}

}  // namespace cfg_rules
