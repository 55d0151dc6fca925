// The whole record through the window: collected from the five tabs, shown on them with the
// display rules of the shown record and, in priority mode, the partner charger screen built again.
#include "config_window/clsCollectProcess.h"

#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "platform/forms/forms.h"
#include "platform/singleton.h"

Config_Record clsCollectProcess::Collect_Configuration() {
    if (!Window_Ready()) return shown_;
    Config_Record r{};
    r.General = Collect_General_Block();
    Collect_Idle_Block();
    r.Idle = Collect_All_Relays_Idle_Config();
    r.Auxiliary = Collect_Auxiliary_Block();
    r.Start = Collect_Start_Block();
    r.Multiplex = Collect_Multiplex_Block();
    return r;
}

void clsCollectProcess::Show_Configuration(const Config_Record& record) {
    shown_ = record;
    if (!Window_Ready()) return;
    {
        Show_Guard guard(*this);
        Show_General_Block(record.General);
        Show_All_Relays_Idle_Config(record.Idle);
        Show_Start_Block(record.Start);
        Show_Auxiliary_Block(record.Auxiliary);
        Show_Multiplex_Block(record.Multiplex);
        cFormProcess().Hiding_Auxiliary_Options_Frames();
    }
    Run_Display_Rules();
    // In priority mode the partner charger screen is built again over the shown values (the
    // show hid the outputs' option frames, the partner climate frame among them).
    if (Program_State.Priority_Mode != vb::False && Singleton<clsFormCtrl1>::exists())
        FormCtrl1().Show_Valdrin_Config_Charger();
}

// The display rules of the shown record, once, after every value is in place: they enable and
// disable controls and change no value.
void clsCollectProcess::Run_Display_Rules() {
    if (!Singleton<clsFormCtrl1>::exists()) return;
    clsFormCtrl1& c = FormCtrl1();
    if (!c.chkAntivolNoInput) return;
    c.Enabling_Selection_Devices();
    if (c.chkAntvResetIdle) c.chkAntvResetIdle->setEnabled(c.chkAntivolNoInput->Value() == 1);
}
