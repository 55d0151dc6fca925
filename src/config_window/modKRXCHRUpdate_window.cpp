/*
 * Greys a fixed list of the configuration window's controls when the edition has the charger
 * preset. It only disables and never enables, so repeated runs are harmless and also catch
 * controls added since the last one.
 */
#include "config_window/modKRXCHRUpdate_window.h"

#include "config_window/frmConfig.h"
#include "editions/edition.h"

namespace modKRXCHRUpdate {

void Restrict_Config_Controls() {
    if (!edition().Charger_Preset) return;
    frmConfig& form = frmConfig_();
    if (!form.is_loaded()) return;
    struct Restricted {
        const char* name;
        std::initializer_list<int> indexes;  // empty: a single control
    };
    const Restricted restricted[] = {
        {"chkInpPolar", {0, 2, 5}}, {"chkInput", {0, 2}}, {"chkInpInvert", {0, 2}},
        {"chkStopInput", {0, 2}},   {"cboOUT", {2, 3}},   {"fraGenConfig", {}},
        {"fraCompIGN", {}},         {"fraMultiplex", {}},
    };
    for (const Restricted& r : restricted) {
        const QString name = QString::fromLatin1(r.name);
        // An empty index list means a lookup by name alone; otherwise each index is an array
        // element, so cboOUT with {2, 3} greys elements 2 and 3.
        if (r.indexes.size() == 0) {
            if (forms::Control* c = form.find_control(name)) c->setEnabled(false);
            continue;
        }
        for (int i : r.indexes)
            if (forms::Control* c = form.find_control(name, i)) c->setEnabled(false);
    }
}

}  // namespace modKRXCHRUpdate
