// A window unloaded while one of its handlers waits with the event loop running: the handler's
// control and widget (and the widgets of Qt's code beneath the handler) must stay alive until
// the handler returns, and be released afterwards. Run under AddressSanitizer in CI.
#include "forms/forms_test_util.h"

#include "platform/clock.h"

#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;
using formstest::TestForm;

namespace {

struct WaitForm : TestForm {
    WaitForm() : TestForm("frmWait") {
        design = [](TestForm& f) {
            f.Move(0, 0, 6000, 4000);
            auto& cmd = f.add<CommandButton>("cmdGo");
            cmd.Move(100, 100, 1200, 375);
            auto& cbo = f.add<ComboBox>("cboPick");
            cbo.Move(100, 600, 2000, 315);
            for (const char* s : {"one", "two", "three"}) cbo.AddItem(s);
            auto& lst = f.add<ListBox>("lstPick");
            lst.Move(2300, 100, 2000, 1500);
            for (const char* s : {"alpha", "bravo", "charlie"}) lst.AddItem(s);
            f.add<Timer>("tmrWork");
            // The timer that unloads the window while the handler under test waits.
            auto& kill = f.add<Timer>("tmrKill");
            kill.setEnabled(false);
            kill.setInterval(30);
            kill.Tick = [&f] {
                f.ctl<Timer>("tmrKill").setEnabled(false);
                f.Unload();
            };
        };
    }
};

// What the handler under test saw after its wait.
struct Seen {
    bool ran = false;
    bool widget_alive_after_wait = false;
    bool control_detached_after_wait = false;
    QString name_after_wait;
};

// The handler body: start the unloading timer, wait with the loop running (as the program's
// waits do), then look at its own control and widget.
void wait_while_unloaded(WaitForm& f, Control& c, Seen& seen) {
    seen.ran = true;
    QPointer<QObject> w = c.widget();
    const bool had_widget = w;
    f.ctl<Timer>("tmrKill").setEnabled(true);
    kclock::wait_until([&f] { return !f.is_loaded(); }, 5000);
    kclock::wait_ms(100);  // more loop turns after the unload, as a longer wait has
    seen.widget_alive_after_wait = !had_widget || w;
    if (had_widget && !w) return;  // freed under the handler: touch nothing more
    seen.control_detached_after_wait = c.detached();
    seen.name_after_wait = c.Name();
}

struct Case {
    const char* name;
    const char* control;
    // Binds the handler under test and makes the event happen.
    void (*run)(WaitForm& f, Seen& seen);
};

const Case kCases[] = {
    {"TimerTick", "tmrWork",
     [](WaitForm& f, Seen& seen) {
         auto& t = f.ctl<Timer>("tmrWork");
         t.Tick = [&f, &t, &seen] {
             t.setEnabled(false);
             wait_while_unloaded(f, t, seen);
         };
         t.setInterval(10);
         kclock::wait_until([&seen] { return seen.ran; }, 5000);
     }},
    {"ButtonClick", "cmdGo",
     [](WaitForm& f, Seen& seen) {
         auto& b = f.ctl<CommandButton>("cmdGo");
         b.Click = [&f, &b, &seen] { wait_while_unloaded(f, b, seen); };
         QTest::mouseClick(b.widget(), Qt::LeftButton);
     }},
    {"ComboClickByKeyboard", "cboPick",
     [](WaitForm& f, Seen& seen) {
         auto& c = f.ctl<ComboBox>("cboPick");
         c.Click = [&f, &c, &seen] { wait_while_unloaded(f, c, seen); };
         c.widget()->setFocus();
         QTest::keyClick(c.widget(), Qt::Key_Down);
     }},
    {"ListBoxClick", "lstPick",
     [](WaitForm& f, Seen& seen) {
         auto& l = f.ctl<ListBox>("lstPick");
         l.Click = [&f, &l, &seen] { wait_while_unloaded(f, l, seen); };
         auto* lw = static_cast<QListWidget*>(l.widget());
         QTest::mouseClick(lw->viewport(), Qt::LeftButton, {}, lw->visualItemRect(lw->item(1)).center());
     }},
};

class UnloadWhileWaiting : public ::testing::TestWithParam<Case> {};

TEST_P(UnloadWhileWaiting, HandlersControlLivesUntilTheHandlerReturns) {
    const Case& k = GetParam();
    WaitForm f;
    f.Show();
    QApplication::setActiveWindow(f.window());
    formstest::pump();
    QPointer<QWidget> window = f.window();
    Seen seen;
    k.run(f, seen);
    ASSERT_TRUE(seen.ran) << k.name;
    EXPECT_TRUE(seen.widget_alive_after_wait) << k.name << ": widget freed under its waiting handler";
    EXPECT_TRUE(seen.control_detached_after_wait) << k.name;
    EXPECT_EQ(seen.name_after_wait, k.control);
    EXPECT_FALSE(f.is_loaded());
    // Once the handler has returned, the unloaded window is released on the next loop turn.
    formstest::pump();
    EXPECT_FALSE(window) << k.name << ": the unloaded window was never released";
    // And the form loads again with fresh controls.
    EXPECT_EQ(f.ctl<ListBox>("lstPick").ListCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Events, UnloadWhileWaiting, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnloadWhileWaitingNested, RemovedControlLivesUntilItsHandlerReturns) {
    // A run-time control removed by a timer while its own Click handler waits.
    WaitForm f;
    f.Show();
    formstest::pump();
    auto& b = static_cast<CommandButton&>(f.Controls_Add("VB.CommandButton", "cmdLate"));
    auto& kill = f.ctl<Timer>("tmrKill");
    kill.Tick = [&f] {
        f.ctl<Timer>("tmrKill").setEnabled(false);
        f.Controls_Remove("cmdLate");
    };
    bool alive = false;
    QPointer<QWidget> w = b.widget();
    b.Click = [&] {
        kill.setEnabled(true);
        kclock::wait_until([&f] { return !f.find_control("cmdLate"); }, 5000);
        kclock::wait_ms(100);
        alive = w;
    };
    b.press();
    EXPECT_TRUE(alive);
    formstest::pump();
    EXPECT_FALSE(w);
    EXPECT_TRUE(f.is_loaded());
}

// A form instance made before the first Load is destroyed at exit, after the list of loaded
// forms made later: it must still be able to take itself out of that list. Run in a fresh
// process (the order of first uses decides the order of destruction); AddressSanitizer reports
// a use after free there when the list does not outlive it.
struct frmEarly : TestForm {
    frmEarly() : TestForm("frmEarly") {}
};

TEST(FormExitOrder, DISABLED_ChildInstanceBeforeFirstLoadThenExit) {
    forms::instance<frmEarly>();     // the global instance first...
    TestForm later("frmLater");
    later.Load();                    // ...then the first Load creates the list of loaded forms
    forms::instance<frmEarly>().Load();
    std::fflush(nullptr);
    std::exit(0);                    // static destruction: the list, then the instance
}

TEST(FormExitOrder, InstanceMadeBeforeFirstLoadIsDestroyedSafelyAtExit) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=FormExitOrder.DISABLED_ChildInstanceBeforeFirstLoadThenExit",
             "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(out.contains("AddressSanitizer")) << out.toStdString();
}

}  // namespace
