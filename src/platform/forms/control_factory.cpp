// The table of control kinds by VB class name (the makers Controls.Add and the copies of
// control-array elements use), and the class name each kind of control reports.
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
    // The object is created on the heap and handed back as a bare pointer, so whoever calls the
    // maker takes over its ownership.
    return new T(i);
}

// Keys must be written in lower case, because maker_of() lowers the name before the lookup; a key
// with a capital letter would never be found. Several names may lead to one kind, as
// "vb.vscrollbar" and "vb.hscrollbar" both make a ScrollBar.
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

// Gives nullptr for a name that is not in the table, so the caller has to test the result before
// calling it. "MSComctlLib.ProgCtrl.2" is looked up as "mscomctllib.progctrl.2" and gives the
// ProgressBar maker.
Maker maker_of(const QString& type_name) {
    auto f = factory().find(type_name.toLower());
    return f == factory().end() ? nullptr : f->second;
}

// The class name a control created by kind gets.
QString class_name_of(const QString& kind) {
    // This lookup, unlike the factory's, depends on case. Each class name listed here is, once
    // lowered, also a key of factory(), so the name a control reports can be used to make another
    // of its kind; keep the two tables in step when a kind is added.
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
    // A kind that is not listed gets "VB." in front of it, so "Image" would give "VB.Image",
    // whether or not factory() has a maker for that name.
    return m.value(kind, "VB." + kind);
}

}  // namespace detail

}  // namespace forms
