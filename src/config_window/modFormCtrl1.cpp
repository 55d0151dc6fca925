/*
 * Switches the configuration window's command controls as one group, and reads or sets a control's
 * position and size as one rectangle.
 */
#include "config_window/modFormCtrl1.h"

#include "config_window/frmConfig.h"
#include "config/program_records.h"

#include <algorithm>

namespace modFormCtrl1 {

void Enable_Module_Commands(vb::Boolean enabled) {
    frmConfig& f = frmConfig_();
    // Anything other than vb::False counts as on, which covers VB's True of -1.
    const bool on = enabled != vb::False;
    f.mnuSettings->setEnabled(!on);
    f.mnuUpDownload->setEnabled(on);
    f.mnuTools->setEnabled(on);
    f.cmdDownload->setEnabled(on);
    f.cmdUpload->setEnabled(on);
}

}  // namespace modFormCtrl1

namespace modFormCtrl1 {

Control_Rect Get_Control_Rect(const forms::Control& control) {
    return Control_Rect{static_cast<float>(control.Left()), static_cast<float>(control.Top()),
                        static_cast<float>(control.Width()), static_cast<float>(control.Height())};
}

void Set_Control_Rect(forms::Control& control, const Control_Rect& rect) {
    control.setLeft(rect.Left);
    control.setTop(rect.Top);
    // A negative size is raised to 0, so a Width of -5 is set as 0; Left and Top pass through
    // unchanged.
    control.setWidth(std::max(0.0f, rect.Width));
    control.setHeight(std::max(0.0f, rect.Height));
}

}  // namespace modFormCtrl1
