#pragma once
// The configuration window's menus in the editions without the RF display (quick and
// standard): their own rule for the standard screen and the partner screens.
#include "platform/runtime/vb.h"

class frmConfig;

namespace edition_menus {

// The menus of the configuration window without the RF display: File, Tools, Programming,
// Language and the idle-time rows 2 and 5 follow `visible`; the RF menu and the second View
// entry are hidden; the View menu is shown in the quick edition only (its compact/full toggle);
// the full-version entry shows on the partner screens (visible false) only.
void Set_Menu_Visibility(frmConfig& form, vb::Boolean visible);

}  // namespace edition_menus
