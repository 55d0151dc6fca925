// Message box, input box and file dialogs: the scripted answerer that records every call, and
// the real dialogs driven offscreen (button sets and return codes, Cancel paths).
#include "forms/box_fit.h"
#include "forms/forms_test_util.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <optional>
#include <gtest/gtest.h>

#include "support/test_env.h"

using namespace forms;

namespace {

// Runs `fn` on the modal dialog once it is open (polling the active modal widget).
void when_modal_opens(std::function<void(QWidget*)> fn) {
    // The timer has no parent: it frees itself once it has found a dialog. The hook has to be
    // armed before the call that opens the box, since that call returns only when the box is
    // closed; the ticks arrive through the event loop the dialog itself runs.
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, fn] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopping comes before `fn`, so that `fn` runs once even if it lets further events
            // through. Deletion is deferred because this code is running inside the timer's own
            // signal, and the lambda holding `fn` must outlive the call.
            t->stop();
            t->deleteLater();
            fn(w);
        }
    });
    t->start();
}

TEST(Dialogs, ScriptedAnswererRecordsEveryPromptAndAnswersInOrder) {
    // While this object lives it is the installed answerer, so MsgBox gets its answer here and no
    // hook is needed to close a window.
    ScriptedAnswerer ans;
    ans.push_msgbox(vbNo);
    ans.push_msgbox(vbRetry);
    // Answers are taken in the order they were pushed: vbNo goes to this call, vbRetry to the
    // next, and then the queue is empty, which the default-button cases below depend on.
    EXPECT_EQ(MsgBox("Save the file?", vbYesNo + vbQuestion, "KestrelOn"), vbNo);
    EXPECT_EQ(MsgBox("Port busy", vbRetryCancel + vbExclamation), vbRetry);
    // Nothing scripted: the default button answers (second with 256, third with 512).
    struct Case {
        int style, answer;
    };
    // Without a default-button flag the first button answers, so vbAbortRetryIgnore gives vbAbort.
    // With vbDefaultButton2, vbYesNo gives its second button, vbNo.
    for (const Case c : {Case{vbOKOnly, vbOK}, Case{vbOKCancel, vbOK}, Case{vbYesNo + vbDefaultButton2, vbNo},
                         Case{vbYesNoCancel + vbDefaultButton3, vbCancel}, Case{vbAbortRetryIgnore, vbAbort},
                         Case{vbRetryCancel + vbDefaultButton2, vbCancel}}) {
        EXPECT_EQ(MsgBox("x", c.style), c.answer) << c.style;
    }
    // Two scripted calls plus six defaulted ones make eight: a call is recorded whether or not an
    // answer was waiting. ASSERT stops the test here because the lines below index into the list.
    ASSERT_EQ(ans.msgboxes.size(), 8u);
    EXPECT_EQ(ans.msgboxes[0].prompt, "Save the file?");
    EXPECT_EQ(ans.msgboxes[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(ans.msgboxes[0].title, "KestrelOn");
    // The record keeps the title as the caller gave it. The application's title is not filled in
    // here, unlike in the real box.
    EXPECT_EQ(ans.msgboxes[1].title, "");
    EXPECT_EQ(ans.prompts().first(), "Save the file?");
}

TEST(Dialogs, AnswerCanRunCodeWhileTheBoxIsOpenIncludingAnotherBox) {
    ScriptedAnswerer ans;
    // A pushed callable runs when its box is answered, and its return value is that box's answer.
    // The inner MsgBox finds nothing left in the queue and takes its default, so the callable is
    // not entered a second time.
    ans.push_msgbox([](const MsgBoxCall& c) {
        // A handler reached while the box is open shows its own box (nested).
        MsgBox("nested: " + c.prompt);
        return vbCancel;
    });
    EXPECT_EQ(MsgBox("outer", vbOKCancel), vbCancel);
    // The outer prompt comes first, so a call is recorded before its answer runs.
    EXPECT_EQ(ans.prompts(), QStringList({"outer", "nested: outer"}));
}

TEST(Dialogs, AnswererInstallsAndRestoresInNestedScopes) {
    ScriptedAnswerer outer;
    {
        // Leaving this block destroys `inner`, which must put back the answerer it replaced and
        // not simply clear the slot.
        ScriptedAnswerer inner;
        EXPECT_EQ(dialog_answerer(), &inner);
        MsgBox("to inner");
        EXPECT_EQ(inner.msgboxes.size(), 1u);
    }
    EXPECT_EQ(dialog_answerer(), &outer);
    MsgBox("to outer");
    EXPECT_EQ(outer.prompts(), QStringList{"to outer"});
}

TEST(Dialogs, RealMessageBoxButtonSetsAndReturnCodes) {
    // With an answerer still installed, MsgBox would open no window and the hooks below would have
    // nothing to drive.
    ASSERT_EQ(dialog_answerer(), nullptr);
    struct Case {
        int style;
        QMessageBox::StandardButton press;  // NoButton: Escape
        int expected;
    };
    const Case cases[] = {
        {vbOKOnly, QMessageBox::Ok, vbOK},
        {vbOKOnly, QMessageBox::NoButton, vbOK},           // Escape on OK alone answers OK
        {vbOKCancel + vbInformation, QMessageBox::NoButton, vbCancel},
        {vbYesNoCancel + vbQuestion, QMessageBox::No, vbNo},
        {vbYesNo + vbExclamation, QMessageBox::Yes, vbYes},
        {vbAbortRetryIgnore + vbCritical, QMessageBox::Ignore, vbIgnore},
        {vbRetryCancel, QMessageBox::Retry, vbRetry},
    };
    for (const Case& c : cases) {
        QStringList texts;
        int default_code = -1;
        when_modal_opens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) texts << b->text();
            default_code = box->defaultButton() ? box->standardButton(box->defaultButton()) : 0;
            if (c.press == QMessageBox::NoButton)
                box->reject();  // what Escape does when the box has an escape button
            else
                box->button(c.press)->click();
        });
        EXPECT_EQ(MsgBox("Line 1\rLine 2", c.style, "T"), c.expected) << c.style;
        EXPECT_FALSE(texts.isEmpty());
    }
    // The default-button flag picks the second button.
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    when_modal_opens([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        def = box->standardButton(box->defaultButton());
        box->button(QMessageBox::Yes)->click();
    });
    // The default is No but the hook clicks Yes: the flag only chooses the preselected button, and
    // the button pressed decides the return code.
    EXPECT_EQ(MsgBox("?", vbYesNo + vbDefaultButton2), vbYes);
    EXPECT_EQ(def, QMessageBox::No);
    // The prompt's lone CR is a line break; an empty title shows the application's title.
    set_App_Title("KestrelOn");
    QString shown_text, shown_title;
    QPoint shown_at;
    // Text, title and position are copied while the box is open, before the click that closes it.
    when_modal_opens([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        shown_text = box->text();
        shown_title = box->windowTitle();
        shown_at = box->pos();
        box->button(QMessageBox::Ok)->click();
    });
    // The placement callback receives the box's size and returns its top left corner. This one
    // centres the box on x = 400, so a width of 200 would give x = 300. As x depends on the width,
    // only y is checked. The CR LF pair in the prompt must become one line break, not two.
    MsgBox("a\rb\r\nc", vbOKOnly, QString(), [](const QSize& sz) { return QPoint(400 - sz.width() / 2, 130); });
    EXPECT_EQ(shown_text, "a\nb\nc");
    EXPECT_EQ(shown_title, "KestrelOn");
    EXPECT_EQ(shown_at.y(), 130);
}

TEST(Dialogs, RealMessageBoxFitsTheScreenWhateverItsText) {
    // Prompts from one line to far more than the screen holds, with and without blanks to wrap
    // at, under a title longer than the box; the system's place and callers' places that would
    // put the box above, below and beside the screen.
    QStringList many_lines;
    for (int i = 1; i <= 300; ++i) many_lines << QStringLiteral("Line %1 of a prompt far taller than the screen").arg(i);
    const QString long_word = QString(5000, QLatin1Char('W'));
    QStringList long_paragraph;
    for (int i = 0; i < 900; ++i) long_paragraph << QStringLiteral("word%1").arg(i);
    const QString long_title = QStringLiteral("A title longer than any box would be wide ").repeated(8);
    struct Prompt {
        QString text;
        std::optional<bool> scrolls;  // nullopt: as the screen's width decides
    };
    const Prompt prompts[] = {
        {QStringLiteral("Short prompt"), false},
        {many_lines.join(QStringLiteral("\r\n")), true},
        {long_word, std::nullopt},
        {long_paragraph.join(QLatin1Char(' ')), true},
        {many_lines.join(QStringLiteral("\r")) + QStringLiteral("\r\n") + long_word, true},
    };
    // Each prompt is shown at each of these places, 5 x 4 = 20 boxes; nullopt leaves the place to
    // the system.
    const std::optional<QPoint> places[] = {std::nullopt, QPoint(-2000, -4000), QPoint(5000, 6000), QPoint(100, 300)};
    for (const Prompt& p : prompts)
        for (const std::optional<QPoint>& at : places) {
            SCOPED_TRACE(p.text.left(40).toStdString() + (at ? " placed" : " system place"));
            QStringList problems;
            bool scrolls = false;
            when_modal_opens([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                QString shown = p.text;
                // CR LF is replaced before the lone CR. The other way round, each pair would
                // become two line breaks and the expected text would no longer match.
                shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
                // The findings are gathered while the box is open and checked after MsgBox has
                // returned, so a misfit does not keep the box from being closed.
                problems = boxfit::problems(*box, shown);
                // A QTextEdit inside the box is taken as the sign that the prompt scrolls.
                scrolls = box->findChild<QTextEdit*>() != nullptr;
                box->button(QMessageBox::Yes)->click();
            });
            const BoxPlacement place = at ? BoxPlacement([&](const QSize&) { return *at; }) : BoxPlacement();
            EXPECT_EQ(MsgBox(p.text, vbYesNo + vbExclamation, long_title, place), vbYes);
            EXPECT_EQ(problems, QStringList());
            // This asks whether an expectation exists, not whether it is true: a prompt marked
            // `false` is still compared.
            if (p.scrolls) {
                EXPECT_EQ(scrolls, *p.scrolls);
            }
        }
}

TEST(Dialogs, InputBoxCancelIsANullTextAndAnEmptyAnswerIsNot) {
    {
        ScriptedAnswerer ans;
        ans.push_input_cancel();
        ans.push_input("");
        ans.push_input("ABC");
        bool cancelled = false;
        QString r = InputBox("Client code", "Code", "", 1500, 3000, &cancelled);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(r.isNull());
        // `cancelled` is still true from the call before, so this also proves that InputBox resets
        // the flag on an answer.
        r = InputBox("Client code", "Code", "", -1, -1, &cancelled);
        EXPECT_FALSE(cancelled);
        EXPECT_FALSE(r.isNull());
        EXPECT_TRUE(r.isEmpty());
        EXPECT_EQ(InputBox("Client code"), "ABC");
        ASSERT_EQ(ans.inputs.size(), 3u);
        EXPECT_EQ(ans.inputs[0].prompt, "Client code");
        // The position is recorded in twips, as passed.
        EXPECT_DOUBLE_EQ(ans.inputs[0].x_twips, 1500);
    }
    // The real box: OK with a typed text, Cancel.
    when_modal_opens([](QWidget* w) {
        auto* d = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(d, nullptr);
        d->setTextValue("xyz");
        d->accept();
    });
    EXPECT_EQ(InputBox("p", "t", "def"), "xyz");
    when_modal_opens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    bool cancelled = false;
    // Cancel gives a null text even though a default was proposed; "def" is not handed back.
    EXPECT_TRUE(InputBox("p", "t", "def", -1, -1, &cancelled).isNull());
    EXPECT_TRUE(cancelled);
}

TEST(Dialogs, FileDialogFiltersCancelAndMultiSelection) {
    // The filter string alternates label and pattern. A label that already shows its pattern stays
    // as it is; "Hex" does not, so its pattern is appended, with the semicolon turned into a
    // space.
    EXPECT_EQ(CommonDialog::qt_filters("Tout (*.*)|*.*|Fichier KRX (*.krx)|*.krx|Hex|*.hex;*.h86"),
              QStringList({"Tout (*.*)", "Fichier KRX (*.krx)", "Hex (*.hex *.h86)"}));
    ScriptedAnswerer ans;
    CommonDialog dlg;
    dlg.setFilter("Fichier KRX (*.krx)|*.krx");
    dlg.setInitDir("/data");
    dlg.setFileName("old.krx");
    // Cancel without CancelError: false, FileName kept; with it: error 32755.
    ans.push_file_cancel();
    EXPECT_FALSE(dlg.ShowOpen());
    EXPECT_TRUE(dlg.cancelled());
    EXPECT_EQ(dlg.FileName(), "old.krx");
    dlg.setCancelError(true);
    ans.push_file_cancel();
    // Caught by hand because the error's number is checked, not only that something was thrown.
    try {
        dlg.ShowSave();
        ADD_FAILURE() << "no error on Cancel";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number, kErrCancel);
    }
    ans.push_file("/data/new.krx");
    EXPECT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(dlg.FileName(), "/data/new.krx");
    EXPECT_EQ(dlg.FileTitle(), "new.krx");
    // Multi-selection: folder, then names, separated by code 0.
    dlg.setFlags(cdlOFNAllowMultiselect | cdlOFNExplorer);
    ans.push_files({"/data/a.idl", "/data/b.idl"});
    EXPECT_TRUE(dlg.ShowOpen());
    // The folder appears once, followed by the bare names. The separators are added as QChar(0)
    // because a zero inside a C string literal would end the text there.
    EXPECT_EQ(dlg.FileName(), QString("/data") + QChar(0) + "a.idl" + QChar(0) + "b.idl");
    ASSERT_EQ(ans.files.size(), 4u);
    EXPECT_FALSE(ans.files[0].save);
    EXPECT_TRUE(ans.files[1].save);
    EXPECT_EQ(ans.files[0].init_dir, "/data");
    EXPECT_EQ(ans.files[0].file_name, "old.krx");
    // The name is recorded as it stood when the dialog opened, so the fourth call shows the third
    // call's result, not the two files it then returns.
    EXPECT_EQ(ans.files[3].file_name, "/data/new.krx");  // proposes the previous name
}

TEST(Dialogs, RealFileDialogPicksAFileAndCancels) {
    const QString dir = testenv::root();
    QFile f(dir + "/cfg.krx");
    // The file has to exist: the dialog needs an entry to select, and canonicalFilePath() gives an
    // empty text for a missing file, which would make the comparison below meaningless.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    CommonDialog dlg;
    dlg.setFilter("Fichier KRX (*.krx)|*.krx");
    dlg.setInitDir(dir);
    when_modal_opens([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        // Canonical paths are compared because the same folder may be reached through a symbolic
        // link.
        EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(dir).canonicalPath());
        d->selectFile(dir + "/cfg.krx");
        // QFileDialog's accept() is protected, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    // The process is moved elsewhere first; otherwise the current-folder check after ShowOpen
    // could pass without the dialog having changed anything.
    QDir::setCurrent(QDir::tempPath());
    EXPECT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(QFileInfo(dlg.FileName()).canonicalFilePath(), QFileInfo(dir + "/cfg.krx").canonicalFilePath());
    // OK leaves the process in the chosen file's folder, as the system dialog.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(dir).canonicalPath());
    when_modal_opens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(dlg.ShowOpen());
    // The same object succeeded just before, so the flag must follow the latest call.
    EXPECT_TRUE(dlg.cancelled());
}

}  // namespace
