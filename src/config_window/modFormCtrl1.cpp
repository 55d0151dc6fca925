#include "config_window/modFormCtrl1.h"

#include "config_window/frmConfig.h"

namespace modFormCtrl1 {

void Enable_Module_Commands(vb::Boolean enabled) {
    frmConfig& f = frmConfig_();
    const bool on = enabled != vb::False;
    f.mnuSettings->setEnabled(!on);
    f.mnuUpDownload->setEnabled(on);
    f.mnuTools->setEnabled(on);
    f.cmdDownload->setEnabled(on);
    f.cmdUpload->setEnabled(on);
    f.cmdReset->setEnabled(on);
    f.fraAllReading->setEnabled(on);
}

}  // namespace modFormCtrl1
