#pragma once
// The RF edition's way back from the charger screen ("Mode priorité") the partner takes: the
// partner panel opened from the charger screen's menu bar, its Full View password typed, OK.
#include "status_poll/user_journey.h"

#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"
#include "server/frmPassword.h"
#include "server/server_settings.h"

#include <QString>
#include <QTest>

namespace partner_journey {

// The entry of the window's menu bar that reads `caption` and that the user can choose now.
inline forms::MenuItem* bar_entry(const QString& caption) {
    for (forms::Control* c : frmConfig_().Controls()) {
        auto* m = dynamic_cast<forms::MenuItem*>(c);
        if (m && !m->parent_item() && m->Caption() == caption && sweep::reachable(*m)) return m;
    }
    return nullptr;
}

inline const QString Partner_Access = QString::fromUtf8("Accès partenaire ...");

// From the charger screen: the partner panel's entry on the menu bar, then Full View with the
// partner password, as the act named `name`.
inline void Full_View(journey::Journey& j, const QString& name) {
    j.wait("the menu bar offers the partner panel", [] { return bar_entry(Partner_Access) != nullptr; }, 1000)
        .act("the partner panel's entry", [] { sweep::click_menu(*bar_entry(Partner_Access)); })
        .wait("the partner panel", [] { return sweep::form_shown("frmPassword") && frmPassword_().fraPWD(3).Visible(); }, 5000)
        .act("the partner password typed, then OK", [] {
            QWidget* w = frmPassword_().txtPassword(3).widget();
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            QTest::keyClicks(w, server_settings::Load().Partner_Password);
            sweep::click(frmPassword_().cmdOK(3));
        }, name);
}

}  // namespace partner_journey
