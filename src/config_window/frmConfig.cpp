// The configuration window's constructor and its shared routines. Its handlers and page logic
// live in the other frmConfig_*.cpp files of this folder.
#include "config_window/frmConfig.h"

#include "config/program_records.h"
#include "config/modValdrinConfig.h"
#include "config/modKestrelOn_units.h"
#include "link/modCommunication.h"
#include "platform/paths.h"
#include "shell/modShell.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QWidget>

frmConfig::frmConfig() : forms::Form("frmConfig"), App_Mode_Transfer(Receive_State.App_Mode_Transfer) {
    Port_Check_Settings_Path = QDir(paths::app_folder()).filePath("LinkProbe.ini");
    Port_Check_Tool_Path = modShell::Sibling_Tool_Path(QStringLiteral("LinkProbe1"));
}

frmConfig::~frmConfig() = default;

// ---- Routines -----------------------------------------------------------------------------

void frmConfig::Check_Unit_System_Menu(vb::Integer us) {
    const bool us_units = us != vb::False;
    if (mnuUnitSystem.exists(0)) mnuUnitSystem(0).setChecked(!us_units);
    if (mnuUnitSystem.exists(1)) mnuUnitSystem(1).setChecked(us_units);
    modKestrelOn::Set_Unit_Limits(us_units ? 1 : 0);
    // The partner default temperatures follow the unit system (start-up and the unit menu).
    Valdrin_Default_Temperatures = modValdrinConfig::Get_Default_Temperatures();
}

vb::Boolean frmConfig::Config_Changed() {
    // The tabs show Current_Config's configuration record until they are edited.
    return vb::B(!(Current_Config.Config == Loaded_Config.Config));
}

void frmConfig::Empty_Activate_Step() {}

void frmConfig::Set_Full_View_Menu_Caption() {
    mnuViewMode(0).setCaption(LanguageProcess().FullViewString);
}

bool frmConfig::Tab_Strip_Screen_Rect(QRect& rect_px) {
    if (!is_loaded()) return false;
    QWidget* w = tabConfig->widget();
    if (!w) return false;
    const QRect r = tabConfig->pixel_rect();
    QWidget* host = w->parentWidget();
    const QPoint top_left = host ? host->mapToGlobal(r.topLeft()) : r.topLeft();
    rect_px = QRect(top_left, r.size());
    return true;
}
