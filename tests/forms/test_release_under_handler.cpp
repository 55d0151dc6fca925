// Releasing a global instance (a window or a class) while one of its own steps or handlers is on
// the stack: the slot is empty at once (the accessor makes a new instance), the old object lives
// until that step has returned and control is back in the event loop, and is destroyed then.
// Run under AddressSanitizer (scripts/test.sh, scripts/test-sanitizers.sh).
#include "forms/forms_test_util.h"

#include "platform/clock.h"
#include "platform/lifetime.h"
#include "platform/singleton.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace forms;
using formstest::TestForm;

namespace {

// Counts the objects of a kind alive, so a test sees when one is destroyed.
int& alive_steppers() {
    static int n = 0;
    return n;
}
// What the last step found in its own object after its wait.
int& marker_seen_after_wait() {
    static int n = 0;
    return n;
}

// Runs the event loop as the program's main loop does (no wait of the program beneath) until
// `done` or 5 s passed.
bool loop_until(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A class whose step, run by its own timer, waits with the event loop running, as the
// program's activities do.
class Stepper {
public:
    Stepper() {
        ++alive_steppers();
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
    }
    ~Stepper() {
        --alive_steppers();
        marker_ = 0;
    }
    void Start() { timer_.start(0); }
    std::function<void()> during_wait;  // runs inside the step's wait

private:
    void Step() {
        QTimer::singleShot(5, [this] {
            if (during_wait) during_wait();
        });
        kclock::wait_ms(40);
        marker_seen_after_wait() = marker_;  // the object must still be there
    }
    QTimer timer_;
    int marker_ = 4711;
};

// A window whose button handler releases the window's own global instance and then waits.
struct frmSelfRelease : TestForm {
    frmSelfRelease() : TestForm("frmSelfRelease") {
        design = [this](TestForm& f) {
            auto& b = f.add<CommandButton>("cmdClose");
            b.Move(100, 100, 1200, 375);
            b.Click = [this] { cmdClose_Click(); };
        };
    }
    ~frmSelfRelease() override { ++destroyed(); }
    static int& destroyed() {
        static int n = 0;
        return n;
    }
    static QString& seen_after_wait() {
        static QString s;
        return s;
    }
    void cmdClose_Click() {
        release_instance<frmSelfRelease>();
        kclock::wait_ms(30);  // other events run meanwhile
        // Its own members, after the release and the wait.
        seen_after_wait() = Name() + (destroyed() == 0 ? " alive" : " destroyed");
    }
};

}  // namespace

TEST(ReleaseUnderHandler, AClassReleasedInsideItsOwnStepsWaitLivesUntilTheStepReturns) {
    marker_seen_after_wait() = 0;
    Stepper& s = Singleton<Stepper>::get();
    Stepper* first = &s;
    int alive_in_wait = -1;
    bool fresh_in_wait = false;
    s.during_wait = [&] {
        Singleton<Stepper>::release();
        alive_in_wait = alive_steppers();
        // The accessor makes a new instance now: the slot was emptied at once.
        fresh_in_wait = &Singleton<Stepper>::get() != first;
        Singleton<Stepper>::release();
    };
    s.Start();
    ASSERT_TRUE(loop_until([] { return alive_steppers() == 0; }));
    EXPECT_EQ(alive_in_wait, 1) << "destroyed under its own step";
    EXPECT_TRUE(fresh_in_wait);
    EXPECT_EQ(marker_seen_after_wait(), 4711);
    EXPECT_EQ(lifetime::pending(), 0);
    EXPECT_FALSE(Singleton<Stepper>::exists());
}

TEST(ReleaseUnderHandler, AWindowReleasedByItsOwnRunningHandler) {
    frmSelfRelease::destroyed() = 0;
    frmSelfRelease::seen_after_wait().clear();
    frmSelfRelease& f = instance<frmSelfRelease>();
    f.Show();
    formstest::pump();
    QPointer<QWidget> window = f.window();
    QTest::mouseClick(f.ctl<CommandButton>("cmdClose").widget(), Qt::LeftButton);
    // The handler ran to its end on a live object; the slot was emptied at once, the window
    // went, and the object goes once the handler has returned.
    EXPECT_EQ(frmSelfRelease::seen_after_wait(), "frmSelfRelease alive");
    EXPECT_FALSE(instance_exists<frmSelfRelease>());
    ASSERT_TRUE(loop_until([] { return frmSelfRelease::destroyed() == 1; }));
    EXPECT_EQ(lifetime::pending(), 0);
    formstest::pump();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(Forms().empty());
}

// Outside any event loop and handler (a test's own code, the program's end) a release destroys
// at once.
TEST(ReleaseUnderHandler, OutsideTheEventLoopAReleaseIsImmediate) {
    Singleton<Stepper>::get();
    EXPECT_EQ(alive_steppers(), 1);
    Singleton<Stepper>::release();
    EXPECT_EQ(alive_steppers(), 0);
    EXPECT_EQ(lifetime::pending(), 0);
}
