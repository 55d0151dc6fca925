// The tab analysis: the frames of the selected tab shown and placed over the tab strip (and the
// auxiliary tab's outputs analysed again), the hand-over of the serial line on a screen change,
// and the panels arranged again when the standard screen scrolls.
#include "config_window/clscFormProcess.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "rf/engine/line_hand_over.h"

#include <QTimer>
#include <algorithm>

// ---- Tab analysis -------------------------------------------------------------------------------
void clscFormProcess::Analyze_Config_Selection() {
    Place_Selected_Tab();
    Hand_Over_Line();
}

void clscFormProcess::Hand_Over_Line(bool start_scan) { line_hand_over::Hand_Over(start_scan); }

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
    return true;
}

void clscFormProcess::Arrange_All_Controls() {
    frmConfig& f = frmConfig_();
    const float offset = static_cast<float>(f.fsbConfig->Value()) * Scroll_Step();
    Set_STD_Frame_Tops(Offset_STD_Frame_Tops(offset));
    // The page is laid out again over the moved tab strip; the tab stays the same, so the serial
    // line stays where it is (no RF hand-over on a scroll).
    Place_Selected_Tab();
    // The status bars stay at the window's bottom wherever the page is scrolled: the page moves
    // under them (the span scrolled leaves room below the reading panel for both).
    f.staKrx->setVisible(true);
    f.staTitle->setVisible(true);
}
