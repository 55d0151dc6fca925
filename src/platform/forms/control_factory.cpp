// Controls made by VB class name: Controls.Add, the run-time factory of the configuration window,
// the copies of control-array elements, and the class name each kind of control reports.
#include "platform/forms/form_impl.h"

#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menu.h"
#include "platform/runtime/vb.h"

#include <QHash>
#include <map>

namespace forms {

namespace {

// Factory by VB class name (compared without case).
template <class T>
Control* make(const Control::Init& i) {
    return new T(i);
}

const std::map<QString, Maker>& factory() {
    static const std::map<QString, Maker> m = {
        {"vb.label", &make<Label>},
        {"vb.textbox", &make<TextBox>},
        {"vb.frame", &make<Frame>},
        {"vb.commandbutton", &make<CommandButton>},
        {"vb.checkbox", &make<CheckBox>},
        {"vb.optionbutton", &make<OptionButton>},
        {"vb.combobox", &make<ComboBox>},
        {"vb.listbox", &make<ListBox>},
        {"vb.shape", &make<Shape>},
        {"vb.line", &make<Line>},
        {"vb.picturebox", &make<PictureBox>},
        {"vb.timer", &make<Timer>},
        {"vb.menu", &make<MenuItem>},
        {"mscomctllib.progctrl.2", &make<ProgressBar>},
        {"mscomctllib.progctrl", &make<ProgressBar>},
        {"mscomctllib.sbarctrl.2", &make<StatusBar>},
        {"mscomctllib.statusbar.2", &make<StatusBar>},
        {"mscomctllib.tabstrip.2", &make<TabStrip>},
        {"mscomctllib.listviewctrl.2", &make<ListView>},
        {"mshierarchicalflexgridlib.mshflexgrid.6", &make<Grid>},
        {"msflexgridlib.msflexgrid.1", &make<Grid>},
        {"mscomdlg.commondialog.1", &make<CommonDialog>},
        {"mscomdlg.commondialog", &make<CommonDialog>},
        {"vb.vscrollbar", &make<ScrollBar>},
        {"vb.hscrollbar", &make<ScrollBar>},
        {"mscomctl2.flatscrollbar.2", &make<ScrollBar>},
        {"mscomctllib.toolbar.2", &make<Toolbar>},
    };
    return m;
}

}  // namespace

namespace detail {

Maker maker_of(const QString& type_name) {
    auto f = factory().find(type_name.toLower());
    return f == factory().end() ? nullptr : f->second;
}

// The class name a control created by kind gets.
QString class_name_of(const QString& kind) {
    static const QHash<QString, QString> m = {
        {"Label", "VB.Label"},
        {"TextBox", "VB.TextBox"},
        {"Frame", "VB.Frame"},
        {"CommandButton", "VB.CommandButton"},
        {"CheckBox", "VB.CheckBox"},
        {"OptionButton", "VB.OptionButton"},
        {"ComboBox", "VB.ComboBox"},
        {"ListBox", "VB.ListBox"},
        {"Shape", "VB.Shape"},
        {"Line", "VB.Line"},
        {"PictureBox", "VB.PictureBox"},
        {"Timer", "VB.Timer"},
        {"Menu", "VB.Menu"},
        {"ProgressBar", "MSComctlLib.ProgCtrl.2"},
        {"StatusBar", "MSComctlLib.SBarCtrl.2"},
        {"TabStrip", "MSComctlLib.TabStrip.2"},
        {"ListView", "MSComctlLib.ListViewCtrl.2"},
        {"Grid", "MSHierarchicalFlexGridLib.MSHFlexGrid.6"},
        {"CommonDialog", "MSComDlg.CommonDialog.1"},
        {"ScrollBar", "MSComCtl2.FlatScrollBar.2"},
        {"Toolbar", "MSComctlLib.Toolbar.2"},
    };
    return m.value(kind, "VB." + kind);
}

}  // namespace detail

Control& Form::Controls_Add(const QString& type_name, const QString& name, Control* container) {
    ensure_loaded();
    auto f = factory().find(type_name.toLower());
    if (f == factory().end())
        vb::raise(kErrInvalidClass, QStringLiteral("Invalid class string '%1'").arg(type_name), name_);
    Maker m = f->second;
    Control& c = create_control(type_name, name, container, -1, false, [m](const Control::Init& i) { return m(i); });
    c.setVisible(false);
    if (type_name.compare("VB.HScrollBar", Qt::CaseInsensitive) == 0) static_cast<ScrollBar&>(c).setOrientation(1);
    return c;
}

Control* Form::Add_Form_Control(const QString& type_name, const QString& name, Control* container) {
    Control* c = nullptr;
    try {
        c = &Controls_Add(type_name, name, container);
        c->ZOrder(0);
        c->setVisible(false);
        if (type_name == "VB.Line" || type_name == "MSComctlLib.ProgCtrl.2" || type_name == "VB.Combobox") return c;
        if (type_name == "VB.Shape") {
            auto* s = static_cast<Shape*>(c);
            s->setHeight(192);
            s->setWidth(192);
            s->setShape(3);
            s->setFillStyle(0);
            return c;
        }
        if (type_name == "VB.Label" || type_name == "VB.Checkbox") c->setHeight(220);
        else if (type_name == "VB.TextBox" || type_name == "VB.CommandButton") c->setHeight(252);
        else if (type_name == "VB.Frame") c->setHeight(1100);
        c->setFontBold(false);
        c->setFontItalic(false);
        c->setWidth(800);
    } catch (const vb::VbError&) {
        // The factory ends quietly; the control is as far as it got.
    }
    return c;
}

}  // namespace forms
