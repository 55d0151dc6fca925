#pragma once
// The command transport: frames one command, writes it to the serial control and waits for the
// reply line with a time-out chosen from the frame's first four characters. Replies arrive one
// character per receive event (modCommunication's receive handler). One global instance,
// reached through CommunicationProcess().
//
// One exchange at a time. A wait runs the window loop, so a click, a timer or another activity
// may ask for a command while a frame still awaits its reply. Such a command waits (window loop
// running) until the exchange on the link has ended - its reply line came, or its time-out
// passed - and only then is written; the caller still waiting beneath it gets its own reply
// back when it resumes. While the firmware loader holds the link (line_owner::Loader_Hold), other
// commands are refused as while closing. At the end of every exchange (its answer, its time-out,
// a send refused) the line is given to its owner (line_owner::Give_Next): the live readings and
// the RF activity are stepped by the line, never by polling it.
//
// One answer per frame: which frame a line answers, late replies, held lines, lines still
// arriving and questions asked again are the reply rule's (link/reply_rule.h); the transport tells
// it what the line brings and waits where it says. A line that answers no frame awaiting its reply
// is dropped, listed in the interface list ("Rx_DROPPED : ") and written to the trace file. A
// frame whose reply a late one could be taken for goes out only once that late reply came or its
// time passed; where a late reply cannot be mistaken (another shape, or a reply naming the vehicle
// asked) the next frame goes out at once. Before every frame, whatever the port holds (bytes of
// earlier replies not read yet) is dropped.
#include <QMetaObject>
#include <QPointer>
#include "link/command_catalogue.h"
#include "link/reply_rule.h"
#include "link/step_link.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QObject;
class QTimer;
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

// Receive-side state of the configuration window's serial control.
struct Comm_Receive_State {
    int Last_Comm_Event = 0;        // CommEvent of the last receive event
    int16_t Rx_Error = 0;           // True when that event was above 1000
    int16_t Reply_Line_Ended = 0;   // a CR arrived; cleared once the exchange is listed
    int16_t App_Mode_Transfer = 0;  // True while the application-mode panel sends or reads:
                                    // receive events then go to the manual-interface path
                                    // (frmConfig.App_Mode_Transfer counts the same)
    QString Line_Text;              // characters of the line under way since the last CR
};
extern Comm_Receive_State Receive_State;

namespace modCommunication {
// Clears the reply text and the reply, error and time-out flags of Transport_State.
void Reset_Transport_State();
}  // namespace modCommunication

class clsCommunicationProcess : private Step_Link {
public:
    clsCommunicationProcess();
    ~clsCommunicationProcess();

    // Keeps the serial control (receive threshold 1, input length 1, no handshaking) and routes
    // its receive events to modCommunication::comKRX_OnComm (defined with that receive handler,
    // in modCommunication.cpp).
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
    // Send_Command, one resend over an RF relay when empty (the step-keeper's relay rule); the
    // reply trimmed.
    QString Send_nd_Get(const QString& text);
    // Send_TX, lists "Tx: " + text + "/" + time-out, waits for the reply; the reply as received
    // or "" (Timeout_Flag set) when refused or no reply came in time.
    QString Send_Command(const QString& text);
    // Send_Command, the reply handed back as the link read it when it took the line: the parts
    // of the frame's reply shape, typed (command_catalogue::Reply_Fits, read once). nullopt
    // (Timeout_Flag set) when refused or no reply came in time.
    std::optional<command_catalogue::Reply> Send_For_Reply(const QString& text);

    // Reply time-out in ms of a frame (its first four characters) plus 15 ms per extra PAN hop.
    static int32_t Reply_Timeout(const QString& frame);

    QString Current_Frame;  // the text the last Send_TX wrote, CR and prefix included
    static constexpr int Output_Drain_Limit_Ms = 2000;

    // ---- The link, one exchange at a time ---------------------------------------------------
    // True from the write of a frame whose reply is awaited until its reply line or its
    // time-out, and while the link is held.
    bool Exchange_Active() const;
    // The frame (trimmed, without CR) of the exchange now on the link; empty when none.
    QString Active_Frame() const;
    // Waits, with the window loop running, until no exchange is on the link and no late reply
    // that could be taken for a reply of the shape `next` is due. False when the program is
    // closing or the link is held (the command is refused).
    bool Wait_For_Link(const command_catalogue::Expected_Reply& next = {});
    // Drops what the port holds, then records that `frame` (no CR) is written now and a reply
    // of the shape `expected` awaited for `timeout_ms`. The caller writes the frame right after,
    // with no window loop turn in between. Returns the exchange's number; 0, with nothing
    // dropped or recorded, while another frame's answer is owed: the frame must not go out.
    uint64_t Begin_Exchange(SerialControl* port, const QString& frame, int32_t timeout_ms,
                            const command_catalogue::Expected_Reply& expected = {});
    // The reply shape of a frame (the repeaters of the RF network counted from the module's RF
    // block).
    static command_catalogue::Expected_Reply Reply_Shape_Of(const QString& frame);
    // Receive side, for either receive path: one character of code 32 or more arrived (true: it
    // is taken); a CR ended the line `text` (its characters since the last line).
    [[nodiscard]] bool Line_Char();
    enum class Line_Outcome {
        Taken,    // the answer of the exchange on the link
        Dropped,  // fits no frame awaiting a reply: not an answer
        Stray,    // no exchange on the link and none still waiting for its answer
    };
    Line_Outcome Line_Ended(const QString& text);
    static constexpr int Line_Tail_Ms = Reply_Rule::Line_Tail_Ms;
    // Unanswered frames whose late reply may still come (for tests and the status window).
    int Late_Replies_Due() const;
    // Forgets them (nothing more comes from that module), and the pacing of the dropped lines'
    // trace.
    void Forget_Late_Replies();
    // A late reply that names the vehicle it answers for (a vehicle's status or reading) says
    // what it answers: one that no exchange took is kept, with the frame it answers, until its
    // user takes it (the newest Late_Answers_Kept; the RF scan takes its list replies).
    using Late_Answer = Reply_Rule::Late_Answer;
    std::vector<Late_Answer> Take_Late_Answers() { return rule_.Take_Late_Answers(); }
    static constexpr size_t Late_Answers_Kept = Reply_Rule::Late_Answers_Kept;
    // The time spent in Await_Quiet_Line since the link was made, in milliseconds (a transfer's
    // measure counts it apart, like the module's prescribed pauses).
    double Quiet_Wait_Ms() const { return quiet_wait_ns_ / 1e6; }
    // ---- Frames whose reply comes back as an event -------------------------------------------
    // The live readings (and the RF activities) send one frame and go back to the window loop:
    // the frame's reply, as the link read it by the frame's shape, or none once its time-out has
    // passed and the port was looked at, comes to `done` from the window loop (never inside a
    // call of this class). Nothing here waits.
    struct Async_Answer {
        QString text;                                   // the reply as received, trimmed
        std::optional<command_catalogue::Reply> reply;  // as its shape read it; nullopt: none
        bool answered = false;
    };
    using Async_Done = std::function<void(const Async_Answer&)>;
    // When a frame shaped like `frame` could go out: now, or the tick at which the exchange on
    // the link, a late reply that could be taken for its reply (not looked at for a frame going
    // back to back with the ones before it) or a line still arriving ends. INT64_MAX while the
    // link refuses frames (closing, held, the RF files updating).
    int64_t Free_At(const QString& frame, bool back_to_back) const;
    // The tick at which the line is quiet after the last frame: its time-out and every late
    // reply's time passed, no line arriving.
    int64_t Quiet_At() const;
    // Writes `frame` now when its Free_At has come (over a radio relay the caller has made the
    // relay's pause): true, and `done` follows. False with nothing written when it has not come,
    // when the link refused the frame, or when the send failed (Transport_State.Error_Flag and
    // Error_Number tell it).
    bool Send_Then(const QString& frame, bool back_to_back, Async_Done done);
    // Whether a frame sent so still awaits its answer.
    bool Async_Pending() const { return async_.has_value(); }
    // Whether frames go to a vehicle over the radio (the "RFTX" relay, with its 15 ms pause).
    static bool Relaying();
    static constexpr int Relay_Pause_Ms = 15;

    // The tick at which the next exchange could start, whatever its frame: now when the line is
    // free, INT64_MAX while frames are refused, an answer is owed or a command waits for the link
    // (their ends give the line on), else when a line still arriving ends. The line's owner
    // (link/line_owner.h) is stepped by it.
    int64_t Line_Free_At() const;
    // Frames that a caller tried to send while another frame's answer was owed, and that were
    // refused (never more than 0: every caller waits for the link first).
    uint64_t Sends_While_Owed() const { return sends_while_owed_; }
    // Signs so far that the replies may be out of step with the frames (a line no frame awaited,
    // a late reply its caller did not account for).
    uint64_t Step_Signs() const { return rule_.Signs(); }

private:
    // ---- Keeping step (the Step_Keeper's alone: link/step_keeper.h, link/step_link.h) ----------
    friend class Step_Keeper;
    // A reply's shape cannot tell one number from another: a line more or a line less shifts
    // every later answer by one frame. Signs that frames and lines may be out of step are
    // counted: a line dropped as answering no frame awaiting one (a refusal or an empty line
    // while late replies are due, a stray line), a line taken although it could be an earlier
    // frame's late reply, a line that is no module text (noise), a fragment that never ended.
    // The late reply of a frame sent for an answer as an event, whose caller counted its silence,
    // taken in the order of the frames, is no sign: it changes nothing read (a line more than the
    // replies shows all the same, its last line finding no frame to answer).
    // What was read between two points known to be in step with no sign between them can be
    // trusted.
    uint64_t Signs() const override { return rule_.Signs(); }
    // Brings the link back in step: once no late reply is due, the board test, whose reply no
    // other frame gets, until that reply is taken (three tries).
    Board_Test Bring_In_Step() override;
    // Waits for a quiet line after the last frame: every late reply still due has come or its
    // time has passed, and the last frame's reply time-out has passed with no line more (a line
    // more, a shifted reply of a frame read before, shows as a sign as it is dropped). No frame
    // goes out. False when the link is refused meanwhile (closing, held).
    bool Await_Quiet_Line() override;
    Answer Exchange_Frame(const QString& frame) override;
    Answer Query_Frame(const QString& frame) override;
    Answer Ask_Frame(const QString& frame) override;
    // Whether a line came (and was dropped, fitting no reply) while the last frame written
    // awaited its reply: a frame left unanswered so was answered, unreadably.
    bool Last_Frame_Heard() const override { return rule_.Heard_During(current_); }
    bool Link_Refused() const override;
    bool Relayed() const override;
    void Asked_Again() override;
    void Pause(int ms) override;
    int64_t Now() const override;
    void Trace_Line(const QString& text) override;
    struct Exchange_Outcome {
        QString Reply_Text;
        int16_t Reply_Done = 0;
        std::optional<command_catalogue::Reply> Reply;  // the line taken, as its shape read it
    };
    QString Exchange(const QString& text, std::optional<command_catalogue::Reply>& reply);
    // Writes one frame; with `no_wait` nothing waits (the caller made sure the link is free and
    // made the relay's pause).
    bool Write_Frame(const QString& text, bool awaiting, uint64_t* exchange, bool no_wait = false);
    bool Refused() const;
    void End_Unanswered();
    void Drop_Held_Input(SerialControl* port);
    void Report_Send_Error(const vb::VbError& e, const QString& frame);
    void Wait_For_Late_Replies();
    // A fragment of a line that stayed silent past Line_Tail_Ms (after a look at the port, which
    // may hold its rest: true then) is dropped, a sign.
    bool Drop_Stale_Fragment();
    void Drop_Fragment();
    // The frame sent by Send_Then, awaiting its answer, and the answer handed to its caller.
    struct Async_Exchange {
        uint64_t id = 0;
        Async_Done done;
    };
    std::optional<Async_Exchange> async_;
    // Ends the exchange on the link at its time-out, whoever waits for it.
    std::unique_ptr<QTimer> exchange_deadline_;
    std::unique_ptr<QObject> events_;  // the context of the answers handed back
    // The async exchange has its answer (or none): handed back from the window loop.
    void Complete_Async(bool answered);
    void On_Exchange_Deadline();
    // The exchange on the link took its answer (`reply`, as read): it ends, its caller hears it.
    void Take_Answer(std::optional<command_catalogue::Reply> reply);

    SerialControl* comm_ = nullptr;
    QPointer<SerialControl> control_;
    QMetaObject::Connection receive_connection_;
    QString Error_Source;       // "MSComm"
    QString Error_Description;  // "Tx Timedout"
    long last_reported_error_ = 0;

    // The exchange on the link: the frame awaiting its reply.
    Reply_Rule::Exchange current_;
    // The reply the exchange on the link took, as the rule read it by the exchange's shape.
    std::optional<command_catalogue::Reply> taken_;
    uint64_t next_exchange_ = 1;
    // Send_Command calls waiting for their reply, and the outcome of those a nested command
    // overtook (kept until they resume).
    std::set<uint64_t> waiting_;
    std::map<uint64_t, Exchange_Outcome> overtaken_;
    // Which frame each line answers (late replies, held lines, lines still arriving), and the
    // signs that the replies may be out of step.
    Reply_Rule rule_;
    // Frames going back to back (Step_Keeper::Ask): no wait for late replies of earlier frames.
    int back_to_back_ = 0;
    // Commands waiting for the link (Wait_For_Link): frames sent for an answer as an event wait.
    int link_waiters_ = 0;
    int64_t quiet_wait_ns_ = 0;
    uint64_t sends_while_owed_ = 0;
};

clsCommunicationProcess& CommunicationProcess();
