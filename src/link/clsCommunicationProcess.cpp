#include "link/clsCommunicationProcess.h"

#include "platform/link_time.h"
#include "config/program_records.h"
#include "editions/edition.h"
#include "link/command_catalogue.h"
#include "link/line_owner.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "platform/serial/serial_control.h"
#include "platform/singleton.h"
#include "platform/textcodec.h"
#include "config/rf_globals.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <limits>


Transport_State_Info Transport_State;
Comm_Receive_State Receive_State;

namespace {

const GlobalReset reset_transport([] {
    Transport_State = Transport_State_Info{};
    Receive_State = Comm_Receive_State{};
    if (Singleton<clsCommunicationProcess>::exists()) CommunicationProcess().Forget_Late_Replies();
});

bool relaying() {
    return RF_Vehicle_Link.Connected != vb::False && RF_Vehicle_Link.Relay_Count > 0;
}

}  // namespace

namespace modCommunication {

void Reset_Transport_State() {
    Transport_State.Reply_Text.clear();
    Transport_State.Reply_Done = vb::False;
    Transport_State.Error_Flag = vb::False;
    Transport_State.Timeout_Flag = vb::False;
    Transport_State.Error_Number = 0;
}

}  // namespace modCommunication

clsCommunicationProcess::clsCommunicationProcess() {
    // The line's owner is given the next exchange once this link is free for one.
    line_owner::Set_Line_Free_At([this] { return Line_Free_At(); });
    Current_Frame.clear();
    Transport_State.PAN_Count = 1;
    Transport_State.Extra_PAN_Hops = 0;
    Error_Source = "MSComm";
    Error_Description = "Tx Timedout";
}

clsCommunicationProcess::~clsCommunicationProcess() {
    line_owner::Set_Line_Free_At(nullptr);
    QObject::disconnect(receive_connection_);
    comm_ = nullptr;
}

SerialControl* clsCommunicationProcess::Comm_Control() const {
    // The control may have gone with its window; never hand out a dangling pointer.
    return control_.data() == comm_ ? comm_ : nullptr;
}

namespace {

// What the catalogue tells of a frame: its reply shape for a network of `repeaters` and its reply
// time-out before the extra PAN hops. Frames repeat all day (the scan, the transfers): each is
// looked up once.
struct Frame_Facts {
    command_catalogue::Expected_Reply expected;
    int32_t base_timeout = 0;
};

const Frame_Facts& facts_of(const QString& frame, int repeaters) {
    static QHash<QString, Frame_Facts> known;
    static int known_repeaters = -1;
    if (repeaters != known_repeaters || known.size() > 4096) {
        known.clear();
        known_repeaters = repeaters;
    }
    auto it = known.constFind(frame);
    if (it == known.constEnd())
        it = known.insert(frame, {command_catalogue::Expected_Reply_Of(frame, repeaters), command_catalogue::Reply_Timeout(frame, 0)});
    return *it;
}

int repeaters_of_network() {
    // The repeaters of the network the module is the master of.
    return Module_RF_Block.RFNP != 0 ? Module_RF_Block.RFAD.Vehicle_Number - 1 : 0;
}

}  // namespace

int32_t clsCommunicationProcess::Reply_Timeout(const QString& frame) {
    return facts_of(frame, repeaters_of_network()).base_timeout + command_catalogue::Extra_Hop_Ms * Transport_State.Extra_PAN_Hops;
}

// ---- The link, one exchange at a time ----------------------------------------------------------

bool clsCommunicationProcess::Refused() const {
    return Program_State.Closing != vb::False || line_owner::Loader_Holds();
}

bool clsCommunicationProcess::Exchange_Active() const {
    return line_owner::Loader_Holds() || (current_.open && kclock::tick_count() < current_.deadline);
}

int64_t clsCommunicationProcess::Line_Free_At() const {
    constexpr int64_t never = std::numeric_limits<int64_t>::max();
    // Refused, or an answer owed (its end gives the line on), or a command waiting for the link
    // (its exchange's end does). (The RF idle files update refuses frames too, but it is the RF
    // activity's own work, which the line steps on.)
    if (Refused() || current_.open || !waiting_.empty() || link_waiters_ > 0) return never;
    if (rule_.Line_Under_Way()) return std::max(kclock::tick_count(), rule_.Tail_Ends_At());
    return kclock::tick_count();
}

QString clsCommunicationProcess::Active_Frame() const { return Exchange_Active() ? current_.frame : QString(); }

command_catalogue::Expected_Reply clsCommunicationProcess::Reply_Shape_Of(const QString& frame) {
    return facts_of(frame, repeaters_of_network()).expected;
}

void clsCommunicationProcess::Take_Answer(std::optional<command_catalogue::Reply> reply) {
    if (exchange_deadline_) exchange_deadline_->stop();
    taken_ = std::move(reply);
    // The exchange has ended: the activity that asked hears it, then the line goes to its owner.
    if (async_ && async_->id == current_.id) Complete_Async(true);
    else line_owner::Give_Next();
}

void clsCommunicationProcess::End_Unanswered() {
    if (exchange_deadline_) exchange_deadline_->stop();
    const bool as_event = async_ && async_->id == current_.id;
    // A line held for it was its answer after all; else its reply may still come late.
    if (std::optional<command_catalogue::Reply> held = rule_.Exchange_Unanswered(current_, as_event)) {
        Transport_State.Reply_Text = held->text;
        Transport_State.Reply_Done = vb::True;
        return Take_Answer(std::move(held));
    }
    // The exchange has ended: the activity that asked hears it, then the line goes to its owner.
    if (as_event) Complete_Async(false);
    else line_owner::Give_Next();
}

int clsCommunicationProcess::Late_Replies_Due() const { return rule_.Due(kclock::tick_count()); }

void clsCommunicationProcess::Forget_Late_Replies() {
    // (A frame sent for an answer as an event is forgotten with its caller.)
    async_.reset();
    rule_.Forget();
}

bool clsCommunicationProcess::Wait_For_Link(const command_catalogue::Expected_Reply& next) {
    // While it waits, a frame sent for an answer as an event does not go first.
    struct Waiter {
        int& n;
        explicit Waiter(int& count) : n(count) { ++n; }
        ~Waiter() { --n; }
    } waiter(link_waiters_);
    uint64_t looked = 0;  // the exchange past its time whose answer was looked for in the port
    for (;;) {
        if (Refused()) return false;
        const int64_t now = kclock::tick_count();
        if (current_.open) {
            if (now < current_.deadline) {
                kclock::wait_until([this] { return !current_.open || kclock::tick_count() >= current_.deadline || Refused(); },
                                   current_.deadline - now);
                continue;
            }
            // Past its time, what the port holds may still answer it: this program may not have
            // run since that came.
            if (looked != current_.id) {
                looked = current_.id;
                kclock::do_events();
                continue;
            }
            End_Unanswered();
        }
        rule_.Forget_Past(now);
        // A late reply that could be taken for this frame's comes first (or its time passes),
        // unless the frames go back to back for a caller that confirms its replies afterwards.
        const int64_t until = back_to_back_ == 0 ? rule_.Mistakable_Until(next, now) : 0;
        if (until > now) {
            const uint64_t lines = rule_.Lines_Ended();
            kclock::wait_until([this, lines] { return rule_.Lines_Ended() != lines || current_.open || Refused(); }, until - now);
            continue;
        }
        if (rule_.Line_Under_Way()) {
            // A line still arriving ends first; a fragment that stays silent is dropped.
            const int64_t quiet_at = rule_.Tail_Ends_At();
            if (now < quiet_at) {
                kclock::wait_until([this] { return !rule_.Line_Under_Way() || current_.open || Refused(); }, quiet_at - now);
                continue;
            }
            if (Drop_Stale_Fragment()) continue;  // the port held its rest
        }
        return true;
    }
}

void clsCommunicationProcess::Drop_Held_Input(SerialControl* port) {
    if (!port) return;
    QByteArray held;
    try {
        held = port->Take_Held_Input();
    } catch (const vb::VbError&) {
        return;  // the send itself reports a dead port
    }
    // Lines of earlier frames, late: each one answers the oldest unanswered frame it fits. The
    // first may have begun before: its start went to the receive side, and the line is read
    // whole (its tail alone would read as another reply: "7 1" of "L7 1").
    QString start = Receive_State.Line_Text;
    QByteArray line;
    bool retired = false;
    // No exchange is on the link (the frame about to go out is not written yet).
    Reply_Rule::Exchange none = current_;
    none.open = false;
    for (const char ch : held) {
        if (ch == '\r') {
            const QString text = start + textcodec::from_ansi(line);
            start.clear();
            Receive_State.Line_Text.clear();
            retired = rule_.Line_Ended(text, none, true, kclock::tick_count()).late || retired;
            line.clear();
        } else if (static_cast<unsigned char>(ch) >= 32) {
            line += ch;
        }
    }
    // The start of a line that has not ended: it is dropped, and its rest with it.
    if (!line.isEmpty() || !start.isEmpty()) {
        Receive_State.Line_Text = start + textcodec::from_ansi(line);
        Drop_Fragment();
    }
    if (retired) line_owner::Give_Next();
}

uint64_t clsCommunicationProcess::Begin_Exchange(SerialControl* port, const QString& frame, int32_t timeout_ms,
                                                 const command_catalogue::Expected_Reply& expected) {
    // One exchange at a time: no frame goes out while another's answer is owed. Every caller
    // waits for the link (or found it free) first; a frame that would go out anyway is refused
    // here, counted and traced.
    if (current_.open) {
        ++sends_while_owed_;
        modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Commande refusée: %1 (réponse attendue: %2)").arg(vb::Trim(frame), current_.frame));
        return 0;
    }
    Drop_Held_Input(port);
    // A fragment left of a line that never ended is no part of this frame's reply, nor is its rest.
    Drop_Fragment();
    // A caller beneath, still waiting for the reply of the exchange that ends here, gets it back
    // when it resumes.
    if (waiting_.count(current_.id) && !overtaken_.count(current_.id))
        overtaken_[current_.id] = Exchange_Outcome{Transport_State.Reply_Text, Transport_State.Reply_Done, taken_};
    taken_.reset();
    rule_.Frame_Written();
    current_.id = next_exchange_++;
    current_.frame = frame;
    current_.timeout = timeout_ms;
    current_.written = kclock::tick_count();
    current_.deadline = current_.written + timeout_ms;
    current_.open = timeout_ms > 0;
    current_.expected = expected;
    // Its time-out ends it (after a look at the port) even when nobody waits for it: the line is
    // given on from there.
    if (current_.open) {
        if (!exchange_deadline_) {
            exchange_deadline_ = std::make_unique<QTimer>();
            exchange_deadline_->setSingleShot(true);
            exchange_deadline_->setTimerType(Qt::PreciseTimer);
            QObject::connect(exchange_deadline_.get(), &QTimer::timeout, [this] { On_Exchange_Deadline(); });
        }
        exchange_deadline_->start(timeout_ms);
    }
    return current_.id;
}

bool clsCommunicationProcess::Line_Char() {
    rule_.Char_Arrived(kclock::tick_count());
    return true;
}

clsCommunicationProcess::Line_Outcome clsCommunicationProcess::Line_Ended(const QString& text) {
    // An exchange stays open past its time until its caller (or the next command) has looked at
    // what the port holds: a reply that came while this program could not run (a busy machine)
    // is found there then, and answers its frame.
    const bool was_open = current_.open;
    Reply_Rule::Line_End end = rule_.Line_Ended(text, current_, !waiting_.empty(), kclock::tick_count());
    switch (end.verdict) {
    case Reply_Rule::Verdict::Taken:
        Take_Answer(std::move(end.reply));
        return Line_Outcome::Taken;
    case Reply_Rule::Verdict::Held: return Line_Outcome::Dropped;
    case Reply_Rule::Verdict::Dropped:
        // A late reply come: a frame that it could have been taken for may go now.
        if (end.late && !was_open) line_owner::Give_Next();
        return Line_Outcome::Dropped;
    case Reply_Rule::Verdict::Stray: break;
    }
    return Line_Outcome::Stray;
}

// ---- Keeping step ------------------------------------------------------------------------------

void clsCommunicationProcess::Wait_For_Late_Replies() {
    const int64_t now = kclock::tick_count();
    int64_t until = now;
    until = std::max(until, rule_.Due_Until());
    if (until > now) kclock::wait_until([this] { return Late_Replies_Due() == 0 || Refused(); }, until - now);
}

Step_Link::Board_Test clsCommunicationProcess::Bring_In_Step() {
    bool answered = false;  // another frame's reply was taken for the board test's
    bool heard = false;     // some line (or part of one) came while the board tests awaited replies
    for (int tries = 0; tries < 3; ++tries) {
        // A quiet line first: every late reply still due has come or its time has passed, and
        // so has the reply of the board test before that took another frame's reply.
        if (!Await_Quiet_Line()) return Board_Test::Refused;
        const uint64_t lines = rule_.Lines_Ended();
        const QString reply = Send_Command(QLatin1String(command_catalogue::Board_Test));
        if (rule_.Lines_Ended() != lines || rule_.Line_Under_Way()) heard = true;
        // Its own reply is "DONE" as it stands (any case), as the board check of a connection takes it.
        if (reply.compare(QLatin1String(command_catalogue::Board_Test_Reply), Qt::CaseInsensitive) == 0)
            return Board_Test::In_Step;
        if (Link_Refused()) return Board_Test::Refused;
        // Another frame's reply was taken for the board test's (its own comes next).
        if (!reply.isEmpty()) {
            rule_.Count_Sign();
            answered = true;
        }
    }
    if (answered) return Board_Test::Answered_Out_Of_Step;
    return heard ? Board_Test::Heard : Board_Test::Silent;
}

namespace {

// Nothing came back: the command was refused (closing, port gone) or timed out.
bool unanswered(const QString& reply) {
    return reply.isEmpty() && (Transport_State.Timeout_Flag != vb::False || Program_State.Closing != vb::False);
}

}  // namespace

Step_Link::Answer clsCommunicationProcess::Exchange_Frame(const QString& frame) {
    Transport_State.Timeout_Flag = vb::False;
    const QString reply = Send_Command(frame);
    return {reply, !unanswered(reply)};
}

Step_Link::Answer clsCommunicationProcess::Query_Frame(const QString& frame) {
    Transport_State.Timeout_Flag = vb::False;
    const QString reply = vb::Trim(Send_Command(frame));
    return {reply, !unanswered(reply)};
}

bool clsCommunicationProcess::Relayed() const { return relaying(); }

Step_Link::Answer clsCommunicationProcess::Ask_Frame(const QString& frame) {
    struct Back_To_Back {
        int& n;
        explicit Back_To_Back(int& count) : n(count) { ++n; }
        ~Back_To_Back() { --n; }
    } back_to_back(back_to_back_);
    return Query_Frame(frame);
}

bool clsCommunicationProcess::Link_Refused() const {
    return Program_State.Closing != vb::False || Transport_State.Error_Flag != vb::False;
}

void clsCommunicationProcess::Pause(int ms) { modTime::Wait_Milliseconds(ms); }

void clsCommunicationProcess::Asked_Again() {
    // The last frame's late reply, still awaited, is accounted for by the question asked again.
    rule_.Asked_Again(current_);
}

int64_t clsCommunicationProcess::Now() const { return kclock::tick_count(); }

void clsCommunicationProcess::Trace_Line(const QString& text) { modErrorLog::Write_Scan_History_Log(text); }

bool clsCommunicationProcess::Await_Quiet_Line() {
    QElapsedTimer waited;
    waited.start();
    const struct Count_Wait {
        QElapsedTimer& t;
        int64_t& total;
        ~Count_Wait() { total += t.nsecsElapsed(); }
    } count{waited, quiet_wait_ns_};
    Wait_For_Late_Replies();
    const uint64_t lines = rule_.Lines_Ended();
    int64_t now = kclock::tick_count();
    if (current_.deadline > now)
        kclock::wait_until([this, lines] { return rule_.Lines_Ended() != lines || rule_.Line_Under_Way() || Refused(); },
                           current_.deadline - now);
    // A line begun meanwhile ends (dropped: a sign) or stays a fragment (a sign too).
    while (rule_.Line_Under_Way() && !Refused()) {
        now = kclock::tick_count();
        const int64_t quiet_at = rule_.Tail_Ends_At();
        if (now >= quiet_at) {
            if (Drop_Stale_Fragment()) continue;
            break;
        }
        kclock::wait_until([this] { return !rule_.Line_Under_Way() || Refused(); }, quiet_at - now);
    }
    return !Refused();
}

// ---- Frames whose reply comes back as an event -----------------------------------------------------

bool clsCommunicationProcess::Relaying() { return edition().RF_Display && relaying(); }

bool clsCommunicationProcess::Drop_Stale_Fragment() {
    if (!rule_.Line_Under_Way() || kclock::tick_count() < rule_.Tail_Ends_At()) return false;
    // What the port holds may be its rest: this program may not have run since it came.
    const int before = rule_.Line_Chars();
    if (SerialControl* c = Comm_Control()) {
        try {
            c->Deliver_Pending();
        } catch (const vb::VbError&) {
        }
    }
    if (rule_.Line_Chars() != before) return true;
    Drop_Fragment();
    return false;
}

void clsCommunicationProcess::Drop_Fragment() {
    // A sign; its rest, should it still come, is no whole reply (the rule reads it with it).
    rule_.Drop_Fragment(Receive_State.Line_Text, current_);
    Receive_State.Line_Text.clear();
}

int64_t clsCommunicationProcess::Free_At(const QString& frame, bool back_to_back) const {
    if (Refused() || RF_Files_Updating != vb::False) return std::numeric_limits<int64_t>::max();
    const int64_t now = kclock::tick_count();
    int64_t at = now;
    // An exchange on the link: its reply, or its time-out and its owner's look at the port (which
    // ends it, noting the late reply still due).
    if (current_.open) at = std::max({at, current_.deadline + 1, now + 1});
    // A caller beneath still waits for its reply, or a command waits for the link: they go first.
    if (!waiting_.empty() || link_waiters_ > 0) at = std::max(at, now + 1);
    if (!back_to_back) at = std::max(at, rule_.Mistakable_Until(Reply_Shape_Of(frame), now));
    if (rule_.Line_Under_Way()) at = std::max(at, rule_.Tail_Ends_At());
    return at;
}

int64_t clsCommunicationProcess::Quiet_At() const {
    const int64_t now = kclock::tick_count();
    int64_t at = std::max(now, current_.deadline);
    at = std::max(at, rule_.Due_Until());
    if (rule_.Line_Under_Way()) at = std::max(at, rule_.Tail_Ends_At());
    return at;
}

bool clsCommunicationProcess::Send_Then(const QString& frame, bool back_to_back, Async_Done done) {
    if (async_ || Program_State.Closing != vb::False) return false;
    const int64_t free_at = Free_At(frame, back_to_back);
    if (free_at > kclock::tick_count()) {
        // Not yet: the line is given to its owner again once it is free for this frame (the
        // exchange on it ended, a late reply that could be taken for this one's came or its time
        // passed, a line arriving ended).
        if (free_at != std::numeric_limits<int64_t>::max() && !current_.open && waiting_.empty() && link_waiters_ == 0)
            line_owner::Give_Next_At(free_at);
        return false;
    }
    uint64_t id = 0;
    if (!Write_Frame(frame, true, &id, true)) {
        Transport_State.Timeout_Flag = vb::True;
        return false;
    }
    Transport_State.Reply_Timeout_Ms = current_.timeout;
    if (modKestrelOn::Interface_Log_Shown())
        modKestrelOn::Log_To_Interface("Tx: " + vb::Trim(frame) + "/" + QString::number(current_.timeout));
    async_ = Async_Exchange{id, std::move(done)};
    return true;
}

void clsCommunicationProcess::On_Exchange_Deadline() {
    if (!current_.open) return;
    const int64_t now = kclock::tick_count();
    if (now < current_.deadline) {
        exchange_deadline_->start(static_cast<int>(current_.deadline - now));
        return;
    }
    // Past its time, what the port holds may still answer it: this program may not have run
    // since that came. The port is looked at here, without turning the window loop.
    const uint64_t id = current_.id;
    if (SerialControl* c = Comm_Control()) {
        try {
            c->Deliver_Pending();
        } catch (const vb::VbError&) {
        }
    }
    if (current_.id != id || !current_.open) return;
    // A reply begun within the time-out is awaited to its end (a stale fragment is dropped).
    if (rule_.Line_Under_Way() && now < rule_.Tail_Ends_At()) {
        exchange_deadline_->start(static_cast<int>(rule_.Tail_Ends_At() - now));
        return;
    }
    (void)Drop_Stale_Fragment();
    if (current_.id == id && current_.open) End_Unanswered();
}

void clsCommunicationProcess::Complete_Async(bool answered) {
    if (!async_) return;
    Async_Answer a;
    a.answered = answered;
    if (answered) {
        a.reply = taken_;
        a.text = taken_ ? taken_->text : QString();
    }
    Async_Done done = std::move(async_->done);
    async_.reset();
    if (!events_) events_ = std::make_unique<QObject>();
    // Handed back from the window loop: never inside the receive handler or a caller's call.
    QTimer::singleShot(0, events_.get(), [done = std::move(done), a = std::move(a)] {
        // The answer goes to the activity that asked, whoever has the line now; then the line
        // is given to its owner.
        if (done) done(a);
        line_owner::Give_Next();
    });
}

// ---- Sending ---------------------------------------------------------------------------------------

bool clsCommunicationProcess::Write_Frame(const QString& text, bool awaiting, uint64_t* exchange, bool no_wait) {
    const link_time::Scope on_link;
    if (Refused() || RF_Files_Updating != vb::False) return false;
    modCommunication::Reset_Transport_State();
    QString frame = vb::Trim(text) + "\r";
    Current_Frame = frame;
    try {
        if (edition().RF_Display && relaying()) {
            frame = command_catalogue::Relay_Prefix + frame;
            Current_Frame = frame;
            if (!no_wait) modTime::Wait_Milliseconds(Relay_Pause_Ms);
        }
        // Another exchange, or a late reply that could be taken for this frame's, ends first.
        const command_catalogue::Expected_Reply expected =
            awaiting ? Reply_Shape_Of(frame) : command_catalogue::Expected_Reply{command_catalogue::Reply_Shape::None, {}, 1};
        if (no_wait) {
            // The caller found the link free (Free_At): what the last look left is settled here.
            const int64_t now = kclock::tick_count();
            rule_.Forget_Past(now);
            (void)Drop_Stale_Fragment();
        } else if (!Wait_For_Link(expected)) {
            return false;
        }
        if (RF_Files_Updating != vb::False) return false;
        SerialControl* c = Comm_Control();
        if (!c) vb::raise(91, "Object variable or With block variable not set", Error_Source);
        if (c->OutBufferCount() != 0) {
            // Read once: the send fails even when the buffer empties during the pause.
            if (!no_wait) modTime::Wait_Milliseconds(15);
            vb::raise(7000, Error_Description, Error_Source);
        }
        // From here to the write the window loop does not run: nothing can come in between. A
        // frame that would go out while an answer is owed is refused.
        const int32_t timeout = awaiting ? Reply_Timeout(frame) : 0;
        const uint64_t id = Begin_Exchange(c, frame.chopped(1), timeout, expected);  // without its CR
        if (id == 0) return false;
        modCommunication::Reset_Transport_State();
        Transport_State.Send_Tick = kclock::tick_count();
        Transport_State.Last_Frame = frame;
        try {
            c->Output(textcodec::to_ansi(frame));
        } catch (const vb::VbError&) {
            current_.open = false;  // nothing to wait for
            throw;
        }
        ++Transport_State.Frames_Written;
        last_reported_error_ = 0;
        if (exchange) *exchange = id;
        return true;
    } catch (const vb::VbError& e) {
        Transport_State.Error_Flag = vb::True;
        Transport_State.Error_Number = static_cast<int>(e.number);
        Report_Send_Error(e, frame);
        return false;
    }
}

bool clsCommunicationProcess::Send_TX(const QString& text) { return Write_Frame(text, false, nullptr); }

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
    std::optional<command_catalogue::Reply> reply;
    return Exchange(text, reply);
}

std::optional<command_catalogue::Reply> clsCommunicationProcess::Send_For_Reply(const QString& text) {
    std::optional<command_catalogue::Reply> reply;
    (void)Exchange(text, reply);
    return reply;
}

QString clsCommunicationProcess::Exchange(const QString& text, std::optional<command_catalogue::Reply>& reply) {
    const link_time::Scope on_link;
    reply.reset();
    if (Program_State.Closing != vb::False) return {};
    uint64_t id = 0;
    if (!Write_Frame(text, true, &id)) {
        Transport_State.Timeout_Flag = vb::True;
        return {};
    }
    const int32_t ms = current_.timeout;  // the frame just written is the link's exchange
    Transport_State.Reply_Timeout_Ms = ms;
    if (modKestrelOn::Interface_Log_Shown()) modKestrelOn::Log_To_Interface("Tx: " + text + "/" + QString::number(ms));
    // Closing: no wait at all, the reply as it stands. Else the wait ends on the reply, at the
    // time-out, or when a command asked for meanwhile took the link after this exchange had
    // ended (this reply was kept for us then).
    const bool closing = Program_State.Closing != vb::False;
    if (!closing) {
        waiting_.insert(id);
        const auto done = [this, id] { return Transport_State.Reply_Done != vb::False || overtaken_.count(id) != 0; };
        kclock::wait_until(done, ms);
        // A reply begun within the time-out is awaited to its end (a stale fragment is dropped).
        while (!done() && current_.id == id && current_.open && rule_.Line_Under_Way() && !Refused()) {
            const int64_t quiet_at = rule_.Tail_Ends_At();
            const int64_t now = kclock::tick_count();
            if (now >= quiet_at) {
                if (!Drop_Stale_Fragment()) break;
                continue;
            }
            kclock::wait_until([&] { return done() || !rule_.Line_Under_Way(); }, quiet_at - now);
        }
        waiting_.erase(id);
    }
    // The exchange has ended: the line goes to its owner once free (a command holding it keeps it).
    line_owner::Give_Next();
    const auto kept = overtaken_.find(id);
    std::optional<command_catalogue::Reply> taken;
    if (kept != overtaken_.end()) {
        Transport_State.Reply_Text = kept->second.Reply_Text;
        Transport_State.Reply_Done = kept->second.Reply_Done;
        taken = std::move(kept->second.Reply);
        overtaken_.erase(kept);
    } else {
        if (current_.id == id && current_.open && Transport_State.Reply_Done == vb::False) End_Unanswered();
        if (current_.id == id) taken = taken_;
    }
    if (Transport_State.Reply_Done != vb::False) reply = std::move(taken);
    if (closing || Transport_State.Reply_Done != vb::False) return Transport_State.Reply_Text;
    Transport_State.Timeout_Flag = vb::True;
    return {};
}

QString clsCommunicationProcess::Send_nd_Get(const QString& text) {
    if (Program_State.Closing != vb::False) return {};
    // Over the radio relay, an empty reply is asked once more (the step-keeper's rule).
    return Reply_Rule::Ask_Again_Over_Relay(*this, text).reply;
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
        // The handshake of an earlier line that came too late is not this line's.
        Drop_Held_Input(c);
        Transport_State.Handshake_Status = 0;
        c->Output(textcodec::to_ansi(frame));
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

clsCommunicationProcess& CommunicationProcess() { return Singleton<clsCommunicationProcess>::get(); }
