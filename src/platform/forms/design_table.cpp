/*
 * Turns tables of control rows into live controls on a form, either by typed construction while a
 * form is built or through the form's run-time factory by class name. Both paths walk the rows in
 * table order, resolve the container, create the control, apply text, position and look through
 * the same helper, and set visibility and enabled state last. A container is looked up on the form
 * when its child's row is reached, so it must already exist by then, for instance from an earlier
 * row.
 */
#include "platform/forms/design_table.h"

#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/vbconst.h"
#include "platform/runtime/vb.h"

namespace forms::design {

namespace {

// A null result means only that the row names no container. A name that isn't found raises error
// 5, so a misspelt or too late container is not mistaken for none.
Control* container_of(Form& form, const Design_Control& row) {
    if (!row.container) return nullptr;
    Control* c = form.find_control(QString::fromLatin1(row.container), row.container_index);
    if (!c) vb::raise(5, QStringLiteral("No container '%1' for '%2'").arg(row.container, row.name), form.Name());
    return c;
}

Control& create(Form& form, const Design_Control& row, Control* container) {
    const QString name = QString::fromLatin1(row.name);
    switch (row.kind) {
    // The bare case labels are Kind enumerators, which hide the control classes of the same name;
    // hence the forms:: prefix on the classes.
    case Label: return form.add<forms::Label>(name, container, row.index);
    case TextBox: return form.add<forms::TextBox>(name, container, row.index);
    case Frame: return form.add<forms::Frame>(name, container, row.index);
    case Button: return form.add<forms::CommandButton>(name, container, row.index);
    case CheckBox: return form.add<forms::CheckBox>(name, container, row.index);
    case Option: return form.add<forms::OptionButton>(name, container, row.index);
    case Combo: return form.add<forms::ComboBox>(name, container, row.index);
    case Lamp: return form.add<forms::Shape>(name, container, row.index);
    case Progress: return form.add<forms::ProgressBar>(name, container, row.index);
    case Menu: return form.add<forms::MenuItem>(name, container, row.index);
    case Picture: return form.add<forms::PictureBox>(name, container, row.index);
    case List: return form.add<forms::ListBox>(name, container, row.index);
    case VScroll:
    case HScroll: return form.add<forms::ScrollBar>(name, container, row.index);
    }
    vb::raise(5, QStringLiteral("Unknown kind for '%1'").arg(name), form.Name());
}

// The class the run-time factory makes for a kind (nullptr: none).
const char* class_name(Kind kind) {
    switch (kind) {
    case Label: return "VB.Label";
    case TextBox: return "VB.TextBox";
    case Frame: return "VB.Frame";
    case Button: return "VB.CommandButton";
    case CheckBox: return "VB.Checkbox";
    case Option: return "VB.OptionButton";
    case Combo: return "VB.Combobox";
    case Lamp: return "VB.Shape";
    case Progress: return "MSComctlLib.ProgCtrl.2";
    case Picture: return "VB.PictureBox";
    case List: return "VB.ListBox";
    case VScroll: return "VB.VScrollBar";
    case HScroll: return "VB.HScrollBar";
    // Menu items have no factory class; the null result makes Add_Group raise error 5 for such a
    // row.
    case Menu: break;
    }
    return nullptr;
}

// The row's look, past its kind's own.
void give_look(Control& c, const Design_Control& row) {
    // The bits are tested in sequence, so the later of two conflicting ones wins: RIGHT with
    // CENTRE ends as alignment 2, and BOLD with PLAIN ends not bold.
    const unsigned k = row.look;
    if (k & BORDER) c.setBorderStyle(1);
    if (k & BORDERLESS) c.setBorderStyle(0);
    if (k & FLAT) c.setAppearance(0);
    if (k & RIGHT) c.setAlignment(1);
    if (k & CENTRE) c.setAlignment(2);
    if (k & BOLD) c.setFontBold(true);
    if (k & PLAIN) c.setFontBold(false);
    // The cast makes WRAP a no-op on anything but a Label; SORTED likewise acts only on a ListBox.
    if (k & WRAP)
        if (auto* l = dynamic_cast<forms::Label*>(&c)) l->setWordWrap(true);
    if (k & SORTED)
        if (auto* l = dynamic_cast<forms::ListBox*>(&c)) l->setSorted(true);
    if (row.fore_color != No_Color) c.setForeColor(row.fore_color);
    if (row.back_color != No_Color) {
        // A lamp shows its colour through the fill, so this replaces the grey that give_row set
        // just before.
        if (row.kind == Lamp) static_cast<forms::Shape&>(c).setFillColor(row.back_color);
        else c.setBackColor(row.back_color);
    }
}

// Everything a row says but the control's visibility and state.
void give_row(Control& c, const Design_Control& row, bool plain_texts) {
    const QString text = row.text ? QString::fromUtf8(row.text) : QString();
    switch (row.kind) {
    case Menu:
        c.setCaption(text);
        if (row.flags & CHK) static_cast<forms::MenuItem&>(c).setChecked(true);
        break;
    case TextBox:
        // Runs even when the row has no text, which empties the box, whereas the default case
        // below keeps the control's own caption.
        c.setText(text);
        break;
    case Lamp: {
        auto& lamp = static_cast<forms::Shape&>(c);
        lamp.setShape(3);
        lamp.setFillStyle(0);
        lamp.setFillColor(RGB(192, 192, 192));
        lamp.setBackStyle(0);
        break;
    }
    case VScroll:
    case HScroll:
        static_cast<forms::ScrollBar&>(c).setOrientation(row.kind == HScroll ? 1 : 0);
        break;
    case Combo:
    case Progress:
    case List:
        break;
    default:
        if (row.text) c.setCaption(text);
        break;
    }
    if (row.kind != Menu) c.Move(row.left, row.top, row.width, row.height);
    // Must come before give_look, so that a row's BOLD overrides the group: a BOLD label in a
    // plain_texts group ends bold.
    if (plain_texts && (row.kind == Label || row.kind == TextBox || row.kind == Combo)) c.setFontBold(false);
    give_look(c, row);
}

}  // namespace

void Build_Group(Form& form, const Design_Group& group) {
    for (std::size_t i = 0; i < group.count; ++i) {
        const Design_Control& row = group.rows[i];
        Control& c = create(form, row, container_of(form, row));
        give_row(c, row, group.plain_texts);
        // Only hides or disables; without these flags the control keeps the state it was created
        // with.
        if (row.flags & H) c.setVisible(false);
        if (row.flags & D) c.setEnabled(false);
    }
}

void Add_Group(Form& form, const Design_Group& group) {
    for (std::size_t i = 0; i < group.count; ++i) {
        const Design_Control& row = group.rows[i];
        const char* cls = class_name(row.kind);
        if (!cls) vb::raise(5, QStringLiteral("'%1' cannot be added at run time").arg(row.name), form.Name());
        Control* c = form.Add_Form_Control(QString::fromLatin1(cls), QString::fromLatin1(row.name), container_of(form, row));
        if (!c) continue;
        give_row(*c, row, group.plain_texts);
        // Set both ways, unlike in Build_Group, because VB leaves a control added at run time
        // hidden until it is shown.
        c->setVisible(!(row.flags & H));
        if (row.flags & D) c->setEnabled(false);
    }
}

}  // namespace forms::design
