#include "rf/display/frmAddressProg.h"

#include "config/modRFSubs_address.h"
#include "config/program_records.h"
#include "link/clsDULoad.h"
#include "link/modCommunication.h"
#include "platform/runtime/vb.h"
#include "rf/display/frmRFShow_lamps.h"
#include "rf/display/rf_captions.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFSubs.h"
#include "rf/engine/rf_panel_view_port.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"

#include <QRegularExpression>

using namespace forms;

namespace {

bool initialising() { return Program_State.Initialising != vb::False; }
bool connected() { return Program_State.Connected != vb::False; }

// Digits only, blanks around them allowed: the address fields and the PAN id are unsigned.
bool is_whole_number(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*\\d+\\s*$"));
    return re.match(text).hasMatch();
}

// The leading number of a box, within 0 .. maximum (a pasted number may pass the key-release
// clamp; it must not overflow the field it is read into).
long box_value(const TextBox& box, long maximum) {
    const double v = vb::Val(box.Text());
    if (!(v > 0)) return 0;
    if (v >= static_cast<double>(maximum)) return maximum;
    return vb::CLng(v);
}

}  // namespace

frmAddressProg::frmAddressProg() : Form("frmAddressProg") {}

// ---- Field checks ------------------------------------------------------------------------------

frmAddressProg::Field_Entry Validate_Integer_Field(TextBox& box, long fallback) {
    const QString text = vb::Trim(box.Text());
    if (!text.isEmpty() && !is_whole_number(text)) {
        modErrInfo::Show_Message(44);
        box.setText(QString::number(fallback));
        box.setSelStart(static_cast<int>(box.Text().size()));
    }
    return {box.Text(), static_cast<int>(box.Text().size())};
}

void Clamp_Field_Max(TextBox& box, const frmAddressProg::Field_Entry& entry, long maximum) {
    QString text = entry.Text;
    if (is_whole_number(text) && vb::Val(text) > static_cast<double>(maximum)) text = QString::number(maximum);
    if (box.Text() != text) box.setText(text);
    box.setSelStart(static_cast<int>(text.size()));
}

frmAddressProg::Field_Entry& frmAddressProg::Entry_Of(const TextBox& box) { return Entries.of(box); }

void frmAddressProg::Number_Box_Change(TextBox& box) { Entry_Of(box) = Validate_Integer_Field(box, 0); }

void frmAddressProg::Number_Box_KeyUp(TextBox& box, long maximum) { Clamp_Field_Max(box, Entry_Of(box), maximum); }

// ---- Life cycle --------------------------------------------------------------------------------

void frmAddressProg::Form_Load() { shown_since_load_ = false; }

void frmAddressProg::Note_Shown_Block(const RF_Block& block) {
    shown_since_load_ = true;
    last_shown_ = block;
}

void frmAddressProg::Form_Activate() {
    Program_State.RF_Address_Window_Open = vb::True;
    rf_captions::Caption_Address_Window(*this);
    // The configuration's RF block is shown when the window opens and whenever it changed since
    // the window last showed one; a return from another window keeps what was typed and not yet
    // written.
    if (!shown_since_load_ || !(Current_Config.RF == last_shown_)) modRFSubs::Show_Address_Form(Current_Config.RF);
}

void frmAddressProg::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    Program_State.RF_Address_Window_Open = vb::False;
}

void frmAddressProg::cmdCancel_Click() { Unload(); }

// ---- Read and Write ----------------------------------------------------------------------------

bool frmAddressProg::Read_Module_Block() {
    const Transferred<RF_Block> read = DULoad().Download_RF_Block();
    // A read not taken (no reply, a value outside its field, replies out of step) tells nothing
    // of the module's block: nothing of it is kept, and the message says which it was.
    if (!read.result.Whole()) {
        read.result.Show_Not_Read(Transfer_Result::Not_Done::Radio_Address, 21);
        return false;
    }
    Module_RF_Block = read.value;
    modRFSubs::Show_Address_Form(Module_RF_Block);
    Current_Config.RF = Module_RF_Block;
    return true;
}

bool frmAddressProg::Run_With_Commands_Held(const std::function<void()>& step) {
    if (!connected()) {
        modErrInfo::Show_Message(21);
        return false;
    }
    const vb::Boolean commands = modKestrelOn::Commands_Enabled();
    modKestrelOn::Enable_Commands(vb::False);
    try {
        step();
    } catch (...) {
        modKestrelOn::Enable_Commands(commands);  // an error on the way leaves them as they were
        throw;
    }
    modKestrelOn::Enable_Commands(commands);
    return true;
}

void frmAddressProg::cmdRead_Click() { (void)Read_Address(); }

bool frmAddressProg::Read_Address() {
    if (initialising()) return false;
    bool read = false;
    Run_With_Commands_Held([this, &read] { read = Read_Module_Block(); });
    return read;
}

void frmAddressProg::cmdWrite_Click() {
    if (initialising()) return;
    bool verified = true;
    if (Run_With_Commands_Held([this, &verified] { verified = Write_Module_Block(); }) && !verified)
        modErrInfo::Show_Message(21);
}

bool frmAddressProg::Write_Module_Block() {
    const RF_Block block = modRFSubs::Read_Address_Form();
    Module_RF_Block = block;
    const Transfer_Result sent = DULoad().Upload_RF_Block(block);
    Current_Config.RF = block;
    // The module keeps what it accepted: read it back, and keep a master's settings only when
    // the module holds exactly what was written.
    const Transferred<RF_Block> back = DULoad().Download_RF_Block();
    const RF_Block& written = back.value;
    const bool verified = sent.Whole() && back.result.Whole() && !modRFSubs::RF_Address_Differs(written, block);
    if (!verified) {
        modErrorLog::Write_Scan_History_Log(QStringLiteral("cmdWrite - Erreur: adresse RF non programmée"));
        Module_RF_Block = written;
        modRFSubs::Show_Address_Form(written);
        Current_Config.RF = written;
    } else if (block.RFNP != 0) {
        Keep_Master_Block(block);
    }
    modCommunication::Update_PAN_Hops();
    return verified;
}

void frmAddressProg::Keep_Master_Block(const RF_Block& block) {
    if (!modRFSubs::Save_PAN_Address_File(block)) {
        // The module holds the new master; the start checks will ask for the address again.
        modErrorLog::Write_Scan_History_Log(QStringLiteral("cmdWrite - Erreur: ") + modRFSubs::PAN_Address_File_Path() +
                                            QString::fromUtf8(" non écrit"));
    }
    Saved_Master_RF_Block = block;

    int16_t pans = block.RFAD.Vehicle_Number;
    if (Repeater_Controls_Loaded == vb::False) {
        Repeater_Controls_Loaded = vb::True;
        Repeater_Count = static_cast<int16_t>(pans - 1);
        RF_Panel_Display().Show_Repeaters(pans);
        RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(pans);
    } else if (Repeater_Count != pans - 1) {
        int16_t previous = static_cast<int16_t>(Repeater_Count + 1);
        RF_Panel_Display().Remove_Repeaters(previous);
        RF_Panel_Display().Show_Repeaters(pans);
        RFShow_Lamps::Remove_Slave_PAN_Controls(previous);
        RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(pans);
        Repeater_Count = static_cast<int16_t>(pans - 1);
    }
}

// ---- The window's block ------------------------------------------------------------------------

namespace modRFSubs {

RF_Address Read_Address_Numbers() {
    frmAddressProg& f = frmAddressProg_();
    RF_Address a;
    a.Vehicle_Number = static_cast<int16_t>(box_value(f.txtVehNumber, Max_Vehicle_Number));
    a.Client_Number = static_cast<int16_t>(box_value(f.txtClientNumber, Max_Client_Number));
    a.Network_Number = static_cast<int16_t>(box_value(f.txtNetworkNumber, Max_Network_Number));
    a.IEEE_Address = static_cast<int32_t>(box_value(f.txtIEEEAdr(0), 255) + box_value(f.txtIEEEAdr(1), 255) * 256 +
                                          box_value(f.txtIEEEAdr(2), 255) * 65536);
    return a;
}

RF_Block Read_Address_Form() {
    frmAddressProg& f = frmAddressProg_();
    RF_Block b;
    b.RFEN = 1;
    b.RFPA = static_cast<int32_t>(box_value(f.txtPANID, Max_PAN_ID));
    b.RFLA = static_cast<uint8_t>(f.chkRFAmplified->Value() != 0 ? 1 : 0);
    b.RFNP = static_cast<uint8_t>(f.chkMasterPAN->Value() != 0 ? 1 : 0);
    b.RFAD = Read_Address_Numbers();
    return b;
}

void Show_Address_Numbers(const RF_Address& a) {
    frmAddressProg& f = frmAddressProg_();
    f.txtVehNumber->setText(QString::number(a.Vehicle_Number));
    f.txtClientNumber->setText(QString::number(a.Client_Number));
    f.txtNetworkNumber->setText(QString::number(a.Network_Number));
    f.txtIEEEAdr(0).setText(QString::number(a.IEEE_Address & 255));
    f.txtIEEEAdr(1).setText(QString::number((a.IEEE_Address / 256) & 255));
    f.txtIEEEAdr(2).setText(QString::number(a.IEEE_Address / 65536));
}

void Show_Address_Form(const RF_Block& b) {
    frmAddressProg& f = frmAddressProg_();
    f.txtPANID->setText(QString::number(b.RFPA));
    // A flag byte other than 0 and 1 (from a file or a module) shows as ticked.
    f.chkRFAmplified->setValue(b.RFLA != 0 ? 1 : 0);
    f.chkMasterPAN->setValue(b.RFNP != 0 ? 1 : 0);
    Show_Address_Numbers(b.RFAD);
    f.Note_Shown_Block(b);  // after the controls: their first use loads the window
}

}  // namespace modRFSubs
