/*
 * Keeps the entries of combo and list boxes in plain vectors and mirrors them into a Qt widget
 * when one exists. The shared base changes its own data first, then calls the qt_ hooks and
 * apply_list_index, which each control implements for its widget; entries added before the widget
 * exists are filled in by create_widget. User choices come back through Qt signals, which store
 * the new index and then raise Click. While syncing_ is above zero, such signals are taken as
 * echoes of the program's own update and ignored; it is a counter, so updates may nest. Entries
 * and their item data must stay parallel, index for index.
 */
#include "platform/forms/lists.h"

#include "platform/collate.h"
#include "platform/forms/control_support.h"
#include "platform/runtime/vb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <utility>

namespace forms {

using namespace detail;

// =============================================================================================
// ListControl
// =============================================================================================

namespace {
// Sorted lists order their entries as the user's language does, without regard to case.
int collate(const QString& a, const QString& b) { return collate::Compare(a, b); }
}  // namespace

ListControl::ListControl(const Init& i) : Control(i) {
    back_color_ = vbWindowBackground;
    fore_color_ = vbWindowText;
}

// Accepts -1 up to the present count: with three entries, index 3 appends and index 4 raises the
// error. An explicit index is used as given, also in a sorted list; only -1 looks for the sorted
// place. No Click is raised, even when ListIndex shifts.
void ListControl::AddItem(const QString& item, int index) {
    const int n = ListCount();
    if (index > n || index < -1) vb::raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument (AddItem)"), Name());
    int pos = index;
    if (pos < 0) {
        pos = n;
        if (sorted_) {
            // The search needs the entries to be in collation order already. It finds the first
            // entry greater than the new one, so an equal entry goes after those present: adding
            // "fig" to apple, fig, pear gives position 2.
            auto it = std::upper_bound(items_.begin(), items_.end(), item,
                                       [](const QString& a, const QString& b) { return collate(a, b) < 0; });
            pos = static_cast<int>(it - items_.begin());
        }
    }
    items_.insert(items_.begin() + pos, item);
    item_data_.insert(item_data_.begin() + pos, 0);
    // The selection follows its entry, not its number: with ListIndex 2, an insert at 2 or before
    // makes it 3, and an insert at 3 leaves it. With no selection, -1 is below every position and
    // stays.
    if (list_index_ >= pos) ++list_index_;
    new_index_ = pos;
    ++syncing_;
    qt_insert(pos, item);
    // Needed after each insert because Qt may choose a current entry itself, as a combo box does
    // when it receives its first one; this puts the widget back to list_index_.
    apply_list_index();
    --syncing_;
}

// Removing the selected entry leaves no selection, and removing an earlier one moves ListIndex
// down by one: with ListIndex 3, removing entry 1 gives 2. Neither case raises Click.
void ListControl::RemoveItem(int index) {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument (RemoveItem)"), Name());
    items_.erase(items_.begin() + index);
    item_data_.erase(item_data_.begin() + index);
    if (list_index_ == index)
        list_index_ = -1;
    else if (list_index_ > index)
        --list_index_;
    ++syncing_;
    qt_remove(index);
    apply_list_index();
    --syncing_;
}

void ListControl::Clear() {
    items_.clear();
    item_data_.clear();
    list_index_ = -1;
    new_index_ = -1;
    ++syncing_;
    qt_clear();
    apply_list_index();
    --syncing_;
}

QString ListControl::List(int index) const {
    if (index < -1) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (List)"), Name());
    // Text() is virtual, so for an editable combo this gives the contents of its edit field, which
    // need not be an entry of the list.
    if (index == -1) return Text();
    if (index >= ListCount()) return QString();
    return items_[static_cast<size_t>(index)];
}

void ListControl::setList(int index, const QString& text) {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (List)"), Name());
    items_[static_cast<size_t>(index)] = text;
    ++syncing_;
    qt_set(index, text);
    --syncing_;
}

long ListControl::ItemData(int index) const {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (ItemData)"), Name());
    return item_data_[static_cast<size_t>(index)];
}

void ListControl::setItemData(int index, long data) {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (ItemData)"), Name());
    item_data_[static_cast<size_t>(index)] = data;
}

void ListControl::setListIndex(int index) {
    if (index < -1 || index >= ListCount()) invalid_value(this, "ListIndex");
    // Setting the present index raises no Click, but still pushes it to the widget in case that
    // shows something else.
    if (index == list_index_) {
        ++syncing_;
        apply_list_index();
        --syncing_;
        return;
    }
    list_index_ = index;
    ++syncing_;
    apply_list_index();
    --syncing_;
    // Raised last, when the index and the widget agree and the guard is released, so a handler
    // reads the new ListIndex and may change the list itself.
    Click.raise(Index());
}

// The widget already shows the choice, so only the stored index is updated. Choosing the current
// entry again raises nothing.
void ListControl::user_selected(int index) {
    if (syncing_) return;
    if (index < -1 || index >= ListCount() || index == list_index_) return;
    list_index_ = index;
    Click.raise(Index());
}

// Switching sorting off keeps the present order; later additions then go to the end. Switching it
// on sorts positions instead of texts, so that item data and ListIndex can move along with their
// entries. For pear, apple, fig the order becomes 1, 2, 0, and a ListIndex of 0 (pear) becomes 2.
// No Click is raised, since the same entry stays selected.
void ListControl::setSorted(bool b) {
    sorted_ = b;
    if (!b) return;
    // Re-sort the present entries (stable, by the user's collation, without case).
    std::vector<size_t> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t c) { return collate(items_[a], items_[c]) < 0; });
    std::vector<QString> it;
    std::vector<long> data;
    int li = -1;
    for (size_t k = 0; k < order.size(); ++k) {
        it.push_back(items_[order[k]]);
        data.push_back(item_data_[order[k]]);
        if (static_cast<int>(order[k]) == list_index_) li = static_cast<int>(k);
    }
    items_ = std::move(it);
    item_data_ = std::move(data);
    list_index_ = li;
    rebuild_items();
}

// Refills the widget from items_. list_index_ must already be valid for the new order, because it
// is applied at the end.
void ListControl::rebuild_items() {
    ++syncing_;
    qt_clear();
    for (size_t i = 0; i < items_.size(); ++i) qt_insert(static_cast<int>(i), items_[i]);
    apply_list_index();
    --syncing_;
}

QString ListControl::Text() const {
    if (list_index_ < 0 || list_index_ >= ListCount()) return QString();
    return items_[static_cast<size_t>(list_index_)];
}

void ListControl::apply_all() {
    Control::apply_all();
    ++syncing_;
    apply_list_index();
    --syncing_;
}

// The prototype must be a ListControl, as the cast is unchecked. This level takes over the sort
// flag, not the entries or the selection.
void ListControl::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const ListControl&>(proto);
    sorted_ = p.sorted_;
}

// =============================================================================================
// ComboBox
// =============================================================================================

ComboBox::ComboBox(const Init& i) : ListControl(i) { width_ = 1215; }

QWidget* ComboBox::create_widget(QWidget* parent) {
    auto* cb = new QComboBox(parent);
    cb->setEditable(style_ == 0);
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->setMaxVisibleItems(8);
    // activated: the user chose an entry (also the same one again: ignored unless it changes).
    QObject::connect(cb, &QComboBox::activated, cb, [this](int i) { user_selected(i); });
    hook_edit(cb);
    for (size_t k = 0; k < items_.size(); ++k) cb->addItem(items_[k]);
    return cb;
}

// A combo that is not editable has no line edit, so there is nothing to hook. textEdited fires for
// the user's typing but not for text set by the program, which is why setText raises Change
// itself.
void ComboBox::hook_edit(QComboBox* cb) {
    if (!cb->lineEdit()) return;
    hook_input(cb->lineEdit());
    QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb, [this](const QString&) { Change.raise(Index()); });
}

void ComboBox::qt_insert(int pos, const QString& text) {
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        cb->insertItem(pos, text);
    }
}
void ComboBox::qt_remove(int pos) {
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        cb->removeItem(pos);
    }
}
void ComboBox::qt_clear() {
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        // Clearing a QComboBox also empties its edit field; the typed text is saved and put back,
        // so that it outlives the list.
        const QString keep = cb->isEditable() ? cb->currentText() : QString();
        cb->clear();
        if (cb->isEditable()) cb->setEditText(keep);
    }
}
void ComboBox::qt_set(int pos, const QString& text) {
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        cb->setItemText(pos, text);
    }
}
void ComboBox::apply_list_index() {
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        // Setting index -1 would blank the edit field, so the text is read first and restored when
        // nothing is selected. With a valid index the field takes that entry's text instead.
        const QString edit = cb->isEditable() ? cb->currentText() : QString();
        cb->setCurrentIndex(list_index_);
        if (cb->isEditable() && list_index_ < 0) cb->setEditText(edit);
    }
}

void ComboBox::setStyle(int s) {
    if (s != 0 && s != 1 && s != 2) invalid_value(this, "Style");
    style_ = s;
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        const bool was_editable = cb->isEditable();
        cb->setEditable(s != 2);
        // Hook the edit field only when this call created it: hooking it twice would raise
        // every key and Change event twice.
        if (!was_editable) hook_edit(cb);
        apply_all();
    }
}

// An editable combo answers from its edit field, which may hold text that matches no entry.
// Without a widget, the selected entry's text is returned.
QString ComboBox::Text() const {
    if (style_ != 2) {
        if (auto* cb = qobject_cast<QComboBox*>(widget())) return cb->currentText();
    }
    return ListControl::Text();
}

// In a drop-down list the match is exact, including case, and the first of several equal entries
// wins; it goes through setListIndex, so it raises Click and not Change.
void ComboBox::setText(const QString& s) {
    if (style_ == 2) {
        for (int i = 0; i < ListCount(); ++i) {
            if (items_[static_cast<size_t>(i)] == s) {
                setListIndex(i);
                return;
            }
        }
        vb::raise(kErrReadOnly, QStringLiteral("'Text' property is read-only"), Name());
    }
    auto* cb = qobject_cast<QComboBox*>(widget());
    if (!cb || cb->currentText() == s) return;
    {
        const QSignalBlocker b(cb);
        cb->setEditText(s);
    }
    Change.raise(Index());
}

// Measured in pixels from the widget's size hint and converted to twips; 315 stands in until there
// is a widget.
double ComboBox::Height() const {
    if (widget()) return px_to_twips(widget()->sizeHint().height());
    return 315;
}

void ComboBox::copy_from(const Control& proto) {
    ListControl::copy_from(proto);
    style_ = static_cast<const ComboBox&>(proto).style_;
}

// =============================================================================================
// ListBox
// =============================================================================================

namespace {
// VB's MultiSelect: 0 single, 1 simple (each click toggles), 2 extended (Shift and Ctrl).
QAbstractItemView::SelectionMode selection_mode(int multi_select) {
    return multi_select == 0   ? QAbstractItemView::SingleSelection
           : multi_select == 1 ? QAbstractItemView::MultiSelection
                               : QAbstractItemView::ExtendedSelection;
}
}  // namespace

// Carries a selection made in the widget back into the ListBox, the opposite direction to
// apply_list_index. The flags are updated before any event, so a Click handler already sees the
// new Selected and SelCount.
struct ListBoxAccess {
    static void selection_changed(ListBox* l) {
        auto* lw = qobject_cast<QListWidget*>(l->widget());
        if (!lw || l->syncing_) return;
        for (int i = 0; i < lw->count() && i < l->ListCount(); ++i)
            l->selected_[static_cast<size_t>(i)] = lw->item(i)->isSelected();
        if (l->multi_select_ == 0) {
            const int row = lw->currentRow();
            // Qt's current row can exist without being selected, so the row counts only if it is;
            // otherwise ListIndex becomes -1.
            const bool sel = row >= 0 && lw->item(row)->isSelected();
            l->user_selected(sel ? row : -1);
        } else {
            // Multi-selection lists raise Click on every selection change.
            l->list_index_ = lw->currentRow();
            l->Click.raise(l->Index());
        }
    }
};

ListBox::ListBox(const Init& i) : ListControl(i) {
    width_ = 1215;
    height_ = 1035;
}

QWidget* ListBox::create_widget(QWidget* parent) {
    auto* lw = new QListWidget(parent);
    lw->setUniformItemSizes(true);
    lw->setSelectionMode(selection_mode(multi_select_));
    for (size_t k = 0; k < items_.size(); ++k) lw->addItem(items_[k]);
    // Qt delivers an item view's mouse events to its viewport, not to the view itself.
    hook_input(lw->viewport());
    QObject::connect(lw, &QListWidget::itemSelectionChanged, lw, [this] { ListBoxAccess::selection_changed(this); });
    return lw;
}

void ListBox::qt_insert(int pos, const QString& text) {
    // The flags are kept even without a widget. The position is limited to their present length:
    // with two flags, an insert at 5 is placed at 2.
    selected_.insert(selected_.begin() + std::min<size_t>(static_cast<size_t>(pos), selected_.size()), false);
    if (auto* lw = qobject_cast<QListWidget*>(widget())) {
        const QSignalBlocker b(lw);
        lw->insertItem(pos, text);
    }
}
void ListBox::qt_remove(int pos) {
    if (static_cast<size_t>(pos) < selected_.size()) selected_.erase(selected_.begin() + pos);
    if (auto* lw = qobject_cast<QListWidget*>(widget())) {
        const QSignalBlocker b(lw);
        // takeItem hands ownership of the item to the caller, so it must be deleted here.
        delete lw->takeItem(pos);
    }
}
void ListBox::qt_clear() {
    selected_.clear();
    if (auto* lw = qobject_cast<QListWidget*>(widget())) {
        const QSignalBlocker b(lw);
        lw->clear();
    }
}
void ListBox::qt_set(int pos, const QString& text) {
    if (auto* lw = qobject_cast<QListWidget*>(widget())) {
        const QSignalBlocker b(lw);
        if (auto* it = lw->item(pos)) it->setText(text);
    }
}
// Brings the flags to the length of items_ and then makes the widget match. In single selection
// the flags are derived from list_index_, so at most one is set; in the multiple modes they are
// independent of it. The signal blocker keeps selection_changed from running on these updates.
void ListBox::apply_list_index() {
    if (selected_.size() != items_.size()) selected_.resize(items_.size(), false);
    if (multi_select_ == 0) std::fill(selected_.begin(), selected_.end(), false);
    if (multi_select_ == 0 && list_index_ >= 0) selected_[static_cast<size_t>(list_index_)] = true;
    auto* lw = qobject_cast<QListWidget*>(widget());
    if (!lw) return;
    const QSignalBlocker b(lw);
    if (multi_select_ == 0) {
        lw->clearSelection();
        if (list_index_ >= 0) {
            lw->setCurrentRow(list_index_, QItemSelectionModel::ClearAndSelect);
        } else {
            lw->setCurrentRow(-1, QItemSelectionModel::Clear);
        }
    } else {
        for (int i = 0; i < lw->count(); ++i) lw->item(i)->setSelected(selected_[static_cast<size_t>(i)]);
        // NoUpdate moves the current row without touching the selection; a plain setCurrentRow
        // could undo the flags just applied.
        if (list_index_ >= 0) lw->setCurrentRow(list_index_, QItemSelectionModel::NoUpdate);
    }
    lw->viewport()->update();
}

void ListBox::setMultiSelect(int m) {
    if (m < 0 || m > 2) invalid_value(this, "MultiSelect");
    multi_select_ = m;
    if (auto* lw = qobject_cast<QListWidget*>(widget())) lw->setSelectionMode(selection_mode(m));
}

bool ListBox::Selected(int index) const {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (Selected)"), Name());
    if (static_cast<size_t>(index) >= selected_.size()) return false;
    return selected_[static_cast<size_t>(index)];
}

// In single selection, deselecting an entry other than the current one does nothing. In the
// multiple modes an unchanged flag returns early without Click, while a real change makes the
// entry the current one, even when it is being deselected.
void ListBox::setSelected(int index, bool b) {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (Selected)"), Name());
    if (multi_select_ == 0) {
        // Single selection: selecting an entry is setting ListIndex.
        if (b)
            setListIndex(index);
        else if (list_index_ == index)
            setListIndex(-1);
        return;
    }
    if (selected_.size() != items_.size()) selected_.resize(items_.size(), false);
    if (selected_[static_cast<size_t>(index)] == b) return;
    selected_[static_cast<size_t>(index)] = b;
    list_index_ = index;
    ++syncing_;
    apply_list_index();
    --syncing_;
    Click.raise(Index());
}

int ListBox::SelCount() const {
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

int ListBox::TopIndex() const {
    auto* lw = qobject_cast<QListWidget*>(widget());
    if (!lw) return 0;
    // Probes a point just inside the viewport's top left corner for the first visible row; an
    // empty list gives an invalid index and so 0.
    const QModelIndex i = lw->indexAt(QPoint(2, 2));
    return i.isValid() ? i.row() : 0;
}

void ListBox::setTopIndex(int index) {
    if (auto* lw = qobject_cast<QListWidget*>(widget())) {
        // item() returns null for an index out of range, so such a value is ignored without an
        // error.
        if (auto* it = lw->item(index)) lw->scrollToItem(it, QAbstractItemView::PositionAtTop);
    }
}

void ListBox::copy_from(const Control& proto) {
    ListControl::copy_from(proto);
    multi_select_ = static_cast<const ListBox&>(proto).multi_select_;
}

}  // namespace forms
