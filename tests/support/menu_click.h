#pragma once
// Menus clicked as a user clicks them: the menu bar's title, then the item of the drop-down that
// opens.
#include <QWidget>  // complete type for the forms headers
#include "platform/forms/forms.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace testenv {

inline void click_menu(forms::Form& form, forms::MenuItem& title, forms::MenuItem& item) {
    QMenuBar* bar = form.menu_bar();
    ASSERT_NE(bar, nullptr);
    const QRect at = bar->actionGeometry(title.action());
    ASSERT_TRUE(at.isValid()) << title.Name().toStdString() << " is not in the menu bar";
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
    QMenu* menu = title.submenu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000)) << "the drop-down did not open";
    const QRect row = menu->actionGeometry(item.action());
    ASSERT_TRUE(row.isValid()) << item.Name().toStdString() << " is not in the drop-down";
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, row.center());
}

}  // namespace testenv
