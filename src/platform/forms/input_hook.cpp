#include "platform/forms/input_hook.h"

#include "platform/forms/control.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace forms {

namespace {
struct HookedKey {
    const QEvent* event = nullptr;
    int type = 0, key = 0;
    quint64 timestamp = 0;
};
HookedKey& hooked_key() {
    static HookedKey h;
    return h;
}
}  // namespace

void note_hooked_key_event(const QEvent* e) {
    auto* ke = static_cast<const QKeyEvent*>(e);
    hooked_key() = HookedKey{e, static_cast<int>(e->type()), ke->key(), ke->timestamp()};
}

bool is_hooked_key_event(const QEvent* e) {
    const HookedKey& h = hooked_key();
    auto* ke = static_cast<const QKeyEvent*>(e);
    return h.event == e && h.type == static_cast<int>(e->type()) && h.key == ke->key() && h.timestamp == ke->timestamp();
}

InputHook::InputHook(Control* c, QWidget* w) : QObject(w), c_(c), w_(w) {}

// ---- User input -> VB events (the control's side of the hook) ----

void Control::user_mouse_down(int button, int shift, double x, double y) {
    MouseDown.raise(index_, button, shift, static_cast<float>(px_to_twips(1) * x),
                    static_cast<float>(px_to_twips(1) * y));
}
void Control::user_mouse_up(int button, int shift, double x, double y) {
    MouseUp.raise(index_, button, shift, static_cast<float>(px_to_twips(1) * x),
                  static_cast<float>(px_to_twips(1) * y));
}
void Control::user_mouse_move(int button, int shift, double x, double y) {
    MouseMove.raise(index_, button, shift, static_cast<float>(px_to_twips(1) * x),
                    static_cast<float>(px_to_twips(1) * y));
}
void Control::user_dbl_click() { DblClick.raise(index_); }
void Control::user_focus_in() { GotFocus.raise(index_); }
void Control::user_focus_out() { LostFocus.raise(index_); }

namespace {

// KeyAscii of a key event's text (0: not a character key). Delete's U+007F is no character.
int key_ascii(const QKeyEvent* ke) {
    const QString t = ke->text();
    if (t.isEmpty()) {
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) return 13;
        return 0;
    }
    const ushort u = t.at(0).unicode();
    if (u == 127) return 0;
    if (u < 256) return u;
    return '?';
}

bool is_tab(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }

}  // namespace

bool InputHook::eventFilter(QObject* obj, QEvent* e) {
    QWidget* cw = c_ ? c_->widget() : nullptr;
    if (!cw || c_->detached()) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w) return false;
    FormHost& form = c_->host();

    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        if (!cw->isEnabled()) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        const QPointF p = w == cw ? me->position() : QPointF(w->mapTo(cw, me->position().toPoint()));
        pressed_inside_ = me->button() == Qt::LeftButton;
        QPointer<QWidget> guard(w);
        c_->user_mouse_down(vb_button(me->button()), vb_shift(me->modifiers()), p.x(), p.y());
        return !guard;  // the widget vanished inside the handler: nothing more to do
    }
    case QEvent::MouseButtonDblClick: {
        if (!cw->isEnabled()) return false;
        pressed_inside_ = false;
        QPointer<QWidget> guard(w);
        c_->user_dbl_click();
        return !guard;
    }
    case QEvent::MouseButtonRelease: {
        if (!cw->isEnabled()) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        const QPointF p = w == cw ? me->position() : QPointF(w->mapTo(cw, me->position().toPoint()));
        const int button = vb_button(me->button());
        const int shift = vb_shift(me->modifiers());
        const bool inside = cw->rect().contains(p.toPoint());
        const bool click = pressed_inside_ && inside && me->button() == Qt::LeftButton;
        pressed_inside_ = false;
        // Let the widget process the release first (toggles, a button's Click), then raise
        // MouseUp; kinds whose Click comes from the release raise it after MouseUp, as VB does.
        QPointer<QWidget> guard(w);
        static_cast<QObject*>(w)->event(e);
        // Handled here: a release the widget ignored (a list's viewport) must not propagate to
        // the control's own widget and raise MouseUp a second time.
        e->accept();
        if (!guard || c_->detached()) return true;
        c_->user_mouse_up(button, shift, p.x(), p.y());
        if (!guard || c_->detached()) return true;
        if (click && c_->click_from_release()) c_->user_click();
        return true;
    }
    case QEvent::MouseMove: {
        if (!cw->isEnabled()) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        const QPointF p = w == cw ? me->position() : QPointF(w->mapTo(cw, me->position().toPoint()));
        c_->user_mouse_move(vb_button(me->buttons()), vb_shift(me->modifiers()), p.x(), p.y());
        return false;
    }
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        note_hooked_key_event(e);
        if (auto* box = dynamic_cast<EditedText*>(c_)) text_at_press_[ke->key()] = box->text_version();
        if (is_tab(ke->key())) return false;
        const int shift = vb_shift(ke->modifiers());
        int code = vb_key_code(ke->key(), ke->modifiers() & Qt::KeypadModifier);
        QPointer<QWidget> guard(w);
        if (code) {
            int unused = 0;
            if (!form.window_key(0, code, shift, unused)) {
                if (!guard) return true;
                c_->KeyDown.raise(c_->Index(), code, shift);
            }
            if (!guard || c_->detached()) return true;
        }
        const int ascii = key_ascii(ke);
        if (ascii) {
            int a = ascii;
            int unused = 0;
            form.window_key(2, unused, shift, a);
            if (!guard || c_->detached()) return true;
            if (a) c_->KeyPress.raise(c_->Index(), a);
            if (!guard || c_->detached()) return true;
            if (a == 0) return true;
            if (a != ascii) {
                QKeyEvent repl(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(QChar(a)));
                static_cast<QObject*>(w)->event(&repl);
                return true;
            }
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        note_hooked_key_event(e);
        if (ke->isAutoRepeat() || is_tab(ke->key())) return false;
        int code = vb_key_code(ke->key(), ke->modifiers() & Qt::KeypadModifier);
        if (!code) return false;
        const int shift = vb_shift(ke->modifiers());
        // A key that edited nothing keeps the user's caret and selection (see the header).
        auto* box = dynamic_cast<EditedText*>(c_);
        bool moved_only = false;
        EditedText::Caret caret;
        quint64 version = 0;
        if (box) {
            const auto at = text_at_press_.find(ke->key());
            moved_only = at == text_at_press_.end() || at->second == box->text_version();
            if (at != text_at_press_.end()) text_at_press_.erase(at);
            caret = box->caret();
            version = box->text_version();
        }
        QPointer<QWidget> guard(w);
        int unused = 0;
        if (!form.window_key(1, code, shift, unused)) {
            if (guard && !c_->detached()) c_->KeyUp.raise(c_->Index(), code, shift);
        }
        if (moved_only && guard && !c_->detached() && box->text_version() == version && box->caret() != caret)
            box->set_caret(caret);
        return false;
    }
    case QEvent::Wheel: {
        if (w != cw) return false;
        // A control's widget passes no mouse input on to what lies beneath it (the window's
        // background raises mouse events of its own), but a wheel it does not take goes on, as
        // the platform passes it on: to its container, and so up to the window, which scrolls
        // where it can (a frame, a label, the tab strip's page area scroll the window).
        auto* we = static_cast<QWheelEvent*>(e);
        QPointer<QWidget> guard(w);
        we->accept();
        static_cast<QObject*>(w)->event(e);
        if (!guard || we->isAccepted() || w->isWindow()) return true;
        QWidget* beneath = w->parentWidget();
        if (!beneath) return true;
        QWheelEvent on(we->position() + QPointF(w->pos()), we->globalPosition(), we->pixelDelta(), we->angleDelta(),
                       we->buttons(), we->modifiers(), we->phase(), we->inverted(), we->source());
        QApplication::sendEvent(beneath, &on);
        we->setAccepted(on.isAccepted());
        return true;
    }
    case QEvent::FocusIn: {
        if (w != cw) return false;
        auto* fe = static_cast<QFocusEvent*>(e);
        if (fe->reason() == Qt::PopupFocusReason || fe->reason() == Qt::ActiveWindowFocusReason) return false;
        // Raised by the click itself (see Control::got_focus_from_click).
        if (c_->got_focus_from_click()) return false;
        c_->user_focus_in();
        return false;
    }
    case QEvent::FocusOut: {
        if (w != cw) return false;
        auto* fe = static_cast<QFocusEvent*>(e);
        if (fe->reason() == Qt::PopupFocusReason || fe->reason() == Qt::ActiveWindowFocusReason) return false;
        c_->user_focus_out();
        return false;
    }
    default: return false;
    }
}

}  // namespace forms
