// clsFormCtrl1: start-up of the configuration window (references, arrays, factory, first
// layout, frame colours, menu elements, view state), its standard screen in its least form,
// the window's fit to the screen and the small placement routines the factory calls.
#include "config_window/clsFormCtrl1.h"
#include "config_window/clsFormCtrl1_make.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "platform/singleton.h"
#include "rf/frmRFShow.h"
#include "shell/clsTools.h"

using namespace forms;
using namespace formctrl1;

clsFormCtrl1& FormCtrl1() { return Singleton<clsFormCtrl1>::get(); }
void Release_FormCtrl1() { Singleton<clsFormCtrl1>::release(); }

clsFormCtrl1::clsFormCtrl1() : Screen_Height([] { return Screen::Height(); }) {}

// ---- Start-up ---------------------------------------------------------------------------------

void clsFormCtrl1::Init_Application() {
    form_ = &frmConfig_();
    rf_show_ = &frmRFShow_();
    if (created_ && form_->find_control(QStringLiteral("fraControlsInfo"))) return;  // once per window
    lblVDNOut.fill(nullptr);
    chkAsIGNREL.fill(nullptr);
    optTMRDelay.fill(nullptr);
    lblVDNRelConnection.fill(nullptr);
    chkKeylessOption.fill(nullptr);
    chkKlessStopInput.fill(nullptr);
    chkEquipmentREL.fill(nullptr);
    lblControlsHeader.fill(nullptr);
    lblControlsInfo.fill(nullptr);
    Create_Form_Controls();
    created_ = true;
    Setup_Initial_Layout();
    Place_Reading_Panel();
    Set_Frame_Colors();
    Load_View_Mode_Menu();
    MenuItem& port_tool = form_->mnuFTDIPort.exists(1) ? form_->mnuFTDIPort(1) : form_->mnuFTDIPort.Load(1);
    port_tool.setEnabled(false);
    port_tool.setVisible(false);
    Init_View_State();
}

void clsFormCtrl1::Setup_Application() {
    Show_Standard_Config();
    if (Program_State.Compact_View != vb::False) Setup_Controls_KRXCHR(Program_State.Compact_View);
}

void clsFormCtrl1::Setup_Initial_Layout() {
    frmConfig& f = *form_;
    f.fraDownUpload->setVisible(false);
    f.fraInfo->setHeight(1200);
    f.staTitle->setHeight(252);
    f.staKrx->setHeight(252);
    if (f.staTitle->PanelCount() >= 6) {
        StatusBar::Panel& p5 = f.staTitle->Panels(5);
        const double w = 11000 - (p5.Left() + p5.Width()) + 150;
        if (w >= 0) {
            f.staTitle->Panels(6).setWidth(w);
            if (f.staKrx->PanelCount() >= 6) f.staKrx->Panels(6).setWidth(w);
        }
    }
    Tools().Set_BoxSize(*f.tabConfig, 11000, 7700);
    Tools().Set_BoxSize(*f.fraDownUpload, 2500, 1200);
    Tools().Set_BoxSize(*f.fraVersion, 2500, 1200);
    Tools().Set_BoxSize(*f.fraSystemError, static_cast<float>(11000 - f.fraInfo->Width() - 150), 1200);
    f.prgLoadParam->setWidth(2200);
    Tools().PlaceObj(*f.prgLoadParam, 150, 450);
    Layout_Margin = 504;
    ScrollBar& bar = f.fsbConfig;
    bar.setVisible(false);
    bar.setWidth(220);
    bar.setHeight(7600);
    const int step = std::max(1, static_cast<int>(vb::CInt(bar.Max() / 20.0)));
    bar.setSmallChange(step);
    bar.setLargeChange(step);
    Tools().Centering_Object_inFrame(*f.fraNSerie, *f.txtnewNserie, 0, 0);
    Place_Input_Polarity_Row();
    Place_Keyless_Stop_Row();
    f.mnuUpDownload->setEnabled(false);
    f.mnuTools->setEnabled(false);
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
    f.setWidth(f.fsbConfig->Left() + f.fsbConfig->Width() + 100);
    f.setHeight(f.tabConfig->Top() + 7700 + 3 * Layout_Margin);
    const double h = Fit_Window_To_Screen();
    if (h > 0) f.fsbConfig->setHeight(h);
    f.fsbConfig->setTop(f.ScaleTop());
    f.fraAllConfig->setWidth(10700);
}

double clsFormCtrl1::Fit_Window_To_Screen() {
    frmConfig& f = *form_;
    const double room = (Screen_Height ? Screen_Height() : Screen::Height()) - 702;
    if (room < f.Height()) {
        f.setHeight(std::max(0.0, room));
        f.fsbConfig->setVisible(true);
        f.staKrx->setVisible(true);
        f.staTitle->setVisible(true);
    } else {
        f.fsbConfig->setVisible(false);
    }
    return f.ScaleHeight() - 702;
}

void clsFormCtrl1::Set_Frame_Colors() {
    frmConfig& f = *form_;
    for (Frame* fr : {&f.fraGenConfig.get(), &f.fraInpPolar.get(), &f.fraAllConfig.get(), &f.fraTime.get(),
                      &f.fraAllReading.get(), &f.fraStartConfig.get(), &f.fraAuxOutputs.get(), &f.fraNSerie.get(),
                      &f.fraAutonomeDelay.get(), &f.fraSystemError.get(), &f.fraLEDOptions.get(),
                      &f.fraVersion.get(), &f.fraClimate.get(), &f.fraAntivol.get()})
        fr->setForeColor(Pure_Blue);
}

void clsFormCtrl1::Load_View_Mode_Menu() {
    if (!form_->mnuViewMode.exists(1)) form_->mnuViewMode.Load(1);
}

void clsFormCtrl1::Init_View_State() {
    ShowFID_Enabled = vb::False;
    Antivol_Frame_Height = static_cast<float>(form_->fraAntivol->Height());
    Antivol_Advanced_Shown = vb::False;
    ShowKeylessStop_Enabled = vb::False;
}

// ---- Screens ----------------------------------------------------------------------------------

void clsFormCtrl1::Show_Standard_Config() {
    frmConfig& f = *form_;
    // Every configuration frame hidden: the page of the selected tab shows its own.
    for (Control* c : std::initializer_list<Control*>{
             &f.fraAllConfig.get(), &f.fraStartConfig.get(), &f.fraMultiplex.get(), &f.fraGenConfig.get(),
             &f.fraInpPolar.get(), &f.fraAuxOutputs.get(), &f.fraClimate.get(), &f.fraAntivol.get(),
             &f.fraAutonomeDelay.get(), &f.fraAlarm.get(), &f.fraLEDOptions.get(), &f.fraTime.get(),
             &f.fraNSerie.get(), &f.chkStartVehEnable.get(), &f.fraNone.get(), fraKlessStopInput, fraClimStart,
             fraVDNStartConfig, fraControlsInfo, fraFIDDelay, fraSTPDelay, fraKeylessAntivol, fraSTPULSE,
             fraPulseKlessIGN, fraRelayBoost, fraTMRDelay})
        if (c) c->setVisible(false);
    if (f.tabConfig->TabCount() > 0) f.tabConfig->setSelectedIndex(1);
    Place_Reading_Panel();
    f.tabConfig->setVisible(true);
    f.tabConfig->setEnabled(true);
    // The standard screen's run-time captions of the anti-theft frame.
    if (lblANTVElapsedTitle) lblANTVElapsedTitle->setVisible(false);
    if (lblVDNAntitheftDelayUnit) lblVDNAntitheftDelayUnit->setVisible(false);
    if (lblAntivolDelay) lblAntivolDelay->setVisible(true);
    // Menus of the standard screen: the second view mode hidden everywhere, the view menu
    // hidden in the standard edition, the full-version item in the RF edition.
    if (f.mnuViewMode.exists(1)) f.mnuViewMode(1).setVisible(false);
    if (!edition().RF_Display && !edition().Charger_Preset) f.mnuView->setVisible(false);
    f.mnuShowFullVersion->setVisible(edition().RF_Display);
}

void clsFormCtrl1::Setup_Controls_KRXCHR(vb::Integer compact) {
    const bool is_compact = compact != vb::False;
    if (chkAcquiMode) chkAcquiMode->setVisible(false);
    Compact_Shown = vb::B(is_compact);
}

// ---- Placement routines of the factory and the set-up -----------------------------------------

void clsFormCtrl1::Place_Input_Polarity_Row() {
    frmConfig& f = *form_;
    f.lblInpPolar->Move(150, 300);
    Tools().PlaceHorizontal(*f.lblInpPolar, f.chkInpPolar(0), 300);
    const std::vector<int> idx = f.chkInpPolar.indexes();
    for (std::size_t k = 1; k < idx.size(); ++k)
        Tools().PlaceHorizontal(f.chkInpPolar(idx[k - 1]), f.chkInpPolar(idx[k]), 300);
    Tools().PlaceVertical(*f.lblInpPolar, *f.lblInpPolComment, 10);
    f.fraInpPolar->setWidth(10000);
    f.fraInpPolar->setHeight(f.lblInpPolComment->Top() + f.lblInpPolComment->Height() + 100);
}

void clsFormCtrl1::Place_Keyless_Stop_Row() {
    if (!fraKlessStopInput || !lblKlessStopInput) return;
    lblKlessStopInput->Move(150, 300);
    Control* previous = lblKlessStopInput;
    for (CheckBox* box : chkKlessStopInput) {
        if (!box) continue;
        Tools().PlaceHorizontal(*previous, *box, 300);
        previous = box;
    }
    fraKlessStopInput->setWidth(10000);
    fraKlessStopInput->setHeight(form_->fraInpPolar->Height());
}

void clsFormCtrl1::Place_AntiStart_Controls() {
    frmConfig& f = *form_;
    ComboBox& port = f.cboAntiStartPort;
    port.Move(150, 250);
    Tools().PlaceHorizontalCentering(port, *shpHoodSignal, 10);
    Tools().PlaceVertical(port, *chkHoodInversion, 50);
    Tools().PlaceHorizontal(*chkHoodInversion, *chkAntiStartReset, 150);
    f.fraAntiStart->setHeight(chkHoodInversion->Top() + chkHoodInversion->Height() + 50);
    f.fraStartOutput2->setHeight(f.fraAntiStart->Height());
    f.fraStarterNO->setHeight(f.fraAntiStart->Height());
}

void clsFormCtrl1::Size_Start_Temperature_Fields() {
    frmConfig& f = *form_;
    const float w = TW("00-000");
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

void clsFormCtrl1::Set_Input_Name_Captions() {
    const char* names[6] = {"PARK", "BRAKE", "HOOD", "EMERGENCY SIGNAL", "ANTI-THEFT", "KEYLESS SWITCH"};
    const char* hints[6] = {"INP2+", "INP5+", "INP1+", "INP3+", "INP7+", ""};
    for (int n = 0; n <= 5; ++n) {
        if (lblInputName[n]) lblInputName[n]->setCaption(QString::fromLatin1(names[n]));
        if (lblInputHint[n]) lblInputHint[n]->setCaption(QString::fromLatin1(hints[n]));
    }
}

void clsFormCtrl1::Show_Keyless_StopInputs(vb::Boolean show) {
    frmConfig& f = *form_;
    const bool on = show != vb::False;
    fraKlessStopInput->setVisible(on);
    f.fraGenConfig->setVisible(!on);
    if (on) fraKlessStopInput->Move(f.fraGenConfig->Left(), f.fraGenConfig->Top());
}

void clsFormCtrl1::Show_Brake_Output_Frame(vb::Boolean show) {
    frmConfig& f = *form_;
    Frame& outputs = f.fraAuxOutputs;
    ComboBox& out4 = f.cboOUT(3);
    if (show != vb::False) {
        for (Frame* fr : {fraFIDDelay, fraSTPDelay, fraKeylessAntivol, fraSTPULSE, fraPulseKlessIGN, fraRelayBoost,
                          fraTMRDelay, fraClimStart})
            if (fr) fr->setVisible(false);
        fraBRAKEOutput->setVisible(true);
        outputs.setWidth(out4.Left() + out4.Width() + 150);
        outputs.setHeight(fraBRAKEOutput->Top() + fraBRAKEOutput->Height() + 100);
    } else {
        fraBRAKEOutput->setVisible(false);
        ComboBox& ext = f.cboExtOUT(0);
        outputs.setWidth(out4.Left() + out4.Width() + 150);
        outputs.setHeight(ext.Top() + ext.Height() + 100);
    }
    Tools().PlaceVerticalFromRight(outputs, *f.cmdDownload, 150);
    Tools().PlaceHorizontalFromRight(*f.cmdDownload, *f.cmdUpload, 200);
}

// ---- Helpers ----------------------------------------------------------------------------------

void clsFormCtrl1::Set_Object_Caption(Control& c, vb::Boolean bold, vb::Boolean italic, const QString& caption) {
    c.setFontBold(bold != vb::False);
    c.setFontItalic(italic != vb::False);
    c.setCaption(caption);
}

void clsFormCtrl1::Get_Text_Width(const QString& text, float& width) {
    width = static_cast<float>((form_ ? *form_ : frmConfig_()).TextWidth(text));
}

float clsFormCtrl1::TW(const QString& text) {
    float w = 0;
    Get_Text_Width(text, w);
    return w;
}

forms::CheckBox* clsFormCtrl1::Set_asIGN_Event(vb::Byte relay) {
    return relay >= 1 && relay <= 3 ? chkAsIGNREL[relay] : nullptr;
}

forms::CheckBox* clsFormCtrl1::Set_EquipmentRelay(vb::Byte relay) {
    return relay >= 1 && relay <= 3 ? chkEquipmentREL[relay] : nullptr;
}
