// Qt's own texts (message box buttons, the file dialog's title) follow the program's language:
// the language switch installs Qt's French catalogue and removes it again for English.
#include "platform/forms/forms.h"
#include "texts/clsLanguageProcess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs `look` on the modal dialog that the call opens (as soon as it is up), then closes it.
void inspect_modal(std::function<void(QWidget*)> look) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, look] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        look(w);
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    poll->start();
}

QStringList message_box_buttons() {
    QStringList texts;
    inspect_modal([&](QWidget* w) {
        for (QAbstractButton* b : static_cast<QMessageBox*>(w)->buttons()) texts << b->text();
        texts.sort();
    });
    forms::MsgBox("?", forms::vbYesNoCancel);
    return texts;
}

QString file_dialog_title(bool save) {
    QString title;
    inspect_modal([&](QWidget* w) { title = w->windowTitle(); });
    forms::CommonDialog dlg;
    if (save)
        dlg.ShowSave();
    else
        dlg.ShowOpen();
    return title;
}

TEST(QtTexts, FollowTheProgramsLanguage) {
    LanguageProcess().Select_Language(1);
    EXPECT_EQ(message_box_buttons(), QStringList({"&Non", "&Oui", "Annuler"}));
    EXPECT_EQ(file_dialog_title(false), "Ouvrir");
    EXPECT_EQ(file_dialog_title(true), "Enregistrer sous");
    LanguageProcess().Select_Language(0);
    EXPECT_EQ(message_box_buttons(), QStringList({"&No", "&Yes", "Cancel"}));
    EXPECT_EQ(file_dialog_title(false), "Open");
    // Switching to French twice installs the catalogue once (English removes it in one step).
    LanguageProcess().Select_Language(1);
    LanguageProcess().Select_Language(1);
    LanguageProcess().Select_Language(0);
    EXPECT_EQ(message_box_buttons(), QStringList({"&No", "&Yes", "Cancel"}));
}

TEST(QtTexts, FileDialogKeepsTheTitleCodeGivesIt) {
    LanguageProcess().Select_Language(1);
    QString title;
    inspect_modal([&](QWidget* w) { title = w->windowTitle(); });
    forms::CommonDialog dlg;
    dlg.setDialogTitle("Change folder");
    dlg.ShowSave();
    EXPECT_EQ(title, "Change folder");
    LanguageProcess().Select_Language(0);
}

}  // namespace
