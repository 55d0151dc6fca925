#pragma once
// What a user of the RF edition's wireless tab reads and clicks in the journeys: the RF panel's
// two vehicle lists (an entry picked with the mouse, the entry selected, a vehicle listed), the
// link's labels and a relayed frame told from one sent to the master on the line.
#include "status_poll/user_journey.h"

#include "config/program_records.h"
#include "config_window/rf_panel.h"
#include "platform/forms/forms.h"

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace rfjourney {

inline const RFPanel::Panel_Controls& panel() { return RFPanel::Controls(); }

inline forms::ListControl& key_list() { return dynamic_cast<forms::ListControl&>(*panel().lstVehicles); }
inline forms::ListControl& keyless_list() { return dynamic_cast<forms::ListControl&>(*panel().lstSleepVehicles); }

inline QString selected(forms::ListControl& list) {
    return list.ListIndex() >= 0 ? list.List(list.ListIndex()).trimmed() : QString();
}

inline bool listed(forms::ListControl& list, const QString& vehicle) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i).trimmed() == vehicle) return true;
    return false;
}

// A click on the vehicle's entry in the list.
inline void pick(forms::ListControl& list, const QString& vehicle) {
    auto* view = qobject_cast<QListWidget*>(list.widget());
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < view->count(); ++i) {
        if (view->item(i)->text().trimmed() != vehicle) continue;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(i)).center());
        return;
    }
    ADD_FAILURE() << vehicle.toStdString() << " is not in the list";
}

// The vehicle the panel shows linked ("" when none) and the link's state text.
inline QString linked_vehicle() { return RFPanel::Caption_Of(panel().lblRFConnectVeh).trimmed(); }
inline QString link_state() { return RFPanel::Caption_Of(panel().lblRFConnected).trimmed(); }

// Frames relayed to a vehicle over the radio ("RFTX" and the vehicle's command).
inline QStringList relayed(const QStringList& frames) {
    QStringList out;
    for (const QString& f : frames)
        if (f.startsWith(QLatin1String("RFTX"))) out << f;
    return out;
}
// Relayed frames other than the live readings' ("RFTXDISP?").
inline QStringList relayed_commands(const QStringList& frames) {
    QStringList out;
    for (const QString& f : relayed(frames))
        if (!f.startsWith(QLatin1String("RFTXDISP?"))) out << f;
    return out;
}

// Set commands relayed to a vehicle: what writes into it.
inline QStringList relayed_writes(const QStringList& frames) {
    QStringList out;
    for (const QString& f : relayed(frames))
        if (!f.contains('?')) out << f;
    return out;
}

// The boxes the user saw that showed numbered message `number`.
inline int boxes_of(sweep::Program& p, int number) {
    int n = 0;
    for (const sweep::Box_Seen& b : p.boxes().seen) n += sweep::shows_message(b, number) ? 1 : 0;
    return n;
}

// The vehicle picked in `list` and the panel's Connecter clicked, again while the program turns
// it down (the scan writing its idle files), until the link to it is up and its live readings
// go over the radio.
inline void Link_Vehicle(journey::Journey& j, sweep::Program& p, forms::ListControl& (*list)(), const QString& vehicle) {
    j.act("frames marked", [&p] { p.mark_frames(); })
        .act_until(vehicle + " picked, then Connecter, until the link is up",
                [list, vehicle] {
                    // The scan's new cycle empties the lists: the user waits for the vehicle to be
                    // listed again.
                    if (RF_Vehicle_Link.Connected == vb::True || !listed(list(), vehicle)) return;
                    pick(list(), vehicle);
                    sweep::click(*panel().cmdConnectRF);
                },
                [&p, vehicle] {
                    return RF_Vehicle_Link.Connected == vb::True && linked_vehicle() == vehicle &&
                           !p.frames_since_mark().filter("RFTXDISP?").isEmpty();
                },
                    8000, 40000);
}

}  // namespace rfjourney
