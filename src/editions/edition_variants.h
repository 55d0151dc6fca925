#pragma once
// The routines that the quick and standard editions build differently from the RF edition and
// that are not decided by a value of the Edition record where they are used: installed once by
// the start-up, before the configuration window builds its screens.
#include "platform/runtime/vb.h"

class frmConfig;

namespace editions {

// Hands the edition's variants to the objects that call them (the menu visibility of the
// configuration window's screens). Does nothing in the RF edition.
void Install_Edition_Variants();

// The menus of the configuration window without the RF display: File, Tools, Programming,
// Language and the idle-time rows 2 and 5 follow `visible`; the RF menu and the second View
// entry are hidden; the View menu is shown in the quick edition only (its compact/full toggle);
// the full-version entry shows on the partner screens (visible false) only.
void Set_Menu_Visibility(frmConfig& form, vb::Boolean visible);

}  // namespace editions
