/*
 * Keeps a list's columns and rows in its own objects and mirrors them into a QTreeWidget while one
 * exists. Calls made before that change the stored data only; apply_all() then draws everything
 * through rebuild(). Entry n of items_ has to stay top-level item n of the tree, because
 * single-row updates, removal and the selection look rows up by position. Column widths also flow
 * back from the tree when the user drags a header.
 */
#include "platform/forms/listview.h"

#include "platform/forms/control_support.h"
#include "platform/forms/input_hook.h"
#include "platform/runtime/vb.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

namespace forms {

using namespace detail;

// =============================================================================================
// ListView
// =============================================================================================

struct ListViewAccess {
    // Writes the stored width directly: going through setWidth() would rebuild the tree in the
    // middle of the user's drag. A section dragged to 100 px is stored as 1500 twips.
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

void ListView::ListItem::setText(const QString& s) {
    text_ = s;
    if (view_) view_->update_item(Index());
}
QString ListView::ListItem::SubItems(int index) const {
    if (index < 1) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index"));
    if (index > sub_.size()) return QString();
    return sub_[index - 1];
}
void ListView::ListItem::setSubItems(int index, const QString& s) {
    // Column 0 shows the item's own text, so in a list with 3 columns the indexes 1 and 2 are
    // accepted; with one column or none, each index raises.
    if (index < 1 || (view_ && index >= std::max(1, view_->ColumnCount())))
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index"));
    while (sub_.size() < index) sub_.append(QString());
    sub_[index - 1] = s;
    if (view_) view_->update_item(Index());
}
// Searched for on each call rather than stored, so it stays right when rows before this one are
// added or removed. 0 means the item is in no list.
int ListView::ListItem::Index() const {
    if (!view_) return 0;
    for (size_t i = 0; i < view_->items_.size(); ++i)
        if (view_->items_[i].get() == this) return static_cast<int>(i) + 1;
    return 0;
}
// The tree alone holds the selection, so without a widget the answer is false, and a rebuild()
// loses it.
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

QWidget* ListView::create_widget(QWidget* parent) {
    auto* tw = new QTreeWidget(parent);
    tw->setRootIsDecorated(false);
    tw->setUniformRowHeights(true);
    tw->setItemsExpandable(false);
    // A stretched last column would no longer have the width stored for it.
    tw->header()->setStretchLastSection(false);
    tw->header()->setSectionsMovable(false);
    QObject::connect(tw->header(), &QHeaderView::sectionResized, tw,
                     [this](int col, int, int px) { ListViewAccess::user_resized(this, col, px); });
    QObject::connect(tw, &QTreeWidget::itemClicked, tw, [this](QTreeWidgetItem*, int) { user_click(); });
    // An item view receives its mouse events at the viewport, not at the tree itself.
    hook_input(tw->viewport());
    return tw;
}

void ListView::apply_all() {
    Control::apply_all();
    rebuild();
}

void ListView::rebuild() {
    auto* tw = qobject_cast<QTreeWidget*>(widget());
    if (!tw) return;
    const QSignalBlocker b(tw);
    // Setting the widths below would otherwise report back through user_resized() and round the
    // stored values: 1000 twips become 67 px, which would return as 1005.
    const QSignalBlocker bh(tw->header());
    tw->clear();
    QStringList labels;
    for (auto& c : columns_) labels << c->text_;
    tw->setColumnCount(std::max(1, ColumnCount()));
    tw->setHeaderLabels(labels);
    tw->setHeaderHidden(view_ != 3);
    for (int i = 0; i < ColumnCount(); ++i) tw->setColumnWidth(i, twips_to_px(columns_[static_cast<size_t>(i)]->width_));
    for (auto& it : items_) {
        auto* ti = new QTreeWidgetItem(tw);
        ti->setText(0, it->text_);
        for (int s = 0; s < it->sub_.size(); ++s) ti->setText(s + 1, it->sub_[s]);
    }
    tw->setSelectionBehavior(full_row_select_ ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void ListView::update_item(int index) {
    auto* tw = qobject_cast<QTreeWidget*>(widget());
    // Falls back to a full redraw when the row isn't in the tree, such as index 0 from an item
    // that was not found; without a widget rebuild() does nothing.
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
    // Taken before the move empties c. The reference stays valid as the vector grows, since only
    // the pointers move; ClearColumns() ends it.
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

ListView::ListItem& ListView::AddItem(const QString& text, int index, const QString& key) {
    if (index < 0 || index > ItemCount() + 1) out_of_bounds(this);
    auto it = std::make_unique<ListItem>();
    it->view_ = this;
    it->text_ = text;
    it->key_ = key;
    ListItem& ref = *it;
    // With 3 items, index 0 and index 4 both give position 3 (the end), and index 2 gives position
    // 1.
    const int pos = index == 0 ? ItemCount() : index - 1;
    items_.insert(items_.begin() + pos, std::move(it));
    auto* tw = qobject_cast<QTreeWidget*>(widget());
    // ItemCount() already includes the new item here. Appending adds one row and keeps the
    // selection; an insertion further up redraws all rows.
    if (tw && pos == ItemCount() - 1) {
        const QSignalBlocker b(tw);
        auto* ti = new QTreeWidgetItem(tw);
        ti->setText(0, text);
    } else {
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
        // takeTopLevelItem() hands the row to the caller, hence the delete. Later rows move up by
        // one in both the tree and items_, which keeps them matched.
        delete tw->takeTopLevelItem(index - 1);
    }
}

void ListView::ClearItems() {
    items_.clear();
    if (auto* tw = qobject_cast<QTreeWidget*>(widget())) {
        const QSignalBlocker b(tw);
        tw->clear();
    }
}

void ListView::setGridLines(bool b) { grid_lines_ = b; }
void ListView::setFullRowSelect(bool b) {
    full_row_select_ = b;
    rebuild();
}
void ListView::EnsureVisible(int index) {
    auto* tw = qobject_cast<QTreeWidget*>(widget());
    if (tw && index >= 1 && index <= tw->topLevelItemCount()) tw->scrollToItem(tw->topLevelItem(index - 1));
}

void ListView::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const ListView&>(proto);
    view_ = p.view_;
    grid_lines_ = p.grid_lines_;
    full_row_select_ = p.full_row_select_;
    columns_.clear();
    for (const auto& c : p.columns_) {
        auto n = std::make_unique<ColumnHeader>(*c);
        // The copied header still points at the prototype's list; without this its setters would
        // redraw that one. The prototype's rows are not copied.
        n->view_ = this;
        columns_.push_back(std::move(n));
    }
}

}  // namespace forms
