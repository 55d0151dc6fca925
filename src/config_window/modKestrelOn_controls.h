#pragma once
// Controls created at run time on the configuration window.
#include <QString>

namespace forms {
class Control;
}

namespace modKestrelOn {

// Adds a control of VB class `type_name` ("VB.Label", "VB.Frame", "VB.Shape",
// "MSComctlLib.ProgCtrl.2"...) named `control_name` to the configuration window, inside
// `container` (one of its frames, or nullptr for the window itself). The control comes to the
// front of its container, hidden, with the default size and font of its kind (type names are
// compared exactly: only "VB.Combobox" keeps a combo box's own size). Any failure (a name in
// use, an unknown class) ends the routine quietly: new_control is then nullptr, or the control
// as far as it was prepared.
void Add_Form_Control(forms::Control*& new_control, const QString& type_name,
                      const QString& control_name, forms::Control* container);

}  // namespace modKestrelOn
