#include "platform/forms/form_impl.h"

#include "platform/forms/menu.h"
#include "platform/runtime/vb.h"

#include <QWindow>

namespace forms {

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
        if (QWidget* bw = b->widget()) bw->setGeometry(b->pixel_rect());
    }
}

}  // namespace forms
