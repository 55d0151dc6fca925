/*
 * Implements a tab strip, status bar, progress bar, scroll bar and toolbar on top of Qt widgets.
 * Each control object holds the true state, and its setters change that state first and then push
 * it to the widget if there is one, so a control can be filled before its widget exists. User
 * input travels the other way: the widget's signals and event handlers update the state and raise
 * the control's events. In the tab strip and the scroll bar a syncing_ counter separates the two
 * directions, so that a push does not come back as user input. Tabs, panels and buttons are
 * numbered from 1 and point back to the control that owns them.
 */
#include "platform/forms/bars.h"

#include "platform/forms/control_support.h"
#include "platform/runtime/vb.h"

#include <QAction>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace forms {

using namespace detail;

// =============================================================================================
// TabStrip
// =============================================================================================

struct TabStripAccess {
    static void current_changed(TabStrip* t, int qt_index) {
        // QTabBar emits currentChanged for changes made by code as well. While rebuild() drives
        // the bar the counter is above zero, and without this test adding or removing a tab could
        // raise Click.
        if (t->syncing_) return;
        // Qt counts tabs from 0 and reports -1 for none; selected_ counts from 1 with 0 for none.
        // Adding 1 maps both: -1 becomes 0, and 2 becomes 3.
        const int sel = qt_index + 1;
        if (sel == t->selected_) return;
        t->selected_ = sel;
        t->Click.raise(t->Index());
    }
    // After the bar processed a user press (MouseDown, then the selection change): the focus
    // follows the click, and GotFocus with it unless the strip held the focus when the press
    // reached it. GotFocus is raised here, not from the focus event: a modal box the MouseDown
    // handler showed leaves the window inactive, and Qt would deliver that focus only with the
    // window's re-activation; and a focus the program moves to the strip (a focused button
    // greyed) is no click and raises nothing (the input hook ignores the strip's focus events).
    static void after_press(TabStrip* t, bool had_focus) {
        QWidget* w = t->widget();
        // The handlers that ran during the press may have disabled or hidden the strip; it then
        // gets neither the focus nor GotFocus.
        if (!w || !w->isEnabled() || !w->isVisible()) return;
        if (!w->hasFocus()) w->setFocus(Qt::MouseFocusReason);
        if (!had_focus) raise_got_focus(t);
    }
    static void raise_got_focus(TabStrip* t) {
        // Marks that GotFocus was raised for the present stay of the focus. key_press() reads the
        // mark, so a row of arrow keys raises GotFocus once; focus_left() clears it.
        t->focus_raised_ = true;
        t->user_focus_in();
    }
    static void focus_left(TabStrip* t) { t->focus_raised_ = false; }
    // A key that moves the selection (the strip has the keyboard focus) is a press on the tab it
    // moves to: MouseDown with the old tab still selected, the selection, then GotFocus unless it
    // came with this focus already. The window's test of the page left and its layout of the new
    // one run as for a click, so the strip never shows a tab whose page is not the one shown.
    static void key_press(TabStrip* t, QTabBar* bar, int target, Qt::KeyboardModifiers modifiers) {
        // The handlers called below can destroy the bar. The guard turns null when that happens,
        // and it is tested first, before the strip or the bar is touched again.
        QPointer<QTabBar> guard(bar);
        const QPointF at = bar->tabRect(target).center();
        t->user_mouse_down(vb_button(Qt::LeftButton), vb_shift(modifiers), at.x(), at.y());
        // The MouseDown handler may also have disabled the bar or removed tabs, so the target
        // worked out before the call is checked against the present count.
        if (!guard || t->detached() || !bar->isEnabled() || target >= bar->count()) return;
        // This emits currentChanged, which leads to current_changed() and raises Click there.
        // Click therefore comes after MouseDown and before GotFocus.
        bar->setCurrentIndex(target);
        if (!guard || t->detached()) return;
        QWidget* w = t->widget();
        if (w && w->isEnabled() && w->isVisible() && w->hasFocus() && !t->focus_raised_) raise_got_focus(t);
    }
};

namespace {
class TabWidget : public QTabBar {
public:
    TabWidget(TabStrip* t, QWidget* parent) : QTabBar(parent), t_(t) {
        setFocusPolicy(Qt::TabFocus);  // a click gives no focus before the press is handled
        setDrawBase(true);
        setExpanding(false);
        setAutoFillBackground(false);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // The base class changes the tab inside its press handler, and the Click handler run by
        // that may destroy this widget. After the call t_ may be read only while the guard is
        // still set.
        QPointer<QTabBar> guard(this);
        // Sampled after the input hook raised MouseDown (whose handler may take the focus away).
        const bool had_focus = hasFocus();
        QTabBar::mousePressEvent(e);
        if (guard && e->button() == Qt::LeftButton) TabStripAccess::after_press(t_, had_focus);
    }
    // The selection changes only by a press (or a key that acts as one) and from code: a window
    // tests the page it leaves at MouseDown and lays out the new one at GotFocus. A wheel turned
    // over the strip (its tabs or the page area below them) does not switch tabs, as the
    // platform's tab control does not: it goes on to the window, which scrolls where it can.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
    void keyPressEvent(QKeyEvent* e) override {
        int step = 0;
        // In a right-to-left layout the next tab lies to the left, so Left adds 1 there instead of
        // taking 1 away.
        if (e->key() == Qt::Key_Left) step = isRightToLeft() ? 1 : -1;
        else if (e->key() == Qt::Key_Right) step = isRightToLeft() ? -1 : 1;
        if (step == 0) return QTabBar::keyPressEvent(e);
        e->accept();
        // Disabled tabs are stepped over: with tab 1 disabled, Right on tab 0 ends at 2. If no
        // enabled tab lies that way, the target runs to -1 or count() and the key does nothing.
        int target = currentIndex() + step;
        while (target >= 0 && target < count() && !isTabEnabled(target)) target += step;
        if (target < 0 || target >= count() || target == currentIndex()) return;
        TabStripAccess::key_press(t_, this, target, e->modifiers());
    }
    void focusOutEvent(QFocusEvent* e) override {
        // When a popup opens or the window goes inactive, the focus is expected back at the strip.
        // The mark is kept in these cases, so the next arrow key does not raise GotFocus a second
        // time.
        if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) TabStripAccess::focus_left(t_);
        QTabBar::focusOutEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        // The strip's client area frame below the tabs (the pages are frames laid over it).
        {
            // The inner block ends this painter before the base class opens its own: Qt allows
            // only one active painter on a widget.
            QPainter p(this);
            // Without tabs there is no tab height to leave out, and the frame starts at the top
            // edge.
            const int tabh = count() ? tabRect(0).height() : 0;
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(QRect(0, tabh, width() - 1, height() - tabh - 1));
        }
        QTabBar::paintEvent(e);
    }
    QSize tabSizeHint(int index) const override { return QTabBar::tabSizeHint(index); }

private:
    TabStrip* t_;
};
}  // namespace

void TabStrip::Tab::setCaption(const QString& s) {
    caption_ = s;
    // A tab that belongs to no strip just keeps the text; AddTab() sets the back pointer.
    if (strip_) strip_->rebuild();
}
void TabStrip::Tab::setToolTipText(const QString& s) {
    tooltip_ = s;
    if (strip_) strip_->rebuild();
}
int TabStrip::Tab::Index() const {
    if (!strip_) return 0;
    // The position is searched for each time and not stored, so inserting or removing other tabs
    // cannot leave it out of date. The result counts from 1, and 0 means that the tab is in no
    // strip.
    for (size_t i = 0; i < strip_->tabs_.size(); ++i)
        if (strip_->tabs_[i].get() == this) return static_cast<int>(i) + 1;
    return 0;
}
bool TabStrip::Tab::Selected() const { return strip_ && strip_->selected_ == Index(); }

TabStrip::TabStrip(const Init& i) : Control(i) {
    width_ = 2400;
    height_ = 1800;
}
TabStrip::~TabStrip() = default;

QWidget* TabStrip::create_widget(QWidget* parent) {
    auto* tb = new TabWidget(this, parent);
    // The bar is the context object of the connection, which therefore ends with the bar. The
    // lambda holds a plain pointer to the strip, so the strip must not go away while the bar can
    // still emit.
    QObject::connect(tb, &QTabBar::currentChanged, tb, [this](int i) { TabStripAccess::current_changed(this, i); });
    return tb;
}

void TabStrip::apply_all() {
    Control::apply_all();
    rebuild();
}

// Brings the bar in line with tabs_ without building it anew. Surplus tabs are cut from the end,
// missing ones are added, and then the texts are written over by position. With A, B, C and A
// removed, Qt's last tab goes and the two left are renamed B and C.
void TabStrip::rebuild() {
    auto* tb = qobject_cast<QTabBar*>(widget());
    if (!tb) return;
    // Cutting, adding and selecting tabs can each emit currentChanged, so the counter covers them
    // all. Being a count and not a flag, it would stay above zero for an outer rebuild when an
    // inner one ends.
    ++syncing_;
    while (tb->count() > TabCount()) tb->removeTab(tb->count() - 1);
    for (int i = 0; i < TabCount(); ++i) {
        const Tab& t = *tabs_[static_cast<size_t>(i)];
        if (i >= tb->count()) tb->addTab(t.caption_);
        tb->setTabText(i, t.caption_);
        tb->setTabToolTip(i, t.tooltip_);
    }
    // This comes last because the cutting above may have moved Qt's own current tab; selected_
    // decides.
    tb->setCurrentIndex(selected_ - 1);
    --syncing_;
}

TabStrip::Tab& TabStrip::Tabs(int index) {
    if (index < 1 || index > TabCount()) out_of_bounds(this);
    return *tabs_[static_cast<size_t>(index - 1)];
}

TabStrip::Tab& TabStrip::Tabs(const QString& key) {
    // Keys are compared exactly, with regard to case. The raise after the loop must not return,
    // since there is no tab to hand back.
    for (auto& t : tabs_)
        if (t->key_ == key) return *t;
    vb::raise(35601, QStringLiteral("Element not found"), Name());
}

TabStrip::Tab& TabStrip::AddTab(int index, const QString& key, const QString& caption) {
    if (index < 0 || index > TabCount() + 1) out_of_bounds(this);
    // Only tabs with a key take part in the test for duplicates; several tabs may go without one.
    if (!key.isEmpty())
        for (auto& t : tabs_)
            if (t->key_ == key) vb::raise(35602, QStringLiteral("Key is not unique in collection"), Name());
    auto t = std::make_unique<Tab>();
    t->strip_ = this;
    t->key_ = key;
    t->caption_ = caption;
    // The reference is taken before the move. It stays good while tabs_ grows, because the vector
    // holds pointers and the tab itself does not move; it ends when the tab is removed.
    Tab& ref = *t;
    // Index 0 means append. With three tabs, 0 and 4 both give position 3, the end, while 2 gives
    // position 1, before the second tab.
    const int pos = index == 0 ? TabCount() : index - 1;
    tabs_.insert(tabs_.begin() + pos, std::move(t));
    if (selected_ == 0) {
        selected_ = 1;  // the first tab is selected (no Click, as at design time)
    } else if (pos + 1 <= selected_) {
        // Keeps the same tab selected when one is put in before it. With tab 2 selected, inserting
        // at index 1 gives position 0, and 0 + 1 <= 2 moves the selection to 3; inserting at index
        // 3 leaves it at 2.
        ++selected_;
    }
    rebuild();
    return ref;
}

void TabStrip::RemoveTab(int index) {
    if (index < 1 || index > TabCount()) out_of_bounds(this);
    // This destroys the tab, so references to it from Tabs() or AddTab() must not be used
    // afterwards.
    tabs_.erase(tabs_.begin() + (index - 1));
    // If the selected tab itself was removed, the one that slid into its place is selected, or the
    // new last one. With three tabs and 3 selected, removing 3 gives 2, and removing 1 also gives
    // 2, which is the same tab as before. Removing the last one left gives 0. Click is not raised.
    if (selected_ > TabCount()) selected_ = TabCount();
    else if (index < selected_) --selected_;
    rebuild();
}

void TabStrip::ClearTabs() {
    tabs_.clear();
    selected_ = 0;
    rebuild();
}

int TabStrip::SelectedIndex() const { return selected_; }

void TabStrip::setSelectedIndex(int index) {
    if (index < 1 || index > TabCount()) out_of_bounds(this);
    if (index == selected_) return;
    selected_ = index;
    // The rebuild moves the bar with its signal muted, so Click is raised here instead: once, and
    // also when there is no widget yet. Setting the index already selected raises nothing.
    rebuild();
    Click.raise(Index());
}

int TabStrip::Tab_At(float x_twips, float y_twips) const {
    auto* tb = qobject_cast<QTabBar*>(widget());
    if (!tb) return 0;
    // tabAt() gives -1 where there is no tab, which the 1 added turns into 0.
    return tb->tabAt(QPoint(static_cast<int>(x_twips / px_to_twips(1)), static_cast<int>(y_twips / px_to_twips(1)))) + 1;
}

double TabStrip::ClientLeft() const { return Left() + 30; }
double TabStrip::ClientTop() const {
    // This height stands in until the widget exists and has a tab to measure.
    int tabh = 20;
    if (auto* tb = qobject_cast<QTabBar*>(widget()))
        if (tb->count()) tabh = tb->tabRect(0).height();
    return Top() + px_to_twips(tabh) + 30;
}
double TabStrip::ClientWidth() const { return std::max(0.0, Width() - 60); }
// The client area keeps 30 twips free at each edge and never goes below zero. At 15 twips to the
// pixel, with Top 0, Height 1800 and tabs 20 pixels high, ClientTop is 330 and the height is 1800
// - 330 - 30 = 1440.
double TabStrip::ClientHeight() const { return std::max(0.0, Top() + Height() - ClientTop() - 30); }

void TabStrip::copy_from(const Control& proto) {
    Control::copy_from(proto);
    // The cast is unchecked: the prototype must be a TabStrip.
    const auto& p = static_cast<const TabStrip&>(proto);
    tabs_.clear();
    for (const auto& t : p.tabs_) {
        auto n = std::make_unique<Tab>(*t);
        // The copied tab still points to the prototype's strip. Without this line, setting its
        // caption would rebuild the wrong strip.
        n->strip_ = this;
        tabs_.push_back(std::move(n));
    }
    selected_ = p.selected_;
}

// =============================================================================================
// StatusBar
// =============================================================================================

class StatusBarWidget : public QWidget {
public:
    // The widget keeps no copy of the panels but reads them from the bar at each paint and
    // tooltip, so a repaint is enough to show a change. The bar must outlive it.
    StatusBarWidget(StatusBar* b, QWidget* parent) : QWidget(parent), b_(b) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm(font());
        if (b_->style_ == 1) {
            p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, b_->simple_text_);
            return;
        }
        for (const auto& pn : b_->panels_) {
            if (!pn->Visible()) continue;
            // Both edges are converted from twips, not the width. The next visible panel starts at
            // the same twips value where this one ends, so rounding opens no gaps and no error
            // adds up along the bar.
            const int x0 = twips_to_px(pn->Left());
            const int x1 = twips_to_px(pn->Left() + pn->Width());
            const QRect r(x0, 1, x1 - x0 - 2, height() - 3);
            if (pn->Bevel() != 0) {
                p.setPen(palette().color(QPalette::Mid));
                p.drawRect(r);
                // The frame changed the pen; without putting it back the text would be drawn in
                // the frame's colour.
                p.setPen(palette().color(QPalette::WindowText));
            }
            const Qt::Alignment a = pn->Alignment() == 1   ? Qt::AlignHCenter
                                    : pn->Alignment() == 2 ? Qt::AlignRight
                                                          : Qt::AlignLeft;
            p.drawText(r.adjusted(3, 0, -3, 0), a | Qt::AlignVCenter, pn->Text());
        }
    }
    // A panel's ToolTipText shows when the pointer rests on that panel.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip && b_->style_ != 1) {
            auto* he = static_cast<QHelpEvent*>(e);
            for (const auto& pn : b_->panels_) {
                if (!pn->Visible()) continue;
                const int x0 = twips_to_px(pn->Left());
                const int x1 = twips_to_px(pn->Left() + pn->Width());
                // The right edge is left out, so a pointer on the border between two panels
                // belongs to the right one only.
                if (he->pos().x() >= x0 && he->pos().x() < x1 && !pn->ToolTipText().isEmpty()) {
                    // The rectangle makes Qt hide the tip once the pointer leaves this panel.
                    QToolTip::showText(he->globalPos(), pn->ToolTipText(), this, QRect(x0, 0, x1 - x0, height()));
                    return true;
                }
            }
            // A tip still showing from another panel is taken down when the pointer rests where
            // there is none to show.
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        return QWidget::event(e);
    }

private:
    StatusBar* b_;
};

void StatusBar::Panel::setText(const QString& s) {
    text_ = s;
    if (bar_) bar_->changed();
}
void StatusBar::Panel::setWidth(double twips) {
    if (twips < 0) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (Width)"));
    width_ = twips;
    if (bar_) bar_->changed();
}
// Adds up the widths of the visible panels before this one. With widths 1000, 500 (hidden) and
// 800, the third panel starts at 1000.
double StatusBar::Panel::Left() const {
    double x = 0;
    if (!bar_) return 0;
    for (const auto& p : bar_->panels_) {
        if (p.get() == this) return x;
        if (p->visible_) x += p->width_;
    }
    return x;
}
void StatusBar::Panel::setAlignment(int a) {
    alignment_ = a;
    if (bar_) bar_->changed();
}
void StatusBar::Panel::setAutoSize(int a) {
    auto_size_ = a;
    if (bar_) bar_->changed();
}
void StatusBar::Panel::setVisible(bool v) {
    visible_ = v;
    if (bar_) bar_->changed();
}
void StatusBar::Panel::setBevel(int b) {
    bevel_ = b;
    if (bar_) bar_->changed();
}
// No repaint is asked for: the text is read only when a tooltip is due.
void StatusBar::Panel::setToolTipText(const QString& s) { tooltip_ = s; }
int StatusBar::Panel::Index() const {
    if (!bar_) return 0;
    for (size_t i = 0; i < bar_->panels_.size(); ++i)
        if (bar_->panels_[i].get() == this) return static_cast<int>(i) + 1;
    return 0;
}

StatusBar::StatusBar(const Init& i) : Control(i) {
    height_ = 315;
    width_ = 4800;
    AddPanel();  // a new status bar has one panel, as VB's
}
StatusBar::~StatusBar() = default;

QWidget* StatusBar::create_widget(QWidget* parent) { return new StatusBarWidget(this, parent); }

void StatusBar::apply_all() {
    Control::apply_all();
    changed();
}

void StatusBar::changed() {
    // update() only schedules the painting, so several changes in a row are drawn together.
    if (widget()) widget()->update();
}

StatusBar::Panel& StatusBar::Panels(int index) {
    if (index < 1 || index > PanelCount()) out_of_bounds(this);
    return *panels_[static_cast<size_t>(index - 1)];
}

StatusBar::Panel& StatusBar::AddPanel(int index, const QString& key, const QString& text) {
    if (index < 0 || index > PanelCount() + 1) out_of_bounds(this);
    auto p = std::make_unique<Panel>();
    p->bar_ = this;
    p->key_ = key;
    p->text_ = text;
    Panel& ref = *p;
    // Positions work as in TabStrip::AddTab(): 0 appends, and other values count from 1.
    const int pos = index == 0 ? PanelCount() : index - 1;
    panels_.insert(panels_.begin() + pos, std::move(p));
    changed();
    return ref;
}

void StatusBar::RemovePanel(int index) {
    if (index < 1 || index > PanelCount()) out_of_bounds(this);
    panels_.erase(panels_.begin() + (index - 1));
    changed();
}

void StatusBar::ClearPanels() {
    panels_.clear();
    changed();
}

void StatusBar::setStyle(int s) {
    style_ = s ? 1 : 0;
    changed();
}
void StatusBar::setSimpleText(const QString& s) {
    simple_text_ = s;
    changed();
}
void StatusBar::setAlign(int a) {
    if (a < 0 || a > 4) invalid_value(this, "Align");
    align_ = a;
    host().layout_aligned_bars();
}
void StatusBar::apply_geometry() {
    // In a loaded window an aligned bar does not place itself; the host lays out the aligned bars.
    // Otherwise the bar's own position and size apply.
    if (align_ != 0 && host().window_if_loaded()) {
        host().layout_aligned_bars();
        return;
    }
    Control::apply_geometry();
}
void StatusBar::setVisible(bool v) {
    Control::setVisible(v);
    // Showing or hiding an aligned bar changes the room it takes up, so the layout is done again.
    if (align_ != 0) host().layout_aligned_bars();
}
void StatusBar::setHeight(double v) {
    if (v < 0) invalid_value(this, "Height");
    height_ = v;
    // For an aligned bar this leads to the host's layout, which runs after the new height is
    // stored.
    apply_geometry();
}

void StatusBar::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const StatusBar&>(proto);
    // The constructor has already added one panel; without clearing, the copy would have one too
    // many.
    panels_.clear();
    for (const auto& pn : p.panels_) {
        auto n = std::make_unique<Panel>(*pn);
        n->bar_ = this;
        panels_.push_back(std::move(n));
    }
    style_ = p.style_;
    align_ = p.align_;
    simple_text_ = p.simple_text_;
}

// =============================================================================================
// ProgressBar
// =============================================================================================

namespace {
// Qt's progress bar counts in whole numbers while Min, Max and Value may be fractions, so the
// range is mapped to this many steps.
constexpr int kProgressSteps = 10000;
}

ProgressBar::ProgressBar(const Init& i) : Control(i) {
    width_ = 2400;
    height_ = 255;
}

QWidget* ProgressBar::create_widget(QWidget* parent) {
    auto* p = new QProgressBar(parent);
    p->setTextVisible(false);
    p->setRange(0, kProgressSteps);
    return p;
}

void ProgressBar::apply_all() {
    Control::apply_all();
    if (auto* p = qobject_cast<QProgressBar*>(widget())) {
        const double span = max_ - min_;
        // With Min 0, Max 3 and Value 1 the bar is set to 3333 of 10000 steps. The test of the
        // span keeps the division away from zero.
        p->setValue(span > 0 ? static_cast<int>(std::lround((value_ - min_) / span * kProgressSteps)) : 0);
    }
}

void ProgressBar::setMin(double v) {
    // The tests in these setters keep Min below Max and Value within them. The order of calls
    // matters: with Value 10, Min cannot go to 20 until Value has been raised.
    if (v >= max_ || value_ < v) invalid_value(this, "Min");
    min_ = v;
    apply_all();
}
void ProgressBar::setMax(double v) {
    if (v <= min_ || value_ > v) invalid_value(this, "Max");
    max_ = v;
    apply_all();
}
void ProgressBar::setValue(int v) { setValueF(v); }
void ProgressBar::setValueF(double v) {
    if (v < min_ || v > max_) invalid_value(this, "Value");
    value_ = v;
    apply_all();
}
void ProgressBar::setScrolling(int s) { scrolling_ = s ? 1 : 0; }
void ProgressBar::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const ProgressBar&>(proto);
    min_ = p.min_;
    max_ = p.max_;
    value_ = p.value_;
    scrolling_ = p.scrolling_;
}


// =============================================================================================
// ScrollBar
// =============================================================================================

struct ScrollBarAccess {
    static void value_changed(ScrollBar* b, int v) {
        if (b->syncing_) return;
        b->value_ = v;
        auto* sb = qobject_cast<QScrollBar*>(b->widget());
        // While the thumb is held, each move raises Scroll and Change waits for the release. Arrow
        // clicks and page steps move the value with no thumb held and raise Change at once.
        if (sb && sb->isSliderDown()) {
            b->Scroll.raise(b->Index());
            return;
        }
        b->Change.raise(b->Index());
    }
    static void pressed(ScrollBar* b) { b->value_at_press_ = b->value_; }
    static void released(ScrollBar* b) {
        // Dragging from 10 to 40 raises Change once here; a drag that ends back at 10 raises none.
        if (b->value_ != b->value_at_press_) b->Change.raise(b->Index());
    }
};

ScrollBar::ScrollBar(const Init& i) : Control(i) {
    Scroll.set_owner(i.host);
    width_ = 255;
    height_ = 1575;
}

QWidget* ScrollBar::create_widget(QWidget* parent) {
    auto* sb = new QScrollBar(parent);
    QObject::connect(sb, &QScrollBar::valueChanged, sb, [this](int v) { ScrollBarAccess::value_changed(this, v); });
    QObject::connect(sb, &QScrollBar::sliderPressed, sb, [this] { ScrollBarAccess::pressed(this); });
    QObject::connect(sb, &QScrollBar::sliderReleased, sb, [this] { ScrollBarAccess::released(this); });
    return sb;
}

void ScrollBar::apply_all() {
    Control::apply_all();
    auto* sb = qobject_cast<QScrollBar*>(widget());
    if (!sb) return;
    // setRange() may clamp Qt's old value and emit valueChanged. Unguarded, value_changed() would
    // write that clamped value over value_ before it is set below.
    ++syncing_;
    sb->setOrientation(orientation_ == 1 ? Qt::Horizontal : Qt::Vertical);
    // Min may be greater than Max, but Qt needs an ordered range. Min 100 and Max 0 become the
    // range 0 to 100 with the bar's appearance inverted, so Min stays at its usual end.
    sb->setRange(std::min(min_, max_), std::max(min_, max_));
    sb->setInvertedAppearance(min_ > max_);
    sb->setSingleStep(small_);
    sb->setPageStep(large_);
    sb->setValue(value_);
    --syncing_;
}

void ScrollBar::setMin(int v) {
    min_ = v;
    if ((value_ < std::min(min_, max_)) || (value_ > std::max(min_, max_))) value_ = min_;
    apply_all();
}
void ScrollBar::setMax(int v) {
    max_ = v;
    // A value left outside the new range goes to Min, not to the nearer end: with Min 0 and Value
    // 50, setting Max to 30 gives 0.
    if ((value_ < std::min(min_, max_)) || (value_ > std::max(min_, max_))) value_ = min_;
    apply_all();
}
void ScrollBar::setValue(int v) {
    if (v < std::min(min_, max_) || v > std::max(min_, max_)) invalid_value(this, "Value");
    value_ = v;
    apply_all();
}
void ScrollBar::setSmallChange(int v) {
    if (v < 1) invalid_value(this, "SmallChange");
    small_ = v;
    apply_all();
}
void ScrollBar::setLargeChange(int v) {
    if (v < 1) invalid_value(this, "LargeChange");
    large_ = v;
    apply_all();
}
void ScrollBar::setOrientation(int o) {
    orientation_ = o ? 1 : 0;
    apply_all();
}
void ScrollBar::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const ScrollBar&>(proto);
    min_ = p.min_;
    max_ = p.max_;
    value_ = p.value_;
    small_ = p.small_;
    large_ = p.large_;
    orientation_ = p.orientation_;
    Scroll = p.Scroll;
}

// =============================================================================================
// Toolbar
// =============================================================================================

void Toolbar::Button::setCaption(const QString& s) {
    caption_ = s;
    if (bar_) bar_->rebuild();
}
void Toolbar::Button::setToolTipText(const QString& s) {
    tooltip_ = s;
    if (bar_) bar_->rebuild();
}
void Toolbar::Button::setEnabled(bool b) {
    enabled_ = b;
    if (bar_) bar_->rebuild();
}
void Toolbar::Button::setVisible(bool b) {
    visible_ = b;
    if (bar_) bar_->rebuild();
}
int Toolbar::Button::Index() const {
    if (!bar_) return 0;
    for (size_t i = 0; i < bar_->buttons_.size(); ++i)
        if (bar_->buttons_[i].get() == this) return static_cast<int>(i) + 1;
    return 0;
}

Toolbar::Toolbar(const Init& i) : Control(i) {
    ButtonClick.set_owner(i.host);
    height_ = 420;
    width_ = 4800;
}
Toolbar::~Toolbar() = default;

QWidget* Toolbar::create_widget(QWidget* parent) {
    auto* tb = new QToolBar(parent);
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return tb;
}

void Toolbar::apply_all() {
    Control::apply_all();
    rebuild();
}

void Toolbar::rebuild() {
    auto* tb = qobject_cast<QToolBar*>(widget());
    if (!tb) return;
    // The actions are made anew after each change, so a pointer to one must not be kept across a
    // rebuild.
    tb->clear();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = *buttons_[i];
        QAction* a = tb->addAction(b.caption_);
        a->setToolTip(b.tooltip_);
        a->setEnabled(b.enabled_);
        a->setVisible(b.visible_);
        const int index = static_cast<int>(i) + 1;
        // The button's number is fixed in the connection when it is made. A change in the order of
        // buttons_ therefore needs a rebuild, or clicks would report the wrong button.
        QObject::connect(a, &QAction::triggered, tb, [this, index] { press(index); });
    }
}

Toolbar::Button& Toolbar::AddButton(const QString& caption, const QString& key, const QString& tooltip) {
    auto b = std::make_unique<Button>();
    b->bar_ = this;
    b->caption_ = caption;
    b->key_ = key;
    b->tooltip_ = tooltip;
    // As in AddTab(), the reference outlives the move because the vector holds only a pointer to
    // the button.
    Button& ref = *b;
    buttons_.push_back(std::move(b));
    rebuild();
    return ref;
}

Toolbar::Button& Toolbar::Buttons(int index) {
    if (index < 1 || index > ButtonCount()) out_of_bounds(this);
    return *buttons_[static_cast<size_t>(index - 1)];
}

void Toolbar::press(int index) {
    if (index < 1 || index > ButtonCount()) out_of_bounds(this);
    // The event carries the toolbar's own Index() first and then the number of the button, from 1.
    ButtonClick.raise(Index(), index);
}

void Toolbar::setAlign(int a) {
    if (a < 0 || a > 4) invalid_value(this, "Align");
    align_ = a;
    host().layout_aligned_bars();
}
void Toolbar::apply_geometry() {
    // Same rule as for the status bar: once the window is loaded, the host places an aligned
    // toolbar.
    if (align_ != 0 && host().window_if_loaded()) {
        host().layout_aligned_bars();
        return;
    }
    Control::apply_geometry();
}
void Toolbar::setVisible(bool v) {
    Control::setVisible(v);
    if (align_ != 0) host().layout_aligned_bars();
}
void Toolbar::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const Toolbar&>(proto);
    align_ = p.align_;
    buttons_.clear();
    for (const auto& b : p.buttons_) {
        auto n = std::make_unique<Button>(*b);
        // Points the copy to this toolbar; otherwise enabling the copied button would rebuild the
        // prototype's bar.
        n->bar_ = this;
        buttons_.push_back(std::move(n));
    }
    ButtonClick = p.ButtonClick;
}

}  // namespace forms
