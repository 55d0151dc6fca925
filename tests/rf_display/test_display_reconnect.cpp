// The RF display's connect command after its disconnect, over the simulator's RF master and
// fleet while the wake-up scan runs: every Connecter sends the board check and opens the link,
// and the scan starts again; the watchdog leaves a link the user closed closed.
#include "rf_display_support.h"

#include "texts/clsLanguageProcess.h"

#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace rfdisplaytest;

namespace {

bool linked() { return Program_State.Connected != vb::False; }
// The scan writes idle files: a command given now waits for the end of the writing (its own test).
bool writing() { return RF_Files_Updating != vb::False; }

}  // namespace

// Six times in a row, "Déconnecter" on the menu bar, then "Connecter": clicked right after a scan
// step, with the watchdog's tick in between; clicked while a step waits for its reply, with the
// tick in between; and the two clicks one right after the other, before the scan's next step.
TEST_F(DisplayTest, ConnectAfterDisconnectOpensTheLinkEveryTime) {
    fleet().add_vehicle(vehicle("12", 1));
    fleet().add_vehicle(vehicle("14", 1));
    rf().Show();
    ASSERT_TRUE(start_scan());
    QMenuBar* bar = rf().menu_bar();
    ASSERT_NE(bar, nullptr);
    auto click_connect_command = [&] {
        const QRect at = bar->actionGeometry(rf().mnuRFShow(1).action());
        ASSERT_TRUE(at.isValid());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
    };
    clsRFControlsSetup& engine = RFControlsSetup();
    const clsLanguageProcess& texts = LanguageProcess();
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool during_step = round % 3 == 1;
        const bool at_once = round % 3 == 2;
        ASSERT_TRUE(run_until([&] { return !frames().filter("RFLS").isEmpty(); }, 20000)) << "the scan does not list";
        const uint64_t steps = engine.Steps_Run;
        if (during_step) {
            // From inside the step's reply wait, as a click the window loop takes there.
            bool clicked = false;
            QTimer poll;
            poll.setInterval(1);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (clicked || !engine.Step_Running() || writing()) return;
                clicked = true;
                click_connect_command();
            });
            poll.start();
            ASSERT_TRUE(run_until([&] { return clicked && !engine.Step_Running(); }, 20000)) << "no step to click in";
        } else {
            // As soon as a step has ended: the scan's next one is not due yet.
            ASSERT_TRUE(run_until([&] { return engine.Steps_Run > steps && !engine.Step_Running() && !writing(); }, 20000));
            click_connect_command();
        }
        ASSERT_FALSE(linked()) << "Déconnecter left the link open";
        EXPECT_EQ(rf().staRFShow(1).Panels(7).Text(), texts.DisconnectString);
        EXPECT_EQ(rf().mnuRFShow(1).Caption(), texts.ConnectCaption);

        if (!at_once) {
            // The watchdog's tick leaves the link the user closed as it is.
            clear_sim_frames();
            rf().tmrMonitoring_Timer();
            run_until([] { return false; }, 100);
            EXPECT_FALSE(linked()) << "the watchdog reopened the link the user closed";
            EXPECT_TRUE(frames().isEmpty()) << frames().join(' ').toStdString();
        }
        sim().clear_frames();
        click_connect_command();
        EXPECT_TRUE(frames().contains("TEST?")) << "Connecter sent " << frames().join(' ').toStdString();
        ASSERT_TRUE(linked()) << "Connecter left the link closed";
        EXPECT_EQ(rf().staRFShow(1).Panels(7).Text(), texts.ConnectString);
        EXPECT_TRUE(engine.RF_WakeupScan_Status()) << "the scan did not start again";
    }
    engine.Stop_Current_RF_Activity();
}
