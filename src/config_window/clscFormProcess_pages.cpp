// The configuration window's tab pages: the frames of each tab placed over the tab strip (the tab
// analysis, clscFormProcess_analysis.cpp, chooses the tab), the RF hand-over of the serial line
// on a tab change, the RF application view of each edition, the panels' places when the
// standard screen scrolls and the brake application frame.
#include "config_window/clscFormProcess.h"

#include "config/modKRXCHRInfo.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/modCommunication.h"
#include "config_window/rf_panel.h"
#include "rf/engine/modRFProcess_files.h"
#include "shell/clsTools.h"
#include "shell/modKestrelOn_startup.h"

#include <cmath>

using forms::Control;

namespace {

// Removes the tab whose key is `key` (tabs may already have been removed).
void remove_tab(forms::TabStrip& tabs, const QString& key) {
    for (int i = 1; i <= tabs.TabCount(); ++i) {
        if (tabs.Tabs(i).Key() == key) {
            tabs.RemoveTab(i);
            return;
        }
    }
}

// The RF panel's frames of the wireless tab (nullptr while the panel has none).
Control* rf_frame(frmConfig& f, const char* name) { return f.find_control(QString::fromLatin1(name)); }

void show(Control* c, bool on) {
    if (c) c->setVisible(on);
}

bool french() { return Program_Settings.Current_Language == 1; }

}  // namespace

void clscFormProcess::Hide_All_Config_Frames() {
    frmConfig& f = frmConfig_();
    for (Control* c : std::initializer_list<Control*>{
             &f.fraGenConfig.get(), &f.fraInpPolar.get(), &f.fraAllConfig.get(), &f.fraAuxOutputs.get(),
             &f.fraStartConfig.get(), &f.fraTime.get(), &f.fraNone.get(), &f.fraMultiplex.get(), &f.fraNSerie.get(),
             &f.fraAlarm.get(), &f.chkStartVehEnable.get(), &f.fraAutonomeDelay.get(), &f.fraLEDOptions.get(),
             &f.fraClimate.get(), &f.fraAntivol.get(), &f.cmdDownload.get(), &f.cmdUpload.get(), &f.cmdAppMode.get(),
             &f.fraAppMode.get()})
        c->setVisible(false);
    clsFormCtrl1& c = FormCtrl1();
    for (Control* fr : std::initializer_list<Control*>{c.fraClimStart, c.fraFIDDelay, c.fraSTPDelay, c.fraTMRDelay,
                                                       c.fraVDNStartConfig, c.fraKeylessAntivol, c.fraKlessStopInput,
                                                       c.fraSTPULSE, c.fraBRAKEApp, c.fraPulseKlessIGN,
                                                       c.fraRelayBoost})
        show(fr, false);
    show(rf_frame(f, "fraRFAnalyze"), false);
    show(rf_frame(f, "fraRFDiagnostic"), false);
    // In the compact view the acquisition-mode box stands on the window itself, where the
    // general page shows it: hidden with the page so that it does not stay on the other tabs.
    if (c.chkAcquiMode && c.chkAcquiMode->Container() == nullptr) c.chkAcquiMode->setVisible(false);
}

// ---- Page set-ups ---------------------------------------------------------------------------------

void clscFormProcess::Place_Page_Buttons(Control& above) {
    frmConfig& f = frmConfig_();
    Tools().PlaceVerticalFromRight(above, *f.cmdDownload, 150);
    Tools().PlaceHorizontalFromRight(*f.cmdDownload, *f.cmdUpload, 200);
}

void clscFormProcess::Show_Help_Panel(const Description_Table& french_table, const Description_Table& english_table,
                                      Control& width_of) {
    FormCtrl1().Show_Controls_Info(french() ? french_table : english_table, static_cast<float>(width_of.Width()));
}

void clscFormProcess::Place_General_Tab() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    forms::Frame& help = *c.fraControlsInfo;
    if (c.chkAcquiMode) c.chkAcquiMode->setVisible(true);
    if (Program_State.Compact_View == vb::False) {
        help.setVisible(false);
        f.fraGenConfig->setVisible(true);
        f.fraNSerie->setVisible(true);
        f.fraAutonomeDelay->setVisible(true);
        f.fraAntivol->setVisible(true);
        f.cmdAppMode->setVisible(true);
        const bool app_panel = App_Panel_Mode != vb::False;
        f.fraAppMode->setVisible(app_panel);
        f.fraInpPolar->setVisible(!app_panel);
        Tools().Centering_3Objects(*f.tabConfig, *f.fraNSerie, *f.fraGenConfig, *f.fraInpPolar, 0, 0);
    } else {
        Show_Help_Panel(FRE_General_Descriptions, ENG_General_Descriptions, *f.fraInpPolar);
        help.setVisible(true);
        f.fraGenConfig->setVisible(false);
        f.fraInpPolar->setVisible(true);
        f.fraNSerie->setVisible(true);
        f.fraAutonomeDelay->setVisible(true);
        f.fraAntivol->setVisible(true);
        help.setWidth(f.fraInpPolar->Width());
        Tools().Centering_5Objects(*f.tabConfig, *c.chkAcquiMode, *f.fraNSerie, *f.fraInpPolar, *c.fraInvisibleBox,
                                   help, 0, 0);
        // The compact column is much shorter than the page: centred on the strip it left an
        // empty band above its frames. It is lifted so that its first shown member starts where
        // the full view's first frame does (the column stays centred across the page).
        const double page_top = Page_Top();
        const bool acqui_shown = c.chkAcquiMode->Visible() &&
                                 (!c.chkAcquiMode->Container() || c.chkAcquiMode->Container()->Visible());
        Control* first = acqui_shown ? static_cast<Control*>(c.chkAcquiMode) : &f.fraNSerie.get();
        const double lift = first->Top() - page_top;
        if (lift > 0)
            for (Control* m : std::initializer_list<Control*>{c.chkAcquiMode, &f.fraNSerie.get(), &f.fraInpPolar.get(),
                                                              c.fraInvisibleBox, &help})
                m->setTop(m->Top() - lift);
    }
    Tools().PlaceHorizontal(*f.fraNSerie, *f.fraAutonomeDelay, 150);
    Tools().PlaceHorizontal(*f.fraAutonomeDelay, *f.fraAntivol, 150);
    Place_Page_Buttons(*f.fraInpPolar);
    Tools().PlaceVertical(*f.fraInpPolar, *f.cmdAppMode, 150);
    // The application panel and the input polarity frame take turns in one place.
    f.fraAppMode->setForeColor(forms::RGB(0, 0, 255));
    Tools().Set_Equal_Two_Objects(*f.fraInpPolar, *f.fraAppMode);
}

void clscFormProcess::Place_Idle_Tab() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    forms::Frame& help = *c.fraControlsInfo;
    if (Program_State.Compact_View == vb::False) {
        f.fraAllConfig->setVisible(true);
        help.setVisible(false);
        Tools().Centering_Object(*f.tabConfig, *f.fraAllConfig, 0, 0);
    } else {
        Show_Help_Panel(FRE_Idle_Descriptions, ENG_Idle_Descriptions, *f.fraAllConfig);
        help.setVisible(true);
        f.fraAllConfig->setVisible(true);
        Tools().Centering_Object(*f.tabConfig, *f.fraAllConfig, 0, 0);
        Tools().Centering_3Objects(*f.tabConfig, *f.fraAllConfig, *c.fraInvisibleBox, help, 0, 0);
        Lift_To_Page_Top({&f.fraAllConfig.get(), c.fraInvisibleBox, &help});
    }
    Place_Page_Buttons(*f.fraAllConfig);
}

void clscFormProcess::Place_Start_Tab() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    forms::Frame& help = *c.fraControlsInfo;
    forms::Frame& start = *f.fraStartConfig;
    forms::CheckBox& enable = *f.chkStartVehEnable;
    forms::Frame& cover = *f.fraNone;
    if (Program_State.Compact_View == vb::False) {
        help.setVisible(false);
        start.setVisible(true);
        enable.setVisible(true);
        cover.setVisible(true);
        Tools().Centering_2Objects(*f.tabConfig, enable, start, 0, 0);
        start.setTop(enable.Top() + enable.Height() + 50);
        Tools().PlaceObj(cover, static_cast<float>(start.Left()), static_cast<float>(start.Top()));
        Place_Page_Buttons(start);
        Tools().Set_Equal_Two_Objects(start, cover);
    } else {
        Show_Help_Panel(FRE_Start_Descriptions, ENG_Start_Descriptions, *f.fraAllConfig);
        help.setVisible(true);
        start.setVisible(true);
        enable.setVisible(true);
        cover.setVisible(true);
        Tools().Set_Equal_Two_Objects(start, cover);
        Tools().Centering_4Objects(*f.tabConfig, enable, start, *c.fraInvisibleBox, help, 0, 0);
        Lift_To_Page_Top({&enable, &start, c.fraInvisibleBox, &help});
        Tools().Centering_Hirizontal_Object(*f.tabConfig, start);
        enable.setTop(enable.Top() + 200);
        enable.setLeft(start.Left());
        Tools().PlaceObj(cover, static_cast<float>(start.Left()), static_cast<float>(start.Top()));
        Place_Page_Buttons(start);
    }
    Update_Start_Cover();
}

void clscFormProcess::Update_Start_Cover() {
    frmConfig& f = frmConfig_();
    forms::Frame& cover = *f.fraNone;
    // The cover lies over the start conditions, shows them through and takes their clicks only
    // while they are disabled.
    cover.setSeeThrough(true);
    cover.setMouseTransparent(f.fraStartConfig->Enabled());
    cover.ZOrder(0);
}

void clscFormProcess::Place_Auxiliary_Tab() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    c.fraControlsInfo->setVisible(false);
    f.fraAuxOutputs->setVisible(true);
    // Across the page's middle, at the page's top: centred on the strip, the short outputs frame
    // left an empty band above it.
    Tools().Centering_Object(*f.tabConfig, *f.fraAuxOutputs, 0, 0);
    Lift_To_Page_Top({&f.fraAuxOutputs.get()});
    for (Control* option : std::initializer_list<Control*>{&f.fraTime.get(), &f.fraAlarm.get(), &f.fraLEDOptions.get(),
                                                           &f.fraClimate.get(), c.fraFIDDelay, c.fraTMRDelay,
                                                           c.fraPulseKlessIGN, c.fraRelayBoost})
        if (option) Tools().PlaceVertical(*f.fraAuxOutputs, *option, 200);
    Place_Page_Buttons(*f.fraTime);
}

void clscFormProcess::Place_Multiplex_Tab() {
    frmConfig& f = frmConfig_();
    FormCtrl1().fraControlsInfo->setVisible(false);
    f.fraMultiplex->setVisible(true);
    // At the page's top, as the auxiliary outputs.
    Tools().Centering_Object(*f.tabConfig, *f.fraMultiplex, 0, 0);
    Lift_To_Page_Top({&f.fraMultiplex.get()});
    Place_Page_Buttons(*f.fraMultiplex);
}

void clscFormProcess::Place_Wireless_Tab() {
    frmConfig& f = frmConfig_();
    Control* analyze = rf_frame(f, "fraRFAnalyze");
    Control* diagnostic = rf_frame(f, "fraRFDiagnostic");
    show(analyze, true);
    show(diagnostic, true);
    f.cmdDownload->setVisible(false);
    f.cmdUpload->setVisible(false);
    if (analyze && diagnostic) {
        Tools().Centering_2Objects(*f.tabConfig, *analyze, *diagnostic, 0, 100);
        Place_Page_Buttons(*diagnostic);
    }
}

// ---- RF application view ------------------------------------------------------------------------

void clscFormProcess::Update_RF_Application_View(vb::Integer rf) {
    frmConfig& f = frmConfig_();
    const bool on = rf != vb::False;
    const bool quick = edition().Charger_Preset;
    f.mnuRFApplicaton->setVisible(on);
    f.mnuFileFTP->setVisible(false);
    f.mnuView->setVisible(quick);
    f.mnuBar3->setVisible(on);
    if (!on) {
        remove_tab(*f.tabConfig, QStringLiteral("WLESS"));
        if (quick) remove_tab(*f.tabConfig, QStringLiteral("MTPLX"));
    }
}

// ---- Scrolling of the standard screen ---------------------------------------------------------------

void clscFormProcess::Set_STD_Frame_Tops(const STD_Frame_Tops& tops) {
    frmConfig& f = frmConfig_();
    f.fraInfo->setTop(tops.Info);
    f.fraSystemError->setTop(tops.SystemError);
    f.fraVersion->setTop(tops.Version);
    f.fraAllReading->setTop(tops.AllReading);
    f.tabConfig->setTop(tops.TabConfig);
}

clscFormProcess::STD_Frame_Tops clscFormProcess::Offset_STD_Frame_Tops(float offset) const {
    STD_Frame_Tops t = STD_Scroll_Origin;
    t.Info -= offset;
    t.SystemError -= offset;
    t.Version -= offset;
    t.TabConfig -= offset;
    t.AllReading -= offset;
    return t;
}

float clscFormProcess::Scroll_Step() const {
    const int max = frmConfig_().fsbConfig->Max();
    // A bar without range scrolls nothing (the design maximum is positive).
    if (max <= 0) return 0;
    return static_cast<float>(std::fabs(Scroll_Window_Height - Scroll_Content_Bottom) / max);
}

// ---- Brake application ------------------------------------------------------------------------------

void clscFormProcess::Brake_Application_Selection(vb::Integer entry) {
    clsFormCtrl1& c = FormCtrl1();
    show(c.fraBRAKEApp, entry == 1);
    show(c.cboBRAKEInput, entry == 1);
}
