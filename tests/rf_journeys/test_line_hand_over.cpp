// The serial line handed over while an answer is owed, as the RF edition's user meets it: the
// whole program against the simulated RF master and fleet over a real pseudo-terminal, the
// configuration window on its wireless tab ("SANS FIL") with the scan listing the fleet. The
// hand-over takes effect at the end of the exchange in flight: the screen the user goes to gets
// its live readings right after the scan's owed answer, and a radio link the user closes gives
// the line back to the scan at once. A panel whose readings nobody reads is greyed. Judged by the
// simulator's frame log (when each frame came, when its reply went) and by what the window shows.
#include "rf_panel/rf_panel_journey.h"
#include "loaded_link/busy_machine.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "module_sim/module_sim.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "platform/textfile.h"
#include "shell/modErrorLog.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QRegularExpression>
#include <memory>
#include <gtest/gtest.h>

namespace {

using journey::Journey;
using namespace rfjourney;

// A list turn of the scan awaits its answer now.
bool list_answer_owed() {
    const clsCommunicationProcess& link = CommunicationProcess();
    return link.Async_Pending() && link.Active_Frame().startsWith(QLatin1String("RFLS"));
}

// Where the user goes from the wireless tab: a page of the tab strip, or the charger screen.
struct Leave_Case {
    const char* name;
    int tab;  // 1..5; 0: the charger screen (Outils > Mode priorité)
};

const Leave_Case Leave_Cases[] = {
    {"General", 1}, {"Idle", 2}, {"Start", 3}, {"Auxiliary", 4}, {"Multiplex", 5}, {"ChargerScreen", 0},
};

class LeavingTheWirelessTab : public ::testing::TestWithParam<Leave_Case> {};

}  // namespace

// The click lands while a list turn awaits its answer: the scan's answer comes (or its time-out
// passes), and the page's first status reading follows as soon as the program can step after an
// answer: within one reply time, or, on a machine so busy that the line shows the scan's own
// turns and the readings' back-to-back frames following their answers more slowly, no later than
// the slowest of those; nothing else goes out in between.
TEST_P(LeavingTheWirelessTab, TheReadingsFollowTheScansOwedAnswer) {
    const Leave_Case c = GetParam();
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    // The master keeps its own timing on a busy machine.
    p.sim().set_high_priority(true);
    // The master answers each list turn late within its time-out (half of it: a busy machine's
    // delay in passing the frame on leaves the answer within the time-out): the click lands
    // inside one.
    const double list_timeout = clsCommunicationProcess::Reply_Timeout(QStringLiteral("RFLS0"));
    int64_t click_ms = -1;
    int64_t clicked_ms = -1;  // when the click's handler had returned (the charger screen is built)
    QByteArray owed_frame;  // the list turn whose answer was owed at the click
    bool landed = false;
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab, the scan listing the fleet",
           [] {
               return frmConfig_().tabConfig->SelectedIndex() == 6 && listed(key_list(), "A7") &&
                      RFControlsSetup().Scan_State_Snapshot().Scan_State == clsRFControlsSetup::Scan_States::List;
           },
           40000)
        .act("the list turns answered late", [&p, list_timeout] { p.sim().set_command_latency_ms("RFLS", list_timeout / 2); });
    if (c.tab == 0) {
        // The drop-down opened first: the click on its item is the one move made at the moment.
        j.wait("the Tools menu usable", [] { return sweep::reachable(frmConfig_().mnuPriorityMode.get()); }, 5000)
            .act("Outils opened", [] { (void)sweep::open_menu_to(frmConfig_().mnuPriorityMode.get()); }, "menu")
            .wait("the drop-down shown", [&j] { return j.returned("menu"); }, 20000);
    }
    j.wait("a list turn awaiting its answer, then the click",
           [&] {
               if (!list_answer_owed()) return false;
               click_ms = p.sim().elapsed_ms();
               owed_frame = CommunicationProcess().Active_Frame().toLatin1();
               if (c.tab > 0) sweep::click_tab(frmConfig_().tabConfig, c.tab);
               else sweep::click_open_menu_item(frmConfig_().mnuPriorityMode.get());
               // The screen changed while the answer was owed: it is still owed, or it came while
               // the click's handler ran (the charger screen takes a while to build on a busy
               // machine) and the scan has not had it yet.
               landed = list_answer_owed() || RFControlsSetup().Step_Running();
               clicked_ms = p.sim().elapsed_ms();
               return true;
           },
           20000)
        .act("the list turns answered at once again", [&p] { p.sim().set_command_latency_ms("RFLS", -1); })
        .wait("two runs of status readings", [&p] { return p.frames_since_mark().filter("DISP?").size() >= 2 * 17 + 1; }, 20000);
    if (!j.run(journey::Quit_RF_Program, 90000)) return;

    ASSERT_TRUE(landed) << "the click did not land while the list turn awaited its answer";
    const std::vector<modsim::FrameRecord> frames = p.sim().frames();
    // The list turn the program had on the line at the click: the last such frame the master had
    // by then, or just after (a busy machine delays the frame on its way).
    constexpr int64_t Delivery_Ms = 100;
    qsizetype owed = -1;
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].ms <= click_ms + Delivery_Ms && frames[i].frame == owed_frame) owed = qsizetype(i);
    ASSERT_GE(owed, 0) << owed_frame.toStdString();
    ASSERT_LT(size_t(owed) + 1, frames.size());
    const modsim::FrameRecord& turn = frames[size_t(owed)];
    ASSERT_TRUE(turn.frame.startsWith("RFLS")) << turn.frame.toStdString();
    // The owed answer ends with its reply, or at its time-out when none came; the screen the user
    // chose is there once the click's handler has returned.
    const double answer_end = std::max(turn.reply_end_ms >= 0 ? turn.reply_end_ms : double(turn.ms) + list_timeout, double(clicked_ms));
    const modsim::FrameRecord& next = frames[size_t(owed) + 1];
    ASSERT_TRUE(next.frame.startsWith("DISP?")) << "the frame after the list turn: " << next.frame.toStdString();
    // How long this machine let the program take from an answer to the frame after it, as the
    // line shows it: the scan's own turns after an answered list turn before the click (the same
    // way through the window loop: the answer handed to the scan, then the line given on), and
    // the readings' back-to-back frames within their runs after it.
    double slowest_step = 0;
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        const modsim::FrameRecord& a = frames[i];
        const modsim::FrameRecord& b = frames[i + 1];
        if (i == size_t(owed) || a.reply_end_ms < 0) continue;
        const bool scan_turn = i < size_t(owed) && a.frame.startsWith("RFLS") && (b.frame.startsWith("RFLS") || b.frame.startsWith("RFIL"));
        // (A run's end waits for its quiet line.)
        const bool reading = i > size_t(owed) && a.frame.startsWith("DISP?") && b.frame.startsWith("DISP?") &&
                             b.frame.mid(5).toInt() == a.frame.mid(5).toInt() + 1;
        if (scan_turn || reading) slowest_step = std::max(slowest_step, double(b.ms) - a.reply_end_ms);
    }
    const double reply_time = clsCommunicationProcess::Reply_Timeout(QStringLiteral("DISP?0"));
    EXPECT_LE(double(next.ms) - answer_end, std::max(reply_time, slowest_step))
        << "the first status reading came " << double(next.ms) - answer_end << " ms after the scan's answer and the click (the program's slowest "
        << "step after an answer elsewhere on the line: " << slowest_step << " ms)";
}

INSTANTIATE_TEST_SUITE_P(Pages, LeavingTheWirelessTab, ::testing::ValuesIn(Leave_Cases),
                         [](const ::testing::TestParamInfo<Leave_Case>& i) { return std::string(i.param.name); });

// A radio link closed from the wireless tab (the panel's Connecter, then its Déconnecter): the line
// goes back to the scan at once, as the display's watchdog would give it a minute later; the
// reading panel, whose vehicle nobody reads any more, is greyed. While the vehicle's readings
// held the line, the RF display said why its scan was stopped.
TEST(RadioLinkClosed, TheScanListsAgainAtOnce) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    QElapsedTimer since;
    qint64 first_list_ms = -1;
    QString scan_state_while_linked;
    bool panel_live_while_linked = false;
    bool panel_greyed_after = false;
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab lists A7 with the key on",
           [] { return frmConfig_().tabConfig->SelectedIndex() == 6 && listed(key_list(), "A7"); }, 40000);
    Link_Vehicle(j, p, key_list, "A7");
    j.act("what the windows show while A7 is linked kept", [&] {
         panel_live_while_linked = frmConfig_().fraAllReading->Enabled();
         scan_state_while_linked = frmRFShow_().staRFShow(1).Panels(1).Text();
     })
        // While the scan writes its idle files the panel's commands are turned down (message
        // 111): the user clicks again.
        .act_until("frames marked, then the panel's Déconnecter, until the link is closed",
                   [&] {
                       p.mark_frames();
                       since.start();
                       sweep::click(*panel().cmdConnectRF);
                   },
                   [] { return RF_Vehicle_Link.Connected == vb::False && linked_vehicle().isEmpty(); }, 3000, 30000)
        .wait("the scan's first list turn",
              [&] {
                  if (p.frames_since_mark().indexOf(QRegularExpression("RFLS[01]")) < 0) return false;
                  first_list_ms = since.elapsed();
                  panel_greyed_after = !frmConfig_().fraAllReading->Enabled();
                  return true;
              },
              70000);
    if (!j.run(journey::Quit_RF_Program, 120000)) return;
    EXPECT_LT(first_list_ms, 5000) << "the scan waited for the watchdog";
    EXPECT_TRUE(panel_live_while_linked) << "the linked vehicle's readings shown greyed";
    EXPECT_TRUE(panel_greyed_after) << "the readings nobody reads any more still shown live";
    EXPECT_TRUE(scan_state_while_linked.contains("A7")) << "the RF display said: " << scan_state_while_linked.toStdString();
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!b.numbers.contains(111)) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}

// A vehicle of a clean fleet linked over the radio, one busy loop per core beside the program and
// the module's line at its own rate (57600 baud), the module keeping its own pace: the program
// gets its turns late, so relayed replies wait in the port past their time-out; each is taken as
// its own frame's reply, so the vehicle's live readings are never set aside as out of step, and
// its whole configuration is downloaded whole over the radio.
TEST(RadioLinkBesideBusyLoops, RelayedReadingsAndDownloadAreTakenWhole) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    p.sim().set_baud(57600);
    p.sim().set_latency_ms(1.0);
    p.boxes().answer(12, forms::vbOK);
    std::unique_ptr<loadtest::Busy_Machine> busy;
    QStringList traced;
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab lists A7 with the key on",
           [] { return frmConfig_().tabConfig->SelectedIndex() == 6 && listed(key_list(), "A7"); }, 40000);
    Link_Vehicle(j, p, key_list, "A7");
    j.act("the trace emptied, then a busy loop per core", [&] {
         textfile::write_lines(modErrorLog::Scan_History_Log_Path(), {});
         busy = std::make_unique<loadtest::Busy_Machine>();
     })
        .act("frames marked", [&p] { p.mark_frames(); })
        .wait("twenty cycles of relayed readings", [&p] { return p.frames_since_mark().filter("RFTXDISP?").size() >= 17 * 20; }, 120000)
        .act("Télécharger > Vers l'ordinateur", [] { sweep::click_menu(frmConfig_().mnuDowload.get()); }, "download A7")
        .wait("A7's configuration in the window", [&j] { return j.returned("download A7") && frmConfig_().lblVehNSerie->Caption().trimmed() == "A7"; },
              120000)
        .act("the busy loops ended, the trace kept", [&] {
            busy.reset();
            traced = textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList());
        });
    const bool whole = j.run(journey::Quit_RF_Program, 300000);
    busy.reset();
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!sweep::shows_message(b, 12) && !b.numbers.contains(111)) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
    if (!whole) return;
    EXPECT_TRUE(traced.filter(QString::fromUtf8("écartée")).isEmpty()) << traced.join(" | ").toStdString();
}

// A tab chosen while the panel's Connecter wakes the vehicle it links (wake-ups, pauses, status
// requests the vehicle leaves unanswered at first): the panel's command holds the line while it
// runs, so the page's readings never go to the master between its frames; they start once the
// link is made, relayed to the vehicle.
TEST(PanelCommandHoldsTheLine, ATabChosenDuringTheWakeUpGetsTheLinkedVehiclesReadings) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab lists B12 without its key",
           [] { return frmConfig_().tabConfig->SelectedIndex() == 6 && listed(keyless_list(), "B12"); }, 40000)
        .act("B12 silent to its status requests for now; frames marked", [&p] {
            p.fleet().set_answers_rfsr("B12", false);
            p.mark_frames();
        })
        // While the scan writes its idle files the panel's commands are turned down (message
        // 111): the user clicks again.
        .act_until("B12 picked, then Connecter, until the panel asks B12's status",
                   [] {
                       if (!listed(keyless_list(), "B12") || RFControlsSetup().Vehicle_Link_Running()) return;
                       pick(keyless_list(), "B12");
                       sweep::click(*panel().cmdConnectRF);
                   },
                   [&p] { return p.frames_since_mark().contains("RFSRB12"); }, 3000, 40000)
        .act("the GÉNÉRALE tab, while the panel wakes B12", [] { sweep::click_tab(frmConfig_().tabConfig, 1); })
        .wait("B12 asked once more, then answering",
              [&p] {
                  if (p.frames_since_mark().filter("RFSRB12").size() < 3) return false;
                  p.fleet().set_answers_rfsr("B12", true);
                  return true;
              },
              20000)
        .wait("the link to B12 made, its readings relayed",
              [&p] {
                  return RF_Vehicle_Link.Connected == vb::True && linked_vehicle() == "B12" &&
                         p.frames_since_mark().filter("RFTXDISP?").size() >= 17;
              },
              40000);
    const bool whole = j.run(journey::Quit_RF_Program, 120000);
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!b.numbers.contains(111)) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
    if (!whole) return;
    const QStringList frames = p.frames_since_mark();
    const qsizetype first_reading = frames.indexOf(QRegularExpression("(RFTX)?DISP\\?\\d+"));
    ASSERT_GE(first_reading, 0);
    EXPECT_TRUE(frames[first_reading].startsWith("RFTXDISP?"))
        << "a status reading went to the master during the panel's wake-up: " << frames.mid(0, first_reading + 1).join(' ').toStdString();
    EXPECT_GT(first_reading, frames.lastIndexOf("RFSRB12")) << "the readings began before B12 answered";
    EXPECT_TRUE(frames.filter(QRegularExpression("^DISP\\?")).isEmpty()) << "status readings of the master: " << frames.join(' ').toStdString();
}

namespace {

// What the user clicked GÉNÉRALE during, round by round.
enum class Click_At { List_Turn, Files_Update };

struct Round_Seen {
    Click_At at;
    int click_frame = -1;  // the simulator's frame count at the click
    QByteArray owed;       // the frame the program had on the line at the click ("" for none)
    int back_frame = -1;   // the frame count when the user went back to SANS FIL
};

bool rf_frame(const QByteArray& f) { return f.startsWith("RF"); }

}  // namespace

// Leaving the wireless tab for GÉNÉRALE again and again, one busy loop per core beside the
// program: after every click the page's readings come within a cycle of the scan, and no frame of
// the scan goes out after the click but the one it had on the line; whether the click lands while
// a list turn awaits its answer or while the scan writes its idle files (an update that refuses
// every frame while it runs: put off when the line leaves it in its pause, else finished, and
// then the line goes on to the readings). Judged by the master's frame log.
TEST(LeavingTheWirelessTabBesideBusyLoops, EveryClickGetsTheReadings) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    p.sim().set_high_priority(true);
    // A short cycle: the idle files update comes every few seconds.
    constexpr int Period_S = 8, Key_S = 3;
    constexpr int Rounds = 10;
    const double list_timeout = clsCommunicationProcess::Reply_Timeout(QStringLiteral("RFLS0"));
    std::unique_ptr<loadtest::Busy_Machine> busy;
    std::vector<Round_Seen> rounds;
    Journey j;
    journey::Open_Configuration(j);
    j.wait("the wireless tab, the scan listing the fleet",
           [] { return frmConfig_().tabConfig->SelectedIndex() == 6 && RFControlsSetup().RF_WakeupScan_Status(); }, 40000)
        .act("a cycle of 8 s with 3 s of key set on the panel", [] {
            RFControlsSetup().RF_Scan_Times(0, Period_S);
            RFControlsSetup().RF_Scan_Times(1, Key_S);
        })
        .act_until("the panel's scan button, until the scan stops", [] { sweep::click(*panel().cmdWakeupScan); },
                   [] { return !RFControlsSetup().RF_WakeupScan_Status(); }, 3000, 30000)
        .act_until("the panel's scan button, until the scan runs the new cycle", [] { sweep::click(*panel().cmdWakeupScan); },
                   [] { return RFControlsSetup().RF_WakeupScan_Status(); }, 3000, 30000)
        .act("the list turns answered late within their time-out; a busy loop per core", [&] {
            p.sim().set_command_latency_ms("RFLS", list_timeout / 2);
            busy = std::make_unique<loadtest::Busy_Machine>();
        });
    for (int r = 0; r < Rounds; ++r) {
        const Click_At at = r % 2 == 0 ? Click_At::Files_Update : Click_At::List_Turn;
        const QString n = QString::number(r + 1);
        j.wait("round " + n + (at == Click_At::Files_Update ? ": the idle files update, then GÉNÉRALE" : ": a list turn awaiting its answer, then GÉNÉRALE"),
               [&p, &rounds, at] {
                   const bool now = at == Click_At::Files_Update ? RFControlsSetup().Scan_State_Snapshot().Files_Updating : list_answer_owed();
                   if (!now) return false;
                   Round_Seen seen{at};
                   seen.click_frame = p.sim().frame_count();
                   seen.owed = CommunicationProcess().Active_Frame().toLatin1();
                   sweep::click_tab(frmConfig_().tabConfig, 1);
                   rounds.push_back(seen);
                   return true;
               },
               3 * Period_S * 1000)
            .wait("round " + n + ": a status reading within a cycle",
                  [&p, &rounds] {
                      const QList<QByteArray> f = p.sim().frame_texts();
                      for (int i = rounds.back().click_frame; i < f.size(); ++i)
                          if (f[i].startsWith("DISP?")) return true;
                      return false;
                  },
                  Period_S * 1000)
            .act("round " + n + ": SANS FIL", [&p, &rounds] {
                rounds.back().back_frame = p.sim().frame_count();
                sweep::click_tab(frmConfig_().tabConfig, 6);
            })
            .wait("round " + n + ": the scan on the line again",
                  [&p, &rounds] {
                      const QList<QByteArray> f = p.sim().frame_texts();
                      for (int i = rounds.back().back_frame; i < f.size(); ++i)
                          if (f[i].startsWith("RFLS")) return true;
                      return false;
                  },
                  3 * Period_S * 1000);
    }
    j.act("the busy loops ended", [&busy] { busy.reset(); });
    const bool whole = j.run(journey::Quit_RF_Program, 600000);
    busy.reset();
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!b.numbers.contains(111)) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
    if (!whole) return;
    const QList<QByteArray> frames = p.sim().frame_texts();
    ASSERT_EQ(rounds.size(), size_t(Rounds));
    for (size_t r = 0; r < rounds.size(); ++r) {
        const Round_Seen& s = rounds[r];
        QList<QByteArray> after;
        for (int i = s.click_frame; i < s.back_frame && i < frames.size(); ++i) after << frames[i];
        const QByteArrayList& text = after;
        const qsizetype reading = [&] {
            for (qsizetype i = 0; i < after.size(); ++i)
                if (after[i].startsWith("DISP?")) return i;
            return qsizetype(-1);
        }();
        ASSERT_GE(reading, 0) << "round " << r + 1;
        // Before the first reading, only the frame the program had on the line at the click.
        for (qsizetype i = 0; i < reading; ++i)
            EXPECT_TRUE(!rf_frame(after[i]) || after[i] == s.owed)
                << "round " << r + 1 << ": " << after[i].toStdString() << " after the click: " << text.join(' ').toStdString();
        // After it, the readings have the line.
        for (qsizetype i = reading; i < after.size(); ++i)
            EXPECT_FALSE(rf_frame(after[i])) << "round " << r + 1 << ": " << after[i].toStdString() << " beside the readings: "
                                             << text.join(' ').toStdString();
    }
}
