// The mouse wheel over the configuration window's pages, as a user turns it: real wheel events
// delivered to the widget under the pointer (the tab strip where a short page leaves its area
// empty, the strip's tabs), on each page of each edition, on screens of three heights, with the
// module simulator connected. The strip never shows another tab than the page shown, and leaving
// an edited page by a press on another tab still asks message 38.
#include "commands_fixture.h"

#include "config_window/clscFormProcess.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

QTabBar* strip_bar() { return qobject_cast<QTabBar*>(frmConfig_().tabConfig->widget()); }

// One turn of the wheel (`delta` < 0: down) with the pointer at `at` in the window, delivered as
// the window system delivers it: to the widget under the pointer, a spontaneous event that goes
// on to its parents while none takes it.
void turn_wheel(QPoint at, int delta) {
    QWidget* window = frmConfig_().window();
    QWidget* under = window->childAt(at);
    if (!under) under = window;
    const QPoint local = under->mapFrom(window, at);
    QWheelEvent e(QPointF(local), QPointF(under->mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(under, &e);
    QCoreApplication::processEvents();
}

// Points of the window (its coordinates) where the strip's page area is empty: the strip itself
// is the widget under the pointer. A few, spread over the area.
QList<QPoint> empty_page_points() {
    QTabBar* bar = strip_bar();
    QWidget* window = frmConfig_().window();
    QList<QPoint> found;
    const int top = bar->tabRect(0).bottom() + 4;
    for (int y = top; y < bar->height() - 2; y += 12)
        for (int x = 4; x < bar->width() - 2; x += 24) {
            const QPoint at = bar->mapTo(window, QPoint(x, y));
            if (window->rect().contains(at) && window->childAt(at) == bar) found << at;
        }
    if (found.size() <= 3) return found;
    return {found.first(), found.at(found.size() / 2), found.last()};
}

// The frame that a page shows, by the tab's key.
forms::Control& page_frame(const QString& key) {
    frmConfig& f = frmConfig_();
    if (key == "GEN") return f.fraGenConfig;
    if (key == "IDL") return f.fraAllConfig;
    if (key == "STA") return f.fraStartConfig;
    if (key == "OUT") return f.fraAuxOutputs;
    return f.fraMultiplex;
}

// One edit on the page of the tab `key`, made in its controls.
void edit_page(const QString& key) {
    clsCollectProcess& p = CollectProcess();
    frmConfig& f = frmConfig_();
    if (key == "GEN") {
        f.txtnewNserie->setText("WHEEL-1");
    } else if (key == "IDL") {
        forms::TextBox& minutes = f.txtDIPSW(0);
        minutes.setText(minutes.Text() == "20" ? "21" : "20");
    } else if (key == "STA") {
        Start_Block b = p.Collect_Start_Block();
        b.STDU = static_cast<int16_t>(b.STDU == 17 ? 18 : 17);
        p.Show_Start_Block(b);
    } else if (key == "OUT") {
        Auxiliary_Block b = p.Collect_Auxiliary_Block();
        b.KLBM = static_cast<uint8_t>(b.KLBM == 5 ? 6 : 5);
        p.Show_Auxiliary_Block(b);
    } else {
        Multiplex_Block b = p.Collect_Multiplex_Block();
        b.MTPL = static_cast<uint8_t>(b.MTPL ^ 1);
        p.Show_Multiplex_Block(b);
    }
}

void press_tab(int tab) {
    QTabBar* bar = strip_bar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    QCoreApplication::processEvents();
}

class TabWheel : public CommandsTest, public ::testing::WithParamInterface<EditionKind> {};

}  // namespace

TEST_P(TabWheel, TheWheelOverAPageLeavesTheStripOnItAndLeavingAnEditedPageAsks38) {
    const bool quick = GetParam() == EditionKind::Quick;
    // The pages whose frames leave part of the strip's page area empty.
    const QStringList short_pages = quick ? QStringList{"STA", "OUT"} : QStringList{"OUT", "MTPLX"};
    // 1600x1000, 1280x720 and 1024x768 screens.
    for (const int screen_px : {1000, 720, 768}) {
        SCOPED_TRACE(screen_px);
        Release_Startup_Window();
        frmConfig& f = Window(GetParam(), screen_px * forms::px_to_twips(1));
        f.Show();
        QApplication::setActiveWindow(f.window());
        QCoreApplication::processEvents();
        // Connected, the module's configuration read (message 12 answered OK).
        Connect(forms::vbOK);
        ASSERT_NE(Program_State.Connected, vb::False);
        int short_seen = 0;
        for (int tab = 1; tab <= f.tabConfig->TabCount(); ++tab) {
            const QString key = f.tabConfig->Tabs(tab).Key();
            if (key == "WLESS") continue;
            SCOPED_TRACE(key.toStdString());
            answers_.msgboxes.clear();
            press_tab(tab);
            ASSERT_EQ(f.tabConfig->SelectedIndex(), tab);
            ASSERT_EQ(cFormProcess().curTabConfig, tab);
            // The wheel turned down and up over the empty part of the page and over the tabs.
            QList<QPoint> points = empty_page_points();
            if (short_pages.contains(key)) {
                EXPECT_FALSE(points.isEmpty()) << "no empty part on a short page";
                ++short_seen;
            }
            points << strip_bar()->mapTo(f.window(), strip_bar()->tabRect(0).center())
                   << strip_bar()->mapTo(f.window(), strip_bar()->tabRect(f.tabConfig->TabCount() - 1).center());
            for (const QPoint at : points)
                for (const int delta : {-120, -120, -120, -120, 120, 120, 120, 120, 120}) {
                    turn_wheel(at, delta);
                    ASSERT_EQ(f.tabConfig->SelectedIndex(), tab) << "the wheel at " << at.x() << "," << at.y();
                    ASSERT_EQ(cFormProcess().curTabConfig, tab);
                    ASSERT_TRUE(page_frame(key).Visible());
                }
            // An edit, then a press on another tab: message 38 for this page, answered No.
            edit_page(key);
            answers_.msgboxes.clear();
            answers_.push_msgbox(forms::vbNo);
            press_tab(tab == 1 ? 2 : 1);
            EXPECT_EQ(prompts(), QStringList{prompt(38)});
        }
        EXPECT_EQ(short_seen, 2);
        SetupComm().Close_Communication();
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, TabWheel, ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const auto& info) {
                             switch (info.param) {
                             case EditionKind::RF: return std::string("RF");
                             case EditionKind::Quick: return std::string("Quick");
                             default: return std::string("Standard");
                             }
                         });
