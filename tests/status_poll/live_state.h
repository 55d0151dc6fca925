#pragma once
// What the configuration window shows of the module's readings, as the user sees it: whether
// the reading panel ("Lecture"), its idle times frame ("Temps Ralenti") with their reset
// buttons, the total time's reset button ("R.A.Z") and the readings shown outside the panel are
// usable (not greyed), whether every status lamp (the header's "Signal d'arrêt" among them) is
// grey, and the status bar's module state ("Étape") and total time ("Temps total") with the
// system error text. Live, the readings are shown as such; not live, they are greyed, and once
// the readings have ended, cleared.
#include "config_window/frmConfig.h"
#include "config_window/module_status_controls.h"
#include "platform/forms/forms.h"

#include <QString>
#include <QStringList>

namespace live_state {

struct Shown {
    bool panel = false, idle_frame = false, idle_resets = false, total_reset = false, outside = false;
    bool lamps_grey = true;
    QString step, total, sys_error;
};

inline bool inside(const forms::Control& c, const forms::Control& frame) {
    for (const forms::Control* up = c.Container(); up; up = up->Container())
        if (up == &frame) return true;
    return false;
}

inline Shown Now() {
    frmConfig& f = frmConfig_();
    Shown s;
    s.panel = f.fraAllReading->Enabled();
    s.idle_frame = f.fraIdlTime->Enabled();
    s.idle_resets = f.cmdResetAll->Enabled();
    for (int i = 0; i <= 5; ++i) s.idle_resets = s.idle_resets && f.cmdResetIdl(i).Enabled();
    s.total_reset = f.cmdReset->Enabled();
    // The readings outside the panel: usable when all of them are.
    s.outside = true;
    int outside = 0;
    for (const module_status_controls::Reading_Row& r : module_status_controls::Reading_Rows())
        for (int e = r.first; e <= r.last; ++e)
            if (forms::Control* c = module_status_controls::Reading_Control(f, r.reading, e); c && !inside(*c, f.fraAllReading.get())) {
                ++outside;
                s.outside = s.outside && c->Enabled();
            }
    if (outside == 0) s.outside = false;
    for (const module_status_controls::Lamp_Row& r : module_status_controls::Lamp_Rows())
        for (int e = r.first; e <= r.last; ++e)
            if (forms::Shape* lamp = module_status_controls::Lamp_Control(f, r.lamp, e))
                s.lamps_grey = s.lamps_grey && lamp->FillColor() == forms::RGB(192, 192, 192);
    s.step = f.staKrx->Panels(4).Text();
    s.total = f.staKrx->Panels(5).Text();
    s.sys_error = f.lblSysError->Caption();
    return s;
}

// What differs from readings shown live ("" when they are): everything usable, the module's
// state and total time shown.
inline QString Not_Live_Because(const Shown& s) {
    QStringList out;
    if (!s.panel) out << "the reading panel greyed";
    if (!s.idle_frame) out << "the idle times frame greyed";
    if (!s.idle_resets) out << "the idle time resets greyed";
    if (!s.total_reset) out << "R.A.Z greyed";
    if (!s.outside) out << "the readings outside the panel greyed";
    if (s.step.isEmpty()) out << "no module state";
    if (s.total.isEmpty()) out << "no total time";
    return out.join(", ");
}

// What of it still looks live when nobody reads ("" when nothing does); `ended`: the readings
// have ended, so what they showed is cleared too.
inline QString Live_Looking(const Shown& s, bool ended) {
    QStringList out;
    if (s.panel) out << "the reading panel usable";
    if (s.idle_frame) out << "the idle times frame usable";
    if (s.idle_resets) out << "idle time resets usable";
    if (s.total_reset) out << "R.A.Z usable";
    if (s.outside) out << "the readings outside the panel usable";
    if (ended) {
        if (!s.lamps_grey) out << "a lamp lit";
        if (!s.step.isEmpty()) out << "module state \"" + s.step + "\"";
        if (!s.total.isEmpty()) out << "total time \"" + s.total + "\"";
        if (!s.sys_error.isEmpty()) out << "system error \"" + s.sys_error + "\"";
    }
    return out.join(", ");
}

}  // namespace live_state
