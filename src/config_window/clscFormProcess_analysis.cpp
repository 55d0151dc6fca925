// The tab analysis: the frames of the selected tab shown and placed over the tab strip (and the
// auxiliary tab's outputs analysed again), the hand-over of the serial line on a screen change,
// and the panels arranged again when the standard screen scrolls.
#include "config_window/clscFormProcess.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/line_hand_over.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <initializer_list>

// ---- Tab analysis -------------------------------------------------------------------------------
void clscFormProcess::Analyze_Config_Selection() {
    Place_Selected_Tab();
    Hand_Over_Line();
}

int16_t clscFormProcess::Hand_Over_Line(line_hand_over::Scan_Start start) { return line_hand_over::Hand_Over(start); }

bool clscFormProcess::Place_Selected_Tab() {
    if (Program_State.Priority_Mode != vb::False || Program_State.Closing != vb::False) return false;
    frmConfig& f = frmConfig_();
    Hide_All_Config_Frames();
    curTabConfig = static_cast<vb::Byte>(std::max(0, f.tabConfig->SelectedIndex()));
    const bool wireless = curTabConfig == 6;
    f.cmdDownload->setVisible(!wireless);
    f.cmdUpload->setVisible(!wireless);
    switch (curTabConfig) {
        case 1: Place_General_Tab(); break;
        case 2: Place_Idle_Tab(); break;
        case 3: Place_Start_Tab(); break;
        case 4:
            Place_Auxiliary_Tab();
            Auxiliary_Output_Reanalysis();
            break;
        case 5: Place_Multiplex_Tab(); break;
        case 6: Place_Wireless_Tab(); break;
        default: break;
    }
    lastTabConfig = curTabConfig;
    f.tabConfig->setEnabled(true);
    // A page placed anew shows its buttons: on a screen too short for the whole page, it is
    // scrolled as far as they need.
    if (!Arranging) Keep_Page_Buttons_In_View();
    return true;
}

void clscFormProcess::Keep_Page_Buttons_In_View() {
    frmConfig& f = frmConfig_();
    if (!f.fsbConfig->Visible() || Program_State.Priority_Mode != vb::False) return;
    const float step = Scroll_Step();
    if (step <= 0) return;
    double buttons = 0;  // the bottom of the lowest of the page's buttons shown
    for (forms::Control* b : std::initializer_list<forms::Control*>{&f.cmdDownload.get(), &f.cmdUpload.get(), &f.cmdAppMode.get()})
        if (b->Visible()) buttons = std::max(buttons, b->Top() + b->Height());
    double bars = f.ScaleHeight();  // the top of the status bars, stacked at the window's bottom
    for (forms::Control* s : std::initializer_list<forms::Control*>{&f.staKrx.get(), &f.staTitle.get()})
        if (s->Visible()) bars -= s->Height();
    constexpr double Margin = 100;
    const double below = buttons + Margin - bars;
    if (buttons <= 0 || below <= 0) return;
    const int value = std::min(f.fsbConfig->Max(), f.fsbConfig->Value() + static_cast<int>(std::ceil(below / step)));
    if (value == f.fsbConfig->Value()) return;
    f.fsbConfig->setValue(value);  // (set from code, the bar raises no Change)
    Arrange_All_Controls();
}

void clscFormProcess::Arrange_All_Controls() {
    frmConfig& f = frmConfig_();
    const float offset = static_cast<float>(f.fsbConfig->Value()) * Scroll_Step();
    Set_STD_Frame_Tops(Offset_STD_Frame_Tops(offset));
    // The page is laid out again over the moved tab strip; the tab stays the same, so the serial
    // line stays where it is (no RF hand-over on a scroll), and the page stays where the user
    // scrolled it.
    ++Arranging;
    Place_Selected_Tab();
    --Arranging;
    // The status bars stay at the window's bottom wherever the page is scrolled: the page moves
    // under them (the span scrolled leaves room below the reading panel for both).
    f.staKrx->setVisible(true);
    f.staTitle->setVisible(true);
}
