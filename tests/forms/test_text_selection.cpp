// Keyboard and mouse selection in text boxes: typing replaces what the user selected, while the
// boxes' own KeyUp rules (which rewrite the text and put the caret at its end on every key) still
// run on the result.
#include "forms/forms_test_util.h"
#include "support/first_keys.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace forms;
using formstest::TestForm;

namespace {

// A box with the configuration window's rule: KeyUp writes the value back held at most 5000
// and puts the caret after it, on every released key; a multi-line box whose KeyUp sets the
// caret where the selection starts (which ends a selection); a box without handlers.
struct SelectionForm : TestForm {
    QStringList changes;
    int keyups = 0;
    SelectionForm() : TestForm("frmSelection") {
        design = [this](TestForm& f) {
            f.Move(0, 0, 7000, 4000);
            auto& rule = f.add<TextBox>("txtRule");
            rule.Move(100, 100, 3000, 285);
            rule.Change = [this, &rule] { changes << rule.Text(); };
            rule.KeyUp = [this, &rule](int&, int) {
                ++keyups;
                QString t = rule.Text().trimmed();
                if (t.toDouble() > 5000) t = "5000";
                rule.setText(t);
                rule.setSelStart(static_cast<int>(t.size()));
            };
            auto& notes = f.add<TextBox>("txtNotes");
            notes.setMultiLine(true);
            notes.Move(100, 600, 3000, 1200);
            notes.KeyUp = [&notes](int&, int) { notes.setSelStart(notes.SelStart()); };
            auto& plain = f.add<TextBox>("txtPlain");
            plain.Move(100, 2000, 3000, 285);
        };
    }
};

class TextSelection : public ::testing::Test {
protected:
    SelectionForm f;
    void SetUp() override {
        f.Show();
        QApplication::setActiveWindow(f.window());
        formstest::pump();
    }
    // The box with the focus given by a click, as a user starts; the caret then sits at the
    // click, and a key that edits nothing keeps it there.
    QWidget* focus(TextBox& box, const QString& text) {
        box.setText(text);
        QWidget* w = box.widget();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
        formstest::pump();
        f.changes.clear();
        f.keyups = 0;
        return w;
    }
};

// QTest sends a modifier's own press and release around the key, as a keyboard does; a Ctrl
// chord of a letter carries its control character, as a keyboard gives it.
void keys(QWidget* w, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> ks) {
    for (const auto& [k, m] : ks) {
        if ((m & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
            QTest::sendKeyEvent(QTest::Click, w, k, QString(QChar(k - Qt::Key_A + 1)), m);
        else
            QTest::keyClick(w, k, m);
    }
}
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

}  // namespace

// Each way of selecting, then typing: the selection is replaced, in a box whose KeyUp rule puts
// the caret at the end on every key as in one without handlers.
TEST_F(TextSelection, TypingReplacesTheSelectionHoweverItWasMade) {
    struct Case {
        const char* what;
        const char* text;
        std::function<void(QWidget*)> select;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {"End, Shift+Home", "77", [](QWidget* w) { keys(w, {{Qt::Key_End, none}, {Qt::Key_Home, shift}}); }, "99", "99"},
        {"Ctrl+A", "0000", [](QWidget* w) { keys(w, {{Qt::Key_A, ctrl}}); }, "55", "55"},
        {"Shift+Left twice", "1234",
         [](QWidget* w) { keys(w, {{Qt::Key_End, none}, {Qt::Key_Left, shift}, {Qt::Key_Left, shift}}); }, "9", "129"},
        {"Shift+Right from Home", "1234",
         [](QWidget* w) { keys(w, {{Qt::Key_Home, none}, {Qt::Key_Right, shift}}); }, "3", "3234"},
        {"Home alone", "123", [](QWidget* w) { keys(w, {{Qt::Key_Home, none}}); }, "4", "4123"},
        {"double click", "0000",
         [](QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }, "12", "12"},
        {"triple click", "12 34", testenv::triple_click, "5", "5"},
    };
    for (const char* name : {"txtRule", "txtPlain"}) {
        auto& box = f.ctl<TextBox>(name);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.what);
            QWidget* w = focus(box, c.text);
            c.select(w);
            QTest::keyClicks(w, c.typed);
            EXPECT_EQ(box.Text(), c.result);
        }
    }
}

// The box's rules run on what the typing made: Change for each new text, KeyUp for every key
// (the selecting keys too), and the KeyUp's hold and caret on the result.
TEST_F(TextSelection, TheBoxRulesRunOnTheResult) {
    auto& box = f.ctl<TextBox>("txtRule");
    QWidget* w = focus(box, "123");
    keys(w, {{Qt::Key_A, ctrl}});
    EXPECT_EQ(f.keyups, 2);  // A, then Ctrl
    EXPECT_EQ(box.SelLength(), 3);
    QTest::keyClicks(w, "9999");
    EXPECT_EQ(f.changes, QStringList({"9", "99", "999", "9999", "5000"}));
    EXPECT_EQ(box.Text(), "5000");
    EXPECT_EQ(f.keyups, 6);
    EXPECT_EQ(box.SelStart(), 4);

    // Blanks the rule trims on a key that edits nothing: the rule's text and caret stand.
    box.setText(" 42 ");
    box.setSelStart(0);
    keys(w, {{Qt::Key_Right, shift}});
    EXPECT_EQ(box.Text(), "42");
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_EQ(box.SelStart(), 2);
}

// A multi-line box keeps its selection the same way.
TEST_F(TextSelection, MultiLineBoxToo) {
    auto& box = f.ctl<TextBox>("txtNotes");
    box.setText("first\r\nsecond");
    QWidget* w = box.widget();
    box.SetFocus();
    formstest::pump();
    keys(w, {{Qt::Key_End, ctrl}, {Qt::Key_Home, shift}});
    EXPECT_EQ(box.SelText(), "second");
    QTest::keyClicks(w, "third");
    EXPECT_EQ(box.Text(), "first\r\nthird");
}
