// The configuration window's start-up: references, arrays, the factory's controls, the first
// layout, frame colours, menu elements and view state, then the screen of the edition.
#include "config_window/clsFormCtrl1.h"
#include "config_window/clsFormCtrl1_make.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "rf/display/frmRFShow.h"
#include "shell/clsTools.h"

using namespace forms;
using namespace formctrl1;

// ---- Start-up ---------------------------------------------------------------------------------

void clsFormCtrl1::Init_Application() {
    // Both pointers are set before the guard below, so even a repeated call that returns early
    // refreshes them. The creation groups reach the window through form_, and
    // Create_Quick_Start_And_Menus tests rf_show_.
    form_ = &frmConfig_();
    rf_show_ = &frmRFShow_();
    // fraControlsInfo is made in the last creation group, so finding it shows that the factory
    // reached its end. The flag alone does not stop a second run: if it is set but the form no
    // longer holds the frame, everything is built again.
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
    // Element 1 is loaded only when it is missing; an existing one is reused and again disabled
    // and hidden.
    MenuItem& port_tool = form_->mnuFTDIPort.exists(1) ? form_->mnuFTDIPort(1) : form_->mnuFTDIPort.Load(1);
    port_tool.setEnabled(false);
    port_tool.setVisible(false);
    Init_View_State();
}

void clsFormCtrl1::Setup_Application() {
    // The standard screen comes in the view in use.
    Show_Standard_Config();
}

void clsFormCtrl1::Setup_Initial_Layout() {
    frmConfig& f = *form_;
    f.fraDownUpload->setVisible(false);
    f.fraInfo->setHeight(1200);
    f.staTitle->setHeight(252);
    f.staKrx->setHeight(252);
    // The step panel holds the longest step name ("CONTRÔLE-RALENTI") whole; the file panel
    // after it gives up the room.
    if (f.staTitle->PanelCount() >= 6 && f.staKrx->PanelCount() >= 6) {
        f.staTitle->Panels(4).setWidth(1900);
        f.staKrx->Panels(4).setWidth(1900);
    }
    if (f.staTitle->PanelCount() >= 6) {
        StatusBar::Panel& p5 = f.staTitle->Panels(5);
        // The last panel fills what is left of 11000 after panel 5, plus 150. If panel 5 ends at
        // 8000, w is 3150; if it ends beyond 11150, w is negative and both bars keep their widths.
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
    Status_Bar_Allowance = 504;
    ScrollBar& bar = f.fsbConfig;
    bar.setVisible(false);
    bar.setWidth(220);
    bar.setHeight(7600);
    // A twentieth of the range, at least 1: a Max of 100 gives 5, while a Max of 0 gives 0, which
    // is raised to 1 so that the bar still moves.
    const int step = std::max(1, static_cast<int>(vb::CInt(bar.Max() / 20.0)));
    bar.setSmallChange(step);
    bar.setLargeChange(step);
    Tools().Centering_Object_inFrame(*f.fraNSerie, *f.txtnewNserie, 0, 0);
    Place_Input_Polarity_Row();
    Place_Keyless_Stop_Row();
    f.mnuUpDownload->setEnabled(false);
    f.mnuTools->setEnabled(false);
}

void clsFormCtrl1::Set_Frame_Colors() {
    frmConfig& f = *form_;
    // Only frames belonging to the form are listed. Frames the factory makes, such as
    // fraVDNStartConfig and fraBRAKEOutput, get this colour where they are created.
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
    // Read after the factory and the layout have run, so a start-up step that changes the height
    // of fraAntivol must come before Init_View_State.
    Antivol_Frame_Height = static_cast<float>(form_->fraAntivol->Height());
    Antivol_Advanced_Shown = vb::False;
    ShowKeylessStop_Enabled = vb::False;
}
