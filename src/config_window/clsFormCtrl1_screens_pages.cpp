// The page set-ups and page logic that the screens run. Until the page layouts of the general,
// idle and outputs pages and the window logic's frame hiding and scroll origin exist, the least
// forms below stand in for them: they arrange the frames that the screens own and leave the
// rest where the window's design put it.
#include "config_window/clsFormCtrl1_screens_pages.h"

#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "shell/clsTools.h"

#include <algorithm>

using namespace forms;

// ---- Window logic -------------------------------------------------------------------------------

// Least form: every page frame and option frame hidden.
void Screens_Page_Bridge::Hide_All_Config_Frames() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    for (Control* x : std::initializer_list<Control*>{
             &f.fraGenConfig.get(), &f.fraInpPolar.get(), &f.fraAllConfig.get(), &f.fraAuxOutputs.get(),
             &f.fraStartConfig.get(), &f.fraTime.get(), &f.fraNone.get(), &f.fraMultiplex.get(), &f.fraNSerie.get(),
             &f.fraAlarm.get(), &f.chkStartVehEnable.get(), &f.fraAutonomeDelay.get(), &f.fraLEDOptions.get(),
             &f.fraClimate.get(), &f.fraAntivol.get(), &f.cmdDownload.get(), &f.cmdUpload.get(), &f.cmdAppMode.get(),
             &f.fraAppMode.get(), c.fraClimStart, c.fraFIDDelay, c.fraSTPDelay, c.fraTMRDelay, c.fraVDNStartConfig,
             c.fraKeylessAntivol, c.fraKlessStopInput, c.fraSTPULSE, c.fraBRAKEApp, c.fraPulseKlessIGN, c.fraRelayBoost})
        if (x) x->setVisible(false);
}

// Least form: nothing recorded.
void Screens_Page_Bridge::Update_STD_Scroll_Origin() {}

// ---- Page set-ups -------------------------------------------------------------------------------

// Least form: the information frame, the general page's frames, the start and outputs pages,
// then the rectangles of the compact view.
void Screens_Page_Bridge::Setup_Standard_Pages(clsFormCtrl1& c) {
    frmConfig& f = frmConfig_();
    c.Arrange_Info_Frame_Standard();
    c.Arrange_AutoStart_Delay_Standard();
    c.Arrange_Antitheft_Frame_Standard();
    for (Control* x : std::initializer_list<Control*>{&f.fraGenConfig.get(), &f.fraInpPolar.get(), &f.fraNSerie.get(),
                                                      &f.fraAutonomeDelay.get(), &f.fraAntivol.get(),
                                                      &f.cmdDownload.get(), &f.cmdUpload.get()})
        x->setVisible(true);
    const double left = f.tabConfig->Left() + std::max(0.0, (f.tabConfig->Width() - f.fraInpPolar->Width()) / 2);
    f.fraNSerie->Move(left, f.tabConfig->Top() + 450);
    Tools().PlaceVertical(*f.fraNSerie, *f.fraGenConfig, 150);
    f.fraGenConfig->setWidth(f.fraInpPolar->Width());
    Tools().PlaceVertical(*f.fraGenConfig, *f.fraInpPolar, 150);
    Tools().PlaceHorizontal(*f.fraNSerie, *f.fraAutonomeDelay, 150);
    Tools().PlaceHorizontal(*f.fraAutonomeDelay, *f.fraAntivol, 150);
    Tools().PlaceVerticalFromRight(*f.fraInpPolar, *f.cmdDownload, 150);
    Tools().PlaceHorizontalFromRight(*f.cmdDownload, *f.cmdUpload, 200);
    c.Setup_StartConfig_Page_Control_Standard();
    c.Setup_AUXOutputs_Page_Control_Standard();
    c.Keep_Compact_View_Rects();
}

// Least form: the partner information, delay and anti-theft frames, the partner idle frames,
// the partner start frame and the partner outputs frame.
void Screens_Page_Bridge::Setup_Valdrin_Pages(clsFormCtrl1& c) {
    frmConfig& f = frmConfig_();
    c.Arrange_Info_Frame_Valdrin();
    c.Arrange_AutoStart_Delay_Valdrin();
    c.Arrange_Antitheft_Frame_Valdrin();
    for (Control* x : std::initializer_list<Control*>{&f.fraGenConfig.get(), &f.fraAutonomeDelay.get(),
                                                      &f.fraAntivol.get()})
        x->setVisible(true);
    for (Control* x : std::initializer_list<Control*>{&f.fraInpPolar.get(), &f.fraNSerie.get(), &f.cmdDownload.get(),
                                                      &f.cmdUpload.get(), c.fraNonRPMInput, &f.fraANInputs.get(),
                                                      &f.fraCombinInputs(0), &f.fraCombinInputs(1), &f.fraPulse.get()})
        x->setVisible(false);
    c.Setup_StartConfig_Page_Control_Valdrin();
    c.Setup_AUXOutputs_Page_Control_Valdrin();
}

// ---- Outputs page -------------------------------------------------------------------------------

// Least form: the output lists shown, the fixed partner labels hidden.
void Screens_Page_Bridge::Arrange_Outputs_Frame_Standard(clsFormCtrl1& c) {
    frmConfig& f = frmConfig_();
    for (int i = 0; i <= 3; ++i) {
        f.lblAuxOut(i).setVisible(true);
        f.cboOUT(i).setVisible(true);
        c.lblVDNOut[i]->setVisible(false);
    }
    f.cboOUT(2).setEnabled(true);
    f.cboOUT(3).setEnabled(true);
    for (int i = 0; i <= 1; ++i) {
        f.lblAuxOut(i + 4).setVisible(true);
        f.cboExtOUT(i).setVisible(true);
    }
    Frame& outputs = f.fraAuxOutputs;
    Tools().Set_ObjectSize(outputs, f.cboOUT(3), f.cboExtOUT(0), 150, 100);
    c.cmdShowBrakeFrame->Move(outputs.Width() - c.cmdShowBrakeFrame->Width() - 20,
                              outputs.Height() - c.cmdShowBrakeFrame->Height() - 20);
    c.cmdShowBrakeFrame->setVisible(true);
    // The brake frame waits below the frame's bottom until the frame grows round it.
    c.fraBRAKEOutput->setVisible(true);
    c.fraBRAKEOutput->setWidth(std::max(0.0, outputs.Width() - 300));
    c.fraBRAKEOutput->Move(150, outputs.Height() + 100);
}

// Least form: two rows of two outputs with their fixed partner labels.
void Screens_Page_Bridge::Arrange_Outputs_Frame_Valdrin(clsFormCtrl1& c) {
    frmConfig& f = frmConfig_();
    for (int i = 0; i <= 3; ++i) {
        f.lblAuxOut(i).setVisible(true);
        f.cboOUT(i).setVisible(false);
        c.lblVDNOut[i]->setVisible(true);
    }
    f.cboOUT(2).setEnabled(false);
    f.cboOUT(3).setEnabled(false);
    for (int i = 0; i <= 1; ++i) {
        f.lblAuxOut(i + 4).setVisible(false);
        f.cboExtOUT(i).setVisible(false);
    }
    double left = 150, top = 300;
    for (int i = 0; i <= 3; ++i) {
        f.lblAuxOut(i).Move(left, top);
        Tools().PlaceVertical(f.lblAuxOut(i), *c.lblVDNOut[i], 10);
        left += 2000;
        if (i == 1) {
            left = 150;
            top = c.lblVDNOut[0]->Top() + c.lblVDNOut[0]->Height() + 150;
        }
    }
    c.lblVDNOut[3]->setWidth(c.lblVDNOut[2]->Width());
    c.cmdShowBrakeFrame->setVisible(false);
    c.fraBRAKEOutput->setVisible(false);
}

// Least form: the climate start frame on the window.
void Screens_Page_Bridge::Arrange_Climate_Start_Frame_Standard(clsFormCtrl1& c) {
    c.fraClimStart->setContainer(nullptr);
    c.lblVDNTColdLim->setVisible(false);
}

// Least form: the climate start frame inside the outputs frame with the heater's cold limit.
void Screens_Page_Bridge::Arrange_Climate_Start_Frame_Valdrin(clsFormCtrl1& c) {
    frmConfig& f = frmConfig_();
    c.fraClimStart->setContainer(&f.fraAuxOutputs.get());
    c.lblVDNTColdLim->Move(150, 300);
    Tools().PlaceHorizontalCentering(*c.lblVDNTColdLim, *c.txtClimTCold, 0);
    Tools().Set_ObjectSize(*c.fraClimStart, *c.txtClimTCold, *c.txtClimTCold, 1200, 100);
    for (Control* x : std::initializer_list<Control*>{c.fraClimStart, c.lblVDNTColdLim, c.txtClimTCold})
        x->setVisible(true);
    for (Control* x : std::initializer_list<Control*>{c.lblClimTCold, c.lblClimTminPlus, c.txtClimTminPlus,
                                                      c.lblClimTHot, c.txtClimTHot, c.lblClimTMaxMinus,
                                                      c.txtClimTMaxMinus, c.chkClimUseText})
        x->setVisible(false);
}

// ---- View switch and brake frame ----------------------------------------------------------------

// Least form: the second idle delay shown in the full view only.
void Screens_Page_Bridge::Setup_IdleTemp_Controls(clsFormCtrl1&, bool compact) {
    frmConfig_().chk2ndDelayEnable->setVisible(!compact);
}

// Least form: the option frames of the outputs page hidden (their values stay in their boxes).
void Screens_Page_Bridge::Hide_Optional_Auxiliary_Frames(clsFormCtrl1& c) {
    frmConfig& f = frmConfig_();
    for (Control* x : std::initializer_list<Control*>{&f.fraTime.get(), &f.fraAlarm.get(), &f.fraLEDOptions.get(),
                                                      &f.fraClimate.get()})
        x->setVisible(false);
    for (Control* x : std::initializer_list<Control*>{c.fraFIDDelay, c.fraSTPDelay, c.fraKeylessAntivol, c.fraSTPULSE,
                                                      c.fraPulseKlessIGN, c.fraRelayBoost, c.fraTMRDelay,
                                                      c.fraClimStart, c.fraBRAKEApp})
        if (x) x->setVisible(false);
    c.cmdShowFIDInputs->setEnabled(false);
}
