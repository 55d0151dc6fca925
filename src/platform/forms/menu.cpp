#include "platform/forms/menu.h"

#include "platform/lifetime.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace forms {

MenuItem::MenuItem(const Init& i) : Control(i) {
    width_ = 0;
    height_ = 0;
}

MenuItem::~MenuItem() { MenuItem::detach(); }

MenuItem* MenuItem::parent_item() const { return static_cast<MenuItem*>(Container()); }

std::vector<MenuItem*> MenuItem::children() const {
    std::vector<MenuItem*> out;
    if (!menu_) return out;
    // In menu order.
    for (QAction* a : menu_->actions()) {
        for (Control* c : host().Controls()) {
            auto* m = dynamic_cast<MenuItem*>(c);
            if (m && m->action_ == a) out.push_back(m);
        }
    }
    return out;
}

bool MenuItem::has_children() const {
    for (Control* c : host().Controls())
        if (c->Container() == this) return true;
    return false;
}

QMenu* MenuItem::submenu() {
    if (!menu_) {
        menu_ = new QMenu(host().window());
        menu_->setFont(font_);
        QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { Click.raise(Index()); });
        if (action_) action_->setMenu(menu_);
    }
    return menu_;
}

void MenuItem::place_action() {
    FormHost& f = host();
    QWidget* target;
    if (MenuItem* p = parent_item())
        target = p->submenu();
    else
        target = f.menu_bar();
    QAction* before = nullptr;
    if (insert_after_) {
        const QList<QAction*> acts = target->actions();
        const qsizetype k = acts.indexOf(insert_after_);
        if (k >= 0 && k + 1 < acts.size()) before = acts[k + 1];
        insert_after_ = nullptr;
    }
    target->insertAction(before, action_);
}

void MenuItem::apply_all() {
    if (!action_) {
        action_ = new QAction(host().window());
        QObject::connect(action_, &QAction::triggered, action_, [this](bool) {
            apply_action();  // Qt toggles a checkable action by itself: VB does not
            Click.raise(Index());
        });
        if (menu_) action_->setMenu(menu_);
        place_action();
        host().layout_aligned_bars();
    }
    apply_action();
}

void MenuItem::apply_action() {
    if (!action_) return;
    // A separator has no text (a style may draw a separator's text as a section title).
    const bool separator = caption_ == "-";
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : caption_);
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
    action_->setFont(font_);
    action_->setToolTip(tooltip_);  // empty: the item's text, as Qt does by default
}

void MenuItem::setCaption(const QString& s) {
    caption_ = s;
    apply_action();
}
void MenuItem::setChecked(bool b) {
    checked_ = b;
    apply_action();
}
void MenuItem::setVisible(bool v) {
    visible_ = v;
    apply_action();
    if (!parent_item()) host().layout_aligned_bars();
}
void MenuItem::setEnabled(bool v) {
    enabled_ = v;
    apply_action();
}

void MenuItem::setToolTipText(const QString& t) {
    tooltip_ = t;
    apply_action();
}

void MenuItem::press() { Click.raise(Index()); }

void MenuItem::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const MenuItem&>(proto);
    caption_ = p.caption_;
    checked_ = p.checked_;
}

void MenuItem::detach() {
    Control::detach();
    // A menu's own click handler may take its items away (a language switch rebuilds the menus)
    // and then wait, which runs the event loop: the drop-down whose mouse release raised the
    // handler is still beneath it. With a handler or a wait running, the action and the
    // drop-down go once nothing is beneath any more, not at the wait's next turn of the loop
    // (where deleteLater would destroy them).
    const auto dispose = [](QObject* o) {
        if (lifetime::quiet()) {
            o->deleteLater();
            return;
        }
        QPointer<QObject> p = o;
        lifetime::release([p] { delete p.data(); });
    };
    if (action_) {
        action_->setVisible(false);  // out of its menu or menu bar at once
        dispose(action_);
        action_ = nullptr;
    }
    if (menu_) {
        menu_->hide();
        dispose(menu_);
        menu_ = nullptr;
    }
}

}  // namespace forms
