#pragma once
// The configuration window set up as start-up leaves it before the first language selection:
// design form, run-time controls, first layout and the handlers of the run-time controls.
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/frmRFShow.h"

#include <QCoreApplication>

inline frmConfig& Set_Up_Config_Window() {
    forms::release_instance<frmConfig>();
    Release_FormCtrl1();
    frmConfig& f = frmConfig_();
    f.Load();
    // The first start-up steps: the second manual interface entry and application mode button,
    // the idle temperature boxes.
    if (!f.mnuInterface.exists(1)) f.mnuInterface.Load(1);
    if (!f.cmdAPPUpload.exists(1)) f.cmdAPPUpload.Load(1);
    f.Arrange_Idle_Temperature_Controls();
    FormCtrl1().Screen_Height = [] { return 20000.0; };
    Program_State.Initialising = vb::True;
    FormCtrl1().Init_Application();
    RFPanel::Init_Application();
    FormCtrl1().Setup_Application();
    f.Bind_Runtime_Events();
    Program_State.Initialising = vb::False;
    return f;
}

inline void Tear_Down_Config_Window() {
    Release_FormCtrl1();
    if (forms::instance_exists<frmConfig>() && frmConfig_().is_loaded()) frmConfig_().Unload();
    forms::release_instance<frmConfig>();
    if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded()) frmRFShow_().Unload();
    forms::release_instance<frmRFShow>();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
