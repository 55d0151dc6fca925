// clsFormCtrl1: the two screens of the configuration window. The standard screen shows the tab
// strip and one page per tab; the partner charger screen shows a reduced set of the same frames
// in one column, without tabs. A screen change only moves, sizes, shows and hides controls: the
// same controls serve both screens, so each build starts by undoing what the other screen moved.
// The screens run the window logic's tab analysis and frame hiding, and the brake output frame
// (shown or folded) stores the open option frames first; so this file stands above the rules.
#include "config_window/clsFormCtrl1.h"
#include "config_window/clsFormCtrl1_make.h"

#include "config/program_records.h"
#include "config_window/clscFormProcess.h"
#include "config_window/edition_menus.h"
#include "config_window/frmConfig.h"
#include "config_window/modFormCtrl1.h"
#include "editions/edition.h"
#include "shell/clsTools.h"

#include <algorithm>

using namespace forms;
using namespace formctrl1;

namespace {

constexpr float Frame_Gap = 150;
constexpr float Column_Width = 11000;      // the charger screen's column; the standard tab strip
constexpr float Partner_Input_Width = 10700;
constexpr float AC_Start_Width = 6475;
constexpr float Battery_Narrower = 2400;   // the battery start frame is this much narrower
constexpr float Status_Bars_Room = 702;  // below the scroll bar


}  // namespace

// ---- Standard screen ------------------------------------------------------------------------

void clsFormCtrl1::Show_Standard_Config() {
    frmConfig& f = *form_;
    Restore_Standard_Relay_Frames();
    // Before the main frames: the tab strip and the window height follow the information frame.
    Restore_Standard_Top_Row();
    Arrange_Main_Frames();
    cFormProcess().Hide_All_Config_Frames();
    Clear_Fold_States();
    Setup_All_Pages_Control_Standard();
    Set_Standard_Frame_Widths();
    // The full view gives the two moved frames back exactly as this screen shows them.
    Keep_Compact_View_Rects();
    // The screen comes in the view in use (the compact or the full one, as the window's start-up
    // and the tab strip apply it), before the first page is placed in it.
    Setup_Controls_KRXCHR(Program_State.Compact_View);
    if (f.tabConfig->TabCount() > 0) f.tabConfig->setSelectedIndex(1);
    // The page's frames now; the serial line goes to the screen once it is whole.
    cFormProcess().Place_Selected_Tab();
    f.tabConfig->setVisible(true);
    Set_Rated_Output_Captions();
    Show_Config_Menus(vb::True);
    f.tabConfig->setEnabled(true);
    cFormProcess().Update_STD_Scroll_Origin();
    // The panels stand at their origin again: so does the scroll bar (set from code, it raises
    // no Change), then the page shows its buttons.
    if (f.fsbConfig->Value() != 0) f.fsbConfig->setValue(0);
    cFormProcess().Keep_Page_Buttons_In_View();
    cFormProcess().Hand_Over_Line();
}

// A screen build hides the keyless stop-input frame and lays the outputs frame out folded: the
// fold buttons start again from there, so their next click opens.
void clsFormCtrl1::Clear_Fold_States() {
    ShowKeylessStop_Enabled = vb::False;
    form_->Brake_Frame_Shown = vb::False;
}

void clsFormCtrl1::Set_Standard_Frame_Widths() {
    frmConfig& f = *form_;
    const double w = f.fraAllConfig->Width();
    fraNonRPMInput->setWidth(std::max(0.0, w - f.fraDevice->Width() - 450));
    f.fraTempC->setWidth(std::max(0.0, w - f.fraPulse->Width() - 450));
    f.fraInputPos->setWidth(std::max(0.0, w - 300));
    const double half = std::max(0.0, (f.fraTempC->Width() - 150) / 2);
    f.fraCombinInputs(0).setWidth(half);
    f.fraCombinInputs(1).setWidth(half);
    for (Frame* fr : {fraTMRDelay, fraFIDDelay, fraSTPDelay, fraKeylessAntivol})
        if (fr) fr->setWidth(f.fraAuxOutputs->Width());
    fraFIDInputs->setWidth(f.fraInputPos->Width());
}

// ---- Partner screens --------------------------------------------------------------------------

double clsFormCtrl1::Partner_Screen_Height(double content_bottom) const {
    // Below the frames: the status bars and an empty band, which gives way (to a little) before
    // the window, taller than the room the screen gives it, has to scroll.
    const double room = (Screen_Height ? Screen_Height() : Screen::AvailableHeight()) - Screen::TitleRoomHeight();
    return std::max(content_bottom + 2 * Status_Bar_Allowance,
                    std::min(content_bottom + 3 * Status_Bar_Allowance, room));
}

void clsFormCtrl1::Show_Valdrin_Config_Charger() {
    frmConfig& f = *form_;
    f.tabConfig->setEnabled(false);
    f.tabConfig->setVisible(false);
    // The standard screen's scroll bar moves the standard frames: a window too short for this
    // screen scrolls as a whole instead.
    f.fsbConfig->setVisible(false);
    cFormProcess().Hide_All_Config_Frames();
    Clear_Fold_States();
    Setup_All_Pages_Control_Valdrin();
    Size_Valdrin_Screen_Frames();

    Frame& delay = f.fraAutonomeDelay;
    Frame& antivol = f.fraAntivol;
    Frame& outputs = f.fraAuxOutputs;
    Frame& relays = f.fraGenConfig;
    Frame& relay_config = f.fraAllConfig;
    for (Control* c : std::initializer_list<Control*>{&delay, &relay_config, &outputs, fraClimStart, fraVDNStartConfig})
        c->setVisible(true);
    // The help panel explains the standard pages of the compact view: this screen has none.
    for (Control* c : std::initializer_list<Control*>{&antivol, &relays, cmdShowKlessStopInput, fraControlsInfo})
        c->setVisible(false);

    // One column under the information frame. The hidden relay-role frame keeps its place: the
    // outputs frame moves into that band below.
    Tools().PlaceVertical(*f.fraInfo, delay, Frame_Gap);
    Tools().PlaceHorizontal(delay, antivol, Frame_Gap);
    Tools().PlaceHorizontal(antivol, outputs, Frame_Gap);
    Tools().PlaceVertical(delay, relays, Frame_Gap);
    Tools().PlaceVertical(relays, relay_config, Frame_Gap);
    Tools().PlaceVertical(relay_config, *fraVDNStartConfig, Frame_Gap);

    Tools().PlaceObj(*f.fraAllReading, static_cast<float>(f.fraVersion->Left()), static_cast<float>(delay.Top()));
    f.setHeight(Partner_Screen_Height(bottom(*fraVDNStartConfig)));
    f.fraAllReading->setHeight(std::max(0.0, bottom(*fraVDNStartConfig) - delay.Top()));
    outputs.setHeight(std::max(0.0, bottom(relays) - delay.Top()));
    fraClimStart->setHeight(std::max(0.0, outputs.Height() - fraClimStart->Top() - 150));
    Tools().PlaceVertical(delay, outputs, Frame_Gap);
    outputs.setHeight(relays.Height());
    outputs.setWidth(relay_config.Width());
    Tools().PlaceHorizontal(*lblVDNOut[1], *fraClimStart, 200);
    Set_Plain_Output_Captions();
    Show_Config_Menus(vb::False);
}

void clsFormCtrl1::Show_Valdrin_Config() {
    frmConfig& f = *form_;
    f.tabConfig->setEnabled(false);
    f.tabConfig->setVisible(false);
    cFormProcess().Hide_All_Config_Frames();
    Setup_All_Pages_Control_Valdrin();
    Size_Valdrin_Screen_Frames();

    Frame& delay = f.fraAutonomeDelay;
    Frame& antivol = f.fraAntivol;
    Frame& outputs = f.fraAuxOutputs;
    Frame& relays = f.fraGenConfig;
    Frame& relay_config = f.fraAllConfig;
    for (Control* c : std::initializer_list<Control*>{&delay, &relay_config, &outputs, fraClimStart, fraVDNStartConfig,
                                                      &relays})
        c->setVisible(true);
    antivol.setVisible(false);
    cmdShowKlessStopInput->setVisible(false);
    fraControlsInfo->setVisible(false);
    Tools().PlaceVertical(*f.fraInfo, delay, Frame_Gap);
    Tools().PlaceHorizontal(delay, antivol, Frame_Gap);
    Tools().PlaceHorizontal(antivol, outputs, Frame_Gap);
    Tools().PlaceVertical(delay, relays, Frame_Gap);
    Tools().PlaceVertical(relays, relay_config, Frame_Gap);
    Tools().PlaceVertical(relay_config, *fraVDNStartConfig, Frame_Gap);
    Tools().PlaceObj(*f.fraAllReading, static_cast<float>(f.fraVersion->Left()), static_cast<float>(delay.Top()));
    f.setHeight(Partner_Screen_Height(bottom(*fraVDNStartConfig)));
    f.fraAllReading->setHeight(std::max(0.0, bottom(*fraVDNStartConfig) - delay.Top()));
    outputs.setHeight(std::max(0.0, bottom(relays) - delay.Top()));
    fraClimStart->setHeight(std::max(0.0, outputs.Height() - fraClimStart->Top() - 150));
    Show_Config_Menus(vb::False);
}

void clsFormCtrl1::Size_Valdrin_Screen_Frames() {
    frmConfig& f = *form_;
    f.fraAllConfig->setWidth(Column_Width);
    if (f.fraDevice->Container() != fraVDNIdlingReset) Standard_Device_Width = f.fraDevice->Width();
    const double w = Column_Width - f.fraAuxOutputs->Width() - Frame_Gap;
    f.fraAutonomeDelay->setWidth(std::max(0.0, (w - Frame_Gap) / 2));
    f.fraAntivol->setWidth(f.fraAutonomeDelay->Width());
    f.fraGenConfig->setWidth(std::max(0.0, w));
    f.fraDevice->setWidth(std::max(0.0, w - Frame_Gap));
    f.fraTempC->setWidth(std::max(0.0, Column_Width - f.fraDevice->Width() - 450));
    Tools().PlaceHorizontal(*f.fraDevice, *f.fraTempC, Frame_Gap);
    f.fraInputPos->setWidth(Partner_Input_Width);
    Arrange_VDN_Idling_Reset_Frame();
    fraVDNStartConfig->setWidth(Column_Width);
    fraACStarting->setWidth(AC_Start_Width);
    fraBATStarting->setWidth(AC_Start_Width - Battery_Narrower);
    Tools().PlaceHorizontal(*fraACStarting, *fraBATStarting, Frame_Gap);
}

// ---- Outputs page -----------------------------------------------------------------------------

// ---- Menus ------------------------------------------------------------------------------------

void clsFormCtrl1::Show_Config_Menus(vb::Boolean visible) {
    // The editions without the RF display have their own rule (on the window, made if need be).
    if (!edition().RF_Display) {
        edition_menus::Set_Menu_Visibility(frmConfig_(), visible);
        return;
    }
    frmConfig& f = *form_;
    const bool v = visible != vb::False;
    for (MenuItem* m : {&f.mnuFile.get(), &f.mnuTools.get(), &f.mnuProgramming.get(), &f.mnuLanguageSelect.get()})
        m->setVisible(v);
    f.mnuRFApplicaton->setVisible(v);
    f.mnuView->setVisible(v);
    f.mnuShowFullVersion->setVisible(true);
    // The charger screen hides the Tools menu and with it "Mode priorité" and the partner
    // panel: the panel's entry stands on the menu bar instead, usable with or without a module.
    f.mnuChargerPartnerAccess->setVisible(!v);
    f.mnuChargerPartnerAccess->setEnabled(true);
    if (f.mnuViewMode.exists(1)) f.mnuViewMode(1).setVisible(false);
    for (int i : {2, 5}) {
        f.lblIdleTotalTime(i).setVisible(v);
        f.lblIdlTime(i).setVisible(v);
        f.cmdResetIdl(i).setVisible(v);
    }
}

// ---- Window fit -------------------------------------------------------------------------------

double clsFormCtrl1::Fit_Window_To_Screen() {
    frmConfig& f = *form_;
    // The whole height the screen's available area gives the window, its title bar's room kept.
    const double room = (Screen_Height ? Screen_Height() : Screen::AvailableHeight()) - Screen::TitleRoomHeight();
    if (room >= f.Height()) {
        f.fsbConfig->setVisible(false);
    } else {
        f.setHeight(std::max(0.0, room));
        f.fsbConfig->setVisible(true);
        f.staKrx->setVisible(true);
        f.staTitle->setVisible(true);
    }
    return f.ScaleHeight() - Status_Bars_Room;
}

void clsFormCtrl1::Update_Scrollbar_Show() {
    frmConfig& f = *form_;
    const double h = Fit_Window_To_Screen();
    if (h > 0) f.fsbConfig->setHeight(h);
    f.fsbConfig->setTop(f.ScaleTop());
}

void clsFormCtrl1::Place_Reading_Panel() {
    frmConfig& f = *form_;
    Tools().Set_BoxSize(*f.fraAllReading, 2500, 7700);
    f.fraInfo->Move(200, 200);
    Tools().PlaceHorizontal(*f.fraInfo, *f.fraSystemError, 150);
    Tools().PlaceHorizontal(*f.fraSystemError, *f.fraDownUpload, 150);
    Tools().PlaceHorizontal(*f.fraSystemError, *f.fraVersion, 150);
    Tools().PlaceVertical(*f.fraInfo, *f.tabConfig, 300);
    Tools().PlaceHorizontal(*f.tabConfig, *f.fraAllReading, 150);
    Tools().PlaceObj(*f.fraAllReading, static_cast<float>(f.fraVersion->Left()), static_cast<float>(f.tabConfig->Top()));
    Tools().PlaceHorizontal(*f.fraAllReading, *f.fsbConfig, 10);
    // The scroll bar and 100 of margin inside the client area (the window's borders come on top).
    f.setScaleWidth(f.fsbConfig->Left() + f.fsbConfig->Width() + 100);
    f.setHeight(f.tabConfig->Top() + 7700 + 3 * Status_Bar_Allowance);
    const double h = Fit_Window_To_Screen();
    if (h > 0) f.fsbConfig->setHeight(h);
    f.fsbConfig->setTop(f.ScaleTop());
    f.fraAllConfig->setWidth(10700);
}

void clsFormCtrl1::Show_Brake_Output_Frame(vb::Boolean show) {
    frmConfig& f = *form_;
    Frame& outputs = f.fraAuxOutputs;
    ComboBox& out4 = f.cboOUT(3);
    if (show != vb::False) {
        cFormProcess().Hide_Optional_Auxiliary_Frames();
        Tools().Set_ObjectSize(outputs, out4, *fraBRAKEOutput, 150, 100);
    } else {
        Tools().Set_ObjectSize(outputs, out4, f.cboExtOUT(0), 150, 100);
    }
    Tools().PlaceVerticalFromRight(outputs, *f.cmdDownload, 150);
    Tools().PlaceHorizontalFromRight(*f.cmdDownload, *f.cmdUpload, 200);
}

// ---- Names the window's routines call these steps by ---------------------------------------

void clsFormCtrl1::Set_Menu_Visibility(vb::Boolean visible) { Show_Config_Menus(visible); }
void clsFormCtrl1::Arrange_Main_Frames() { Place_Reading_Panel(); }
