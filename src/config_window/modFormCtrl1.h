#pragma once
// Control services of the configuration window used by the shell and the screens.
#include "config_window/clsFormCtrl1.h"
#include "platform/runtime/vb.h"

namespace forms {
class Control;
}

namespace modFormCtrl1 {

// The module commands of the configuration window: the port settings menu gets the opposite of
// `enabled`; the transfer and tools menus and the download and upload buttons get `enabled`.
// (The reading panel and the total-time reset button follow the readings: readings_view.h.)
void Enable_Module_Commands(vb::Boolean enabled);

// Left, Top, Width and Height of a control; set back in that order.
Control_Rect Get_Control_Rect(const forms::Control& control);
void Set_Control_Rect(forms::Control& control, const Control_Rect& rect);

}  // namespace modFormCtrl1
