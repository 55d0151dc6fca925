// clsFormCtrl1: the rule that keeps a relay's as-IGN and equipment roles exclusive of its other
// roles, and the captions of the keyless option boxes. The bit-mask properties over the role
// and option boxes are with the option controls.
#include "config_window/clsFormCtrl1.h"

#include "config_window/frmConfig.h"

using namespace forms;

namespace {

bool relay_index(vb::Integer relay) { return relay >= 0 && relay <= 3; }

void clear_box(CheckBox* box) {
    if (box) box->setValue(0);
}

}  // namespace

// Clearing a box from code raises its click as a user's click does; the other role box's own
// rule then finds it clear and does nothing, so the rule does not cascade.
void clsFormCtrl1::Selecting_asIGN_Relay_Warning(vb::Integer relay) {
    if (!relay_index(relay) || !chkAsIGNREL[relay] || chkAsIGNREL[relay]->Value() != 1) return;
    frmConfig& f = *form_;
    clear_box(&f.chkRelActive(relay));
    clear_box(chkEquipmentREL[relay]);
    clear_box(&f.chkAsAccessory(relay));
    clear_box(&f.chkStartRelay(relay));
}

void clsFormCtrl1::Selecting_EquipmentRelay_Warning(vb::Integer relay) {
    if (!relay_index(relay) || !chkEquipmentREL[relay] || chkEquipmentREL[relay]->Value() != 1) return;
    frmConfig& f = *form_;
    clear_box(&f.chkRelActive(relay));
    clear_box(chkAsIGNREL[relay]);
    clear_box(&f.chkAsAccessory(relay));
    clear_box(&f.chkStartRelay(relay));
}

void clsFormCtrl1::UnSelecting_asIGN_Relay(vb::Integer relay) {
    if (relay_index(relay) && chkAsIGNREL[relay] && chkAsIGNREL[relay]->Value() == 1) chkAsIGNREL[relay]->setValue(0);
}

void clsFormCtrl1::UnSelecting_EquipmentRelay(vb::Integer relay) {
    if (relay_index(relay) && chkEquipmentREL[relay] && chkEquipmentREL[relay]->Value() == 1)
        chkEquipmentREL[relay]->setValue(0);
}

QString clsFormCtrl1::KeylesOption_Caption(int index) const {
    return index >= 0 && index <= 1 && chkKeylessOption[index] ? chkKeylessOption[index]->Caption() : QString();
}

void clsFormCtrl1::set_KeylesOption_Caption(int index, const QString& caption) {
    if (index >= 0 && index <= 1 && chkKeylessOption[index]) chkKeylessOption[index]->setCaption(caption);
}
