#include "config_window/readings_view.h"

#include "config/program_records.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "config_window/module_status_controls.h"
#include "link/modKestrelOn_status.h"
#include "platform/forms/forms.h"
#include "platform/singleton.h"
#include "shell/modKestrelOn_commands.h"

namespace readings_view {

namespace {

// The window while it is loaded (never loads it).
frmConfig* loaded_window() {
    if (!forms::instance_exists<frmConfig>() || !frmConfig_().is_loaded()) return nullptr;
    return &frmConfig_();
}

bool live_with(bool commands_on) {
    return commands_on && Program_State.Connected != vb::False && modKestrelOn::Live_Readings_Running();
}

// Whether `c` lies inside the reading panel (which greys what it holds).
bool in_reading_panel(const forms::Control& c, const forms::Control& panel) {
    for (const forms::Control* up = c.Container(); up; up = up->Container())
        if (up == &panel) return true;
    return false;
}

}  // namespace

bool Live() { return live_with(::Commands_Enabled != vb::False); }

void Show() { Show(::Commands_Enabled != vb::False); }

void Show(bool commands_on) {
    frmConfig* w = loaded_window();
    if (!w) return;
    const bool live = live_with(commands_on);
    w->fraAllReading->setEnabled(live);
    // The idle times frame, its counters and their reset buttons (inside the panel, but greyed
    // apart by the connection's command): live with the readings, whatever the connection.
    if (Singleton<clscFormProcess>::exists()) cFormProcess().Activate_Idle_Time_Show(vb::B(live));
    // "R.A.Z" zeroes the total time the readings show.
    w->cmdReset->setEnabled(live);
    // The readings shown outside the panel (the elapsed delays of the pages).
    for (const module_status_controls::Reading_Row& r : module_status_controls::Reading_Rows())
        for (int element = r.first; element <= r.last; ++element)
            if (forms::Control* c = module_status_controls::Reading_Control(*w, r.reading, element))
                if (!in_reading_panel(*c, w->fraAllReading)) c->setEnabled(live);
}

void Readings_Ended() {
    frmConfig* w = loaded_window();
    if (!w) return;
    for (const module_status_controls::Lamp_Row& r : module_status_controls::Lamp_Rows())
        for (int element = r.first; element <= r.last; ++element)
            if (forms::Shape* lamp = module_status_controls::Lamp_Control(*w, r.lamp, element))
                modKestrelOn::Set_Status_Lamp(*lamp, 0);
    for (int panel : {4, 5})
        if (panel <= w->staKrx->PanelCount()) w->staKrx->Panels(panel).setText(QString());
    if (w->lblSysError.exists()) w->lblSysError->setCaption(QString());
    Show();
}

}  // namespace readings_view
