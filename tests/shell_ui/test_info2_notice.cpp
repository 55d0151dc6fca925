// The information window's program-start notice: it appears only once the start-up has lasted
// its delay, a later notice replaces it, and a window that goes before the delay ends (unloaded,
// or its form released while the unloaded window still waits for its deletion) is never
// touched again by the delayed notice.
#include "shell/frmInfo2.h"

#include "platform/forms/forms.h"
#include "platform/lifetime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Turns the event loop for `ms` of real time, as a test's waits do (no event loop of its own:
// deferred deletions are not run).
void turn(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

TEST(StartNotice, ShowsOnlyOnceTheStartUpHasLastedItsDelay) {
    frmInfo2& info = frmInfo2_();
    info.show_Server_Info2(3);
    EXPECT_TRUE(info.is_loaded());
    EXPECT_FALSE(info.Visible()) << "not at once";
    turn(frmInfo2::Start_Notice_Delay_Ms / 2);
    EXPECT_FALSE(info.Visible());
    turn(frmInfo2::Start_Notice_Delay_Ms);
    EXPECT_TRUE(info.Visible());
    info.show_Server_Info2(4);
    EXPECT_FALSE(info.is_loaded());
}

// A start-up that ends before the delay (the notice unloaded), then a notice of another kind
// shown and hidden: the delayed start notice never comes back.
TEST(StartNotice, ALaterNoticeReplacesTheWaitingOne) {
    frmInfo2& info = frmInfo2_();
    info.show_Server_Info2(3);
    info.show_Server_Info2(4);
    turn(frmInfo2::Start_Notice_Delay_Ms + 200);
    EXPECT_FALSE(info.is_loaded());

    info.show_Server_Info2(3);
    info.show_Closing_Message();
    info.Hide();
    turn(frmInfo2::Start_Notice_Delay_Ms + 200);
    EXPECT_FALSE(info.Visible()) << "the closing notice replaced the start notice";
    info.Unload();
}

// The start notice still waiting when the start-up unloads the window and the form is released
// (as the exit and the test reset release it): the delay's end finds no form to show. (Under the
// sanitizers, a timer left on the window called the freed form here.)
TEST(StartNotice, AReleasedFormIsNeverCalledByItsDelay) {
    frmInfo2_().show_Server_Info2(3);
    frmInfo2_().show_Server_Info2(4);  // the window waits for its deferred deletion
    forms::release_instance<frmInfo2>();
    lifetime::flush();
    EXPECT_FALSE(forms::instance_exists<frmInfo2>());
    turn(frmInfo2::Start_Notice_Delay_Ms + 200);
    EXPECT_FALSE(forms::instance_exists<frmInfo2>()) << "nothing made the form again";
    for (forms::Form* f : forms::Forms()) EXPECT_NE(f->Name(), "frmInfo2");
}
