// The idle data window's chart.
#include "idle_data/clsDataProcess.h"

#include "idle_data/frmData.h"
#include "idle_data/modKestrelOn_chart.h"
#include "shell/modErrInfo.h"

#include <algorithm>

int16_t clsDataProcess::Plot_Idle_Data() {
    frmData& w = *Idle_Form;
    Message_Status.Code = 0;
    const bool ticked = w.chkPlotChart->Value() == 1;
    // Row 0 is the header, so a next free row of 1 means that no reading is loaded.
    if (ticked && Next_Free_Row <= 1) {
        // Unticking runs this again for the unticked box: the chart is cleared and the table
        // layout restored there.
        w.chkPlotChart->setValue(0);
        return 9;
    }
    try {
        if (ticked) {
            // The next free row is one past the last reading: 13 gives 12 rows to plot.
            Plot_State.Row_Count = static_cast<int16_t>(Next_Free_Row - 1);
            modKestrelOn::Plot_Idle_Chart(w.chIdleTime, w.msgIdleData, Plot_State);
        } else {
            modKestrelOn::Clear_Chart_Data(w.chIdleTime, Plot_State);
        }
    } catch (const vb::VbError&) {
        // The fill stops; the layout below still follows the box.
    }
    Arrange_Chart_Layout(ticked ? 1 : 0);
    // This flag follows the box even when the fill threw, and it decides whether a later change of
    // mode or time unit redraws the chart.
    Plot_State.Chart_Shown = ticked;
    return static_cast<int16_t>(Message_Status.Code);
}

int16_t clsDataProcess::Update_Show_Detais_Idle_Time(int16_t idle_mode) {
    frmData& w = *Idle_Form;
    // The clamp comes before the narrowing, so -1 becomes 0 instead of wrapping to 255. Idle_Mode
    // keeps the single mode chosen, while Shown_Mode is 5 as long as the box for all modes is
    // ticked.
    Plot_State.Idle_Mode = static_cast<uint8_t>(std::clamp<int>(idle_mode, 0, 4));
    Plot_State.Shown_Mode = w.chkPlotAll->Value() == 1 ? 5 : Plot_State.Idle_Mode;
    if (Plot_State.Chart_Shown) modKestrelOn::Plot_Idle_Chart(w.chIdleTime, w.msgIdleData, Plot_State);
    return 0;
}

int16_t clsDataProcess::Plot_All_Idle_Times() {
    frmData& w = *Idle_Form;
    Message_Status.Code = 0;
    // Idle_Mode is left alone here, so unticking goes back to it: with mode 3 chosen, ticking
    // shows 5 and unticking shows 3 again.
    Plot_State.Shown_Mode = w.chkPlotAll->Value() == 1 ? 5 : Plot_State.Idle_Mode;
    modKestrelOn::Plot_Idle_Chart(w.chIdleTime, w.msgIdleData, Plot_State);
    return static_cast<int16_t>(Message_Status.Code);
}

int16_t clsDataProcess::Update_Plot_Time_Unit(int16_t time_unit) {
    frmData& w = *Idle_Form;
    Plot_State.Time_Unit = static_cast<uint8_t>(std::clamp<int>(time_unit, 0, 3));
    if (Plot_State.Chart_Shown) modKestrelOn::Plot_Idle_Chart(w.chIdleTime, w.msgIdleData, Plot_State);
    return 0;
}
