// Small runtime points of the controls: the mouse event order of the kinds whose Click comes
// from the release, the sorted list's collation, a timer's Enabled set to the value it has.
#include "forms/forms_test_util.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;
using formstest::TestForm;

namespace {

// The form's own mouse events are logged too (its background).
struct OrderForm : TestForm {
    QStringList ev;
    OrderForm() : TestForm("frmOrder") {}

protected:
    void Form_MouseDown(int, int, float, float) override { ev << "MouseDown"; }
    void Form_MouseUp(int, int, float, float) override { ev << "MouseUp"; }
    void Form_Click() override { ev << "Click"; }
};

TEST(EventOrder, ReleaseClickKindsRaiseMouseDownMouseUpThenClick) {
    OrderForm f;
    f.design = [&f](TestForm& t) {
        t.Move(0, 0, 9000, 6000);
        auto log = [&f](Control& c) {
            c.MouseDown = [&f](int, int, float, float) { f.ev << "MouseDown"; };
            c.MouseUp = [&f](int, int, float, float) { f.ev << "MouseUp"; };
            c.Click = [&f] { f.ev << "Click"; };
        };
        auto& lbl = t.add<Label>("lblA");
        lbl.Move(100, 100, 1500, 300);
        lbl.setCaption("Label");
        log(lbl);
        auto& fra = t.add<Frame>("fraA");
        fra.Move(2000, 100, 2000, 1500);
        log(fra);
        auto& pic = t.add<PictureBox>("picA");
        pic.Move(4200, 100, 1500, 1500);
        log(pic);
        auto& grd = t.add<Grid>("grdA");
        grd.Move(100, 2000, 3000, 1500);
        grd.setRows(3);
        grd.setCols(3);
        log(grd);
    };
    f.Show();
    formstest::pump();
    struct Where {
        const char* what;
        QWidget* widget;
        QPoint at;
    };
    auto* grid = static_cast<QAbstractItemView*>(f.ctl("grdA").widget());
    const Where cases[] = {
        {"Label", f.ctl("lblA").widget(), QPoint(5, 5)},
        {"Frame", f.ctl("fraA").widget(), QPoint(30, 50)},
        {"PictureBox", f.ctl("picA").widget(), QPoint(20, 20)},
        {"Grid", grid->viewport(), QPoint(5, 5)},
        {"form background", f.client_area(), QPoint(500, 350)},
    };
    for (const Where& w : cases) {
        ASSERT_TRUE(w.widget) << w.what;
        f.ev.clear();
        QTest::mouseClick(w.widget, Qt::LeftButton, {}, w.at);
        EXPECT_EQ(f.ev, (QStringList{"MouseDown", "MouseUp", "Click"})) << w.what;
        // A right button gives no Click.
        f.ev.clear();
        QTest::mouseClick(w.widget, Qt::RightButton, {}, w.at);
        EXPECT_EQ(f.ev, (QStringList{"MouseDown", "MouseUp"})) << w.what;
    }
}

TEST(EventOrder, SortedListFollowsTheLanguagesCollation) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    TestForm f;
    f.Load();
    auto& lst = static_cast<ListBox&>(f.Controls_Add("VB.ListBox", "lstSort"));
    lst.setSorted(true);
    for (const char* s : {"zoe", "Émile", "élodie", "Eric", "abel", "Zacharie"}) lst.AddItem(QString::fromUtf8(s));
    QStringList got;
    for (int i = 0; i < lst.ListCount(); ++i) got << lst.List(i);
    EXPECT_EQ(got, QString::fromUtf8("abel élodie Émile Eric Zacharie zoe").split(' '));
    // Sorting the entries already there gives the same order.
    auto& cbo = static_cast<ComboBox&>(f.Controls_Add("VB.ComboBox", "cboSort"));
    for (const char* s : {"zoe", "Émile", "élodie", "Eric", "abel", "Zacharie"}) cbo.AddItem(QString::fromUtf8(s));
    cbo.setSorted(true);
    QStringList got2;
    for (int i = 0; i < cbo.ListCount(); ++i) got2 << cbo.List(i);
    EXPECT_EQ(got2, got);
    QLocale::setDefault(before);
}

TEST(EventOrder, TimerEnabledSetToItsOwnValueKeepsTheCountdown) {
    TestForm f;
    f.Load();
    auto& t = static_cast<Timer&>(f.Controls_Add("VB.Timer", "tmrWatch"));
    int ticks = 0;
    t.Tick = [&] { ++ticks; };
    t.setInterval(300);
    // Re-enabled every 50 ms, more often than its interval (as a watchdog is): it still fires.
    QElapsedTimer e;
    e.start();
    while (ticks == 0 && e.elapsed() < 5000) {
        t.setEnabled(true);
        QTest::qWait(50);
    }
    EXPECT_GE(ticks, 1) << "re-enabling a running timer restarted its countdown";
    // Off then on again restarts it: no tick within the first part of the interval.
    t.setEnabled(false);
    EXPECT_FALSE(t.running());
    t.setEnabled(true);
    EXPECT_TRUE(t.running());
    t.setEnabled(false);
    t.setEnabled(false);
    EXPECT_FALSE(t.running());
}

}  // namespace
