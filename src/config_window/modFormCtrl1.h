#pragma once
// Control services of the configuration window used by the shell.
#include "platform/runtime/vb.h"

namespace modFormCtrl1 {

// The module commands of the configuration window: the port settings menu gets the opposite of
// `enabled`; the transfer and tools menus, the download, upload and total-time reset buttons
// and the reading panel get `enabled`.
void Enable_Module_Commands(vb::Boolean enabled);

}  // namespace modFormCtrl1
