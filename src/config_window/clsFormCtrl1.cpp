#include "config_window/clsFormCtrl1.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "platform/singleton.h"

clsFormCtrl1& FormCtrl1() { return Singleton<clsFormCtrl1>::get(); }
void Release_FormCtrl1() { Singleton<clsFormCtrl1>::release(); }

namespace {

template <class T>
T* add(const char* type_name, const QString& name) {
    frmConfig& form = frmConfig_();
    forms::Control* c = form.find_control(name);
    if (!c) c = form.Add_Form_Control(QString::fromLatin1(type_name), name, nullptr);
    return dynamic_cast<T*>(c);
}

template <class T>
T* add(const char* type_name, const char* name) {
    return add<T>(type_name, QString::fromLatin1(name));
}

forms::MenuItem& load_menu(forms::CtlArray<forms::MenuItem>& array, int index) {
    return array.exists(index) ? array(index) : array.Load(index);
}

}  // namespace

void clsFormCtrl1::Init_Application() {
    using namespace forms;
    txtClimTCold = add<TextBox>("VB.TextBox", "txtClimTCold");
    txtClimTHot = add<TextBox>("VB.TextBox", "txtClimTHot");
    chkHotStartByText = add<CheckBox>("VB.Checkbox", "chkHotStartByText");
    txtHotStartText = add<TextBox>("VB.TextBox", "txtHotStartText");
    chkAcquiMode = add<CheckBox>("VB.Checkbox", "chkAcquiMode");
    chkPulseInpStart = add<CheckBox>("VB.Checkbox", "chkPulseInpStart");
    chkPulseInpStop = add<CheckBox>("VB.Checkbox", "chkPulseInpStop");
    cmdShowFIDInputs = add<CommandButton>("VB.CommandButton", "cmdShowFIDInputs");
    cboStartInput = add<ComboBox>("VB.ComboBox", "cboStartInput");
    cboStartOffInput = add<ComboBox>("VB.ComboBox", "cboStartOffInput");
    chkWithStartOffInput = add<CheckBox>("VB.Checkbox", "chkWithStartOffInput");
    txtSTPDelay = add<TextBox>("VB.TextBox", "txtSTPDelay");
    cboNonRPMInput = add<ComboBox>("VB.ComboBox", "cboNonRPMInput");
    cmdAntivolAdvanced = add<CommandButton>("VB.CommandButton", "cmdAntivolAdvanced");
    chkAntivolNoInput = add<CheckBox>("VB.Checkbox", "chkAntivolNoInput");
    chkAntvResetIdle = add<CheckBox>("VB.Checkbox", "chkAntvResetIdle");
    chkAntvDelay2MMode = add<CheckBox>("VB.Checkbox", "chkAntvDelay2MMode");
    txtTMRDelay = add<TextBox>("VB.TextBox", "txtTMRDelay");
    txtloBATDelay = add<TextBox>("VB.TextBox", "txtloBATDelay");
    for (int relay = 0; relay < 4; ++relay) {
        chkAsIGNREL[relay] = add<CheckBox>("VB.Checkbox", QStringLiteral("chkAsIGNREL%1").arg(relay));
        chkEquipmentREL[relay] = add<CheckBox>("VB.Checkbox", QStringLiteral("chkEquipmentREL%1").arg(relay));
    }
    chkVDNCoolingStart = add<CheckBox>("VB.Checkbox", "chkVDNCoolingStart");
    txtVDNStopTin = add<TextBox>("VB.TextBox", "txtVDNStopTin");
    cmdShowKlessStopInput = add<CommandButton>("VB.CommandButton", "cmdShowKlessStopInput");
    cboSTPUSEInput = add<ComboBox>("VB.ComboBox", "cboSTPUSEInput");
    cmdShowBrakeFrame = add<CommandButton>("VB.CommandButton", "cmdShowBrakeFrame");
    cboBRAKEOutput = add<ComboBox>("VB.ComboBox", "cboBRAKEOutput");
    cboBRAKEInput = add<ComboBox>("VB.ComboBox", "cboBRAKEInput");
    optKlessIGNActiveMode0 = add<OptionButton>("VB.OptionButton", "optKlessIGNActiveMode0");
    optKlessIGNActiveMode1 = add<OptionButton>("VB.OptionButton", "optKlessIGNActiveMode1");
    if (optKlessIGNActiveMode0) optKlessIGNActiveMode0->setValue(1);

    frmConfig& form = frmConfig_();
    form.fraInfo->setHeight(1200);
    form.tabConfig->setWidth(11000);
    form.tabConfig->setHeight(7700);
    load_menu(form.mnuViewMode, 1);
    load_menu(form.mnuUnitSystem, 1).setCaption(QStringLiteral("US"));
    form.mnuUnitSystem(1).setChecked(false);
    MenuItem& port_tool = load_menu(form.mnuFTDIPort, 1);
    port_tool.setEnabled(false);
    port_tool.setVisible(false);
    form.mnuUpDownload->setEnabled(false);
    form.mnuTools->setEnabled(false);
}

void clsFormCtrl1::Setup_Application() {
    // The standard screen: the first tab of the configuration.
    frmConfig& form = frmConfig_();
    if (form.tabConfig->TabCount() > 0) form.tabConfig->setSelectedIndex(1);
    if (Program_State.Compact_View != vb::False) Setup_Controls_KRXCHR(Program_State.Compact_View);
}

void clsFormCtrl1::Setup_Controls_KRXCHR(vb::Integer compact) {
    const bool is_compact = compact != vb::False;
    if (chkAcquiMode) chkAcquiMode->setVisible(false);
    if (cmdAntivolAdvanced) cmdAntivolAdvanced->setVisible(!is_compact);
    Compact_Shown = vb::B(is_compact);
}

forms::CheckBox* clsFormCtrl1::Set_asIGN_Event(vb::Byte relay) {
    return relay >= 1 && relay <= 3 ? chkAsIGNREL[relay] : nullptr;
}

forms::CheckBox* clsFormCtrl1::Set_EquipmentRelay(vb::Byte relay) {
    return relay >= 1 && relay <= 3 ? chkEquipmentREL[relay] : nullptr;
}
