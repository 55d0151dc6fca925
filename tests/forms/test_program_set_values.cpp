// A value the program puts into a control is the one the user's next key or click works on:
// in a text box whose rules keep an entry beside its text (their Change check writes it, their
// KeyUp rule writes it back) as in one without rules; in check boxes, option buttons and lists.
#include "forms/forms_test_util.h"

#include "platform/forms/box_entries.h"
#include "support/first_keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace forms;
using formstest::TestForm;

namespace {

// A box with the configuration window's rules: Change checks the text (a text that is no whole
// number is put back to the default "15") and keeps the checked text as the box's entry, except
// while the window fills its controls from a record; KeyUp writes the entry back held at most
// 5000, caret at its end, on every released key. Beside it: a box without rules, a check box,
// three option buttons, a list and a drop-down list, whose Click rules keep quiet while the
// window fills.
struct ValuesForm : TestForm {
    bool filling = false;
    Box_Entries<QString> entries{[](const QString& text) { return text.trimmed(); }};
    int clicks = 0;

    ValuesForm() : TestForm("frmValues") {
        design = [this](TestForm& f) {
            f.Move(0, 0, 7000, 5000);
            auto& box = f.add<TextBox>("txtValue");
            box.Move(100, 100, 3000, 285);
            box.Change = [this, &box] {
                if (filling) return;
                const QString t = box.Text().trimmed();
                bool number = true;
                for (QChar c : t) number = number && c.isDigit();
                if (!number) {
                    box.setText("15");  // raises Change again, which keeps "15"
                    box.setSelStart(2);
                    return;
                }
                entries.of(box) = t;
            };
            box.KeyUp = [this, &box](int&, int) {
                if (filling) return;
                QString& e = entries.of(box);
                if (e.toInt() > 5000) e = "5000";
                box.setText(e);
                box.setSelStart(static_cast<int>(e.size()));
            };
            // A name box whose check refuses a "#": the box goes back to the text before.
            auto& name = f.add<TextBox>("txtName");
            name.Move(3500, 100, 2000, 285);
            name.Change = [this, &name] {
                if (filling) return;
                QString& before = entries.of(name);
                if (name.Text().contains('#')) {
                    const QString kept = before;
                    name.setText(kept);  // its Change keeps it again
                    name.setSelStart(static_cast<int>(kept.size()));
                } else
                    before = name.Text();
            };
            // A box without rules, as most boxes the program fills and the user then edits.
            f.add<TextBox>("txtPlain").Move(3500, 4000, 2000, 285);
            auto& chk = f.add<CheckBox>("chkValue");
            chk.Move(100, 600, 2000, 285);
            for (int i = 0; i < 3; ++i) {
                auto& opt = f.add<OptionButton>(QString("optValue%1").arg(i));
                opt.Move(100, 1000 + i * 350, 2000, 285);
                opt.Click = [this] { if (!filling) ++clicks; };
            }
            chk.Click = [this] { if (!filling) ++clicks; };
            auto& list = f.add<ListBox>("lstValue");
            list.Move(3500, 600, 2000, 1500);
            auto& combo = f.add<ComboBox>("cboValue");
            combo.setStyle(2);
            combo.Move(3500, 2400, 2000, 315);
            for (ListControl* l : {static_cast<ListControl*>(&list), static_cast<ListControl*>(&combo)}) {
                for (const char* item : {"zero", "one", "two", "three", "four"}) l->AddItem(item);
                l->Click = [this] { if (!filling) ++clicks; };
            }
        };
    }
};

class ProgramSetValues : public ::testing::Test {
protected:
    ValuesForm f;
    void SetUp() override {
        f.Show();
        QApplication::setActiveWindow(f.window());
        formstest::pump();
    }
    TextBox& box() { return f.ctl<TextBox>("txtValue"); }
};

constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
using testenv::click_at_end;

// How the program puts `shown` into the box the user typed into before.
struct Way {
    const char* what;
    std::function<void(ValuesForm&, TextBox&, const QString& shown)> set;
};
const Way Ways[] = {
    {"a record shown (the rules quiet)",
     [](ValuesForm& f, TextBox& b, const QString& shown) {
         f.filling = true;
         b.setText(shown);
         f.filling = false;
     }},
    {"a value put back from code",
     [](ValuesForm&, TextBox& b, const QString& shown) { b.setText(shown); }},
    {"the selected text replaced from code (the rules quiet)",
     [](ValuesForm& f, TextBox& b, const QString& shown) {
         f.filling = true;
         b.setSelStart(0);
         b.setSelLength(static_cast<int>(b.Text().size()));
         b.setSelText(shown);
         f.filling = false;
     }},
    {"a text set twice, the rules quiet the second time",
     [](ValuesForm& f, TextBox& b, const QString& shown) {
         b.setText("77");
         f.filling = true;
         b.setText(shown);
         f.filling = false;
     }},
};

}  // namespace

// Every way the program sets the box, then every first key: the text is the shown value edited
// by that key, never the text the user had typed before and the program replaced.
TEST_F(ProgramSetValues, TheFirstKeyWorksOnTheShownText) {
    for (const char* name : {"txtValue", "txtPlain"}) {
        TextBox& b = f.ctl<TextBox>(name);
        QWidget* w = b.widget();
        for (const Way& way : Ways) {
            for (const testenv::First_Key& key : testenv::First_Keys) {
                SCOPED_TRACE(std::string(name) + ", " + way.what + ", " + key.what);
                // The user types a value, which the program then replaces.
                testenv::type_value(w, "913");
                ASSERT_EQ(b.Text(), "913");
                way.set(f, b, "42");
                ASSERT_EQ(b.Text(), "42");
                key.act(w);
                EXPECT_EQ(b.Text(), key.edit("42"));
            }
        }
    }
}

// Ctrl+A on a text the program put there selects that text; the KeyUp rule leaves the selection.
TEST_F(ProgramSetValues, SelectAllSelectsTheShownText) {
    TextBox& b = box();
    QWidget* w = b.widget();
    click_at_end(w);
    QTest::keyClicks(w, "71");
    f.filling = true;
    b.setText("212");
    f.filling = false;
    click_at_end(w);
    testenv::select_all_keys(w);
    EXPECT_EQ(b.Text(), "212");
    EXPECT_EQ(b.SelText(), "212");
}

// The box's own rule that puts its default back: the next key works on the default.
TEST_F(ProgramSetValues, TheDefaultItsRulePutsBack) {
    TextBox& b = box();
    QWidget* w = b.widget();
    click_at_end(w);
    QTest::keyClicks(w, "3x");
    ASSERT_EQ(b.Text(), "15");
    QTest::keyClick(w, Qt::Key_Home, none);
    QTest::keyClicks(w, "2");
    EXPECT_EQ(b.Text(), "215");
}

// A check that compares the new text with the one before sees the text the program put there,
// not the one it replaced, however the program set it.
TEST_F(ProgramSetValues, TheCheckComparesWithTheShownText) {
    TextBox& b = f.ctl<TextBox>("txtName");
    QWidget* w = b.widget();
    for (const Way& way : Ways) {
        SCOPED_TRACE(way.what);
        testenv::type_value(w, "XY");
        way.set(f, b, "AB");
        click_at_end(w);
        QTest::keyClicks(w, "#");
        EXPECT_EQ(b.Text(), "AB");
        QTest::keyClicks(w, "C");
        EXPECT_EQ(b.Text(), "ABC");
    }
}

// A check box, an option and the lists set while the window fills: the user's click or key
// starts from what they show.
TEST_F(ProgramSetValues, CheckBoxesOptionsAndListsStartFromTheShownValue) {
    auto& chk = f.ctl<CheckBox>("chkValue");
    QTest::mouseClick(chk.widget(), Qt::LeftButton, {}, QPoint(6, chk.widget()->height() / 2));
    ASSERT_EQ(chk.Value(), 1);
    f.filling = true;
    chk.setValue(0);
    f.filling = false;
    QTest::mouseClick(chk.widget(), Qt::LeftButton, {}, QPoint(6, chk.widget()->height() / 2));
    EXPECT_EQ(chk.Value(), 1);
    QTest::keyClick(chk.widget(), Qt::Key_Space, none);
    EXPECT_EQ(chk.Value(), 0);

    auto opt = [&](int i) -> OptionButton& { return f.ctl<OptionButton>(QString("optValue%1").arg(i)); };
    QTest::mouseClick(opt(0).widget(), Qt::LeftButton, {}, QPoint(6, opt(0).widget()->height() / 2));
    ASSERT_NE(opt(0).Value(), 0);
    f.filling = true;
    opt(2).setValue(true);
    f.filling = false;
    EXPECT_EQ(opt(0).Value(), 0);
    QTest::mouseClick(opt(1).widget(), Qt::LeftButton, {}, QPoint(6, opt(1).widget()->height() / 2));
    EXPECT_NE(opt(1).Value(), 0);
    EXPECT_EQ(opt(2).Value(), 0);

    for (const char* name : {"lstValue", "cboValue"}) {
        SCOPED_TRACE(name);
        auto& list = f.ctl<ListControl>(name);
        QWidget* w = list.widget();
        list.SetFocus();
        formstest::pump();
        list.setListIndex(1);  // a value the user picked before
        f.filling = true;
        list.setListIndex(3);
        f.filling = false;
        const int clicks = f.clicks;
        QTest::keyClick(w, Qt::Key_Down, none);
        EXPECT_EQ(list.ListIndex(), 4);
        QTest::keyClick(w, Qt::Key_Up, none);
        QTest::keyClick(w, Qt::Key_Up, none);
        EXPECT_EQ(list.ListIndex(), 2);
        EXPECT_EQ(f.clicks, clicks + 3);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            EXPECT_EQ(combo->currentText(), "two");
        }
        if (auto* lw = qobject_cast<QListWidget*>(w)) {
            EXPECT_EQ(lw->currentRow(), 2);
        }
    }
}
