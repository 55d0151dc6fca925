// "Déconnecter" on the RF edition's charger screen, then the partner panel's Full View, as the
// user does it: the whole program against the simulated RF master and fleet over a real
// pseudo-terminal, the charger screen reached from SANS FIL or from GÉNÉRALE, the disconnection
// clicked at once or once the live readings run. The standard screen comes back saying what the
// link is, "Déconnecté" on the status bar and "Connecter" offered, and stays so when the RF
// display's watchdog looks at the link a minute on (it reconnects only a link the program lost,
// never one the user closed); nothing goes out. Connecter then reaches the module again, and the
// page's live readings go on.
#include "status_poll/user_journey.h"
#include "cfg_menus/partner_full_view.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"
#include "rf/display/frmRFShow.h"
#include "texts/clsLanguageProcess.h"

#include <gtest/gtest.h>

namespace {

using journey::Journey;

struct Disconnect_Case {
    const char* name;
    int from_tab;        // the tab the charger screen is reached from
    bool after_polling;  // Déconnecter once the charger screen's readings run, else at once
};

void PrintTo(const Disconnect_Case& c, std::ostream* os) { *os << c.name; }

class ChargerDisconnect : public ::testing::TestWithParam<Disconnect_Case> {};

QString link_panel() { return frmConfig_().staKrx->Panels(1).Text(); }

}  // namespace

TEST_P(ChargerDisconnect, FullViewBringsTheWindowBackDisconnected) {
    const Disconnect_Case c = GetParam();
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    p.boxes().answer(12, forms::vbCancel);  // Connecter: the window's configuration stays
    Journey j;
    journey::Open_Configuration(j);
    if (c.from_tab != 6) j.act("the GÉNÉRALE tab", [tab = c.from_tab] { sweep::click_tab(frmConfig_().tabConfig, tab); });
    j.wait("the Tools menu usable", [] { return sweep::reachable(frmConfig_().mnuPriorityMode.get()); }, 30000)
        .act("Outils > Mode priorité", [] { sweep::click_menu(frmConfig_().mnuPriorityMode.get()); })
        .wait("the charger screen", [] { return Program_State.Priority_Mode != vb::False && !frmConfig_().tabConfig->Visible(); }, 5000);
    if (c.after_polling)
        j.act("frames marked", [&p] { p.mark_frames(); })
            .wait("its live readings", [&p] { return p.frames_since_mark().filter("DISP?").size() >= 3; }, 10000);
    j.act("Déconnecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
        .wait("the module disconnected", [] { return Program_State.Connected == vb::False; }, 5000);
    partner_journey::Full_View(j, "full view");
    j.wait("the standard screen", [&j] { return j.returned("full view") && frmConfig_().tabConfig->Visible(); }, 10000)
        .act("frames marked; a minute on, the RF display's watchdog looks at the link", [&p] {
            p.mark_frames();
            frmRFShow_().tmrMonitoring_Timer();
        })
        .pause(1500)
        .wait("it says the link is closed, and nothing went out",
              [&p] {
                  return Program_State.Connected == vb::False && link_panel() == LanguageProcess().DisconnectString &&
                         frmConfig_().mnuConnect->Caption() == QStringLiteral("Connecter") && p.frames_since_mark().isEmpty();
              },
              2000)
        .act("Connecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
        .wait("connected again, its live readings going", [&p] {
            return Program_State.Connected != vb::False && link_panel() == LanguageProcess().ConnectString &&
                   p.frames_since_mark().filter("DISP?").size() >= 17;
        }, 20000);
    const bool ran = j.run(journey::Quit_RF_Program, 90000);
    EXPECT_TRUE(ran) << "connected " << Program_State.Connected << ", link panel \"" << link_panel().toStdString()
                     << "\", frames: " << p.frames_since_mark().mid(0, 20).join(' ').toStdString();
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!sweep::shows_message(b, 12) && !b.numbers.contains(111)) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, ChargerDisconnect,
                         ::testing::Values(Disconnect_Case{"FromTheWirelessTabWhilePolling", 6, true},
                                           Disconnect_Case{"FromGeneralAtOnce", 1, false}),
                         [](const ::testing::TestParamInfo<Disconnect_Case>& i) { return std::string(i.param.name); });
