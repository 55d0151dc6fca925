#include "platform/forms/form_impl.h"

#include "platform/forms/bars.h"
#include "platform/forms/buttons.h"
#include "platform/forms/menu.h"
#include "platform/runtime/vb.h"

#include <QWindow>
#include <cstdlib>

namespace forms {

// ---- Window geometry and flags ----

namespace {
// The client area's size in the normal state, from the form's design (pixels).
QSize design_client_px(double width, double height, bool menu_bar) {
    return {std::max(1, twips_to_px(width - kBorderTwips)),
            std::max(0, twips_to_px(height - kCaptionTwips) - (menu_bar ? kMenuBarPx : 0))};
}
}  // namespace

QWidget* Form::window_if_loaded() const { return d_->window; }

QScrollBar* ClientArea::scroll_bar_for(const QWheelEvent& e) const {
    const QPoint delta = e.angleDelta();
    const bool across = std::abs(delta.x()) > std::abs(delta.y());
    const int turn = across ? delta.x() : delta.y();
    if (turn == 0) return nullptr;
    // A turn up (or left) moves a bar towards its minimum.
    const auto can_move = [turn](const QScrollBar* bar) {
        return bar->isEnabled() && (turn > 0 ? bar->value() > bar->minimum() : bar->value() < bar->maximum());
    };
    if (!across) {
        for (Control* c : f_->Controls()) {
            auto* sb = dynamic_cast<ScrollBar*>(c);
            if (!sb || sb->Container() || sb->Orientation() != 0 || !sb->Visible() || !sb->Enabled()) continue;
            auto* bar = qobject_cast<QScrollBar*>(sb->widget());
            if (bar && bar->isVisibleTo(window()) && can_move(bar)) return bar;
        }
    }
    auto* area = qobject_cast<QAbstractScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
    if (!area) return nullptr;
    QScrollBar* bar = across ? area->horizontalScrollBar() : area->verticalScrollBar();
    return bar && bar->isVisibleTo(window()) && can_move(bar) ? bar : nullptr;
}

double Form::menu_bar_twips() const {
    return (d_->window && d_->window->menubar_wanted) ? px_to_twips(kMenuBarPx) : 0;
}


void Form::apply_window_geometry() {
    FormWindow* w = d_->window;
    if (!w) return;
    ++w->applying;
    // On a screen too small for its design a window is made smaller, so that the whole window,
    // title bar included, stays in the available area; its client area keeps its design size
    // inside and scrolls. Width and Height stay the design's: the window's layout follows them.
    const bool fixed = border_style_ == 1 || border_style_ == 3 || border_style_ == 4;
    const QPoint asked(twips_to_px(left_), twips_to_px(top_));
    QSize size(std::max(1, twips_to_px(width_ - kBorderTwips)), std::max(1, twips_to_px(height_ - kCaptionTwips)));
    if (window_state_ == vbNormal) size = fitted_size_px(w, size, screen_of(w, placed_ ? &asked : nullptr));
    d_->size_given = size;
    if (fixed)
        w->setFixedSize(size);
    else {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->resize(size);
    }
    if (placed_) {
        w->move(on_screen(w, asked));
    } else if (w->isVisible()) {
        // Placed by the window system: kept inside the available area at its new size.
        const QPoint at = w->frameGeometry().topLeft(), inside = on_screen(w, at);
        if (inside != at) w->move(inside);
    }
    w->design = design_client_px(width_, height_, w->menubar_wanted);
    w->layout_children();
    --w->applying;
    layout_aligned_bars();
}

void Form::keep_title_bar_on_screen() {
    FormWindow* w = d_->window;
    if (!w || !w->isVisible() || window_state_ != vbNormal) return;
    // A window whose native window was made before it was placed (its handle asked for early)
    // is placed by its inside until the window system has framed it: its frame may then reach
    // above the screen. Framed, it is placed by its frame again.
    const QRect frame = w->frameGeometry();
    if (frame.size() == w->size()) return;  // not framed yet
    const QScreen* screen = screen_of(w, nullptr);
    if (!screen || frame.top() >= screen->availableGeometry().top()) return;
    ++w->applying;
    w->move(on_screen(w, frame.topLeft()));
    --w->applying;
}

bool Form::fitted_to_screen() const {
    const FormWindow* w = d_->window;
    return w && d_->size_given.isValid() &&
           d_->size_given != QSize(std::max(1, twips_to_px(width_ - kBorderTwips)), std::max(1, twips_to_px(height_ - kCaptionTwips)));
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

QMenuBar* Form::ensure_menu_bar() {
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
        if (want_menu) ensure_menu_bar();
    }
    w->design = design_client_px(width_, height_, w->menubar_wanted);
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
    // A window smaller than its design scrolls its client area: the bars stay at the top and
    // bottom of the part in view, as they do at the window's edges, and the page scrolls under
    // them (they stand above every control the page moves beneath them).
    bool floating = false;
    if (const QRect seen = w->client_in_view(); seen.height() < w->client->height()) {
        top = px_to_twips(seen.top());
        bottom = px_to_twips(seen.top() + seen.height());
        floating = true;
    }
    for (auto& c : d_->controls) {
        // Aligned status bars and toolbars.
        Control* b = c.get();
        const int align = b->Bar_Align();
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
        if (QWidget* bw = b->widget()) {
            bw->setGeometry(b->pixel_rect());
            if (floating) bw->raise();
        }
    }
}

void Form::restack(QWidget* host) {
    if (!host) return;
    std::vector<QWidget*> windowless;
    for (QObject* o : host->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->property("kr_windowless").toBool()) windowless.push_back(w);
    }
    for (auto it = windowless.rbegin(); it != windowless.rend(); ++it) (*it)->lower();
    // Aligned bars lie over the page, which scrolls under them: a control brought to the front
    // (a cover frame, a control array's new element) stays below them.
    for (auto& c : d_->controls) {
        QWidget* bw = c->widget();
        if (c->Bar_Align() != 0 && bw && bw->parentWidget() == host && !c->Container() && !c->detached()) bw->raise();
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

}  // namespace forms
