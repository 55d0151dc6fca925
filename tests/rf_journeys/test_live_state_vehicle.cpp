// The readings of a vehicle linked over the radio shown live exactly while they run: the whole RF
// program against the simulated RF master and fleet, A7 linked from the wireless tab. Linked, its
// readings are live (the idle times "Temps Ralenti" and "R.A.Z" usable, before any download);
// the radio link closed by the user, or A7 lost (it fell asleep: message 153), they are greyed,
// the lamps grey and the status fields empty.
#include "rf_panel/rf_panel_journey.h"
#include "status_poll/live_state.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/modKestrelOn_status.h"
#include "shell/modErrInfo.h"
#include "texts/message_table.h"

#include <gtest/gtest.h>

namespace {

using journey::Journey;
using namespace rfjourney;

bool shown_live() { return live_state::Not_Live_Because(live_state::Now()).isEmpty(); }
bool link_closed() { return RF_Vehicle_Link.Connected == vb::False && linked_vehicle().isEmpty(); }

// A box said that the vehicle no longer answers (its title, in either language).
bool told_lost(sweep::Program& p) {
    for (const sweep::Box_Seen& b : p.boxes().seen)
        for (int language : {0, 1})
            if (b.title == modErrInfo::Message_For(message_table::Vehicle_No_Longer_Answers, language).Title) return true;
    return false;
}

}  // namespace

TEST(LiveStateJourney, AVehiclesReadingsAreLiveWhileLinkedAndClearedWhenTheLinkEnds) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    QStringList wrong;
    const auto not_live = [&wrong](const QString& when) {
        const QString what = live_state::Live_Looking(live_state::Now(), true);
        if (!what.isEmpty()) wrong << when + ": looks live: " + what;
    };
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab lists A7 with the key on",
           [] { return frmConfig_().tabConfig->SelectedIndex() == 6 && listed(key_list(), "A7"); }, 40000)
        .act("looked at", [&] { not_live("SANS FIL, no vehicle linked"); });
    Link_Vehicle(j, p, key_list, "A7");
    j.wait("A7's readings shown live", shown_live, 15000)
        .act("Déconnecter on the panel", [] { sweep::click(*panel().cmdConnectRF); })
        .wait("the link closed, the readings ended",
              [] { return link_closed() && !modKestrelOn::Live_Readings_Running(); }, 10000)
        .act("looked at", [&] { not_live("the radio link closed"); });
    Link_Vehicle(j, p, key_list, "A7");
    j.wait("A7's readings shown live again", shown_live, 15000)
        .act("A7 asleep (the fleet's time past its waking)", [&p] { p.fleet().advance(125000); })
        .wait("the link closed, A7 told lost",
              [&p] { return link_closed() && !modKestrelOn::Live_Readings_Running() && told_lost(p); }, 30000)
        .act("looked at", [&] { not_live("A7 lost (message 153)"); });
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 200000));
    for (const QString& w : wrong) ADD_FAILURE() << w.toStdString();
}
