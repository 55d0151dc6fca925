#pragma once
// Menu items: controls of the form, created like other controls with the parent menu item as
// their container (nullptr = a top-level item in the form's menu bar).
//
//   - Caption "-" makes a separator; "&" marks the access key.
//   - Checked, Enabled, Visible are the item's own flags. A hidden top-level item with children
//     is a pop-up menu only (Form::PopupMenu).
//   - Click: for an item without children, when chosen; for an item with children (a menu
//     title), each time its menu opens.
//   - Menu arrays: load an element (CtlArray::Load / Form::Load) and it is inserted after the
//     array's last element in the same menu, with the properties of the lowest element.
#include "platform/forms/control.h"

class QAction;
class QMenu;

namespace forms {

class MenuItem : public Control {
public:
    explicit MenuItem(const Init& i);
    ~MenuItem() override;
    QString kind() const override { return "Menu"; }
    QString Caption() const override { return caption_; }
    void setCaption(const QString& s) override;
    bool Checked() const { return checked_; }
    void setChecked(bool b);
    void setVisible(bool v) override;
    void setEnabled(bool v) override;
    // Shown when the pointer rests on the item (also on a disabled menu bar title).
    void setToolTipText(const QString& t) override;
    // The parent item (nullptr for a top-level item).
    MenuItem* parent_item() const;
    // Child items in menu order.
    std::vector<MenuItem*> children() const;
    bool has_children() const;
    // Qt objects (created on demand).
    QAction* action() const { return action_; }
    QMenu* submenu();
    // Runs the item's Click handler (VB code calling the menu's Click procedure), whatever its
    // Enabled and Visible.
    void press();
    void copy_from(const Control& proto) override;
    void detach() override;

    // Geometry does not apply to menu items.
    void setLeft(double) override { no_property("Left"); }
    void setTop(double) override { no_property("Top"); }
    void setWidth(double) override { no_property("Width"); }
    void setHeight(double) override { no_property("Height"); }

protected:
    QWidget* create_widget(QWidget*) override { return nullptr; }
    void apply_all() override;

private:
    friend class Form;
    void place_action();
    void apply_action();
    QString caption_;
    bool checked_ = false;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* insert_after_ = nullptr;  // set by Form::Load for a loaded array element
};

}  // namespace forms
