// Scrolling the configuration window hands the serial line to no one: the whole RF program against
// the simulated RF master and fleet over a real pseudo-terminal, its window fitted to a screen
// 720 px high (the page scrolls under the status bars with the window's own scroll bar). On the
// GÉNÉRALE page the user moves the page to its end and back with the mouse wheel over the scroll
// bar and by dragging it: while the page's status poll reads the module, the frame log holds its
// live readings only, and the poll reads on; once the line is given to no one (the readings end),
// scrolling sends nothing at all. Judged by the frames the master got.
#include "status_poll/user_journey.h"

#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "link/modKestrelOn_status.h"
#include "link/line_hand_over.h"
#include "support/connected_module.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using journey::Journey;

QScrollBar* page_bar() { return qobject_cast<QScrollBar*>(frmConfig_().fsbConfig->widget()); }

// One turn of the mouse wheel over the page's scroll bar (`delta` < 0: down).
void wheel(int delta) {
    QScrollBar* bar = page_bar();
    const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
    QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &e);
}

// What the user does to the page: `turns` turns of the wheel down, as many up (each from the
// window loop, as a user's turns come), then the scroll bar dragged to its end and back. The
// farthest the page went is kept in `deepest`.
void scroll_the_page(Journey& j, int turns, int& deepest) {
    for (int k = 0; k < 2 * turns; ++k)
        j.act(QStringLiteral("a turn of the wheel %1").arg(k < turns ? "down" : "up"), [k, turns, &deepest] {
            wheel(k < turns ? -120 : 120);
            deepest = std::max(deepest, page_bar()->value());
        });
    j.act("the scroll bar dragged to its end and back", [] {
        QScrollBar* bar = page_bar();
        for (int to : {bar->maximum(), bar->minimum()}) {
            bar->setSliderDown(true);
            bar->setSliderPosition(to);
            bar->setSliderDown(false);
        }
    });
}

}  // namespace

TEST(ScrollJourney, ScrollingTheConfigurationWindowHandsNoFrameToTheRFActivity) {
    sweep::Program p(EditionKind::RF);
    ASSERT_TRUE(p.started());
    // The window fitted to a screen 720 px high, as the program fits it to the screen it runs on.
    FormCtrl1().Screen_Height = [] { return 720.0 * forms::px_to_twips(1); };
    FormCtrl1().Show_Standard_Config();
    QStringList polled, quiet;  // the frames while the page was scrolled, poll running, then ended
    int deepest_polled = 0, deepest_quiet = 0;
    std::optional<testenv::Screens_Give_Line> nobody;
    Journey j;
    journey::Open_Configuration(j);
    j.act("the GÉNÉRALE tab", [] { sweep::click_tab(frmConfig_().tabConfig, 1); }, "general tab")
        .act("frames marked", [&p] { p.mark_frames(); })
        .wait("the page's status poll reads the module", [&p] { return p.frames_since_mark().filter("DISP?").size() >= 20; }, 10000)
        .wait("the page's scroll bar shown, with room to scroll",
              [] { return frmConfig_().fsbConfig->Visible() && page_bar()->maximum() > page_bar()->minimum(); }, 1000)
        .act("frames marked", [&p] { p.mark_frames(); });
    scroll_the_page(j, 30, deepest_polled);
    j.act("frames kept, then marked", [&p, &polled] {
         polled = p.frames_since_mark();
         p.mark_frames();
     })
        .wait("the page's status poll reads on", [&p] { return p.frames_since_mark().filter("DISP?").size() >= 20; }, 10000)
        .act("frames kept", [&p, &polled] { polled += p.frames_since_mark(); })
        .act("the line given to no one", [&nobody] {
            nobody.emplace(Line_User::Nobody);
            line_hand_over::Hand_Over();
        })
        .wait("the page's readings ended", [] { return !modKestrelOn::Live_Readings_Running(); }, 10000)
        .act("frames marked", [&p] { p.mark_frames(); });
    scroll_the_page(j, 30, deepest_quiet);
    // Whatever a scroll started would have sent its first frames by then.
    j.pause(500).act("frames kept", [&p, &quiet] { quiet = p.frames_since_mark(); });
    if (!j.run(journey::Quit_RF_Program, 120000)) return;  // the journey says where it stopped

    EXPECT_EQ(deepest_polled, page_bar()->maximum()) << "the page was not scrolled to its end";
    EXPECT_EQ(deepest_quiet, page_bar()->maximum()) << "the page was not scrolled to its end";
    EXPECT_FALSE(polled.filter("DISP?").isEmpty()) << "no live reading while the page was scrolled";
    EXPECT_EQ(journey::Command_Frames(polled), QStringList()) << "frames other than the page's live readings while it was scrolled";
    EXPECT_EQ(quiet, QStringList()) << "frames sent because the page was scrolled";
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (!b.numbers.contains(111)) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}
