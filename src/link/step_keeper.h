#pragma once
// Keeping step with the module: the one rule by which every exchange that reads or writes module
// values decides whether the replies it took are its own, and the policies that stand on it.
//
// A reply's shape cannot tell one number from another: a line more or a line less on the link
// shifts every later answer by one frame, and shows only when the shifted line finds no frame to
// answer. The link counts the signs of that (a line dropped as answering nothing, a late reply
// taken, noise, a fragment). A reply counts only once the line has been quiet after it with no
// sign since a point known in step (the mark): then every reply between the two is its own
// frame's. After a sign, what came since the mark is uncertain, and the link is brought back in
// step (a quiet line, then the board test, whose "DONE" no other frame gets).
//
// The keeper is a state machine: every change of its state goes through one transition function,
// Next(state, event), which also names the effects on its records (the mark moved, outcomes made
// certain, a round counted, where it stopped). Its policies only tell it what happened:
// - Reads (Read): a read whose replies were not confirmed in step is read again once the link is
//   back in step; still not, it is told (the caller's message) and nothing of it is kept.
// - Queries and the wake-up or board test inside a transfer (Query, Exchange_Once_More): a frame
//   left unanswered costs its own frame: the link is brought back in step and that frame goes out
//   once more; unanswered again, or the board test unanswered, the exchange is cut off. Over the
//   radio relay an empty reply is first asked once more at once (Reply_Rule::Ask_Again_Over_Relay, the
//   link's rule, which the single reads outside a keeper follow too).
// - Writes (Write, Wake_Up, Checkpoint, Finish): each set command's outcome is what the module
//   answered (only its acknowledgement takes, "ERRO" refuses, another line leaves it uncertain);
//   outcomes are certain once confirmed in step. After a sign, the set commands whose outcomes
//   are not certain go out again (after a wake-up and its pause when their block begins with
//   one), up to Max_Rounds rounds for one stretch of uncertain outcomes; then the writes stop
//   where they are (Lost). An outcome never confirmed stays Uncertain: neither taken nor refused.
// - Writes that must not go out twice (Write_Once: the idle counter resets, where a second reset
//   would lose what the counter counted in between): each goes out once; an outcome not confirmed
//   in step is Uncertain, and the caller reads the value back in step.
// - Live readings (Begin_Run, End_Run): queries asked back to back in runs, each run confirmed
//   once at its end; a run not confirmed is set aside and the link brought back in step. A module
//   the board test finds back in step is in step: only a board test answered out of step, or runs
//   set aside for Out_Of_Step_Span_Ms of readings, say the module stays out of step.
// - The board check of a connection (Check_Board), and the link left in step after a transfer
//   whose reads were set aside (Leave_In_Step).
//
// No other code looks at the link's step signs: every path that reads or writes module values
// goes through a Step_Keeper.
#include "link/command_catalogue.h"
#include "link/step_link.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class clsCommunicationProcess;

class Step_Keeper {
public:
    enum class State : uint8_t {
        In_Step,        // no sign since the last point known in step
        Uncertain,      // a sign came: what came since Uncertain_Since() is not known to be in step
        Sending_Again,  // the uncertain set commands go out again, round Round()
        Lost,           // the module answers, but its replies stayed out of step: stopped
        Cut_Off,        // the module stopped answering: stopped
    };
    // What happened, as the policies tell the keeper.
    enum class Event : uint8_t {
        Begin,             // a point known in step: a transfer, a read's run, a poll run begins
        Sign,              // a sign came since the mark
        Confirmed,         // the line was quiet after the last frame with no sign since the mark
        Quiet_Unanswered,  // a frame went unanswered for a whole time-out with no sign since the
                           // mark: every reply before it was its own frame's
        Back_In_Step,      // the board test got its own reply
        Resend,            // a round of the uncertain set commands begins
        Round_Clean,       // the round went out with no sign (or there was nothing to send again)
        Back_Out_Of_Step,  // the board test got only other frames' replies
        Back_Heard,        // the board test heard lines, none of them its reply (a burst of noise)
        Back_Silent,       // the board test went unanswered
        Refused,           // the link refused the frames (closing, the send failed)
        Rounds_Spent,      // Max_Rounds rounds and the outcomes still uncertain
        Unanswered,        // a frame went unanswered for good
        Unreadable,        // a frame was answered only by lines of the wrong shape
        Runs_Spent,        // a read's runs, or the live readings' span, passed with none confirmed
    };
    // Effects of a transition on the keeper's records.
    enum Effect : uint8_t {
        No_Effect = 0,
        Move_Mark = 1,    // the mark moves here: a point known in step
        Clear = 2,        // no records (a new start)
        Certain = 4,      // the outcomes up to the event's record (else all) are certain; rounds afresh
        Count_Round = 8,  // one round more
        Stop_Here = 16,   // the writes stopped at the event's record (else the first uncertain one)
    };
    struct Transition {
        State next;
        uint8_t effects;
        bool operator==(const Transition&) const = default;
    };
    // The one transition function: from `state`, what `event` leads to.
    static Transition Next(State state, Event event);

    // What became of one set command.
    enum class Outcome : uint8_t {
        Taken,       // acknowledged, and confirmed in step
        Refused,     // "ERRO", confirmed in step: the module keeps its own value
        Uncertain,   // answered, but never confirmed in step: neither taken nor refused
        Unanswered,  // no reply: not received
    };
    // What one reply tells of a set command before it is confirmed: the acknowledgement takes,
    // "ERRO" refuses, any other line tells nothing certain, no reply leaves it unanswered.
    static Outcome Outcome_Of(const Step_Link::Answer& answer);
    // What bringing the link back in step found.
    enum class Restore : uint8_t {
        In_Step,               // the board test got its own reply
        Answered_Out_Of_Step,  // the board test got only other frames' replies: the module answers
        Heard,                 // the board test heard lines, none of them its reply (noise): the
                               // live readings go on; every other policy stops as for Silent
        Silent,                // the board test went unanswered
        Refused,               // the link refused the frames (closing, held, failed)
    };
    enum class Read_End : uint8_t {
        In_Step,      // the last run's replies are confirmed in step
        Gave_Up,      // the read gave up (a frame unanswered), or the module left the board test unanswered
        Out_Of_Step,  // the module answered, but no run's replies could be confirmed
    };
    static constexpr int Max_Rounds = 3;

    explicit Step_Keeper(clsCommunicationProcess& link);
    explicit Step_Keeper(Step_Link& link);

    // The exchange is asked to stop where it stands (the user closes the link): while `halted`
    // says so, the keeper sends no frame of its own (no board test, no question asked again, no
    // set command sent again, no read run again) and changes no state for it; what it did not
    // confirm stays as it is. The caller ends its exchange there.
    void Halt_When(std::function<bool()> halted) { halted_ = std::move(halted); }
    bool Halted() const { return halted_ && halted_(); }

    State state() const { return state_; }
    bool Stopped() const { return state_ == State::Lost || state_ == State::Cut_Off; }
    // Writes: the first set record whose outcome is not certain (Sets().size() when all are).
    size_t Uncertain_Since() const { return certain_; }
    int Round() const { return round_; }
    // Writes: the set record the writes stopped at (the first one not known in step, or the one
    // left unanswered), when they stopped in one.
    std::optional<size_t> Stopped_At() const { return stopped_at_; }
    // Whether no line at all came while the last Bring_Back's board tests awaited their replies.
    bool Board_Tests_Silent() const { return board_tests_silent_; }

    // ---- Points known in step ------------------------------------------------------------------
    // Starts afresh from here, as a point known in step: no records, state In_Step.
    void Start();
    // Waits for a quiet line after the last frame; true when no sign came since the mark (the
    // mark then moves here: every reply before now is its own frame's). A sign turns the state
    // Uncertain. False too when the link refused the wait (closing).
    bool Confirm();
    // Brings the link back in step (quiet line, board test, three tries). In step, the mark
    // moves there; otherwise the keeper stops (Lost when the module answered out of step), but
    // for a board test that heard only noise (Heard), which stops nothing by itself: the policy
    // that asked says what follows (the readings go on; a transfer stops as for Silent).
    Restore Bring_Back();
    // A transfer whose reads were set aside leaves the link back in step for what comes next.
    void Leave_In_Step();
    // The board check of a connection: the board test after a quiet line, three tries.
    Restore Check_Board();

    // ---- Reads ---------------------------------------------------------------------------------
    // What one run of a read tells of itself.
    enum class Run : uint8_t {
        Read,       // its replies are kept once confirmed in step
        Set_Aside,  // not to be kept (a value outside its field): read again once in step
        Gave_Up,    // a frame went unanswered: nothing more is asked
    };
    // Runs `read` (queries whose replies the caller keeps), then confirms its replies. Set aside
    // or not confirmed, the link is brought back in step and `read` runs again, at most `runs`
    // runs (each one set aside is traced). Ends In_Step, or Gave_Up (state Cut_Off), or
    // Out_Of_Step (state Lost: the module answered, out of step).
    Read_End Read(const std::function<Run()>& read, int runs);
    // A query of a transfer: unanswered, the link is brought back in step and it is asked once
    // more. The reply trimmed; `answered` false when it stayed unanswered (or was refused).
    Step_Link::Answer Query(const QString& query);
    // Whether a sign came since the mark (the state turns Uncertain then): what was read since
    // may be in other frames' places.
    bool Signs_Seen();
    // A frame went unanswered for good: the exchange stops, cut off, or out of step when lines
    // of the wrong shape came for its reply (the module answers, unreadably).
    void Stop_Unanswered();
    // A query asked back to back with the frames before it: it goes out without waiting for a
    // late reply of an earlier frame that could be taken for its own. A late reply taken so is a
    // sign, which the confirmation of the run sees: a run of such queries costs its reply times
    // and one quiet line, not a wait per unanswered frame. The reply trimmed ("" unanswered).
    QString Ask(const QString& query);

    // ---- Live readings -------------------------------------------------------------------------
    // A run of queries asked back to back (Ask) begins: its replies count once End_Run confirms them.
    void Begin_Run();
    enum class Run_End : uint8_t {
        Confirmed,    // the run's replies are its own: show them
        Set_Aside,    // not confirmed; the link is back in step: show nothing of it and go on
        Out_Of_Step,  // the module answers, but stays out of step (the board test answered out
                      // of step, or runs not confirmed for Out_Of_Step_Span_Ms of readings)
        Silent,       // the board test went unanswered, no line at all coming
        Refused,      // the link refused the frames (closing, the port gone)
    };
    // The run ends: confirmed, or set aside and the link brought back in step. The time of the
    // runs set aside since the last one confirmed (with their board tests) adds up: past
    // Out_Of_Step_Span_Ms the module stays out of step. Time between runs (the readings paused)
    // does not count. A run that ends part way (the readings stop, or hand the line over) is
    // shown when confirmed, and otherwise tells nothing: it neither counts nor brings the link
    // back in step (`counted` false).
    Run_End End_Run(bool counted = true);
    static constexpr int Out_Of_Step_Span_Ms = 8000;

    // ---- Writes --------------------------------------------------------------------------------
    struct Set {
        QString command;  // as sent, trimmed
        QString part;     // the part under way, as its progress caption names it ("ID3")
        std::optional<command_catalogue::Block> top;  // the outermost block it belongs to
        bool wakes = false;                           // its block wakes the module first
        Outcome outcome = Outcome::Unanswered;
    };
    // The wake-up or the board test inside a transfer (its reply is not examined): unanswered,
    // the link is brought back in step and it goes out once more. False when it stayed
    // unanswered (the keeper stopped).
    bool Exchange_Once_More(const QString& frame);
    // A set command of a transfer: sent, recorded, and its outcome kept step with. Returns the
    // record's index.
    size_t Write(const QString& command, const QString& part, std::optional<command_catalogue::Block> top, bool wakes);
    // The wake-up a block begins with, the pause the module prescribes after it, and the outcomes
    // so far confirmed (or sent again once the link is back in step).
    void Wake_Up();
    // A pause the module prescribes: the outcomes so far are confirmed, or sent again once the
    // link is back in step.
    void Checkpoint();
    // The writes end: the outcomes not yet confirmed are, or are sent again, until confirmed or
    // stopped (with `confirm` false, as an error passes, they are left as they are). What is
    // never confirmed ends Uncertain.
    void Finish(bool confirm = true);
    const std::vector<Set>& Sets() const { return sets_; }
    // Set commands that must not go out twice (the counter resets): each goes out once, then the
    // line is confirmed quiet. Confirmed in step, each outcome is what its reply said; not, every
    // answered one is Uncertain and the link is brought back in step for the caller's read-back.
    std::vector<Outcome> Write_Once(const QStringList& commands);

private:
    // Applies the transition of `event`; `at` the record the event concerns (Certain up to it,
    // Stop_Here at it).
    void On(Event event, std::optional<size_t> at = std::nullopt);
    // Tells the keeper what a Restore found (Back_In_Step, Back_Out_Of_Step...).
    Restore Told(Step_Link::Board_Test found);
    // Bring_Back for the policies of transfers, reads and the board check: a board test that
    // heard only noise went unanswered all the same, and stops them (Back_Silent).
    Restore Bring_Back_Or_Stop();
    bool Sign_Since_Mark() const;
    // Whether the link refuses frames now: a refusal stops the keeper (Cut_Off).
    bool Refused_Now();
    // Sends the uncertain set commands again, round after round, until confirmed in step or
    // stopped; false when stopped.
    bool Send_Again();
    // Waits for a quiet line and confirms the outcomes so far, or sends them again; false when
    // stopped.
    bool Confirm_Outcomes();

    Step_Link* link_;
    std::function<bool()> halted_;
    State state_ = State::In_Step;
    uint64_t mark_ = 0;  // the link's signs at the last point known in step
    bool board_tests_silent_ = false;
    std::vector<Set> sets_;
    size_t certain_ = 0;
    int round_ = 0;
    std::optional<size_t> stopped_at_;
    int64_t run_began_ = 0;        // live readings: when the run under way began
    int64_t unconfirmed_ms_ = 0;   // the time of the runs set aside since the last one confirmed
};
