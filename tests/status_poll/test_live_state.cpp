// The readings shown live exactly while the live readings run, as a user meets them: the whole
// program against the simulator over a real pseudo-terminal, driven through its windows with
// real clicks. While the readings run the reading panel, its idle times and their resets, the
// total time's reset "R.A.Z" and the readings outside the panel are usable and the status bar
// shows the module's state and total time; while nobody reads them (the wireless tab, the link
// closed, the download question after Connecter) they are greyed, and once the readings have
// ended the lamps (the header's "Signal d'arrêt" among them) are grey and the status fields
// empty, also after a language change. (The radio link to a vehicle: tests/rf_journeys.)
#include "live_state.h"
#include "user_journey.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/modKestrelOn_status.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using journey::Journey;

// The moments at which the window did not show what it should, and what it showed.
struct Findings {
    std::vector<std::pair<QString, QString>> wrong;
    void live(const QString& when) {
        const QString why = live_state::Not_Live_Because(live_state::Now());
        if (!why.isEmpty()) wrong.emplace_back(when, "not live: " + why);
    }
    void not_live(const QString& when, bool ended) {
        const QString what = live_state::Live_Looking(live_state::Now(), ended);
        if (!what.isEmpty()) wrong.emplace_back(when, "looks live: " + what);
    }
    void report() const {
        for (const auto& [when, what] : wrong) ADD_FAILURE() << when.toStdString() << ": " << what.toStdString();
    }
};

bool shown_live() { return live_state::Not_Live_Because(live_state::Now()).isEmpty(); }
bool readings_ended() { return !modKestrelOn::Live_Readings_Running(); }

}  // namespace

TEST(LiveState, RFEditionShowsTheReadingsLiveExactlyWhileTheyRun) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    Findings seen;
    int twelve = 0;
    p.boxes().answer(12, forms::vbCancel);
    p.boxes().on_box = [&](const sweep::Box_Seen& b) {
        if (!sweep::shows_message(b, 12)) return;
        ++twelve;
        seen.not_live("message 12 up after Connecter on SANS FIL", true);
    };
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab", [] { return frmConfig_().tabConfig->SelectedIndex() == 6; }, 5000)
        .act("looked at", [&] { seen.not_live("SANS FIL, nothing read yet", true); })
        .act("the GÉNÉRALE tab", [] { sweep::click_tab(frmConfig_().tabConfig, 1); })
        .wait("its readings shown live", shown_live, 10000)
        .act("SANS FIL", [] { sweep::click_tab(frmConfig_().tabConfig, 6); })
        .wait("the readings ended", readings_ended, 5000)
        .act("looked at", [&] { seen.not_live("SANS FIL after GÉNÉRALE", true); })
        .act("Déconnecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
        .wait("the link closed", [] { return Program_State.Connected == vb::False; }, 5000)
        .act("looked at", [&] { seen.not_live("the link closed on SANS FIL", true); })
        .act("Connecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
        .wait("message 12 asked and answered", [&] { return twelve == 1 && Program_State.Connected != vb::False; }, 10000)
        .act("looked at", [&] { seen.not_live("SANS FIL after Connecter", true); })
        .act("the GÉNÉRALE tab", [] { sweep::click_tab(frmConfig_().tabConfig, 1); })
        .wait("its readings shown live", shown_live, 10000)
        .act("Déconnecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
        .wait("the link closed, the readings ended", [] { return Program_State.Connected == vb::False && readings_ended(); }, 5000)
        .act("looked at", [&] { seen.not_live("GÉNÉRALE after Déconnecter", true); })
        .act("Language > English", [] { sweep::click_menu(frmConfig_().mnuLangue(0)); })
        .wait("the window in English", [] { return Program_Settings.Current_Language == 0; }, 3000)
        .act("looked at", [&] { seen.not_live("GÉNÉRALE after Déconnecter, then English", true); });
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 90000));
    p.boxes().on_box = nullptr;
    EXPECT_EQ(twelve, 1);
    seen.report();
}

// The standard edition: Connecter, its readings live once the download is read; "Déconnecter"
// ends them.
TEST(LiveState, StandardEditionShowsTheReadingsLiveExactlyWhileTheyRun) {
    sweep::Program p(EditionKind::Standard);
    ASSERT_TRUE(p.started());
    Findings seen;
    int twelve = 0;
    p.boxes().answer(12, forms::vbOK);
    p.boxes().on_box = [&](const sweep::Box_Seen& b) {
        if (!sweep::shows_message(b, 12)) return;
        ++twelve;
        seen.not_live("message 12 up after Connecter", true);
    };
    Journey j;
    j.act("looked at", [&] { seen.not_live("no module connected yet", true); });
    journey::Connect(j, p);
    j.wait("the readings shown live", shown_live, 10000);
    journey::Disconnect_And_Wait(j, "connect");
    j.wait("the readings ended", readings_ended, 5000)
        .act("looked at", [&] { seen.not_live("after Déconnecter", true); });
    EXPECT_TRUE(j.run(modKestrelOn::Exit_Application, 90000));
    p.boxes().on_box = nullptr;
    EXPECT_EQ(twelve, 1);
    seen.report();
}
