// The RF edition's own windows: the RF display with its menus, the search box and the
// notification menu, the RF address window, the vehicle administration, and the access code
// panel that leads to the configuration window.
#include "sweep/sweep_rows.h"

#include "rf/clsRFShow.h"
#include "rf/frmRFShow.h"

#include <gtest/gtest.h>

namespace sweep {

void rf_side_window_rows(Table& t) {
    t.add("frmConfig", "mnuRFApplicaton").on(RF).does("the RF address window").shows("frmAddressProg");
    t.add("frmAddressProg", "cmdRead").on(RF)
        .does("reads the module's RF settings into the window")
        .sends({"RFEN?", "RFLA?", "RFNP?", "RFPA?", "RFAD?0"})
        .holds([] { return control<forms::TextBox>("frmAddressProg", "txtPANID").Text() == "4660"; });
    t.add("frmAddressProg", "cmdWrite").on(RF)
        .does("writes the window's RF settings to the module")
        .sends({"RFEN1", "RFLA", "RFNP1", "RFPA4660", "RFAD"});
    t.add("frmAddressProg", "cmdCancel").on(RF).does("closes the window").hides_window("frmAddressProg");
    for (const char* c : {"cmdRead", "cmdWrite", "cmdCancel"})
        t.add("frmAddressProg", c).on(NO_RF).hidden("the RF address window has no menu entry without the RF display");
}

void rf_display_rows(Table& t) {
    (void)t;
}

}  // namespace sweep
