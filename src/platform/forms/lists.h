#pragma once
// The list controls: ComboBox and ListBox over their shared ListControl.
#include "platform/forms/control.h"

#include <vector>

class QComboBox;

namespace forms {

// ---- List controls --------------------------------------------------------------------------
// Shared by ComboBox and ListBox: the item list, ItemData, ListIndex (-1 = none).
class ListControl : public Control {
public:
    void AddItem(const QString& item, int index = -1);  // index -1: end (or sorted place)
    void RemoveItem(int index);                         // error 5 when out of range
    void Clear();
    int ListCount() const { return static_cast<int>(items_.size()); }
    QString List(int index) const;  // "" for an index past the end (VB), error 381 when < -1
    void setList(int index, const QString& text);
    long ItemData(int index) const;
    void setItemData(int index, long data);
    int ListIndex() const { return list_index_; }
    // Raises Click when the index changes; -1 clears the selection; out of range -> error 380.
    void setListIndex(int index);
    int NewIndex() const { return new_index_; }  // index of the last added item
    bool Sorted() const { return sorted_; }
    // Case-insensitive ordering, as VB's Sorted lists.
    void setSorted(bool b);
    QString Text() const override;  // the selected entry's text ("" when none)
    void copy_from(const Control& proto) override;

protected:
    explicit ListControl(const Init& i);
    void apply_all() override;
    // The Qt side of the list (called with signals blocked by the callers' syncing_ guard).
    virtual void qt_insert(int pos, const QString& text) = 0;
    virtual void qt_remove(int pos) = 0;
    virtual void qt_clear() = 0;
    virtual void qt_set(int pos, const QString& text) = 0;
    virtual void apply_list_index() = 0;
    void rebuild_items();
    // A user choice of entry `index` (from Qt); raises Click when it changes ListIndex.
    void user_selected(int index);
    std::vector<QString> items_;
    std::vector<long> item_data_;
    int list_index_ = -1;
    int new_index_ = -1;
    bool sorted_ = false;
    int syncing_ = 0;
};

class ComboBox : public ListControl {
public:
    explicit ComboBox(const Init& i);
    QString kind() const override { return "ComboBox"; }
    // 0 drop-down combo (editable), 2 drop-down list. Design lists and run-time combos are both
    // created as drop-down lists (style 2) here.
    int Style() const { return style_; }
    void setStyle(int s);
    QString Text() const override;
    // Style 0: sets the edit text (raises Change when it differs); style 2: selects the entry
    // with that text (error 383 when none).
    void setText(const QString& s) override;
    // The height is fixed by the font: reads return it, sets are ignored.
    double Height() const override;
    void setHeight(double) override {}
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void qt_insert(int pos, const QString& text) override;
    void qt_remove(int pos) override;
    void qt_clear() override;
    void qt_set(int pos, const QString& text) override;
    void apply_list_index() override;

private:
    // Hooks the edit field of an editable combo (user input, Change on typing).
    void hook_edit(QComboBox* cb);
    int style_ = 2;
};

class ListBox : public ListControl {
public:
    explicit ListBox(const Init& i);
    QString kind() const override { return "ListBox"; }
    // 0 single, 1 simple, 2 extended multiple selection.
    int MultiSelect() const { return multi_select_; }
    void setMultiSelect(int m);
    bool Selected(int index) const;
    void setSelected(int index, bool b);
    int SelCount() const;
    int TopIndex() const;
    void setTopIndex(int index);
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void qt_insert(int pos, const QString& text) override;
    void qt_remove(int pos) override;
    void qt_clear() override;
    void qt_set(int pos, const QString& text) override;
    void apply_list_index() override;

private:
    friend struct ListBoxAccess;
    int multi_select_ = 0;
    std::vector<bool> selected_;
};

}  // namespace forms
