// The charger screen ("Mode priorité") left the way the partner leaves it, in every edition,
// with the module connected and without: the whole program against the simulator over a real
// pseudo-terminal, the Tools menu's "Mode priorité" clicked, then in the RF edition the partner
// panel opened from what the charger screen's menu bar offers and its Full View password typed,
// in the quick and standard editions "Affichage complet". Full View gives back the whole
// configuration window at once: its tab strip, its menus, and (connected) its live readings.
#include "status_poll/user_journey.h"
#include "cfg_menus/partner_full_view.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"
#include "shell/modKestrelOn_commands.h"
#include "startup/startup_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using journey::Journey;
using partner_journey::bar_entry;
using partner_journey::Partner_Access;

// The standard screen, whole: the tab strip and the menus of the edition, no charger screen
// entry left on the menu bar.
bool whole_window(bool rf) {
    frmConfig& f = frmConfig_();
    bool menus = f.mnuFile->Visible() && f.mnuTools->Visible() && f.mnuProgramming->Visible() &&
                 f.mnuLanguageSelect->Visible();
    if (rf) menus = menus && f.mnuRFApplicaton->Visible();
    else menus = menus && !f.mnuShowFullVersion->Visible();
    return Program_State.Priority_Mode == vb::False && f.tabConfig->Visible() && menus &&
           bar_entry(Partner_Access) == nullptr;
}

struct Way_Out_Case {
    EditionKind kind;
    bool connected;
};

void PrintTo(const Way_Out_Case& c, std::ostream* os) {
    *os << startup_test::Edition_Name(c.kind) << (c.connected ? " connected" : " disconnected");
}

class PriorityWayOut : public ::testing::TestWithParam<Way_Out_Case> {};

}  // namespace

TEST_P(PriorityWayOut, FullViewBringsBackTheWholeWindow) {
    const Way_Out_Case c = GetParam();
    const bool rf = c.kind == EditionKind::RF;
    sweep::Program p(c.kind);
    ASSERT_TRUE(p.started());
    p.boxes().answer(12, forms::vbCancel);  // Connect: the window's configuration stays
    Journey j;
    if (rf) {
        journey::Open_Configuration(j);
        j.act("the GÉNÉRALE tab (its status poll gives the Tools menu back)", [] { sweep::click_tab(frmConfig_().tabConfig, 1); });
    } else {
        j.act("Connecter (the live readings run inside it)", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); }, "connect");
    }
    j.wait("the Tools menu usable", [] { return sweep::reachable(frmConfig_().mnuPriorityMode.get()); }, 5000)
        .act("Outils > Mode priorité", [] { sweep::click_menu(frmConfig_().mnuPriorityMode.get()); })
        .wait("the charger screen, without the Tools menu",
              [] { return Program_State.Priority_Mode != vb::False && !frmConfig_().mnuTools->Visible() && !frmConfig_().tabConfig->Visible(); },
              5000);
    if (!c.connected)
        j.act("Déconnecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
            .wait("the module disconnected", [] { return Program_State.Connected == vb::False; }, 5000);
    if (rf) {
        partner_journey::Full_View(j, "full view");
    } else {
        j.act("Affichage complet", [] { sweep::click_menu(frmConfig_().mnuShowFullVersion.get()); }, "full view");
    }
    j.wait("the whole configuration window, as soon as Full View has returned",
           [&] { return j.returned("full view") && whole_window(rf) && !sweep::form_shown("frmPassword"); }, 5000);
    if (c.connected)
        j.act("frames marked", [&p] { p.mark_frames(); })
            .wait("the live readings go on", [&p] { return p.frames_since_mark().filter("DISP?").size() >= 17; }, 5000)
            .wait("the module commands usable", [] { return sweep::reachable(frmConfig_().mnuTools.get()) && frmConfig_().cmdUpload->Enabled(); }, 1000);
    if (!rf) journey::Disconnect_And_Wait(j, "connect");
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 60000));
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (b.numbers != QList<int>{12}) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editions, PriorityWayOut,
                         ::testing::Values(Way_Out_Case{EditionKind::RF, true}, Way_Out_Case{EditionKind::RF, false},
                                           Way_Out_Case{EditionKind::Quick, true}, Way_Out_Case{EditionKind::Quick, false},
                                           Way_Out_Case{EditionKind::Standard, true}, Way_Out_Case{EditionKind::Standard, false}),
                         [](const ::testing::TestParamInfo<Way_Out_Case>& i) {
                             return std::string(startup_test::Edition_Name(i.param.kind)) +
                                    (i.param.connected ? "_Connected" : "_Disconnected");
                         });
