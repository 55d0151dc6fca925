/*
 * Applies one visibility flag to the menus and the idle-time rows, then settles the entries that
 * do not follow it: some stay hidden, one depends on the edition, and one takes the opposite
 * value.
 */
#include "config_window/edition_menus.h"

#include "config_window/frmConfig.h"
#include "editions/edition.h"

namespace edition_menus {

void Set_Menu_Visibility(frmConfig& f, vb::Boolean visible) {
    const bool v = visible != vb::False;
    for (forms::MenuItem* m : {&f.mnuFile.get(), &f.mnuTools.get(), &f.mnuProgramming.get(), &f.mnuLanguageSelect.get()})
        m->setVisible(v);
    f.mnuRFApplicaton->setVisible(false);
    f.mnuView->setVisible(edition().Charger_Preset);
    // Entry 1 is loaded at run time, so it may not exist yet.
    if (f.mnuViewMode.exists(1)) f.mnuViewMode(1).setVisible(false);
    f.mnuShowFullVersion->setVisible(!v);
    // Their charger screen leaves it with "Affichage complet".
    f.mnuChargerPartnerAccess->setVisible(false);
    for (int i : {2, 5}) {
        f.lblIdleTotalTime(i).setVisible(v);
        f.lblIdlTime(i).setVisible(v);
        f.cmdResetIdl(i).setVisible(v);
    }
}

}  // namespace edition_menus
