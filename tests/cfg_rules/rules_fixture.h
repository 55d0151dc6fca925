#pragma once
// The configuration window set up as at start-up with its lists filled by the language tables
// (English), the rules bound, the metric temperature limits, and a scripted message-box
// answerer whose prompts are turned back into message numbers. User actions: typing (one key
// event per character), a paste (one change, no key), a key release, a mouse click, a pick.
#include "config_window/collect_fixture.h"

#include "config/modKestrelOn_units.h"
#include "config/program_records.h"
#include "config_window/clscFormProcess_rules.h"
#include "config_window/clscFormProcess_validate.h"
#include "platform/forms/dialogs.h"
#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <deque>
#include <vector>

namespace ui {
// ---- User actions ----------------------------------------------------------------------------
// The user types only into a box whose frames are enabled (as on its page): they are enabled
// first.
inline QLineEdit* edit(forms::TextBox& box) {
    for (forms::Control* c = &box; c; c = c->Container())
        if (!c->Enabled()) c->setEnabled(true);
    return qobject_cast<QLineEdit*>(box.widget());
}
// Each character typed at the end of the text: Change, then KeyUp.
inline void type(forms::TextBox& box, const QString& text) {
    QLineEdit* e = edit(box);
    e->setCursorPosition(static_cast<int>(e->text().size()));
    for (QChar ch : text) QTest::keyClick(e, ch.toLatin1());
}
// The whole text replaced at once by the mouse (a paste): Change only, no key.
inline void paste(forms::TextBox& box, const QString& text) {
    QLineEdit* e = edit(box);
    e->selectAll();
    e->insert(text);
}
// A key released in the box that changes nothing (End): KeyUp only.
inline void key(forms::TextBox& box) { QTest::keyClick(edit(box), Qt::Key_End); }
// Clears the box by the keyboard (select all, Delete): one Change and one KeyUp.
inline void erase(forms::TextBox& box) {
    QLineEdit* e = edit(box);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
}
inline void click(forms::Control& c, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(c.widget(), b, {}, QPoint(6, 6));
}
inline void pick(forms::ComboBox& list, int entry) { list.setListIndex(entry); }
}  // namespace ui
using namespace ui;

class RulesTest : public CollectTest {
protected:
    void SetUp() override {
        CollectTest::SetUp();
        cfg_rules::Release_FieldRules();
        modKestrelOn::Set_Unit_Limits(0);
    }
    void TearDown() override {
        cfg_rules::Release_FieldRules();
        Program_State.Initialising = vb::False;
        Program_State.Language_Changing = vb::False;
        Program_State.Unit_Changing = vb::False;
        Program_State.Connected = vb::False;
        CollectTest::TearDown();
    }

    // The window with English lists and the rules bound; every list at its none entry.
    frmConfig& Rules_Window() {
        frmConfig& f = Window();
        Program_State.Initialising = vb::True;
        LanguageProcess().Select_Language(0);
        Program_State.Initialising = vb::False;
        return f;
    }

    // ---- Messages ----------------------------------------------------------------------------
    // The message number of a recorded prompt (-1 when none matches).
    static int number_of(const forms::MsgBoxCall& call) {
        for (int lang : {0, 1})
            for (int n = 0; n <= 132; ++n)
                if (modErrInfo::Message_For(n, lang).Prompt == call.prompt) return n;
        return -1;
    }
    std::vector<int> messages() const {
        std::vector<int> out;
        for (const forms::MsgBoxCall& c : answers.msgboxes) out.push_back(number_of(c));
        return out;
    }
    void clear_messages() { answers.msgboxes.clear(); }


    forms::ScriptedAnswerer answers;
};
