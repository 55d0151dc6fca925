#include "link/step_keeper.h"

#include "link/clsCommunicationProcess.h"
#include "link/line_owner.h"
#include "link/reply_rule.h"
#include "platform/runtime/vb.h"

#include <algorithm>

namespace cc = command_catalogue;

namespace {

// The pause the module prescribes after its wake-up before a set command takes.
constexpr int Wake_Up_Pause_Ms = 200;

}  // namespace

// ---- The transition function ------------------------------------------------------------------

Step_Keeper::Transition Step_Keeper::Next(State s, Event e) {
    // A new start is in step whatever came before.
    if (e == Event::Begin) return {State::In_Step, Move_Mark | Clear};
    // Stopped, the keeper stays stopped until it starts afresh.
    if (s == State::Lost || s == State::Cut_Off) return {s, No_Effect};
    switch (e) {
    case Event::Begin: break;
    case Event::Sign: return {State::Uncertain, No_Effect};
    case Event::Confirmed:
        // Uncertain outcomes sent before the mark stay so: only sending them again confirms them.
        if (s == State::Uncertain) return {s, No_Effect};
        return {State::In_Step, Move_Mark | Certain};
    case Event::Quiet_Unanswered:
        // Frames sent since the mark, each answered in its place, then a whole time-out of quiet.
        if (s == State::Uncertain) return {s, No_Effect};
        return {s, Move_Mark | Certain};
    case Event::Back_In_Step: return {s, Move_Mark};
    case Event::Resend: return {State::Sending_Again, Count_Round};
    case Event::Round_Clean: return {s == State::Sending_Again ? State::In_Step : s, No_Effect};
    case Event::Back_Out_Of_Step:
    case Event::Rounds_Spent: return {State::Lost, Stop_Here};
    // Noise where the board test's reply was awaited: nothing is confirmed, and nothing stops by
    // itself (the policy that asked says what follows).
    case Event::Back_Heard: return {State::Uncertain, No_Effect};
    case Event::Back_Silent:
    case Event::Unanswered: return {State::Cut_Off, Stop_Here};
    // Stopped where the exchange stood: no set record is named by these.
    case Event::Unreadable:
    case Event::Runs_Spent: return {State::Lost, No_Effect};
    case Event::Refused: return {State::Cut_Off, No_Effect};
    }
    return {s, No_Effect};
}

void Step_Keeper::On(Event event, std::optional<size_t> at) {
    const Transition t = Next(state_, event);
    if (t.effects & Clear) {
        sets_.clear();
        certain_ = 0;
        round_ = 0;
        stopped_at_.reset();
        board_tests_silent_ = false;
    }
    if (t.effects & Move_Mark) mark_ = link_->Signs();
    if (t.effects & Certain) {
        certain_ = std::max(certain_, std::min(at.value_or(sets_.size()), sets_.size()));
        round_ = 0;  // the rounds count per stretch of uncertain outcomes
    }
    if (t.effects & Count_Round) ++round_;
    if (t.effects & Stop_Here) {
        const size_t where = at.value_or(certain_);
        if (where < sets_.size()) stopped_at_ = where;
    }
    state_ = t.next;
}

Step_Keeper::Outcome Step_Keeper::Outcome_Of(const Step_Link::Answer& answer) {
    if (!answer.answered) return Outcome::Unanswered;
    const QString reply = vb::Trim(answer.reply);
    if (cc::Is_Acknowledgement(reply)) return Outcome::Taken;
    if (reply.compare(QLatin1String(cc::Refusal), Qt::CaseInsensitive) == 0) return Outcome::Refused;
    return Outcome::Uncertain;
}

// ---- Points known in step ---------------------------------------------------------------------

Step_Keeper::Step_Keeper(clsCommunicationProcess& link) : Step_Keeper(static_cast<Step_Link&>(link)) {}

Step_Keeper::Step_Keeper(Step_Link& link) : link_(&link) { Start(); }

void Step_Keeper::Start() { On(Event::Begin); }

bool Step_Keeper::Sign_Since_Mark() const { return link_->Signs() != mark_; }

bool Step_Keeper::Refused_Now() {
    if (!link_->Link_Refused()) return false;
    On(Event::Refused);
    return true;
}

bool Step_Keeper::Confirm() {
    if (!link_->Await_Quiet_Line()) return false;
    if (Sign_Since_Mark()) {
        On(Event::Sign);
        return false;
    }
    if (state_ != State::In_Step) return false;
    On(Event::Confirmed);
    return true;
}

Step_Keeper::Restore Step_Keeper::Told(Step_Link::Board_Test found) {
    board_tests_silent_ = found == Step_Link::Board_Test::Silent;
    switch (found) {
    case Step_Link::Board_Test::In_Step: On(Event::Back_In_Step); return Restore::In_Step;
    case Step_Link::Board_Test::Answered_Out_Of_Step: On(Event::Back_Out_Of_Step); return Restore::Answered_Out_Of_Step;
    case Step_Link::Board_Test::Heard: On(Event::Back_Heard); return Restore::Heard;
    case Step_Link::Board_Test::Silent: On(Event::Back_Silent); return Restore::Silent;
    case Step_Link::Board_Test::Refused: On(Event::Refused); return Restore::Refused;
    }
    return Restore::Refused;
}

Step_Keeper::Restore Step_Keeper::Bring_Back() { return Told(link_->Bring_In_Step()); }

Step_Keeper::Restore Step_Keeper::Bring_Back_Or_Stop() {
    const Restore r = Bring_Back();
    if (r != Restore::Heard) return r;
    On(Event::Back_Silent);
    return Restore::Silent;
}

void Step_Keeper::Leave_In_Step() {
    if (!Stopped()) (void)Bring_Back_Or_Stop();
}

Step_Keeper::Restore Step_Keeper::Check_Board() {
    const line_owner::Command_Hold hold;
    On(Event::Begin);
    return Bring_Back_Or_Stop();
}

// ---- Reads --------------------------------------------------------------------------------------

Step_Keeper::Read_End Step_Keeper::Read(const std::function<Run()>& read, int runs) {
    // A read of the user's: the activities send nothing until it ends.
    const line_owner::Command_Hold hold;
    for (int run = 0; run < runs; ++run) {
        On(Event::Begin);
        const Run r = read();
        if (r == Run::Gave_Up || state_ == State::Cut_Off) {
            On(Event::Unanswered);
            return Read_End::Gave_Up;
        }
        if (state_ == State::Lost) return Read_End::Out_Of_Step;
        if (r == Run::Read && Confirm()) return Read_End::In_Step;
        if (Refused_Now() || Halted()) return Read_End::Gave_Up;
        link_->Trace_Line(QString::fromUtf8("Lecture refaite: la communication avec le module était décalée"));
        const Restore back = Bring_Back_Or_Stop();
        if (back != Restore::In_Step) return back == Restore::Answered_Out_Of_Step ? Read_End::Out_Of_Step : Read_End::Gave_Up;
    }
    link_->Trace_Line(QString::fromUtf8("Lecture abandonnée: les réponses du module restaient décalées"));
    On(Event::Runs_Spent);
    return Read_End::Out_Of_Step;
}

bool Step_Keeper::Signs_Seen() {
    if (state_ == State::In_Step && Sign_Since_Mark()) On(Event::Sign);
    return state_ != State::In_Step;
}

void Step_Keeper::Stop_Unanswered() {
    On(link_->Last_Frame_Heard() && !link_->Link_Refused() ? Event::Unreadable : Event::Unanswered);
}

Step_Link::Answer Step_Keeper::Query(const QString& query) {
    // A halted keeper does not ask again over the relay either.
    const auto halted = [this] { return Halted(); };
    Step_Link::Answer a = Reply_Rule::Ask_Again_Over_Relay(*link_, query, halted);
    if (a.answered || Stopped() || link_->Link_Refused() || Halted()) return a;
    // With no sign since the mark, the line stayed quiet for a whole time-out after this frame:
    // every reply before it was its own frame's, and the mark moves past it.
    On(Sign_Since_Mark() ? Event::Sign : Event::Quiet_Unanswered);
    if (Bring_Back_Or_Stop() != Restore::In_Step || Halted()) return a;
    link_->Trace_Line(QString::fromUtf8("Question reposée après un délai dépassé: ") + query);
    return Reply_Rule::Ask_Again_Over_Relay(*link_, query, halted);
}

QString Step_Keeper::Ask(const QString& query) { return link_->Ask_Frame(query).reply; }

// ---- Live readings ----------------------------------------------------------------------------

void Step_Keeper::Begin_Run() {
    On(Event::Begin);
    run_began_ = link_->Now();
}

Step_Keeper::Run_End Step_Keeper::End_Run(bool counted) {
    if (Confirm()) {
        unconfirmed_ms_ = 0;
        return Run_End::Confirmed;
    }
    if (Refused_Now()) return Run_End::Refused;
    // A run that ends part way (the line handed to another user) tells nothing more: the next
    // user keeps step by its own mark.
    if (!counted) return Run_End::Set_Aside;
    const Restore back = Bring_Back();
    unconfirmed_ms_ += link_->Now() - run_began_;
    // Brought back in step, or heard but not answered (a burst of noise on the line: the keeper
    // is left uncertain, not stopped): the module is in step as far as anything tells, until the
    // runs set aside fill the span.
    if (back == Restore::In_Step || back == Restore::Heard) {
        if (unconfirmed_ms_ >= Out_Of_Step_Span_Ms) {
            On(Event::Runs_Spent);
            return Run_End::Out_Of_Step;
        }
        return Run_End::Set_Aside;
    }
    switch (back) {
    case Restore::Answered_Out_Of_Step: return Run_End::Out_Of_Step;
    case Restore::Silent: return Run_End::Silent;
    case Restore::In_Step:
    case Restore::Heard:
    case Restore::Refused: break;
    }
    return Run_End::Refused;
}

// ---- Writes -------------------------------------------------------------------------------------

bool Step_Keeper::Exchange_Once_More(const QString& frame) {
    if (Stopped()) return false;
    Step_Link::Answer a = link_->Exchange_Frame(frame);
    if (a.answered) return true;
    if (link_->Link_Refused() || Halted()) return false;
    On(Sign_Since_Mark() ? Event::Sign : Event::Quiet_Unanswered);
    if (Bring_Back_Or_Stop() != Restore::In_Step || Halted()) return false;
    return link_->Exchange_Frame(frame).answered;
}

size_t Step_Keeper::Write(const QString& command, const QString& part, std::optional<cc::Block> top, bool wakes) {
    const size_t index = sets_.size();
    if (Stopped()) {
        sets_.push_back({vb::Trim(command), part, top, wakes, Outcome::Unanswered});
        return index;
    }
    const Outcome outcome = Outcome_Of(link_->Exchange_Frame(command));
    if (outcome == Outcome::Unanswered && !Sign_Since_Mark()) {
        // Quiet for a whole time-out with no sign: every outcome before this command is certain,
        // and only this one goes out again (its rounds counted afresh).
        On(Event::Quiet_Unanswered);
    }
    sets_.push_back({vb::Trim(command), part, top, wakes, outcome});
    // A reply that tells nothing certain is sent again as a sign is.
    if (outcome == Outcome::Unanswered || outcome == Outcome::Uncertain || Sign_Since_Mark()) Send_Again();
    return index;
}

void Step_Keeper::Wake_Up() {
    if (!Exchange_Once_More(QLatin1String(cc::Wake_Up))) {
        if (!Stopped() && !Halted()) Stop_Unanswered();
        return;
    }
    link_->Pause(Wake_Up_Pause_Ms);
    // The line quiet past the wake-up's reply: with no sign, every outcome before it is certain.
    Checkpoint();
}

void Step_Keeper::Checkpoint() {
    if (Stopped() || certain_ >= sets_.size()) return;
    (void)Confirm_Outcomes();
}

bool Step_Keeper::Confirm_Outcomes() {
    if (!link_->Await_Quiet_Line()) return false;
    if (!Sign_Since_Mark() && state_ == State::In_Step) {
        On(Event::Confirmed);
        return true;
    }
    return Send_Again();
}

void Step_Keeper::Finish(bool confirm) {
    while (confirm && certain_ < sets_.size() && !Stopped() && !link_->Link_Refused()) {
        if (!link_->Await_Quiet_Line()) break;
        if (!Sign_Since_Mark() && state_ == State::In_Step) {
            On(Event::Confirmed);
            break;
        }
        if (Halted() || !Send_Again()) break;
    }
    // Never confirmed in step: neither taken nor refused.
    for (size_t i = certain_; i < sets_.size(); ++i)
        if (sets_[i].outcome != Outcome::Unanswered) sets_[i].outcome = Outcome::Uncertain;
}

bool Step_Keeper::Send_Again() {
    On(Event::Sign);
    for (;;) {
        if (Stopped() || Refused_Now() || Halted()) return false;
        if (round_ >= Max_Rounds) {
            On(Event::Rounds_Spent);
            link_->Trace_Line(QString::fromUtf8("Téléchargement vers le module arrêté: les réponses du module restaient décalées (") +
                              (certain_ < sets_.size() ? sets_[certain_].part : QString()) + QLatin1Char(')'));
            return false;
        }
        On(Event::Resend);
        if (Bring_Back_Or_Stop() != Restore::In_Step || Halted()) return false;
        if (certain_ >= sets_.size()) {
            On(Event::Round_Clean);
            return true;
        }
        link_->Trace_Line(QString::fromUtf8("Envoi refait, la communication avec le module était décalée: %1 commande(s) depuis %2 (%3)")
                              .arg(sets_.size() - certain_)
                              .arg(sets_[certain_].command, sets_[certain_].part));
        // The module's wake-up rule holds for set commands sent again too.
        bool wake = false;
        for (size_t i = certain_; i < sets_.size(); ++i) wake = wake || sets_[i].wakes;
        if (wake) {
            if (!link_->Exchange_Frame(QLatin1String(cc::Wake_Up)).answered) {
                On(Event::Unanswered);
                return false;
            }
            link_->Pause(Wake_Up_Pause_Ms);
        }
        bool again = false;
        for (size_t i = certain_; !again && i < sets_.size(); ++i) {
            if (Halted()) return false;
            const Outcome outcome = Outcome_Of(link_->Exchange_Frame(sets_[i].command));
            if (outcome == Outcome::Unanswered) {
                // Unanswered once more right after the board test: the module does not answer it.
                if (!Sign_Since_Mark()) On(Event::Quiet_Unanswered, i);
                On(Event::Unanswered, i);
                return false;
            }
            sets_[i].outcome = outcome;
            again = Sign_Since_Mark() || outcome == Outcome::Uncertain;
        }
        if (!again) {
            On(Event::Round_Clean);
            return true;
        }
        On(Event::Sign);
    }
}

std::vector<Step_Keeper::Outcome> Step_Keeper::Write_Once(const QStringList& commands) {
    const line_owner::Command_Hold hold;
    std::vector<Outcome> outcomes;
    bool unanswered = false;
    for (const QString& command : commands) {
        const Outcome o = Stopped() ? Outcome::Unanswered : Outcome_Of(link_->Exchange_Frame(command));
        outcomes.push_back(o);
        unanswered = unanswered || o == Outcome::Unanswered;
    }
    // The replies tell their outcomes only when the link kept step through them: a late "OK"
    // taken for the next command's answer, or a refusal dropped as answering nothing, would tell
    // another command's outcome. A command left unanswered may still be answered past the latest
    // a reply is awaited, into another one's place.
    if (Confirm() && !unanswered) return outcomes;
    for (Outcome& o : outcomes)
        if (o != Outcome::Unanswered) o = Outcome::Uncertain;
    // The caller's read-back starts in step.
    if (!Stopped() && !Refused_Now()) (void)Bring_Back_Or_Stop();
    return outcomes;
}
