/*
 * Turns the serial control's receive events into replies, and sends the manual interface's
 * commands. Each event goes to the transport's handler or the manual one, by App_Mode_Transfer.
 * Both gather characters up to a carriage return, then ask CommunicationProcess whether the line
 * belongs to the exchange under way. They keep separate reply texts but share
 * Receive_State.Line_Text and the transport's handshake status. A manual command needs a control
 * attached first, and its reply is listed and parsed from the receive event.
 */
#include "link/modCommunication.h"

#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "platform/serial/serial_control.h"
#include "platform/textcodec.h"
#include "config/rf_globals.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"

#include <algorithm>

Interface_State_Info Interface_State;
uint8_t ARTC_Value = 0;
uint8_t FORT_Value = 0;
uint8_t STFO_Value = 0;
int16_t Interface_Window_Open = 0;
int16_t Interface_Listing_Active = 0;
int16_t Comm_Interface_Window_Open = 0;

namespace {

// Where Add_Comm_Row lists a row: the communication terminal, set at its load.
modCommunication::Comm_Row_Target g_comm_row_target = nullptr;

// The reset also drops the attached control and the row target: both must be set again before the
// manual path can send or list.
const GlobalReset reset_link_globals([] {
    Interface_State = Interface_State_Info{};
    ARTC_Value = FORT_Value = STFO_Value = 0;
    Interface_Window_Open = Interface_Listing_Active = Comm_Interface_Window_Open = 0;
    g_comm_row_target = nullptr;
});

bool app_mode_transfer() { return Receive_State.App_Mode_Transfer != vb::False; }

// One character from the control's input; an empty read counts as a blank.
unsigned char read_one(SerialControl* c) {
    // A read that raises an error ends as the same blank, code 32, which the handlers treat as a
    // printed character.
    QByteArray b;
    try {
        b = c->Input();
    } catch (const vb::VbError&) {
    }
    return b.isEmpty() ? ' ' : static_cast<unsigned char>(b[0]);
}

// ENQ and ACK replace the status, while DC1 adds 4 to it: ACK then DC1 gives 2 + 4 = 6. Repeated
// DC1 stops at 255 instead of wrapping; other codes change nothing.
void add_handshake(uint8_t& status, unsigned char code) {
    if (code == 5) status = 1;        // ENQ
    else if (code == 6) status = 2;   // ACK
    else if (code == 17) status = static_cast<uint8_t>(std::min(255, status + 4));  // DC1
}

}  // namespace

namespace modCommunication {

// ---- Transport ---------------------------------------------------------------------------

void Update_PAN_Hops() {
    // Vehicle number 3 gives a count of 3 and 2 extra hops; number 0 gives 0 extra hops, not -1.
    if (Module_RF_Block.RFNP != 0) Transport_State.PAN_Count = Module_RF_Block.RFAD.Vehicle_Number;
    else Transport_State.PAN_Count = 1;
    // A PAN master that reports no PAN at all must not shorten every time-out.
    Transport_State.Extra_PAN_Hops = std::max<int32_t>(0, Transport_State.PAN_Count - 1);
}

void Reset_Last_Command(Transport_State_Info& record) {
    record.Reply_Timeout_Ms = 0;
    record.Last_Frame = "1";
}

// The reset at the end runs whether or not the log is shown, so the last frame and its time-out
// must be read before this call.
void Trace_Last_Exchange() {
    if (modKestrelOn::Interface_Log_Shown()) {
        modKestrelOn::Log_To_Interface(Transport_State.Last_Frame + "/" + QString::number(Transport_State.Reply_Timeout_Ms));
        modKestrelOn::Log_To_Interface(Transport_State.Reply_Text + "\r" + ":" +
                                       QString::number(kclock::tick_count() - Transport_State.Send_Tick));
    }
    Reset_Last_Command(Transport_State);
}

bool Link_Available() { return Program_State.Connected != vb::False && Program_State.Closing == vb::False; }

// ---- Receive event ---------------------------------------------------------------------------

void comKRX_OnComm() {
    if (app_mode_transfer()) {
        Interface_OnComm();
        return;
    }
    Receive_Character();
    // Set by Receive_Character for an accepted line only, and taken back here so that the next
    // character does not list the exchange again.
    if (Receive_State.Reply_Line_Ended != vb::False) {
        Receive_State.Reply_Line_Ended = vb::False;
        Trace_Last_Exchange();
        Reset_Last_Command(Transport_State);
    }
}

void Receive_Character() {
    SerialControl* c = CommunicationProcess().Comm_Control();
    if (!c) return;
    const int ev = c->CommEvent();
    Receive_State.Last_Comm_Event = ev;
    Receive_State.Rx_Error = vb::B(ev > 1000);
    if (ev > 1000) {
        modKestrelOn::Log_To_Interface("Rx_ERROR : " + QString::number(ev));
        return;
    }
    if (ev != SerialControl::comEvReceive) return;
    const unsigned char code = read_one(c);
    if (code >= 32) {
        // The character has already left the control's input, so a refusal here discards it from
        // both texts.
        if (!CommunicationProcess().Line_Char()) return;
        const QString ch = textcodec::from_ansi(QByteArray(1, static_cast<char>(code)));
        Transport_State.Reply_Text += ch;
        Receive_State.Line_Text += ch;
    } else if (code == 13) {
        const QString line = Receive_State.Line_Text;
        Receive_State.Line_Text.clear();
        // A dropped line takes only its own characters back out: with "AB12" gathered and "12" as
        // the line, "AB" stays. The cut is limited to the text's length, in case the reply text
        // was cleared while the line was arriving.
        if (CommunicationProcess().Line_Ended(line) == clsCommunicationProcess::Line_Outcome::Dropped) {
            // Not this exchange's reply: its characters leave the reply text.
            Transport_State.Reply_Text.chop(std::min(Transport_State.Reply_Text.size(), line.size()));
            return;
        }
        Transport_State.Reply_Done = vb::True;
        Receive_State.Reply_Line_Ended = vb::True;
    } else {
        // Line feeds and other control codes come here too, so they never enter the reply text.
        add_handshake(Transport_State.Handshake_Status, code);
    }
}

// ---- Manual-interface path --------------------------------------------------------------------

void Attach_Comm_Control(SerialControl& control) {
    Interface_State.Comm_Control = &control;
    Clear_Interface_State();
}

// The attached control, Last_Event and Rx_Error are kept, so this can run between commands without
// attaching again.
void Clear_Interface_State() {
    Interface_State.Send_Active = vb::False;
    Interface_State.Reply_Done = vb::False;
    Interface_State.Reply_Text.clear();
    Interface_State.Last_Command.clear();
    Interface_State.Char_Count = 0;
}

void Send_Interface_Command(const QString& command) {
    Clear_Interface_State();
    Interface_State.Last_Command = command;
    SerialControl* c = Interface_State.Comm_Control;
    if (!c) return;
    // One exchange at a time: a command of the transport still awaiting its reply ends first
    // (refused, like the transport's own commands, while closing or while the link is held).
    clsCommunicationProcess& link = CommunicationProcess();
    if (!link.Wait_For_Link()) return;
    // Events may have run during the wait, so the control is read again and the state cleared a
    // second time before anything is written.
    c = Interface_State.Comm_Control;
    if (!c) return;
    Clear_Interface_State();
    Interface_State.Last_Command = command;
    try {
        // The exchange is opened before the write, so the link already knows of it when the first
        // reply character arrives.
        if (link.Begin_Exchange(c, command, Interface_Reply_Ms) == 0) return;
        c->Output(textcodec::to_ansi(command + "\r"));
    } catch (const vb::VbError& e) {
        // Nothing went out (port closed or gone): no reply is awaited; the error stays pending.
        vb::Err().set(e);
        return;
    }
    // Set only once the write has succeeded: after a refused or failed send, Wait_Interface_Reply
    // returns at once.
    Interface_State.Send_Active = vb::True;
    Add_Comm_Row(command, "Tx");
}

void Wait_Interface_Reply() {
    // Send_Active falls when a reply with text has been parsed. A carriage return alone leaves it
    // set, and the wait then lasts its full 200 ms.
    kclock::wait_until([] { return Interface_State.Send_Active == vb::False; }, Interface_Reply_Ms);
}

void Interface_OnComm() {
    SerialControl* c = Interface_State.Comm_Control;
    if (!c) return;
    const int ev = c->CommEvent();
    Interface_State.Last_Event = ev;
    Interface_State.Rx_Error = vb::B(ev > 1000);
    if (ev != SerialControl::comEvReceive) return;
    const unsigned char code = read_one(c);
    if (code >= 32) {
        if (!CommunicationProcess().Line_Char()) return;
        const QString ch = textcodec::from_ansi(QByteArray(1, static_cast<char>(code)));
        Interface_State.Reply_Text += ch;
        Receive_State.Line_Text += ch;
        Interface_State.Char_Count = vb::checked_i16(Interface_State.Char_Count + 1);
    } else if (code == 13) {
        const QString line = Receive_State.Line_Text;
        Receive_State.Line_Text.clear();
        if (CommunicationProcess().Line_Ended(line) == clsCommunicationProcess::Line_Outcome::Dropped) {
            // Another command's late reply: not the answer of the command written here.
            Interface_State.Reply_Text.chop(std::min(Interface_State.Reply_Text.size(), line.size()));
            // Recounted from what is left, because a count above zero is what lets the next
            // carriage return list and parse a reply.
            Interface_State.Char_Count = static_cast<int16_t>(Interface_State.Reply_Text.size());
            return;
        }
        if (Interface_State.Send_Active != vb::False) {
            Interface_State.Reply_Done = vb::True;
            if (Interface_State.Char_Count > 0) {
                // Listing comes before parsing, which clears the reply text along with Reply_Done
                // and Send_Active.
                Add_Comm_Row(Interface_State.Reply_Text, "Rx");
                Parse_Interface_Reply();
            }
        }
    } else {
        add_handshake(Transport_State.Handshake_Status, code);
    }
}

void Set_Comm_Row_Target(Comm_Row_Target target) { g_comm_row_target = target; }

void Add_Comm_Row(const QString& text, const QString& direction) {
    if (Comm_Interface_Window_Open == vb::False || !g_comm_row_target) return;
    g_comm_row_target(text, direction, modTime::Time_Stamp_Text());
}

void Parse_Interface_Reply() {
    if (Interface_State.Char_Count != 0) {
        uint8_t* target = nullptr;
        // The match is exact; a reply to any other command only has its state cleared.
        if (Interface_State.Last_Command == "ARTC?") target = &ARTC_Value;
        else if (Interface_State.Last_Command == "FORT?") target = &FORT_Value;
        else if (Interface_State.Last_Command == "STFO?") target = &STFO_Value;
        if (target) {
            // The leading number of the reply; a value that does not fit a byte changes nothing.
            const double v = vb::round_even(vb::Val(Interface_State.Reply_Text));
            // "12.5" is stored as 12 (halves round to even), "300" and "-1" leave the old value,
            // and a reply with no leading number stores 0.
            if (v >= 0 && v <= 255) *target = static_cast<uint8_t>(v);
        }
    }
    // Clearing ends the wait for the reply, so the value is stored first.
    Clear_Interface_State();
}

}  // namespace modCommunication

// The transport's serial control, wired to the receive handler above.
void clsCommunicationProcess::Load_MSComm(SerialControl& comC) {
    // Without this, a second load would leave two connections and each event would be handled
    // twice.
    QObject::disconnect(receive_connection_);
    comm_ = &comC;
    control_ = &comC;
    // One event and one byte per read: read_one keeps only the first byte, so a longer read would
    // lose the rest.
    comC.setRThreshold(1);
    comC.setInputLen(1);
    comC.setHandshaking(SerialControl::comNone);
    // The control is also the connection's context object, so the connection ends when the control
    // is destroyed.
    receive_connection_ = QObject::connect(&comC, &SerialControl::OnComm, &comC,
                                           [] { vb::Run_Event("comKRX_OnComm", [] { modCommunication::comKRX_OnComm(); }); });
}
