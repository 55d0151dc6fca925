/*
 * Backs seven classic controls with Qt widgets. Each control object holds the state in its own
 * units (twips, 1-based positions, 0-based grid cells) and works with or without a widget; setters
 * change that state first and then push it out through rebuild(), apply_all() or a repaint. User
 * input travels the other way: Qt signals and presses reach small Access structs, which store the
 * new value and, for tabs and scroll bars, raise the event. A syncing_ counter or signal blockers
 * keep pushes from being taken for user input. Tabs, panels, columns, items and buttons point back
 * to their owner, so copy_from must re-point the ones it clones.
 */
#include "platform/forms/comctl.h"

#include "platform/forms/form.h"
#include "platform/forms/input_hook.h"
#include "platform/runtime/vb.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QStyle>
#include <QHeaderView>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QProgressBar>
#include <QScrollBar>
#include <QToolBar>
#include <QAction>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace forms {

namespace {

// Callers index their collection right after the range check, so this must not return; it relies
// on vb::raise leaving by an error.
[[noreturn]] void out_of_bounds(const Control* c) {
    vb::raise(35600, QStringLiteral("Index out of bounds"), c->Name());
}

// Setters call this before they assign anything, so a rejected value leaves the control as it was.
void invalid_value(const Control* c, const char* what) {
    vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (%1)").arg(QString::fromLatin1(what)),
              c->Name());
}

}  // namespace

// =============================================================================================
// TabStrip
// =============================================================================================

struct TabStripAccess {
    // Handles a tab change made in the bar. Qt counts tabs from 0 and reports -1 for no tab, so
    // adding 1 gives the strip's numbering with 0 for none: a click on the second tab arrives as 1
    // and is stored as 2. The new selection is stored before Click is raised, so the handler
    // already reads it.
    static void current_changed(TabStrip* t, int qt_index) {
        // rebuild() moves the bar's current tab too; without this test that would raise Click for
        // a change the user did not make.
        if (t->syncing_) return;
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
        // Handlers that ran during the press may have hidden or disabled the strip; it then gets
        // neither focus nor GotFocus.
        QWidget* w = t->widget();
        if (!w || !w->isEnabled() || !w->isVisible()) return;
        if (!w->hasFocus()) w->setFocus(Qt::MouseFocusReason);
        if (!had_focus) t->user_focus_in();
    }
};

namespace {
// The bar fills the whole rectangle of the control: Qt draws the tabs at the top, and paintEvent
// adds the frame of the page area below them.
class TabWidget : public QTabBar {
public:
    TabWidget(TabStrip* t, QWidget* parent) : QTabBar(parent), t_(t) {
        setFocusPolicy(Qt::TabFocus);  // a click gives no focus before the press is handled
        setDrawBase(true);
        // Tabs keep the width of their text instead of being stretched over the strip.
        setExpanding(false);
        setAutoFillBackground(false);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // The base class emits currentChanged during the press, and the Click handler behind it
        // may destroy this bar. The guard is null then, and t_ is not touched any more.
        QPointer<QTabBar> guard(this);
        // Sampled after the input hook raised MouseDown (whose handler may take the focus away).
        const bool had_focus = hasFocus();
        QTabBar::mousePressEvent(e);
        if (guard && e->button() == Qt::LeftButton) TabStripAccess::after_press(t_, had_focus);
    }
    void paintEvent(QPaintEvent* e) override {
        // The strip's client area frame below the tabs (the pages are frames laid over it).
        {
            // The inner block ends this painter before the base class opens its own; Qt allows one
            // active painter on a widget at a time.
            QPainter p(this);
            // Without tabs the height is 0 and the frame takes the whole control.
            const int tabh = count() ? tabRect(0).height() : 0;
            p.setPen(palette().color(QPalette::Mid));
            // An outline drawn with a one pixel pen covers one pixel more than the rectangle's
            // size, hence the -1: a width of 100 is passed as 99 and reaches pixels 0 to 99.
            p.drawRect(QRect(0, tabh, width() - 1, height() - tabh - 1));
        }
        QTabBar::paintEvent(e);
    }
    QSize tabSizeHint(int index) const override { return QTabBar::tabSizeHint(index); }

private:
    TabStrip* t_;
};
}  // namespace

// A tab without a strip just stores the text; one in a strip has the whole bar brought up to date.
void TabStrip::Tab::setCaption(const QString& s) {
    caption_ = s;
    if (strip_) strip_->rebuild();
}
void TabStrip::Tab::setToolTipText(const QString& s) {
    tooltip_ = s;
    if (strip_) strip_->rebuild();
}
// The position is searched for, not stored, so inserting or removing other tabs cannot leave it
// stale. It is 1-based, and 0 means the tab belongs to no strip.
int TabStrip::Tab::Index() const {
    if (!strip_) return 0;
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

// The bar itself is the context object of the connection, so the connection ends with the bar. The
// lambda holds a plain pointer to this control, which must exist as long as the bar does.
QWidget* TabStrip::create_widget(QWidget* parent) {
    auto* tb = new TabWidget(this, parent);
    QObject::connect(tb, &QTabBar::currentChanged, tb, [this](int i) { TabStripAccess::current_changed(this, i); });
    return tb;
}

void TabStrip::apply_all() {
    Control::apply_all();
    rebuild();
}

// Brings the bar in line with tabs_ without emptying it: surplus bar tabs go from the end, missing
// ones are added, and each remaining one gets its text and tip again. With 5 tabs in the bar and 3
// in the list, two are removed and three rewritten. It does nothing without a widget, so it can be
// called after every change.
void TabStrip::rebuild() {
    auto* tb = qobject_cast<QTabBar*>(widget());
    if (!tb) return;
    // Removing tabs and setting the current one emit currentChanged at once, which
    // current_changed() must ignore. A counter, unlike a flag, stays set until the outermost of
    // nested calls has finished.
    ++syncing_;
    while (tb->count() > TabCount()) tb->removeTab(tb->count() - 1);
    for (int i = 0; i < TabCount(); ++i) {
        const Tab& t = *tabs_[static_cast<size_t>(i)];
        if (i >= tb->count()) tb->addTab(t.caption_);
        tb->setTabText(i, t.caption_);
        tb->setTabToolTip(i, t.tooltip_);
    }
    // An empty strip has selected_ 0, and Qt ignores the resulting index of -1.
    tb->setCurrentIndex(selected_ - 1);
    --syncing_;
}

TabStrip::Tab& TabStrip::Tabs(int index) {
    if (index < 1 || index > TabCount()) out_of_bounds(this);
    return *tabs_[static_cast<size_t>(index - 1)];
}

// Compares keys exactly, case included, from the first tab on; AddTab keeps non-empty keys unique,
// so at most one tab can match such a key.
TabStrip::Tab& TabStrip::Tabs(const QString& key) {
    for (auto& t : tabs_)
        if (t->key_ == key) return *t;
    vb::raise(35601, QStringLiteral("Element not found"), Name());
}

// Index 0 appends; 1 to TabCount() + 1 is the position the new tab will have. The checks run
// before anything changes. The returned reference survives later insertions, because the list
// holds pointers and moves those, not the tabs.
TabStrip::Tab& TabStrip::AddTab(int index, const QString& key, const QString& caption) {
    if (index < 0 || index > TabCount() + 1) out_of_bounds(this);
    // An empty key stands for no key, so many tabs may have it.
    if (!key.isEmpty())
        for (auto& t : tabs_)
            if (t->key_ == key) vb::raise(35602, QStringLiteral("Key is not unique in collection"), Name());
    auto t = std::make_unique<Tab>();
    t->strip_ = this;
    t->key_ = key;
    t->caption_ = caption;
    // Taken before the move below, which leaves t empty.
    Tab& ref = *t;
    // With 3 tabs, index 0 gives offset 3 (the end) and index 2 gives offset 1, in front of the
    // old second tab.
    const int pos = index == 0 ? TabCount() : index - 1;
    tabs_.insert(tabs_.begin() + pos, std::move(t));
    if (selected_ == 0) {
        selected_ = 1;  // the first tab is selected (no Click, as at design time)
    } else if (pos + 1 <= selected_) {
        // A tab put in at or before the selected one shifts it by one place; the number follows so
        // that the same tab stays selected. With tab 2 selected, inserting at index 2 gives 3.
        ++selected_;
    }
    rebuild();
    return ref;
}

// Raises no Click, even when the selected tab itself goes.
void TabStrip::RemoveTab(int index) {
    if (index < 1 || index > TabCount()) out_of_bounds(this);
    tabs_.erase(tabs_.begin() + (index - 1));
    // TabCount() is already the reduced count here. Of 3 tabs with 3 selected, removing 1 leaves 3
    // > 2, so 2, which is the same tab. Removing the selected tab in the middle passes the
    // selection to the one that takes its place, and removing the last remaining tab gives 0.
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

// A selection made by the program raises Click as well, and just once: rebuild() silences the
// bar's own signal, and the event is raised here afterwards. Selecting the current tab again
// raises nothing.
void TabStrip::setSelectedIndex(int index) {
    if (index < 1 || index > TabCount()) out_of_bounds(this);
    if (index == selected_) return;
    selected_ = index;
    rebuild();
    Click.raise(Index());
}

// The client area is given in the coordinates of the strip's container, not of the strip, and is
// set in by 30 twips on each side.
double TabStrip::ClientLeft() const { return Left() + 30; }
double TabStrip::ClientTop() const {
    // Height in pixels assumed while there is no widget or no tab to measure.
    int tabh = 20;
    if (auto* tb = qobject_cast<QTabBar*>(widget()))
        if (tb->count()) tabh = tb->tabRect(0).height();
    return Top() + px_to_twips(tabh) + 30;
}
double TabStrip::ClientWidth() const { return std::max(0.0, Width() - 60); }
// Equals the height less the tab row and two margins of 30 twips; 0 when the strip is too low to
// have room below its tabs.
double TabStrip::ClientHeight() const { return std::max(0.0, Top() + Height() - ClientTop() - 30); }

// Replaces the tabs by clones of the prototype's; the old ones, and references to them, are gone.
void TabStrip::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const TabStrip&>(proto);
    tabs_.clear();
    for (const auto& t : p.tabs_) {
        auto n = std::make_unique<Tab>(*t);
        // The copied tab still points to the prototype; left so, its setters would rebuild the
        // wrong strip.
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
    // Draws the bar by itself and keeps no copy of the panels: texts and positions are read from
    // the control at each paint, so a repaint is all a change needs.
    StatusBarWidget(StatusBar* b, QWidget* parent) : QWidget(parent), b_(b) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm(font());
        // In the simple style one text takes the whole bar, and the panels are kept but not drawn.
        if (b_->style_ == 1) {
            p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, b_->simple_text_);
            return;
        }
        for (const auto& pn : b_->panels_) {
            if (!pn->Visible()) continue;
            const int x0 = twips_to_px(pn->Left());
            // Converts both edges instead of the width: the right edge of a panel and the left
            // edge of the next come from the same sum, so rounding cannot open a gap or make them
            // overlap.
            const int x1 = twips_to_px(pn->Left() + pn->Width());
            // The 2 pixels taken off the width separate neighbouring panels.
            const QRect r(x0, 1, x1 - x0 - 2, height() - 3);
            if (pn->Bevel() != 0) {
                p.setPen(palette().color(QPalette::Mid));
                p.drawRect(r);
                // The frame needed another colour; the text below and the panels that follow
                // expect the text colour.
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
        // In the simple style no panel is on show, so the event goes to QWidget, which handles the
        // tip of the widget as a whole.
        if (e->type() == QEvent::ToolTip && b_->style_ != 1) {
            auto* he = static_cast<QHelpEvent*>(e);
            for (const auto& pn : b_->panels_) {
                if (!pn->Visible()) continue;
                const int x0 = twips_to_px(pn->Left());
                const int x1 = twips_to_px(pn->Left() + pn->Width());
                // The right edge is excluded: a pointer on the border of two panels belongs to the
                // right one.
                if (he->pos().x() >= x0 && he->pos().x() < x1 && !pn->ToolTipText().isEmpty()) {
                    // The rectangle makes Qt take the tip away when the pointer leaves this panel,
                    // so the next panel can show its own.
                    QToolTip::showText(he->globalPos(), pn->ToolTipText(), this, QRect(x0, 0, x1 - x0, height()));
                    return true;
                }
            }
            // Between panels, or on one without a tip, a tip still on show is removed, and the
            // ignored event tells Qt that nothing was shown here.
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
// A negative width is refused before it is stored, since Left() adds up widths and relies on them
// not being negative.
void StatusBar::Panel::setWidth(double twips) {
    if (twips < 0) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (Width)"));
    width_ = twips;
    if (bar_) bar_->changed();
}
// Adds up the widths of the visible panels in front of this one. With widths of 1000, 500 (hidden)
// and 800, the third panel starts at 1000. Nothing is stored, so a change to one panel moves those
// behind it at the next paint.
double StatusBar::Panel::Left() const {
    double x = 0;
    if (!bar_) return 0;
    for (const auto& p : bar_->panels_) {
        // Tested before visibility, so a hidden panel reports the place where it would appear.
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
// Needs no repaint: the tip is read when the pointer rests on the panel.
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

// update() only schedules a repaint, so a run of changes costs one paint when control returns to
// the event loop.
void StatusBar::changed() {
    if (widget()) widget()->update();
}

StatusBar::Panel& StatusBar::Panels(int index) {
    if (index < 1 || index > PanelCount()) out_of_bounds(this);
    return *panels_[static_cast<size_t>(index - 1)];
}

// Takes positions as TabStrip::AddTab does: 0 appends, otherwise the 1-based place of the new
// panel, up to one past the end. The reference stays valid until this panel is removed or the list
// is cleared or copied over.
StatusBar::Panel& StatusBar::AddPanel(int index, const QString& key, const QString& text) {
    if (index < 0 || index > PanelCount() + 1) out_of_bounds(this);
    auto p = std::make_unique<Panel>();
    p->bar_ = this;
    p->key_ = key;
    p->text_ = text;
    Panel& ref = *p;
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

// Any non-zero value is stored as 1, the value the widget compares with.
void StatusBar::setStyle(int s) {
    style_ = s ? 1 : 0;
    changed();
}
void StatusBar::setSimpleText(const QString& s) {
    simple_text_ = s;
    changed();
}
// 0 leaves the bar where its own position puts it; 1 to 4 hand its placing to the form. The form
// lays out its aligned bars together, because moving one changes the room for the others.
void StatusBar::setAlign(int a) {
    if (a < 0 || a > 4) invalid_value(this, "Align");
    align_ = a;
    Parent().layout_aligned_bars();
}
// An aligned bar on a loaded form must not place itself from its own position, so the request
// becomes a layout by the form. Before the window is loaded, or without alignment, the ordinary
// placing applies.
void StatusBar::apply_geometry() {
    if (align_ != 0 && Parent().window_if_loaded()) {
        Parent().layout_aligned_bars();
        return;
    }
    Control::apply_geometry();
}
// Hiding or showing an aligned bar frees or takes room, so the other aligned bars have to be laid
// out again.
void StatusBar::setVisible(bool v) {
    Control::setVisible(v);
    if (align_ != 0) Parent().layout_aligned_bars();
}
void StatusBar::setHeight(double v) {
    if (v < 0) invalid_value(this, "Height");
    height_ = v;
    apply_geometry();
}

void StatusBar::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const StatusBar&>(proto);
    // Also drops the panel the constructor added; otherwise a copy would have one more than its
    // prototype.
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
// QProgressBar counts in whole numbers while Min, Max and Value may have fractions, so the bar
// gets a fixed scale and the value is converted to it.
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

// Turns the value into its share of the range. With Min 0, Max 200 and Value 50 the bar is set to
// 2500 of 10000 steps.
void ProgressBar::apply_all() {
    Control::apply_all();
    if (auto* p = qobject_cast<QProgressBar*>(widget())) {
        const double span = max_ - min_;
        // An empty or reversed range shows an empty bar instead of dividing by zero.
        p->setValue(span > 0 ? static_cast<int>(std::lround((value_ - min_) / span * kProgressSteps)) : 0);
    }
}

// Together with setMax and setValueF this keeps Min < Max and Min <= Value <= Max after each
// single call, so the order of calls matters. To go from 0..100 to 200..300, set Max to 300, then
// Value to 200, then Min to 200; setting Min first raises an error.
void ProgressBar::setMin(double v) {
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
    // The fields are assigned directly, because the setters would check each one against the old
    // values of the others and could refuse a valid set.
    min_ = p.min_;
    max_ = p.max_;
    value_ = p.value_;
    scrolling_ = p.scrolling_;
}

// =============================================================================================
// ListView
// =============================================================================================

struct ListViewAccess {
    // Stores a width dragged by the user. It does not call rebuild(), which would empty the tree
    // in the middle of the drag. The range test matters for a list without columns, where the tree
    // still has one that no ColumnHeader stands for.
    static void user_resized(ListView* v, int col, int px) {
        if (col >= 0 && col < v->ColumnCount()) v->columns_[static_cast<size_t>(col)]->width_ = px_to_twips(px);
    }
};

void ListView::ColumnHeader::setText(const QString& s) {
    text_ = s;
    if (view_) view_->rebuild();
}
void ListView::ColumnHeader::setWidth(double twips) {
    if (twips < 0) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (Width)"));
    width_ = twips;
    if (view_) view_->rebuild();
}
int ListView::ColumnHeader::Index() const {
    if (!view_) return 0;
    for (size_t i = 0; i < view_->columns_.size(); ++i)
        if (view_->columns_[i].get() == this) return static_cast<int>(i) + 1;
    return 0;
}

// Rewrites one row of the tree; other rows, the selection and the scroll position stay.
void ListView::ListItem::setText(const QString& s) {
    text_ = s;
    if (view_) view_->update_item(Index());
}
// Sub-items are created on writing, so reading one that was never set gives an empty text; an
// index below 1 is an error.
QString ListView::ListItem::SubItems(int index) const {
    if (index < 1) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index"));
    if (index > sub_.size()) return QString();
    return sub_[index - 1];
}
// Sub-item n is shown in column n + 1, so a list with 3 columns accepts 1 and 2, and one without
// columns accepts none. An item that is in no list has no upper limit.
void ListView::ListItem::setSubItems(int index, const QString& s) {
    if (index < 1 || (view_ && index >= std::max(1, view_->ColumnCount())))
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index"));
    while (sub_.size() < index) sub_.append(QString());
    // The loop above has filled any gap: writing sub-item 3 first creates empty ones for 1 and 2.
    sub_[index - 1] = s;
    if (view_) view_->update_item(Index());
}
int ListView::ListItem::Index() const {
    if (!view_) return 0;
    for (size_t i = 0; i < view_->items_.size(); ++i)
        if (view_->items_[i].get() == this) return static_cast<int>(i) + 1;
    return 0;
}
// The selection lives in the tree alone: without a widget nothing is selected, and a rebuild(),
// which makes new tree items, starts with none. The bounds test covers a tree that does not hold
// this item.
bool ListView::ListItem::Selected() const {
    if (!view_) return false;
    auto* tw = qobject_cast<QTreeWidget*>(view_->widget());
    const int i = Index();
    if (!tw || i < 1 || i > tw->topLevelItemCount()) return false;
    return tw->topLevelItem(i - 1)->isSelected();
}

ListView::ListView(const Init& i) : Control(i) {
    width_ = 3000;
    height_ = 2000;
    back_color_ = vbWindowBackground;
    fore_color_ = vbWindowText;
}
ListView::~ListView() = default;

// A tree widget set up as a flat table: no branches, and rows of equal height.
QWidget* ListView::create_widget(QWidget* parent) {
    auto* tw = new QTreeWidget(parent);
    tw->setRootIsDecorated(false);
    tw->setUniformRowHeights(true);
    tw->setItemsExpandable(false);
    // A stretched last column would be resized by Qt and reported through sectionResized,
    // overwriting the width the program had set.
    tw->header()->setStretchLastSection(false);
    tw->header()->setSectionsMovable(false);
    QObject::connect(tw->header(), &QHeaderView::sectionResized, tw,
                     [this](int col, int, int px) { ListViewAccess::user_resized(this, col, px); });
    QObject::connect(tw, &QTreeWidget::itemClicked, tw, [this](QTreeWidgetItem*, int) { user_click(); });
    // In a scrolling view the mouse events go to the viewport, so the input hook has to sit there
    // and not on the tree.
    hook_input(tw->viewport());
    return tw;
}

void ListView::apply_all() {
    Control::apply_all();
    rebuild();
}

// Fills the tree anew from the columns and items. It is the general way after changes to the
// columns or the view; item changes use cheaper ways where they can.
void ListView::rebuild() {
    auto* tw = qobject_cast<QTreeWidget*>(widget());
    if (!tw) return;
    const QSignalBlocker b(tw);
    // Without this the widths set below would come back through user_resized() and replace the
    // exact twips by values converted from whole pixels.
    const QSignalBlocker bh(tw->header());
    tw->clear();
    QStringList labels;
    for (auto& c : columns_) labels << c->text_;
    // One column is kept even when none is defined, so that the item texts have a place to appear.
    tw->setColumnCount(std::max(1, ColumnCount()));
    tw->setHeaderLabels(labels);
    // Column headings belong to view 3; the other views show the same rows without them.
    tw->setHeaderHidden(view_ != 3);
    for (int i = 0; i < ColumnCount(); ++i) tw->setColumnWidth(i, twips_to_px(columns_[static_cast<size_t>(i)]->width_));
    for (auto& it : items_) {
        // Giving the tree as parent both appends the row and makes the tree its owner.
        auto* ti = new QTreeWidgetItem(tw);
        ti->setText(0, it->text_);
        // Column 0 holds the item's own text, so sub_[0] goes to column 1.
        for (int s = 0; s < it->sub_.size(); ++s) ti->setText(s + 1, it->sub_[s]);
    }
    tw->setSelectionBehavior(full_row_select_ ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// Changes one row in place. If the tree has no row for the index, which includes index 0 from an
// item without a list, it falls back to rebuild().
void ListView::update_item(int index) {
    auto* tw = qobject_cast<QTreeWidget*>(widget());
    if (!tw || index < 1 || index > tw->topLevelItemCount()) return rebuild();
    auto* ti = tw->topLevelItem(index - 1);
    const ListItem& it = *items_[static_cast<size_t>(index - 1)];
    ti->setText(0, it.text_);
    for (int s = 0; s < it.sub_.size(); ++s) ti->setText(s + 1, it.sub_[s]);
}

void ListView::setView(int v) {
    if (v < 0 || v > 3) invalid_value(this, "View");
    view_ = v;
    rebuild();
}

ListView::ColumnHeader& ListView::AddColumn(const QString& text, double width_twips, const QString& key) {
    auto c = std::make_unique<ColumnHeader>();
    c->view_ = this;
    c->text_ = text;
    c->key_ = key;
    c->width_ = width_twips;
    ColumnHeader& ref = *c;
    columns_.push_back(std::move(c));
    rebuild();
    return ref;
}

ListView::ColumnHeader& ListView::ColumnHeaders(int index) {
    if (index < 1 || index > ColumnCount()) out_of_bounds(this);
    return *columns_[static_cast<size_t>(index - 1)];
}

void ListView::ClearColumns() {
    columns_.clear();
    rebuild();
}

// Index 0 appends, otherwise it is the 1-based place of the new item. Appending adds a single row
// to the tree, so filling a long list does not rebuild it for every item; inserting further up
// does rebuild.
ListView::ListItem& ListView::AddItem(const QString& text, int index, const QString& key) {
    if (index < 0 || index > ItemCount() + 1) out_of_bounds(this);
    auto it = std::make_unique<ListItem>();
    it->view_ = this;
    it->text_ = text;
    it->key_ = key;
    ListItem& ref = *it;
    const int pos = index == 0 ? ItemCount() : index - 1;
    items_.insert(items_.begin() + pos, std::move(it));
    auto* tw = qobject_cast<QTreeWidget*>(widget());
    // The item is already in items_. Appending to 4 items gives pos 4 and a count of 5, so the
    // last place is count - 1.
    if (tw && pos == ItemCount() - 1) {
        const QSignalBlocker b(tw);
        auto* ti = new QTreeWidgetItem(tw);
        ti->setText(0, text);
    } else {
        // Also reached without a widget, where rebuild() returns at once.
        rebuild();
    }
    return ref;
}

ListView::ListItem& ListView::ListItems(int index) {
    if (index < 1 || index > ItemCount()) out_of_bounds(this);
    return *items_[static_cast<size_t>(index - 1)];
}

void ListView::RemoveItem(int index) {
    if (index < 1 || index > ItemCount()) out_of_bounds(this);
    items_.erase(items_.begin() + (index - 1));
    if (auto* tw = qobject_cast<QTreeWidget*>(widget())) {
        const QSignalBlocker b(tw);
        // Taking the row out of the tree hands it to the caller, who has to delete it. Rows and
        // items_ are in the same order, so the same index serves both.
        delete tw->takeTopLevelItem(index - 1);
    }
}

void ListView::ClearItems() {
    items_.clear();
    if (auto* tw = qobject_cast<QTreeWidget*>(widget())) {
        const QSignalBlocker b(tw);
        // Removes the rows but leaves the columns and their headings, so no rebuild is needed.
        tw->clear();
    }
}

void ListView::setGridLines(bool b) { grid_lines_ = b; }
void ListView::setFullRowSelect(bool b) {
    full_row_select_ = b;
    rebuild();
}
// An index outside the list is ignored here, where ListItems() would raise an error.
void ListView::EnsureVisible(int index) {
    auto* tw = qobject_cast<QTreeWidget*>(widget());
    if (tw && index >= 1 && index <= tw->topLevelItemCount()) tw->scrollToItem(tw->topLevelItem(index - 1));
}

// Takes over the view settings and clones of the columns; the items of the prototype are not
// copied.
void ListView::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const ListView&>(proto);
    view_ = p.view_;
    grid_lines_ = p.grid_lines_;
    full_row_select_ = p.full_row_select_;
    columns_.clear();
    for (const auto& c : p.columns_) {
        auto n = std::make_unique<ColumnHeader>(*c);
        n->view_ = this;
        columns_.push_back(std::move(n));
    }
}

// =============================================================================================
// Grid
// =============================================================================================

namespace {

// Holds the cell texts and serves them to the table view. Some settings of the grid are kept here
// a second time because the view asks the model for them, so the grid must change both together.
class GridModel : public QAbstractTableModel {
public:
    int rows = 2, cols = 2, fixed_rows = 1, fixed_cols = 1;
    bool frozen_heading = false;  // row 0 is drawn in the horizontal header
    // Cells of the rows written so far (alloc_rows * cols): the storage grows on demand, so a
    // grid of 32767 rows holds only the rows in use.
    std::vector<QString> cells;
    int alloc_rows = 0;
    bool redraw = true;  // false: cell changes are not signalled (one reset when set back)
    std::vector<std::pair<int, int>> bold;      // (row, col) in bold
    std::vector<std::tuple<int, int, int>> align;  // (row, col, VB alignment)

    int rowCount(const QModelIndex& = {}) const override { return rows; }
    int columnCount(const QModelIndex& = {}) const override { return cols; }
    // Writing access. Growth at least doubles the rows held, up to the row count: with 4 rows
    // held, writing row 10 makes 11, and row 11 then makes 22. Requires r < rows and c < cols,
    // which the grid checks first. Growing moves the cells, so a reference must not be kept across
    // another call.
    QString& at(int r, int c) {
        if (r >= alloc_rows) {
            alloc_rows = std::min(rows, std::max(r + 1, alloc_rows * 2));
            cells.resize(static_cast<size_t>(alloc_rows) * cols);
        }
        return cells[static_cast<size_t>(r) * cols + c];
    }
    // Reading access allocates nothing: rows not written yet share one empty text.
    const QString& at(int r, int c) const {
        static const QString empty;
        return r < alloc_rows ? cells[static_cast<size_t>(r) * cols + c] : empty;
    }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid()) return {};
        const int r = i.row(), c = i.column();
        switch (role) {
        case Qt::DisplayRole: return std::as_const(*this).at(r, c);
        case Qt::BackgroundRole:
            if (r < fixed_rows || c < fixed_cols) return QApplication_palette_button();
            return {};
        case Qt::FontRole:
            // Lists just the cells made bold; for the others the view falls back to its own font.
            for (auto& b : bold)
                if (b.first == r && b.second == c) {
                    QFont f = font;  // the grid's own font, in bold
                    f.setBold(true);
                    return f;
                }
            return {};
        case Qt::TextAlignmentRole:
            for (auto& a : align)
                if (std::get<0>(a) == r && std::get<1>(a) == c) {
                    const int v = std::get<2>(a);
                    // Alignment codes come in groups of three, 0 to 2 left, 3 to 5 centred, above
                    // that right; 4 therefore centres. The vertical position within a group is not
                    // used, as text is centred vertically throughout.
                    Qt::Alignment h = v <= 2 ? Qt::AlignLeft : v <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
                    return QVariant::fromValue(h | Qt::AlignVCenter);
                }
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default: return {};
        }
    }
    // With a frozen heading the header shows the texts of row 0, which Grid::apply_all hides in
    // the body so that it does not appear twice.
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (frozen_heading && o == Qt::Horizontal && role == Qt::DisplayRole && rows > 0 && section < cols)
            return word_wrap ? wrapped(at(0, section), section) : at(0, section);
        return QAbstractTableModel::headerData(section, o, role);
    }
    // Word wrap of the frozen heading: a text too wide for its column breaks at its blanks.
    bool word_wrap = false;
    QFont font;
    std::vector<int> text_px;  // room for text in each column, pixels
    // Fills each line with as many words as fit. With room for 60 pixels, two words of 30 and a
    // blank between them are too wide, so the second starts a new line. Text that fits is returned
    // unchanged, as is the text of a column whose room has not been worked out yet.
    QString wrapped(const QString& text, int section) const {
        if (static_cast<size_t>(section) >= text_px.size()) return text;
        const QFontMetrics fm(font);
        const int room = text_px[static_cast<size_t>(section)];
        if (fm.horizontalAdvance(text) <= room) return text;
        QStringList lines;
        QString line;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The test for an empty line lets a single word wider than the column stand alone
            // instead of putting an empty line before it.
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.isEmpty()) lines << line;
        return lines.join(QLatin1Char('\n'));
    }
    static QVariant QApplication_palette_button() { return QColor(0xE0, 0xE0, 0xE0); }
    // Changes the size and keeps the texts that still fit. A cell's place is row * cols + column,
    // so a new column count moves the cells and they must be copied one by one: going from 2 to 3
    // columns, cell (1, 0) moves from place 2 to 3.
    void resize_to(int r, int c) {
        beginResetModel();
        // Rows never written are not copied or allocated, so raising the row count costs no memory
        // for cells.
        const int keep = std::min(r, alloc_rows);
        std::vector<QString> n(static_cast<size_t>(keep) * c);
        for (int i = 0; i < keep; ++i)
            for (int j = 0; j < std::min(c, cols); ++j) n[static_cast<size_t>(i) * c + j] = std::as_const(*this).at(i, j);
        cells = std::move(n);
        alloc_rows = keep;
        rows = r;
        cols = c;
        endResetModel();
    }
    // Reports one changed cell, so the view repaints just that. Row 0 also shows in the frozen
    // heading, which listens to a signal of its own.
    void cell_changed(int r, int c) {
        if (!redraw) return;
        emit dataChanged(index(r, c), index(r, c));
        if (r == 0 && frozen_heading) emit headerDataChanged(Qt::Horizontal, c, c);
    }
    // A reset makes the view read everything again; it also drops the view's selection.
    void all_changed() {
        beginResetModel();
        endResetModel();
    }
};

}  // namespace

struct Grid::Impl {
    GridModel model;
    std::vector<double> col_width;   // twips
    std::vector<double> row_height;  // twips, rows whose height was set (the others: default)
    double default_row_height = 240;
    // row_height ends at the last row whose height was set; rows beyond it have the default.
    double height_of(int r) const {
        return static_cast<size_t>(r) < row_height.size() ? row_height[static_cast<size_t>(r)] : default_row_height;
    }
};

struct GridAccess {
    // Makes the pressed cell the current one. A press beside the cells leaves the current cell as
    // it was.
    static void user_press(Grid* g, const QPoint& viewport_pos) {
        auto* tv = qobject_cast<QTableView*>(g->widget());
        if (!tv) return;
        const QModelIndex i = tv->indexAt(viewport_pos);
        if (i.isValid()) {
            g->row_ = i.row();
            g->col_ = i.column();
        }
    }
};

namespace {
class GridView : public QTableView {
public:
    GridView(Grid* g, QWidget* parent) : QTableView(parent), g_(g) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Runs before Qt's own handling of the press, so whatever that sets off already finds the
        // new current cell.
        GridAccess::user_press(g_, e->position().toPoint());
        QTableView::mousePressEvent(e);
    }

private:
    Grid* g_;
};
}  // namespace

Grid::Grid(const Init& i) : Control(i), d_(std::make_unique<Impl>()) {
    width_ = 4800;
    height_ = 2400;
    back_color_ = vbWindowBackground;
    fore_color_ = vbWindowText;
    // One width for each of the model's two initial columns; col_width must have an entry for
    // every column, as it is indexed without a check.
    d_->col_width.assign(2, 960);
}
Grid::~Grid() {
    // The view refers to the model: delete it first.
    if (widget_) delete widget_.data();
}

QWidget* Grid::create_widget(QWidget* parent) {
    auto* tv = new GridView(this, parent);
    // The view does not own the model, which lives in the grid's Impl.
    tv->setModel(&d_->model);
    tv->horizontalHeader()->hide();
    tv->verticalHeader()->hide();
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows and columns take exactly their twips sizes (no style minimum).
    tv->verticalHeader()->setMinimumSectionSize(1);
    tv->horizontalHeader()->setMinimumSectionSize(1);
    tv->horizontalHeader()->setSectionsClickable(false);
    tv->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tv->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    hook_input(tv->viewport());
    // The header has its own viewport, so presses on the frozen heading would not reach the hook
    // on the table's.
    hook_input(tv->horizontalHeader()->viewport());
    return tv;
}

// Pushes sizes and the heading state to the view. Callers that change the number of rows or
// columns must have updated the model and the size lists before.
void Grid::apply_all() {
    Control::apply_all();
    auto* tv = qobject_cast<QTableView*>(widget());
    if (!tv) return;
    for (int c = 0; c < cols_; ++c) tv->setColumnWidth(c, twips_to_px(d_->col_width[static_cast<size_t>(c)]));
    update_heading_room();
    // Qt gives the default height to all rows on show, so the single heights have to follow it.
    tv->verticalHeader()->setDefaultSectionSize(twips_to_px(d_->default_row_height));
    for (size_t r = 0; r < d_->row_height.size() && r < static_cast<size_t>(rows_); ++r)
        tv->setRowHeight(static_cast<int>(r), twips_to_px(d_->row_height[r]));
    const bool frozen = frozen_heading_ && rows_ > 0;
    tv->horizontalHeader()->setVisible(frozen);
    if (frozen) tv->horizontalHeader()->setFixedHeight(twips_to_px(d_->height_of(0)));
    // The heading shows row 0, so the body must not show it again; without a frozen heading the
    // row comes back.
    if (rows_ > 0) tv->setRowHidden(0, frozen);
}

double Grid::BorderSize() const {
    auto* tv = qobject_cast<QTableView*>(widget());
    return px_to_twips(tv ? 2 * tv->frameWidth() : 0);
}

double Grid::ScrollBarSize() const {
    const QWidget* w = widget();
    const QStyle* st = w ? w->style() : QApplication::style();
    return px_to_twips(st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w));
}

void Grid::setWordWrap(bool b) {
    word_wrap_ = d_->model.word_wrap = b;
    update_heading_room();
}

void Grid::apply_font() {
    Control::apply_font();
    update_heading_room();
}

// Works out how much text fits in each heading and hands the model the font to measure with. Has
// to run after a change of column width, font or column count. A column of 80 pixels with a header
// margin of 4 leaves 72.
void Grid::update_heading_room() {
    auto* tv = qobject_cast<QTableView*>(widget());
    if (!tv) return;
    QHeaderView* h = tv->horizontalHeader();
    const int margin = 2 * tv->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    d_->model.font = h->font();
    d_->model.text_px.assign(static_cast<size_t>(cols_), 0);
    for (int c = 0; c < cols_; ++c)
        d_->model.text_px[static_cast<size_t>(c)] = twips_to_px(d_->col_width[static_cast<size_t>(c)]) - margin;
    // Makes the header fetch its texts again, now broken for the new widths. Without columns the
    // last index would be -1.
    if (cols_ > 0) emit d_->model.headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

// The reset makes the view read again, and apply_all() then shows or hides the header and row 0.
void Grid::setFrozenHeading(bool b) {
    frozen_heading_ = d_->model.frozen_heading = b;
    d_->model.all_changed();
    apply_all();
}

namespace {
// The table view's viewport origin inside the grid control (frame and frozen heading above it).
QPoint viewport_origin(const QTableView* tv) { return tv->viewport()->geometry().topLeft(); }
}  // namespace

// The first row in view below the fixed ones. With one fixed row, an unscrolled grid gives
// rowAt(0) = 0 and so 1; scrolled to row 5 it gives 5. Without a widget or any row the result is
// the number of fixed rows.
int Grid::TopRow() const {
    auto* tv = qobject_cast<QTableView*>(widget());
    const int first = tv ? tv->rowAt(0) : -1;
    return std::max(fixed_rows_, first < 0 ? fixed_rows_ : first);
}

void Grid::setTopRow(int r) {
    if (r < 0 || r >= rows_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    if (auto* tv = qobject_cast<QTableView*>(widget()))
        tv->scrollTo(d_->model.index(r, 0), QAbstractItemView::PositionAtTop);
}

// Takes a distance from the top of the control and gives the row there, or -1. Without a widget
// the heights are added up: at 240 each, 500 lies below 480 and above 720, so it is row 2.
int Grid::RowAt(double y_twips) const {
    auto* tv = qobject_cast<QTableView*>(widget());
    if (!tv) {
        double y = 0;
        for (int r = 0; r < rows_; ++r) {
            y += d_->height_of(r);
            if (y_twips < y) return r;
        }
        return -1;
    }
    // floor() keeps positions just outside negative, where a plain cast would turn -0.5 into 0.
    // Subtracting the viewport's origin takes off the frame and the heading.
    const int y = static_cast<int>(std::floor(y_twips / kTwipsPerPixel)) - viewport_origin(tv).y();
    if (y < 0) {
        // Above the rows: the frozen heading (or the frame).
        return frozen_heading_ && y >= -tv->horizontalHeader()->height() ? 0 : -1;
    }
    return tv->rowAt(y);
}

int Grid::ColAt(double x_twips) const {
    auto* tv = qobject_cast<QTableView*>(widget());
    if (!tv) {
        double x = 0;
        for (int c = 0; c < cols_; ++c) {
            x += d_->col_width[static_cast<size_t>(c)];
            if (x_twips < x) return c;
        }
        return -1;
    }
    const int x = static_cast<int>(std::floor(x_twips / kTwipsPerPixel)) - viewport_origin(tv).x();
    // A negative position lies on the frame. In a grid scrolled sideways columnAt() could still
    // find a column there that is out of view.
    return x < 0 ? -1 : tv->columnAt(x);
}

// Grid rows and columns count from 0, unlike the 1-based lists of the other controls.
static void check_cell(const Grid* g, int r, int c) {
    if (r < 0 || r >= g->Rows() || c < 0 || c >= g->Cols())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), g->Name());
}

void Grid::setRows(int n) {
    if (n < 0) invalid_value(this, "Rows");
    rows_ = n;
    d_->model.resize_to(rows_, cols_);
    // Heights of removed rows are forgotten, so rows added again later start with the default
    // height.
    if (d_->row_height.size() > static_cast<size_t>(n)) d_->row_height.resize(static_cast<size_t>(n));
    // Keeps the current row inside the grid; with no rows left it is 0.
    row_ = std::min(row_, std::max(0, n - 1));
    apply_all();
}
void Grid::setCols(int n) {
    if (n < 0) invalid_value(this, "Cols");
    cols_ = n;
    d_->model.resize_to(rows_, cols_);
    // Keeps one width per column: removed columns lose theirs, new ones get 960 twips.
    d_->col_width.resize(static_cast<size_t>(n), 960);
    col_ = std::min(col_, std::max(0, n - 1));
    apply_all();
}
void Grid::setFixedRows(int n) {
    if (n < 0 || n > rows_) invalid_value(this, "FixedRows");
    fixed_rows_ = d_->model.fixed_rows = n;
    d_->model.all_changed();
}
void Grid::setFixedCols(int n) {
    if (n < 0 || n > cols_) invalid_value(this, "FixedCols");
    fixed_cols_ = d_->model.fixed_cols = n;
    d_->model.all_changed();
}
QString Grid::TextMatrix(int r, int c) const {
    check_cell(this, r, c);
    // as_const picks the reading at(). The constness of this method does not reach through the
    // pointer d_, so without it a mere read would allocate rows.
    return std::as_const(d_->model).at(r, c);
}
void Grid::setTextMatrix(int r, int c, const QString& s) {
    check_cell(this, r, c);
    d_->model.at(r, c) = s;
    d_->model.cell_changed(r, c);
}
double Grid::ColWidth(int c) const {
    if (c < 0 || c >= cols_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    return d_->col_width[static_cast<size_t>(c)];
}
// The heading room depends on the width, so the heading texts are broken anew after the column has
// changed.
void Grid::setColWidth(int c, double twips) {
    if (c < 0 || c >= cols_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    d_->col_width[static_cast<size_t>(c)] = twips;
    if (auto* tv = qobject_cast<QTableView*>(widget())) tv->setColumnWidth(c, twips_to_px(twips));
    update_heading_room();
}
double Grid::RowHeight(int r) const {
    if (r < 0 || r >= rows_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    return d_->height_of(r);
}
void Grid::setRowHeight(int r, double twips) {
    if (r < 0 || r >= rows_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    // Fills the gap up to this row with the default height: setting row 5 first creates entries
    // for rows 0 to 5.
    if (d_->row_height.size() <= static_cast<size_t>(r)) d_->row_height.resize(static_cast<size_t>(r) + 1, d_->default_row_height);
    d_->row_height[static_cast<size_t>(r)] = twips;
    if (auto* tv = qobject_cast<QTableView*>(widget())) {
        tv->setRowHeight(r, twips_to_px(twips));
        // The frozen heading stands for row 0 and takes its height.
        if (r == 0 && frozen_heading_) tv->horizontalHeader()->setFixedHeight(twips_to_px(twips));
    }
}
void Grid::setRow(int r) {
    if (r < 0 || r >= rows_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    row_ = r;
}
void Grid::setCol(int c) {
    if (c < 0 || c >= cols_) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Subscript out of range"), Name());
    col_ = c;
}
// Empties the texts; size, widths, heights, bold and alignment stay. alloc_rows has to go to 0
// along with the cells, as at() trusts it when it indexes them.
void Grid::Clear() {
    d_->model.cells.clear();
    d_->model.alloc_rows = 0;
    d_->model.all_changed();
}
// Setting the same value again does nothing, so a repeated True causes no extra reset. Texts
// written while redrawing is off are stored at once; the reset shows them together.
void Grid::setRedraw(bool b) {
    if (d_->model.redraw == b) return;
    d_->model.redraw = b;
    if (b) d_->model.all_changed();
}
bool Grid::Redraw() const { return d_->model.redraw; }
void Grid::setCellAlignment(int r, int c, int a) {
    check_cell(this, r, c);
    auto& v = d_->model.align;
    // The old entry goes first: data() stops at the first match, so a second entry for the cell
    // would have no effect.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& t) { return std::get<0>(t) == r && std::get<1>(t) == c; }), v.end());
    v.emplace_back(r, c, a);
    d_->model.cell_changed(r, c);
}
void Grid::setCellFontBold(int r, int c, bool b) {
    check_cell(this, r, c);
    auto& v = d_->model.bold;
    v.erase(std::remove(v.begin(), v.end(), std::make_pair(r, c)), v.end());
    if (b) v.emplace_back(r, c);
    d_->model.cell_changed(r, c);
}
double Grid::CellLeft() const {
    double x = 0;
    for (int c = 0; c < col_; ++c) x += d_->col_width[static_cast<size_t>(c)];
    return x;
}
// Distance from the top of the rows on show to the current cell. With a frozen heading, one fixed
// row, row 5 the first in view and row 7 current, rows 0, 5 and 6 count: 720 twips at 240 each.
double Grid::CellTop() const {
    // Rows scrolled out of view above the current row take no room.
    auto* tv = qobject_cast<QTableView*>(widget());
    const int first = tv ? std::max(0, tv->rowAt(0)) : 0;
    double y = 0;
    for (int r = 0; r < row_; ++r)
        if (r >= first || (frozen_heading_ && r < fixed_rows_)) y += d_->height_of(r);
    return y;
}
// Without columns col_ is still 0, which would index an empty list.
double Grid::CellWidth() const { return cols_ ? d_->col_width[static_cast<size_t>(col_)] : 0; }
double Grid::CellHeight() const { return rows_ ? d_->height_of(row_) : 0; }

// Takes over size, widths, heights and heading settings, and updates the model's copies along with
// the grid's own. The texts, bold and alignment of cells are not copied.
void Grid::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const Grid&>(proto);
    rows_ = p.rows_;
    cols_ = p.cols_;
    fixed_rows_ = p.fixed_rows_;
    fixed_cols_ = p.fixed_cols_;
    d_->model.resize_to(rows_, cols_);
    d_->model.fixed_rows = fixed_rows_;
    d_->model.fixed_cols = fixed_cols_;
    d_->col_width = p.d_->col_width;
    d_->row_height = p.d_->row_height;
    d_->default_row_height = p.d_->default_row_height;
    frozen_heading_ = d_->model.frozen_heading = p.frozen_heading_;
    word_wrap_ = d_->model.word_wrap = p.word_wrap_;
}

// =============================================================================================
// ScrollBar
// =============================================================================================

struct ScrollBarAccess {
    // Tells dragging from other changes: while the slider is held each step raises Scroll, whereas
    // arrows and page clicks raise Change. A drag from 10 to 25 gives Scroll on the way and one
    // Change from released().
    static void value_changed(ScrollBar* b, int v) {
        // apply_all() sets ranges and values itself; those signals must not overwrite value_.
        if (b->syncing_) return;
        b->value_ = v;
        auto* sb = qobject_cast<QScrollBar*>(b->widget());
        if (sb && sb->isSliderDown()) {
            b->Scroll.raise(b->Index());
            return;
        }
        b->Change.raise(b->Index());
    }
    // Remembers the value at the start of a drag; released() compares with it, so a slider dragged
    // away and back raises no Change.
    static void pressed(ScrollBar* b) { b->value_at_press_ = b->value_; }
    static void released(ScrollBar* b) {
        if (b->value_ != b->value_at_press_) b->Change.raise(b->Index());
    }
};

ScrollBar::ScrollBar(const Init& i) : Control(i) {
    Scroll.set_owner(i.form);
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

// The range is set before the value, since Qt limits a value to the range in force: 50 would
// become 10 if the old range still ended there.
void ScrollBar::apply_all() {
    Control::apply_all();
    auto* sb = qobject_cast<QScrollBar*>(widget());
    if (!sb) return;
    // Qt may limit its old value to the new range and report that; the counter keeps this
    // intermediate value out of value_.
    ++syncing_;
    sb->setOrientation(orientation_ == 1 ? Qt::Horizontal : Qt::Vertical);
    sb->setRange(std::min(min_, max_), std::max(min_, max_));
    // Min may be greater than Max. Qt wants an ascending range, so 100 to 0 becomes 0 to 100 drawn
    // reversed, with Min still at the starting end.
    sb->setInvertedAppearance(min_ > max_);
    sb->setSingleStep(small_);
    sb->setPageStep(large_);
    sb->setValue(value_);
    --syncing_;
}

// A value the new range no longer covers becomes Min. With a range of 0 to 10 and value 5, setting
// Min to 7 makes the value 7. The comparison works for a reversed range too.
void ScrollBar::setMin(int v) {
    min_ = v;
    if ((value_ < std::min(min_, max_)) || (value_ > std::max(min_, max_))) value_ = min_;
    apply_all();
}
void ScrollBar::setMax(int v) {
    max_ = v;
    // The value goes to Min here as well, not to the nearer end: with Min 0 and value 5, setting
    // Max to 3 gives 0.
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
// Searched for on each call, 1-based; 0 for a button that is on no toolbar.
int Toolbar::Button::Index() const {
    if (!bar_) return 0;
    for (size_t i = 0; i < bar_->buttons_.size(); ++i)
        if (bar_->buttons_[i].get() == this) return static_cast<int>(i) + 1;
    return 0;
}

Toolbar::Toolbar(const Init& i) : Control(i) {
    ButtonClick.set_owner(i.form);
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

// Replaces all actions by new ones made from the buttons, so any change to a button is shown by
// calling this.
void Toolbar::rebuild() {
    auto* tb = qobject_cast<QToolBar*>(widget());
    if (!tb) return;
    tb->clear();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = *buttons_[i];
        QAction* a = tb->addAction(b.caption_);
        a->setToolTip(b.tooltip_);
        a->setEnabled(b.enabled_);
        a->setVisible(b.visible_);
        const int index = static_cast<int>(i) + 1;
        // The action keeps the button's position by value, so whatever changes the order of
        // buttons_ must call rebuild(), or a click would report the wrong button.
        QObject::connect(a, &QAction::triggered, tb, [this, index] { press(index); });
    }
}

// Buttons are added at the end, so the positions of the existing ones do not change.
Toolbar::Button& Toolbar::AddButton(const QString& caption, const QString& key, const QString& tooltip) {
    auto b = std::make_unique<Button>();
    b->bar_ = this;
    b->caption_ = caption;
    b->key_ = key;
    b->tooltip_ = tooltip;
    Button& ref = *b;
    buttons_.push_back(std::move(b));
    rebuild();
    return ref;
}

Toolbar::Button& Toolbar::Buttons(int index) {
    if (index < 1 || index > ButtonCount()) out_of_bounds(this);
    return *buttons_[static_cast<size_t>(index - 1)];
}

// Raises ButtonClick with the toolbar's own index and the 1-based button. The range is checked
// because the number may come from a caller other than an action.
void Toolbar::press(int index) {
    if (index < 1 || index > ButtonCount()) out_of_bounds(this);
    ButtonClick.raise(Index(), index);
}

void Toolbar::setAlign(int a) {
    if (a < 0 || a > 4) invalid_value(this, "Align");
    align_ = a;
    Parent().layout_aligned_bars();
}
// As with the status bar, an aligned toolbar on a loaded form is placed by the form together with
// its other aligned bars.
void Toolbar::apply_geometry() {
    if (align_ != 0 && Parent().window_if_loaded()) {
        Parent().layout_aligned_bars();
        return;
    }
    Control::apply_geometry();
}
void Toolbar::setVisible(bool v) {
    Control::setVisible(v);
    if (align_ != 0) Parent().layout_aligned_bars();
}
void Toolbar::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const Toolbar&>(proto);
    align_ = p.align_;
    buttons_.clear();
    for (const auto& b : p.buttons_) {
        auto n = std::make_unique<Button>(*b);
        // The clone must report to this toolbar; otherwise changing its caption would rebuild the
        // prototype.
        n->bar_ = this;
        buttons_.push_back(std::move(n));
    }
    ButtonClick = p.ButtonClick;
}

}  // namespace forms
