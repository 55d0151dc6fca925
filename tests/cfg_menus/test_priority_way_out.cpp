// The RF edition's charger screen ("Mode priorité") left the way the partner leaves it: the
// whole program against the simulated RF master over a real pseudo-terminal, the Tools menu's
// "Mode priorité" clicked, the module disconnected, then the partner panel opened from what the
// charger screen's menu bar offers and its Full View password typed.
#include "status_poll/user_journey.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using journey::Journey;

// The entry of the window's menu bar that reads `caption` and that the user can choose now.
forms::MenuItem* bar_entry(const QString& caption) {
    for (forms::Control* c : frmConfig_().Controls()) {
        auto* m = dynamic_cast<forms::MenuItem*>(c);
        if (m && !m->parent_item() && m->Caption() == caption && sweep::reachable(*m)) return m;
    }
    return nullptr;
}

const QString Partner_Access = QString::fromUtf8("Accès partenaire ...");

}  // namespace

TEST(PriorityWayOut, TheChargerScreenOffersThePartnerPanelWithoutAModule) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    Journey j;
    journey::Open_Configuration(j);
    j.act("the GÉNÉRALE tab (its status poll gives the Tools menu back)", [] { sweep::click_tab(frmConfig_().tabConfig, 1); })
        .wait("the Tools menu usable", [] { return sweep::reachable(frmConfig_().mnuPriorityMode.get()); }, 5000)
        .act("Outils > Mode priorité", [] { sweep::click_menu(frmConfig_().mnuPriorityMode.get()); })
        .wait("the charger screen, without the Tools menu",
              [] { return Program_State.Priority_Mode != vb::False && !frmConfig_().mnuTools->Visible() && !frmConfig_().tabConfig->Visible(); },
              5000)
        .act("Déconnecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
        .wait("the module disconnected", [] { return Program_State.Connected == vb::False; }, 5000)
        .wait("the menu bar offers the partner panel", [] { return bar_entry(Partner_Access) != nullptr; }, 1000)
        .act("the partner panel's entry", [] { sweep::click_menu(*bar_entry(Partner_Access)); })
        .wait("the partner panel", [] { return sweep::form_shown("frmPassword") && frmPassword_().fraPWD(3).Visible(); }, 5000)
        .act("the partner password typed, then OK", [] {
            QWidget* w = frmPassword_().txtPassword(3).widget();
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            QTest::keyClicks(w, "quintel");
            sweep::click(frmPassword_().cmdOK(3));
        })
        .wait("the standard screen with its Tools menu and tabs",
              [] {
                  return Program_State.Priority_Mode == vb::False && !sweep::form_shown("frmPassword") &&
                         frmConfig_().mnuTools->Visible() && frmConfig_().tabConfig->Visible() &&
                         bar_entry(Partner_Access) == nullptr;
              }, 5000);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 60000));
    for (const sweep::Box_Seen& b : p.boxes().seen) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}
