/*
 * Finds, opens and watches the serial port to the module, and passes the link state on to the
 * menus, the status bar and Program_State. Initialize must come first: it hands over the control
 * and the port count, without which there is nothing to open or show. The adapter's registry
 * entry, or else a probe of the ports, fills Port_Usable; Auto_Connection then makes candidates
 * Port_Number one after another and lets Setup_Communication open and check each.
 * Setup_Communication is a toggle steered by Link_Connected, so callers must know which state they
 * start from. Run-time errors are caught here and mostly left as a number in COMM_ERROR_NUM.
 */
#include "link/clsSetupComm.h"

#include "link/line_owner.h"
#include "link/serial_low_latency.h"

#include "editions/edition.h"
#include "link/clsCommAPI.h"
#include "link/clsCommunicationProcess.h"
#include "link/modRegistry.h"
#include "link/port_setup_view_port.h"
#include "link/step_keeper.h"
#include "link/transfer_result.h"
#include "platform/forms/forms.h"
#include "platform/runtime/vb.h"
#include "platform/serial/serial_control.h"
#include "platform/singleton.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modTime.h"
#include "texts/clsLanguageProcess.h"

// The key names a single adapter by vendor, product and serial text. Another FTDI adapter does not
// match it, so its port is found by probing like an ordinary one.
const QString FTDI_Device_Key = "SYSTEM\\CurrentControlSet\\Enum\\FTDIBUS\\VID_0403+PID_6001+BRNKRXRFA\\0000";

namespace {

void trace(const QString& text) { modErrorLog::Write_Scan_History_Log(text); }

// The module answered, out of step: what the connection could not do is told as such.
void show_out_of_step(Transfer_Result::Not_Done what) {
    // Code 255 goes with a message built by the caller, as in Search_FTDI_Port, in place of a
    // numbered one.
    Message_Info m = Transfer_Result::Out_Of_Step_Message_Info(what, LanguageProcess().LanguageID);
    modErrInfo::Show_Message(255, m);
}

}  // namespace

clsSetupComm::clsSetupComm() = default;

// The view and the control belong to others: the pointers are dropped, nothing is deleted and the
// port is not closed here.
clsSetupComm::~clsSetupComm() {
    own_view_ = nullptr;
    comm_ = nullptr;
}

// Null until Initialize has run, which is why callers test the result. Afterwards it is the view
// given to this instance or, without one, the shared display.
Port_Setup_View_Port* clsSetupComm::View() const {
    if (!initialised_) return nullptr;
    return own_view_ ? own_view_ : &Port_Setup_Display();
}

// Ports count from 1 to Port_Count and slot 0 stays unused. The index is checked first because the
// vector access has no check of its own.
void clsSetupComm::Set_Usable(int n, bool usable) {
    vb::check_index(n, 1, Port_Count);
    Port_Usable[static_cast<size_t>(n)] = usable;
}

bool clsSetupComm::Usable(int n) const {
    vb::check_index(n, 1, Port_Count);
    return Port_Usable[static_cast<size_t>(n)];
}

// ---- Initialisation and the COM menu --------------------------------------------------------

void clsSetupComm::Initialize_General_Communication(SerialControl* comC, uint8_t nCOMs) {
    // A null view makes View() fall back to the shared display.
    Initialize(nullptr, comC, nCOMs);
}

void clsSetupComm::Initialize_General_Communication(Port_Setup_View_Port& view, SerialControl* comC, uint8_t nCOMs) {
    Initialize(&view, comC, nCOMs);
}

// The order matters: View() gives null until initialised_ is set, and Port_Usable must have its
// size before ports are marked. The probe runs before the adapter search, so it goes by
// FTDI_Port_Found as it stood before this call. COMM_ERROR_NUM ends with the result of the search
// (0, 101 or 123), not with that of the last port probed.
void clsSetupComm::Initialize(Port_Setup_View_Port* view, SerialControl* comC, uint8_t nCOMs) {
    own_view_ = view;
    initialised_ = true;
    comm_ = comC;
    Port_Count = nCOMs;
    trace("Nombre de ports COM: " + QString::number(Port_Count));
    // One slot more than there are ports, so that the port number is the index: 16 ports take 17
    // slots, 1 to 16 in use.
    Port_Usable.assign(static_cast<size_t>(Port_Count) + 1, false);
    Clear_Usable_Ports();
    Build_COM_Menu();
    Checking_Validate_COM_Ports();
    trace("Recherche de périphéries de FTDI");
    COMM_ERROR_NUM = Search_FTDI_Port_Init();
    trace("Recherche de périphéries de FTDI terminé");
}

void clsSetupComm::Clear_Usable_Ports() { std::fill(Port_Usable.begin(), Port_Usable.end(), false); }

void clsSetupComm::Build_COM_Menu() {
    trace("Ajout de COM ports dans le menu");
    if (Port_Setup_View_Port* view = View()) view->Show_Port_List(Port_Count);
}

// When the adapter was found, validation marks no port but its own, so the loop ticks at most that
// one. Without the adapter, usable ports keep the tick they had and unusable ones lose theirs.
void clsSetupComm::Show_Usable_Ports() {
    Port_Setup_View_Port* view = View();
    if (!view) return;
    for (int i = 1; i <= Port_Count; ++i) {
        const bool usable = Usable(i);
        view->Show_Port_Usable(i, usable);
        // The adapter's own port is the one chosen.
        if (!usable) view->Show_Port_Ticked(i, false);
        else if (FTDI_Port_Found) view->Show_Port_Ticked(i, true);
    }
}

// ---- Ports ------------------------------------------------------------------------------------

uint8_t clsSetupComm::COMM_Port() const { return comm_ ? static_cast<uint8_t>(comm_->CommPort()) : 0; }

// Opens port n and leaves it open. The outcome is in COMM_ERROR_NUM: 0 when open, 91 when there is
// no control, else the number of the error raised. After a failure the control may still stand on
// n; set_COMM_Port and Test_All_Ports put the earlier number back.
void clsSetupComm::Open_Port_Number(uint8_t n) {
    COMM_ERROR_NUM = 0;
    if (!comm_) {
        COMM_ERROR_NUM = 91;
        return;
    }
    try {
        // An open port is closed first, since the control's port number is changed only while it
        // is closed.
        if (comm_->PortOpen()) comm_->setPortOpen(false);
        comm_->setCommPort(n);
        comm_->setPortOpen(true);
        // Replies come back without the adapter driver's batching delay where it allows it.
        link_serial::Request_Low_Latency(static_cast<int>(comm_->CommID()));
    } catch (const vb::VbError& e) {
        COMM_ERROR_NUM = static_cast<int>(e.number);
        // An error while closing is dropped, so COMM_ERROR_NUM keeps the one that stopped the
        // opening.
        try {
            if (comm_->PortOpen()) comm_->setPortOpen(false);
        } catch (const vb::VbError&) {
        }
    }
}

// Port_Number and Port_Name change only once the port has opened, and it then stays open. For
// example, with port 3 chosen and 7 failing to open, the control goes back to 3, closed, and
// Port_Number is still 3.
void clsSetupComm::set_COMM_Port(uint8_t PortN) {
    Open_Port_Number(PortN);
    if (COMM_ERROR_NUM > 0) {
        // Back to the current port number, closed.
        if (comm_ && Port_Number >= 1) {
            try {
                if (comm_->PortOpen()) comm_->setPortOpen(false);
                comm_->setCommPort(Port_Number);
            } catch (const vb::VbError&) {
            }
        }
        return;
    }
    Port_Number = PortN;
    Port_Name = "COM" + QString::number(PortN);
}

// Opens each port and closes it at once; one that opens is usable. It only adds marks, so the
// caller clears the old ones first.
void clsSetupComm::Test_All_Ports() {
    const int before = comm_ ? comm_->CommPort() : 0;
    for (int p = 1; p <= Port_Count; ++p) {
        COMM_ERROR_NUM = 0;
        Open_Port_Number(static_cast<uint8_t>(p));
        if (COMM_ERROR_NUM == 0 && comm_) {
            Set_Usable(p, true);
            comm_->setPortOpen(false);
        }
    }
    // The probe leaves the control on the port it was on, which the status bar names (not on
    // the last port tried).
    if (comm_ && before >= 1) {
        try {
            comm_->setCommPort(before);
        } catch (const vb::VbError&) {
        }
    }
}

// Tests the adapter's port alone when it is known, else all of them, and leaves the tested ports
// closed. Run it with no link in use: probing closes an open port but leaves Link_Connected as it
// was.
void clsSetupComm::Checking_Validate_COM_Ports() {
    // A run-time error ends the validation silently.
    try {
        Clear_Usable_Ports();
        if (FTDI_Port_Found) {
            vb::Err().Clear();
            set_COMM_Port(Port_Number);
            if (COMM_ERROR_NUM == 0 && comm_) {
                Set_Usable(Port_Number, true);
                comm_->setPortOpen(false);
            }
        } else {
            Test_All_Ports();
        }
        Show_Usable_Ports();
    } catch (const vb::VbError&) {
    }
}

// Link_Connected becomes false even when closing raised an error. The menus, the status bar and
// Program_State.Connected are left to the caller.
void clsSetupComm::Release_Port() {
    releasing_ = true;
    try {
        if (comm_ && comm_->PortOpen()) comm_->setPortOpen(false);
    } catch (const vb::VbError&) {
    }
    modTime::Wait_Milliseconds(100);
    Link_Connected = false;
    releasing_ = false;
}

// Brings the port to the wanted state and does nothing when it is already there. Link_Connected is
// not touched; the result is COMM_ERROR_NUM alone.
void clsSetupComm::Set_Port_State(bool state) {
    COMM_ERROR_NUM = 0;
    vb::Err().Clear();
    try {
        // Raised inside the try, so a missing control is reported like any other port error.
        if (!comm_) vb::raise(91, "Object variable or With block variable not set", "clsSetupComm");
        if (state && !comm_->PortOpen()) comm_->setPortOpen(true);
        else if (!state && comm_->PortOpen()) comm_->setPortOpen(false);
    } catch (const vb::VbError& e) {
        vb::Err().set(e);
    }
    modTime::Wait_Milliseconds(100);
    COMM_ERROR_NUM = static_cast<int>(vb::Err().Number);
    vb::Err().Clear();
}

// COMM_ERROR_NUM tells only how the opening went, since the second call resets it.
void clsSetupComm::Reactivate_Port_Connection() {
    Set_Port_State(false);
    Set_Port_State(true);
}

// Returns 0 when done and 1 on failure. The module is not asked anything: Link_Connected here
// means no more than an open port, which lets the firmware load reach a module that failed the
// board check. Program_State.Connected is not updated.
uint8_t clsSetupComm::Open_Communication_Port(bool doOpen) {
    uint8_t result = 0;
    try {
        // An instance made anew (after a release) has no control yet.
        if (!comm_) return 1;
        if (doOpen && !comm_->PortOpen()) comm_->setPortOpen(true);
        else if (!doOpen && comm_->PortOpen()) comm_->setPortOpen(false);
    } catch (const vb::VbError&) {
        result = 1;
    }
    // Read from the control rather than from doOpen, so that it is right after an error too.
    Link_Connected = comm_ && comm_->PortOpen();
    UpdateStatus(Link_Connected);
    return result;
}

// ---- Board check and connection ---------------------------------------------------------------

clsSetupComm::Board_Check clsSetupComm::Check_Board() {
    // Cleared for each check, so that Setup_Communication does not report the limit of an earlier
    // one.
    limit_unconfirmed_ = false;
    Step_Keeper keeper(CommunicationProcess());
    // A board test never answered "DONE" (silent, or answered otherwise: maybe no module of ours
    // on that port) is no module connected.
    last_check_ = keeper.Check_Board() == Step_Keeper::Restore::In_Step ? Board_Check::Connected : Board_Check::Silent;
    // Once the versions have been read in step, later checks of this instance stop at the board
    // test and keep the values.
    if (last_check_ != Board_Check::Connected || Version_Sequence_Done) return last_check_;
    // Its values decide a write (the limit): they count once confirmed in step, read again once
    // the link is back in step when they were not; a value outside its field is a communication
    // fault, never an error thrown at the window.
    const Step_Keeper::Read_End read =
        keeper.Read([this] { return Read_Versions() ? Step_Keeper::Run::Read : Step_Keeper::Run::Set_Aside; }, 2);
    // No half-read value may remain. Version_Sequence_Done stays false, so the next check reads
    // them again, and although the board test was answered the caller gets no connection.
    if (read != Step_Keeper::Read_End::In_Step) {
        Hardware_Version_Value = Option_Value_ = 0;
        VLIR_Value_ = 0;
        last_check_ = read == Step_Keeper::Read_End::Out_Of_Step ? Board_Check::Out_Of_Step : Board_Check::Silent;
        return last_check_;
    }
    Version_Sequence_Done = true;
    // The limit is lowered for this hardware and option only, and only above 30000: a reading of
    // 30000 is left alone, 30001 is replaced by 11000. Whatever the outcome of the write, the
    // board still counts as connected.
    if (Hardware_Version_Value == 2543 && Option_Value_ == 5 && VLIR_Value_ > 30000) {
        keeper.Start();
        keeper.Write(QStringLiteral("VLIR11000"), QStringLiteral("HS"), std::nullopt, false);
        keeper.Finish();
        const Step_Keeper::Outcome outcome = keeper.Sets().back().outcome;
        if (outcome != Step_Keeper::Outcome::Taken) {
            trace(QString::fromUtf8("Limite VLIR11000 non confirmée par le module"));
            // Out of step (the module answers): told. Unanswered, the board check after the
            // writes tells whether the module is still there.
            limit_unconfirmed_ = keeper.state() == Step_Keeper::State::Lost || outcome == Step_Keeper::Outcome::Uncertain;
        }
    }
    return last_check_;
}

// Each question depends on the answer before it: OVER? is asked only of hardware 2543, VLIR? only
// with option 5. What was not asked stays 0, so the limit test in Check_Board fails for it. False
// means a reply did not convert, and the whole read is set aside.
bool clsSetupComm::Read_Versions() {
    Option_Value_ = 0;
    VLIR_Value_ = 0;
    try {
        Hardware_Version_Value = vb::CInt(vb::Val(CommunicationProcess().Send_nd_Get("HVER?")));
        if (Hardware_Version_Value == 2543) {
            Option_Value_ = vb::CInt(vb::Val(CommunicationProcess().Send_nd_Get("OVER?")));
            // CLng, because values above 30000 are expected here and a VB Integer ends at 32767.
            if (Option_Value_ == 5) VLIR_Value_ = vb::CLng(vb::Val(CommunicationProcess().Send_nd_Get("VLIR?")));
        }
    } catch (const vb::VbError&) {
        return false;
    }
    return true;
}

// Releases the link when it is up, else opens Port_Number and checks the board. showMsg false
// keeps the messages back, as the trials of Auto_Connection need. On control error 8021 it returns
// at once, skipping the menus, Program_State.Connected and the handing on of the line.
void clsSetupComm::Setup_Communication(bool showMsg) {
    vb::Err().Clear();
    try {
        if (Link_Connected) {
            Release_Port();
        } else {
            set_COMM_Port(Port_Number);
            // Taken after the opening, because the handle belongs to the port just opened.
            CommAPI().set_Comm_Handle_HWnd(comm_ ? comm_->CommID() : 0);
            const Board_Check found = Check_Board();
            Link_Connected = found == Board_Check::Connected;
            if (Link_Connected) {
                // Remembered as the last good port, which Auto_Connection tries first.
                Program_Settings.Comm_Port = COMM_Port();
                if (showMsg && limit_unconfirmed_) show_out_of_step(Transfer_Result::Not_Done::Limit);
            } else {
                // The control's internal error: the caller decides (message 124); the port
                // stays as it is.
                if (Transport_State.Error_Number == 8021) return;
                // A module that answers out of step is no lost cable: its version was not read.
                if (showMsg) {
                    if (found == Board_Check::Out_Of_Step) show_out_of_step(Transfer_Result::Not_Done::Version);
                    else modErrInfo::Show_Message(21);
                }
                Release_Port();
            }
        }
    } catch (const vb::VbError& e) {
        vb::Err().set(e);
    }
    Enable_Link_Menus();
    UpdateStatus(Link_Connected);
    Program_State.Connected = vb::B(Link_Connected);
    // The line goes to its user, or a user still running ends on a closed link.
    line_owner::Give_Next();
    // This is the error caught above and replaces the number Open_Port_Number left. A port that
    // would not open therefore shows in Link_Connected rather than here.
    COMM_ERROR_NUM = static_cast<int>(vb::Err().Number);
    vb::Err().Clear();
}

// Returns whether the link is still up. When the caller already had a board test go unanswered,
// the test is not repeated and the link is closed straight away.
bool clsSetupComm::Check_Link_After_Silence(bool board_test_unanswered) {
    if (!Link_Connected) return false;
    if (!board_test_unanswered && check_Board_Connection()) return true;
    trace("Le module ne répond plus: communication fermée");
    Close_Communication();
    return false;
}

// Finds the port that answers, then lets it go again: Port_Number stays on it while Link_Connected
// is false. The Setup_Communication that follows in the firmware load therefore connects instead
// of disconnecting.
void clsSetupComm::Communicating_Device() {
    Checking_Validate_COM_Ports();
    Auto_Connection();
    Release_Port();
}

// Closes whatever the state, unlike the toggle Setup_Communication. Release_Port must come before
// the menus and Program_State are updated, as it is what sets Link_Connected to false.
void clsSetupComm::Close_Communication() {
    try {
        if (comm_ && comm_->PortOpen()) comm_->setPortOpen(false);
    } catch (const vb::VbError&) {
    }
    Release_Port();
    Enable_Link_Menus();
    UpdateStatus(Link_Connected);
    Program_State.Connected = vb::B(Link_Connected);
    // A user of the line still running ends on the closed link.
    line_owner::Give_Next();
}

// To be called with the link down, since Setup_Communication would otherwise release it. With the
// adapter, only its port is tried. Without it the last good port comes first, then the usable ones
// from 2 up: with 2, 4 and 5 usable and 4 the last good one, the order is 4, 2, 5.
void clsSetupComm::Auto_Connection() {
    if (FTDI_Port_Found) {
        set_COMM_Port(Port_Number);
        Setup_Communication(false);
    } else {
        Checking_Validate_COM_Ports();
        const int last = Program_Settings.Comm_Port;
        if (last >= 1 && last <= Port_Count && Usable(last)) {
            // Makes the candidate Port_Number, which is the port Setup_Communication opens.
            set_COMM_Port(static_cast<uint8_t>(last));
            Setup_Communication(false);
        }
        // Port 1 is tried only as the last good port.
        for (int p = 2; p <= Port_Count && !Link_Connected; ++p) {
            if (p == last || !Usable(p)) continue;
            set_COMM_Port(static_cast<uint8_t>(p));
            Setup_Communication(false);
        }
    }
    if (!Link_Connected) {
        Enable_Link_Menus();
        UpdateStatus(Link_Connected);
        return;
    }
    Program_Settings.Comm_Port = COMM_Port();
    if (Port_Setup_View_Port* view = View()) view->Show_Port_Ticked(COMM_Port(), true);
    Enable_Link_Menus();
    UpdateStatus(Link_Connected);
}

// Clicks are ignored while connected, so the port cannot change under a running link.
void clsSetupComm::Menu_COM_Port_Input(int pIndex) {
    if (Link_Connected) return;
    if (pIndex < 1 || pIndex > Port_Count || !Usable(pIndex)) return;
    Port_Setup_View_Port* view = View();
    if (!view) return;
    for (int i = 1; i <= Port_Count; ++i)
        if (i != pIndex) view->Show_Port_Ticked(i, false);
    // The entry's tick turns over: a second click on the chosen port leaves none chosen.
    const std::optional<bool> ticked = view->Port_Ticked(pIndex);
    if (!ticked) return;
    view->Show_Port_Ticked(pIndex, !*ticked);
    // ticked holds the state before the click, so this is the case where the port has just been
    // chosen. Taking the tick away leaves Port_Number as it was.
    if (!*ticked) {
        set_COMM_Port(static_cast<uint8_t>(pIndex));
        UpdateStatus(Link_Connected);
    }
}

// ---- Menus and status bar ------------------------------------------------------------------------

void clsSetupComm::Enable_Link_Menus() {
    if (Port_Setup_View_Port* view = View()) view->Show_Link_Commands(Link_Connected);
}

// The port number and settings shown are the control's own, not the stored ones that
// Show_Port_Status uses.
void clsSetupComm::UpdateStatus(bool updEN) {
    if (Port_Setup_View_Port* view = View())
        view->Show_Link_State({updEN, COMM_Port(), comm_ ? comm_->Settings() : QString()});
    // Told even when there is no view, before Initialize.
    Link_State_Display().Show_Link_Connected(updEN);
}

void clsSetupComm::Show_Port_Status() {
    if (Port_Setup_View_Port* view = View()) view->Show_Port_Status({Link_Connected, Port_Number, Port_Settings_Text});
}

// ---- Saved port record and device events -------------------------------------------------------

void clsSetupComm::Restore_Port_Settings(const Comm_Port_Settings& saved) {
    // The adapter goes before the saved record, which is then left unused. Without the adapter
    // this search has overwritten Port_Name and Port_Number, so the saved values can only be set
    // after it.
    Checking_FTDI_Port();
    if (!FTDI_Port_Found) {
        Set_Port_Settings(saved);
        if (Port_Setup_View_Port* view = View()) view->Show_Port_Ticked(saved.Comm_Port, true);
    }
    Show_Port_Status();
}

Comm_Port_Settings clsSetupComm::Get_Port_Settings() const {
    Comm_Port_Settings s;
    s.Comm_Port = Port_Number;
    s.Comm_Settings = Port_Settings_Text;
    return s;
}

// Only stores the values. The port number reaches the control when Setup_Communication next opens
// the port.
void clsSetupComm::Set_Port_Settings(const Comm_Port_Settings& settings) {
    Port_Number = settings.Comm_Port;
    Port_Name = "COM" + QString::number(settings.Comm_Port);
    Port_Settings_Text = settings.Comm_Settings;
}

// The whole name is compared, so COM1 does not match COM10.
bool clsSetupComm::Is_Current_Port(const QString& device_name) const {
    return Port_Name.compare(device_name, Qt::CaseInsensitive) == 0;
}

bool clsSetupComm::Current_Device_Gone() const { return Link_Connected && comm_ && comm_->vanished(); }

// True only when this call closed the link; the current port going away with the link already down
// gives false.
bool clsSetupComm::Release_Port_If_Current(const QString& device_name) {
    if (Is_Current_Port(device_name) && Link_Connected) {
        Close_Communication();
        return true;
    }
    return false;
}

// ---- FTDI adapter -----------------------------------------------------------------------------------

uint8_t clsSetupComm::Port_Number_From_Name(const QString& name) {
    // Three letters and at least one digit are needed: "COM7" gives 7, "COM" gives 0. Zero means
    // no port.
    if (name.size() < 4) return 0;
    const double v = vb::Val(name.mid(3));
    // Tested before CByte, which cannot hold more than 255: "COM300" gives 0 instead of an error.
    if (v < 0 || v > 255) return 0;
    return vb::CByte(v);
}

// Relies on FTDI_Key_Found being up to date. A missing key or a registry error gives an empty
// name, which Port_Number_From_Name turns into 0.
QString clsSetupComm::FTDI_COM_Port_Data() {
    QString found;
    trace("Vérification de fonction de FTDI_COM_Port_Data");
    try {
        if (FTDI_Key_Found) {
            const QString params = FTDI_Device_Key + "\\Device Parameters";
            if (modRegistry::Registry_Key_Exists(modRegistry::HKEY_LOCAL_MACHINE, params)) {
                trace("Vérification de fonction de FTDI_COM_Port_Data: recherche PortName");
                const QString data = modRegistry::Registry_Value_By_Name(modRegistry::HKEY_LOCAL_MACHINE, params, "PortName");
                trace("Vérification de fonction de FTDI_COM_Port_Data: recherche PortName : " + data);
                // Registry text can carry its closing null, so the name is cut at the first one;
                // otherwise it would not equal the device name in Is_Current_Port.
                const int nul = data.indexOf(QChar(0));
                found = nul >= 0 ? data.left(nul) : data;
                trace("FTDI_COM_Port_Data: PortName : " + found);
            }
        }
    } catch (const vb::VbError&) {
        trace("Erreur de vérification de fonction de FTDI_COM_Port_Data");
    }
    return found;
}

// Each step uses the one before: key, name, number. Port_Name and Port_Number are overwritten even
// when nothing is found, so a caller that wants to keep the selection must save it or set it
// again. The adapter counts as found only with both its key and a port number.
void clsSetupComm::Checking_FTDI_Port() {
    trace("Recherche clé de registre: " + QString::number(modRegistry::HKEY_LOCAL_MACHINE) + ", " + FTDI_Device_Key);
    FTDI_Key_Found = modRegistry::Registry_Key_Exists(modRegistry::HKEY_LOCAL_MACHINE, FTDI_Device_Key);
    trace("Vérification de clé de registre terminé!");
    Port_Name = FTDI_COM_Port_Data();
    trace("Lecture de FTDI port d'information: " + Port_Name);
    Port_Number = Port_Number_From_Name(Port_Name);
    FTDI_Port_Found = Port_Number != 0 ? FTDI_Key_Found : false;
}

// Returns message numbers: 101 without the key, 123 for a port above 16, else 0. A key without a
// port name also gives 0, so FTDI_Port_Found has to be looked at as well.
int clsSetupComm::Search_FTDI_Port_Init() {
    trace("Vérification de périphéries de FTDI en cours");
    Checking_FTDI_Port();
    trace("Vérification de périphéries de FTDI en cours terminé");
    if (!FTDI_Key_Found) return 101;
    if (Port_Number > 16) return 123;
    return 0;
}

void clsSetupComm::Search_FTDI_Port() {
    // The search reports what it finds; the port the user selected stays selected unless the
    // adapter's own port is found (a connect after a fruitless search must still reach it).
    const QString selected_name = Port_Name;
    const uint8_t selected_number = Port_Number;
    Checking_FTDI_Port();
    if (!FTDI_Port_Found) {
        Port_Name = selected_name;
        Port_Number = selected_number;
    }
    if (!FTDI_Key_Found) {
        modErrInfo::Show_Message(101);
        return;
    }
    const clsLanguageProcess& t = LanguageProcess();
    // The second text covers an adapter whose key exists but gives no port number.
    Current_Message.Prompt = FTDI_Port_Found ? t.KRX_Port_Info(1) + Port_Name : t.KRX_Port_Info(0);
    Current_Message.Buttons = forms::vbOKOnly + forms::vbInformation;
    Current_Message.Title = edition().Product_Caption_Word;
    modErrInfo::Show_Message(255, Current_Message);
}

// ---- Instances ------------------------------------------------------------------------------------

clsSetupComm& SetupComm() { return Singleton<clsSetupComm, 0>::get(); }
// The firmware window has its own instance, with a separate control, view and link state. After a
// release the next call makes a new one, which has no control until it is initialised.
clsSetupComm& SetupComm_FW() { return Singleton<clsSetupComm, 1>::get(); }
void Release_SetupComm_FW() { Singleton<clsSetupComm, 1>::release(); }
// exists() comes first so that asking does not create the instance.
bool Link_Device_Gone() { return Singleton<clsSetupComm, 0>::exists() && SetupComm().Current_Device_Gone(); }
