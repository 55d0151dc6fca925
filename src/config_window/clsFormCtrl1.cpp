// clsFormCtrl1: the configuration window's run-time controls object and its helpers (text widths,
// the relays' role boxes). Its start-up is clsFormCtrl1_application.cpp.
#include "config_window/clsFormCtrl1.h"
#include "config_window/clsFormCtrl1_make.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "platform/singleton.h"
#include "rf/display/frmRFShow.h"
#include "shell/clsTools.h"

using namespace forms;
using namespace formctrl1;

// The control pointers of this shared object stay null until Init_Application has created the
// controls.
clsFormCtrl1& FormCtrl1() { return Singleton<clsFormCtrl1>::get(); }
void Release_FormCtrl1() { Singleton<clsFormCtrl1>::release(); }

// The lambda defers the query, so each call sees the current screen height.
clsFormCtrl1::clsFormCtrl1() : Screen_Height([] { return Screen::AvailableHeight(); }) {}

// ---- Helpers ----------------------------------------------------------------------------------

void clsFormCtrl1::Get_Text_Width(const QString& text, float& width) {
    // While form_ is null the text is measured on the global window instead.
    width = static_cast<float>((form_ ? *form_ : frmConfig_()).TextWidth(text));
}

float clsFormCtrl1::TW(const QString& text) {
    float w = 0;
    Get_Text_Width(text, w);
    return w;
}

// The relay number is the array index itself, leaving element 0 out of reach; relay 0 or 4 gives
// nullptr, so test the result.
forms::CheckBox* clsFormCtrl1::Set_asIGN_Event(vb::Byte relay) {
    return relay >= 1 && relay <= 3 ? chkAsIGNREL[relay] : nullptr;
}

// Same range and null rule as Set_asIGN_Event.
forms::CheckBox* clsFormCtrl1::Set_EquipmentRelay(vb::Byte relay) {
    return relay >= 1 && relay <= 3 ? chkEquipmentREL[relay] : nullptr;
}
