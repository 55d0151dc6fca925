#pragma once
// The command transport: frames one command, writes it to the serial control and waits for the
// reply line with a time-out chosen from the frame's first four characters. Replies arrive one
// character per receive event (modCommunication's receive handler). One global instance,
// reached through CommunicationProcess().
#include <QString>
#include <cstdint>

class SerialControl;
namespace vb {
struct VbError;
}

// Shared state of the transport. The receive handler, the firmware loader and the RF code read
// and write it too.
struct Transport_State_Info {
    QString Reply_Text;            // characters (codes 32 and up) of the reply so far
    int16_t Reply_Done = 0;        // True (-1) once a CR arrived
    uint8_t Handshake_Status = 0;  // firmware loader: ENQ sets 1, ACK sets 2, each DC1 adds 4
    int16_t PAN_Count = 1;         // number of PANs a command crosses
    int32_t Extra_PAN_Hops = 0;    // PAN_Count - 1: 15 ms more reply time-out per hop
    // The last-command record (reset as a whole by modCommunication::Reset_Last_Command).
    QString Last_Frame;            // last frame written, CR and any "RFTX" prefix included
    int64_t Send_Tick = 0;         // tick count (ms) when it was written
    int32_t Reply_Timeout_Ms = 0;  // reply time-out of the last command
    int16_t Error_Flag = 0;        // True when the last Send_TX failed
    int16_t Timeout_Flag = 0;      // True when Send_Command returned "" (refused or no reply)
    int Error_Number = 0;          // 7000 "Tx Timedout", else the serial control's own number
    uint64_t Frames_Written = 0;   // frames Send_TX wrote since start (what the far end should have)
};
extern Transport_State_Info Transport_State;

class clsCommunicationProcess {
public:
    clsCommunicationProcess();
    ~clsCommunicationProcess();

    // Keeps the serial control (receive threshold 1, input length 1, no handshaking) and routes
    // its receive events to modCommunication::comKRX_OnComm.
    void Load_MSComm(SerialControl& comC);
    SerialControl* Comm_Control() const;  // nullptr before Load_MSComm or once it is gone

    // Firmware line: trimmed text + CR, no reply wait; waits at most Output_Drain_Limit_Ms for
    // the output buffer to empty. False when the port is closed or the control fails.
    bool Send_Simple_String(const QString& text);
    // Frames (trimmed text + CR, "RFTX" in front while a vehicle is relayed) and writes one
    // command. False when refused (closing, RF files updating) or on a send error (Error_Flag,
    // Error_Number set); a send error other than 8021 is also written to the trace file and the
    // interface list, once per run of the same error.
    bool Send_TX(const QString& text);
    // Send_Command, one resend over an RF relay when empty; the reply trimmed.
    QString Send_nd_Get(const QString& text);
    // Send_TX, lists "Tx: " + text + "/" + time-out, waits for the reply; the reply as received
    // or "" (Timeout_Flag set) when refused or no reply came in time.
    QString Send_Command(const QString& text);

    // Reply time-out in ms of a frame (its first four characters) plus 15 ms per extra PAN hop.
    static int32_t Reply_Timeout(const QString& frame);

    QString Current_Frame;  // the text the last Send_TX wrote, CR and prefix included
    static constexpr int Output_Drain_Limit_Ms = 2000;

private:
    bool Wait_Reply(const int16_t& flag, int64_t ms);
    void Report_Send_Error(const vb::VbError& e, const QString& frame);

    SerialControl* comm_ = nullptr;
    QString Error_Source;       // "MSComm"
    QString Error_Description;  // "Tx Timedout"
    long last_reported_error_ = 0;
};

clsCommunicationProcess& CommunicationProcess();
