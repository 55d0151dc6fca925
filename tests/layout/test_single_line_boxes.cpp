// Single-line boxes (bordered labels and text boxes) show their text in the middle of their
// height, whatever the height, border look, alignment or state: the text a user reads does not
// sit on the box's bottom (or top) border.
#include "forms/forms_test_util.h"
#include "text_ink.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>

using namespace forms;
using formstest::TestForm;

namespace {

struct Box {
    const char* kind;   // "label" (bordered), "disabled label", "text", "locked text", "disabled text"
    int appearance;     // 0 flat, 1 3D
    int alignment;      // 0 left, 1 right, 2 centre
};

// The inside of the box: its frame left out.
int border_of(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->frameWidth();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QStyleOptionFrame opt;
        opt.initFrom(e);
        return e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    }
    return 0;
}

TEST(SingleLineBoxes, TextInTheMiddleOfTheBox) {
    const std::vector<Box> boxes{{"label", 0, 2}, {"label", 1, 0}, {"label", 0, 1}, {"disabled label", 0, 2}, {"text", 1, 0},
                                 {"text", 0, 2}, {"locked text", 1, 1}, {"disabled text", 1, 0}};
    const QStringList texts{QString::fromUtf8("Déconnecté"), QStringLiteral("00:59"), QStringLiteral("850"),
                            QStringLiteral("3")};
    for (double height : {220.0, 252.0, 285.0, 300.0, 375.0, 480.0}) {
        for (const Box& b : boxes) {
            for (const QString& text : texts) {
                TestForm f("frmBoxes");
                f.design = [&](TestForm& self) {
                    self.setWidth(4000);
                    self.setHeight(2000);
                    if (QString(b.kind).endsWith("label")) {
                        Label& l = self.add<Label>("lblBox");
                        l.Move(120, 120, 1500, height);
                        l.setBorderStyle(1);
                        l.setAppearance(b.appearance);
                        l.setBackColor(vbWindowBackground);
                        l.setForeColor(vbWindowText);
                        l.setAlignment(b.alignment);
                        l.setCaption(text);
                        l.setEnabled(QString(b.kind) == "label");
                    } else {
                        TextBox& t = self.add<TextBox>("txtBox");
                        t.Move(120, 120, 1500, height);
                        t.setAppearance(b.appearance);
                        t.setAlignment(b.alignment);
                        t.setText(text);
                        t.setLocked(QString(b.kind) == "locked text");
                        t.setEnabled(QString(b.kind) != "disabled text");
                    }
                };
                f.Show();
                formstest::pump();
                Control& c = QString(b.kind).endsWith("label") ? static_cast<Control&>(f.ctl<Label>("lblBox"))
                                                        : static_cast<Control&>(f.ctl<TextBox>("txtBox"));
                QWidget* w = c.widget();
                const auto rows = textink::ink_rows(w, textink::text_colour(w), textink::back_colour(w), border_of(w));
                const std::string what = QStringLiteral("%1 (appearance %2, alignment %3) %4 twips high, \"%5\"")
                                             .arg(b.kind)
                                             .arg(b.appearance)
                                             .arg(b.alignment)
                                             .arg(height)
                                             .arg(text)
                                             .toStdString();
                ASSERT_TRUE(rows) << what << ": no text shows";
                // Glyphs without descenders leave the font's descent free below them: one pixel
                // more room below than above is the middle.
                EXPECT_LE(std::abs(rows->below() - rows->above()), 2)
                    << what << ": " << rows->above() << " px above the text, " << rows->below() << " px below";
                f.Unload();
            }
        }
    }
}

// A box of several lines shows them from its top.
TEST(SingleLineBoxes, LinesOfATallBoxStartAtTheTop) {
    TestForm f("frmLines");
    f.design = [](TestForm& self) {
        self.setWidth(4000);
        self.setHeight(2400);
        Label& l = self.add<Label>("lblBox");
        l.Move(120, 120, 1500, 1200);
        l.setBorderStyle(1);
        l.setBackColor(vbWindowBackground);
        l.setForeColor(vbWindowText);
        l.setCaption(QStringLiteral("USB\r\nCOM 1"));
    };
    f.Show();
    formstest::pump();
    QWidget* w = f.ctl<Label>("lblBox").widget();
    const auto rows = textink::ink_rows(w, textink::text_colour(w), textink::back_colour(w), border_of(w));
    ASSERT_TRUE(rows);
    EXPECT_LE(rows->above(), 6);
    EXPECT_GT(rows->below(), 2 * rows->above());
    f.Unload();
}

}  // namespace
