#include "sweep/sweep_rows.h"

#include "shell/modErrorLog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace sweep {

forms::Form& window(const QString& name) {
    for (forms::Form* f : forms::Forms())
        if (f->Name() == name) return *f;
    ADD_FAILURE() << "the window " << name.toStdString() << " is not loaded";
    throw std::runtime_error("no window");
}

QStringList download_frames(command_catalogue::Block b) {
    using namespace command_catalogue;
    for (const Step& s : Plan(b, Direction::Down))
        if (s.send) return {Query_Text(*s.row, s.slot, s.sub)};
    return {};
}

QStringList upload_frames(command_catalogue::Block b) {
    using namespace command_catalogue;
    for (const Step& s : Plan(b, Direction::Up))
        if (s.send) return {QString::fromLatin1(Wake_Up), QString::fromLatin1(s.row->set)};
    return {};
}

void choose_in_list(forms::Control& combo, int index) {
    auto* box = qobject_cast<QComboBox*>(combo.widget());
    ASSERT_NE(box, nullptr) << combo.Name().toStdString();
    ASSERT_TRUE(reachable(combo)) << combo.Name().toStdString() << " cannot be used";
    // A loaded machine can swallow the click on the entry (the list still settling as it drops
    // down); the user sees the list still open or the old entry, and chooses again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QAbstractItemView* view = box->view();
        if (!view->isVisible()) QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        ASSERT_TRUE(settle([view] { return view->isVisible(); }, 2000)) << "the list of " << combo.Name().toStdString() << " did not drop down";
        // The drop-down takes no release as a choice within a double click's time of opening (it
        // would be the release of the click that opened it): the user's next click comes later.
        settle_ms(QApplication::doubleClickInterval() + 50);
        const QModelIndex item = view->model()->index(index, 0, view->rootIndex());
        view->scrollTo(item);
        const QRect r = view->visualRect(item);
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        if (settle([view] { return !view->isVisible(); }, 2000) && box->currentIndex() == index) return;
    }
    ADD_FAILURE() << "the entry " << index << " of " << combo.Name().toStdString() << " could not be chosen";
}

void click_toolbar(forms::Control& bar, int index) {
    auto* tb = qobject_cast<QToolBar*>(bar.widget());
    ASSERT_NE(tb, nullptr);
    const QList<QAction*> actions = tb->actions();
    ASSERT_GE(actions.size(), index);
    QWidget* button = tb->widgetForAction(actions[index - 1]);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void close_window(forms::Form& f) {
    if (QWidget* w = f.window_if_loaded()) w->close();
}

void click_menu_of(const QString& form, const QString& item, int index) {
    click_menu(control<forms::MenuItem>(form, item, index));
}

void close_menus() {
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

QStringList trace_texts() {
    QStringList out;
    for (const QString& line : textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList()))
        out << line.mid(25);
    return out;
}

}  // namespace sweep
