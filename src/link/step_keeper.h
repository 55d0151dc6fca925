#pragma once
// Keeping step with the module: the one rule by which every exchange that reads or writes module
// values decides whether the replies it took are its own.
//
// A reply's shape cannot tell one number from another: a line more or a line less on the link
// shifts every later answer by one frame, and shows only when the shifted line finds no frame to
// answer. The transport counts the signs of that (a line dropped as answering nothing, a late
// reply taken, noise, a fragment). A reply counts only once the line has been quiet after it
// with no sign since a point known in step (the mark): then every reply between the two is its
// own frame's. After a sign, what came since the mark is uncertain, and the link is brought back
// in step (a quiet line, then the board test, whose "DONE" no other frame gets).
//
// Two policies stand on that rule:
// - Reads (Read): a read whose replies were not confirmed in step is read again once the link is
//   back in step; still not, it is told (the caller's message) and nothing of it is kept.
// - Writes (Write, Checkpoint, Finish): each set command's outcome is recorded as the module
//   answered it; outcomes are certain once confirmed in step. After a sign, the set commands
//   whose outcomes are not certain go out again (after a wake-up and its pause when their block
//   begins with one), up to Max_Rounds rounds for one stretch of uncertain outcomes; then the
//   writes stop where they are (Lost). An outcome never confirmed stays Uncertain: neither taken
//   nor refused.
// A frame left unanswered costs its own frame: the link is brought back in step and that frame
// goes out once more; unanswered again, or the board test unanswered, the exchange is cut off.
//
// No other code looks at the transport's step signs: every path that reads or writes module
// values (the transfers, the RF block, the port set-up's version read and its limit write, the
// idle page's facts and counter resets, the status poll) goes through a Step_Keeper.
#include "link/command_catalogue.h"

#include <QString>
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
    // What became of one set command.
    enum class Outcome : uint8_t {
        Taken,       // acknowledged, and confirmed in step
        Refused,     // "ERRO", confirmed in step: the module keeps its own value
        Uncertain,   // answered, but never confirmed in step: neither taken nor refused
        Unanswered,  // no reply: not received
    };
    // What bringing the link back in step found.
    enum class Restore : uint8_t {
        In_Step,               // the board test got its own reply
        Answered_Out_Of_Step,  // the board test got only other frames' replies: the module answers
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

    State state() const { return state_; }
    bool Stopped() const { return state_ == State::Lost || state_ == State::Cut_Off; }
    // Writes: the first set record whose outcome is not certain (Sets().size() when all are).
    size_t Uncertain_Since() const { return certain_; }
    int Round() const { return round_; }

    // ---- Points known in step ------------------------------------------------------------------
    // Starts afresh from here, as a point known in step: no records, state In_Step.
    void Start();
    // A sign came since the mark.
    bool Sign_Since_Mark() const;
    // Waits for a quiet line after the last frame; true when no sign came since the mark (the
    // mark then moves here: every reply before now is its own frame's). A sign turns the state
    // Uncertain. False too when the link refused the wait (closing).
    bool Confirm();
    // Brings the link back in step (quiet line, board test, three tries). In step, the mark
    // moves there; the state stays what it was (the caller decides what the sign cost).
    Restore Bring_Back();
    // Whether no line at all came while the last Bring_Back's board tests awaited their replies.
    bool Board_Tests_Silent() const { return board_tests_silent_; }
    // A frame went unanswered past its time-out: the link is brought back in step. True when the
    // frame may go out once more; false leaves the state Cut_Off (or Lost when the board test
    // was answered by other frames' replies only).
    bool Recover_Unanswered();
    // Whether a sign came since the mark (the state turns Uncertain then): what was read since
    // may be in other frames' places.
    bool Signs_Seen();
    // The exchange stops there: the module stopped answering (Cut_Off) or stayed out of step (Lost).
    void Stop(State why);
    // A frame went unanswered for good: the exchange stops, cut off, or out of step when lines
    // of the wrong shape came for its reply (the module answers, unreadably).
    void Stop_Unanswered();
    // Writes: the set record the writes stopped at (the first one not known in step, or the one
    // left unanswered), when they stopped in one.
    std::optional<size_t> Stopped_At() const { return stopped_at_; }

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
    // A query asked back to back with the frames before it (Send_nd_Get, the reply trimmed): it
    // goes out without waiting for a late reply of an earlier frame that could be taken for its
    // own. A late reply taken so is a sign, which the confirmation of the run sees: a run of such
    // queries costs its reply times and one quiet line, not a wait per unanswered frame.
    QString Ask(const QString& query);

    // ---- Writes --------------------------------------------------------------------------------
    struct Set {
        QString command;  // as sent, trimmed
        QString part;     // the part under way, as its progress caption names it ("ID3")
        std::optional<command_catalogue::Block> top;  // the outermost block it belongs to
        bool wakes = false;                           // its block wakes the module first
        Outcome outcome = Outcome::Unanswered;
    };
    // One set command (or the wake-up, whose reply is not examined) on the link and what its
    // reply tells, with no record kept: Taken (any reply but "ERRO"), Refused or Unanswered.
    Outcome Exchange_Set(const QString& command);
    // A set command of a transfer: sent, recorded, and its outcome kept step with. Returns the
    // record's index.
    size_t Write(const QString& command, const QString& part, std::optional<command_catalogue::Block> top, bool wakes);
    // A pause the module prescribes (the wake-up's): the outcomes so far are confirmed, or sent
    // again once the link is back in step.
    void Checkpoint();
    // The writes end: the outcomes not yet confirmed are, or are sent again, until confirmed or
    // stopped (with `confirm` false, as an error passes, they are left as they are). What is
    // never confirmed ends Uncertain.
    void Finish(bool confirm = true);
    const std::vector<Set>& Sets() const { return sets_; }

private:
    // Sends the uncertain set commands again, round after round, until confirmed in step or
    // stopped; false when stopped.
    bool Send_Again();
    void Trace(const QString& text) const;

    clsCommunicationProcess* link_;
    State state_ = State::In_Step;
    uint64_t mark_ = 0;  // the transport's signs at the last point known in step
    bool board_tests_silent_ = false;
    std::vector<Set> sets_;
    size_t certain_ = 0;
    int round_ = 0;
    std::optional<size_t> stopped_at_;
    // Stops the writes at record `at` (when any is left there).
    void Stop_At(State why, size_t at);
};
