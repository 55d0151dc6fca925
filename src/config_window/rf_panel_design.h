#pragma once
// The RF panel's controls as rows (rf_panel_design.cpp).
#include <QStringList>

namespace forms {
class Form;
}

namespace RFPanel {

// Adds the panel's controls to `form` as run-time controls, in the rows' order.
void Add_Panel_Controls(forms::Form& form);
// The names of the panel's controls, in the rows' order.
QStringList Panel_Control_Names();

}  // namespace RFPanel
