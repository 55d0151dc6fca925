#pragma once
// Internals shared by the files that implement Form (form.cpp, form_properties.cpp,
// form_window.cpp, form_controls.cpp, control_factory.cpp): the window widgets, the form's
// private state and the program-wide form registry. Windows never include it.
#include "platform/forms/form_base.h"
#include "platform/forms/input_hook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace forms {

namespace detail {

inline constexpr double kBorderTwips = 120;      // left + right border
inline constexpr double kCaptionTwips = 405;     // title bar + top and bottom borders
inline constexpr int kMenuBarPx = 20;            // 300 twips
// The least room a window manager's title bar and borders take around a window (as around a
// message box): a window is fitted and placed so that they stay on the screen too.
inline constexpr QMargins kTitleRoomPx{8, 40, 8, 8};

// Never destroyed: a form instance made before the first Load (a function-static created
// earlier) is destroyed at exit after any static made later, and still takes itself out.
std::vector<Form*>& loaded_forms();
Form*& g_active();
// The window a Show has just activated: activation reports of other windows that arrive before
// its own (stale reports from the window system, delivered late) are ignored for a moment.
struct PendingActivation {
    QPointer<QWidget> window;
    qint64 since = 0;
};
PendingActivation& pending_activation();
qint64 now_ms();
// The class name a control created by kind gets (control_factory.cpp).
QString class_name_of(const QString& kind);
// The maker of a control of VB class `type_name` (compared without case), nullptr when there is
// none (control_factory.cpp).
using Maker = Control* (*)(const Control::Init&);
Maker maker_of(const QString& type_name);

// Controls and widgets of an unloaded form (or removed controls). They are released once no
// handler of their form runs any more (a handler may be inside a wait, with Qt's own event code
// for the widget beneath it), and then only when control returns to the event loop.
class Graveyard : public QObject {
public:
    std::vector<std::unique_ptr<Control>> controls;
    QPointer<QWidget> window;
    ~Graveyard() override {
        while (!controls.empty()) controls.pop_back();  // children (created later) first
        if (window) delete window.data();
    }
};

}  // namespace detail

using namespace detail;

// =============================================================================================
// The top-level widget of a form
// =============================================================================================

class ClientArea : public QWidget {
public:
    ClientArea(Form* f, QWidget* parent) : QWidget(parent), f_(f) {
        setMouseTracking(true);
        setAutoFillBackground(true);
    }
    Form* f_;

protected:
    // Only the form's present window speaks for it (an unloaded one may linger until deleted).
    bool live() const { return f_ && f_->window_if_loaded() == window(); }
    void mousePressEvent(QMouseEvent* e) override {
        if (!live()) return;
        f_->window_mouse(0, vb_button(e->button()), vb_shift(e->modifiers()), e->position().x(), e->position().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!live()) return;
        f_->window_mouse(1, vb_button(e->button()), vb_shift(e->modifiers()), e->position().x(), e->position().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!live()) return;
        f_->window_mouse(2, vb_button(e->buttons()), vb_shift(e->modifiers()), e->position().x(), e->position().y());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (!live()) return;
        f_->window_mouse(3, vb_button(e->button()), vb_shift(e->modifiers()), e->position().x(), e->position().y());
    }
    // A wheel turned over the window where nothing under the pointer took it (the empty part of
    // a page, a frame, a label, the tab strip: see the input hook) scrolls the window: its own
    // vertical scroll bar when it has one in view that can move that way, else the scroll bar of
    // the area that scrolls the whole client area (a window smaller than its design).
    void wheelEvent(QWheelEvent* e) override {
        QScrollBar* bar = live() ? scroll_bar_for(*e) : nullptr;
        if (!bar) return e->ignore();
        const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
        QWheelEvent to_bar(at, bar->mapToGlobal(at), e->pixelDelta(), e->angleDelta(), e->buttons(), e->modifiers(),
                           e->phase(), e->inverted(), e->source());
        QApplication::sendEvent(bar, &to_bar);
        e->accept();
    }

private:
    // The scroll bar a turn of the wheel moves (see wheelEvent); nullptr when none can move.
    QScrollBar* scroll_bar_for(const QWheelEvent& e) const;
};

// The area under the menu bar that holds a form's client area. The client area fills it, except
// while the window is smaller than its design (a screen too small for it): the client area
// keeps its design size and scrolls. Keys are left to the window (its default buttons, its key
// handlers): the scroll bars take the mouse and the wheel only.
class ClientScroller : public QScrollArea {
public:
    explicit ClientScroller(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};

class FormWindow : public QWidget {
public:
    explicit FormWindow(Form* f) : QWidget(nullptr, Qt::Window), f_(f) {
        scroller = new ClientScroller(this);
        client = new ClientArea(f, nullptr);
        scroller->setWidget(client);
        setAttribute(Qt::WA_DeleteOnClose, false);
        // The aligned bars follow the part in view.
        QObject::connect(scroller->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (live()) f_->layout_aligned_bars();
        });
    }
    ClientArea* client;
    ClientScroller* scroller;
    QMenuBar* menubar = nullptr;
    int applying = 0;
    // The client area's size in the normal state, as the form's design gives it (pixels).
    QSize design;

    void layout_children() {
        const bool mb = menubar && menubar_wanted;
        if (menubar) {
            menubar->setVisible(mb);
            // As wide as the design: a window made narrower than it for its screen keeps its menus
            // in their places (its edge clips the last ones, rather than the menu bar folding
            // them into its overflow button).
            if (mb) menubar->setGeometry(0, 0, std::max(width(), design.width()), kMenuBarPx);
        }
        const int top = mb ? kMenuBarPx : 0;
        scroller->setGeometry(0, top, width(), std::max(0, height() - top));
        QSize view = scroller->size();
        QSize content = view;
        bool across = false, down = false;
        if (design.isValid() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
            down = design.height() > view.height();
            across = design.width() > view.width() - (down ? bar : 0);
            if (across && !down) down = design.height() > view.height() - bar;
            view -= QSize(down ? bar : 0, across ? bar : 0);
            content = design.expandedTo(view);
        }
        scroller->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        scroller->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        client->resize(content);
        // Back at its design size (or larger), the window shows the whole client area.
        if (content == view) client->move(0, 0);
        this->view = view;
    }
    // The part of the client area in view (client coordinates).
    QRect client_in_view() const { return QRect(-client->pos(), view) & QRect(QPoint(0, 0), client->size()); }
    QSize view;  // the size of the part in view, as last laid out
    bool menubar_wanted = false;
    // Called when the form no longer owns this window (unloaded, or the form destroyed).
    void orphan() {
        f_ = nullptr;
        client->f_ = nullptr;
    }

protected:
    bool live() const { return f_ && f_->window_if_loaded() == this; }
    void resizeEvent(QResizeEvent*) override {
        layout_children();
        if (live()) f_->window_resized_by_user(width(), height());
    }
    void moveEvent(QMoveEvent*) override {
        if (!applying && live()) f_->window_moved_by_user(x(), y());
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (live()) f_->window_close_requested();
    }
    void changeEvent(QEvent* e) override {
        if (!live()) {
            QWidget::changeEvent(e);
            return;
        }
        if (e->type() == QEvent::WindowStateChange) {
            f_->window_state_changed();
        } else if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
            f_->keep_title_bar_on_screen();
            PendingActivation& p = pending_activation();
            if (p.window && p.window != this && now_ms() - p.since < 1000) {
                // A late report from before the last Show: the program's active window is the
                // one that Show activated.
            } else {
                p.window = nullptr;
                if (f_->is_loaded() && !f_->is_unloading()) f_->raise_activate();
            }
        }
        QWidget::changeEvent(e);
    }
    // Keys reach the window itself only when none of its controls has the focus (keys that a
    // control ignores propagate here too: those were handled by its hook already).
    void keyPressEvent(QKeyEvent* e) override {
        // Enter and Escape that no control took press the window's Default and Cancel buttons.
        if (live() && f_->is_loaded() && !e->isAutoRepeat() && f_->press_default_button(e->key())) {
            e->accept();
            return;
        }
        if (live() && !is_hooked_key_event(e)) {
            int code = vb_key_code(e->key(), e->modifiers() & Qt::KeypadModifier);
            if (code && f_->is_loaded()) { detail::HandlerScope hs_(f_); f_->Form_KeyDown(code, vb_shift(e->modifiers())); }
            const QString t = e->text();
            if (!t.isEmpty() && t[0].unicode() != 127 && f_->is_loaded()) {
                int a = t[0].unicode() < 256 ? t[0].unicode() : '?';
                { detail::HandlerScope hs_(f_); f_->Form_KeyPress(a); }
            }
        }
        QWidget::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (live() && !is_hooked_key_event(e) && !e->isAutoRepeat()) {
            int code = vb_key_code(e->key(), e->modifiers() & Qt::KeypadModifier);
            if (code && f_->is_loaded()) { detail::HandlerScope hs_(f_); f_->Form_KeyUp(code, vb_shift(e->modifiers())); }
        }
        QWidget::keyReleaseEvent(e);
    }

private:
    Form* f_;
};

// The window system's decorations around a window (title bar and borders), in pixels: those of
// a window of the program that is shown now (the window system treats them alike), else the
// usual ones.
inline QSize decorations_px(const QWidget* except) {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != except && t->isVisible() && t->isWindow() && dynamic_cast<FormWindow*>(t))
            return t->frameGeometry().size() - t->size();
    return QSize(twips_to_px(kBorderTwips), twips_to_px(kCaptionTwips));
}

// The whole window, decorations counted: its real frame once the window system has shown it,
// else its size and the decorations it will get.
inline QSize frame_size_px(const QWidget* w) {
    if (w->isVisible() && w->frameGeometry().size() != w->size()) return w->frameGeometry().size();
    return w->size() + decorations_px(w);
}

// The room a window takes on the screen: its frame, and at least the room of a title bar and
// borders around it.
inline QSize room_taken_px(const QWidget* w, QSize size) {
    const QSize least = size.grownBy(kTitleRoomPx);
    if (w->size() != size) return least.expandedTo(size + decorations_px(w));
    return least.expandedTo(frame_size_px(w));
}

// The screen a window goes on: the one at `pos` (a frame's top-left) when given, else its own.
inline QScreen* screen_of(const QWidget* w, const QPoint* pos = nullptr) {
    QScreen* screen = pos ? QGuiApplication::screenAt(*pos) : nullptr;
    if (!screen) screen = w->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen;
}

// The size a window of design size `want` (without its decorations) gets on `screen`: its design
// size when that fits the available area with the room of a title bar and borders; else as much
// as fits, with the room for the scroll bars that its client area then needs.
// Without scroll bars: the largest size up to `want` that fits.
inline QSize fitted_size_px(const QWidget* w, QSize want, const QScreen* screen, bool scroll_bars = true) {
    if (!screen) return want;
    const QSize extra = room_taken_px(w, want) - want;
    const QSize room = (screen->availableGeometry().size() - extra).expandedTo(QSize(1, 1));
    const int bar = scroll_bars ? w->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    bool down = want.height() > room.height(), across = want.width() > room.width();
    if (down && !across) across = want.width() + bar > room.width();
    if (across && !down) down = want.height() + bar > room.height();
    if (!down && !across) return want;
    return {std::min(want.width() + (down ? bar : 0), room.width()), std::min(want.height() + (across ? bar : 0), room.height())};
}

// Where a window placed by code at `pos` (its frame's top-left) really goes: inside the
// available area of the screen it falls on, so its title bar is never above or left of the
// screen and, when it fits, none of it is beyond the right or bottom edge.
inline QPoint on_screen(const QWidget* w, QPoint pos) {
    QScreen* screen = screen_of(w, &pos);
    if (!screen) return pos;
    const QRect avail = screen->availableGeometry();
    const QSize frame = room_taken_px(w, w->size());
    int x = std::min(pos.x(), avail.right() + 1 - frame.width());
    int y = std::min(pos.y(), avail.bottom() + 1 - frame.height());
    return {std::max(x, avail.left()), std::max(y, avail.top())};
}

struct Form::Impl {
    QPointer<FormWindow> window;
    std::vector<std::unique_ptr<Control>> controls;  // creation order
    QHash<QString, std::map<int, Control*>> by_name;  // lower-case name -> index (-1) -> control
    QSet<QString> arrays;
    bool shown_once = false;
    bool mouse_down_inside = false;
    bool paint_pending = false;
    QEventLoop* modal_loop = nullptr;
    // Context of queued calls into the form: destroyed with the form, so a call still queued
    // when the form goes away is dropped (the window may outlive the form).
    QObject life;
    // A fixed window's size asked again after the window system reported another one.
    QSize size_asked;
    int size_asks = 0;
    // The window's size as last given (pixels, without decorations): its design size, or less
    // on a screen too small for it.
    QSize size_given;
};

}  // namespace forms
