#include "platform/forms/form.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/input_hook.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>

namespace forms {

namespace {

constexpr double kBorderTwips = 120;      // left + right border
constexpr double kCaptionTwips = 405;     // title bar + top and bottom borders
constexpr int kMenuBarPx = 20;            // 300 twips

// Never destroyed: a form instance made before the first Load (a function-static created
// earlier) is destroyed at exit after any static made later, and still takes itself out.
std::vector<Form*>& loaded_forms() {
    static auto* v = new std::vector<Form*>;
    return *v;
}

// Every Form object alive (a handler scope may outlive its form when a handler released it).
QSet<const Form*>& live_forms() {
    static auto* s = new QSet<const Form*>;
    return *s;
}

Form*& g_active() {
    static Form* f = nullptr;
    return f;
}

// The window a Show has just activated: activation reports of other windows that arrive before
// its own (stale reports from the window system, delivered late) are ignored for a moment.
struct PendingActivation {
    QPointer<QWidget> window;
    qint64 since = 0;
};
PendingActivation& pending_activation() {
    static PendingActivation p;
    return p;
}
qint64 now_ms() {
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return t.elapsed();
}

QString& app_title() {
    static QString t;
    return t;
}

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

// Factory by VB class name (compared without case).
using Maker = Control* (*)(const Control::Init&);
template <class T>
Control* make(const Control::Init& i) {
    return new T(i);
}

const std::map<QString, Maker>& factory() {
    static const std::map<QString, Maker> m = {
        {"vb.label", &make<Label>},
        {"vb.textbox", &make<TextBox>},
        {"vb.frame", &make<Frame>},
        {"vb.commandbutton", &make<CommandButton>},
        {"vb.checkbox", &make<CheckBox>},
        {"vb.optionbutton", &make<OptionButton>},
        {"vb.combobox", &make<ComboBox>},
        {"vb.listbox", &make<ListBox>},
        {"vb.shape", &make<Shape>},
        {"vb.line", &make<Line>},
        {"vb.picturebox", &make<PictureBox>},
        {"vb.timer", &make<Timer>},
        {"vb.menu", &make<MenuItem>},
        {"mscomctllib.progctrl.2", &make<ProgressBar>},
        {"mscomctllib.progctrl", &make<ProgressBar>},
        {"mscomctllib.sbarctrl.2", &make<StatusBar>},
        {"mscomctllib.statusbar.2", &make<StatusBar>},
        {"mscomctllib.tabstrip.2", &make<TabStrip>},
        {"mscomctllib.listviewctrl.2", &make<ListView>},
        {"mshierarchicalflexgridlib.mshflexgrid.6", &make<Grid>},
        {"msflexgridlib.msflexgrid.1", &make<Grid>},
        {"mscomdlg.commondialog.1", &make<CommonDialog>},
        {"mscomdlg.commondialog", &make<CommonDialog>},
        {"vb.vscrollbar", &make<ScrollBar>},
        {"vb.hscrollbar", &make<ScrollBar>},
        {"mscomctl2.flatscrollbar.2", &make<ScrollBar>},
        {"mscomctllib.toolbar.2", &make<Toolbar>},
    };
    return m;
}

// The class name a control created by kind gets.
QString class_name_of(const QString& kind) {
    static const QHash<QString, QString> m = {
        {"Label", "VB.Label"},
        {"TextBox", "VB.TextBox"},
        {"Frame", "VB.Frame"},
        {"CommandButton", "VB.CommandButton"},
        {"CheckBox", "VB.CheckBox"},
        {"OptionButton", "VB.OptionButton"},
        {"ComboBox", "VB.ComboBox"},
        {"ListBox", "VB.ListBox"},
        {"Shape", "VB.Shape"},
        {"Line", "VB.Line"},
        {"PictureBox", "VB.PictureBox"},
        {"Timer", "VB.Timer"},
        {"Menu", "VB.Menu"},
        {"ProgressBar", "MSComctlLib.ProgCtrl.2"},
        {"StatusBar", "MSComctlLib.SBarCtrl.2"},
        {"TabStrip", "MSComctlLib.TabStrip.2"},
        {"ListView", "MSComctlLib.ListViewCtrl.2"},
        {"Grid", "MSHierarchicalFlexGridLib.MSHFlexGrid.6"},
        {"CommonDialog", "MSComDlg.CommonDialog.1"},
        {"ScrollBar", "MSComCtl2.FlatScrollBar.2"},
        {"Toolbar", "MSComctlLib.Toolbar.2"},
    };
    return m.value(kind, "VB." + kind);
}

GlobalReset reset_forms_state([] {
    g_active() = nullptr;
    app_title().clear();
});

}  // namespace

namespace {
// Points become pixels at 96 dpi for the whole program (set before the application object
// exists; the attribute is read whenever a font size is resolved).
[[maybe_unused]] const bool fixed_font_dpi = [] {
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    return true;
}();
}  // namespace

QFont default_font() {
    if (!QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    f.setItalic(false);
    return f;
}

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
};

class FormWindow : public QWidget {
public:
    explicit FormWindow(Form* f) : QWidget(nullptr, Qt::Window), f_(f) {
        client = new ClientArea(f, this);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    ClientArea* client;
    QMenuBar* menubar = nullptr;
    int applying = 0;

    void layout_children() {
        const bool mb = menubar && menubar_wanted;
        if (menubar) {
            menubar->setVisible(mb);
            if (mb) menubar->setGeometry(0, 0, width(), kMenuBarPx);
        }
        const int top = mb ? kMenuBarPx : 0;
        client->setGeometry(0, top, width(), std::max(0, height() - top));
    }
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
static QSize decorations_px(const QWidget* except) {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != except && t->isVisible() && t->isWindow() && dynamic_cast<FormWindow*>(t))
            return t->frameGeometry().size() - t->size();
    return QSize(twips_to_px(kBorderTwips), twips_to_px(kCaptionTwips));
}

// The whole window, decorations counted: its real frame once the window system has shown it,
// else its size and the decorations it will get.
static QSize frame_size_px(const QWidget* w) {
    if (w->isVisible() && w->frameGeometry().size() != w->size()) return w->frameGeometry().size();
    return w->size() + decorations_px(w);
}

// Where a window placed by code at `pos` (its frame's top-left) really goes: inside the
// available area of the screen it falls on, so its title bar is never above or left of the
// screen and, when it fits, none of it is beyond the right or bottom edge.
static QPoint on_screen(const QWidget* w, QPoint pos) {
    QScreen* screen = QGuiApplication::screenAt(pos);
    if (!screen) screen = w->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return pos;
    const QRect avail = screen->availableGeometry();
    const QSize frame = frame_size_px(w);
    int x = std::min(pos.x(), avail.right() + 1 - frame.width());
    int y = std::min(pos.y(), avail.bottom() + 1 - frame.height());
    return {std::max(x, avail.left()), std::max(y, avail.top())};
}

// =============================================================================================
// Form
// =============================================================================================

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
    // Handlers of the form running now (nested through waits and modal loops), and what was
    // released meanwhile.
    int handler_depth = 0;
    std::vector<QPointer<QObject>> buried;
    // A fixed window's size asked again after the window system reported another one.
    QSize size_asked;
    int size_asks = 0;
};

void Form::bury(QObject* graveyard) {
    if (d_->handler_depth > 0)
        d_->buried.emplace_back(graveyard);
    else
        graveyard->deleteLater();
}

namespace detail {

HandlerScope::HandlerScope(Form* form) : form_(form) {
    if (form_) ++form_->d_->handler_depth;
}

HandlerScope::~HandlerScope() {
    // The form may have been destroyed by its own handler.
    if (!form_ || !live_forms().contains(form_)) return;
    Form::Impl& d = *form_->d_;
    if (--d.handler_depth > 0) return;
    std::vector<QPointer<QObject>> released;
    released.swap(d.buried);
    for (auto& g : released)
        if (g) g->deleteLater();  // Qt's code that raised the handler is still beneath us
}

}  // namespace detail

Form::Form(const QString& name) : d_(std::make_unique<Impl>()), name_(name), font_(default_font()) {
    caption_ = name;
    live_forms().insert(this);
}

Form::~Form() {
    live_forms().remove(this);
    for (auto& g : d_->buried)
        if (g) g->deleteLater();
    if (d_->window || !d_->controls.empty()) {
        for (auto& c : d_->controls) c->detach();
        Graveyard g;
        g.controls = std::move(d_->controls);
        g.window = d_->window.data();
        if (d_->window) d_->window->orphan();
    }
    auto& v = loaded_forms();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    for (Form* f : v)
        if (f->owner_ == this) f->owner_ = nullptr;
    if (g_active() == this) g_active() = nullptr;
}

void Form::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    { detail::HandlerScope hs_(this); Form_Initialize(); }
}

void Form::ensure_loaded() {
    if (state_ == State::Unloaded) Load();
}

void Form::Load() {
    if (state_ != State::Unloaded) return;
    Initialize();
    if (state_ != State::Unloaded) return;  // Form_Initialize loaded it
    state_ = State::Loading;
    // Design values come back on every Load.
    caption_ = name_;
    left_ = top_ = -1;
    width_ = 4800;
    height_ = 3600;
    scale_left_ = scale_top_ = 0;
    window_state_ = vbNormal;
    border_style_ = 2;
    visible_ = false;
    enabled_ = true;
    control_box_ = min_button_ = max_button_ = true;
    key_preview_ = false;
    fore_color_ = vbButtonText;
    back_color_ = vbButtonFace;
    placed_ = false;
    font_ = default_font();
    d_->shown_once = false;

    d_->window = new FormWindow(this);
    d_->window->setFont(font_);
    d_->window->setWindowTitle(caption_);
    loaded_forms().push_back(this);
    ++generation_;
    apply_window_geometry();
    try {
        { detail::HandlerScope hs_(this); Form_Design(); }
        apply_window_flags();
        apply_window_geometry();
        { detail::HandlerScope hs_(this); Form_Load(); }
    } catch (...) {
        if (state_ == State::Loading) state_ = State::Loaded;
        throw;
    }
    if (state_ == State::Loading) state_ = State::Loaded;
}

bool Form::Unload(int unload_mode) {
    if (state_ != State::Loaded) return true;
    state_ = State::Unloading;
    int cancel = 0;
    try {
        { detail::HandlerScope hs_(this); Form_QueryUnload(cancel, unload_mode); }
        if (!cancel) { detail::HandlerScope hs_(this); Form_Unload(cancel); }
    } catch (...) {
        if (state_ == State::Unloading) state_ = State::Loaded;
        throw;
    }
    if (cancel) {
        state_ = State::Loaded;
        return false;
    }
    destroy_window();
    return true;
}

void Form::release_window() {
    if (state_ == State::Unloaded && !d_->window && d_->controls.empty()) return;
    destroy_window();
    for (Form* f : loaded_forms())
        if (f->owner_ == this) f->owner_ = nullptr;
}

void Form::destroy_window() {
    // The window and its controls are released once no handler of the form runs, on return to
    // the event loop.
    if (d_->window) d_->window->hide();
    visible_ = false;
    if (d_->modal_loop) d_->modal_loop->quit();
    for (auto& c : d_->controls) c->detach();
    auto* g = new Graveyard;
    g->controls = std::move(d_->controls);
    d_->controls.clear();
    g->window = d_->window.data();
    if (d_->window) d_->window->orphan();
    bury(g);
    d_->window = nullptr;
    d_->by_name.clear();
    d_->arrays.clear();
    ++generation_;
    auto& v = loaded_forms();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (g_active() == this) g_active() = nullptr;
    owner_ = nullptr;
    state_ = State::Unloaded;
}

void Form::show_window() {
    FormWindow* w = d_->window;
    if (!w) return;
    w->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
}

void Form::Show(int modal, Form* owner) {
    ensure_loaded();
    if (state_ != State::Loaded && state_ != State::Loading) return;
    FormWindow* w = d_->window;
    if (owner && owner != this) {
        owner->ensure_loaded();
        owner_ = owner;
    }
    if (owner_ && owner_->d_->window) {
        // An owned window is a dialog-type window transient for its owner: window managers keep
        // it above its owner (they ignore the transient hint of a plain window).
        apply_window_flags();
        w->winId();
        owner_->d_->window->winId();
        if (w->windowHandle()) w->windowHandle()->setTransientParent(owner_->d_->window->windowHandle());
    }
    w->setWindowModality(modal == vbModal ? Qt::ApplicationModal : Qt::NonModal);
    // An owned window that code has not placed opens centred on its owner.
    if (owner_ && !placed_ && !visible_ && !d_->shown_once) Centre_On(owner_);
    const bool was_visible = visible_;
    visible_ = true;
    pending_activation() = PendingActivation{w, now_ms()};
    show_window();
    if (!was_visible && !d_->shown_once) {
        d_->shown_once = true;
        { detail::HandlerScope hs_(this); Form_Resize(); }
    }
    schedule_paint();
    if (state_ == State::Loaded || state_ == State::Loading) raise_activate();
    if (modal == vbModal && state_ != State::Unloaded) {
        QEventLoop loop;
        d_->modal_loop = &loop;
        QPointer<FormWindow> guard(w);
        const lifetime::Busy_Scope busy;
        if (visible_) loop.exec();
        if (guard) guard->setWindowModality(Qt::NonModal);
        d_->modal_loop = nullptr;
    }
}

// ---- Default and Cancel buttons ----

bool Form::press_default_button(int qt_key) {
    const bool enter = qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter;
    if (!enter && qt_key != Qt::Key_Escape) return false;
    if (enter) {
        // A button with the focus takes Enter itself.
        for (auto& c : d_->controls)
            if (auto* b = dynamic_cast<CommandButton*>(c.get()))
                if (b->widget() && b->widget()->hasFocus() && b->widget()->isEnabled()) {
                    b->press();
                    return true;
                }
    }
    for (auto& c : d_->controls) {
        auto* b = dynamic_cast<CommandButton*>(c.get());
        if (!b || !(enter ? b->Default() : b->Cancel())) continue;
        QWidget* w = b->widget();
        if (!w || !w->isVisibleTo(d_->window) || !w->isEnabled()) return false;
        b->press();
        return true;
    }
    return false;
}

// ---- Placing against another window ----

std::optional<QRect> Form::frame_px() const {
    const FormWindow* w = d_->window;
    if (!w) return std::nullopt;
    // Shown now, or hidden after it was shown: where the window system put it last.
    if (w->isVisible() || d_->shown_once) return QRect(w->frameGeometry().topLeft(), frame_size_px(w));
    if (!placed_) return std::nullopt;  // never shown nor placed: nowhere yet
    return QRect(twips_to_px(left_), twips_to_px(top_), twips_to_px(width_), twips_to_px(height_));
}

QPoint Form::client_origin_px() const {
    const FormWindow* w = d_->window;
    if (w && (w->isVisible() || d_->shown_once)) return w->client->mapToGlobal(QPoint(0, 0));
    // Never shown but placed: its frame's corner, past the left border and the title bar of the
    // decorations it will get, and past its menu bar.
    const QRect f = frame_px().value_or(QRect());
    const QSize deco = decorations_px(w);
    return f.topLeft() + QPoint(deco.width() / 2, deco.height() - deco.width() / 2) +
           QPoint(0, twips_to_px(menu_bar_twips()));
}

void Form::place_frame_px(QPoint pos) {
    left_ = px_to_twips(pos.x());
    top_ = px_to_twips(pos.y());
    placed_ = true;
    apply_window_geometry();  // kept inside the available area there
}

static QRect available_area(const QPoint& near) {
    QScreen* s = QGuiApplication::screenAt(near);
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void Form::Place_On(Form* reference, double left, double top) {
    ensure_loaded();
    const QPoint offset(twips_to_px(left), twips_to_px(top));
    if (reference && reference != this && reference->d_->window && reference->frame_px()) {
        place_frame_px(reference->client_origin_px() + offset);
        return;
    }
    place_frame_px(available_area(QPoint(0, 0)).topLeft() + offset);
}

void Form::Centre_On(Form* reference) {
    ensure_loaded();
    std::optional<QRect> around;
    if (reference && reference != this && reference->d_->window) around = reference->frame_px();
    if (!around) around = available_area(QPoint(0, 0));
    const QSize mine = frame_size_px(d_->window);
    place_frame_px(QPoint(around->x() + (around->width() - mine.width()) / 2,
                          around->y() + (around->height() - mine.height()) / 2));
}

void Form::Hide() {
    ensure_loaded();
    visible_ = false;
    if (d_->window) d_->window->hide();
    if (g_active() == this) g_active() = nullptr;
    if (d_->modal_loop) d_->modal_loop->quit();
}

void Form::schedule_paint() {
    // Paint handlers place controls: they run from the event loop after a show or a resize,
    // never from inside Qt's painting.
    if (d_->paint_pending || !d_->window) return;
    d_->paint_pending = true;
    QTimer::singleShot(0, &d_->life, [this] {
        d_->paint_pending = false;
        if (state_ == State::Loaded && visible_) { detail::HandlerScope hs_(this); Form_Paint(); }
    });
}

void Form::raise_activate() {
    if (g_active() == this) return;
    Form* prev = g_active();
    g_active() = this;
    if (prev && prev->is_loaded() && !prev->is_unloading()) { detail::HandlerScope hs_(prev); prev->Form_Deactivate(); }
    { detail::HandlerScope hs_(this); Form_Activate(); }
    // VB raises the form's own GotFocus only when none of its controls can take the focus.
    if (g_active() != this || !d_->window) return;
    for (auto& c : d_->controls) {
        QWidget* w = c->widget();
        if (w && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) return;
    }
    { detail::HandlerScope hs_(this); Form_GotFocus(); }
}

void Form::raise_deactivate() {
    if (g_active() == this) g_active() = nullptr;
    { detail::HandlerScope hs_(this); Form_Deactivate(); }
}

void Form::window_close_requested() {
    if (!control_box_) return;
    Unload(vbFormControlMenu);
}

void Form::window_resized_by_user(int w_px, int h_px) {
    FormWindow* w = d_->window;
    if (!w || w->applying) return;
    // A window with a fixed border cannot be resized by the user: a size that differs from its
    // own is the window system reporting a size from before (a window sized by code just after
    // it was shown), never a new size to adopt. The window is given its own size again.
    if (border_style_ == 1 || border_style_ == 3 || border_style_ == 4) {
        const QSize own(twips_to_px(width_ - kBorderTwips), twips_to_px(height_ - kCaptionTwips));
        if (QSize(w_px, h_px) != own) {
            // A few times for one size at most: a window system that keeps refusing it (a window
            // larger than the screen) is not asked for ever.
            if (d_->size_asked != own) d_->size_asked = own, d_->size_asks = 0;
            if (++d_->size_asks <= 3) QTimer::singleShot(0, &d_->life, [this] { apply_window_geometry(); });
        }
        return;
    }
    // Keep the twips truth unless the pixel size really differs (no drift from rounding).
    const int want_w = twips_to_px(width_ - kBorderTwips);
    const int want_h = twips_to_px(height_ - kCaptionTwips);
    if (w_px == want_w && h_px == want_h) return;
    if (window_state_ != vbNormal) {
        // Minimised/maximised: the restore size stays, but the bars aligned to the edges follow
        // the window as it is, and the window hears of its new size.
        layout_aligned_bars();
        if (state_ == State::Loaded && window_state_ == vbMaximized) { detail::HandlerScope hs_(this); Form_Resize(); }
        schedule_paint();
        return;
    }
    width_ = px_to_twips(w_px) + kBorderTwips;
    height_ = px_to_twips(h_px) + kCaptionTwips;
    layout_aligned_bars();
    if (state_ == State::Loaded) { detail::HandlerScope hs_(this); Form_Resize(); }
    schedule_paint();
}

void Form::window_moved_by_user(int x_px, int y_px) {
    if (twips_to_px(left_) == x_px && twips_to_px(top_) == y_px) return;
    left_ = px_to_twips(x_px);
    top_ = px_to_twips(y_px);
}

void Form::window_state_changed() {
    FormWindow* w = d_->window;
    if (!w) return;
    const Qt::WindowStates s = w->windowState();
    const int ns = (s & Qt::WindowMinimized) ? vbMinimized : (s & Qt::WindowMaximized) ? vbMaximized : vbNormal;
    if (ns == window_state_) return;
    window_state_ = ns;
    layout_aligned_bars();
    if (state_ == State::Loaded) { detail::HandlerScope hs_(this); Form_Resize(); }
    schedule_paint();
}

void Form::window_mouse(int type, int button, int shift, double x_px, double y_px) {
    if (state_ != State::Loaded) return;
    const float x = static_cast<float>(px_to_twips(1) * x_px + scale_left_);
    const float y = static_cast<float>(px_to_twips(1) * y_px + scale_top_);
    switch (type) {
    case 0:
        d_->mouse_down_inside = button == vbLeftButton;
        { detail::HandlerScope hs_(this); Form_MouseDown(button, shift, x, y); }
        break;
    case 1: {
        const bool click = d_->mouse_down_inside && button == vbLeftButton;
        d_->mouse_down_inside = false;
        // VB's order: MouseUp, then Click.
        { detail::HandlerScope hs_(this); Form_MouseUp(button, shift, x, y); }
        if (click && state_ == State::Loaded) { detail::HandlerScope hs_(this); Form_Click(); }
        break;
    }
    case 2: { detail::HandlerScope hs_(this); Form_MouseMove(button, shift, x, y); } break;
    case 3: { detail::HandlerScope hs_(this); Form_DblClick(); } break;
    default: break;
    }
}

bool Form::window_key(int type, int& key_code, int shift, int& key_ascii) {
    if (!key_preview_) return false;
    switch (type) {
    case 0:
        { detail::HandlerScope hs_(this); Form_KeyDown(key_code, shift); }
        return key_code == 0;
    case 1:
        { detail::HandlerScope hs_(this); Form_KeyUp(key_code, shift); }
        return key_code == 0;
    case 2:
        { detail::HandlerScope hs_(this); Form_KeyPress(key_ascii); }
        return key_ascii == 0;
    default: return false;
    }
}

// ---- Window properties ----

QString Form::Caption() {
    ensure_loaded();
    return caption_;
}
void Form::setCaption(const QString& s) {
    ensure_loaded();
    caption_ = s;
    if (d_->window) d_->window->setWindowTitle(s);
}
bool Form::Visible() {
    ensure_loaded();
    return visible_;
}
void Form::setVisible(bool v) {
    if (v)
        Show(vbModeless, owner_);
    else
        Hide();
}
bool Form::Enabled() {
    ensure_loaded();
    return enabled_;
}
void Form::setEnabled(bool v) {
    ensure_loaded();
    enabled_ = v;
    if (d_->window) d_->window->setEnabled(v);
}

double Form::Left() {
    ensure_loaded();
    if (!placed_ && d_->window && d_->window->isVisible()) return px_to_twips(d_->window->x());
    return std::max(0.0, left_);
}
double Form::Top() {
    ensure_loaded();
    if (!placed_ && d_->window && d_->window->isVisible()) return px_to_twips(d_->window->y());
    return std::max(0.0, top_);
}
double Form::Width() {
    ensure_loaded();
    return width_;
}
double Form::Height() {
    ensure_loaded();
    return height_;
}
void Form::setLeft(double v) {
    ensure_loaded();
    left_ = v;
    if (top_ < 0) top_ = Top();
    placed_ = true;
    apply_window_geometry();
}
void Form::setTop(double v) {
    ensure_loaded();
    top_ = v;
    if (left_ < 0) left_ = Left();
    placed_ = true;
    apply_window_geometry();
}
void Form::setWidth(double v) {
    ensure_loaded();
    if (v < 0) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (Width)"), name_);
    if (v == width_) return;
    width_ = v;
    apply_window_geometry();
    if (state_ == State::Loaded) { detail::HandlerScope hs_(this); Form_Resize(); }
    schedule_paint();
}
void Form::setHeight(double v) {
    ensure_loaded();
    if (v < 0) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (Height)"), name_);
    if (v == height_) return;
    height_ = v;
    apply_window_geometry();
    if (state_ == State::Loaded) { detail::HandlerScope hs_(this); Form_Resize(); }
    schedule_paint();
}
void Form::Move(double left, double top) {
    setLeft(left);
    setTop(top);
}
void Form::Move(double left, double top, double width, double height) {
    Move(left, top);
    setWidth(width);
    setHeight(height);
}
double Form::menu_bar_twips() const {
    return (d_->window && d_->window->menubar_wanted) ? px_to_twips(kMenuBarPx) : 0;
}
double Form::ScaleWidth() {
    ensure_loaded();
    return std::max(0.0, width_ - kBorderTwips);
}
double Form::ScaleHeight() {
    ensure_loaded();
    return std::max(0.0, height_ - kCaptionTwips - menu_bar_twips());
}
void Form::setScaleWidth(double v) { setWidth(v + kBorderTwips); }
void Form::setScaleHeight(double v) {
    ensure_loaded();
    setHeight(v + kCaptionTwips + menu_bar_twips());
}
double Form::ScaleLeft() {
    ensure_loaded();
    return scale_left_;
}
double Form::ScaleTop() {
    ensure_loaded();
    return scale_top_;
}
void Form::setScaleLeft(double v) {
    ensure_loaded();
    scale_left_ = v;
    for (auto& c : d_->controls)
        if (!c->Container()) c->apply_geometry();
}
void Form::setScaleTop(double v) {
    ensure_loaded();
    scale_top_ = v;
    for (auto& c : d_->controls)
        if (!c->Container()) c->apply_geometry();
}
int Form::WindowState() {
    ensure_loaded();
    return window_state_;
}
void Form::setWindowState(int s) {
    ensure_loaded();
    if (s < 0 || s > 2) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (WindowState)"), name_);
    FormWindow* w = d_->window;
    if (!w) return;
    Qt::WindowStates ws = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (s == vbMinimized) ws |= Qt::WindowMinimized;
    if (s == vbMaximized) ws |= Qt::WindowMaximized;
    w->setWindowState(ws);
    if (window_state_ != s) {
        // Some platforms (offscreen, hidden windows) report no state change: raise it here.
        window_state_ = s;
        layout_aligned_bars();
        if (state_ == State::Loaded) { detail::HandlerScope hs_(this); Form_Resize(); }
    }
}
int Form::BorderStyle() {
    ensure_loaded();
    return border_style_;
}
void Form::setBorderStyle(int s) {
    ensure_loaded();
    if (s < 0 || s > 5) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (BorderStyle)"), name_);
    border_style_ = s;
    apply_window_flags();
}
bool Form::ControlBox() {
    ensure_loaded();
    return control_box_;
}
void Form::setControlBox(bool b) {
    ensure_loaded();
    control_box_ = b;
    apply_window_flags();
}
bool Form::MinButton() {
    ensure_loaded();
    return min_button_;
}
void Form::setMinButton(bool b) {
    ensure_loaded();
    min_button_ = b;
    apply_window_flags();
}
bool Form::MaxButton() {
    ensure_loaded();
    return max_button_;
}
void Form::setMaxButton(bool b) {
    ensure_loaded();
    max_button_ = b;
    apply_window_flags();
}
bool Form::KeyPreview() {
    ensure_loaded();
    return key_preview_;
}
void Form::setKeyPreview(bool b) {
    ensure_loaded();
    key_preview_ = b;
}
long Form::ForeColor() {
    ensure_loaded();
    return fore_color_;
}
long Form::BackColor() {
    ensure_loaded();
    return back_color_;
}
void Form::setForeColor(long c) {
    ensure_loaded();
    fore_color_ = c;
}
void Form::setBackColor(long c) {
    ensure_loaded();
    back_color_ = c;
    if (d_->window) {
        QPalette pal = d_->window->client->palette();
        pal.setColor(QPalette::Window, to_qcolor(c));
        d_->window->client->setPalette(pal);
    }
}
QString Form::ToolTipText() {
    ensure_loaded();
    return d_->window ? d_->window->toolTip() : QString();
}
QString Form::FontName() {
    ensure_loaded();
    return font_.family();
}
double Form::FontSize() {
    ensure_loaded();
    return font_.pointSizeF();
}
bool Form::FontBold() {
    ensure_loaded();
    return font_.bold();
}
bool Form::FontItalic() {
    ensure_loaded();
    return font_.italic();
}
void Form::setFontName(const QString& s) {
    ensure_loaded();
    font_.setFamily(s);
}
void Form::setFontSize(double points) {
    ensure_loaded();
    if (points <= 0) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (FontSize)"), name_);
    font_.setPointSizeF(points);
}
void Form::setFontBold(bool b) {
    ensure_loaded();
    font_.setBold(b);
}
void Form::setFontItalic(bool b) {
    ensure_loaded();
    font_.setItalic(b);
}
QFont Form::Font() {
    ensure_loaded();
    return font_;
}
void Form::setFont(const QFont& f) {
    ensure_loaded();
    font_ = f;
}

static QStringList vb_lines(const QString& text) {
    QString t = text;
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t.split('\n');
}

double Form::TextWidth(const QString& text) {
    ensure_loaded();
    const QFontMetricsF fm(font_);
    double w = 0;
    for (const QString& ln : vb_lines(text)) w = std::max(w, static_cast<double>(qRound(fm.horizontalAdvance(ln))));
    return w * kTwipsPerPixel;
}

double Form::TextHeight(const QString& text) {
    ensure_loaded();
    const QFontMetrics fm(font_);
    return static_cast<double>(fm.height()) * static_cast<double>(vb_lines(text).size()) * kTwipsPerPixel;
}

void Form::Refresh() {
    ensure_loaded();
    if (d_->window) d_->window->repaint();
}

void Form::ZOrder(int position) {
    ensure_loaded();
    if (!d_->window) return;
    if (position == 0)
        d_->window->raise();
    else
        d_->window->lower();
}

void Form::SetFocus() {
    ensure_loaded();
    if (!visible_ || !enabled_) vb::raise(kErrCantFocus, QStringLiteral("Invalid procedure call or argument (SetFocus)"), name_);
    d_->window->activateWindow();
    raise_activate();
}

void Form::PopupMenu(MenuItem& menu) {
    ensure_loaded();
    const lifetime::Busy_Scope busy;
    menu.submenu()->exec(QCursor::pos());
}

void Form::PopupMenu(MenuItem& menu, double x, double y) {
    ensure_loaded();
    const QPoint p = client_area()->mapToGlobal(QPoint(twips_to_px(x - scale_left_), twips_to_px(y - scale_top_)));
    const lifetime::Busy_Scope busy;
    menu.submenu()->exec(p);
}

long long Form::hWnd() {
    ensure_loaded();
    return d_->window ? static_cast<long long>(d_->window->winId()) : 0;
}

Control* Form::ActiveControl() {
    ensure_loaded();
    QWidget* f = QApplication::focusWidget();
    if (!f) return nullptr;
    for (auto& c : d_->controls) {
        QWidget* w = c->widget();
        if (w && (w == f || w->isAncestorOf(f))) return c.get();
    }
    return nullptr;
}

// ---- Window geometry and flags ----

void Form::apply_window_geometry() {
    FormWindow* w = d_->window;
    if (!w) return;
    ++w->applying;
    const int cw = std::max(1, twips_to_px(width_ - kBorderTwips));
    const int ch = std::max(1, twips_to_px(height_ - kCaptionTwips));
    if (border_style_ == 1 || border_style_ == 3 || border_style_ == 4)
        w->setFixedSize(cw, ch);
    else {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->resize(cw, ch);
    }
    if (placed_) w->move(on_screen(w, QPoint(twips_to_px(left_), twips_to_px(top_))));
    w->layout_children();
    --w->applying;
    layout_aligned_bars();
}

void Form::apply_window_flags() {
    FormWindow* w = d_->window;
    if (!w) return;
    const bool owned = owner_ && owner_->d_->window;
    Qt::WindowFlags f = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (border_style_ == 0) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::WindowTitleHint;
        if (control_box_) {
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            const bool sizable_frame = border_style_ == 2 || border_style_ == 1;
            if (min_button_ && sizable_frame) f |= Qt::WindowMinimizeButtonHint;
            if (max_button_ && border_style_ == 2) f |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (w->windowFlags() == f) return;
    const bool vis = w->isVisible();
    QWindow* transient = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
    w->setWindowFlags(f);
    if (transient) {
        w->winId();
        if (w->windowHandle()) w->windowHandle()->setTransientParent(transient);
    }
    if (vis) w->show();
    apply_window_geometry();
}

QMenuBar* Form::menu_bar() {
    ensure_loaded();
    FormWindow* w = d_->window;
    if (!w->menubar) {
        w->menubar = new QMenuBar(w);
        w->menubar->setNativeMenuBar(false);
        w->menubar->setFont(font_);
    }
    return w->menubar;
}

void Form::layout_aligned_bars() {
    FormWindow* w = d_->window;
    if (!w) return;
    // The menu bar shows while a top-level menu item is visible.
    bool want_menu = false;
    for (auto& c : d_->controls) {
        auto* m = dynamic_cast<MenuItem*>(c.get());
        if (m && !m->Container() && m->Visible() && !m->detached()) want_menu = true;
    }
    if (want_menu != w->menubar_wanted) {
        w->menubar_wanted = want_menu;
        if (want_menu) menu_bar();
    }
    w->layout_children();
    // Aligned status bars: full client width, stacked from the bottom (top) in creation order.
    // The client area is the window's design size in the normal state, and the size the window
    // really has while it is maximised.
    double sw = std::max(0.0, width_ - kBorderTwips);
    double bottom = std::max(0.0, height_ - kCaptionTwips - menu_bar_twips());
    if (window_state_ == vbMaximized && w->client->width() > 0 && w->client->height() > 0) {
        sw = px_to_twips(w->client->width());
        bottom = px_to_twips(w->client->height());
    }
    double top = 0;
    for (auto& c : d_->controls) {
        // Aligned status bars and toolbars.
        int align = 0;
        if (auto* sbar = dynamic_cast<StatusBar*>(c.get())) align = sbar->Align();
        if (auto* tbar = dynamic_cast<Toolbar*>(c.get())) align = tbar->Align();
        Control* b = c.get();
        if (align == 0 || !b->Visible() || b->Container() || b->detached()) continue;
        Control& cb = *b;
        if (align == 1) {
            cb.left_ = 0;
            cb.top_ = top;
            top += cb.height_;
        } else {
            bottom -= cb.height_;
            cb.left_ = 0;
            cb.top_ = bottom;
        }
        cb.width_ = sw;
        if (QWidget* bw = b->widget()) bw->setGeometry(b->pixel_rect());
    }
}

// ---- Controls ----

QWidget* Form::window() {
    ensure_loaded();
    return d_->window;
}

QWidget* Form::client_area() {
    ensure_loaded();
    return d_->window ? d_->window->client : nullptr;
}

QWidget* Form::window_if_loaded() const { return d_->window; }

void Form::restack(QWidget* host) {
    if (!host) return;
    std::vector<QWidget*> windowless;
    for (QObject* o : host->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->property("kr_windowless").toBool()) windowless.push_back(w);
    }
    for (auto it = windowless.rbegin(); it != windowless.rend(); ++it) (*it)->lower();
}

Control& Form::create_control(const QString& type_name, const QString& name, Control* container, int index,
                              bool design_time, const std::function<Control*(const Control::Init&)>& maker) {
    ensure_loaded();
    if (name.isEmpty()) vb::raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument (empty name)"), name_);
    const QString key = name.toLower();
    auto it = d_->by_name.find(key);
    if (it != d_->by_name.end() && !it->empty()) {
        const bool is_arr = d_->arrays.contains(key);
        if (index < 0 || !is_arr)
            vb::raise(kErrNameInUse, QStringLiteral("There is already a control with the name '%1'").arg(name), name_);
        if (it->count(index)) vb::raise(kErrAlreadyLoaded, QStringLiteral("Object already loaded"), name_);
    }
    if (container) {
        if (&container->Parent() != this)
            vb::raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument (container)"), name_);
    }
    Control::Init init{this, name, index, type_name, design_time};
    std::unique_ptr<Control> owned(maker(init));
    Control* c = owned.get();
    if (c->type_name_.isEmpty()) c->type_name_ = class_name_of(c->kind());
    const bool is_menu = dynamic_cast<MenuItem*>(c) != nullptr;
    if (container) {
        const bool ok = is_menu ? dynamic_cast<MenuItem*>(container) != nullptr : container->is_container();
        if (!ok) vb::raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument (container)"), name_);
    }
    d_->controls.push_back(std::move(owned));
    d_->by_name[key][index] = c;
    if (index >= 0) d_->arrays.insert(key);
    ++generation_;
    QWidget* host = container ? container->child_host() : d_->window->client;
    try {
        c->attach(is_menu ? nullptr : host, container);
    } catch (...) {
        destroy_control(c);
        throw;
    }
    if (host && !is_menu) restack(host);
    return *c;
}

void Form::destroy_control(Control* c) {
    // Controls inside it go first.
    std::vector<Control*> inside;
    for (auto& o : d_->controls)
        if (o->Container() == c) inside.push_back(o.get());
    for (Control* o : inside) destroy_control(o);
    c->detach();
    if (QWidget* w = c->widget()) w->hide();
    const QString key = c->Name().toLower();
    auto it = d_->by_name.find(key);
    if (it != d_->by_name.end()) {
        it->erase(c->Index());
        if (it->empty()) {
            d_->by_name.erase(it);
            d_->arrays.remove(key);
        }
    }
    auto pos = std::find_if(d_->controls.begin(), d_->controls.end(), [c](const auto& p) { return p.get() == c; });
    if (pos != d_->controls.end()) {
        auto* g = new Graveyard;
        g->controls.push_back(std::move(*pos));
        d_->controls.erase(pos);
        bury(g);
    }
    ++generation_;
    layout_aligned_bars();
}

Control& Form::control_ref(const QString& name, int index) {
    ensure_loaded();
    const QString key = name.toLower();
    auto it = d_->by_name.find(key);
    if (it == d_->by_name.end() || it->empty())
        vb::raise(kErrControlNotFound, QStringLiteral("Control '%1' not found").arg(name), name_);
    const bool is_arr = d_->arrays.contains(key);
    if (is_arr != (index >= 0))
        vb::raise(kErrNotArray, is_arr ? QStringLiteral("'%1' is a control array: an index is needed").arg(name)
                                       : QStringLiteral("Object not an array ('%1')").arg(name),
                  name_);
    auto e = it->find(index);
    if (e == it->end())
        vb::raise(kErrElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index), name_);
    return *e->second;
}

void Form::raise_type_mismatch(const QString& name) const {
    vb::raise(13, QStringLiteral("Type mismatch (control '%1')").arg(name), name_);
}

Control* Form::find_control(const QString& name, int index) const {
    auto it = d_->by_name.find(name.toLower());
    if (it == d_->by_name.end()) return nullptr;
    auto e = it->find(index);
    return e == it->end() ? nullptr : e->second;
}

std::vector<Control*> Form::Controls() const {
    std::vector<Control*> v;
    v.reserve(d_->controls.size());
    for (auto& c : d_->controls) v.push_back(c.get());
    return v;
}

std::vector<int> Form::array_indexes(const QString& name) const {
    std::vector<int> v;
    const QString key = name.toLower();
    if (!d_->arrays.contains(key)) return v;
    auto it = d_->by_name.find(key);
    if (it == d_->by_name.end()) return v;
    for (auto& [i, c] : *it)
        if (i >= 0) v.push_back(i);
    return v;
}

bool Form::is_array(const QString& name) const { return d_->arrays.contains(name.toLower()); }

Control& Form::Controls_Add(const QString& type_name, const QString& name, Control* container) {
    ensure_loaded();
    auto f = factory().find(type_name.toLower());
    if (f == factory().end())
        vb::raise(kErrInvalidClass, QStringLiteral("Invalid class string '%1'").arg(type_name), name_);
    Maker m = f->second;
    Control& c = create_control(type_name, name, container, -1, false, [m](const Control::Init& i) { return m(i); });
    c.setVisible(false);
    if (type_name.compare("VB.HScrollBar", Qt::CaseInsensitive) == 0) static_cast<ScrollBar&>(c).setOrientation(1);
    return c;
}

void Form::Controls_Remove(const QString& name) {
    ensure_loaded();
    Control* c = find_control(name);
    if (!c) vb::raise(kErrControlNotFound, QStringLiteral("Control '%1' not found").arg(name), name_);
    if (c->design_time())
        vb::raise(kErrCantUnloadDesign, QStringLiteral("Can't remove controls created at design time"), name_);
    destroy_control(c);
}

Control* Form::Add_Form_Control(const QString& type_name, const QString& name, Control* container) {
    Control* c = nullptr;
    try {
        c = &Controls_Add(type_name, name, container);
        c->ZOrder(0);
        c->setVisible(false);
        if (type_name == "VB.Line" || type_name == "MSComctlLib.ProgCtrl.2" || type_name == "VB.Combobox") return c;
        if (type_name == "VB.Shape") {
            auto* s = static_cast<Shape*>(c);
            s->setHeight(192);
            s->setWidth(192);
            s->setShape(3);
            s->setFillStyle(0);
            return c;
        }
        if (type_name == "VB.Label" || type_name == "VB.Checkbox") c->setHeight(220);
        else if (type_name == "VB.TextBox" || type_name == "VB.CommandButton") c->setHeight(252);
        else if (type_name == "VB.Frame") c->setHeight(1100);
        c->setFontBold(false);
        c->setFontItalic(false);
        c->setWidth(800);
    } catch (const vb::VbError&) {
        // The factory ends quietly; the control is as far as it got.
    }
    return c;
}

Control& Form::Load(const QString& name, int index) {
    ensure_loaded();
    if (index < 0) vb::raise(kErrSubscript, QStringLiteral("Subscript out of range"), name_);
    const QString key = name.toLower();
    if (!d_->arrays.contains(key)) {
        if (find_control(name)) vb::raise(kErrNotArray, QStringLiteral("Object not an array ('%1')").arg(name), name_);
        vb::raise(kErrElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index), name_);
    }
    if (find_control(name, index)) vb::raise(kErrAlreadyLoaded, QStringLiteral("Object already loaded"), name_);
    const std::vector<int> idx = array_indexes(name);
    Control* proto = find_control(name, idx.front());
    Control* last = find_control(name, idx.back());
    const QString cls = proto->TypeName();
    auto f = factory().find(cls.toLower());
    if (f == factory().end()) vb::raise(kErrInvalidClass, QStringLiteral("Invalid class string '%1'").arg(cls), name_);
    Maker m = f->second;
    Control& c = create_control(cls, proto->Name(), proto->Container(), index, false,
                                [m](const Control::Init& i) { return m(i); });
    c.copy_from(*proto);
    if (auto* mi = dynamic_cast<MenuItem*>(&c)) {
        // A menu element: after the array's last element in the same menu, visible as its model.
        auto* last_mi = static_cast<MenuItem*>(last);
        QWidget* target = mi->parent_item() ? static_cast<QWidget*>(mi->parent_item()->submenu()) : menu_bar();
        target->removeAction(mi->action());
        mi->insert_after_ = last_mi->action();
        mi->place_action();
        static_cast<Control&>(c).visible_ = proto->Visible();
        mi->apply_action();
        layout_aligned_bars();
        return c;
    }
    c.apply_all();
    c.apply_geometry();
    if (c.widget()) {
        c.widget()->raise();
        if (c.widget()->parentWidget()) restack(c.widget()->parentWidget());
    }
    return c;
}

void Form::Unload(const QString& name, int index) {
    ensure_loaded();
    Control* c = find_control(name, index);
    if (!c) vb::raise(kErrElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index), name_);
    if (c->design_time())
        vb::raise(kErrCantUnloadDesign, QStringLiteral("Can't unload controls created at design time"), name_);
    destroy_control(c);
}

// =============================================================================================
// Free functions
// =============================================================================================

std::vector<Form*> Forms() { return loaded_forms(); }

Form* active_form() { return g_active(); }

double Screen::Width() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? px_to_twips(s->geometry().width()) : 0;
}

double Screen::Height() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? px_to_twips(s->geometry().height()) : 0;
}

QString App_Title() {
    if (!app_title().isEmpty()) return app_title();
    return QCoreApplication::applicationName();
}

void set_App_Title(const QString& title) { app_title() = title; }

namespace detail {
void register_instance_reset(void (*fn)()) { register_global_reset(fn); }
}  // namespace detail

}  // namespace forms
