// What a user sees of every window: the font and its size in pixels, the disabled look of
// controls whose colours code has set, menu separators, owned windows kept above their owner,
// and windows placed by code kept on the screen.
#include "forms/forms_test_util.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace forms;
using formstest::TestForm;

namespace {

TEST(FormLook, WindowFontIsLiberationSansBoldElevenPixelsAtAFixed96Dpi) {
    // Points are converted at 96 dpi whatever the screen says, so geometry made in twips
    // matches the text offscreen and on screen alike.
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_Use96Dpi));
    TestForm f("frmFontPx");
    f.design = [](TestForm& self) { self.add<Label>("lblA").setCaption("Quitter"); };
    f.Load();
    const QFontInfo info(f.Font());
    EXPECT_EQ(info.family(), "Liberation Sans");
    EXPECT_TRUE(info.bold());
    EXPECT_EQ(info.pixelSize(), 11);  // 8.25 pt at 96 dpi
    QWidget* lbl = f.ctl<Label>("lblA").widget();
    EXPECT_EQ(lbl->logicalDpiY(), 96);
    EXPECT_EQ(QFontInfo(lbl->font()).pixelSize(), 11);
    // Arial metrics: the narrow widths the twips geometry was made for.
    EXPECT_EQ(f.TextWidth("Quitter"), QFontMetrics(lbl->font()).horizontalAdvance("Quitter") * 15.0);
    EXPECT_LE(f.TextWidth("Température EXT. (°C)"), 1800);
}

TEST(FormLook, ColoursSetByCodeLeaveTheDisabledLookAlone) {
    TestForm f("frmColours");
    f.design = [](TestForm& self) {
        self.add<Label>("lblA").setCaption("Label");
        self.add<CommandButton>("cmdA").setCaption("Button");
        self.add<CheckBox>("chkA").setCaption("Check");
        self.add<TextBox>("txtA");
        self.add<Frame>("fraA").setCaption("Frame");
    };
    f.Load();
    const QColor blue = to_qcolor(vbBlue), white = to_qcolor(vbWhite);
    struct Case {
        const char* name;
        QPalette::ColorRole text;
        QPalette::ColorRole back;
    };
    const Case cases[] = {{"lblA", QPalette::WindowText, QPalette::Window},
                          {"cmdA", QPalette::ButtonText, QPalette::Button},
                          {"chkA", QPalette::WindowText, QPalette::Window},
                          {"txtA", QPalette::Text, QPalette::Base}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Control& ctl = *f.find_control(c.name);
        const QColor greyed = ctl.widget()->palette().color(QPalette::Disabled, c.text);
        ASSERT_NE(greyed, blue);
        ctl.setForeColor(vbBlue);
        if (QString(c.name) != "cmdA") ctl.setBackColor(vbWhite);
        ctl.setEnabled(false);
        const QPalette pal = ctl.widget()->palette();
        EXPECT_EQ(pal.color(QPalette::Active, c.text), blue);
        EXPECT_EQ(pal.color(QPalette::Inactive, c.text), blue);
        EXPECT_EQ(pal.color(QPalette::Disabled, c.text), greyed);  // still greyed when disabled
        EXPECT_EQ(ctl.widget()->palette().color(c.text), greyed);  // what it paints now
        if (QString(c.name) != "cmdA") {
            EXPECT_EQ(pal.color(QPalette::Disabled, c.back), white);  // the background stays
        }
        ctl.setEnabled(true);
        EXPECT_EQ(ctl.widget()->palette().color(c.text), blue);
    }
}

TEST(FormLook, MenuSeparatorHasNoText) {
    TestForm f("frmSep");
    f.design = [](TestForm& self) {
        auto& file = self.add<MenuItem>("mnuFile");
        file.setCaption("&File");
        self.add<MenuItem>("mnuOpen", &file).setCaption("Open");
        self.add<MenuItem>("mnuBar", &file).setCaption("-");
        self.add<MenuItem>("mnuQuit", &file).setCaption("Quit");
    };
    f.Load();
    auto& bar = f.ctl<MenuItem>("mnuBar");
    EXPECT_TRUE(bar.action()->isSeparator());
    EXPECT_TRUE(bar.action()->text().isEmpty());
    EXPECT_EQ(bar.Caption(), "-");  // the caption reads back as set
    bar.setCaption("Back");         // a separator made an item again shows its text
    EXPECT_FALSE(bar.action()->isSeparator());
    EXPECT_EQ(bar.action()->text(), "Back");
}

TEST(FormLook, OwnedWindowIsADialogTransientForItsOwnerAndStaysSo) {
    TestForm owner("frmOwner"), owned("frmOwned"), plain("frmPlain");
    owner.Show();
    owned.Show(vbModeless, &owner);
    plain.Show();
    QWidget* w = owned.window();
    EXPECT_EQ(w->windowType(), Qt::Dialog);
    ASSERT_TRUE(w->windowHandle());
    EXPECT_EQ(w->windowHandle()->transientParent(), owner.window()->windowHandle());
    EXPECT_EQ(plain.window()->windowType(), Qt::Window);
    // A change of border style re-creates the window's flags: it stays transient for its owner.
    owned.setBorderStyle(1);
    owned.setMinButton(false);
    EXPECT_EQ(w->windowType(), Qt::Dialog);
    EXPECT_EQ(w->windowHandle()->transientParent(), owner.window()->windowHandle());
    EXPECT_TRUE(w->isVisible());
    // Shown again after an unload, it is owned again.
    owned.Unload();
    formstest::pump();
    owned.Show(vbModeless, &owner);
    EXPECT_EQ(owned.window()->windowType(), Qt::Dialog);
    EXPECT_EQ(owned.window()->windowHandle()->transientParent(), owner.window()->windowHandle());
    owned.Unload();
    plain.Unload();
    owner.Unload();
}

TEST(FormLook, WindowsPlacedByCodeStayOnTheScreen) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        double left, top;
    };
    const Case cases[] = {{"above and left of the screen", -3000, -2000},
                          {"past the right and bottom edges", (avail.right() + 200) * 15.0, (avail.bottom() + 200) * 15.0},
                          {"inside", 600, 450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestForm f("frmPlaced");
        f.design = [&](TestForm& self) { self.Move(c.left, c.top, 3800, 2700); };
        f.Show();
        const QRect g = f.window()->geometry();
        EXPECT_GE(g.top(), avail.top());
        EXPECT_GE(g.left(), avail.left());
        EXPECT_LE(g.right(), avail.right());
        EXPECT_LE(g.bottom(), avail.bottom());
        if (QString(c.what) == "inside") {  // left where code put it
            EXPECT_NEAR(f.window()->frameGeometry().x(), 40, 3);
            EXPECT_NEAR(f.window()->frameGeometry().y(), 30, 3);
        }
        f.Unload();
        formstest::pump();
    }
}

// Windows placed against another: Place_On counts from the reference's client area, Centre_On
// centres the whole window (frame counted); both keep the window inside the available area.
// An owned window that code did not place opens centred on its owner.
TEST(FormLook, WindowsPlacedAgainstTheirOwner) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    TestForm owner("frmOwner");
    owner.design = [](TestForm& self) { self.Move(3000, 1500, 9000, 6000); };
    owner.Show();
    formstest::pump();
    const QRect of = owner.window()->frameGeometry();
    const QPoint client = owner.client_area()->mapToGlobal(QPoint(0, 0));

    TestForm placed("frmPlaced");
    placed.design = [](TestForm& self) {
        self.setWidth(3000);
        self.setHeight(2000);
    };
    placed.Place_On(&owner, 30, 420);
    placed.Show(vbModeless, &owner);
    formstest::pump();
    EXPECT_EQ(placed.window()->frameGeometry().topLeft(), client + QPoint(2, 28));

    TestForm centred("frmCentred");
    centred.design = [](TestForm& self) {
        self.setWidth(3000);
        self.setHeight(2000);
    };
    centred.Show(vbModeless, &owner);  // not placed by code: centred on its owner
    formstest::pump();
    const QRect cf = centred.window()->frameGeometry();
    EXPECT_NEAR(cf.center().x(), of.center().x(), 2);
    EXPECT_NEAR(cf.center().y(), of.center().y(), 2);

    // An owner near the screen's corner: the window stays whole inside the available area.
    owner.Move(-6000, -6000);
    formstest::pump();
    centred.Centre_On(&owner);
    formstest::pump();
    EXPECT_TRUE(avail.contains(centred.window()->geometry())) << "centred on an owner above the screen";
    centred.Unload();
    placed.Unload();
    owner.Unload();
    formstest::pump();
}

// Enter presses the Default button and Escape the Cancel button, wherever the focus is (a
// button with the focus takes Enter itself).
TEST(FormLook, EnterAndEscapePressTheDefaultAndCancelButtons) {
    QStringList pressed;
    TestForm f("frmKeys");
    f.design = [&pressed](TestForm& self) {
        self.add<TextBox>("txtA").Move(100, 100, 2000, 300);
        CommandButton& ok = self.add<CommandButton>("cmdOK");
        ok.Move(100, 600, 1000, 375);
        ok.setDefault(true);
        ok.Click = [&pressed] { pressed << "OK"; };
        CommandButton& cancel = self.add<CommandButton>("cmdCancel");
        cancel.Move(1300, 600, 1000, 375);
        cancel.setCancel(true);
        cancel.Click = [&pressed] { pressed << "Cancel"; };
    };
    f.Show();
    formstest::pump();
    QWidget* box = f.ctl<TextBox>("txtA").widget();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    f.ctl<CommandButton>("cmdCancel").widget()->setFocus();
    QTest::keyClick(f.ctl<CommandButton>("cmdCancel").widget(), Qt::Key_Return);
    EXPECT_EQ(pressed, (QStringList{"OK", "Cancel", "Cancel"}));
    f.Unload();
    formstest::pump();
}

// Bars aligned to the bottom follow the window when it is maximised, and come back with it.
TEST(FormLook, BottomBarsFollowAMaximisedWindow) {
    TestForm f("frmBars");
    f.design = [](TestForm& self) {
        self.Move(600, 600, 6000, 4000);
        StatusBar& bar = self.add<StatusBar>("staBar");
        bar.setAlign(2);
        bar.setHeight(300);
    };
    f.Show();
    formstest::pump();
    QWidget* bar = f.ctl<StatusBar>("staBar").widget();
    auto at_bottom = [&] { return bar->geometry().bottom() == bar->parentWidget()->height() - 1; };
    EXPECT_TRUE(at_bottom());
    f.setWindowState(vbMaximized);
    formstest::pump();
    EXPECT_GT(f.client_area()->height(), twips_to_px(4000 - 405));
    EXPECT_TRUE(at_bottom()) << "bar at " << bar->geometry().bottom() << " in " << bar->parentWidget()->height();
    EXPECT_EQ(bar->width(), f.client_area()->width());
    f.setWindowState(vbNormal);
    formstest::pump();
    EXPECT_TRUE(at_bottom());
    f.Unload();
    formstest::pump();
}

// A word-wrapped grid's frozen heading breaks a text too wide for its column at its blanks, and
// leaves a text that fits on one line.
TEST(FormLook, WordWrappedGridHeadingGoesOnASecondLine) {
    TestForm f("frmGrid");
    f.design = [](TestForm& self) {
        Grid& g = self.add<Grid>("grdA");
        g.Move(100, 100, 4000, 2000);
        g.setCols(2);
        g.setRows(5);
        g.setFrozenHeading(true);
        g.setColWidth(0, 1200);
        g.setColWidth(1, 1200);
        g.setRowHeight(0, 480);
        g.setWordWrap(true);
        g.setTextMatrix(0, 0, "CARB. CONSOMM.");
        g.setTextMatrix(0, 1, "GAZ");
    };
    f.Show();
    formstest::pump();
    auto* tv = qobject_cast<QTableView*>(f.ctl<Grid>("grdA").widget());
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->model()->headerData(0, Qt::Horizontal).toString(), "CARB.\nCONSOMM.");
    EXPECT_EQ(tv->model()->headerData(1, Qt::Horizontal).toString(), "GAZ");
    EXPECT_EQ(tv->horizontalHeader()->height(), twips_to_px(480));
    EXPECT_EQ(f.ctl<Grid>("grdA").TextMatrix(0, 0), "CARB. CONSOMM.");  // the cell itself is unchanged
    f.Unload();
    formstest::pump();
}

// A size the window system reports late (the window was sized by code just after it showed)
// is not taken for the user's: a fixed window keeps its own size; a sizable one takes the
// size the user gives it.
TEST(FormLook, LateSizeReportsDoNotShrinkAFixedWindow) {
    for (const int border : {1, 2}) {
        SCOPED_TRACE(border);
        TestForm f("frmLate");
        f.design = [border](TestForm& self) {
            self.setBorderStyle(border);
            self.setWidth(6000);
            self.setHeight(4000);
        };
        f.Show();
        f.setHeight(5000);
        formstest::pump();
        QWidget* w = f.window();
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->resize(w->width(), twips_to_px(4000 - 405));  // the report of the size it had before
        formstest::pump();
        EXPECT_NEAR(f.Height(), border == 1 ? 5000 : 4000, 15);
        f.Unload();
        formstest::pump();
    }
}

}  // namespace
