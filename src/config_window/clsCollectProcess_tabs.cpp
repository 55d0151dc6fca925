// The general, idle and start tabs to and from their blocks.
#include "config_window/clsCollectProcess.h"

#include "config_window/clsCollectProcess_util.h"
#include "config_window/clscFormProcess_validate.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "config_window/tab_binding.h"
#include "shell/modKestrelOn_units.h"

using namespace collect_util;

// ---- General tab ------------------------------------------------------------------------------

General_Block clsCollectProcess::Collect_General_Block() {
    General_Block b{};
    tab_binding::Collect_Tab(tab_binding::General_Rows(), b);
    return b;
}

void clsCollectProcess::Show_General_Block(const General_Block& b) {
    Show_Guard guard(*this);
    tab_binding::Show_Tab(tab_binding::General_Rows(), b);
}

// ---- Idle tab ---------------------------------------------------------------------------------

Idle_Block clsCollectProcess::Read_Idle_Rows() {
    Idle_Block b{};
    tab_binding::Collect_Tab(tab_binding::Idle_Rows(), b);
    return b;
}

void clsCollectProcess::Show_Idle_Rows(const Idle_Block& b) { tab_binding::Show_Tab(tab_binding::Idle_Rows(), b); }

vb::Byte clsCollectProcess::Collect_Idle_Block() {
    const int entry = frmConfig_().cboDevice->ListIndex();
    const vb::Byte r = static_cast<vb::Byte>(entry < 0 ? 0 : entry);
    const Idle_Block b = Read_Idle_Rows();
    if (r >= 4) {
        // "ALL" shows relay 1's record: an edit made there goes into every relay, but rows that
        // hold no edit leave each relay its own record (relays 2 to 4 may differ, unseen).
        Config_Record stored;
        stored.Idle = Relay_Idle_Store;
        if (Compare_Idle_Block(b, stored, 0) != vb::False) Relay_Idle_Store.fill(b);
    } else {
        Relay_Idle_Store[r] = b;
    }
    return r;
}

bool clsCollectProcess::All_Relays_Alike(const std::array<Idle_Block, 4>& blocks) {
    Config_Record stored;
    stored.Idle = blocks;
    for (int r = 1; r < 4; ++r)
        if (Compare_Idle_Block(blocks[0], stored, r) != vb::False) return false;
    return true;
}

void clsCollectProcess::Show_Idle_Block(vb::Byte r) {
    Show_Guard guard(*this);
    Show_Idle_Rows(Relay_Idle_Store[r % 4]);
}

Idle_Block clsCollectProcess::Get_Selected_Relay_Idle_Record() {
    const vb::Byte r = Collect_Idle_Block();
    return Relay_Idle_Store[r % 4];
}

void clsCollectProcess::Set_Selected_Relay_Idle_Record(const Idle_Block& b) {
    const int entry = frmConfig_().cboDevice->ListIndex();
    const vb::Byte s = static_cast<vb::Byte>(entry < 0 ? 0 : entry);
    Relay_Idle_Store[s % 4] = b;
    Show_Idle_Block(s);
}

std::array<Idle_Block, 4> clsCollectProcess::Collect_All_Relays_Idle_Config() {
    Collect_Idle_Block();
    return Relay_Idle_Store;
}

void clsCollectProcess::Show_All_Relays_Idle_Config(const std::array<Idle_Block, 4>& blocks) {
    Relay_Idle_Store = blocks;
    frmConfig& f = frmConfig_();
    int entry = f.cboDevice->ListIndex();
    if (entry >= 4 && !All_Relays_Alike(blocks)) {
        // Relays configured one by one are not shown as "ALL" (relay 1's record standing for
        // four that differ, which an edit would overwrite unseen): the tab opens on relay 1,
        // in the independence mode that the record already is.
        Show_Guard quiet(*this);
        f.cboDevice->setListIndex(0);
        cFormProcess().Independence_Confirmed = vb::True;
        entry = 0;
    }
    Show_Idle_Block(static_cast<vb::Byte>(entry < 0 ? 0 : entry));
}

// ---- Start tab --------------------------------------------------------------------------------

Start_Block clsCollectProcess::Collect_Start_Block() {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    Start_Block b{};
    const int out = f.cboStartOutput->ListIndex();
    b.STOM = (out >= 0 && out <= 3) ? static_cast<uint8_t>(1 << out) : 0;
    b.STEN = static_cast<uint8_t>(check(*f.chkStartVehEnable));
    b.STVO = to_int(point_value(*f.txtStartVoltage) * 1000);
    b.SROT = point_value(*f.txtStartRotation) * 1000;
    b.STDU = to_int(value(*f.txtStartDuration));
    b.CHDL = to_int(value(*f.txtChargingDelay));
    b.ASPO = low_byte(val_of_bit(f.cboAntiStartPort->ListIndex()));
    b.ESSN = to_int(value(*f.txtNumTry));
    b.ESPR = to_byte(value(*f.txtTryPeriod));
    const int16_t port = val_of_bit(f.cboStartPort2->ListIndex());
    if (port >= 1024) {
        b.STPO = 0;
        b.STAP = 0;
    } else if (port <= 255) {
        b.STPO = static_cast<uint8_t>(port);
        b.STAP = 0;
    } else {
        b.STPO = 0;
        b.STAP = static_cast<uint8_t>(port / 256);
    }
    b.ST2V = static_cast<uint8_t>(1 - check(*f.chkStartPort2Inversion));
    b.STDL = to_int(value(*f.txtStartDelay));
    b.Start_Temperature = Start_Temperature_Input();
    b.STIV = static_cast<uint8_t>(check(*f.chkInvStarterNO));
    b.STLV = to_int(point_value(*f.txtStarterLimit) * 1000);
    b.VBA2 = to_int(point_value(*f.txtStartVoltage2) * 1000);
    const int bat2 = f.cboBAT2Channel->ListIndex();
    b.CBA2 = static_cast<uint8_t>(bat2 < 0 ? 0 : bat2);
    b.STTE = static_cast<uint8_t>(check(*f.chkUseWithExtSensor));
    b.Hot_Outside_Start = static_cast<uint8_t>(check(*c.chkHotStartByText));
    b.STOH = Read_Temperature_Count(*c.txtHotStartText, 0);
    b.CETL = Read_Temperature_Count(*c.txtColdStartText, 0);
    b.SASR = static_cast<uint8_t>(check(*c.chkAntiStartReset));
    b.ASIV = static_cast<uint8_t>(check(*c.chkHoodInversion));
    b.SBTE = static_cast<uint8_t>(check(*c.chkVDNCoolingStart));
    b.SAAI = low_byte(val_of_bit(c.cboStartInput->ListIndex()));
    b.STBV = to_byte(value(*c.txtloBATDelay));
    b.QCST = static_cast<uint8_t>(check(*c.chkQuickStart));
    b.SIAT = static_cast<uint8_t>(check(*c.chkWithStartOffInput));
    b.SSTI = low_byte(val_of_bit(c.cboStartOffInput->ListIndex()));
    return b;
}

void clsCollectProcess::Show_Start_Block(const Start_Block& b) {
    Show_Guard guard(*this);
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    set_check(*f.chkStartVehEnable, b.STEN);
    select(*f.cboStartOutput, bit_of(b.STOM, 4));
    f.txtStartVoltage->setText(real_text(b.STVO * 0.001));
    f.txtStartDuration->setText(plain(b.STDU));
    f.txtChargingDelay->setText(plain(b.CHDL));
    f.txtStartRotation->setText(plain(static_cast<long long>(std::floor(b.SROT * 0.001))));
    select(*f.cboAntiStartPort, bit_of(b.ASPO, 8));
    f.txtNumTry->setText(plain(b.ESSN));
    f.txtTryPeriod->setText(plain(b.ESPR));
    select(*f.cboStartPort2, bit_of(b.STAP * 256 + b.STPO, 10));
    set_check(*f.chkStartPort2Inversion, 1 - (b.ST2V != 0 ? 1 : 0));
    f.txtStartDelay->setText(plain(b.STDL));
    set_Start_Temperature_Input(b.Start_Temperature);
    set_check(*f.chkInvStarterNO, b.STIV);
    f.txtStarterLimit->setText(vb::Format(b.STLV * 0.001, QStringLiteral("#0.0")));
    f.txtStartVoltage2->setText(real_text(b.VBA2 * 0.001));
    select(*f.cboBAT2Channel, b.CBA2);
    set_check(*f.chkUseWithExtSensor, b.STTE);
    set_check(*c.chkHotStartByText, b.Hot_Outside_Start);
    Show_Temperature_Count(*c.txtHotStartText, 0, b.STOH);
    Show_Temperature_Count(*c.txtColdStartText, 0, b.CETL);
    set_check(*c.chkAntiStartReset, b.SASR);
    set_check(*c.chkHoodInversion, b.ASIV);
    set_check(*c.chkVDNCoolingStart, b.SBTE);
    select(*c.cboStartInput, bit_of(b.SAAI, 8));
    c.txtloBATDelay->setText(plain(b.STBV));
    set_check(*c.chkQuickStart, b.QCST);
    set_check(*c.chkWithStartOffInput, b.SIAT);
    select(*c.cboStartOffInput, bit_of(b.SSTI, 8));
}
