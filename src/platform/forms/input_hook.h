#pragma once
// Internal: the event filter that turns a control widget's user input into VB events.
//   - MouseDown before the widget sees the press; MouseUp after the widget processed the
//     release (a check box has toggled and raised Click by then); DblClick on Qt's double-click
//     event (which replaces the second press); MouseMove with tracking on.
//   - KeyDown before the widget edits; KeyPress for character keys (KeyAscii 0 drops the key,
//     another code replaces it); KeyUp on the real release (no auto-repeat, never for Tab).
//   - GotFocus/LostFocus except for pop-up and window-activation focus changes; a kind whose
//     GotFocus follows the user's click only (the tab strip) raises it from the click instead.
//   - Disabled widgets raise nothing.
#include <QObject>
#include <QPointer>

class QWidget;

namespace forms {

class Control;

// The last key event a control's hook handled: when the control ignores it and Qt passes it up
// to the window, the window does not raise it a second time.
void note_hooked_key_event(const QEvent* e);
bool is_hooked_key_event(const QEvent* e);

class InputHook : public QObject {
public:
    InputHook(Control* c, QWidget* w);
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    Control* c_;
    QPointer<QWidget> w_;
    bool pressed_inside_ = false;
};

}  // namespace forms
