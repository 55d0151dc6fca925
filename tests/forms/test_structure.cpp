// Controls in their window: own Visible/Enabled flags, moves between containers, twips geometry
// without drift, control arrays loaded at run time, controls added by class name, z-order,
// fonts and TextWidth, menus.
#include "forms/forms_test_util.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QTreeWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;
using formstest::TestForm;

namespace {

struct frmLayout : TestForm {
    frmLayout() : TestForm("frmLayout") {
        design = [](TestForm& f) {
            f.Move(0, 0, 12000, 9000);
            f.add<Frame>("fraA").Move(100, 100, 5000, 4000);
            f.add<Frame>("fraB").Move(5200, 100, 5000, 4000);
            auto& t = f.add<TextBox>("txtA", f.find_control("fraA"));
            t.Move(300, 400, 1500, 285);
            auto& c = f.add<CheckBox>("chkIn", f.find_control("fraA"), 0);
            c.Move(300, 800, 1500, 220);
            c.setCaption("In 0");
            c.setToolTipText("tip");
            c.setFontBold(false);
        };
    }
    FORM_CONTROL(Frame, fraA);
    FORM_CONTROL(Frame, fraB);
    FORM_CONTROL(TextBox, txtA);
    FORM_CONTROL_ARRAY(CheckBox, chkIn);
};

TEST(FormStructure, VisibleAndEnabledAreEachControlsOwnFlag) {
    frmLayout f;
    f.Show();
    f.fraA->setVisible(false);
    f.fraA->setEnabled(false);
    // The text box reads its own flags although its frame hides and disables it.
    EXPECT_TRUE(f.txtA->Visible());
    EXPECT_TRUE(f.txtA->Enabled());
    EXPECT_FALSE(f.txtA->widget()->isVisible());
    EXPECT_FALSE(f.txtA->widget()->isEnabled());
    // Its own flag changes while hidden are kept and show once the frame is shown.
    f.txtA->setVisible(false);
    f.fraA->setVisible(true);
    f.fraA->setEnabled(true);
    EXPECT_FALSE(f.txtA->Visible());
    EXPECT_FALSE(f.txtA->widget()->isVisible());
    f.txtA->setVisible(true);
    EXPECT_TRUE(f.txtA->widget()->isVisible());
    // Code raises Change on a hidden, disabled box too.
    int changes = 0;
    f.txtA->Change = [&] { ++changes; };
    f.fraA->setVisible(false);
    f.txtA->setEnabled(false);
    f.txtA->setText("x");
    EXPECT_EQ(changes, 1);
}

TEST(FormStructure, ControlMovedToAnotherContainerKeepsItsFlagsAndTwips) {
    frmLayout f;
    f.Show();
    struct Case {
        bool visible, enabled;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        TextBox& t = *f.txtA;
        t.setContainer(c.visible ? static_cast<Control*>(f.fraA) : nullptr);
        t.setVisible(c.visible);
        t.setEnabled(c.enabled);
        t.setContainer(f.fraB);
        EXPECT_EQ(t.Container(), static_cast<Control*>(f.fraB));
        EXPECT_EQ(t.Visible(), c.visible);
        EXPECT_EQ(t.Enabled(), c.enabled);
        EXPECT_EQ(t.widget()->isHidden(), !c.visible);
        EXPECT_EQ(t.widget()->isEnabled(), c.enabled);
        EXPECT_EQ(t.widget()->parentWidget(), f.fraB->widget());
        EXPECT_DOUBLE_EQ(t.Left(), 300);
        EXPECT_EQ(t.widget()->geometry(), QRect(20, 27, 100, 19));
    }
    // Moving into itself or a non-container fails.
    EXPECT_THROW(f.fraA->setContainer(f.fraA), vb::VbError);
    EXPECT_THROW(f.fraB->setContainer(f.txtA), vb::VbError);
    // Option buttons: the group follows the container.
    auto& o1 = f.add<OptionButton>("opt1", f.fraA);
    auto& o2 = f.add<OptionButton>("opt2", f.fraB);
    o1.setValue(true);
    o2.setValue(true);
    EXPECT_TRUE(o1.selected());
    o2.setContainer(f.fraA);
    o2.setValue(true);
    EXPECT_FALSE(o1.selected());
}

TEST(FormStructure, TwipsChainingDoesNotDrift) {
    frmLayout f;
    f.Load();
    // 60 labels side by side, each 37 twips wide (2.47 px) with a gap of 7: every Left is the
    // exact sum, and the pixel edges come from the twips (no accumulated rounding).
    std::vector<Control*> v;
    v.push_back(&f.Controls_Add("VB.Label", "lbl0", f.fraA));
    v[0]->Move(13, 100, 37, 200);
    for (int i = 1; i < 60; ++i) {
        Control& c = f.Controls_Add("VB.Label", QString("lbl%1").arg(i), f.fraA);
        c.setWidth(37);
        c.setLeft(v.back()->Left() + v.back()->Width() + 7);  // clsTools.PlaceHorizontal
        c.setTop(v.back()->Top());
        v.push_back(&c);
    }
    EXPECT_DOUBLE_EQ(v.back()->Left(), 13 + 59 * 44);
    const QRect last = v.back()->widget()->geometry();
    EXPECT_EQ(last.x(), qRound((13 + 59 * 44) / 15.0));
    // Chaining in pixels would have drifted: 1 px + 59 steps of round(44 / 15) = 3 px = 178 px,
    // against 174 from the exact 2609 twips.
    EXPECT_EQ(last.x(), 174);
    EXPECT_NE(last.x(), 1 + 59 * qRound(44 / 15.0));
    // Centring a column of two controls: c1 at outer.Top + 525 for heights 2000, 500, 300.
    Control& outer = f.Controls_Add("VB.Frame", "fraOuter", nullptr);
    outer.Move(0, 1000, 3000, 2000);
    Control& c1 = f.Controls_Add("VB.Label", "c1", nullptr);
    Control& c2 = f.Controls_Add("VB.Label", "c2", nullptr);
    c1.setHeight(500);
    c2.setHeight(300);
    const float dy = static_cast<float>((outer.Height() - (c1.Height() + c2.Height()) - 150) * 0.5);
    c1.setTop(outer.Top() + dy);
    c2.setTop(c1.Top() + c1.Height() + 150);
    EXPECT_DOUBLE_EQ(c1.Top(), 1525);
    EXPECT_DOUBLE_EQ(c2.Top(), 2175);
    // Sizes: negative is an error; fractions stay.
    EXPECT_THROW(c1.setWidth(-1), vb::VbError);
    c1.setLeft(0.5);
    EXPECT_DOUBLE_EQ(c1.Left(), 0.5);
}

TEST(FormStructure, ControlArraysLoadedAtRunTime) {
    frmLayout f;
    int clicks = 0, last_index = -99;
    f.chkIn(0).Click = [&](int Index) {
        ++clicks;
        last_index = Index;
    };
    // A loaded element: a hidden copy of the lowest element, in its container, same handlers.
    CheckBox& c3 = f.chkIn.Load(3);
    EXPECT_FALSE(c3.Visible());
    EXPECT_EQ(c3.Container(), static_cast<Control*>(f.fraA));
    EXPECT_EQ(c3.Caption(), "In 0");
    EXPECT_EQ(c3.ToolTipText(), "tip");
    EXPECT_FALSE(c3.FontBold());
    EXPECT_DOUBLE_EQ(c3.Left(), 300);
    EXPECT_DOUBLE_EQ(c3.Top(), 800);
    EXPECT_EQ(c3.Index(), 3);
    c3.setValue(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(last_index, 3);
    // Indexes with a gap.
    f.chkIn.Load(1);
    EXPECT_EQ(f.chkIn.indexes(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(f.chkIn.LBound(), 0);
    EXPECT_EQ(f.chkIn.UBound(), 3);
    EXPECT_EQ(f.chkIn.Count(), 3);
    // Errors: missing element 340, already loaded 360, design element can't unload 362,
    // an index on a control that is no array 343.
    auto number = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const vb::VbError& e) {
            return e.number;
        }
        return 0L;
    };
    EXPECT_EQ(number([&] { f.chkIn(2); }), 340);
    EXPECT_EQ(number([&] { f.chkIn.Load(3); }), 360);
    EXPECT_EQ(number([&] { f.chkIn.Unload(0); }), 362);
    EXPECT_EQ(number([&] { f.ctl("txtA", 1); }), 343);
    EXPECT_EQ(number([&] { f.ctl("chkIn"); }), 343);
    EXPECT_EQ(number([&] { f.ctl("nothing"); }), 730);
    EXPECT_EQ(number([&] { f.ctl<TextBox>("chkIn", 0); }), 13);
    f.chkIn.Unload(3);
    EXPECT_FALSE(f.chkIn.exists(3));
    EXPECT_EQ(number([&] { f.chkIn(3); }), 340);
    // After Unload of the window the run-time elements are gone, the design one is back.
    f.Unload();
    EXPECT_EQ(f.chkIn.indexes(), (std::vector<int>{0}));
}

TEST(FormStructure, MenuArraysInsertAfterTheirLastElement) {
    TestForm f("frmMenus");
    f.design = [](TestForm& self) {
        auto& set = self.add<MenuItem>("mnuSettings");
        set.setCaption("&Settings");
        self.add<MenuItem>("mnuSetCom", &set, 1).setCaption("COM 1");
        self.add<MenuItem>("mnuBar", &set).setCaption("-");
        self.add<MenuItem>("mnuQuit", &set).setCaption("&Quit");
    };
    f.Load();
    QStringList clicked;
    f.ctl<MenuItem>("mnuSetCom", 1).Click = [&](int Index) { clicked << QString::number(Index); };
    for (int i = 2; i <= 3; ++i) {
        auto& m = static_cast<MenuItem&>(f.Load("mnuSetCom", i));
        m.setCaption(QString("COM %1").arg(i));
        m.setChecked(false);
        m.setEnabled(false);
        m.setVisible(true);
    }
    QMenu* menu = f.ctl<MenuItem>("mnuSettings").submenu();
    QStringList texts;
    for (QAction* a : menu->actions()) texts << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(texts, QStringList({"COM 1", "COM 2", "COM 3", "-", "&Quit"}));
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    // Checked is the item's own flag: choosing an item does not toggle it (VB).
    auto& com1 = f.ctl<MenuItem>("mnuSetCom", 1);
    com1.setChecked(true);
    com1.press();
    EXPECT_TRUE(com1.Checked());
    EXPECT_TRUE(com1.action()->isChecked());
    f.ctl<MenuItem>("mnuSetCom", 3).press();
    EXPECT_EQ(clicked, QStringList({"1", "3"}));
    // A menu title's Click runs each time its menu opens.
    int opened = 0;
    f.ctl<MenuItem>("mnuSettings").Click = [&] { ++opened; };
    emit menu->aboutToShow();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(f.find_control("mnuSettings")->Visible());
}

TEST(FormStructure, ControlsAddByClassNameAndTheConfigurationFactory) {
    TestForm f("frmFactory");
    f.Load();
    auto& fra = f.Controls_Add("VB.Frame", "fraHost");
    struct Case {
        const char* type;
        const char* kind;
        double width, height;
        bool plain;  // FontBold false
    };
    // The exact class-name spelling matters: only "VB.Combobox" keeps its size and font.
    const Case cases[] = {
        {"VB.Label", "Label", 800, 220, true},
        {"VB.Checkbox", "CheckBox", 800, 220, true},
        {"VB.CheckBox", "CheckBox", 800, 255, true},
        {"VB.TextBox", "TextBox", 800, 252, true},
        {"VB.CommandButton", "CommandButton", 800, 252, true},
        {"VB.Frame", "Frame", 800, 1100, true},
        {"VB.ListBox", "ListBox", 800, 1035, true},
        {"VB.Shape", "Shape", 192, 192, false},
        {"VB.Combobox", "ComboBox", 1215, -1, false},
        {"VB.ComboBox", "ComboBox", 800, -1, true},
        {"MSComctlLib.ProgCtrl.2", "ProgressBar", 2400, 255, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QString("ctl%1").arg(n++);
        Control* made = f.Add_Form_Control(c.type, name, &fra);
        ASSERT_NE(made, nullptr) << c.type;
        EXPECT_EQ(made->kind(), c.kind) << c.type;
        EXPECT_EQ(made->TypeName(), c.type);
        EXPECT_FALSE(made->Visible()) << c.type;
        EXPECT_DOUBLE_EQ(made->Width(), c.width) << c.type;
        if (c.height >= 0) {
            EXPECT_DOUBLE_EQ(made->Height(), c.height) << c.type;
        }
        EXPECT_EQ(made->FontBold(), !c.plain) << c.type;
        EXPECT_EQ(made->Container(), &fra);
        EXPECT_EQ(made->widget()->parentWidget(), fra.widget());
    }
    auto* shp = static_cast<Shape*>(f.find_control("ctl7"));
    EXPECT_EQ(shp->ShapeKind(), 3);
    EXPECT_EQ(shp->FillStyle(), 0);
    // A name in use makes the factory fail quietly; Controls_Add itself raises 727.
    EXPECT_EQ(f.Add_Form_Control("VB.Label", "ctl0", nullptr), nullptr);
    EXPECT_THROW(f.Controls_Add("VB.Label", "CTL0"), vb::VbError);  // names ignore case
    EXPECT_THROW(f.Controls_Add("VB.Nothing", "x"), vb::VbError);
    // Removal by name; a missing name is an error to the caller.
    f.Controls_Remove("ctl0");
    EXPECT_EQ(f.find_control("ctl0"), nullptr);
    EXPECT_THROW(f.Controls_Remove("ctl0"), vb::VbError);
    // Removing a frame removes what it holds.
    f.Controls_Remove("fraHost");
    EXPECT_EQ(f.find_control("ctl1"), nullptr);
}

TEST(FormStructure, WindowlessControlsStayBeneathWindowedOnes) {
    TestForm f("frmZ");
    f.Load();
    auto& txt = f.Controls_Add("VB.TextBox", "txtUnder");
    auto& lbl = f.Controls_Add("VB.Label", "lblOver");  // added later, but windowless
    auto& lst = f.Controls_Add("VB.ListBox", "lstTop");
    lbl.ZOrder(0);
    const QObjectList kids = f.client_area()->children();
    const auto pos = [&](Control& c) { return kids.indexOf(c.widget()); };
    EXPECT_LT(pos(lbl), pos(txt));
    EXPECT_LT(pos(txt), pos(lst));
    txt.ZOrder(0);  // a windowed control brought to the front passes the list
    const QObjectList kids2 = f.client_area()->children();
    EXPECT_GT(kids2.indexOf(txt.widget()), kids2.indexOf(lst.widget()));
}

TEST(FormStructure, FontsAndTextWidthUseTheFormsFont) {
    TestForm f("frmFont");
    f.Load();
    EXPECT_EQ(f.FontName(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(f.Font()).family(), "Liberation Sans");  // installed (fonts-liberation2)
    EXPECT_TRUE(f.FontBold());
    EXPECT_DOUBLE_EQ(f.FontSize(), 8.25);
    const QFontMetricsF fm(f.Font());
    const QString s = "Connector C1";
    EXPECT_DOUBLE_EQ(f.TextWidth(s), qRound(fm.horizontalAdvance(s)) * 15.0);
    EXPECT_DOUBLE_EQ(f.TextWidth("ab\r\n" + s), f.TextWidth(s));  // the widest line
    EXPECT_DOUBLE_EQ(f.TextHeight("a\r\nb"), 2 * f.TextHeight("a"));
    // Bold measures wider than plain; the form's font decides, not a control's.
    auto& lbl = f.Controls_Add("VB.Label", "lblPlain");
    lbl.setFontBold(false);
    const double bold = f.TextWidth("Mise à jour");
    f.setFontBold(false);
    EXPECT_LT(f.TextWidth("Mise à jour"), bold);
    // A control keeps its own font when the form's changes.
    auto& lbl2 = f.Controls_Add("VB.Label", "lblLater");  // starts with the form's (plain) font
    EXPECT_FALSE(lbl2.FontBold());
    f.setFontBold(true);
    EXPECT_FALSE(lbl2.FontBold());
    EXPECT_FALSE(lbl2.widget()->font().bold());
}

TEST(FormStructure, LabelCaptionShowsAccessKeysAsVbAndReadsBackAsSet) {
    TestForm f("frmCap");
    f.Load();
    auto& lbl = static_cast<Label&>(f.Controls_Add("VB.Label", "lblCap"));
    lbl.setCaption("Down && Up&loading\r\nPin #");
    EXPECT_EQ(lbl.Caption(), "Down && Up&loading\r\nPin #");
    EXPECT_EQ(static_cast<QLabel*>(lbl.widget())->text(), "Down & Uploading\r\nPin #");
}

TEST(FormStructure, StatusBarPanelsProgressBarListViewAndGrid) {
    TestForm f("frmCommon");
    f.Load();
    f.Move(0, 0, 12000, 6000);
    auto& sb = f.add<StatusBar>("staKrx");
    sb.Panels(1).setWidth(1000);
    for (int i = 2; i <= 6; ++i) sb.AddPanel().setWidth(1000 + i);
    sb.Panels(3).setText("COM 3");
    EXPECT_EQ(sb.PanelCount(), 6);
    EXPECT_EQ(sb.Panels(3).Text(), "COM 3");
    EXPECT_DOUBLE_EQ(sb.Panels(5).Left(), 1000 + 1002 + 1003 + 1004);
    EXPECT_THROW(sb.Panels(7), vb::VbError);
    // Aligned to the bottom of the client area, full width.
    sb.setHeight(252);
    EXPECT_DOUBLE_EQ(sb.Top(), f.ScaleHeight() - 252);
    EXPECT_DOUBLE_EQ(sb.Width(), f.ScaleWidth());

    auto& pb = static_cast<ProgressBar&>(f.Controls_Add("MSComctlLib.ProgCtrl.2", "prg"));
    pb.setMax(255);
    pb.setValue(200);
    EXPECT_EQ(pb.Value(), 200);
    EXPECT_THROW(pb.setValue(256), vb::VbError);  // outside Min..Max: error 380, unchanged
    EXPECT_EQ(pb.Value(), 200);
    EXPECT_THROW(pb.setMax(0), vb::VbError);

    auto& lv = f.add<ListView>("lvCommStatus");
    lv.setView(3);
    lv.AddColumn("Time", 1200);
    lv.AddColumn("Command", 2400);
    lv.AddColumn("Reply", 1800);
    double sum = 0;
    for (int i = 1; i <= lv.ColumnCount(); ++i) sum += lv.ColumnHeaders(i).Width();
    EXPECT_DOUBLE_EQ(sum, 5400);
    auto& it = lv.AddItem("12:00:00");
    it.setSubItems(1, "TEST?");
    it.setSubItems(2, "DONE");
    EXPECT_EQ(lv.ListItems(1).SubItems(2), "DONE");
    auto* tw = static_cast<QTreeWidget*>(lv.widget());
    EXPECT_EQ(tw->topLevelItem(0)->text(2), "DONE");
    EXPECT_EQ(tw->columnWidth(1), 160);

    auto& g = f.add<Grid>("msgVehList");
    g.setCols(5);
    g.setRows(255);
    g.setTextMatrix(254, 4, "end");
    EXPECT_EQ(g.TextMatrix(254, 4), "end");
    EXPECT_THROW(g.TextMatrix(255, 0), vb::VbError);
    g.setColWidth(0, 1500);
    g.setRow(2);
    g.setCol(1);
    EXPECT_DOUBLE_EQ(g.CellLeft(), 1500);
    EXPECT_DOUBLE_EQ(g.CellTop(), 2 * 240);
    g.Clear();
    EXPECT_EQ(g.TextMatrix(254, 4), "");
}

TEST(FormStructure, TimerTicksOnLoopTurnsAndNeverReenters) {
    TestForm f("frmTimer");
    f.Load();
    auto& t = static_cast<Timer&>(f.Controls_Add("VB.Timer", "tmrA"));
    int ticks = 0, depth = 0, max_depth = 0;
    t.Tick = [&] {
        ++ticks;
        max_depth = std::max(max_depth, ++depth);
        // A handler that waits with the loop running (as the program's waits do).
        QElapsedTimer e;
        e.start();
        while (e.elapsed() < 60) QApplication::processEvents(QEventLoop::AllEvents, 10);
        --depth;
    };
    EXPECT_FALSE(t.running());  // Interval 0: stopped
    t.setInterval(10);
    EXPECT_TRUE(t.running());
    QElapsedTimer e;
    e.start();
    while (ticks < 3 && e.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(max_depth, 1);
    t.setEnabled(false);
    EXPECT_FALSE(t.running());
    // Unloading the window stops its timers.
    t.setEnabled(true);
    f.Unload();
    const int before = ticks;
    e.restart();
    while (e.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ticks, before);
}

}  // namespace

namespace {

TEST(FormStructure, ScrollBarChangeOnlyForUserMovesAndToolbarButtonClick) {
    TestForm f("frmScroll");
    f.Show();
    auto& sb = static_cast<ScrollBar&>(f.Controls_Add("MSComCtl2.FlatScrollBar.2", "fsbConfig"));
    sb.Move(100, 100, 220, 3000);
    sb.setVisible(true);
    sb.setMax(100);
    sb.setSmallChange(5);
    sb.setLargeChange(5);
    QStringList ev;
    sb.Change = [&] { ev << QString("Change %1").arg(sb.Value()); };
    sb.Scroll = [&] { ev << QString("Scroll %1").arg(sb.Value()); };
    sb.setValue(40);  // from code: nothing
    EXPECT_TRUE(ev.isEmpty());
    auto* q = static_cast<QScrollBar*>(sb.widget());
    q->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the user's arrow click
    EXPECT_EQ(ev, QStringList{"Change 45"});
    EXPECT_THROW(sb.setValue(101), vb::VbError);
    auto& h = static_cast<ScrollBar&>(f.Controls_Add("VB.HScrollBar", "hsb"));
    EXPECT_EQ(h.Orientation(), 1);

    auto& tb = static_cast<Toolbar&>(f.Controls_Add("MSComctlLib.Toolbar.2", "tlbPreview"));
    tb.setVisible(true);
    tb.AddButton("Fermer", "close", "Fermer cette page");
    QString clicked;
    tb.ButtonClick = [&](int button) { clicked = tb.Buttons(button).Caption(); };
    auto* qtb = static_cast<QToolBar*>(tb.widget());
    ASSERT_EQ(qtb->actions().size(), 1);
    EXPECT_EQ(qtb->actions()[0]->toolTip(), "Fermer cette page");
    qtb->actions()[0]->trigger();
    EXPECT_EQ(clicked, "Fermer");
    EXPECT_DOUBLE_EQ(tb.Top(), 0);  // docked at the top
    EXPECT_DOUBLE_EQ(tb.Width(), f.ScaleWidth());
}

TEST(FormStructure, MouseTransparentFrameLetsClicksThrough) {
    TestForm f("frmCatch");
    f.design = [](TestForm& self) {
        auto& cmd = self.add<CommandButton>("cmdUnder");
        cmd.Move(100, 100, 1500, 450);
        auto& fra = self.add<Frame>("fraNone");  // laid over the button, borderless
        fra.Move(0, 0, 2000, 1000);
        fra.setBorderStyle(0);
    };
    f.Show();
    int under = 0, catcher = 0;
    f.ctl("cmdUnder").Click = [&] { ++under; };
    f.ctl("fraNone").MouseUp = [&](int, int, float, float) { ++catcher; };
    QWidget* client = f.client_area();
    const QPoint at(20, 15);  // over the button, in client pixels
    QTest::mouseClick(client->childAt(at), Qt::LeftButton, {}, client->childAt(at)->mapFrom(client, at));
    EXPECT_EQ(catcher, 1);
    EXPECT_EQ(under, 0);
    f.ctl("fraNone").setMouseTransparent(true);
    QTest::mouseClick(client->childAt(at), Qt::LeftButton, {}, client->childAt(at)->mapFrom(client, at));
    EXPECT_EQ(catcher, 1);
    EXPECT_EQ(under, 1);
}

}  // namespace
