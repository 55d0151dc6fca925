// Page set-ups of the configuration window's two screens and the layouts of the general page
// (relay frame), the idle page (inputs, analog inputs, temperature fields) and the auxiliary
// outputs page with the climate start frame. The layouts only move, size, show, hide, enable
// and disable controls (and, where noted, change a container, an alignment or an appearance);
// running one again gives the same result, and the standard set-up puts back whatever the
// partner set-up moved.
#include "config_window/clsFormCtrl1.h"

#include "config_window/frmConfig.h"
#include "config_window/modFormCtrl1.h"
#include "shell/clsTools.h"

using namespace forms;

namespace {

// Also serves as a marker: both climate frame layouts compare the frame's caption with this text
// to tell whether the partner caption is in place.
constexpr const char* Partner_ClimStart_Caption = "Conditions";
constexpr float Frame_Gap = 150;  // between the partner screen's frames, as on the screens

// Null entries are skipped, so a list may name controls that have not been created.
void show_all(std::initializer_list<Control*> controls, bool on) {
    for (Control* c : controls)
        if (c) c->setVisible(on);
}

}  // namespace

// ---- Page set-ups -------------------------------------------------------------------------------

void clsFormCtrl1::Setup_All_Pages_Control_Standard() {
    // The page set-ups come before Keep_Compact_View_Rects because it reads places they have just
    // fixed, such as those of fraNonRPMInput and fraTempC. Saving earlier would store positions
    // left by the previous layout.
    Arrange_Info_Frame_Standard();
    Setup_General_Page_Control_Standard();
    Setup_IdleConfig_Page_Control_Standard();
    Setup_StartConfig_Page_Control_Standard();
    Setup_AUXOutputs_Page_Control_Standard();
    // The full-view places of the frames that the compact view moves.
    Keep_Compact_View_Rects();
}

void clsFormCtrl1::Setup_All_Pages_Control_Valdrin() {
    // No rectangles are saved in this set-up, so those of the last standard set-up stay in force.
    Arrange_Info_Frame_Valdrin();
    Setup_General_Page_Control_Valdrin();
    Setup_IdleConfig_Page_Control_Valdrin();
    Setup_StartConfig_Page_Control_Valdrin();
    Setup_AUXOutputs_Page_Control_Valdrin();
}

// ---- General page ---------------------------------------------------------------------------------

void clsFormCtrl1::Setup_General_Page_Control_Standard() {
    frmConfig& f = *form_;
    // The contents of the frames are arranged first, since the placing further down reads the
    // frames' sizes.
    Arrange_AutoStart_Delay_Standard();
    Arrange_Antitheft_Frame_Standard();
    // Also gives fraGenConfig its height and width, which the centring below needs.
    Setup_Relays_Frame_Control_Standard();
    // Shown explicitly because the partner set-up hides four of these controls.
    show_all({&f.fraGenConfig.get(), &f.fraInpPolar.get(), &f.fraNSerie.get(), &f.fraAutonomeDelay.get(),
              &f.fraAntivol.get(), &f.cmdDownload.get(), &f.cmdUpload.get()},
             true);
    Tools().Centering_3Objects(*f.tabConfig, *f.fraNSerie, *f.fraGenConfig, *f.fraInpPolar, 0, 0);
    // A chain: fraAutonomeDelay is placed from fraNSerie and fraAntivol from fraAutonomeDelay, so
    // the centring that places fraNSerie has to come first.
    Tools().PlaceHorizontal(*f.fraNSerie, *f.fraAutonomeDelay, 150);
    Tools().PlaceHorizontal(*f.fraAutonomeDelay, *f.fraAntivol, 150);
    Tools().PlaceVerticalFromRight(*f.fraInpPolar, *f.cmdDownload, 150);
    // Placed from cmdDownload, which must already stand under fraInpPolar.
    Tools().PlaceHorizontalFromRight(*f.cmdDownload, *f.cmdUpload, 200);
}

void clsFormCtrl1::Setup_General_Page_Control_Valdrin() {
    frmConfig& f = *form_;
    Arrange_AutoStart_Delay_Valdrin();
    Arrange_Antitheft_Frame_Valdrin();
    Setup_Relays_Frame_Control_Valdrin();
    show_all({&f.fraGenConfig.get(), &f.fraAutonomeDelay.get(), &f.fraAntivol.get()}, true);
    // These are hidden but not moved; the standard set-up shows them and places them afresh.
    show_all({&f.fraInpPolar.get(), &f.fraNSerie.get(), &f.cmdDownload.get(), &f.cmdUpload.get()}, false);
}

void clsFormCtrl1::Setup_Relays_Frame_Control_Standard() {
    frmConfig& f = *form_;
    // Caption column.
    f.lblRelay->Move(150, 300);
    // Each caption hangs 150 below the previous one. lblAsIGNREL is hidden further down but stays
    // in the chain, which keeps its row free and the captions level with the boxes of the relay
    // columns.
    Control* above = &f.lblRelay.get();
    for (Control* caption : std::initializer_list<Control*>{&f.lblRelSelect.get(), &f.lblAsAccessory.get(),
                                                            &f.lblStartRelay.get(), lblAsIGNREL, lblEquipmentREL,
                                                            &f.lblRelSignal.get(), &f.lblWireColorTitle.get()}) {
        Tools().PlaceVertical(*above, *caption, 150);
        above = caption;
    }
    Tools().PlaceVertical(*f.lblWireColorTitle, *chkAcquiMode, 250);
    show_all({&f.lblRelay.get(), &f.lblRelSelect.get(), &f.lblAsAccessory.get(), &f.lblStartRelay.get()}, true);
    lblAsIGNREL->setVisible(false);
    lblAsIGNREL->setEnabled(false);
    // The equipment boxes of relays 1 to 3 are shown: their caption with them.
    lblEquipmentREL->setVisible(true);
    show_all({&f.lblRelSignal.get(), &f.lblWireColorTitle.get(), chkAcquiMode}, true);
    lblVDNRelConnectionTitle->setVisible(false);

    // Four relay columns, 1800 apart.
    for (int i = 0; i <= 3; ++i) {
        // Gives the lefts 2300, 4100, 5900 and 7700.
        const float left = 2300 + 1800.0f * i;
        lblVDNRelConnection[i]->setVisible(false);
        Label& number = f.lblRelayNo(i);
        // Back to left-justified, since the partner layout centres the relay numbers.
        number.setAlignment(0);
        number.Move(left, 300);
        Control* prev = &number;
        // The order must match the caption column above, row for row. The hidden chkAsIGNREL stays
        // in for the same reason as its caption.
        for (Control* c : std::initializer_list<Control*>{&f.chkRelActive(i), &f.chkAsAccessory(i), &f.chkStartRelay(i),
                                                          chkAsIGNREL[i], chkEquipmentREL[i], &f.shpRelState(i)}) {
            Tools().PlaceVertical(*prev, *c, 150);
            prev = c;
        }
        Tools().PlaceVerticalCenter(f.shpRelState(i), f.lblRelWireColor(i), 150);
        show_all({&number, &f.chkRelActive(i), &f.chkAsAccessory(i), &f.shpRelState(i), &f.lblRelWireColor(i)}, true);
        // The first relay gets neither a start box nor an equipment box; the other three get both.
        show_all({&f.chkStartRelay(i), chkEquipmentREL[i]}, i > 0);
        chkAsIGNREL[i]->setVisible(false);
        chkAsIGNREL[i]->setEnabled(false);
    }
    // Only the height of this fit lasts: the next line replaces the width so that the frame
    // matches fraInpPolar.
    Tools().Set_ObjectSize(*f.fraGenConfig, f.lblRelWireColor(3), *chkAcquiMode, 150, 100);
    f.fraGenConfig->setWidth(f.fraInpPolar->Width());
    Tools().PlaceHorizontal(f.chkRelActive(2), *lblMultiplexRelays, 200);
    // The label beside the third relay's box is visible only while chkEnable is ticked.
    lblMultiplexRelays->setVisible(f.chkEnable->Value() == 1);
}

void clsFormCtrl1::Setup_Relays_Frame_Control_Valdrin() {
    frmConfig& f = *form_;
    show_all({&f.lblRelay.get(), &f.lblRelSignal.get()}, true);
    // lblWireColorTitle is hidden here yet still placed below, because lblVDNRelConnectionTitle
    // takes its position from it.
    show_all({&f.lblRelSelect.get(), &f.lblAsAccessory.get(), &f.lblStartRelay.get(), lblAsIGNREL, lblEquipmentREL,
              &f.lblWireColorTitle.get(), chkAcquiMode},
             false);
    lblVDNRelConnectionTitle->setVisible(true);
    f.lblRelay->Move(150, 300);
    Tools().PlaceVertical(*f.lblRelay, *f.lblRelSignal, 150);
    Tools().PlaceVertical(*f.lblRelSignal, *f.lblWireColorTitle, 150);
    Tools().PlaceVertical(*f.lblWireColorTitle, *chkAcquiMode, 300);
    Tools().PlaceVertical(*f.lblWireColorTitle, *lblVDNRelConnectionTitle, 150);
    Label& title = *lblVDNRelConnectionTitle;
    for (int i = 0; i <= 3; ++i) {
        // The columns are closer than in the standard layout: lefts 1500, 2700, 3900 and 5100.
        const float left = 1500 + 1200.0f * i;
        Label& number = f.lblRelayNo(i);
        number.setAlignment(2);
        number.Move(left, 300);
        Tools().PlaceVerticalCenter(number, f.shpRelState(i), 150);
        // The wire colour label ends up hidden, but it is a link in the chain: the pin label is
        // centred under it.
        Tools().PlaceVerticalCenter(f.shpRelState(i), f.lblRelWireColor(i), 150);
        Label& pin = *lblVDNRelConnection[i];
        // Only the horizontal centring of this call lasts, as the top is replaced next. With a
        // title at Top 1200 and Height 400 and a pin 200 high, the top becomes 1350 and the bottom
        // edge 1550.
        Tools().PlaceVerticalCenter(f.lblRelWireColor(i), pin, 150);
        // The pin label ends 50 above the title's bottom edge.
        pin.setTop(title.Top() + title.Height() - pin.Height() - 50);
        show_all({&number, &f.shpRelState(i), &pin}, true);
        show_all({&f.chkRelActive(i), &f.chkAsAccessory(i), &f.chkStartRelay(i), chkAsIGNREL[i], chkEquipmentREL[i],
                  &f.lblRelWireColor(i)},
                 false);
    }
    // Must follow the loop, which places the last pin label that sets the width. Unlike in the
    // standard layout, the fitted width is kept.
    Tools().Set_ObjectSize(*f.fraGenConfig, *lblVDNRelConnection[3], title, 150, 100);
    // Hidden whatever chkEnable says, because the relay boxes it refers to are hidden too.
    lblMultiplexRelays->setVisible(false);
}

// ---- Idle page --------------------------------------------------------------------------------------

float clsFormCtrl1::Available_Frame_Width(Control& container, Control* neighbour) {
    // The 300 is a margin of 150 on either side; with a neighbour a gap of 150 is added, giving
    // 450. A container 9000 wide leaves 8700 for a lone frame and 5550 beside a neighbour 3000
    // wide.
    if (!neighbour) return static_cast<float>(container.Width() - 300);
    return static_cast<float>(container.Width() - neighbour->Width() - 450);
}

void clsFormCtrl1::Setup_IdleConfig_Page_Control_Standard() {
    // Works from the inside out: first the contents of the frames, then the grid of frames, then
    // the widths, and last the heights that depend on where the frames ended up.
    frmConfig& f = *form_;
    lblGreaterSign->setVisible(false);
    // Temperature fields and the second idle delay in fraTempC.
    f.lblIdleTempC(0).Move(180, 360);
    Tools().PlaceHorizontalCentering(f.lblIdleTempC(0), f.txtColdTemp(0), 150);
    // Has to come before Place_Second_Delay_Row, which starts from the chk2ndDelayEnable box
    // placed here.
    Place_Second_Temperature_Row(false);
    Place_Second_Delay_Row();
    show_all({&f.lblIdleTempC(0), &f.txtColdTemp(0)}, true);
    if (f.lblIdleTempC.exists(1) && f.txtColdTemp.exists(1)) show_all({&f.lblIdleTempC(1), &f.txtColdTemp(1)}, true);
    for (Label* name : lblInputName) name->setVisible(false);
    // Both input frames get their heights here, and the grid below stacks the next frames under
    // them.
    Setup_Inputs_Frame_Control_Standard();
    Setup_ANInputs_Frame_Control_Standard();

    // The grid of frames in fraAllConfig.
    Frame& all = f.fraAllConfig;
    // The anchor of the grid: the other frames are placed from it directly or through one another,
    // so a frame must be placed before it serves as a reference.
    f.fraDevice->Move(150, 250);
    Tools().PlaceHorizontal(*f.fraDevice, *fraNonRPMInput, 150);
    Tools().PlaceVertical(*f.fraDevice, *f.fraInputPos, 100);
    Tools().PlaceVertical(*f.fraInputPos, *f.fraANInputs, 100);
    Tools().PlaceHorizontal(*f.fraANInputs, f.fraCombinInputs(0), 150);
    Tools().PlaceVertical(f.fraCombinInputs(0), *f.fraTempC, 100);
    Tools().PlaceVertical(*f.fraANInputs, *f.fraPulse, 100);
    // Each width fills what the frame's neighbour in the row leaves free: fraTempC stands beside
    // fraPulse and fraNonRPMInput beside fraDevice, while fraInputPos has its row to itself.
    f.fraTempC->setWidth(Available_Frame_Width(all, &f.fraPulse.get()));
    fraNonRPMInput->setWidth(Available_Frame_Width(all, &f.fraDevice.get()));
    f.fraInputPos->setWidth(Available_Frame_Width(all, nullptr));
    // The two combination frames and the 150 between them span exactly the width of fraTempC
    // below: 5550 gives (5550 - 150) / 2 = 2700 for each.
    const double combination = (f.fraTempC->Width() - 150) / 2;
    f.fraCombinInputs(0).setWidth(combination);
    f.fraCombinInputs(1).setWidth(combination);
    f.fraCombinInputs(1).setHeight(f.fraCombinInputs(0).Height());
    // Runs after the first frame has its new width, since the second starts from its right edge.
    Tools().PlaceHorizontal(f.fraCombinInputs(0), f.fraCombinInputs(1), 150);
    // The combination boxes end inside their narrowed frame.
    for (int i : f.chkOrLogic.indexes()) {
        CheckBox& box = f.chkOrLogic(i);
        // A box can only shrink here, never grow, and never below zero. In a frame of 2700 a box
        // at Left 200 may be at most 2400 wide, which leaves 100 free at the right.
        box.setWidth(std::max(0.0, std::min(box.Width(), combination - box.Left() - 100)));
    }
    // fraTempC ends on the bottom edge of fraPulse.
    const double pulse_bottom = f.fraPulse->Top() + f.fraPulse->Height();
    // The 100 is the gap above fraTempC. With pulse_bottom at 6000 and the combination frames
    // ending at 4000, fraTempC starts at 4100 and gets a height of 1900. The floor of 0 covers
    // combination frames that reach lower than fraPulse.
    f.fraTempC->setHeight(
        std::max(0.0, pulse_bottom - (f.fraCombinInputs(0).Top() + f.fraCombinInputs(0).Height()) - 100));
    all.setHeight(pulse_bottom + 150);

    show_all({&f.fraDevice.get(), &f.txtIdleSpeed.get()}, true);
    // The standard screen has the editable txtIdleSpeed, where the partner screen shows
    // lblVDNIdleLimit instead.
    lblVDNIdleLimit->setVisible(false);
    f.txtIdleSpeed->setEnabled(true);
    // In VB 1 is the 3D appearance and 0 the flat one.
    f.txtIdleSpeed->setAppearance(1);
    show_all({fraNonRPMInput, &f.fraInputPos.get(), &f.fraANInputs.get(), &f.fraCombinInputs(0), &f.fraCombinInputs(1),
              &f.fraPulse.get(), &f.fraTempC.get(), &f.chk2ndDelayEnable.get()},
             true);
}

// In the compact form the second limit goes on the same line as the first, 450 to the right of its
// box; otherwise it goes on a line of its own below. The delay box is moved only in the full form.
void clsFormCtrl1::Place_Second_Temperature_Row(bool compact) {
    frmConfig& f = *form_;
    // The second limit's label and box are loaded by the window's start-up; until then the
    // second idle delay box follows the first row.
    const bool second = f.lblIdleTempC.exists(1) && f.txtColdTemp.exists(1);
    // The row under which chk2ndDelayEnable is hung: the second limit if it is loaded, else the
    // first.
    Control& row = second ? static_cast<Control&>(f.lblIdleTempC(1)) : static_cast<Control&>(f.lblIdleTempC(0));
    if (second) {
        if (compact) {
            Tools().PlaceHorizontalCentering(f.txtColdTemp(0), f.lblIdleTempC(1), 450);
        } else {
            Tools().PlaceVertical(f.lblIdleTempC(0), f.lblIdleTempC(1), 100);
        }
        Tools().PlaceHorizontalCentering(f.lblIdleTempC(1), f.txtColdTemp(1), 150);
    }
    if (!compact) Tools().PlaceVertical(row, *f.chk2ndDelayEnable, 200);
}

// Chains the delay fields to the right of chk2ndDelayEnable, so that box must have its place
// first. txtDIPSW(3) stands before the separator and txtDIPSW(2) after it, and the zero gaps make
// them look like one field.
void clsFormCtrl1::Place_Second_Delay_Row() {
    frmConfig& f = *form_;
    Tools().PlaceHorizontal(*f.chk2ndDelayEnable, f.txtDIPSW(3), 150);
    Tools().PlaceHorizontal(f.txtDIPSW(3), *f.lblTimeSeparate, 0);
    Tools().PlaceHorizontal(*f.lblTimeSeparate, f.txtDIPSW(2), 0);
    Tools().PlaceHorizontalCentering(f.txtDIPSW(2), *f.lbl2ndDelayUnit, 0);
}

void clsFormCtrl1::Setup_Inputs_Frame_Control_Standard() {
    frmConfig& f = *form_;
    for (int i = 0; i <= 5; ++i) show_all({lblInputName[i], lblInputHint[i]}, false);
    // Set before the loop moves the lamp, because a control's coordinates count from its
    // container.
    f.shpPicInput(7).setContainer(&f.fraInputPos.get());
    // The caption column is the reference for the rest: the box rows start from lblInpSelect, and
    // the analog inputs frame reads its Top as well.
    f.lblInpSelect->Move(150, 300);
    Tools().PlaceVertical(*f.lblInpSelect, *f.lblInpInvers, 150);
    Tools().PlaceVertical(*f.lblInpInvers, f.lblStopInput(0), 150);
    Tools().PlaceVertical(f.lblStopInput(0), *f.lblInpSignal, 150);
    lblFIDInputs->Move(150, 300);
    // Set before lblStopHint is placed, as the hint begins 10 past this caption's right edge.
    f.lblStopInput(0).setWidth(550);
    Tools().PlaceHorizontal(f.lblStopInput(0), *lblStopHint, 10);
    show_all({&f.lblInpSelect.get(), &f.lblInpInvers.get(), &f.lblStopInput(0), &f.lblInpSignal.get(), lblStopHint,
              cmdShowFIDInputs},
             true);
    shpKeylessSwitch->setVisible(false);
    // The boxes stand 20 lower than their caption, which puts the first row at 320.
    const double row_top = f.lblInpSelect->Top() + 20;
    for (int i = 0; i <= 7; ++i) {
        // Runs from 1500 for the first input to 9200 for the eighth.
        const double left = 1500 + 1100.0 * i;
        f.chkInput(i).Move(left, row_top);
        Tools().PlaceVertical(f.chkInput(i), f.chkInpInvert(i), 150);
        Tools().PlaceVertical(f.chkInpInvert(i), f.chkStopInput(i), 150);
        Tools().PlaceVertical(f.chkStopInput(i), f.shpPicInput(i), 150);
        show_all({&f.chkInput(i), &f.chkInpInvert(i), &f.chkStopInput(i), &f.shpPicInput(i)}, true);
        // Uses the same left as the digital input, so the columns do not shift when
        // Show_Idle_Inputs changes the view.
        chkFIDInputs[i]->Move(left, lblFIDInputs->Top());
        chkFIDInputs[i]->setVisible(true);
    }
    // The stop hint takes the room left of the first input column.
    lblStopHint->setWidth(std::max(lblStopHint->Width(), f.chkInput(0).Left() - lblStopHint->Left() - 10));
    // Taken from the last column, so it must follow the loop. The idle page set-up later replaces
    // the width and keeps the height, from which it places the frames below.
    Tools().Set_ObjectSize(*f.fraInputPos, f.chkInput(7), f.shpPicInput(7), 150, 150);
    cmdShowFIDInputs->setTop(f.lblInpSignal->Top());
    cmdShowFIDInputs->setLeft(f.fraInputPos->Width() - cmdShowFIDInputs->Width() + 150);
}

void clsFormCtrl1::Setup_ANInputs_Frame_Control_Standard() {
    // Relies on Setup_Inputs_Frame_Control_Standard having run, since the box rows take their top
    // from that frame's lblInpSelect.
    frmConfig& f = *form_;
    f.lblAINPSelect->Move(150, 300);
    // The captions are chained 150 apart in the same order as the controls of each column below; a
    // row added to one list has to be added to the other.
    Control* above = &f.lblAINPSelect.get();
    for (Control* caption : std::initializer_list<Control*>{&f.lblAINPInvers.get(), &f.lblAINPLimit.get(),
                                                            &f.lblStopInput(1), &f.lblAINPSignal.get()}) {
        Tools().PlaceVertical(*above, *caption, 150);
        above = caption;
    }
    show_all({&f.lblAINPSelect.get(), &f.lblAINPInvers.get(), &f.lblAINPLimit.get(), &f.lblStopInput(1),
              &f.lblAINPSignal.get()},
             true);
    // The rows follow the digital inputs' caption (both captions stand at Top 300).
    const double row_top = f.lblInpSelect->Top() + 20;
    for (int i = 0; i <= 1; ++i) {
        f.chkANInp(i).Move(1500 + 1100.0 * i, row_top);
        Control* prev = &f.chkANInp(i);
        // Lamps 8 and 9 belong to the two analog inputs; 0 to 7 are those of the digital inputs.
        for (Control* c : std::initializer_list<Control*>{&f.chkAINPInvert(i), &f.txtAINPLimit(i), &f.chkStopANInput(i),
                                                          &f.shpPicInput(i + 8)}) {
            Tools().PlaceVertical(*prev, *c, 150);
            prev = c;
        }
        Tools().PlaceHorizontal(f.shpPicInput(i + 8), f.lblVAINP(i), 10);
        show_all({&f.chkANInp(i), &f.chkAINPInvert(i), &f.txtAINPLimit(i), &f.chkStopANInput(i), &f.shpPicInput(i + 8),
                  &f.lblVAINP(i)},
                 true);
    }
    Tools().Set_ObjectSize(*f.fraANInputs, f.chkANInp(1), f.shpPicInput(9), 710, 150);
    // Replaces the width just fitted, so that this frame and fraPulse below it form one column.
    f.fraANInputs->setWidth(f.fraPulse->Width());
}

void clsFormCtrl1::Setup_IdleConfig_Page_Control_Valdrin() {
    // Only the device, input and temperature frames remain on this screen. The hidden frames keep
    // their last places until the standard set-up arranges them again.
    frmConfig& f = *form_;
    Setup_Inputs_Frame_Control_Valdrin();
    lblGreaterSign->setVisible(true);
    // " > " stands in for the limit captions, and the partner screen has no upper limit.
    show_all({&f.lblIdleTempC(0)}, false);
    if (f.lblIdleTempC.exists(1) && f.txtColdTemp.exists(1)) show_all({&f.lblIdleTempC(1), &f.txtColdTemp(1)}, false);
    lblGreaterSign->Move(150, 300);
    Tools().PlaceHorizontal(*lblGreaterSign, f.txtColdTemp(0), 150);
    // The standard set-up does not keep this height; it works out its own from the bottom of
    // fraPulse.
    f.fraTempC->setHeight(f.fraDevice->Height());
    show_all({&f.fraDevice.get(), lblVDNIdleLimit, &f.fraInputPos.get(), &f.fraTempC.get()}, true);
    show_all({&f.txtIdleSpeed.get(), fraNonRPMInput, &f.fraANInputs.get(), &f.fraCombinInputs(0), &f.fraCombinInputs(1),
              &f.fraPulse.get(), &f.chk2ndDelayEnable.get()},
             false);
}

void clsFormCtrl1::Setup_Inputs_Frame_Control_Valdrin() {
    frmConfig& f = *form_;
    shpKeylessSwitch->setVisible(true);
    show_all({&f.lblInpSelect.get(), &f.lblInpInvers.get(), &f.lblStopInput(0)}, false);
    f.lblInpSignal->setVisible(true);
    show_all({lblStopHint, cmdShowFIDInputs}, false);
    // Hidden on this screen, but lblInpSignal is placed from it and so gets its left edge.
    f.lblInpSelect->Move(150, 300);
    Tools().PlaceVertical(*f.lblInpSelect, *f.lblInpSignal, 450);
    // All the standard columns are hidden first, lamps included; the lamps this screen uses are
    // shown again after they have been placed.
    for (int i = 0; i <= 7; ++i)
        show_all({&f.chkInput(i), &f.chkInpInvert(i), &f.chkStopInput(i), &f.shpPicInput(i)}, false);
    for (int i = 0; i <= 5; ++i) {
        lblInputName[i]->setVisible(true);
        lblInputHint[i]->setVisible(true);
        // Six columns, from 1350 to 7350 in steps of 1200.
        lblInputName[i]->Move(1350 + 1200.0 * i, 300);
        Tools().PlaceVerticalCenter(*lblInputName[i], *lblInputHint[i], 10);
    }
    // Done before the lamps are placed, because centring depends on the size of the control.
    Tools().Set_Equal_Two_Objects(f.shpPicInput(0), *shpKeylessSwitch);
    // Set before the lamp is placed, so that its coordinates count from fraInputPos.
    shpHoodSignal->setContainer(&f.fraInputPos.get());
    // One lamp under each function's terminal hint.
    Control* lamps[6] = {&f.shpPicInput(0), &f.shpPicInput(5), shpHoodSignal, &f.shpPicInput(3), &f.shpPicInput(7),
                         shpKeylessSwitch};
    // The array follows the order of lblInputName and lblInputHint; changing one order alone would
    // put a lamp under another function's name.
    for (int i = 0; i <= 5; ++i) Tools().PlaceVerticalCenter(*lblInputHint[i], *lamps[i], 50);
    show_all({&f.shpPicInput(0), &f.shpPicInput(5), &f.shpPicInput(3), &f.shpPicInput(7), shpKeylessSwitch}, true);
    // PARK shows input 2's lamp.
    Tools().PlaceObjAt(f.shpPicInput(0), f.shpPicInput(2));
    // Replaces the top set from lblInpSelect earlier, so that the caption stands level with the
    // lamps wherever the hints ended.
    f.lblInpSignal->setTop(f.shpPicInput(0).Top());
    Tools().Set_ObjectSize(*f.fraInputPos, *lblInputName[4], *shpKeylessSwitch, 150, 150);
}

// Lays out the temperature fields again for a change of view. Compact puts both limits on one line
// and hides the second delay box; the full form restores the lines and the box. Any non-zero
// argument counts as compact.
void clsFormCtrl1::Setup_IdleTemp_Controls(vb::Integer compact) {
    frmConfig& f = *form_;
    const bool is_compact = compact != vb::False;
    f.lblIdleTempC(0).Move(150, 300);
    Tools().PlaceHorizontalCentering(f.lblIdleTempC(0), f.txtColdTemp(0), 150);
    Place_Second_Temperature_Row(is_compact);
    // Skipped in the compact form, where chk2ndDelayEnable has not been given a new place to chain
    // from.
    if (!is_compact) Place_Second_Delay_Row();
    f.chk2ndDelayEnable->setVisible(!is_compact);
}

// ---- Auxiliary outputs page and climate start frame ----------------------------------------------------

void clsFormCtrl1::Setup_AUXOutputs_Frame_Control_Standard() {
    // The first output column is placed by hand and each further one is derived from the column
    // before it. The frame is fitted next, and only then come the parts that read its width or
    // height.
    frmConfig& f = *form_;
    Frame& outputs = f.fraAuxOutputs;
    f.lblAuxOut(0).Move(150, 300);
    Tools().PlaceVertical(f.lblAuxOut(0), f.cboOUT(0), 0);
    // In shpRelState the lamps 4 to 7 belong to the four outputs; 0 to 3 are those of the relay
    // columns on the general page.
    Tools().PlaceHorizontal(f.lblAuxOut(0), f.shpRelState(4), 120);
    Tools().PlaceVertical(f.cboOUT(0), f.lblAuxOut(4), 100);
    Tools().PlaceVertical(f.lblAuxOut(4), f.cboExtOUT(0), 0);
    Tools().PlaceHorizontal(f.lblAuxOut(4), f.lblAuxOut(5), 460);
    Tools().PlaceHorizontal(f.cboExtOUT(0), f.cboExtOUT(1), 100);
    Tools().PlaceHorizontal(f.lblAuxOut(4), f.shpAuxOutput2(0), 100);
    // Every row repeats each 1800 twips, whatever the designed widths.
    const float list_gap = static_cast<float>(1800 - f.cboOUT(0).Width());
    // The gap is whatever is missing to 1800: a caption 1100 wide gets a gap of 700, so the next
    // one starts 1800 further right.
    const float caption_gap = static_cast<float>(1800 - f.lblAuxOut(0).Width());
    const float lamp_gap = static_cast<float>(1800 - f.shpRelState(4).Width());
    for (int i = 1; i <= 3; ++i) {
        Tools().PlaceHorizontal(f.lblAuxOut(i - 1), f.lblAuxOut(i), caption_gap);
        Tools().PlaceHorizontal(f.cboOUT(i - 1), f.cboOUT(i), list_gap);
        // Links lamp 4 to 5, 5 to 6 and 6 to 7.
        Tools().PlaceHorizontal(f.shpRelState(i + 3), f.shpRelState(i + 4), lamp_gap);
    }
    Tools().PlaceHorizontal(f.shpAuxOutput2(0), f.shpAuxOutput2(1), lamp_gap);
    Tools().Set_ObjectSize(outputs, f.cboOUT(3), f.cboExtOUT(0), 150, 100);
    for (Frame* fr : {fraSTPULSE, fraPulseKlessIGN, fraRelayBoost}) fr->setWidth(outputs.Width());
    for (int i = 0; i <= 3; ++i) {
        show_all({&f.lblAuxOut(i), &f.cboOUT(i), &f.shpRelState(i + 4)}, true);
        lblVDNOut[i]->setVisible(false);
    }
    // The partner layout disables these two lists, so showing them again is not enough.
    f.cboOUT(2).setEnabled(true);
    f.cboOUT(3).setEnabled(true);
    for (int i = 0; i <= 1; ++i) show_all({&f.lblAuxOut(i + 4), &f.cboExtOUT(i), &f.shpAuxOutput2(i)}, true);
    fraSTPULSE->setWidth(outputs.Width());
    // The brake output button in the frame's bottom-right corner.
    cmdShowBrakeFrame->setLeft(outputs.Width() - cmdShowBrakeFrame->Width() - 20);
    // Reads the height fitted above: a frame 1900 high and a button 300 high give a top of 1580.
    cmdShowBrakeFrame->setTop(outputs.Height() - cmdShowBrakeFrame->Height() - 20);
    cmdShowBrakeFrame->setVisible(true);
    // The brake output frame waits below the frame's bottom edge until the frame grows.
    fraBRAKEOutput->setVisible(true);
    // Leaves 150 free on either side; the floor of 0 prevents a negative width.
    fraBRAKEOutput->setWidth(std::max(0.0, outputs.Width() - 300));
    // Depends on the width just given to fraBRAKEOutput: at 7200, with fraBRAKEApp at Left 3000,
    // the inner frame becomes 4050 wide.
    fraBRAKEApp->setWidth(std::max(0.0, fraBRAKEOutput->Width() - fraBRAKEApp->Left() - 150));
    fraBRAKEOutput->Move(150, outputs.Height() + 100);
}

void clsFormCtrl1::Setup_AUXOutputs_Frame_Control_Valdrin() {
    // The fixed labels in lblVDNOut take the place of the lists, and the four outputs stand two by
    // two instead of in one row.
    frmConfig& f = *form_;
    for (int i = 0; i <= 3; ++i) {
        f.lblAuxOut(i).setVisible(true);
        f.cboOUT(i).setVisible(false);
        f.shpRelState(i + 4).setVisible(true);
        lblVDNOut[i]->setVisible(true);
    }
    f.cboOUT(2).setEnabled(false);
    f.cboOUT(3).setEnabled(false);
    for (int i = 0; i <= 1; ++i) show_all({&f.lblAuxOut(i + 4), &f.cboExtOUT(i), &f.shpAuxOutput2(i)}, false);
    // Two rows of two outputs.
    double left = 150, top = 300;
    for (int i = 0; i <= 3; ++i) {
        f.lblAuxOut(i).Move(left, top);
        Tools().PlaceHorizontal(f.lblAuxOut(i), f.shpRelState(i + 4), 120);
        Tools().PlaceVertical(f.lblAuxOut(i), *lblVDNOut[i], 10);
        left += 1800 + 200;
        // Outputs 1 and 2 stand at 150 and 2150. After the second one the left goes back to 150
        // and the top moves below lblVDNOut[0], which the first pass has already placed.
        if (i == 1) {
            left = 150;
            top = lblVDNOut[0]->Top() + lblVDNOut[0]->Height() + 150;
        }
    }
    // The extended outputs' captions and lamps stand in the places of outputs 3 and 4.
    Tools().PlaceObjAt(f.lblAuxOut(2), f.lblAuxOut(4));
    Tools().PlaceObjAt(f.lblAuxOut(3), f.lblAuxOut(5));
    Tools().PlaceObjAt(f.shpRelState(6), f.shpAuxOutput2(0));
    Tools().PlaceObjAt(f.shpRelState(7), f.shpAuxOutput2(1));
    // Setup_AUXOutputs_Page_Control_Valdrin uses this width to find the right edge of the climate
    // frame.
    lblVDNOut[3]->setWidth(lblVDNOut[2]->Width());
    cmdShowBrakeFrame->setVisible(false);
    fraBRAKEOutput->setVisible(false);
}

void clsFormCtrl1::Setup_ClimStart_Frame_Control_Standard() {
    frmConfig& f = *form_;
    // Takes the frame back out of fraAuxOutputs, where the partner layout puts it.
    fraClimStart->setContainer(nullptr);
    // The partner caption goes: the standard caption it replaced comes back (unless the text
    // tables captioned the frame again meanwhile).
    if (fraClimStart->Caption() == QLatin1String(Partner_ClimStart_Caption) && !Standard_ClimStart_Caption.isEmpty())
        fraClimStart->setCaption(Standard_ClimStart_Caption);
    lblClimTCold->Move(150, 300);
    // The gap is the distance from the previous control in the row to this one.
    struct Step {
        Control* control;
        float gap;
    };
    // The row reads from left to right, each control starting where the one before it ends, so a
    // new or removed entry shifts everything after it.
    const Step row[] = {{txtClimTCold, 100},         {lblClimTminPlus, 50},           {txtClimTminPlus, 50},
                        {lblClimTHot, 200},          {txtClimTHot, 100},              {lblClimTMaxMinus, 50},
                        {txtClimTMaxMinus, 50},      {chkClimUseText, 200},           {lblClimVreadDisablingTime, 150},
                        {txtClimVreadDisablingTime, 150}};
    Control* prev = lblClimTCold;
    for (const Step& s : row) {
        Tools().PlaceHorizontal(*prev, *s.control, s.gap);
        prev = s.control;
    }
    Tools().Set_ObjectSize(*fraClimStart, *txtClimVreadDisablingTime, *txtClimVreadDisablingTime, 200, 50);
    // Replaces the fitted width; the height from the fit stays.
    fraClimStart->setWidth(f.fraClimate->Width());
    lblVDNTColdLim->setVisible(false);
    show_all({lblClimTCold, txtClimTCold, lblClimTminPlus, txtClimTminPlus, lblClimTHot, txtClimTHot, lblClimTMaxMinus,
              txtClimTMaxMinus, chkClimUseText, lblClimVreadDisablingTime, txtClimVreadDisablingTime},
             true);
}

void clsFormCtrl1::Setup_ClimStart_Frame_Control_Valdrin() {
    frmConfig& f = *form_;
    fraClimStart->setContainer(&f.fraAuxOutputs.get());
    // Saves the caption only when it is not already the partner's. Without this check a second run
    // would store "Conditions" as the standard caption and the original text would be lost.
    if (fraClimStart->Caption() != QLatin1String(Partner_ClimStart_Caption))
        Standard_ClimStart_Caption = fraClimStart->Caption();
    fraClimStart->setCaption(QString::fromLatin1(Partner_ClimStart_Caption));
    lblVDNTColdLim->Move(150, 300);
    // The cold limit box follows lblVDNTColdLim here instead of lblClimTCold, which is hidden on
    // this screen.
    Tools().PlaceHorizontalCentering(*lblVDNTColdLim, *txtClimTCold, 0);
    struct Step {
        Control* control;
        float gap;
    };
    // These controls are still lined up after txtClimTCold although they are all hidden below; the
    // standard layout places them again from its own row.
    const Step row[] = {{lblClimTminPlus, 50}, {txtClimTminPlus, 50},  {lblClimTHot, 200},   {txtClimTHot, 100},
                        {lblClimTMaxMinus, 50}, {txtClimTMaxMinus, 50}, {chkClimUseText, 200}};
    Control* prev = txtClimTCold;
    for (const Step& s : row) {
        Tools().PlaceHorizontal(*prev, *s.control, s.gap);
        prev = s.control;
    }
    // Of this fit the height is what lasts, as the page set-up gives the frame its own width.
    Tools().Set_ObjectSize(*fraClimStart, *txtClimTCold, *txtClimTCold, 1200, 100);
    show_all({fraClimStart, lblVDNTColdLim, txtClimTCold}, true);
    show_all({lblClimTCold, lblClimTminPlus, txtClimTminPlus, lblClimTHot, txtClimTHot, lblClimTMaxMinus,
              txtClimTMaxMinus, chkClimUseText},
             false);
}

// Stores two places for each pair of frames: the compact one is where the smaller view's frame
// goes, taken from fraNonRPMInput and fraStartVolt2, the full one is the frame's own. Call it only
// with the standard layout in place, since frames already moved by the compact view would be saved
// at the wrong spot.
void clsFormCtrl1::Keep_Compact_View_Rects() {
    frmConfig& f = *form_;
    Compact_Idle_Rect = modFormCtrl1::Get_Control_Rect(*fraNonRPMInput);
    Full_Idle_Rect = modFormCtrl1::Get_Control_Rect(*f.fraTempC);
    Compact_Start_Rect = modFormCtrl1::Get_Control_Rect(*fraStartVolt2);
    Full_Start_Rect = modFormCtrl1::Get_Control_Rect(*f.fraChargingDelay);
}

void clsFormCtrl1::Setup_AUXOutputs_Page_Control_Standard() {
    Setup_AUXOutputs_Frame_Control_Standard();
    Setup_ClimStart_Frame_Control_Standard();
}

void clsFormCtrl1::Setup_AUXOutputs_Page_Control_Valdrin() {
    // The order counts: the climate frame first becomes a child of fraAuxOutputs and gets its
    // height, then the outputs are placed, and only after that can the frame be hung under
    // lblVDNOut[2].
    frmConfig& f = *form_;
    Setup_ClimStart_Frame_Control_Valdrin();
    Setup_AUXOutputs_Frame_Control_Valdrin();
    Tools().PlaceVertical(*lblVDNOut[2], *fraClimStart, Frame_Gap);
    // Spans both output columns: labels at 150 and 2150, each 1800 wide, give 2150 + 1800 - 150 =
    // 3800.
    fraClimStart->setWidth(std::max(0.0, lblVDNOut[3]->Left() + lblVDNOut[3]->Width() - lblVDNOut[2]->Left()));
    // Comes last because the outer frame is fitted around the climate frame, whose place and width
    // must be final.
    Tools().Set_ObjectSize(*f.fraAuxOutputs, *fraClimStart, *fraClimStart, 150, 150);
    fraClimStart->setVisible(true);
    f.fraAuxOutputs->setVisible(true);
}
