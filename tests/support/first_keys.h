#pragma once
// The first keys and clicks a user may give a text box after the program put a value into it,
// each with what it makes of the text shown: real mouse and key events on the widget of a
// one-line box, the first of them a click that gives it the focus. Shared by the forms layer's
// tests and the configuration window's.
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>

namespace testenv {

// A click right of the text: the focus, the caret at the end.
inline void click_at_end(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() / 2)); }

// Ctrl+A as a keyboard gives it: its control character, the Ctrl key's own press and release.
inline void select_all_keys(QWidget* w) {
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
}

// Three clicks on the text select all of it (no key: nothing the box's key rules see).
inline void triple_click(QWidget* w) {
    const QPoint p(w->width() / 2, w->height() / 2);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}

// The user's own value, as users replace a box's text: all of it selected with the mouse, the
// value typed, Tab to leave the box.
inline void type_value(QWidget* w, const QString& value) {
    triple_click(w);
    QTest::keyClicks(w, value);
    QTest::keyClick(w, Qt::Key_Tab);
}

struct First_Key {
    const char* what;
    std::function<void(QWidget*)> act;
    // The text it makes of the text shown (before any rule of the box holds it in range).
    std::function<QString(const QString& shown)> edit;
};

inline const First_Key First_Keys[] = {
    {"a click", [](QWidget* w) { click_at_end(w); }, [](const QString& s) { return s; }},
    {"End, then 1",
     [](QWidget* w) {
         click_at_end(w);
         QTest::keyClick(w, Qt::Key_End);
         QTest::keyClicks(w, "1");
     },
     [](const QString& s) { return s + "1"; }},
    {"Home, then 1",
     [](QWidget* w) {
         click_at_end(w);
         QTest::keyClick(w, Qt::Key_Home);
         QTest::keyClicks(w, "1");
     },
     [](const QString& s) { return "1" + s; }},
    {"Ctrl+A, then 7",
     [](QWidget* w) {
         click_at_end(w);
         select_all_keys(w);
         QTest::keyClicks(w, "7");
     },
     [](const QString&) { return QStringLiteral("7"); }},
    {"Backspace",
     [](QWidget* w) {
         click_at_end(w);
         QTest::keyClick(w, Qt::Key_Backspace);
     },
     [](const QString& s) { return s.left(s.size() - 1); }},
    {"a digit",
     [](QWidget* w) {
         click_at_end(w);
         QTest::keyClicks(w, "5");
     },
     [](const QString& s) { return s + "5"; }},
    {"a double click, then 7",
     [](QWidget* w) {
         QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
         QTest::keyClicks(w, "7");
     },
     [](const QString&) { return QStringLiteral("7"); }},
};

}  // namespace testenv
