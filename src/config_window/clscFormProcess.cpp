// The window logic's object: its state as the window starts (the option frames' owners, the
// climate rows, the scroll origin of the standard screen) and the small switches that other
// parts of the window call (the idle time panel, the second delay row).
#include "config_window/clscFormProcess.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/modCommunication.h"
#include "platform/singleton.h"
#include "config_window/rf_panel.h"
#include "shell/modKestrelOn_startup.h"

// One shared object holds the window logic's state, reached through cFormProcess() and dropped by
// Release_cFormProcess(). Its constructor sets the start values first and then the scroll origin,
// and both steps leave the window alone when no frmConfig exists yet. The other methods make no
// such check and work directly on the window's controls, so they need it to be there.
// Lift_To_Page_Top relies on Page_Top for the height that a page's column should start at.
clscFormProcess& cFormProcess() { return Singleton<clscFormProcess>::get(); }
void Release_cFormProcess() { Singleton<clscFormProcess>::release(); }

// The top that the three general page frames, with 300 for gaps, would have if centred on the tab
// strip. With the strip at 100 and 9000 high, and 8000 for the full column, this is 100 + 500 =
// 600.
double clscFormProcess::Page_Top() const {
    frmConfig& f = frmConfig_();
    const double full_column = f.fraNSerie->Height() + f.fraGenConfig->Height() + f.fraInpPolar->Height() + 300;
    return f.tabConfig->Top() + (f.tabConfig->Height() - full_column) / 2;
}

// The first control decides the distance and the rest move by the same amount, so their spacing is
// kept. The list must hold at least one control, as its first entry is read unchecked.
void clscFormProcess::Lift_To_Page_Top(std::initializer_list<forms::Control*> column) {
    // A column much shorter than the page, centred on the strip, leaves an empty band above it.
    const double lift = (*column.begin())->Top() - Page_Top();
    // Columns are only moved up: one starting at 1500 with a page top of 600 rises by 900, and a
    // second call then finds 0 and does nothing.
    if (lift <= 0) return;
    for (forms::Control* m : column) m->setTop(m->Top() - lift);
}

void clscFormProcess::Activate_Idle_Time_Show(vb::Integer enabled) {
    frmConfig& f = frmConfig_();
    const bool on = enabled != vb::False;
    f.fraIdlTime->setEnabled(on);
    for (int i = 0; i <= 5; ++i) {
        f.lblIdleTotalTime(i).setEnabled(on);
        f.lblIdlTime(i).setEnabled(on);
        f.cmdResetIdl(i).setEnabled(on);
    }
    f.cmdResetAll->setEnabled(on);
}

// Changes visibility only; the two boxes keep their contents while hidden.
void clscFormProcess::check_Enabling_Second_Delay(vb::Integer show) {
    frmConfig& f = frmConfig_();
    const bool v = show != vb::False;
    f.lblTimeSeparate->setVisible(v);
    f.lbl2ndDelayUnit->setVisible(v);
    f.txtDIPSW(2).setVisible(v);
    f.txtDIPSW(3).setVisible(v);
}

clscFormProcess::clscFormProcess() {
    Init_Form_Process_State();
    Init_Scroll_Origin();
}

void clscFormProcess::Init_Form_Process_State() {
    curTabConfig = 1;
    lastTabConfig = 0;
    PO_Frame_Output = Alarm_Frame_Output = LED_Frame_Output = Climate_Frame_Output = 4;
    FID_Frame_Output = STP_Frame_Output = Keyless_Frame_Output = Timer_Frame_Output = 4;
    Pulse_Input_Frame_Output = Pulse_IGN_Frame_Output = 4;
    Ext_Keyless_Frame_Output = Ext_Boost_Frame_Output = 2;
    Last_Output_Function.fill(22);
    Climate_Heat_Mode = 3;
    Climate_Key_Dependence = 1;
    // Each climate condition row: its mode box enabled, the rest of the row disabled.
    if (forms::instance_exists<frmConfig>())
        for (int row = 0; row <= 3; ++row) Enable_Climate_Row(static_cast<vb::Integer>(row), vb::False);
    rfScanRunning = vb::False;
    App_Panel_Mode = vb::False;
}

// Records the tops as they stand at the call, so frames moved by scrolling would be stored in
// their moved places as the origin.
void clscFormProcess::Update_STD_Scroll_Origin() {
    frmConfig& f = frmConfig_();
    Scroll_Window_Height = static_cast<float>(f.Height());
    // The content ends 1500 below the reading panel: a panel at 6000 with height 3000 gives 10500.
    Scroll_Content_Bottom = static_cast<float>(f.fraAllReading->Height() + f.fraAllReading->Top() + 1500);
    STD_Scroll_Origin = Get_STD_Frame_Tops();
}

void clscFormProcess::Init_Scroll_Origin() {
    if (!forms::instance_exists<frmConfig>()) return;
    Update_STD_Scroll_Origin();
    // Has to follow the update, which sets this field from the reading panel. Both scroll heights
    // now equal the window height, so at the start no content reaches below the window.
    Scroll_Content_Bottom = static_cast<float>(frmConfig_().Height());
}

// Rows outside 0 to 3, or without a mode box, are left untouched. The mode box is enabled whatever
// the flag says, so a disabled row can still be switched on.
void clscFormProcess::Enable_Climate_Row(vb::Integer row, vb::Boolean enabled) {
    if (row < 0 || row > 3) return;
    frmConfig& f = frmConfig_();
    if (!f.chkClimMode.exists(row)) return;
    const bool v = enabled != vb::False;
    f.chkClimMode(row).setEnabled(true);
    // Generic because the arrays hold different control types; an array without this row is passed
    // over.
    auto set = [&](auto& array) {
        if (array.exists(row)) array(row).setEnabled(v);
    };
    set(f.chkClimTriggerOn);
    set(f.txtClimSetDelay);
    set(f.txtClimActiDelay);
    set(f.txtClimDeactiDelay);
    set(f.chkImmediatOff);
}

clscFormProcess::STD_Frame_Tops clscFormProcess::Get_STD_Frame_Tops() const {
    frmConfig& f = frmConfig_();
    // The values fill the struct by position, so their order must match the order of its fields.
    return {static_cast<float>(f.fraInfo->Top()), static_cast<float>(f.fraSystemError->Top()),
            static_cast<float>(f.fraVersion->Top()), static_cast<float>(f.tabConfig->Top()),
            static_cast<float>(f.fraAllReading->Top())};
}
