/*
 * Installs, by the edition current at that moment, the hook that sets the configuration window's
 * menus, so set_edition must come first.
 */
#include "editions/edition_variants.h"

#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"

namespace editions {

void Install_Edition_Variants() {
    clsFormCtrl1& ctrl = FormCtrl1();
    if (edition().RF_Display) {
        // Clears a hook left by an earlier install for another edition.
        ctrl.Edition_Config_Menus = nullptr;
        return;
    }
    // The form is looked up when the hook runs, not at installation.
    ctrl.Edition_Config_Menus = [](vb::Boolean visible) { Set_Menu_Visibility(frmConfig_(), visible); };
}

void Set_Menu_Visibility(frmConfig& f, vb::Boolean visible) {
    const bool v = visible != vb::False;
    for (forms::MenuItem* m : {&f.mnuFile.get(), &f.mnuTools.get(), &f.mnuProgramming.get(), &f.mnuLanguageSelect.get()})
        m->setVisible(v);
    f.mnuRFApplicaton->setVisible(false);
    f.mnuView->setVisible(edition().Charger_Preset);
    // Entry 1 may be absent, so it is tested before being indexed.
    if (f.mnuViewMode.exists(1)) f.mnuViewMode(1).setVisible(false);
    f.mnuShowFullVersion->setVisible(!v);
    for (int i : {2, 5}) {
        f.lblIdleTotalTime(i).setVisible(v);
        f.lblIdlTime(i).setVisible(v);
        f.cmdResetIdl(i).setVisible(v);
    }
}

}  // namespace editions
