// Connecting again after the link went, as a user meets it: the whole program against the
// simulator over a real pseudo-terminal, driven with real clicks and real message boxes, judged
// by the simulator's frame log, the boxes shown and the status bar. The RF edition's
// "Déconnecter" while a vehicle is linked through the module, then "Connecter"; the quick
// edition's upload cut off by an unplugged cable, the cable back, "Connecter"; the RF edition's
// status bar once its watchdog has looked for the vanished adapter.
#include "status_poll/user_journey.h"
#include "message_counts.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "link/clsDULoad.h"
#include "link/clsSetupComm.h"
#include "link/line_owner.h"
#include "link/modKestrelOn_status.h"
#include "module_sim/sim_runner.h"
#include "platform/clock.h"
#include "platform/forms/forms.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QListWidget>
#include <QFileInfo>
#include <QTest>
#include <pty.h>
#include <unistd.h>
#include <sstream>
#include <gtest/gtest.h>

using journey::Journey;

// RF edition: a vehicle linked through the module (the wireless tab's "Connecter"), then the
// module disconnected from the menu bar and the vehicle gone out of range. The next "Connecter"
// checks the module on the serial line (its board check not relayed to the vehicle) and
// connects.
TEST(Reconnect, AfterDisconnectTheNextConnectChecksTheModule) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    p.boxes().answer(12, forms::vbCancel);
    QString linked;
    Journey j;
    journey::Open_Configuration(j);
    // While the scan writes the idle files the panel's commands wait: the user clicks again.
    j.act_until("a vehicle heard picked, then the panel's Connecter",
                [&linked] {
                    auto* view = qobject_cast<QListWidget*>(RFPanel::Controls().lstVehicles->widget());
                    if (!view || view->count() == 0) return;
                    linked = view->item(0)->text().trimmed();
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(0)).center());
                    sweep::click(*RFPanel::Controls().cmdConnectRF);
                },
                [] { return RF_Vehicle_Link.Connected != vb::False; }, 4000, 60000)
        .act("Déconnecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
        .wait("the module disconnected", [] { return Program_State.Connected == vb::False; }, 5000)
        .act("the vehicle out of range, frames marked", [&] {
            // The vehicle's link went with the module's: nothing is relayed to it any more.
            EXPECT_EQ(RF_Vehicle_Link.Connected, vb::False);
            p.fleet().set_in_range(linked.toLatin1(), false);
            p.mark_frames();
        })
        .act("Connecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); })
        .wait("connected", [] { return Program_State.Connected != vb::False; }, 10000)
        .wait("the panel says the vehicle is no longer linked",
              [] { return RFPanel::Caption_Of(RFPanel::Controls().cmdConnectRF) == LanguageProcess().ConnectCaption; }, 3000)
        // The scan step that the vehicle link stopped ends its stop (it writes the idle files)
        // before the user quits.
        .wait("the scan's last step over", [] { return !RFControlsSetup().Step_Running(); }, 30000);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 120000));
    EXPECT_FALSE(linked.isEmpty());
    const QStringList after = p.frames_since_mark();
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.first(), "TEST?") << after.mid(0, 10).join(' ').toStdString();
}

// Quick edition: the whole upload ("Télécharger > vers le module"), clicked while the live
// readings wait for a reply, cut off by the cable pulled out: the cut-off message says what the
// module holds and the link closes. The readings beneath then end quietly (the unplug is no
// error of theirs: no message 124 asking to unplug the cable, swallowing the next click); with
// the cable back (a new device in its place), the first "Connecter" connects: the board check
// goes out and the live readings run again.
TEST(Reconnect, AfterAnUploadCutOffByAnUnplugTheFirstConnectConnects) {
    sweep::Program p(EditionKind::Quick);
    ASSERT_TRUE(p.started());
    p.boxes().answer(12, forms::vbCancel);
    p.boxes().answer(13, forms::vbOK);
    Journey j;
    journey::Connect(j, p);
    j.act("slow status replies: the readings wait for them most of the time", [&p] {
            p.sim().set_command_latency_ms("DISP?", 300);
            p.mark_frames();
        })
        .act("Télécharger > vers le module", [] { sweep::click_menu(frmConfig_().mnuUpload.get()); }, "upload")
        .wait("the upload under way", [&p] { return journey::Command_Frames(p.frames_since_mark()).size() >= 8; }, 10000)
        .act("the cable pulled out", [&p] { p.sim().disconnect_now(); })
        .wait("the upload over, the link closed", [&j] { return j.returned("upload") && Program_State.Connected == vb::False; }, 20000)
        .pause(1000)
        .act("the cable back", [&p] {
            p.sim().stop();
            p.sim().set_fault(modsim::Fault::None);
            p.sim().set_command_latency_ms("DISP?", 1);
            ASSERT_TRUE(p.sim().start());
            modsim::SimRunner::set_ports({p.sim().port_path()});
            p.mark_frames();
        })
        .act("Connecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); }, "connect again")
        .wait("connected at the first click", [] { return Program_State.Connected != vb::False; }, 10000)
        .wait("the live readings again", [&p] { return p.frames_since_mark().filter("DISP?").size() >= 17; }, 5000);
    journey::Disconnect_And_Wait(j, "connect again");
    EXPECT_TRUE(j.run(modKestrelOn::Exit_Application, 90000));
    EXPECT_EQ(p.frames_since_mark().value(0), "TEST?");
    QStringList numbered;
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!b.numbers.isEmpty()) numbered << QString::number(b.numbers.first());
    // Connect, 146 (the configuration not read from the module), upload, Connect (the cut-off
    // message, its blocks filled in, reads as no numbered text).
    EXPECT_EQ(numbered, (QStringList{"12", "146", "13", "12"}));
    ASSERT_EQ(p.boxes().seen.size(), 5u);
    EXPECT_TRUE(p.boxes().seen[1].text.startsWith(modErrInfo::Message_For(146, 1).Prompt.left(20)));
    EXPECT_TRUE(p.boxes().seen[3].text.startsWith(modErrInfo::Message_For(clsDULoad::Upload_Cut_Off_Message, 1).Prompt.left(20)));
    // Its words agree with its counts: the frame the unplug left unanswered is counted.
    EXPECT_EQ(message_counts::Contradictions(p.boxes().seen[3].text, true), QStringList{}) << p.boxes().seen[3].text.toStdString();
}

// RF edition: the adapter pulled out while the scan runs; the RF display's watchdog looks for it
// on every port. The status bar still names the port the program uses, not the last one tried.
TEST(Reconnect, TheStatusBarNamesThePortAfterAnUnplug) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    ASSERT_EQ(frmConfig_().staKrx->Panels(2).Text(), "COM 1");
    Journey j;
    // What the program was doing while the link stayed up, told if it never closes.
    std::string seen;
    const auto note_state = [&p, &seen] {
        const clsRFControlsSetup& rf = RFControlsSetup();
        std::ostringstream o;
        o << "line owner " << int(line_owner::Owner()) << ", scan " << rf.RF_WakeupScan_Status() << ", step "
          << rf.Step_Running() << ", RF activity " << rf.RF_Activity_Status() << ", readings "
          << modKestrelOn::Live_Readings_Running() << ", files updating " << RF_Files_Updating << ", break "
          << RF_Scan_In_Break << ", suspended " << RF_Scan_Suspended << ", device watch "
          << frmRFShow_().tmrDeviceWatch->running() << ", simulator at " << p.sim().elapsed_ms() << " ms, last frames:";
        const std::vector<modsim::FrameRecord> f = p.sim().frames();
        for (size_t i = f.size() > 6 ? f.size() - 6 : 0; i < f.size(); ++i) o << " " << f[i].ms << " " << f[i].frame.toStdString();
        seen = o.str();
    };
    // The link learns of the unplug at its next frame: the scan's next step, which may lie a
    // break of the scan away.
    j.act("the cable pulled out", [&p] { p.sim().disconnect_now(); })
        .wait("the link closed", [&note_state] { note_state(); return Program_State.Connected == vb::False; }, 90000)
        .act("the RF display's watchdog", [] { frmRFShow_().tmrMonitoring->Tick.raise(frmRFShow_().tmrMonitoring->Index()); })
        .wait("the status bar names the port in use", [] { return frmConfig_().staKrx->Panels(2).Text() == "COM 1"; }, 100);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 150000)) << seen;
}

// RF edition: the adapter pulled out, and another device takes its name at once (the system
// hands out the freed name first). The link closes all the same: the device it used is gone.
TEST(Reconnect, AnUnplugIsSeenWhenAnotherDeviceTakesTheAdaptersName) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    const QString used = p.sim().port_path();
    std::vector<int> taken;  // both ends of every terminal opened for the name
    const auto release = [&taken] {
        for (int fd : taken) ::close(fd);
        taken.clear();
    };
    Journey j;
    j.act("the cable pulled out, its name taken by another device", [&] {
         // Between two looks at the devices: the port hangs up and lets its terminal go, and
         // the next terminal opened takes the number it freed.
         frmRFShow_().tmrDeviceWatch->setEnabled(false);
         p.sim().disconnect_now();
         // Terminals are numbered from the lowest free number: those below the adapter's are
         // kept, and one above it means the name is not free yet (the program still holds the
         // terminal that hung up): it is given back and the program runs a moment. Judged by the
         // names alone; unless another program took the name first (it is taken all the same).
         const int used_number = used.section('/', -1).toInt();
         const int64_t until = kclock::tick_count() + 5000;
         while (!QFileInfo::exists(used) && kclock::tick_count() < until) {
             int master = -1, slave = -1;
             char name[256] = {0};
             if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) break;
             if (QString::fromLocal8Bit(name).section('/', -1).toInt() <= used_number) {
                 taken.push_back(master);
                 taken.push_back(slave);
                 continue;
             }
             ::close(slave);
             ::close(master);
             sweep::settle([] { return false; }, 20);
         }
         frmRFShow_().tmrDeviceWatch->setEnabled(true);
     })
        .wait("the name is present again", [&used] { return QFileInfo::exists(used); }, 2000)
        // At the device watch's next look (once a second), as for any adapter pulled out; not
        // later by another way (a failed write, the display's one-minute watchdog).
        .wait("the link closed", [] { return Program_State.Connected == vb::False; }, 5000)
        .act("the other device pulled out", release);
    EXPECT_TRUE(j.run(journey::Quit_RF_Program, 60000));
    release();
}

