// VB event semantics of the controls: programmatic Value/Text/ListIndex, user-only events and
// their order, the tab strip's MouseDown -> selection -> GotFocus.
#include "forms/forms_test_util.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

using namespace forms;
using formstest::TestForm;

namespace {

// Two frames with option buttons, a check box, a text box, a combo box, a list, a tab strip
// and a button; every event is logged with the value the handler reads.
struct EventsForm : TestForm {
    QStringList ev;
    EventsForm() : TestForm("frmEvents") {
        design = [this](TestForm& f) {
            f.Move(0, 0, 9000, 7000);
            auto& fraA = f.add<Frame>("fraA");
            fraA.Move(100, 100, 3000, 2000);
            auto& fraB = f.add<Frame>("fraB");
            fraB.Move(3200, 100, 3000, 2000);
            for (int i = 0; i < 3; ++i) {
                auto& o = f.add<OptionButton>("optA", &fraA, i);
                o.Move(100, 300 + i * 300, 2000, 255);
                auto& p = f.add<OptionButton>("optB", &fraB, i);
                p.Move(100, 300 + i * 300, 2000, 255);
            }
            // One handler for every element of each array.
            CtlArray<OptionButton> optA(&f, "optA"), optB(&f, "optB");
            optA.bind(&OptionButton::Click, [this](int i) { ev << QString("optA(%1).Click").arg(i); });
            optB.bind(&OptionButton::Click, [this](int i) { ev << QString("optB(%1).Click").arg(i); });
            auto& chk = f.add<CheckBox>("chkBox");
            chk.Move(100, 2300, 2000, 255);
            chk.Click = [this, &chk] { ev << QString("Click v=%1").arg(chk.Value()); };
            chk.MouseDown = [this, &chk](int b, int, float, float) { ev << QString("MouseDown b=%1 v=%2").arg(b).arg(chk.Value()); };
            chk.MouseUp = [this, &chk](int b, int, float, float) { ev << QString("MouseUp b=%1 v=%2").arg(b).arg(chk.Value()); };
            auto& txt = f.add<TextBox>("txtA");
            txt.Move(100, 2700, 2000, 285);
            txt.Change = [this, &txt] { ev << "Change " + txt.Text(); };
            txt.KeyDown = [this, &txt](int& k, int) { ev << QString("KeyDown %1 '%2'").arg(k).arg(txt.Text()); };
            txt.KeyPress = [this](int& a) { ev << QString("KeyPress %1").arg(a); };
            txt.KeyUp = [this, &txt](int& k, int) { ev << QString("KeyUp %1 '%2'").arg(k).arg(txt.Text()); };
            txt.GotFocus = [this] { ev << "txtA.GotFocus"; };
            auto& cbo = f.add<ComboBox>("cboA");
            cbo.Move(100, 3100, 2000, 315);
            cbo.Click = [this, &cbo] { ev << QString("cboA.Click %1").arg(cbo.ListIndex()); };
            auto& lst = f.add<ListBox>("lstA");
            lst.Move(2300, 2300, 2000, 1500);
            lst.Click = [this, &lst] { ev << QString("lstA.Click %1").arg(lst.ListIndex()); };
            auto& tab = f.add<TabStrip>("tabA");
            tab.Move(100, 4000, 6000, 2000);
            for (int i = 1; i <= 3; ++i) tab.AddTab(0, QString("k%1").arg(i), QString("Tab %1").arg(i));
            tab.MouseDown = [this, &tab](int b, int, float, float) { ev << QString("tab.MouseDown b=%1 sel=%2").arg(b).arg(tab.SelectedIndex()); };
            tab.Click = [this, &tab] { ev << QString("tab.Click sel=%1").arg(tab.SelectedIndex()); };
            tab.GotFocus = [this, &tab] { ev << QString("tab.GotFocus sel=%1").arg(tab.SelectedIndex()); };
            auto& cmd = f.add<CommandButton>("cmdGo");
            cmd.Move(6300, 100, 1200, 375);
            cmd.setCaption("Go");
            cmd.Click = [this] { ev << "cmdGo.Click"; };
        };
    }
};

class EventsTest : public ::testing::Test {
protected:
    EventsForm f;
    void SetUp() override {
        f.Show();
        QApplication::setActiveWindow(f.window());
        formstest::pump();
        f.ev.clear();
    }
};

TEST_F(EventsTest, CheckBoxValueFromCodeRaisesClickOnlyOnChange) {
    auto& chk = f.ctl<CheckBox>("chkBox");
    struct Step {
        int value;
        bool click;
    };
    // 0 -> 1 -> 1 -> 2 -> 2 -> 0 -> 0: Click exactly where the value changes, grey included.
    const Step steps[] = {{1, true}, {1, false}, {2, true}, {2, false}, {0, true}, {0, false}};
    for (const Step& s : steps) {
        f.ev.clear();
        chk.setValue(s.value);
        EXPECT_EQ(chk.Value(), s.value);
        if (s.click)
            EXPECT_EQ(f.ev, QStringList{QString("Click v=%1").arg(s.value)});
        else
            EXPECT_TRUE(f.ev.isEmpty()) << f.ev.join(" | ").toStdString();
    }
    // Disabled and hidden boxes still raise Click from code; no mouse events from code.
    chk.setEnabled(false);
    chk.setVisible(false);
    f.ev.clear();
    chk.setValue(1);
    EXPECT_EQ(f.ev, QStringList{"Click v=1"});
    EXPECT_THROW(chk.setValue(3), vb::VbError);
}

TEST_F(EventsTest, OptionButtonClickAlsoWhenSelectedOnlyForTheNewOne) {
    auto opt = [&](const char* n, int i) -> OptionButton& { return f.ctl<OptionButton>(n, i); };
    opt("optB", 2).setValue(true);
    f.ev.clear();

    opt("optA", 1).setValue(true);
    EXPECT_EQ(f.ev, QStringList{"optA(1).Click"});
    // Selecting it again raises Click again.
    f.ev.clear();
    opt("optA", 1).setValue(true);
    EXPECT_EQ(f.ev, QStringList{"optA(1).Click"});
    // Another button of the group: only it raises Click; the old one is cleared silently.
    f.ev.clear();
    opt("optA", 0).setValue(true);
    EXPECT_EQ(f.ev, QStringList{"optA(0).Click"});
    EXPECT_EQ(opt("optA", 0).Value(), -1);
    EXPECT_EQ(opt("optA", 1).Value(), 0);
    // The other frame's group is untouched.
    EXPECT_TRUE(opt("optB", 2).selected());
    // False clears without Click, leaving none selected (VB allows it).
    f.ev.clear();
    opt("optA", 0).setValue(false);
    EXPECT_TRUE(f.ev.isEmpty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(opt("optA", i).selected());
    // A user click selects and raises Click once; a user click on the selected one raises nothing.
    f.ev.clear();
    QTest::mouseClick(opt("optA", 2).widget(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(f.ev, QStringList{"optA(2).Click"});
    EXPECT_TRUE(opt("optA", 2).selected());
    f.ev.clear();
    QTest::mouseClick(opt("optA", 2).widget(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(f.ev.isEmpty()) << f.ev.join(" | ").toStdString();
    EXPECT_TRUE(opt("optA", 2).selected());
    EXPECT_TRUE(static_cast<QAbstractButton*>(opt("optA", 2).widget())->isChecked());
}

TEST_F(EventsTest, MouseUpSeesTheToggledValueAndCodeRaisesNoMouseEvents) {
    auto& chk = f.ctl<CheckBox>("chkBox");
    QTest::mouseClick(chk.widget(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(f.ev, QStringList({"MouseDown b=1 v=0", "Click v=1", "MouseUp b=1 v=1"}));
    f.ev.clear();
    QTest::mouseClick(chk.widget(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(f.ev, QStringList({"MouseDown b=1 v=1", "Click v=0", "MouseUp b=1 v=0"}));
    // A right click changes nothing and raises only the mouse events.
    f.ev.clear();
    QTest::mouseClick(chk.widget(), Qt::RightButton, {}, QPoint(8, 8));
    EXPECT_EQ(f.ev, QStringList({"MouseDown b=2 v=0", "MouseUp b=2 v=0"}));
    // From a grey box a click checks it.
    chk.setValue(2);
    f.ev.clear();
    QTest::mouseClick(chk.widget(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(f.ev, QStringList({"MouseDown b=1 v=2", "Click v=1", "MouseUp b=1 v=1"}));
}

TEST_F(EventsTest, TextChangeFromCodeAndKeyOrder) {
    auto& txt = f.ctl<TextBox>("txtA");
    txt.setText("12");
    EXPECT_EQ(f.ev, QStringList{"Change 12"});
    f.ev.clear();
    txt.setText("12");  // the same text raises nothing
    EXPECT_TRUE(f.ev.isEmpty());
    EXPECT_EQ(txt.SelStart(), 0);  // the caret goes to the start, as VB
    // Typing: KeyDown (text unchanged) -> KeyPress -> Change -> KeyUp.
    txt.SetFocus();
    formstest::pump();
    f.ev.clear();
    txt.setSelStart(2);
    QTest::keyClick(txt.widget(), Qt::Key_3);
    EXPECT_EQ(f.ev, QStringList({"KeyDown 51 '12'", "KeyPress 51", "Change 123", "KeyUp 51 '123'"}));
    // Delete is no character: no KeyPress. Tab raises no key event in the box.
    f.ev.clear();
    txt.setSelStart(0);
    QTest::keyClick(txt.widget(), Qt::Key_Delete);
    EXPECT_EQ(f.ev, QStringList({"KeyDown 46 '123'", "Change 23", "KeyUp 46 '23'"}));
    // KeyAscii set to 0 drops the character.
    txt.KeyPress = [](int& a) { a = 0; };
    f.ev.clear();
    QTest::keyClick(txt.widget(), Qt::Key_A);
    EXPECT_EQ(txt.Text(), "23");
    EXPECT_FALSE(f.ev.contains("Change 23a"));
}

TEST_F(EventsTest, ComboFilledOrClearedRaisesNothingAndSelectsNothing) {
    auto& cbo = f.ctl<ComboBox>("cboA");
    auto* qcb = static_cast<QComboBox*>(cbo.widget());
    for (const char* s : {"INP0", "INP1", "INP2", "PARK"}) cbo.AddItem(s);
    EXPECT_TRUE(f.ev.isEmpty()) << f.ev.join(" | ").toStdString();
    EXPECT_EQ(cbo.ListIndex(), -1);
    EXPECT_EQ(qcb->currentIndex(), -1);
    EXPECT_EQ(cbo.ListCount(), 4);
    EXPECT_EQ(cbo.Text(), "");
    cbo.setListIndex(3);
    EXPECT_EQ(f.ev, QStringList{"cboA.Click 3"});
    EXPECT_EQ(qcb->currentIndex(), 3);
    f.ev.clear();
    cbo.setListIndex(3);  // no change: nothing
    EXPECT_TRUE(f.ev.isEmpty());
    cbo.Clear();
    EXPECT_TRUE(f.ev.isEmpty());
    EXPECT_EQ(cbo.ListIndex(), -1);
    EXPECT_EQ(qcb->currentIndex(), -1);
    EXPECT_EQ(qcb->count(), 0);
    // A refill then a selection: one Click, for the selection.
    for (int i = 0; i < 11; ++i) cbo.AddItem(QString("E%1").arg(i));
    cbo.setListIndex(10);
    EXPECT_EQ(f.ev, QStringList{"cboA.Click 10"});
    // A user choice raises Click with the new index; re-picking the shown entry raises nothing.
    f.ev.clear();
    emit qcb->activated(4);
    emit qcb->activated(4);
    EXPECT_EQ(f.ev, QStringList{"cboA.Click 4"});
    EXPECT_THROW(cbo.setListIndex(11), vb::VbError);
}

TEST_F(EventsTest, ListBoxClickOnSelectionAndSortedWithoutCase) {
    auto& lst = f.ctl<ListBox>("lstA");
    lst.setSorted(true);
    for (const char* s : {"delta", "Bravo", "alpha", "Charlie"}) lst.AddItem(s);
    EXPECT_TRUE(f.ev.isEmpty());
    EXPECT_EQ(lst.List(0), "alpha");
    EXPECT_EQ(lst.List(1), "Bravo");
    EXPECT_EQ(lst.List(3), "delta");
    lst.setListIndex(1);
    EXPECT_EQ(f.ev, QStringList{"lstA.Click 1"});
    f.ev.clear();
    auto* lw = static_cast<QListWidget*>(lst.widget());
    const QRect r = lw->visualItemRect(lw->item(2));
    QTest::mouseClick(lw->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(f.ev, QStringList{"lstA.Click 2"});
    EXPECT_EQ(lst.Text(), "Charlie");
    lst.RemoveItem(2);
    EXPECT_EQ(lst.ListIndex(), -1);
}

TEST_F(EventsTest, TabStripMouseDownThenSelectionThenGotFocus) {
    auto& tab = f.ctl<TabStrip>("tabA");
    auto* bar = static_cast<QTabBar*>(tab.widget());
    ASSERT_EQ(tab.SelectedIndex(), 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(f.ev, QStringList({"tab.MouseDown b=1 sel=1", "tab.Click sel=3", "tab.GotFocus sel=3"}));
    // The strip has the focus now: clicking another tab raises no second GotFocus.
    f.ev.clear();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(f.ev, QStringList({"tab.MouseDown b=1 sel=3", "tab.Click sel=2"}));
    // A handler that disables and re-enables the strip (it loses the focus): GotFocus again,
    // also when the tab already shown is clicked.
    tab.MouseDown = [&](int, int, float, float) {
        f.ev << QString("tab.MouseDown sel=%1").arg(tab.SelectedIndex());
        tab.setEnabled(false);
        tab.setEnabled(true);
    };
    f.ctl<TextBox>("txtA").SetFocus();
    formstest::pump();
    f.ev.clear();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(f.ev, QStringList({"tab.MouseDown sel=2", "tab.GotFocus sel=2"}));
    // Selecting from code raises Click only.
    f.ev.clear();
    tab.setSelectedIndex(1);
    EXPECT_EQ(f.ev, QStringList{"tab.Click sel=1"});
    // Removing the last tab leaves the others' indexes unchanged.
    tab.RemoveTab(3);
    EXPECT_EQ(tab.TabCount(), 2);
    EXPECT_EQ(tab.Tabs(2).Caption(), "Tab 2");
    EXPECT_EQ(tab.Tabs("k1").Index(), 1);
}

TEST_F(EventsTest, ButtonClickByUserAndFromCode) {
    auto& cmd = f.ctl<CommandButton>("cmdGo");
    QTest::mouseClick(cmd.widget(), Qt::LeftButton);
    EXPECT_EQ(f.ev, QStringList{"cmdGo.Click"});
    f.ev.clear();
    cmd.setValue(true);
    cmd.press();
    EXPECT_EQ(f.ev, QStringList({"cmdGo.Click", "cmdGo.Click"}));
    // Never an auto-default button: Enter in the window presses nothing.
    EXPECT_FALSE(static_cast<QPushButton*>(cmd.widget())->autoDefault());
}

TEST_F(EventsTest, DisabledControlsRaiseNoUserEvents) {
    auto& chk = f.ctl<CheckBox>("chkBox");
    chk.setEnabled(false);
    QTest::mouseClick(chk.widget(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(f.ev.isEmpty()) << f.ev.join(" | ").toStdString();
    EXPECT_EQ(chk.Value(), 0);
}

}  // namespace

TEST_F(EventsTest, EditableComboRaisesChangeOncePerKeyEvenWhenItsStyleIsSetAgain) {
    auto& cbo = f.ctl<ComboBox>("cboA");
    cbo.Change = [this, &cbo] { f.ev << "cboA.Change " + cbo.Text(); };
    cbo.setStyle(0);
    cbo.setStyle(0);
    cbo.setStyle(1);
    auto* qcb = static_cast<QComboBox*>(cbo.widget());
    ASSERT_NE(qcb->lineEdit(), nullptr);
    f.ev.clear();
    QTest::keyClick(qcb->lineEdit(), Qt::Key_X);
    EXPECT_EQ(f.ev.filter("cboA.Change").size(), 1) << f.ev.join(" | ").toStdString();
}

// The strip's GotFocus follows the user's click on it only.
// (1) A focused button that its own handler greys hands the focus on, here to the strip: no
//     GotFocus. (2) A real modal box shown by MouseDown and closed by a click on its button:
//     the strip's GotFocus still comes with that click, after the selection change.
TEST(TabStripFocus, FollowsTheClickOnlyNotProgramMovesNorAModalBox) {
    QStringList ev;
    TestForm f("frmTabFocus");
    f.design = [&ev](TestForm& w) {
        w.Move(0, 0, 8000, 4000);
        auto& tab = w.add<TabStrip>("tabA");
        tab.Move(100, 100, 6000, 2000);
        for (int i = 1; i <= 3; ++i) tab.AddTab(0, QString("k%1").arg(i), QString("Tab %1").arg(i));
        tab.GotFocus = [&ev, &tab] { ev << QString("tab.GotFocus sel=%1").arg(tab.SelectedIndex()); };
        auto& cmd = w.add<CommandButton>("cmdGo");
        cmd.Move(100, 2500, 1200, 375);
        cmd.Click = [&ev, &cmd] {
            ev << "cmdGo.Click";
            cmd.setEnabled(false);  // as the command bracket greys the module commands
            ev << "greyed";
            cmd.setEnabled(true);
        };
    };
    f.Show();
    QApplication::setActiveWindow(f.window());
    formstest::pump();
    auto& tab = f.ctl<TabStrip>("tabA");
    auto& cmd = f.ctl<CommandButton>("cmdGo");
    auto* bar = static_cast<QTabBar*>(tab.widget());

    // (1) The greyed button's focus goes to the strip, which raises nothing.
    cmd.widget()->setFocus(Qt::MouseFocusReason);
    formstest::pump();
    ev.clear();
    QTest::mouseClick(cmd.widget(), Qt::LeftButton);
    formstest::pump();
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_EQ(ev, QStringList({"cmdGo.Click", "greyed"}));

    // (2) MouseDown asks with a real message box (the strip disabled meanwhile, as the
    // configuration window does); a timer answers it by clicking its No button.
    bool answered = false;
    tab.MouseDown = [&](int, int, float, float) {
        ev << QString("tab.MouseDown sel=%1").arg(tab.SelectedIndex());
        tab.setEnabled(false);
        QTimer::singleShot(50, [&answered] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->button(QMessageBox::No)) return;
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
            answered = true;
        });
        const int answer = forms::MsgBox("Keep the change?", forms::vbYesNo, "Question");
        ev << QString("answer %1").arg(answer);
        tab.setEnabled(true);
    };
    ev.clear();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_TRUE(answered);
    EXPECT_EQ(ev, QStringList({"tab.MouseDown sel=1", QString("answer %1").arg(forms::vbNo), "tab.GotFocus sel=3"}));
    // Nothing more once the window is active again.
    QApplication::setActiveWindow(f.window());
    formstest::pump();
    EXPECT_EQ(ev.size(), 3) << ev.join(" | ").toStdString();
    f.Unload();
}

namespace {

// One turn of the mouse wheel (`delta` < 0: down) with the pointer at `at` of `w`, as the
// window system delivers it: a spontaneous event to the widget under the pointer, which goes on
// to its parents while none takes it.
void turn_wheel(QWidget* w, QPoint at, int delta) {
    QWidget* window = w->window();
    const QPoint in_window = w->mapTo(window, at);
    QWidget* under = window->childAt(in_window);
    if (!under) under = window;
    const QPoint local = under->mapFrom(window, in_window);
    QWheelEvent e(QPointF(local), QPointF(under->mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(under, &e);
}

}  // namespace

// The wheel never switches tabs: turned over the tabs or over the page area below them, it
// raises nothing of the strip and leaves its selection, whichever way and however often it turns.
TEST_F(EventsTest, TabStripWheelSwitchesNoTab) {
    auto& tab = f.ctl<TabStrip>("tabA");
    auto* bar = static_cast<QTabBar*>(tab.widget());
    tab.setSelectedIndex(2);
    f.ev.clear();
    const QPoint page_area(bar->width() / 2, bar->tabRect(0).bottom() + (bar->height() - bar->tabRect(0).bottom()) / 2);
    for (const QPoint at : {bar->tabRect(1).center(), page_area})
        for (const int delta : {-120, 120})
            for (int turn = 0; turn < 4; ++turn) {
                turn_wheel(bar, at, delta);
                EXPECT_EQ(tab.SelectedIndex(), 2);
                EXPECT_EQ(bar->currentIndex(), 1);
            }
    formstest::pump();
    EXPECT_TRUE(f.ev.isEmpty()) << f.ev.join(" | ").toStdString();
}

// A key that moves the strip's selection is a press on the tab it moves to: MouseDown with the
// old tab still selected, the selection, then GotFocus (once for the focus the keys came with).
TEST_F(EventsTest, TabStripArrowKeyActsAsAPressOnTheTabItMovesTo) {
    auto& tab = f.ctl<TabStrip>("tabA");
    auto* bar = static_cast<QTabBar*>(tab.widget());
    bar->setFocus(Qt::TabFocusReason);
    formstest::pump();
    f.ev.clear();
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(f.ev, QStringList({"tab.MouseDown b=1 sel=1", "tab.Click sel=2", "tab.GotFocus sel=2"}));
    f.ev.clear();
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(f.ev, QStringList({"tab.MouseDown b=1 sel=2", "tab.Click sel=1"}));
    // Past the first tab: nothing.
    f.ev.clear();
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_TRUE(f.ev.isEmpty()) << f.ev.join(" | ").toStdString();
    // A MouseDown that keeps the tab (the window's question answered "stay") keeps it for a key
    // too: the handler disables the strip, so the key changes nothing more.
    tab.MouseDown = [&](int, int, float, float) {
        f.ev << QString("tab.MouseDown sel=%1").arg(tab.SelectedIndex());
        tab.setEnabled(false);
    };
    f.ev.clear();
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(f.ev, QStringList({"tab.MouseDown sel=1"}));
    EXPECT_EQ(tab.SelectedIndex(), 1);
}

// A wheel over the window where nothing takes it (a frame, the strip's page area, the window's
// background) moves the window's own vertical scroll bar, as far as it goes, and the strip keeps
// its tab.
TEST(FormWheel, ScrollsTheWindowsOwnScrollBarWhereNothingTakesIt) {
    QStringList ev;
    TestForm f("frmWheel");
    f.design = [&ev](TestForm& w) {
        w.Move(0, 0, 9000, 6000);
        auto& fra = w.add<Frame>("fraA");
        fra.Move(100, 100, 3000, 1500);
        auto& tab = w.add<TabStrip>("tabA");
        tab.Move(100, 1800, 6000, 3000);
        for (int i = 1; i <= 3; ++i) tab.AddTab(0, QString("k%1").arg(i), QString("Tab %1").arg(i));
        tab.Click = [&ev] { ev << "tab.Click"; };
        auto& bar = w.add<ScrollBar>("fsbA");
        bar.Move(8500, 0, 255, 5000);
        bar.setMax(3);
        bar.Change = [&ev, &bar] { ev << QString("fsbA.Change %1").arg(bar.Value()); };
    };
    f.Show();
    QApplication::setActiveWindow(f.window());
    formstest::pump();
    auto* strip = static_cast<QTabBar*>(f.ctl<TabStrip>("tabA").widget());
    QWidget* frame = f.ctl<Frame>("fraA").widget();
    const QPoint page_area(strip->width() / 2, strip->height() - 10);
    // Down to the bar's end (a turn more moves nothing), then back up.
    turn_wheel(strip, page_area, -120);
    turn_wheel(frame, QPoint(10, frame->height() / 2), -120);
    turn_wheel(strip, strip->tabRect(2).center(), -120);
    turn_wheel(strip, page_area, -120);
    turn_wheel(frame, QPoint(10, frame->height() / 2), 120);
    formstest::pump();
    EXPECT_EQ(ev, QStringList({"fsbA.Change 1", "fsbA.Change 2", "fsbA.Change 3", "fsbA.Change 2"}));
    EXPECT_EQ(f.ctl<TabStrip>("tabA").SelectedIndex(), 1);
    // Hidden, the bar moves nothing.
    f.ctl<ScrollBar>("fsbA").setVisible(false);
    ev.clear();
    turn_wheel(strip, page_area, -120);
    formstest::pump();
    EXPECT_TRUE(ev.isEmpty()) << ev.join(" | ").toStdString();
    f.Unload();
}
