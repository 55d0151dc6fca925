#include "link/step_keeper.h"

#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "platform/runtime/vb.h"
#include "shell/modErrorLog.h"
#include "shell/modTime.h"

namespace cc = command_catalogue;

namespace {

bool closing() { return Program_State.Closing != vb::False; }
bool send_failed() { return Transport_State.Error_Flag != vb::False; }

}  // namespace

Step_Keeper::Step_Keeper(clsCommunicationProcess& link) : link_(&link) { Start(); }

void Step_Keeper::Start() {
    state_ = State::In_Step;
    mark_ = link_->Step_Signs();
    board_tests_silent_ = false;
    sets_.clear();
    certain_ = 0;
    round_ = 0;
    stopped_at_.reset();
}

bool Step_Keeper::Sign_Since_Mark() const { return link_->Step_Signs() != mark_; }

void Step_Keeper::Trace(const QString& text) const { modErrorLog::Write_Scan_History_Log(text); }

bool Step_Keeper::Confirm() {
    if (!link_->Await_Quiet_Line()) return false;
    if (Sign_Since_Mark()) {
        if (state_ == State::In_Step) state_ = State::Uncertain;
        return false;
    }
    if (state_ != State::In_Step) return false;
    mark_ = link_->Step_Signs();
    return true;
}

Step_Keeper::Restore Step_Keeper::Bring_Back() {
    const bool in_step = link_->Bring_In_Step();
    board_tests_silent_ = !in_step && !link_->Board_Test_Heard() && !send_failed();
    if (in_step) {
        mark_ = link_->Step_Signs();
        return Restore::In_Step;
    }
    if (closing() || send_failed()) return Restore::Refused;
    return link_->Board_Test_Answered() ? Restore::Answered_Out_Of_Step : Restore::Silent;
}

void Step_Keeper::Stop(State why) {
    if (!Stopped()) state_ = why;
}

void Step_Keeper::Stop_Unanswered() { Stop(link_->Last_Frame_Heard() && !closing() ? State::Lost : State::Cut_Off); }

void Step_Keeper::Stop_At(State why, size_t at) {
    if (Stopped()) return;
    state_ = why;
    if (at < sets_.size()) stopped_at_ = at;
}

bool Step_Keeper::Signs_Seen() {
    if (state_ == State::In_Step && Sign_Since_Mark()) state_ = State::Uncertain;
    return state_ != State::In_Step;
}

bool Step_Keeper::Recover_Unanswered() {
    if (Stopped() || closing() || send_failed()) return false;
    // With no sign since the mark, the line stayed quiet for a whole time-out after this frame:
    // every reply before it was its own frame's (the writes' outcomes so far are certain), and the
    // mark moves past it.
    const bool in_step_before = state_ == State::In_Step && !Sign_Since_Mark();
    if (in_step_before) {
        certain_ = sets_.size();
        round_ = 0;
    }
    const Restore r = Bring_Back();
    if (r == Restore::In_Step) {
        if (!in_step_before && state_ == State::In_Step) state_ = State::Uncertain;
        return true;
    }
    Stop(r == Restore::Answered_Out_Of_Step ? State::Lost : State::Cut_Off);
    return false;
}

// ---- Reads --------------------------------------------------------------------------------------

Step_Keeper::Read_End Step_Keeper::Read(const std::function<Run()>& read, int runs) {
    for (int run = 0; run < runs; ++run) {
        state_ = State::In_Step;
        mark_ = link_->Step_Signs();
        const Run r = read();
        if (r == Run::Gave_Up || state_ == State::Cut_Off) {
            Stop(State::Cut_Off);
            return Read_End::Gave_Up;
        }
        if (state_ == State::Lost) return Read_End::Out_Of_Step;
        if (r == Run::Read && Confirm()) return Read_End::In_Step;
        if (closing()) return Read_End::Gave_Up;
        Trace(QString::fromUtf8("Lecture refaite: la communication avec le module était décalée"));
        const Restore back = Bring_Back();
        if (back != Restore::In_Step) {
            state_ = back == Restore::Answered_Out_Of_Step ? State::Lost : State::Cut_Off;
            return back == Restore::Answered_Out_Of_Step ? Read_End::Out_Of_Step : Read_End::Gave_Up;
        }
    }
    Trace(QString::fromUtf8("Lecture abandonnée: les réponses du module restaient décalées"));
    state_ = State::Lost;
    return Read_End::Out_Of_Step;
}

QString Step_Keeper::Ask(const QString& query) {
    struct Back_To_Back {
        int& n;
        explicit Back_To_Back(int& count) : n(count) { ++n; }
        ~Back_To_Back() { --n; }
    } back_to_back(link_->back_to_back_);
    return link_->Send_nd_Get(query);
}

// ---- Writes -------------------------------------------------------------------------------------

Step_Keeper::Outcome Step_Keeper::Exchange_Set(const QString& command) {
    Transport_State.Timeout_Flag = vb::False;
    const QString reply = link_->Send_Command(command);
    if (reply.isEmpty() && (Transport_State.Timeout_Flag != vb::False || closing())) return Outcome::Unanswered;
    // The wake-up's and the board test's replies are not examined.
    const QString sent = vb::Trim(command);
    if (vb::Trim(reply).compare(QLatin1String(cc::Refusal), Qt::CaseInsensitive) == 0 &&
        sent != QLatin1String(cc::Board_Test) && sent != QLatin1String(cc::Wake_Up))
        return Outcome::Refused;
    return Outcome::Taken;
}

size_t Step_Keeper::Write(const QString& command, const QString& part, std::optional<cc::Block> top, bool wakes) {
    sets_.push_back({vb::Trim(command), part, top, wakes, Outcome::Unanswered});
    const size_t index = sets_.size() - 1;
    if (Stopped()) return index;
    const Outcome outcome = Exchange_Set(command);
    if (outcome == Outcome::Unanswered) {
        // Quiet for a whole time-out with no sign: every outcome before this command is certain,
        // and only this one goes out again (its rounds counted afresh).
        if (state_ == State::In_Step && !Sign_Since_Mark()) {
            certain_ = index;
            round_ = 0;
        }
        Send_Again();
    } else {
        sets_[index].outcome = outcome;
        if (Sign_Since_Mark()) Send_Again();
    }
    return index;
}

void Step_Keeper::Checkpoint() {
    if (Stopped() || certain_ >= sets_.size()) return;
    if (!link_->Await_Quiet_Line()) return;
    if (!Sign_Since_Mark() && state_ == State::In_Step) {
        certain_ = sets_.size();
        round_ = 0;  // the rounds count per stretch of uncertain outcomes
    } else {
        Send_Again();
    }
}

void Step_Keeper::Finish(bool confirm) {
    while (confirm && certain_ < sets_.size() && !Stopped() && !closing()) {
        if (!link_->Await_Quiet_Line()) break;
        if (!Sign_Since_Mark() && state_ == State::In_Step) {
            certain_ = sets_.size();
            round_ = 0;
            break;
        }
        if (!Send_Again()) break;
    }
    // Never confirmed in step: neither taken nor refused.
    for (size_t i = certain_; i < sets_.size(); ++i)
        if (sets_[i].outcome != Outcome::Unanswered) sets_[i].outcome = Outcome::Uncertain;
}

bool Step_Keeper::Send_Again() {
    if (state_ == State::In_Step) state_ = State::Uncertain;
    for (;;) {
        if (Stopped()) return false;
        if (closing() || send_failed()) {
            Stop(State::Cut_Off);
            return false;
        }
        if (round_ >= Max_Rounds) {
            Stop_At(State::Lost, certain_);
            Trace(QString::fromUtf8("Téléchargement vers le module arrêté: les réponses du module restaient décalées (") +
                  (certain_ < sets_.size() ? sets_[certain_].part : QString()) + QLatin1Char(')'));
            return false;
        }
        ++round_;
        const Restore r = Bring_Back();
        if (r != Restore::In_Step) {
            // The board test answered by other frames' replies only: the module answers, out of step.
            Stop_At(r == Restore::Answered_Out_Of_Step ? State::Lost : State::Cut_Off, certain_);
            return false;
        }
        if (certain_ >= sets_.size()) {
            state_ = State::In_Step;
            return true;
        }
        state_ = State::Sending_Again;
        Trace(QString::fromUtf8("Envoi refait, la communication avec le module était décalée: %1 commande(s) depuis %2 (%3)")
                  .arg(sets_.size() - certain_)
                  .arg(sets_[certain_].command, sets_[certain_].part));
        // The module's wake-up rule holds for set commands sent again too.
        bool wake = false;
        for (size_t i = certain_; i < sets_.size(); ++i) wake = wake || sets_[i].wakes;
        if (wake) {
            if (Exchange_Set(QLatin1String(cc::Wake_Up)) == Outcome::Unanswered) {
                Stop_At(State::Cut_Off, certain_);
                return false;
            }
            modTime::Wait_Milliseconds(200);
        }
        bool again = false;
        for (size_t i = certain_; !again && i < sets_.size(); ++i) {
            const Outcome outcome = Exchange_Set(sets_[i].command);
            if (outcome == Outcome::Unanswered) {
                // Unanswered once more right after the board test: the module does not answer it.
                if (!Sign_Since_Mark()) certain_ = i;
                Stop_At(State::Cut_Off, i);
                return false;
            }
            sets_[i].outcome = outcome;
            again = Sign_Since_Mark();
        }
        state_ = State::In_Step;
        if (!again) return true;
        state_ = State::Uncertain;
    }
}
