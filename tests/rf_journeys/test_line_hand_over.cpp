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
// passes), and the page's first status reading follows within one reply time; nothing else goes
// out in between.
TEST_P(LeavingTheWirelessTab, TheReadingsFollowTheScansOwedAnswer) {
    const Leave_Case c = GetParam();
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    // The master answers each list turn late within its time-out: the click lands inside one.
    const double list_timeout = clsCommunicationProcess::Reply_Timeout(QStringLiteral("RFLS0"));
    int64_t click_ms = -1;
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
        .act("the list turns answered late", [&p, list_timeout] { p.sim().set_command_latency_ms("RFLS", list_timeout - 6); });
    if (c.tab == 0)
        j.wait("the Tools menu usable", [] { return sweep::reachable(frmConfig_().mnuPriorityMode.get()); }, 5000);
    j.wait("a list turn awaiting its answer, then the click",
           [&] {
               if (!list_answer_owed()) return false;
               click_ms = p.sim().elapsed_ms();
               owed_frame = CommunicationProcess().Active_Frame().toLatin1();
               if (c.tab > 0) sweep::click_tab(frmConfig_().tabConfig, c.tab);
               else sweep::click_menu(frmConfig_().mnuPriorityMode.get());
               landed = list_answer_owed();
               return true;
           },
           20000)
        .act("the list turns answered at once again", [&p] { p.sim().set_command_latency_ms("RFLS", -1); })
        .wait("a status reading", [&p] { return !p.frames_since_mark().filter("DISP?").isEmpty(); }, 8000);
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
    // The owed answer ends with its reply, or at its time-out when none came.
    const double answer_end = turn.reply_end_ms >= 0 ? turn.reply_end_ms : double(turn.ms) + list_timeout;
    const modsim::FrameRecord& next = frames[size_t(owed) + 1];
    EXPECT_TRUE(next.frame.startsWith("DISP?")) << "the frame after the list turn: " << next.frame.toStdString();
    const double reply_time = clsCommunicationProcess::Reply_Timeout(QStringLiteral("DISP?0"));
    EXPECT_LE(double(next.ms) - answer_end, reply_time)
        << "the first status reading came " << double(next.ms) - answer_end << " ms after the scan's answer";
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
