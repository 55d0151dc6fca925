#pragma once
// Internal: the event filter that turns a control widget's user input into VB events.
//   - MouseDown before the widget sees the press; MouseUp after the widget processed the
//     release (a check box has toggled and raised Click by then); DblClick on Qt's double-click
//     event (which replaces the second press); MouseMove with tracking on.
//   - KeyDown before the widget edits; KeyPress for character keys (KeyAscii 0 drops the key,
//     another code replaces it); KeyUp on the real release (no auto-repeat, never for Tab).
//   - In a text box, a key that changed no text between its press and its release (an arrow,
//     Home or End with or without Shift, Ctrl+A, a modifier) leaves the caret and selection as
//     the user made them: a KeyUp handler that puts the caret at the end without changing the
//     text has its caret move undone, so typing then replaces the selection as in any desktop
//     program. A key that edited the text keeps what its handlers did with the caret.
//   - GotFocus/LostFocus except for pop-up and window-activation focus changes; a kind whose
//     GotFocus follows the user's click only (the tab strip) raises it from the click instead.
//   - Disabled widgets raise nothing.
#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <map>

class QWidget;

namespace forms {

class Control;

// The last key event a control's hook handled: when the control ignores it and Qt passes it up
// to the window, the window does not raise it a second time.
void note_hooked_key_event(const QEvent* e);
bool is_hooked_key_event(const QEvent* e);

// What the hook needs of a control whose text the user edits (the text box): its caret, and a
// count of the changes of its text, to keep the user's caret across a key that edited nothing.
class EditedText {
public:
    // The caret and the selection as the user left them: the anchor is where the selection
    // started, the position where the caret stands (equal when nothing is selected).
    struct Caret {
        int anchor = 0, position = 0;
        bool operator==(const Caret&) const = default;
    };
    virtual Caret caret() const = 0;
    virtual void set_caret(const Caret& c) = 0;  // changes no text, raises nothing
    // Changes with every change of the text (the user's and the program's).
    virtual quint64 text_version() const = 0;

protected:
    ~EditedText() = default;
};

class InputHook : public QObject {
public:
    InputHook(Control* c, QWidget* w);
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    Control* c_;
    QPointer<QWidget> w_;
    bool pressed_inside_ = false;
    // Text box only: the text version at each key's last press, by Qt key.
    std::map<int, quint64> text_at_press_;
};

}  // namespace forms
