#include "link/clsCommunicationProcess.h"

#include "platform/link_time.h"
#include "config/program_records.h"
#include "editions/edition.h"
#include "link/command_catalogue.h"
#include "link/line_owner.h"
#include "link/step_keeper.h"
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
    if (line_chars_ > 0) return std::max(kclock::tick_count(), last_char_tick_ + Line_Tail_Ms);
    return kclock::tick_count();
}

QString clsCommunicationProcess::Active_Frame() const { return Exchange_Active() ? current_.frame : QString(); }

command_catalogue::Expected_Reply clsCommunicationProcess::Reply_Shape_Of(const QString& frame) {
    return facts_of(frame, repeaters_of_network()).expected;
}

void clsCommunicationProcess::Note_Late_Reply_Due(const Link_Exchange& exchange, bool silence_counted) {
    if (exchange.expected.shape == command_catalogue::Reply_Shape::None || exchange.timeout <= 0) return;
    late_.push_back({exchange.frame, exchange.expected,
                     exchange.written + int64_t{command_catalogue::Late_Reply_Limit_Timeouts} * exchange.timeout, silence_counted});
}

void clsCommunicationProcess::End_Unanswered() {
    if (exchange_deadline_) exchange_deadline_->stop();
    if (held_ && held_->id == current_.id) {
        // No line came after the one held: it was this frame's answer, the earlier frame it could
        // also answer having stayed silent. Whose it was could not be told at once: a sign.
        Held_Line held = std::move(*held_);
        held_.reset();
        current_.open = false;
        ++step_signs_;
        taken_ = std::move(held.read);
        Transport_State.Reply_Text = held.text;
        Transport_State.Reply_Done = vb::True;
        if (async_ && async_->id == current_.id) Complete_Async(true);
        else line_owner::Give_Next();
        return;
    }
    current_.open = false;
    // Its reply may still be on its way, up to the latest a reply can come; unless a line of
    // another shape came for it: that was its answer, unreadable.
    const bool as_event = async_ && async_->id == current_.id;
    if (heard_exchange_ != current_.id) Note_Late_Reply_Due(current_, as_event);
    // The exchange has ended: the activity that asked hears it, then the line goes to its owner.
    if (async_ && async_->id == current_.id) Complete_Async(false);
    else line_owner::Give_Next();
}

namespace {

bool names_its_vehicle(const command_catalogue::Expected_Reply& e) {
    return e.shape == command_catalogue::Reply_Shape::Vehicle_Status || e.shape == command_catalogue::Reply_Shape::Idle_Reading;
}

}  // namespace

void clsCommunicationProcess::Forget_Past_Late_Replies(int64_t now) {
    for (auto it = late_.begin(); it != late_.end();) {
        if (it->until > now) {
            ++it;
            continue;
        }
        if (names_its_vehicle(it->expected)) {
            overdue_.push_back(*it);
            if (overdue_.size() > Late_Answers_Kept) overdue_.pop_front();
        }
        it = late_.erase(it);
    }
}

std::optional<clsCommunicationProcess::Retired> clsCommunicationProcess::Retire_Late_Reply(const QString& line) {
    // Replies come in the order of their frames: the oldest frame the line can answer, among
    // those still awaited, else among the overdue ones (only by a reply that names its vehicle).
    // One that names its vehicle is kept as that frame's late answer.
    auto retire = [&](std::deque<Late_Reply_Due>& frames, bool overdue) -> std::optional<Retired> {
        for (auto it = frames.begin(); it != frames.end(); ++it) {
            std::optional<command_catalogue::Reply> read = command_catalogue::Reply_Fits(it->expected, line);
            if (!read || (overdue && read->answers_any)) continue;
            if (!read->answers_any && names_its_vehicle(it->expected)) {
                late_answers_.push_back({it->frame, std::move(*read)});
                if (late_answers_.size() > Late_Answers_Kept) late_answers_.pop_front();
            }
            Retired retired{it->frame, it->silence_counted};
            frames.erase(it);
            return retired;
        }
        return std::nullopt;
    };
    if (std::optional<Retired> retired = retire(late_, false)) return retired;
    return retire(overdue_, true);
}

std::optional<QString> clsCommunicationProcess::Earlier_Frame_Answered(const QString& line) const {
    // The oldest unanswered frame still awaiting its late reply that the line fits. A frame that
    // names the vehicle the line names keeps its reply from an earlier frame that names none
    // (a list turn): that reply would have named its own vehicle.
    const bool names_asked = !current_.expected.vehicle.isEmpty();
    for (const Late_Reply_Due& d : late_) {
        if (names_asked && d.expected.vehicle.isEmpty()) continue;
        const std::optional<command_catalogue::Reply> read = command_catalogue::Reply_Fits(d.expected, line);
        if (read && !read->answers_any) return d.frame;
    }
    return std::nullopt;
}

std::vector<clsCommunicationProcess::Late_Answer> clsCommunicationProcess::Take_Late_Answers() {
    std::vector<Late_Answer> out(std::make_move_iterator(late_answers_.begin()), std::make_move_iterator(late_answers_.end()));
    late_answers_.clear();
    return out;
}

int clsCommunicationProcess::Late_Replies_Due() const {
    const int64_t now = kclock::tick_count();
    int n = 0;
    for (const Late_Reply_Due& d : late_) n += d.until > now ? 1 : 0;
    return n;
}

void clsCommunicationProcess::Forget_Late_Replies() {
    // (A frame sent for an answer as an event is forgotten with its caller.)
    async_.reset();
    late_.clear();
    late_answers_.clear();
    overdue_.clear();
    // The trace of dropped lines starts afresh too.
    last_drop_trace_ = -1000000;
    drops_untraced_ = 0;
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
        Forget_Past_Late_Replies(now);
        // A late reply that could be taken for this frame's comes first (or its time passes),
        // unless the frames go back to back for a caller that confirms its replies afterwards.
        int64_t until = 0;
        for (const Late_Reply_Due& d : late_)
            if (back_to_back_ == 0 && command_catalogue::Could_Be_Mistaken(d.expected, next)) until = std::max(until, d.until);
        if (until > now) {
            const uint64_t lines = lines_ended_;
            kclock::wait_until([this, lines] { return lines_ended_ != lines || current_.open || Refused(); }, until - now);
            continue;
        }
        if (line_chars_ > 0) {
            // A line still arriving ends first; a fragment that stays silent is dropped.
            const int64_t quiet_at = last_char_tick_ + Line_Tail_Ms;
            if (now < quiet_at) {
                kclock::wait_until([this] { return line_chars_ == 0 || current_.open || Refused(); }, quiet_at - now);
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
    for (const char ch : held) {
        if (ch == '\r') {
            const QString text = start + textcodec::from_ansi(line);
            start.clear();
            Receive_State.Line_Text.clear();
            const std::optional<Retired> late = Retire_Late_Reply(text);
            retired = retired || late.has_value();
            Report_Dropped(text, QString(), true, late);
            line.clear();
        } else if (static_cast<unsigned char>(ch) >= 32) {
            line += ch;
        }
    }
    line_chars_ = 0;
    // The start of a line that has not ended: it is dropped with its rest.
    if (!line.isEmpty() || !start.isEmpty()) {
        Receive_State.Line_Text = start + textcodec::from_ansi(line);
        Drop_Fragment();
    }
    if (retired) line_owner::Give_Next();
}

uint64_t clsCommunicationProcess::Begin_Exchange(SerialControl* port, const QString& frame, int32_t timeout_ms,
                                                 const command_catalogue::Expected_Reply& expected) {
    Drop_Held_Input(port);
    // A fragment left of a line that never ended is no part of this frame's reply, nor is its rest.
    Drop_Fragment();
    // A caller beneath, still waiting for the reply of the exchange that ends here, gets it back
    // when it resumes.
    if (waiting_.count(current_.id) && !overtaken_.count(current_.id))
        overtaken_[current_.id] = Exchange_Outcome{Transport_State.Reply_Text, Transport_State.Reply_Done, taken_};
    taken_.reset();
    held_.reset();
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
    ++line_chars_;
    last_char_tick_ = kclock::tick_count();
    return true;
}

clsCommunicationProcess::Line_Outcome clsCommunicationProcess::Line_Ended(const QString& text) {
    line_chars_ = 0;
    ++lines_ended_;
    Forget_Past_Late_Replies(kclock::tick_count());
    // An exchange stays open past its time until its caller (or the next command) has looked at
    // what the port holds: a reply that came while this program could not run (a busy machine)
    // is found there then, and answers its frame.
    if (current_.open) {
        // An empty line or a refusal tells nothing of whose it is: taken only when no late
        // reply is due.
        std::optional<command_catalogue::Reply> read = command_catalogue::Reply_Fits(current_.expected, text);
        const bool tells_whose = read && !read->answers_any && current_.expected.shape != command_catalogue::Reply_Shape::Any;
        if (tells_whose && held_ && held_->id == current_.id) {
            // A second line for this frame: the one held was the late reply of the earlier frame
            // (replies come in the order of their frames), and this one may be its own.
            const std::optional<Retired> late = Retire_Late_Reply(held_->text);
            Report_Dropped(held_->text, current_.frame, true, late);
            held_.reset();
        }
        const std::optional<QString> earlier = tells_whose ? Earlier_Frame_Answered(text) : std::nullopt;
        if (earlier && *earlier == current_.frame) {
            // The late reply of the same question asked again (the radio relay's ask-again): it
            // answers this frame either way. That frame is answered; this one's own reply, should
            // it still come, changes nothing read.
            (void)Retire_Late_Reply(text);
            Note_Late_Reply_Due(current_, true);
        } else if (earlier) {
            // The line could be this frame's answer or the late reply of an earlier frame still
            // awaited. It is held: another line before the time-out shows it was the earlier
            // frame's; none, and it was this frame's after all. Either way this frame's answer is
            // owed until then, and no frame goes out before.
            held_ = Held_Line{current_.id, text, std::move(*read)};
            return Line_Outcome::Dropped;
        }
        if (read && (late_.empty() || !read->answers_any)) {
            current_.open = false;
            // The caller gets the reply as read here.
            taken_ = std::move(read);
            if (Is_Noise(text)) ++step_signs_;
            if (exchange_deadline_) exchange_deadline_->stop();
            // The exchange has ended: the activity that asked hears it, then the line goes to
            // its owner.
            if (async_ && async_->id == current_.id) Complete_Async(true);
            else line_owner::Give_Next();
            return Line_Outcome::Taken;
        }
        // A line of another shape (or an empty line or a refusal while late replies are due):
        // an earlier frame's late reply, or this frame's answer, unreadable.
        const std::optional<Retired> late = Retire_Late_Reply(text);
        if (!late) heard_exchange_ = current_.id;
        Report_Dropped(text, current_.frame, true, late);
        return Line_Outcome::Dropped;
    }
    const std::optional<Retired> late = Retire_Late_Reply(text);
    // A late reply come: a frame that it could have been taken for may go now.
    if (late) line_owner::Give_Next();
    // A caller still waiting for an exchange that has just ended must not see this line.
    if (late || !waiting_.empty()) {
        Report_Dropped(text, QString(), true, late);
        return Line_Outcome::Dropped;
    }
    // Nothing on the link: the receive side lists it as it lists every line.
    Report_Dropped(text, QString(), false);
    return Line_Outcome::Stray;
}

bool clsCommunicationProcess::Is_Noise(const QString& line) {
    // The module answers in plain text: a delete or a control character is line noise.
    for (const QChar ch : line)
        if (ch.unicode() == 0x7f || (ch.unicode() >= 0x80 && ch.unicode() < 0xa0)) return true;
    return false;
}

void clsCommunicationProcess::Report_Dropped(const QString& line, const QString& pending_frame, bool list,
                                             const std::optional<Retired>& late_for) {
    // A line that answers no frame awaiting one is a sign, and so is a late reply: what was read
    // as its frame's silence may have been that frame's value. The late reply of a frame whose
    // caller counted its silence (an answer as an event), taken in the order of the frames, is
    // accounted for: no sign. (A line more than the frames' replies shows all the same: the last
    // line finds no frame to answer.) An empty line or a refusal tells nothing of whose it is.
    const bool accounted = late_for && late_for->silence_counted && !command_catalogue::Answers_Any_Frame(line);
    if (!accounted) ++step_signs_;
    if (list) modKestrelOn::Log_To_Interface("Rx_DROPPED : " + line);
    // Into the trace file at most once a second; the lines left out meanwhile are counted.
    const int64_t now = kclock::tick_count();
    if (now - last_drop_trace_ < 1000) {
        ++drops_untraced_;
        return;
    }
    QString text = late_for ? QString::fromUtf8("Réponse tardive: ") + line + QString::fromUtf8(" (de: ") + late_for->frame + ")"
                             : QString::fromUtf8("Réponse écartée: ") + line +
                                   (pending_frame.isEmpty() ? QString::fromUtf8(" (aucune commande en attente)")
                                                            : QString::fromUtf8(" (commande en attente: ") + pending_frame + ")");
    if (drops_untraced_ > 0) text += QString::fromUtf8(", et %1 autres avant").arg(drops_untraced_);
    drops_untraced_ = 0;
    last_drop_trace_ = now;
    modErrorLog::Write_Scan_History_Log(text);
}

// ---- Keeping step ------------------------------------------------------------------------------

void clsCommunicationProcess::Wait_For_Late_Replies() {
    const int64_t now = kclock::tick_count();
    int64_t until = now;
    for (const Late_Reply_Due& d : late_) until = std::max(until, d.until);
    if (until > now) kclock::wait_until([this] { return Late_Replies_Due() == 0 || Refused(); }, until - now);
}

Step_Link::Board_Test clsCommunicationProcess::Bring_In_Step() {
    bool answered = false;  // another frame's reply was taken for the board test's
    bool heard = false;     // some line (or part of one) came while the board tests awaited replies
    for (int tries = 0; tries < 3; ++tries) {
        // A quiet line first: every late reply still due has come or its time has passed, and
        // so has the reply of the board test before that took another frame's reply.
        if (!Await_Quiet_Line()) return Board_Test::Refused;
        const uint64_t lines = lines_ended_;
        const QString reply = Send_Command(QLatin1String(command_catalogue::Board_Test));
        if (lines_ended_ != lines || line_chars_ > 0) heard = true;
        // Its own reply is "DONE" as it stands (any case), as the board check of a connection takes it.
        if (reply.compare(QLatin1String(command_catalogue::Board_Test_Reply), Qt::CaseInsensitive) == 0)
            return Board_Test::In_Step;
        if (Link_Refused()) return Board_Test::Refused;
        // Another frame's reply was taken for the board test's (its own comes next).
        if (!reply.isEmpty()) {
            ++step_signs_;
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
    const int64_t until = current_.written + int64_t{command_catalogue::Late_Reply_Limit_Timeouts} * current_.timeout;
    for (Late_Reply_Due& due : late_)
        if (due.frame == current_.frame && due.until == until) due.silence_counted = true;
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
    const uint64_t lines = lines_ended_;
    int64_t now = kclock::tick_count();
    if (current_.deadline > now)
        kclock::wait_until([this, lines] { return lines_ended_ != lines || line_chars_ > 0 || Refused(); }, current_.deadline - now);
    // A line begun meanwhile ends (dropped: a sign) or stays a fragment (a sign too).
    while (line_chars_ > 0 && !Refused()) {
        now = kclock::tick_count();
        const int64_t quiet_at = last_char_tick_ + Line_Tail_Ms;
        if (now >= quiet_at) {
            if (Drop_Stale_Fragment()) continue;
            break;
        }
        kclock::wait_until([this] { return line_chars_ == 0 || Refused(); }, quiet_at - now);
    }
    return !Refused();
}

// ---- Frames whose reply comes back as an event -----------------------------------------------------

bool clsCommunicationProcess::Relaying() { return edition().RF_Display && relaying(); }

bool clsCommunicationProcess::Drop_Stale_Fragment() {
    if (line_chars_ == 0 || kclock::tick_count() < last_char_tick_ + Line_Tail_Ms) return false;
    // What the port holds may be its rest: this program may not have run since it came.
    const int before = line_chars_;
    if (SerialControl* c = Comm_Control()) {
        try {
            c->Deliver_Pending();
        } catch (const vb::VbError&) {
        }
    }
    if (line_chars_ != before) return true;
    Drop_Fragment();
    return false;
}

void clsCommunicationProcess::Drop_Fragment() {
    if (line_chars_ == 0 && Receive_State.Line_Text.isEmpty()) return;
    // A sign. (Its rest, should it still come, reads as a line of its own: the quiet line that
    // confirms a run sees the reply it displaced come with no frame to answer.)
    line_chars_ = 0;
    ++step_signs_;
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
    if (!back_to_back) {
        const command_catalogue::Expected_Reply next = Reply_Shape_Of(frame);
        for (const Late_Reply_Due& d : late_)
            if (d.until > now && command_catalogue::Could_Be_Mistaken(d.expected, next)) at = std::max(at, d.until);
    }
    if (line_chars_ > 0) at = std::max(at, last_char_tick_ + Line_Tail_Ms);
    return at;
}

int64_t clsCommunicationProcess::Quiet_At() const {
    const int64_t now = kclock::tick_count();
    int64_t at = std::max(now, current_.deadline);
    for (const Late_Reply_Due& d : late_) at = std::max(at, d.until);
    if (line_chars_ > 0) at = std::max(at, last_char_tick_ + Line_Tail_Ms);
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
    if (line_chars_ > 0 && now < last_char_tick_ + Line_Tail_Ms) {
        exchange_deadline_->start(static_cast<int>(last_char_tick_ + Line_Tail_Ms - now));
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
            Forget_Past_Late_Replies(now);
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
        // One exchange at a time: no frame goes out while another's answer is owed. Every caller
        // waits for the link (or found it free) first; a frame that would go out anyway is refused
        // here and counted.
        if (current_.open) {
            ++sends_while_owed_;
            modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Commande refusée: %1 (réponse attendue: %2)").arg(vb::Trim(frame), current_.frame));
            return false;
        }
        // From here to the write the window loop does not run: nothing can come in between.
        const int32_t timeout = awaiting ? Reply_Timeout(frame) : 0;
        const uint64_t id = Begin_Exchange(c, frame.chopped(1), timeout, expected);  // without its CR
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
        while (!done() && current_.id == id && current_.open && line_chars_ > 0 && !Refused()) {
            const int64_t quiet_at = last_char_tick_ + Line_Tail_Ms;
            const int64_t now = kclock::tick_count();
            if (now >= quiet_at) {
                if (!Drop_Stale_Fragment()) break;
                continue;
            }
            kclock::wait_until([&] { return done() || line_chars_ == 0; }, quiet_at - now);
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
    return Step_Keeper::Ask_Again_Over_Relay(*this, text).reply;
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
