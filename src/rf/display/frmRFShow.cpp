// The RF display window: the object itself, its return in front of the configuration window, and
// what its vehicle page (clsRFShow) calls back: the empty page hint and the grid view. The window
// above the status bars shows the part of the grid that fits, and scroll bars reach the rest.
//
// The grid is sized from the screen, not from the window (a maximised window shows it whole), so
// in a smaller window the cells of a large fleet lie past the window's bottom or right edge.
// The cells live on picGrid, which is as large as the cells in use; picGridView clips it to the
// window's free area, and vsbGrid / hsbGrid (in pixels) move picGrid under it.
#include "rf/display/frmRFShow.h"

#include "config/config_window_port.h"
#include "rf/display/clsRFShow.h"
#include "texts/clsLanguageProcess.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

using namespace forms;

frmRFShow::frmRFShow() : Form("frmRFShow") {
    // The timer is the form's own member: it cannot outlive the form it calls.
    kept_wait_.setInterval(Kept_Command_Poll_Ms);
}

frmRFShow::~frmRFShow() {
    if (kept_wait_.isActive()) QApplication::restoreOverrideCursor();
}

void frmRFShow::Bring_Back(int window_state) {
    setWindowState(window_state);
    Config_Window().Hide_If_Loaded();
    Show();
    if (QWidget* w = window()) {
        w->raise();
        w->activateWindow();
    }
}

void frmRFShow::Show_Empty_Page_Hint(bool empty) {
    Label& hint = lblEmptyPage;
    hint.setCaption(LanguageProcess().LanguageID == 1
                        ? QString::fromUtf8("Aucun véhicule pour l'instant : chaque véhicule que le balayage "
                                            "entend vient s'ajouter ici. L'état du balayage est dans la barre du bas.")
                        : QStringLiteral("No vehicle yet: each vehicle the scan hears is added here. The scan's "
                                         "state is in the bar at the bottom."));
    hint.setVisible(empty);
}

// ---- The grid view ----------------------------------------------------------------------------

namespace {

constexpr double Twips_Per_Pixel = 15;
constexpr double Bar_Thickness = 255;  // a scroll bar's width (vertical) or height (horizontal)

bool near(double a, double b) { return std::abs(a - b) < 1; }

void place_control(Control& c, double left, double top, double width, double height) {
    if (!near(c.Left(), left) || !near(c.Top(), top) || !near(c.Width(), width) || !near(c.Height(), height))
        c.Move(left, top, width, height);
}

// Sets the bar's range to 0..max pixels, keeping its value within it.
void set_range(ScrollBar& bar, int max, int page, int step) {
    const int value = std::clamp(bar.Value(), 0, std::max(0, max));
    if (bar.Max() != max) bar.setMax(max);
    if (bar.Value() != value) bar.setValue(value);
    if (bar.LargeChange() != std::max(1, page)) bar.setLargeChange(std::max(1, page));
    if (bar.SmallChange() != std::max(1, step)) bar.setSmallChange(std::max(1, step));
}

}  // namespace

void frmRFShow::Place_Grid_View() {
    if (!picGridView.exists() || WindowState() == vbMinimized) return;
    // The free area: the window's inside above the visible status bars.
    double bottom = ScaleHeight();
    for (int bar = 0; bar < 4; ++bar)
        if (staRFShow.exists(bar) && staRFShow(bar).Visible()) bottom = std::min(bottom, staRFShow(bar).Top());
    const double width = std::max(0.0, ScaleWidth()), height = std::max(0.0, bottom);
    const auto [grid_w, grid_h] = RFShow().Grid_Extent();
    // A bar takes room from the other direction, which may then need its own bar too.
    bool need_v = grid_h > height, need_h = grid_w > width;
    need_v = grid_h > height - (need_h ? Bar_Thickness : 0);
    need_h = grid_w > width - (need_v ? Bar_Thickness : 0);
    const double view_w = std::max(0.0, width - (need_v ? Bar_Thickness : 0));
    const double view_h = std::max(0.0, height - (need_h ? Bar_Thickness : 0));
    place_control(*picGridView, 0, 0, view_w, view_h);
    if (need_v) place_control(*vsbGrid, view_w, 0, Bar_Thickness, view_h);
    if (need_h) place_control(*hsbGrid, 0, view_h, view_w, Bar_Thickness);
    if (vsbGrid->Visible() != need_v) vsbGrid->setVisible(need_v);
    if (hsbGrid->Visible() != need_h) hsbGrid->setVisible(need_h);
    const int cell_w = static_cast<int>(RFShow().Cell_Width / Twips_Per_Pixel);
    const int cell_h = static_cast<int>(RFShow().Cell_Height / Twips_Per_Pixel);
    set_range(*vsbGrid, need_v ? static_cast<int>(std::ceil((grid_h - view_h) / Twips_Per_Pixel)) : 0,
              static_cast<int>(view_h / Twips_Per_Pixel), cell_h);
    set_range(*hsbGrid, need_h ? static_cast<int>(std::ceil((grid_w - view_w) / Twips_Per_Pixel)) : 0,
              static_cast<int>(view_w / Twips_Per_Pixel), cell_w);
    Grid_Scrolled();
}

void frmRFShow::Grid_Scrolled() {
    const auto [grid_w, grid_h] = RFShow().Grid_Extent();
    // picGrid covers the view at least, so that clicks on its background reach it everywhere.
    place_control(*picGrid, -hsbGrid->Value() * Twips_Per_Pixel, -vsbGrid->Value() * Twips_Per_Pixel,
          std::max(grid_w, picGridView->Width()), std::max(grid_h, picGridView->Height()));
}

void frmRFShow::Scroll_To_Cell(int i) {
    if (!lblVeh.exists(i)) return;
    Place_Grid_View();
    const Label& cell = lblVeh(i);
    auto bring = [](ScrollBar& bar, double start, double length, double view) {
        if (!bar.Visible()) return;
        const double shown_from = bar.Value() * Twips_Per_Pixel;
        double from = shown_from;
        if (start < shown_from) from = start;
        else if (start + length > shown_from + view) from = start + length - view;
        const int value = std::clamp(static_cast<int>(std::ceil(from / Twips_Per_Pixel)), 0, bar.Max());
        if (value != bar.Value()) bar.setValue(value);
    };
    bring(*vsbGrid, cell.Top() - RFShow().Origin_Y, cell.Height() + 2 * RFShow().Origin_Y, picGridView->Height());
    bring(*hsbGrid, cell.Left() - RFShow().Origin_X, RFShow().Cell_Width + RFShow().Origin_X, picGridView->Width());
    Grid_Scrolled();
}
