#include "platform/forms/design_table.h"

#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/vbconst.h"
#include "platform/runtime/vb.h"

namespace forms::design {

namespace {

Control* container_of(Form& form, const Design_Control& row) {
    if (!row.container) return nullptr;
    Control* c = form.find_control(QString::fromLatin1(row.container), row.container_index);
    if (!c) vb::raise(5, QStringLiteral("No container '%1' for '%2'").arg(row.container, row.name), form.Name());
    return c;
}

Control& create(Form& form, const Design_Control& row, Control* container) {
    const QString name = QString::fromLatin1(row.name);
    switch (row.kind) {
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
    }
    vb::raise(5, QStringLiteral("Unknown kind for '%1'").arg(name), form.Name());
}

}  // namespace

void Build_Group(Form& form, const Design_Group& group) {
    for (std::size_t i = 0; i < group.count; ++i) {
        const Design_Control& row = group.rows[i];
        Control& c = create(form, row, container_of(form, row));
        const QString text = row.text ? QString::fromUtf8(row.text) : QString();
        switch (row.kind) {
        case Menu:
            c.setCaption(text);
            if (row.flags & CHK) static_cast<forms::MenuItem&>(c).setChecked(true);
            break;
        case TextBox:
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
        case Combo:
        case Progress:
            break;
        default:
            if (row.text) c.setCaption(text);
            break;
        }
        if (row.kind != Menu) c.Move(row.left, row.top, row.width, row.height);
        if (group.plain_texts && (row.kind == Label || row.kind == TextBox || row.kind == Combo))
            c.setFontBold(false);
        if (row.flags & H) c.setVisible(false);
        if (row.flags & D) c.setEnabled(false);
    }
}

}  // namespace forms::design
