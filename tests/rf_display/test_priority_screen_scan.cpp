// The charger screen and back with the wake-up scan running, as the RF edition's user goes there
// after the program's own start-up against a simulated fleet: the RF display's access code, a
// parameter page of the configuration window (its status poll has the line, the scan waits),
// Outils > "Mode priorité", the partner panel's Full View with its password, then the view
// command back to the RF display, and the scan left alone over several cycles. Judged by the
// frames the module got: while a parameter page is shown only the status poll's "DISP?" reach
// it, and once the RF display is back only the scan's commands; no message box comes up.
//
// Each user action is a window event of its own, run from the window loop beneath (the status
// poll's, while it runs): the test's script steps on a timer.
#include "startup/startup_support.h"
#include "startup/fleet_start_test.h"

#include "rf_engine/rf_engine_support.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "link/modKestrelOn_status.h"
#include "module_sim/rf_fleet.h"
#include "module_sim/rf_master.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/modRFSubs.h"
#include "server/clsPWDProcess.h"
#include "server/frmPassword.h"
#include "server/server_openers.h"
#include "server/server_settings.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>

using namespace startup_test;

namespace {

bool scan_frame(const QByteArray& frame) { return frame.startsWith("RF"); }
bool poll_frame(const QByteArray& frame) { return frame.startsWith("DISP?"); }

using PriorityScreenScan = Fleet_Start_Test<>;

}  // namespace

TEST_F(PriorityScreenScan, ThePollHasTheLineOnTheParameterPagesAndTheScanOnTheDisplay) {
    ASSERT_TRUE(sim_.ok());
    fleet_ = std::make_unique<modsim::Fleet>(sim_.sim());
    ASSERT_EQ(fleet_->control("rfmaster 1"), "OK");
    for (int i = 1; i <= 6; ++i) ASSERT_EQ(fleet_->control(QStringLiteral("add P%1 key=1").arg(i)), "OK");
    QDir().mkpath(paths::sub_folder("Temp"));
    ASSERT_TRUE(modRFSubs::Save_PAN_Address_File(modsim::master_block(1)));
    ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
    const General_Settings settings = modKestrelOn::Default_General_Settings();
    RF_Scan_Times = {10, 2};
    ASSERT_TRUE(modKRXFiling::Write_General_Settings(settings));
    forms::ScriptedAnswerer answers;
    time_ = std::make_unique<rftest::FakeTime>(vb::DateTime{2024, 3, 4, 1, 0, 0, 0});
    time_->install();
    fleet_->set_clock([t = time_.get()] { return t->now(); });
    const int64_t frame_base = sim_.sim().frame_count();
    pump_ = std::make_unique<rftest::ScanPump>(*time_, [this, frame_base] {
        return static_cast<uint64_t>(sim_.sim().frame_count() - frame_base) == Transport_State.Frames_Written;
    });

    ASSERT_TRUE(Start_Program());
    clsRFControlsSetup& rf = RFControlsSetup();
    ASSERT_TRUE(rf.RF_WakeupScan_Status());
    ASSERT_EQ(RF_Scan_Times, (std::array<int16_t, 2>{10, 2}));
    frmConfig& f = frmConfig_();

    // The frames the module got from `from` on (their index in the simulator's list).
    auto frames_since = [this](size_t from) {
        const QList<QByteArray> all = sim_.sim().frame_texts();
        return all.mid(static_cast<qsizetype>(std::min<size_t>(from, static_cast<size_t>(all.size()))));
    };
    // The place in that list of the next frame the program writes (one written but still on
    // its way is before it).
    auto frame_mark = [frame_base] { return static_cast<size_t>(frame_base + static_cast<int64_t>(Transport_State.Frames_Written)); };

    // The script: each step runs once its condition holds, as a window event of its own.
    struct Step {
        const char* what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    size_t full_view_mark = 0, back_mark = 0;
    int cycle_back = 0;
    QElapsedTimer on_page;
    const std::vector<Step> steps = {
        {"the first cycle's files update has run",
         [&rf] { const auto s = rf.Scan_State_Snapshot(); return s.Files_Update_Done && !s.Files_Updating; },
         [this] {
             frmRFShow_().mnuRFShow_Click(3);  // "Programmation": the access code panel
             PWDProcess().setPassword_Input(server_settings::Load().RF_Access_Code);
             frmPassword_().cmdOK_Click(0);
         }},
        // The window opens on the wireless page, which keeps the line for the scan: the user
        // clicks the first parameter page's tab.
        {"the configuration window",
         [&f] { return f.Visible() && RF_Scan_Suspended == vb::False; },
         [&f] {
             f.tabConfig->setSelectedIndex(1);
             f.tabConfig_GotFocus();
         }},
        {"a parameter page's status poll has the line",
         [&f] { return f.Visible() && cFormProcess().curTabConfig == 1 && modKestrelOn::Live_Readings_Running(); },
         [&f] { f.mnuPriorityMode_Click(); }},
        {"the charger screen", [] { return Program_State.Priority_Mode != vb::False; },
         [&f] {
             f.mnuPartnerAccess_Click();
             frmPassword_().optMode(0).setValue(true);
             PWDProcess().setPassword_Input(PWDProcess().VDQ_Password_File_Input());
         }},
        {"the partner panel", [] { return forms::instance_exists<frmPassword>() && frmPassword_().Visible(); },
         [&] {
             full_view_mark = frame_mark();
             on_page.start();
             frmPassword_().cmdOK_Click(3);  // Full View
         }},
        // Nobody at the window for a while, the standard screen's first page shown.
        {"the standard screen, left alone",
         [&] {
             return Program_State.Priority_Mode == vb::False && f.tabConfig->Visible() && on_page.isValid() &&
                    on_page.elapsed() > 4000;
         },
         [&] {
             back_mark = frame_mark();
             cycle_back = rf.Scan_State_Snapshot().Cycle_Number;
             f.mnuShowFullVersion_Click();  // the view command: back to the RF display
         }},
    };
    size_t next = 0;
    bool acting = false;
    QTimer script;
    script.setInterval(10);
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (acting || next >= steps.size() || !steps[next].ready()) return;
        acting = true;
        const Step& s = steps[next++];
        // Its own event: a handler that runs the status poll does not hold this timer's.
        QTimer::singleShot(0, f.window(), [&s, &acting] {
            acting = false;
            s.act();
        });
    });
    script.start();
    const bool done = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (next >= steps.size() && !acting && !modKestrelOn::Live_Readings_Running() &&
                rf.Scan_State_Snapshot().Cycle_Number >= cycle_back + 3)
                return true;
        }
        return false;
    }();
    script.stop();
    // Not through in time: the frame checks below still say what the line carried up to where
    // the script stopped, and the last frames the module got are shown.
    EXPECT_TRUE(done) << "stopped before: " << (next < steps.size() ? steps[next].what : "the scan's cycles") << " (window "
                      << (f.Visible() ? "shown" : "hidden") << ", tab " << int(cFormProcess().curTabConfig) << ", readings "
                      << modKestrelOn::Live_Readings_Running() << ", connected " << Program_State.Connected << ", messages: "
                      << answers.prompts().join(" / ").toStdString() << "); the last frames: "
                      << [&] {
                             QStringList last;
                             for (const QByteArray& fr : frames_since(std::max(frame_mark(), size_t{40}) - 40)) last << QString::fromLatin1(fr);
                             return last.join(' ').toStdString();
                         }();

    // The standard screen after Full View: the poll alone.
    if (full_view_mark > 0) {
        const size_t until = back_mark > full_view_mark ? back_mark : frame_mark();
        const QList<QByteArray> on_screen = frames_since(full_view_mark).mid(0, static_cast<qsizetype>(until - full_view_mark));
        int polls = 0;
        QStringList scan_frames;
        for (const QByteArray& fr : on_screen) {
            polls += poll_frame(fr) ? 1 : 0;
            if (scan_frame(fr)) scan_frames << QString::fromLatin1(fr);
        }
        EXPECT_GT(polls, 20) << "the status poll read the module";
        EXPECT_TRUE(scan_frames.isEmpty()) << "the scan used the line beside the poll: " << scan_frames.mid(0, 12).join(' ').toStdString();
    }
    // Back on the RF display: the scan alone, cycle after cycle.
    if (back_mark > 0) {
        int wakes = 0, lists = 0;
        QStringList polled;
        for (const QByteArray& fr : frames_since(back_mark)) {
            wakes += fr == "RFRW1" ? 1 : 0;
            lists += fr.startsWith("RFLS") ? 1 : 0;
            if (poll_frame(fr)) polled << QString::fromLatin1(fr);
        }
        EXPECT_TRUE(polled.isEmpty()) << "the poll outlived the parameter page: " << polled.mid(0, 12).join(' ').toStdString();
        EXPECT_GE(wakes, 3 * 3) << "three wake-ups at each cycle's start";
        EXPECT_GT(lists, 3 * 6) << "the fleet listed in each cycle";
    }
    EXPECT_TRUE(answers.msgboxes.empty()) << answers.prompts().join(" / ").toStdString();
    EXPECT_NE(Program_State.Connected, vb::False);
}
