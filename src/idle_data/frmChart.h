#pragma once
// The idle chart window: a grid of idle times (the idle data window's) as a chart of its own,
// with its own idle mode (one counter or all five) and time unit, kept and drawn by
// clsProcessChart (ProcessChart()). The idle data window shows it through Show_Details while
// its chart is on and its "other page" box is ticked; closing it runs the closing action that
// window gave (it unticks that box).
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "idle_data/idle_types.h"
#include "platform/forms/chart.h"
#include "platform/forms/forms.h"

#include <functional>

class frmChart : public forms::Form {
public:
    frmChart();

    FORM_CONTROL(MenuItem, mnuFile);      // hidden and disabled
    FORM_CONTROL(MenuItem, mnuFileOpen);
    FORM_CONTROL(MenuItem, mnuFileQuit);
    FORM_CONTROL(Frame, fraShowDetails);
    FORM_CONTROL_ARRAY(OptionButton, optIdleMode);  // 0 to 5 ("Tout")
    FORM_CONTROL(Frame, fraTimeUnit);
    FORM_CONTROL_ARRAY(OptionButton, optTimeUnit);  // 0 to 3
    FORM_CONTROL(Frame, fraVehicle);
    FORM_CONTROL(Label, lblFile);
    FORM_CONTROL(Chart, chIdleTime);

    // Takes `settings` as the chart's own, shows the window owned by `owner` while that chart is
    // on (else hides it), and selects the mode and unit, which draws `source()` (the grid to draw
    // from, nullptr while there is none). `on_closed` runs when the window is closed.
    void Show_Details(std::function<forms::Grid*()> source, const Chart_Settings& settings, forms::Form& owner,
                      std::function<void()> on_closed);

    // The window's captions in the current language.
    void Load_Chart_Captions();

    void mnuFileQuit_Click();
    void optIdleMode_Click(int Index);
    void optTimeUnit_Click(int Index);

protected:
    void Form_Design() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    // Places the frames and the chart in the window and draws the chart again.
    void Resize_Chart();
    // The grid the chart draws from (nullptr when there is none).
    forms::Grid* source() const { return source_ ? source_() : nullptr; }
    std::function<forms::Grid*()> source_;
    std::function<void()> on_closed_;
};

frmChart& frmChart_();
