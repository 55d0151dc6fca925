/*
 * Passes the creation of a run-time control to the configuration window and overwrites the
 * caller's pointer with the result.
 */
#include "config_window/modKestrelOn_controls.h"

#include "config_window/frmConfig.h"

namespace modKestrelOn {

void Add_Form_Control(forms::Control*& new_control, const QString& type_name,
                      const QString& control_name, forms::Control* container) {
    new_control = frmConfig_().Add_Form_Control(type_name, control_name, container);
}

}  // namespace modKestrelOn
