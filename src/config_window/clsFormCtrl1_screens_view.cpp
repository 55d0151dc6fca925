// clsFormCtrl1: the full and the compact view of the standard screen, and the help panel that
// the compact view shows beside the general, idle and start pages.
#include "config_window/clsFormCtrl1.h"
#include "config_window/clsFormCtrl1_make.h"

#include "config/modKRXCHRInfo.h"
#include "config_window/frmConfig.h"
#include "config_window/modFormCtrl1.h"
#include "shell/clsTools.h"

#include <algorithm>
#include <cmath>

using namespace forms;
using namespace formctrl1;

namespace {

// The view switch enters through Setup_Controls_KRXCHR, which sets a few extra controls, passes
// the same flag to the relay page and the start page, and then records the view in Compact_Shown.
// Each page method both hides or shows frames and repositions those that share space, so it can be
// run again in either direction. The help panel is filled separately: Show_Controls_Info sizes the
// columns first, because Caption_Line_Count divides by their widths to find the row heights, and
// then stacks the rows downwards.
constexpr int Panel_Rows = 6;


}  // namespace

// Values other than vb::False count as compact, here and in the two page methods.
void clsFormCtrl1::Setup_Controls_KRXCHR(vb::Integer compact) {
    frmConfig& f = *form_;
    const bool is_compact = compact != vb::False;
    // The box stays hidden in both views; only its container differs, none in the compact view and
    // fraGenConfig in the full one.
    chkAcquiMode->setVisible(false);
    chkKeylessUseTime->setVisible(!is_compact);
    cmdShowKlessStopInput->setVisible(!is_compact);
    cmdAntivolAdvanced->setVisible(!is_compact);
    if (is_compact) {
        chkAcquiMode->setContainer(nullptr);
    } else {
        chkAcquiMode->setContainer(&f.fraGenConfig.get());
        Tools().PlaceVertical(*f.lblWireColorTitle, *chkAcquiMode, 250);
    }
    Arrange_Relay_Page_View(compact);
    Arrange_Start_Page_View(compact);
    // Written last, so while the two page methods run it still holds the view shown before.
    Compact_Shown = vb::B(is_compact);
}

// The idle frame takes one of two stored rectangles, and the page height then follows the lowest
// frame that remains in that view.
void clsFormCtrl1::Arrange_Relay_Page_View(vb::Integer compact) {
    frmConfig& f = *form_;
    const bool is_compact = compact != vb::False;
    if (is_compact) {
        modFormCtrl1::Set_Control_Rect(*f.fraTempC, Compact_Idle_Rect);
        // The page ends under the digital inputs, or under the fast-idle inputs while they show
        // below them.
        const bool fast_idle = fraFIDInputs && fraFIDInputs->Visible();
        // fraFIDInputs may be null, which counts as not showing. Its current visibility is read
        // once here, so showing or hiding it later does not change the page height until this
        // method runs again.
        f.fraAllConfig->setHeight(bottom(fast_idle ? *fraFIDInputs : *f.fraInputPos) + 150);
    } else {
        modFormCtrl1::Set_Control_Rect(*f.fraTempC, Full_Idle_Rect);
        f.fraAllConfig->setHeight(bottom(*f.fraPulse) + 150);
    }
    Setup_IdleTemp_Controls(vb::B(is_compact));
    for (Control* c : std::initializer_list<Control*>{fraNonRPMInput, &f.fraANInputs.get(), &f.fraCombinInputs(0),
                                                      &f.fraCombinInputs(1), &f.fraPulse.get()})
        c->setVisible(!is_compact);
}

// The running time frame lives in fraStartConditions in the compact view and directly in
// fraStartConfig in the full view, so each branch has to undo what the other did.
void clsFormCtrl1::Arrange_Start_Page_View(vb::Integer compact) {
    frmConfig& f = *form_;
    const bool is_compact = compact != vb::False;
    for (Control* c : std::initializer_list<Control*>{&f.fraStartOutput2.get(), &f.fraStartDuration.get(),
                                                      &f.fraStarterNO.get(), &f.fraCompIGN.get(),
                                                      &f.fraMotorRotation.get(), fraStartInput, fraStartVolt2,
                                                      &f.chk2ndDelayEnable.get()})
        c->setVisible(!is_compact);
    // The help panel has the opposite visibility to the frames above, as it uses the room they
    // give up.
    fraControlsInfo->setVisible(is_compact);
    Frame& charging = f.fraChargingDelay;
    if (is_compact) {
        // The running time takes the place of the hidden second battery frame.
        charging.setContainer(&f.fraStartConditions.get());
        // The rectangle is set after the container, since a control's position counts from the
        // container it is in.
        modFormCtrl1::Set_Control_Rect(charging, Compact_Start_Rect);
        // fraAntiStart moves to the corner that the hidden fraStartOutput2 holds in the full view.
        f.fraAntiStart->Move(150, 300);
        Tools().PlaceVertical(*f.fraAntiStart, *f.fraStartConditions, 50);
        f.fraStartConfig->setHeight(bottom(*f.fraStartConditions) + 150);
    } else {
        charging.setContainer(&f.fraStartConfig.get());
        modFormCtrl1::Set_Control_Rect(charging, Full_Start_Rect);
        // Each placement below refers to a frame placed just before it, so the chain has to start
        // from this fixed corner and keep its order. The last step also replaces the top that the
        // rectangle gave the running time frame.
        f.fraStartOutput2->Move(150, 300);
        Tools().PlaceHorizontal(*f.fraStartOutput2, *f.fraAntiStart, 150);
        Tools().PlaceHorizontal(*f.fraAntiStart, *f.fraStarterNO, 150);
        Tools().PlaceVertical(*f.fraStartOutput2, *f.fraStartConditions, 50);
        Tools().PlaceVertical(*f.fraStartConditions, *f.fraStartDuration, 50);
        Tools().PlaceVertical(*f.fraStartDuration, charging, 50);
        // fraStartInput is not moved here; the height relies on the place it already has under the
        // running time frame.
        f.fraStartConfig->setHeight(bottom(*fraStartInput) + 150);
    }
}

// ---- Help panel ---------------------------------------------------------------------------------

void clsFormCtrl1::Show_Controls_Info(const Description_Table& table, float width) {
    if (table.Count == 0) return;
    Size_Controls_Info(width);
    // Six rows: a longer table shows its first six entries.
    const int count = std::min<int>(table.Count, Panel_Rows);
    for (int r = 0; r < count; ++r) {
        Label& header = *lblControlsHeader[r];
        Label& info = *lblControlsInfo[r];
        const Parameter_Description& item = table.Items[r];
        header.setCaption(item.Name);
        info.setCaption(item.Description);
        header.setVisible(true);
        info.setVisible(true);
        const int lines = std::max(Caption_Line_Count(info, item.Description), Caption_Line_Count(header, item.Name));
        // Both cells take the height of the longer one, at 212.5 twips a line: a one-line name
        // beside a two-line description gives 425.
        const auto height = static_cast<float>(250 * (0.85 * lines));
        header.setHeight(height);
        info.setHeight(height);
        // Row 0 keeps its own position and anchors the rest; each later row starts 50 below the
        // row before, whose height is already set.
        if (r > 0) {
            Tools().PlaceObj(header, static_cast<float>(lblControlsHeader[r - 1]->Left()),
                             bottom(*lblControlsInfo[r - 1]) + 50);
            Tools().PlaceHorizontal(header, info, 50);
        }
    }
    for (int r = count; r < Panel_Rows; ++r) {
        lblControlsHeader[r]->setVisible(false);
        lblControlsInfo[r]->setVisible(false);
    }
    fraControlsInfo->setHeight(bottom(*lblControlsInfo[count - 1]) + 100);
}

void clsFormCtrl1::Size_Controls_Info(float width) {
    fraControlsInfo->setWidth(std::max(0.0f, width));
    // Below 2050 twips no room is left for the text column: it is then 0 wide.
    for (int i = 0; i < Panel_Rows; ++i)
        lblControlsInfo[i]->setWidth(std::max(0.0, width - 400 - 50 - lblControlsHeader[i]->Width()));
}

// Estimates the lines from text width over label width, without regard to word breaks. A width of
// 2500 in a label of 1000 gives 3 lines; empty text gives 0.
vb::Integer clsFormCtrl1::Caption_Line_Count(const Control& label, const QString& text) {
    const float w = static_cast<float>(label.Width());
    const float t = Caption_Text_Width(text);
    if (t <= 0) return 0;
    if (w <= 0) return 1;  // a label without width still gets its one line
    const auto n = static_cast<vb::Integer>(std::floor(t / w) + 1);
    const long tw = vb::CLng(t);
    const long ww = vb::CLng(w);
    // An exact multiple fills its last line completely, so the extra line is taken back: 3000 in
    // 1000 gives 4 above and 3 here. The test uses whole numbers, so small fractions do not hide a
    // multiple.
    if (ww != 0 && tw % ww == 0) return static_cast<vb::Integer>(n - 1);
    return n;
}
