#include "platform/forms/form_base.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/form_access.h"
#include "platform/forms/form_impl.h"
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

namespace detail {

// Never destroyed: a form instance made before the first Load (a function-static created
// earlier) is destroyed at exit after any static made later, and still takes itself out.
std::vector<Form*>& loaded_forms() {
    static auto* v = new std::vector<Form*>;
    return *v;
}

Form*& g_active() {
    static Form* f = nullptr;
    return f;
}

// The window a Show has just activated: activation reports of other windows that arrive before
// its own (stale reports from the window system, delivered late) are ignored for a moment.
PendingActivation& pending_activation() {
    static PendingActivation p;
    return p;
}
qint64 now_ms() {
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return t.elapsed();
}

}  // namespace detail

namespace {

GlobalReset reset_forms_state([] {
    g_active() = nullptr;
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
// Form
// =============================================================================================

Form::Form(const QString& name) : d_(std::make_unique<Impl>()), name_(name), font_(default_font()) {
    caption_ = name;
}

Form::~Form() {
    retire();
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
    bool shrunk = false;
    if (!visible_ && !d_->shown_once && window_state_ == vbNormal && (border_style_ == 2 || border_style_ == 5)) {
        // A resizable window too big for its screen opens as large as the screen allows, as if the
        // user had made it smaller: it lays itself out to that size (Resize below).
        const QPoint asked(twips_to_px(left_), twips_to_px(top_));
        const QSize design(std::max(1, twips_to_px(width_ - kBorderTwips)), std::max(1, twips_to_px(height_ - kCaptionTwips)));
        const QSize room = fitted_size_px(w, design, screen_of(w, placed_ ? &asked : nullptr), false);
        if (room != design) {
            width_ = px_to_twips(room.width()) + kBorderTwips;
            height_ = px_to_twips(room.height()) + kCaptionTwips;
            apply_window_geometry();
            shrunk = true;
        }
    }
    // An owned window that code has not placed opens centred on its owner; a window too big for
    // its screen, made smaller to fit it, centred on the screen (the window system would put it
    // in a corner, its frame past the screen's edges).
    if (!placed_ && !visible_ && !d_->shown_once) {
        if (owner_)
            Centre_On(owner_);
        else if (shrunk || fitted_to_screen())
            Centre_On(nullptr);
    }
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
        const QSize own = d_->size_given;
        if (QSize(w_px, h_px) != own) {
            // A few times for one size at most: a window system that keeps refusing it (a window
            // larger than the screen) is not asked for ever.
            if (d_->size_asked != own) d_->size_asked = own, d_->size_asks = 0;
            if (++d_->size_asks <= 3) QTimer::singleShot(0, &d_->life, [this] { apply_window_geometry(); });
        }
        return;
    }
    // Keep the twips truth unless the pixel size really differs (no drift from rounding).
    // The size given to the window: its design size, or less on a screen too small for it.
    if (QSize(w_px, h_px) == d_->size_given) return;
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
    d_->size_given = QSize(w_px, h_px);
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

double Screen::AvailableHeight() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? px_to_twips(s->availableGeometry().height()) : 0;
}

double Screen::TitleRoomHeight() { return px_to_twips(kTitleRoomPx.top() + kTitleRoomPx.bottom()) - kCaptionTwips; }

namespace detail {
void register_instance_reset(void (*fn)()) { register_global_reset(fn); }
}  // namespace detail

}  // namespace forms
