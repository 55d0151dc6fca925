// clsFormCtrl1: the frames that hold different contents on the two screens (information, auto-
// start delay, anti-theft), the start-up layouts of the factory, the partner idling-reset frame
// and its undo, the fixed captions and the general caption routine.
#include "config_window/clsFormCtrl1.h"
#include "config_window/clsFormCtrl1_make.h"

#include "config_window/frmConfig.h"
#include "rf/display/frmRFShow.h"
#include "shell/clsTools.h"

#include <algorithm>

using namespace forms;
using namespace formctrl1;

namespace {


// The position in this table is the index of lblAuxOut, which counts from 0 while the text counts
// from 1: lblAuxOut(2) gets "OUT3+ (500 mA)". Set_Rated_Output_Captions loops over exactly six
// entries.
const char* const Rated_Output_Captions[6] = {"OUT1- (200 mA)", "OUT2- (200 mA)", "OUT3+ (500 mA)",
                                              "OUT4+ (500 mA)", "OUT5- (200 mA)", "OUT6- (200 mA)"};
// Same order as the rated table. Only OUT3+ and OUT4+ keep their rating here; the four outputs
// marked with a minus lose theirs.
const char* const Plain_Output_Captions[6] = {"OUT1-", "OUT2-", "OUT3+ (500 mA)", "OUT4+ (500 mA)", "OUT5-", "OUT6-"};
// Input_Names and Input_Hints are read with the same index, so position 0 pairs PARK with INP2+
// and position 1 pairs BRAKE with INP5+. The INP numbers do not follow the positions: a change of
// order has to be made in both tables.
const char* const Input_Names[6] = {"PARK", "BRAKE", "HOOD", "EMERGENCY SIGNAL", "ANTI-THEFT", "KEYLESS SWITCH"};
const char* const Input_Hints[6] = {"INP2+", "INP5+", "INP1+", "INP3+", "INP7+", ""};
// Besides being the title shown, this text is the mark by which both anti-theft layouts recognise
// that the frame currently carries the partner caption. The comparison is exact, so the title must
// be set from this constant and not from a second copy of the text.
const QString Partner_Antitheft_Caption = QStringLiteral("Anti-theft Delay");

// The frames of the window's top row, the information frame first.
std::array<Frame*, 4> Top_Row_Frames(frmConfig& f) {
    // Standard_Top_Row_Heights holds the heights by position in this list. Saving and restoring
    // both go through this function, so each height returns to the frame it came from.
    return {&f.fraInfo.get(), &f.fraSystemError.get(), &f.fraVersion.get(), &f.fraDownUpload.get()};
}

}  // namespace

// ---- Information frame ------------------------------------------------------------------------

void clsFormCtrl1::Arrange_Info_Frame_Standard() {
    frmConfig& f = *form_;
    // The partner layout sets the same three labels to 2000, so the width is set again on each
    // build, before the controls beside them are placed.
    for (Label* l : {&f.lblStopSignal.get(), &f.lblAutonomeMode.get(), lblVDNAntitheftStatus}) l->setWidth(1500);
    f.lblVehicleNumber->Move(150, 300);
    Tools().PlaceHorizontal(*f.lblVehicleNumber, *f.lblVehNSerie, 10);
    Tools().PlaceHorizontal(*f.lblVehNSerie, *f.lblStopSignal, 364);
    Tools().PlaceHorizontal(*f.lblStopSignal, f.shpSysInfo(0), 10);
    Tools().PlaceVertical(*f.lblVehicleNumber, *f.lblInstallDateTitle, 50);
    Tools().PlaceHorizontal(*f.lblInstallDateTitle, *f.lblInstallDate, 10);
    Tools().PlaceHorizontal(*f.lblInstallDate, *f.lblInstallTime, 70);
    Tools().PlaceVertical(*f.lblStopSignal, *f.lblAutonomeMode, 150);
    Tools().PlaceVertical(*f.lblAutonomeMode, *lblVDNAntitheftStatus, 150);
    // The comment label and the anti-theft state are both placed under lblAutonomeMode and would
    // overlap. They are not shown together: this layout hides the anti-theft state below, and the
    // partner layout hides the comment.
    Tools().PlaceVertical(*f.lblAutonomeMode, *f.lblAutonomeComment, 10);
    Tools().PlaceVertical(f.shpSysInfo(0), f.shpSysInfo(3), 150);
    Tools().PlaceVertical(f.shpSysInfo(3), *shpVDNAntitheftStatus, 150);

    // The comment under the autonomous-mode label ends before the reset button beside it.
    Label& comment = f.lblAutonomeComment;
    CommandButton& reset = f.cmdReset;
    // The width is cut only when the two controls share some height and the comment starts left of
    // the button. With the comment at 2000 and the button at 4000, the comment is at most 1950
    // wide, which leaves a gap of 50. The minimum means that a label already narrower is not
    // widened.
    if (comment.Top() < reset.Top() + reset.Height() && reset.Top() < comment.Top() + comment.Height() &&
        comment.Left() < reset.Left())
        comment.setWidth(std::min(comment.Width(), reset.Left() - 50 - comment.Left()));

    // The check box is read once, while the frame is laid out. At 0 the mode label is greyed and
    // the comment appears; above 0 it is the other way round. This is why lblAutonomeComment is
    // absent from the list of controls shown below.
    const int start_enable = f.chkStartVehEnable->Value();
    f.lblAutonomeMode->setEnabled(start_enable > 0);
    f.lblAutonomeComment->setVisible(start_enable == 0);

    for (Control* c : std::initializer_list<Control*>{&f.lblVehicleNumber.get(), &f.lblVehNSerie.get(),
                                                      &f.lblInstallDateTitle.get(), &f.lblInstallDate.get(),
                                                      &f.lblInstallTime.get(), &f.lblStopSignal.get(),
                                                      &f.lblAutonomeMode.get(), &f.shpSysInfo(0), &f.shpSysInfo(3),
                                                      &f.fraVoltage(1)})
        c->setVisible(true);
    // The anti-theft label and its lamp were given a position above although they stay hidden
    // here; the other three belong to the partner layout alone.
    for (Control* c : std::initializer_list<Control*>{lblVDNSerialNumber, lblVDNIdleMode, lblVDNKeylessMode,
                                                      lblVDNAntitheftStatus, shpVDNAntitheftStatus})
        c->setVisible(false);
}

// The partner layout reuses the three-row pattern of the standard one: lblVDNIdleMode takes the
// place of lblStopSignal beside shpSysInfo(0), lblVDNKeylessMode that of lblAutonomeMode beside
// shpSysInfo(3), and the anti-theft state becomes a visible third row. lblVehNSerie serves both
// layouts.
void clsFormCtrl1::Arrange_Info_Frame_Valdrin() {
    frmConfig& f = *form_;
    for (Label* l : {&f.lblStopSignal.get(), &f.lblAutonomeMode.get(), lblVDNAntitheftStatus}) l->setWidth(2000);
    // The two state titles in the column of the anti-theft state (their captions are italic).
    for (Label* l : {lblVDNIdleMode, lblVDNKeylessMode}) l->setWidth(std::max(2000.0, l->Width()));
    lblVDNSerialNumber->Move(150, 300);
    Tools().PlaceHorizontal(*lblVDNSerialNumber, *f.lblVehNSerie, 10);
    Tools().PlaceHorizontal(*f.lblVehNSerie, *lblVDNIdleMode, 364);
    Tools().PlaceHorizontal(*lblVDNIdleMode, f.shpSysInfo(0), 10);
    // The installation date and time are placed but hidden at the end of this method. The standard
    // layout places them again from its own number label.
    Tools().PlaceVertical(*lblVDNSerialNumber, *f.lblInstallDateTitle, 50);
    Tools().PlaceHorizontal(*f.lblInstallDateTitle, *f.lblInstallDate, 10);
    Tools().PlaceHorizontal(*f.lblInstallDate, *f.lblInstallTime, 70);
    Tools().PlaceVertical(*lblVDNIdleMode, *lblVDNKeylessMode, 150);
    Tools().PlaceVertical(*lblVDNKeylessMode, *lblVDNAntitheftStatus, 150);
    Tools().PlaceVertical(f.shpSysInfo(0), f.shpSysInfo(3), 150);
    Tools().PlaceVertical(f.shpSysInfo(3), *shpVDNAntitheftStatus, 150);

    // Just tall enough for the third row; the top row stays even. The standard screen's heights
    // are kept for its next build (the tab strip stands under the information frame).
    const std::array<Frame*, 4> row = Top_Row_Frames(f);
    // The heights are saved only while none are held. If this layout is built twice in a row, the
    // second pass finds the frames already resized: with a standard height of 1500 and a partner
    // height of 1800, saving again would make 1800 the height to restore.
    if (!Standard_Top_Row_Heights) {
        std::array<double, 4> kept{};
        for (size_t i = 0; i < row.size(); ++i) kept[i] = row[i]->Height();
        Standard_Top_Row_Heights = kept;
    }
    // The height comes from the lower edge of the third row, so the labels must have been placed
    // first. The loop then copies it to the other three frames.
    f.fraInfo->setHeight(bottom(*lblVDNAntitheftStatus) + 100);
    for (Frame* fr : row) fr->setHeight(f.fraInfo->Height());

    for (Control* c : std::initializer_list<Control*>{lblVDNSerialNumber, &f.lblVehNSerie.get(), lblVDNIdleMode,
                                                      lblVDNKeylessMode, lblVDNAntitheftStatus, shpVDNAntitheftStatus,
                                                      &f.shpSysInfo(0), &f.shpSysInfo(3)})
        c->setVisible(true);
    for (Control* c : std::initializer_list<Control*>{
             &f.lblVehicleNumber.get(), &f.lblInstallDateTitle.get(), &f.lblInstallDate.get(), &f.lblInstallTime.get(),
             &f.lblStopSignal.get(), &f.lblAutonomeMode.get(), &f.lblAutonomeComment.get(), &f.fraVoltage(1)})
        c->setVisible(false);
}

// ---- Auto-start delay frame -------------------------------------------------------------------

void clsFormCtrl1::Arrange_AutoStart_Delay_Standard() {
    frmConfig& f = *form_;
    Frame& frame = f.fraAutonomeDelay;
    // Index 1 is the hours box and index 0 the minutes box, so the row runs from the higher index
    // to the lower.
    TextBox& hours = f.txtAutonomeDelay(1);
    TextBox& minutes = f.txtAutonomeDelay(0);
    hours.Move(150, 300);
    Tools().PlaceHorizontal(hours, f.Label13(1), 10);
    Tools().PlaceHorizontal(f.Label13(1), minutes, 10);
    Tools().PlaceHorizontal(minutes, *f.lblAutoDelay, 150);
    Tools().PlaceHorizontal(*f.lblAutoDelay, *f.lblAutonomeDelayCount, 10);
    Tools().PlaceVertical(hours, *f.lblAutonomeDelayUnit, 10);
    // The hysteresis label and box line up under lblAutoDelay and lblAutonomeDelayCount, on the
    // row of the unit label. They read those positions directly, so the first row and the unit
    // label must be placed before them.
    f.lblAutoHysteresis->Move(f.lblAutoDelay->Left(), f.lblAutonomeDelayUnit->Top());
    // The row's box as high as the other small boxes, so the use-time box fits below it.
    f.txtAutoHysteresis->setHeight(std::min(f.txtAutoHysteresis->Height(), 252.0));
    f.txtAutoHysteresis->Move(f.lblAutonomeDelayCount->Left(), f.lblAutonomeDelayUnit->Top());
    // This is a first position only; the maximum below moves the box further down when needed.
    // With the hysteresis box at 600 and 252 high, the use-time box cannot start above 902.
    Tools().PlaceVertical(*f.lblAutonomeDelayUnit, *chkKeylessUseTime, 50);
    // The hysteresis box on the unit label's row is taller than the label: the use-time box
    // keeps clear of it.
    chkKeylessUseTime->setTop(std::max(chkKeylessUseTime->Top(), f.txtAutoHysteresis->Top() + f.txtAutoHysteresis->Height() + 50));

    // With the vehicle-number frame and the anti-theft frame, 150 apart, as wide as the
    // polarity frame.
    frame.setHeight(f.fraNSerie->Height());
    // The 300 stands for the two gaps of 150 between the three frames. With a polarity frame of
    // 10000 and a vehicle-number frame of 2300, 7400 remains and each of the two frames gets 3700.
    // The polarity frame must have its width before this runs.
    frame.setWidth(std::max(0.0, (f.fraInpPolar->Width() - f.fraNSerie->Width() - 300) / 2));

    f.txtAutoHysteresis->setVisible(true);
    f.lblAutoHysteresis->setVisible(true);
    chkKeylessUseTime->setVisible(true);
    cmdShowKlessStopInput->setVisible(true);
    cmdShowKlessStopInput->setEnabled(true);
    // The button is set 50 from the lower right corner, so it has to follow the sizing of the
    // frame above. The width of the use-time box is then derived from the button's left edge.
    cmdShowKlessStopInput->setTop(frame.Height() - cmdShowKlessStopInput->Height() - 50);
    cmdShowKlessStopInput->setLeft(frame.Width() - cmdShowKlessStopInput->Width() - 50);
    // The use-time box ends before the button (its caption would run under it).
    chkKeylessUseTime->setWidth(std::clamp(cmdShowKlessStopInput->Left() - 50 - chkKeylessUseTime->Left(), 0.0, 3520.0));
}

// Here the remaining count goes under its title instead of beside it, and the frame is sized
// around these two labels rather than taken from the vehicle-number frame.
// Size_Valdrin_Screen_Frames later replaces the width but leaves the height.
void clsFormCtrl1::Arrange_AutoStart_Delay_Valdrin() {
    frmConfig& f = *form_;
    for (Control* c : std::initializer_list<Control*>{&f.txtAutoHysteresis.get(), &f.lblAutoHysteresis.get(),
                                                      chkKeylessUseTime, cmdShowKlessStopInput})
        c->setVisible(false);
    TextBox& hours = f.txtAutonomeDelay(1);
    TextBox& minutes = f.txtAutonomeDelay(0);
    hours.Move(150, 300);
    Tools().PlaceHorizontal(hours, f.Label13(1), 10);
    Tools().PlaceHorizontal(f.Label13(1), minutes, 10);
    Tools().PlaceHorizontal(minutes, *f.lblAutoDelay, 150);
    Tools().PlaceVertical(hours, *f.lblAutonomeDelayUnit, 10);
    Tools().PlaceVertical(*f.lblAutoDelay, *f.lblAutonomeDelayCount, 10);
    Tools().Set_ObjectSize(*f.fraAutonomeDelay, *f.lblAutoDelay, *f.lblAutonomeDelayCount, 150, 150);
}

// ---- Anti-theft frame -------------------------------------------------------------------------

void clsFormCtrl1::Arrange_Antitheft_Frame_Standard() {
    frmConfig& f = *form_;
    Frame& frame = f.fraAntivol;
    // The partner screen renames the frame: its own caption comes back with the standard screen.
    if (!Standard_Antivol_Caption.isNull() && frame.Caption() == Partner_Antitheft_Caption)
        frame.setCaption(Standard_Antivol_Caption);
    // The saved title is dropped once the standard layout is in place, so an old one cannot come
    // back later. When nothing was saved, or the frame already carries another title, the caption
    // has been left as it is.
    Standard_Antivol_Caption = QString();
    for (Control* c : std::initializer_list<Control*>{&f.cboAntivolInput.get(), &f.chkANTVSwitch.get(), &f.shpSysInfo(6),
                                                      lblAntivolDelay})
        c->setVisible(true);
    // The hour and minute boxes, the colon and the elapsed label appear in neither list: both
    // layouts use them and only move them.
    for (Control* c : std::initializer_list<Control*>{&f.shpSysInfo(5), lblANTVElapsedTitle, lblVDNAntitheftDelayUnit})
        c->setVisible(false);
    // The frame takes its size from the auto-start delay frame, so that frame must be laid out
    // first. The size is also needed before the advanced controls, whose button is placed from the
    // frame's right edge.
    Tools().Object_Size(frame, *f.fraAutonomeDelay);
    f.cboAntivolInput->Move(150, 300);
    Tools().PlaceHorizontal(*f.cboAntivolInput, *f.chkANTVSwitch, 150);
    Tools().PlaceHorizontal(*f.chkANTVSwitch, f.shpSysInfo(6), 10);
    Tools().PlaceVertical(*f.cboAntivolInput, *lblAntivolDelay, 100);
    Tools().PlaceHorizontal(*lblAntivolDelay, *txtAntivolDelayHour, 10);
    Tools().PlaceHorizontal(*txtAntivolDelayHour, *lblTwoPoints, 10);
    Tools().PlaceHorizontal(*lblTwoPoints, *txtAntivolDelayMinute, 10);
    Tools().PlaceHorizontal(*txtAntivolDelayMinute, *lblAntivolDelayElapsed, 150);
    Arrange_Antitheft_Advanced_Controls();
    // Folded as arranged: the advanced controls lie below this height.
    Antivol_Frame_Height = static_cast<float>(frame.Height());
    // The recorded height and this flag belong together: the height is that of the folded state,
    // so it is taken while the frame is folded and the flag is cleared with it.
    Antivol_Advanced_Shown = vb::False;
}

// The button stays on the row of lblAntivolDelay, where it can be reached while the frame is
// folded. The other controls run downwards from that label, starting 300 below it. They are made
// visible at once, since the height of the frame decides whether they can be seen.
void clsFormCtrl1::Arrange_Antitheft_Advanced_Controls() {
    frmConfig& f = *form_;
    cmdAntivolAdvanced->setLeft(f.fraAntivol->Width() - cmdAntivolAdvanced->Width() - 30);
    cmdAntivolAdvanced->setTop(lblAntivolDelay->Top());
    Tools().PlaceVertical(*lblAntivolDelay, *chkQuickAntivol, 300);
    Tools().PlaceVertical(*chkQuickAntivol, *chkAntvDelay2MMode, 150);
    Tools().PlaceHorizontal(*chkAntvDelay2MMode, *txtAntvDelay2MSecs, 10);
    Tools().PlaceHorizontal(*chkQuickAntivol, *chkAntivolNoInput, 150);
    // The caption is set from code on each standard build, so a text given to this box elsewhere
    // lasts only until the next one.
    chkAntvResetIdle->setCaption(QStringLiteral("Reset Idle"));
    Tools().PlaceHorizontal(*chkAntivolNoInput, *chkAntvResetIdle, 60);
    Tools().PlaceVertical(*chkAntvDelay2MMode, *lblAntvWinterTitle, 150);
    Tools().PlaceVertical(*lblAntvWinterTitle, *lblAntvWinterTemp, 50);
    Tools().PlaceHorizontal(*lblAntvWinterTemp, *txtAntvWinterTemp, 10);
    Tools().PlaceVertical(*lblAntvWinterTemp, *lblAntvWinterDelay, 150);
    Tools().PlaceHorizontal(*lblAntvWinterDelay, *txtAntvWinterDelayHrs, 10);
    Tools().PlaceHorizontal(*txtAntvWinterDelayHrs, *txtAntvWinterDelayMins, 10);
    for (Control* c : std::initializer_list<Control*>{cmdAntivolAdvanced, chkQuickAntivol, chkAntvDelay2MMode,
                                                      txtAntvDelay2MSecs, chkAntivolNoInput, lblAntvWinterTitle,
                                                      lblAntvWinterTemp, lblAntvWinterDelay, txtAntvWinterTemp,
                                                      txtAntvWinterDelayHrs, txtAntvWinterDelayMins})
        c->setVisible(true);
}

void clsFormCtrl1::Arrange_Antitheft_Frame_Valdrin() {
    frmConfig& f = *form_;
    Frame& frame = f.fraAntivol;
    // The title is saved only if it is not already the partner one. On a second partner build in a
    // row, saving without this test would store the partner title as the standard one, and the
    // original would be lost.
    if (frame.Caption() != Partner_Antitheft_Caption) Standard_Antivol_Caption = frame.Caption();
    frame.setCaption(Partner_Antitheft_Caption);
    for (Control* c : std::initializer_list<Control*>{&f.cboAntivolInput.get(), &f.chkANTVSwitch.get(), &f.shpSysInfo(6),
                                                      &f.shpSysInfo(5), cmdAntivolAdvanced, lblAntivolDelay})
        c->setVisible(false);
    lblVDNAntitheftDelayUnit->setVisible(true);
    lblANTVElapsedTitle->setVisible(true);
    // The unit label matches the one in the auto-start delay frame because the two frames have the
    // same size and a similar arrangement here: boxes on the left with the unit below, title and
    // count on the right.
    lblVDNAntitheftDelayUnit->setWidth(f.lblAutonomeDelayUnit->Width());
    txtAntivolDelayHour->Move(150, 300);
    Tools().PlaceHorizontal(*txtAntivolDelayHour, *lblTwoPoints, 10);
    Tools().PlaceHorizontal(*lblTwoPoints, *txtAntivolDelayMinute, 10);
    Tools().PlaceHorizontal(*txtAntivolDelayMinute, *lblANTVElapsedTitle, 150);
    Tools().PlaceVertical(*txtAntivolDelayHour, *lblVDNAntitheftDelayUnit, 10);
    Tools().PlaceVertical(*lblANTVElapsedTitle, *lblAntivolDelayElapsed, 10);
    Tools().Object_Size(frame, *f.fraAutonomeDelay);
    // The height is recorded after the copy from the delay frame, so it replaces the one the
    // standard layout left behind. The button for the advanced controls is hidden on this screen,
    // and the frame counts as folded.
    Antivol_Frame_Height = static_cast<float>(frame.Height());
    Antivol_Advanced_Shown = vb::False;
}

// ---- Start-up layouts of the factory ------------------------------------------------------------

void clsFormCtrl1::Size_Temperature_Boxes() {
    frmConfig& f = *form_;
    // The boxes are sized for a sample text and not for their present content, so they all get the
    // same width whatever they hold.
    const float w = Caption_Text_Width(QStringLiteral("00-000"));
    // This list and the last one include controls held as pointers, which may be null and are then
    // skipped. The list between them holds only addresses of the window's own controls and needs
    // no test.
    for (Control* c : std::initializer_list<Control*>{lblStartTemp, lblStartWithText, &f.lblTintHyste.get()})
        if (c) c->setWidth(1600);
    for (Control* c : std::initializer_list<Control*>{&f.lblSTTemperatureMin.get(), &f.lblSTTemperatureMax.get(),
                                                      &f.lblTSigne(0), &f.lblTSigne(1)})
        c->setWidth(600);
    for (Control* c : std::initializer_list<Control*>{&f.txtSTTemperatureMin.get(), &f.txtSTTemperatureMax.get(),
                                                      &f.txtTminErr.get(), &f.txtTmaxErr.get(), txtColdStartText,
                                                      txtHotStartText})
        if (c) c->setWidth(w);
}

void clsFormCtrl1::Arrange_AntiStart_Frame() {
    frmConfig& f = *form_;
    ComboBox& port = f.cboAntiStartPort;
    port.Move(150, 250);
    Tools().PlaceHorizontalCentering(port, *shpHoodSignal, 10);
    Tools().PlaceVertical(port, *chkHoodInversion, 50);
    Tools().PlaceHorizontal(*chkHoodInversion, *chkAntiStartReset, 150);
    // The frame ends 50 below the inversion box, so this follows the placing of that box. The two
    // starter frames take the same height to keep the three even.
    f.fraAntiStart->setHeight(bottom(*chkHoodInversion) + 50);
    f.fraStartOutput2->setHeight(f.fraAntiStart->Height());
    f.fraStarterNO->setHeight(f.fraAntiStart->Height());
}

void clsFormCtrl1::Arrange_Input_Polarity_Frame() {
    frmConfig& f = *form_;
    f.lblInpPolar->Move(150, 300);
    Tools().PlaceHorizontal(*f.lblInpPolar, f.chkInpPolar(0), 300);
    Tools().PlaceVertical(*f.lblInpPolar, *f.lblInpPolComment, 10);
    const std::vector<int> idx = f.chkInpPolar.indexes();
    // The first box is placed against the title above, so the loop starts with the second. It
    // walks the indexes that exist, not a plain count: with 0, 1 and 3, box 3 is placed beside box
    // 1 and no number is assumed to be present.
    for (std::size_t k = 1; k < idx.size(); ++k)
        Tools().PlaceHorizontal(f.chkInpPolar(idx[k - 1]), f.chkInpPolar(idx[k]), 300);
    // This size is a base for other frames: the standard auto-start delay frame derives its width
    // from it, and the keyless stop-input frame copies its height.
    f.fraInpPolar->setWidth(10000);
    f.fraInpPolar->setHeight(bottom(*f.lblInpPolComment) + 100);
}

void clsFormCtrl1::Arrange_Keyless_StopInput_Frame() {
    if (!fraKlessStopInput || !lblKlessStopInput) return;
    lblKlessStopInput->Move(150, 300);
    Control* previous = lblKlessStopInput;
    // A missing box is skipped without moving the reference on, so the next one closes up to the
    // last box placed and no hole is left in the row.
    for (CheckBox* box : chkKlessStopInput) {
        if (!box) continue;
        Tools().PlaceHorizontal(*previous, *box, 300);
        previous = box;
    }
    fraKlessStopInput->setWidth(10000);
    // The height is copied, not computed from the boxes, so the polarity frame has to be arranged
    // before this one.
    fraKlessStopInput->setHeight(form_->fraInpPolar->Height());
}

void clsFormCtrl1::Set_Input_Name_Captions() {
    for (int n = 0; n <= 5; ++n) {
        // Labels that were not created are skipped one by one, so a name can be set without its
        // hint and the reverse.
        if (lblInputName[n]) lblInputName[n]->setCaption(QString::fromLatin1(Input_Names[n]));
        if (lblInputHint[n]) lblInputHint[n]->setCaption(QString::fromLatin1(Input_Hints[n]));
    }
}

// ---- Relay page frames of the two screens -------------------------------------------------------

void clsFormCtrl1::Arrange_VDN_Idling_Reset_Frame() {
    frmConfig& f = *form_;
    Frame& reset = *fraVDNIdlingReset;
    Frame& device = f.fraDevice;
    Frame& temperature = f.fraTempC;
    reset.Move(150, 300);
    // Both frames change container before they are moved, because a position counts from the
    // corner of the container: the 150 and 200 below are meant inside the reset frame.
    device.setContainer(&reset);
    temperature.setContainer(&reset);
    // The 450 is three margins of 150: left, between the two frames, and right. With a reset frame
    // of 10700 and a relay selector of 3000, the temperature frame gets 7250. The maximum keeps
    // the width from going below zero.
    temperature.setWidth(std::max(0.0, reset.Width() - device.Width() - 450));
    device.Move(150, 200);
    Tools().PlaceHorizontal(device, temperature, 150);
    // From here each size depends on the one before: the reset frame ends 150 below the relay
    // selector, the input frame goes under the reset frame, and fraAllConfig ends 150 below the
    // input frame.
    reset.setHeight(bottom(device) + 150);
    // The partner temperature frame reads " > " and the cold limit alone: the two limit titles
    // and the upper limit would lie under the sign and below the frame.
    f.lblIdleTempC(0).setVisible(false);
    if (f.lblIdleTempC.exists(1)) f.lblIdleTempC(1).setVisible(false);
    if (f.txtColdTemp.exists(1)) f.txtColdTemp(1).setVisible(false);
    Tools().PlaceVertical(reset, *f.fraInputPos, 150);
    Tools().PlaceHorizontal(*f.fraInputPos, *f.fraANInputs, 150);
    f.fraAllConfig->setHeight(bottom(*f.fraInputPos) + 150);
    reset.setVisible(true);
    // The input frame's caption loses its italics on the partner screens.
    f.fraInputPos->setFontItalic(false);
}

void clsFormCtrl1::Restore_Standard_Top_Row() {
    // No saved heights means that the partner layout has not changed the row since the last
    // restore, so there is nothing to undo.
    if (!Standard_Top_Row_Heights) return;
    const std::array<Frame*, 4> row = Top_Row_Frames(*form_);
    for (size_t i = 0; i < row.size(); ++i) row[i]->setHeight((*Standard_Top_Row_Heights)[i]);
    // Clearing the record lets the next partner build save the heights as they are then. If it
    // stayed set, a later change to the standard heights would be overwritten by the old values.
    Standard_Top_Row_Heights.reset();
}

// This undoes Arrange_VDN_Idling_Reset_Frame: container, titles, upper limit and italics.
// Positions are not restored here. It must run before Set_Standard_Frame_Widths, which computes
// the width of fraTempC from that of fraDevice. It can also run when no partner screen was built,
// as a saved width of zero is ignored.
void clsFormCtrl1::Restore_Standard_Relay_Frames() {
    frmConfig& f = *form_;
    fraVDNIdlingReset->setVisible(false);
    f.fraDevice->setContainer(&f.fraAllConfig.get());
    f.fraTempC->setContainer(&f.fraAllConfig.get());
    // The partner screen narrows the relay selector; the standard pages place it at its own width.
    if (Standard_Device_Width > 0) f.fraDevice->setWidth(Standard_Device_Width);
    f.lblIdleTempC(0).setVisible(true);
    if (f.lblIdleTempC.exists(1)) f.lblIdleTempC(1).setVisible(true);
    if (f.txtColdTemp.exists(1)) f.txtColdTemp(1).setVisible(true);
    f.fraInputPos->setFontItalic(true);
}

// ---- Outputs frame and captions -----------------------------------------------------------------

void clsFormCtrl1::Show_Keyless_StopInputs(vb::Boolean show) {
    frmConfig& f = *form_;
    const bool on = show != vb::False;
    fraKlessStopInput->setVisible(on);
    f.fraGenConfig->setVisible(!on);
    // The two frames share one place and only one of them is shown. The position is read at each
    // opening, because a screen build may have moved fraGenConfig in the meantime.
    if (on) fraKlessStopInput->Move(f.fraGenConfig->Left(), f.fraGenConfig->Top());
}

void clsFormCtrl1::Set_Rated_Output_Captions() {
    // Outputs whose label does not exist are passed over, so the table can stay complete when the
    // window has fewer labels.
    for (int i = 0; i <= 5; ++i)
        if (form_->lblAuxOut.exists(i)) form_->lblAuxOut(i).setCaption(QString::fromLatin1(Rated_Output_Captions[i]));
}

void clsFormCtrl1::Set_Plain_Output_Captions() {
    for (int i = 0; i <= 5; ++i)
        if (form_->lblAuxOut.exists(i)) form_->lblAuxOut(i).setCaption(QString::fromLatin1(Plain_Output_Captions[i]));
}

void clsFormCtrl1::VDN_Idle_Limit_Caption() {
    // The text is copied at the moment of the call and nothing links the two controls, so this
    // must be called again after the idle speed changes.
    lblVDNIdleLimit->setCaption(form_->txtIdleSpeed->Text().trimmed());
}

// ---- Helpers ------------------------------------------------------------------------------------

void clsFormCtrl1::Set_Object_Caption(Control& c, vb::Boolean bold, vb::Boolean italic, const QString& caption) {
    // A vb::Boolean is a number in which True is -1, so the flags are compared with vb::False:
    // every nonzero value then counts as set.
    c.setFontBold(bold != vb::False);
    c.setFontItalic(italic != vb::False);
    c.setCaption(caption);
}

float clsFormCtrl1::Caption_Text_Width(const QString& text) {
    // When the Measure_Text hook is set it takes precedence over TW, so the caller can supply its
    // own text widths.
    if (Measure_Text) return Measure_Text(text);
    return TW(text);
}

void clsFormCtrl1::Class_Terminate() {
    // The pointers are only cleared and the windows themselves are not destroyed here. The layout
    // methods use form_ without testing it, so none of them may be called afterwards.
    form_ = nullptr;
    rf_show_ = nullptr;
}

// ---- Names the window's routines call these steps by ---------------------------------------

void clsFormCtrl1::Setup_Info_Frame_Control_Standard() { Arrange_Info_Frame_Standard(); }
void clsFormCtrl1::Setup_Info_Frame_Control_Valdrin() { Arrange_Info_Frame_Valdrin(); }
void clsFormCtrl1::Setup_AutonomeDelay_Frame_Control_Standard() { Arrange_AutoStart_Delay_Standard(); }
void clsFormCtrl1::Setup_AutonomeDelay_Frame_Control_Valdrin() { Arrange_AutoStart_Delay_Valdrin(); }
// For the standard screen the order is polarity row, auto-start delay, anti-theft: with a polarity
// frame of 10000, the delay frame takes its share of that width and this frame then copies the
// result. Called earlier, it would copy an outdated size.
void clsFormCtrl1::Setup_Antivol_Frame_Control_Standard() { Arrange_Antitheft_Frame_Standard(); }
void clsFormCtrl1::Setup_Antivol_Frame_Control_Valdrin() { Arrange_Antitheft_Frame_Valdrin(); }
void clsFormCtrl1::Size_Start_Temperature_Fields() { Size_Temperature_Boxes(); }
void clsFormCtrl1::Place_AntiStart_Controls() { Arrange_AntiStart_Frame(); }
void clsFormCtrl1::Place_Input_Polarity_Row() { Arrange_Input_Polarity_Frame(); }
void clsFormCtrl1::Place_Keyless_Stop_Row() { Arrange_Keyless_StopInput_Frame(); }
