#include "link/clsCommunicationProcess.h"

#include "platform/link_time.h"
#include "config/program_records.h"
#include "editions/edition.h"
#include "link/modCommunication.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "platform/serial/serial_control.h"
#include "platform/singleton.h"
#include "platform/textcodec.h"
#include "rf/rf_globals.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"

#include <QPointer>

Transport_State_Info Transport_State;

namespace {

const GlobalReset reset_transport([] { Transport_State = Transport_State_Info{}; });

QPointer<SerialControl>& control_ptr() {
    static QPointer<SerialControl> p;
    return p;
}
QMetaObject::Connection& receive_connection() {
    static QMetaObject::Connection c;
    return c;
}

bool relaying() {
    return RF_Vehicle_Link.Connected != vb::False && RF_Vehicle_Link.Relay_Count > 0;
}

}  // namespace

clsCommunicationProcess::clsCommunicationProcess() {
    Current_Frame.clear();
    Transport_State.PAN_Count = 1;
    Transport_State.Extra_PAN_Hops = 0;
    Error_Source = "MSComm";
    Error_Description = "Tx Timedout";
}

clsCommunicationProcess::~clsCommunicationProcess() {
    QObject::disconnect(receive_connection());
    comm_ = nullptr;
}

void clsCommunicationProcess::Load_MSComm(SerialControl& comC) {
    QObject::disconnect(receive_connection());
    comm_ = &comC;
    control_ptr() = &comC;
    comC.setRThreshold(1);
    comC.setInputLen(1);
    comC.setHandshaking(SerialControl::comNone);
    receive_connection() = QObject::connect(&comC, &SerialControl::OnComm, &comC,
                                            [] { vb::Run_Event("comKRX_OnComm", [] { modCommunication::comKRX_OnComm(); }); });
}

SerialControl* clsCommunicationProcess::Comm_Control() const {
    // The control may have gone with its window; never hand out a dangling pointer.
    return control_ptr().data() == comm_ ? comm_ : nullptr;
}

int32_t clsCommunicationProcess::Reply_Timeout(const QString& frame) {
    const QString head = vb::Left(vb::Trim(frame), 4);
    int32_t base = 144;
    if (head == "RFSR" || head == "RFPC" || head == "RFTX" || head == "RFLS") base = 48;
    else if (head == "RFDT" || head == "RFGS") base = 64;
    else if (head == "RFIL") base = 111;
    return base + 15 * Transport_State.Extra_PAN_Hops;
}

bool clsCommunicationProcess::Wait_Reply(const int16_t& flag, int64_t ms) {
    if (Program_State.Closing != vb::False) return false;
    kclock::wait_until([&flag] { return flag != vb::False; }, ms);
    return flag == vb::False;
}

bool clsCommunicationProcess::Send_TX(const QString& text) {
    const link_time::Scope on_link;
    if (Program_State.Closing != vb::False || RF_Files_Updating != vb::False) return false;
    modCommunication::Reset_Transport_State();
    QString frame = vb::Trim(text) + "\r";
    Current_Frame = frame;
    try {
        if (edition().RF_Display && relaying()) {
            frame = "RFTX" + frame;
            Current_Frame = frame;
            modTime::Wait_Milliseconds(15);
        }
        SerialControl* c = Comm_Control();
        if (!c) vb::raise(91, "Object variable or With block variable not set", Error_Source);
        if (c->OutBufferCount() != 0) {
            // Read once: the send fails even when the buffer empties during the pause.
            modTime::Wait_Milliseconds(15);
            vb::raise(7000, Error_Description, Error_Source);
        }
        Transport_State.Send_Tick = kclock::tick_count();
        Transport_State.Last_Frame = frame;
        c->Output(textcodec::to_ansi(frame));
        ++Transport_State.Frames_Written;
        last_reported_error_ = 0;
        return true;
    } catch (const vb::VbError& e) {
        Transport_State.Error_Flag = vb::True;
        Transport_State.Error_Number = static_cast<int>(e.number);
        Report_Send_Error(e, frame);
        return false;
    }
}

void clsCommunicationProcess::Report_Send_Error(const vb::VbError& e, const QString& frame) {
    // 8021 has its own message at the callers. Any other failure is written once per streak to
    // the trace file and the interface list, so a caller that keeps sending into a dead port
    // neither hides the cause nor floods the trace file.
    if (e.number == 8021 || e.number == last_reported_error_) return;
    last_reported_error_ = e.number;
    vb::Err().set(e);
    modErrorLog::Write_Scan_History_Log("Erreur d'envoi de commande: " + vb::Trim(frame));
    vb::Err().Clear();
    modKestrelOn::Log_To_Interface("Tx_ERROR : " + QString::number(e.number) + " " + e.description);
}

QString clsCommunicationProcess::Send_Command(const QString& text) {
    const link_time::Scope on_link;
    if (Program_State.Closing != vb::False) return {};
    if (!Send_TX(text)) {
        Transport_State.Timeout_Flag = vb::True;
        return {};
    }
    const int32_t ms = Reply_Timeout(Current_Frame);
    Transport_State.Reply_Timeout_Ms = ms;
    modKestrelOn::Log_To_Interface("Tx: " + text + "/" + QString::number(ms));
    if (!Wait_Reply(Transport_State.Reply_Done, ms)) return Transport_State.Reply_Text;
    Transport_State.Timeout_Flag = vb::True;
    return {};
}

QString clsCommunicationProcess::Send_nd_Get(const QString& text) {
    if (Program_State.Closing != vb::False) return {};
    QString reply = Send_Command(text);
    if (reply.isEmpty() && relaying()) reply = Send_Command(text);
    return vb::Trim(reply);
}

bool clsCommunicationProcess::Send_Simple_String(const QString& text) {
    SerialControl* c = Comm_Control();
    if (!c || !c->PortOpen()) return false;
    Transport_State.Handshake_Status = 0;
    const QString frame = vb::Trim(text) + "\r";
    try {
        // The output buffer must be empty first, but a line that never drains (a stalled
        // adapter) must not hang the program: give up after Output_Drain_Limit_Ms.
        const int64_t deadline = kclock::tick_count() + Output_Drain_Limit_Ms;
        while (c->OutBufferCount() != 0) {
            if (kclock::tick_count() >= deadline) return false;
            kclock::wait_ms(1);
            c = Comm_Control();
            if (!c) return false;
        }
        c->Output(textcodec::to_ansi(frame));
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

clsCommunicationProcess& CommunicationProcess() { return Singleton<clsCommunicationProcess>::get(); }
