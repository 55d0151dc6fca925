// Windows: implicit Load, Initialize/Load/Resize/Activate order, Activate only between the
// program's own windows, QueryUnload -> Unload from code and from the close box, Unload from
// inside a handler, the Forms collection, global instances.
#include "forms/forms_test_util.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace forms;
using formstest::TestForm;

namespace {

struct frmLazy : TestForm {
    frmLazy() : TestForm("frmLazy") {
        design = [](TestForm& f) {
            f.setCaption("Lazy");
            f.add<TextBox>("txtA").setText("design");
            f.add<Label>("lblA");
        };
    }
    FORM_CONTROL(TextBox, txtA);
    FORM_CONTROL(Label, lblA);
};

TEST(FormLifecycle, ImplicitLoadOnFirstReferenceStaysHidden) {
    QStringList log;
    frmLazy f;
    f.log = &log;
    EXPECT_FALSE(f.is_loaded());
    f.txtA->setText("x");  // first reference: Initialize, Load; stays hidden
    EXPECT_EQ(log, QStringList({"frmLazy.Initialize", "frmLazy.Load"}));
    EXPECT_TRUE(f.is_loaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(f.window()->isVisible());
    EXPECT_EQ(f.txtA->Text(), "x");
    // Further references load nothing again.
    f.lblA->setCaption("y");
    (void)f.Caption();
    EXPECT_EQ(f.load_count, 1);
    // After Unload the next reference loads again with the design values; Initialize stays once.
    log.clear();
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(log, QStringList({"frmLazy.QueryUnload(1)", "frmLazy.Unload"}));
    EXPECT_FALSE(f.is_loaded());
    EXPECT_EQ(f.txtA->Text(), "design");
    EXPECT_EQ(f.lblA->Caption(), "");
    EXPECT_EQ(f.load_count, 2);
    EXPECT_EQ(f.initialize_count, 1);
    // Unload of an unloaded form does nothing.
    EXPECT_TRUE(f.Unload());
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(f.load_count, 2);
}

TEST(FormLifecycle, LoadIsReentrantFromItsOwnLoadEvent) {
    // A Load handler that calls a routine referencing the window's controls (and properties).
    frmLazy f;
    int inner = 0;
    f.on_load = [&](TestForm& self) {
        auto& me = static_cast<frmLazy&>(self);
        me.lblA->setCaption("from load");
        me.setCaption("Loaded");
        ++inner;
    };
    f.txtA->setText("a");
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(f.load_count, 1);
    EXPECT_EQ(f.lblA->Caption(), "from load");
    EXPECT_EQ(f.Caption(), "Loaded");
}

TEST(FormLifecycle, ShowOrderAndActivateOnlyBetweenOwnWindows) {
    QStringList log;
    TestForm a("frmA"), b("frmB");
    a.log = b.log = &log;
    a.design = b.design = [](TestForm& f) { f.add<CommandButton>("cmd"); };
    a.Show();
    EXPECT_EQ(log, QStringList({"frmA.Initialize", "frmA.Load", "frmA.Resize", "frmA.Activate"}));
    b.Show(vbModeless, &a);
    formstest::pump();
    EXPECT_EQ(b.activate_count, 1);
    EXPECT_EQ(b.Owner(), &a);
    EXPECT_EQ(b.window()->windowHandle()->transientParent(), a.window()->windowHandle());
    EXPECT_EQ(active_form(), &b);

    // Moving the activation between the program's windows raises Activate.
    QApplication::setActiveWindow(a.window());
    formstest::pump();
    EXPECT_EQ(a.activate_count, 2);
    QApplication::setActiveWindow(b.window());
    formstest::pump();
    EXPECT_EQ(b.activate_count, 2);

    // Away to another application and back: nothing.
    QApplication::setActiveWindow(nullptr);
    formstest::pump();
    QApplication::setActiveWindow(b.window());
    formstest::pump();
    EXPECT_EQ(b.activate_count, 2);

    // A dialog box of the program (not a form) and back: nothing either.
    {
        QDialog box;
        box.show();
        QApplication::setActiveWindow(&box);
        formstest::pump();
        box.hide();
    }
    QApplication::setActiveWindow(b.window());
    formstest::pump();
    EXPECT_EQ(b.activate_count, 2);
    EXPECT_EQ(a.activate_count, 2);

    // Hidden, then shown again: Activate (no second Resize: only the first show resizes).
    b.Hide();
    EXPECT_TRUE(b.is_loaded());
    EXPECT_FALSE(b.Visible());
    b.Show();
    EXPECT_EQ(b.activate_count, 3);
    EXPECT_EQ(b.resize_count, 1);
}

TEST(FormLifecycle, OwnedWindowShownWhileOwnerHiddenAndNotHiddenWithIt) {
    TestForm owner("frmOwner"), owned("frmOwned");
    owner.Load();
    owned.Show(vbModeless, &owner);  // the owner is loaded but hidden
    EXPECT_TRUE(owned.window()->isVisible());
    owner.Show();
    owner.Hide();
    EXPECT_TRUE(owned.window()->isVisible());
    EXPECT_TRUE(owner.Unload());
    EXPECT_TRUE(owned.is_loaded());  // not unloaded with its owner
}

TEST(FormLifecycle, CloseBoxTakesTheUnloadPathAndCancelKeepsTheWindow) {
    QStringList log;
    TestForm f("frmClose");
    f.log = &log;
    f.Show();
    log.clear();
    f.cancel_query_unload = 1;
    f.window()->close();
    EXPECT_EQ(log, QStringList({"frmClose.QueryUnload(0)"}));
    EXPECT_TRUE(f.is_loaded());
    f.cancel_query_unload = 0;
    log.clear();
    f.window()->close();
    EXPECT_EQ(log, QStringList({"frmClose.QueryUnload(0)", "frmClose.Unload"}));
    EXPECT_FALSE(f.is_loaded());
    // Without a control box the close request is ignored.
    f.Show();
    f.setControlBox(false);
    log.clear();
    f.window()->close();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(f.is_loaded());
}

TEST(FormLifecycle, UnloadFromInsideOwnButtonHandlerIsSafe) {
    TestForm f("frmSelf");
    QStringList log;
    f.log = &log;
    f.design = [&](TestForm& self) {
        auto& cmd = self.add<CommandButton>("cmdClose");
        cmd.Move(100, 100, 1200, 375);
        cmd.Click = [&self, &log] {
            self.Unload();
            log << "after unload";
        };
    };
    f.Show();
    QPointer<QWidget> button = f.ctl("cmdClose").widget();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(log.contains("after unload"));
    EXPECT_FALSE(f.is_loaded());
    formstest::pump();
    EXPECT_TRUE(button.isNull());  // released once control came back to the event loop
}

TEST(FormLifecycle, UnloadedWhileUnloadingIsANoOpAndFormsCollectionSnapshot) {
    struct frmNested : TestForm {
        frmNested() : TestForm("frmNested") {}
        int unloads = 0;
        void Form_Unload(int&) override {
            ++unloads;
            Unload();  // the Unload event unloads the window again (as frmConfig does)
        }
    };
    frmNested n;
    TestForm other("frmOther");
    n.Load();
    other.Load();
    auto forms_now = Forms();
    EXPECT_EQ(forms_now.size(), 2u);
    // Unloading every form while iterating the snapshot.
    for (Form* f : forms_now) f->Unload();
    EXPECT_EQ(n.unloads, 1);
    EXPECT_TRUE(Forms().empty());
}

struct frmGlobal : TestForm {
    frmGlobal() : TestForm("frmGlobal") {
        design = [](TestForm& f) { f.add<TextBox>("txtA"); };
    }
};

TEST(FormLifecycle, GlobalInstanceCreatedOnFirstUseNotLoaded) {
    EXPECT_FALSE(instance_exists<frmGlobal>());
    frmGlobal& g = instance<frmGlobal>();
    EXPECT_EQ(g.initialize_count, 1);
    EXPECT_FALSE(g.is_loaded());
    g.ctl<TextBox>("txtA").setText("a");
    EXPECT_TRUE(g.is_loaded());
    EXPECT_EQ(&instance<frmGlobal>(), &g);
    release_instance<frmGlobal>();
    EXPECT_FALSE(instance_exists<frmGlobal>());
    EXPECT_EQ(instance<frmGlobal>().initialize_count, 1);  // a fresh object
}

TEST(FormLifecycle, WindowGeometryInTwips) {
    TestForm f("frmGeo");
    f.Load();
    // The classic default form: 4800 x 3600 outer for a 4680 x 3195 client.
    f.Move(300, 600, 4800, 3600);
    EXPECT_DOUBLE_EQ(f.ScaleWidth(), 4680);
    EXPECT_DOUBLE_EQ(f.ScaleHeight(), 3195);
    EXPECT_EQ(f.client_area()->width(), 312);
    EXPECT_EQ(f.client_area()->height(), 213);
    // A menu bar takes 300 twips of the outer height.
    f.add<MenuItem>("mnuFile").setCaption("&File");
    EXPECT_DOUBLE_EQ(f.ScaleHeight(), 2895);
    EXPECT_DOUBLE_EQ(f.Height(), 3600);
    // Setting a size raises Resize; setting the same size does not.
    f.resize_count = 0;
    f.setWidth(6000);
    f.setWidth(6000);
    EXPECT_EQ(f.resize_count, 1);
    EXPECT_DOUBLE_EQ(f.Width(), 6000);
    // Window state changes raise Resize too (minimise included).
    f.Show();
    f.resize_count = 0;
    f.setWindowState(vbMinimized);
    EXPECT_EQ(f.WindowState(), vbMinimized);
    EXPECT_GE(f.resize_count, 1);
    EXPECT_THROW(f.setHeight(-1), vb::VbError);
    EXPECT_GT(Screen::Width(), 0);
    EXPECT_DOUBLE_EQ(std::fmod(Screen::Height(), 15.0), 0.0);
}

TEST(FormLifecycle, FormGotFocusOnlyWithoutFocusableControls) {
    struct frmFocus : TestForm {
        explicit frmFocus(const QString& n) : TestForm(n) {}
        int got_focus = 0;
        void Form_GotFocus() override { ++got_focus; }
    };
    frmFocus with("frmWith"), without("frmWithout");
    with.design = [](TestForm& f) { f.add<TextBox>("txtA"); };
    without.design = [](TestForm& f) { f.add<Label>("lblA"); };
    with.Show();
    without.Show();
    EXPECT_EQ(with.got_focus, 0);
    EXPECT_EQ(without.got_focus, 1);
}

TEST(FormLifecycle, KeyPreviewSeesKeysBeforeTheControl) {
    struct frmKeys : TestForm {
        frmKeys() : TestForm("frmKeys") {}
        QStringList keys;
        void Form_KeyDown(int& KeyCode, int Shift) override {
            keys << QString("form %1 %2").arg(KeyCode).arg(Shift);
            if (KeyCode == vbKeyF1) KeyCode = 0;  // consumed
        }
    };
    frmKeys f;
    f.design = [&f](TestForm& self) {
        auto& t = self.add<TextBox>("txtA");
        t.KeyDown = [&f](int& k, int) { f.keys << QString("txt %1").arg(k); };
    };
    f.Show();
    f.setKeyPreview(true);
    QWidget* w = f.ctl("txtA").widget();
    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_F1);
    // Ctrl's own key, then F, each seen by the window first; F1 consumed by the window.
    EXPECT_EQ(f.keys, QStringList({"form 17 2", "txt 17", "form 70 2", "txt 70", "form 112 0"}));
}

}  // namespace

namespace {

TEST(FormLifecycle, ModalShowReturnsWhenHiddenAndPaintFollowsShowAndResize) {
    struct frmPaint : TestForm {
        frmPaint() : TestForm("frmPaint") {}
        int paints = 0;
        void Form_Paint() override { ++paints; }
    };
    frmPaint f;
    QTimer::singleShot(50, [&] {
        EXPECT_TRUE(f.Visible());
        f.Hide();
    });
    f.Show(vbModal);  // returns once the timer hid it
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.is_loaded());
    f.paints = 0;
    f.Show();
    formstest::pump();
    EXPECT_EQ(f.paints, 1);
    f.setWidth(7000);
    f.setHeight(5000);
    formstest::pump();
    EXPECT_EQ(f.paints, 2);  // coalesced
}

}  // namespace
