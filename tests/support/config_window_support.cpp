#include "support/config_window_support.h"

#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_lifecycle.h"
#include "rf/display/frmRFShow.h"
#include "texts/clsLanguageProcess.h"

#include <QCoreApplication>

frmConfig& Startup_Window(const Startup_Window_Options& options) {
    const vb::Boolean connected = Program_State.Connected;
    if (options.built_disconnected) Program_State.Connected = vb::False;
    Program_State.Initialising = vb::True;
    const double height = options.screen_height;
    FormCtrl1().Screen_Height = [height] { return height; };
    frmConfig& f = frmConfig_();
    f.Load();
    // The second terminal menu entry and application button, as the start-up adds them.
    if (!f.mnuInterface.exists(1)) f.mnuInterface.Load(1);
    if (!f.cmdAPPUpload.exists(1)) f.cmdAPPUpload.Load(1);
    Build_Config_Window(options.standard_screen);
    if (options.language) {
        Program_Settings.Current_Language = static_cast<uint8_t>(*options.language);
        LanguageProcess().Select_Language(static_cast<vb::Byte>(*options.language));
        f.Check_Unit_System_Menu(Program_Settings.Unit_System);
    }
    if (options.shown) {
        {
            Show_Guard quiet(CollectProcess());
            f.cboDevice->setListIndex(0);
        }
        CollectProcess().Show_Configuration(*options.shown);
        f.Set_Full_View_Menu_Caption();
    }
    Program_State.Initialising = vb::False;
    if (options.built_disconnected) Program_State.Connected = connected;
    return f;
}

void Release_Startup_Window() {
    Release_CollectProcess();
    Release_cFormProcess();
    Release_FormCtrl1();
    if (forms::instance_exists<frmConfig>() && frmConfig_().is_loaded()) frmConfig_().Unload();
    forms::release_instance<frmConfig>();
    if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded()) frmRFShow_().Unload();
    forms::release_instance<frmRFShow>();
}

void Flush_Released_Widgets() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
