#include "idle_data/clsProcessChart.h"

#include "idle_data/clsDataProcess.h"
#include "idle_data/frmChart.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_texts.h"
#include "idle_data/modKestrelOn_chart.h"
#include "platform/singleton.h"

#include <algorithm>

clsProcessChart& ProcessChart() { return Singleton<clsProcessChart>::get(); }
bool ProcessChart_Exists() { return Singleton<clsProcessChart>::exists(); }
void Release_ProcessChart() { Singleton<clsProcessChart>::release(); }

clsProcessChart::clsProcessChart() { Reset_Chart_Settings(); }

void clsProcessChart::Reset_Chart_Settings() { Settings = modKestrelOn::Default_Chart_Settings(); }

void clsProcessChart::Draw() {
    // The chart reads the idle data window's grid; without that window there is nothing to draw.
    if (!forms::instance_exists<frmData>() || !frmData_().is_loaded()) return;
    modKestrelOn::Plot_Idle_Chart(frmChart_().chIdleTime, frmData_().msgIdleData, Settings);
}

void clsProcessChart::Resize_Chart() {
    frmChart& w = frmChart_();
    w.setScaleLeft(0);
    w.setScaleTop(0);
    w.fraShowDetails->Move(200, 200);
    w.fraTimeUnit->Move(200, w.fraShowDetails->Top() + w.fraShowDetails->Height() + 200);
    w.chIdleTime->Move(200, w.fraTimeUnit->Top() + w.fraTimeUnit->Height() + 200);
    // The file frame keeps its place and reaches the window's right margin; its label holds two
    // lines, so that the whole path of the file shows.
    w.fraVehicle->setWidth(std::max(w.fraVehicle->Width(), w.ScaleWidth() - 200 - w.fraVehicle->Left()));
    w.fraVehicle->setHeight(840);
    w.lblFile->Move(120, 300, w.fraVehicle->Width() - 240, 420);
    // A window made very small keeps a chart of at least a few hundred twips.
    w.chIdleTime->setWidth(std::max(600.0, w.ScaleWidth() - 400));
    w.chIdleTime->setHeight(std::max(600.0, w.ScaleHeight() - w.fraTimeUnit->Height() - w.fraShowDetails->Height() - 1000));
    Draw();
}

int16_t clsProcessChart::Setup_Plot_for_Details_Show() {
    frmData& data = frmData_();
    if (data.chkPlotOtherPage->Value() == 0) {
        if (forms::instance_exists<frmChart>() && frmChart_().is_loaded()) frmChart_().Hide();
        return 0;
    }
    Settings = DataProcess().Get_Plot_Settings();
    frmChart& w = frmChart_();
    idle_texts::Load_Chart_Captions(w);
    if (Settings.Chart_Shown)
        w.Show(forms::vbModeless, &data);
    else
        w.Hide();
    w.lblFile->setCaption(Settings.File_Name);
    // Selecting runs each option's Click handler, which draws; an option already selected is
    // clicked again all the same.
    const Chart_Settings s = Settings;
    w.optIdleMode(std::min<int>(s.Shown_Mode, 5)).setValue(vb::True);
    w.optTimeUnit(std::min<int>(s.Time_Unit, 3)).setValue(vb::True);
    return 0;
}

int16_t clsProcessChart::Plotting_Idle_Mode(int16_t index) {
    Settings.Shown_Mode = static_cast<uint8_t>(std::clamp<int>(index, 0, 5));
    if (index < 5) Settings.Idle_Mode = Settings.Shown_Mode;
    Draw();
    return 0;
}

int16_t clsProcessChart::Plotting_Idle_Data_With_Time_Unit(int16_t time_unit) {
    Settings.Time_Unit = static_cast<uint8_t>(std::clamp<int>(time_unit, 0, 3));
    Draw();
    return 0;
}
