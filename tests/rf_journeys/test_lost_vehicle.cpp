// A vehicle linked over the radio that stops answering, as a fleet user meets it: the whole RF
// program against the simulated RF master and fleet over a real pseudo-terminal, A7 linked from
// the wireless tab and its live readings relayed, then either A7 falls asleep (the master on the
// line still answers) or the master itself goes silent (a cable fault). Either way the radio
// link closes: for a vehicle asleep the program checks the master with its own board test, says
// that A7 no longer answers (not message 21, the cable's), keeps the master connected and scans
// again, so that A7, woken by the scan, can be linked again; for a silent master message 21 comes,
// the port closes, and the RF display's Connecter later reaches the master on the line ("TEST?",
// never relayed) and the scan runs again. Judged by the frames the master got and by the boxes.
#include "rf_panel/rf_panel_journey.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "module_sim/module_sim.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "shell/modErrInfo.h"
#include "texts/message_table.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using journey::Journey;
using namespace rfjourney;

struct Lost_Case {
    const char* name;
    bool master_silent;  // the master on the line stops answering too
    bool on_general;     // the user works on the GÉNÉRALE tab meanwhile
};

// The box that says the vehicle no longer answers: the numbered message, in the session's
// language, naming the vehicle.
bool says_vehicle_lost(const sweep::Box_Seen& b, const QString& vehicle) {
    const Message_Info m = modErrInfo::Message_For(message_table::Vehicle_No_Longer_Answers, 1);
    QString text = m.Prompt.arg(vehicle);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return b.title == m.Title && b.text.trimmed() == text.trimmed();
}
bool told_vehicle_lost(sweep::Program& p, const QString& vehicle) {
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (says_vehicle_lost(b, vehicle)) return true;
    return false;
}

bool link_closed() { return RF_Vehicle_Link.Connected == vb::False && linked_vehicle().isEmpty(); }

// The scan's wake-ups and list turns after the frame `after` of `frames`.
bool scan_runs_after(const QStringList& frames, qsizetype after) {
    return RFControlsSetup().RF_WakeupScan_Status() && frames.indexOf("RFRW1", after) > after &&
           frames.indexOf(QRegularExpression("RFLS[01]"), after) > after;
}

class LostVehicle : public ::testing::TestWithParam<Lost_Case> {};

}  // namespace

TEST_P(LostVehicle, TheLinkClosesAndTheMasterIsReachedAgain) {
    const Lost_Case c = GetParam();
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    QStringList lost_frames;  // from A7's silence to the program's answer to it
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab lists A7 with the key on",
           [] { return frmConfig_().tabConfig->SelectedIndex() == 6 && listed(key_list(), "A7"); }, 40000);
    Link_Vehicle(j, p, key_list, "A7");
    if (c.on_general) {
        // The page shows the master's readings once A7 is lost: the scan waits until the user
        // goes back to SANS FIL.
        j.act("the GÉNÉRALE tab", [] { sweep::click_tab(frmConfig_().tabConfig, 1); })
            .act("frames marked, then A7 asleep", [&p] {
                p.mark_frames();
                p.fleet().advance(125000);
            })
            .wait("the link closed, A7 told lost", [&p] { return link_closed() && told_vehicle_lost(p, "A7"); }, 30000)
            .wait("the master's own live readings on the page",
                  [&p, &lost_frames] {
                      lost_frames = p.frames_since_mark();
                      const qsizetype test = lost_frames.lastIndexOf("TEST?");
                      return test >= 0 && lost_frames.mid(test).filter(QRegularExpression("^DISP\\?")).size() >= 17;
                  },
                  20000)
            .act("frames marked, then SANS FIL", [&p] {
                p.mark_frames();
                sweep::click_tab(frmConfig_().tabConfig, 6);
            })
            .wait("the scan listing again, the readings ended",
                  [&p] {
                      const QStringList f = p.frames_since_mark();
                      const qsizetype list = f.indexOf(QRegularExpression("RFLS[01]"));
                      return list >= 0 && f.mid(list).filter("DISP?").isEmpty() && f.filter(QRegularExpression("^RFLS")).size() >= 2 &&
                             RFControlsSetup().RF_WakeupScan_Status();
                  },
                  8000);
    } else if (!c.master_silent) {
        j.act("frames marked, then A7 asleep (the fleet's time past its waking)", [&p] {
             p.mark_frames();
             p.fleet().advance(125000);
         })
            .wait("the link closed, the master still connected, A7 told lost",
                  [&p] { return link_closed() && Program_State.Connected != vb::False && told_vehicle_lost(p, "A7"); }, 30000)
            // At once, not a minute of the display's watchdog later.
            .wait("the scan running again after the master's board test",
                  [&p, &lost_frames] {
                      lost_frames = p.frames_since_mark();
                      const qsizetype test = lost_frames.lastIndexOf("TEST?");
                      return test > lost_frames.lastIndexOf(QRegularExpression("RFTXDISP\\?\\d+")) && scan_runs_after(lost_frames, test);
                  },
                  8000)
            .wait("A7 listed again, woken by the scan", [] { return listed(key_list(), "A7"); }, 40000);
        Link_Vehicle(j, p, key_list, "A7");
    } else {
        j.act("frames marked, then the master silent", [&p] {
             p.mark_frames();
             p.sim().set_fault(modsim::Fault::NoReply);
         })
            .wait("the link closed, the port closed, message 21",
                  [&p] { return link_closed() && Program_State.Connected == vb::False && boxes_of(p, 21) == 1; }, 30000)
            .act("the master answers again; the RF display", [&p, &lost_frames] {
                lost_frames = p.frames_since_mark();
                p.sim().set_fault(modsim::Fault::None);
                p.mark_frames();
                sweep::click_menu(frmConfig_().mnuShowFullVersion.get());
            })
            .wait("the RF display", [] { return sweep::form_shown("frmRFShow"); }, 5000)
            .act("the RF display's Connecter", [] { sweep::click_menu(frmRFShow_().mnuRFShow(1)); })
            .wait("the master connected on the line and the scan running again",
                  [&p] {
                      const QStringList f = p.frames_since_mark();
                      return Program_State.Connected != vb::False && f.indexOf("TEST?") >= 0 && scan_runs_after(f, f.indexOf("TEST?"));
                  },
                  30000);
    }
    const bool whole = j.run(journey::Quit_RF_Program, 200000);
    // However far the journey went, no box but those its steps bring.
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!sweep::shows_message(b, 21) && !b.numbers.contains(111) && !says_vehicle_lost(b, "A7"))
            ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
    if (!whole) return;  // it said where it stopped: what follows judges the whole way

    EXPECT_FALSE(lost_frames.filter("RFTXDISP?").isEmpty()) << "A7's readings were relayed";
    if (c.on_general)
        EXPECT_TRUE(lost_frames.mid(lost_frames.lastIndexOf("TEST?")).filter(QRegularExpression("^RFLS")).isEmpty())
            << "the scan listed beside the page's readings: " << lost_frames.join(' ').toStdString();
    EXPECT_TRUE(lost_frames.filter("RFTXTEST?").isEmpty()) << "a board test went over the radio: " << lost_frames.join(' ').toStdString();
    EXPECT_TRUE(p.frames_since_mark().filter("RFTXTEST?").isEmpty()) << "a board test went over the radio";
    EXPECT_EQ(boxes_of(p, 21), c.master_silent ? 1 : 0) << "message 21 only for the master on the line";
    EXPECT_EQ(told_vehicle_lost(p, "A7"), !c.master_silent) << "A7 told lost only while the master answers";
}

INSTANTIATE_TEST_SUITE_P(Cases, LostVehicle,
                         ::testing::Values(Lost_Case{"VehicleAsleep", false, false}, Lost_Case{"VehicleAsleepOnGeneral", false, true},
                                           Lost_Case{"MasterSilent", true, false}),
                         [](const ::testing::TestParamInfo<Lost_Case>& i) { return std::string(i.param.name); });

// A vehicle linked over the radio falls asleep and the user leaves the box that says so open: the
// master answers its board test, and the scan is back at once, behind the box (its wake-ups and
// list turns reach the master while the box is still open), not when the box is closed or when
// the RF display's watchdog comes round (restarted just before A7 falls asleep, it cannot come
// within the wait).
TEST(LostVehicleBoxLeftOpen, TheScanRunsBehindTheBox) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    p.boxes().hold_open = [](const sweep::Box_Seen& b) { return says_vehicle_lost(b, "A7"); };
    QStringList behind_the_box;  // from A7's silence to the scan running, the box open
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab lists A7 with the key on",
           [] { return frmConfig_().tabConfig->SelectedIndex() == 6 && listed(key_list(), "A7"); }, 40000);
    Link_Vehicle(j, p, key_list, "A7");
    j.act("the display's watchdog restarted, frames marked, then A7 asleep", [&p] {
         frmRFShow_().tmrMonitoring->setEnabled(false);
         frmRFShow_().tmrMonitoring->setEnabled(true);
         p.mark_frames();
         p.fleet().advance(125000);
     })
        .wait("the link closed, the box saying A7 no longer answers left open", [&p] { return link_closed() && p.boxes().holding(); },
              30000)
        .wait("the scan's wake-ups and list turns after the master's board test, the box still open",
              [&p, &behind_the_box] {
                  if (!p.boxes().holding()) return false;
                  behind_the_box = p.frames_since_mark();
                  const qsizetype test = behind_the_box.lastIndexOf("TEST?");
                  return test >= 0 && scan_runs_after(behind_the_box, test);
              },
              20000)
        .act("the box answered", [&p] { p.boxes().release(); })
        .wait("A7 listed again, woken by the scan", [] { return listed(key_list(), "A7"); }, 40000);
    // A journey stopped early leaves the box open: the way out answers it first.
    const bool whole = j.run(
        [&p] {
            p.boxes().release();
            journey::Quit_RF_Program();
        },
        200000);
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!b.numbers.contains(111) && !says_vehicle_lost(b, "A7")) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
    if (!whole) return;
    EXPECT_TRUE(told_vehicle_lost(p, "A7"));
    EXPECT_TRUE(behind_the_box.filter("RFTXTEST?").isEmpty()) << "a board test went over the radio: " << behind_the_box.join(' ').toStdString();
    EXPECT_EQ(boxes_of(p, 21), 0) << "message 21 only for the master on the line";
}
