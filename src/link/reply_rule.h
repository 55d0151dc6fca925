#pragma once
// Which frame a line answers: the one rule of the link for replies that come late, lines that
// could answer two frames, lines still arriving and questions asked again. The transport
// (clsCommunicationProcess) writes the frames and waits; it tells this rule what the line brings
// and asks it what each line is and when a frame may go out. Nothing here waits or sends.
//
// The rule:
// - One answer per frame. A line is taken only as the answer of the frame on the link whose reply
//   shape it fits (command_catalogue::Reply_Fits); an empty line or the refusal fits any frame.
// - Late replies. A frame whose wait ended without a reply may still be answered until
//   Late_Reply_Limit_Timeouts of its time-out after it was written (its reply is "due"). Replies
//   come in the order of their frames: a line that answers no frame on the link retires the
//   oldest due frame it fits, except that a line naming a vehicle retires first the due frame that
//   asked for that vehicle (a vehicle's status request, its reading): list replies are alike, a
//   state reply names its vehicle. Past its time, a frame whose reply names its vehicle stays
//   "overdue" (the newest Late_Answers_Kept): such a reply, whenever it comes, still says what it
//   answers. A late reply that names its vehicle is kept for its user (Take_Late_Answers).
// - Held line. A line that fits the frame on the link and an earlier due frame alike is held: a
//   second line before the time-out shows it was the earlier frame's; none, and it was this
//   frame's after all (a sign: whose it was could not be told at once). A frame that names the
//   vehicle the line names keeps it from an earlier frame that names none.
// - A question asked again. The late reply of the same frame written again answers it either way;
//   the caller that asks again says so (Asked_Again), and that late reply is no sign. Over the
//   radio relay an empty reply is asked once more at once (Ask_Again_Over_Relay): every query
//   follows it, the step-keeper's and the single reads outside one.
// - Line tail. A line still arriving is awaited to its CR; one whose next character has not come
//   for Line_Tail_Ms is a fragment, dropped (a sign). The rest of a dropped fragment, should it
//   still come, is no whole reply: the next line that completes the fragment into a reply of a
//   due frame is taken as that frame's late reply, never as the answer of the frame on the link.
// - Signs. Whatever shows that frames and lines may be out of step is counted (a line dropped as
//   answering no frame, a late reply taken, a held line taken at the time-out, noise, a fragment).
//   The late reply of a frame whose caller counted its silence (a frame sent for an answer as an
//   event: the live readings, the scan's turns), taken in the order of the frames, is no sign.
#include "link/command_catalogue.h"
#include "link/step_link.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class Reply_Rule {
public:
    // The frame on the link: written, awaiting its reply of the shape `expected` until `deadline`.
    struct Exchange {
        uint64_t id = 0;
        bool open = false;
        int64_t written = 0;
        int64_t deadline = 0;
        int32_t timeout = 0;
        QString frame;  // as written, trimmed, without its CR
        command_catalogue::Expected_Reply expected;
    };
    // A late reply that names the vehicle it answers for, with the frame it answers.
    struct Late_Answer {
        QString frame;
        command_catalogue::Reply reply;
    };
    static constexpr size_t Late_Answers_Kept = 32;
    // A line whose next character has not come for this long is a fragment. A sender that pauses
    // inside a line (a busy machine keeps it from running) is waited for that long.
    static constexpr int Line_Tail_Ms = 200;

    // ---- What a line is --------------------------------------------------------------------------
    enum class Verdict : uint8_t {
        Taken,    // the answer of the exchange on the link
        Held,     // fits the exchange on the link and an earlier due frame alike: held
        Dropped,  // not the answer of the exchange on the link (a late reply, or no frame's)
        Stray,    // no exchange on the link and none still due: listed as every line is
    };
    struct Line_End {
        Verdict verdict = Verdict::Dropped;
        std::optional<command_catalogue::Reply> reply;  // Taken: as the exchange's shape read it
        bool late = false;  // a due frame was answered: a frame that it could be taken for may go
    };
    // One character of a line arrived at `now`.
    void Char_Arrived(int64_t now);
    // A CR ended the line `text` (its characters since the last CR). `on_link` the exchange on the
    // link; `caller_waiting` whether a caller still waits for an exchange that has just ended
    // (it must not see the line). An open exchange that takes the line is closed here.
    Line_End Line_Ended(const QString& text, Exchange& on_link, bool caller_waiting, int64_t now);
    // The exchange on the link reached its time-out with no answer taken: a line held for it was
    // its answer after all (returned, a sign), else its reply is due from now on (unless a line of
    // another shape came for it: that was its answer, unreadable). `silence_counted`: its caller
    // takes its silence as no value (a frame sent for an answer as an event). Closes it.
    std::optional<command_catalogue::Reply> Exchange_Unanswered(Exchange& on_link, bool silence_counted);
    // A new frame is written: what is held belongs to the frame before.
    void Frame_Written();
    // The last frame, left unanswered, is asked again by its caller: its late reply, should it
    // still come in the order of the frames, answers the question asked again and is no sign.
    void Asked_Again(const Exchange& last);
    // Whether a line of another shape came (and was dropped) while `on_link` awaited its reply.
    bool Heard_During(const Exchange& on_link) const { return heard_exchange_ != 0 && heard_exchange_ == on_link.id; }

    // ---- Lines still arriving --------------------------------------------------------------------
    bool Line_Under_Way() const { return line_chars_ > 0; }
    int Line_Chars() const { return line_chars_; }
    // The tick at which the line under way is a fragment when no character more comes.
    int64_t Tail_Ends_At() const { return last_char_tick_ + Line_Tail_Ms; }
    // Drops the line under way (`text` its characters so far) as a fragment: a sign. Its rest, if
    // it comes, is no whole reply. `last` the frame on the link, or the last one written.
    void Drop_Fragment(const QString& text, const Exchange& last);

    // ---- When a frame may go out -----------------------------------------------------------------
    // Forgets the due frames whose time has passed (those whose reply names its vehicle stay
    // overdue).
    void Forget_Past(int64_t now);
    // The latest tick until which a late reply that could be taken for a reply of the shape `next`
    // is due; 0 when none.
    int64_t Mistakable_Until(const command_catalogue::Expected_Reply& next, int64_t now) const;
    // The latest tick until which any late reply is due; 0 when none.
    int64_t Due_Until() const;
    // Due frames whose reply may still come.
    int Due(int64_t now) const;

    // ---- Late answers and signs ------------------------------------------------------------------
    std::vector<Late_Answer> Take_Late_Answers();
    // Forgets every due frame and kept answer (nothing more comes from that module), and the
    // pacing of the dropped lines' trace.
    void Forget();
    uint64_t Signs() const { return signs_; }
    void Count_Sign() { ++signs_; }
    uint64_t Lines_Ended() const { return lines_ended_; }

    // Over the radio relay an empty reply (the radio lost the vehicle's answer) is asked once more
    // at once, unless `halted` says the caller stopped meanwhile (the user's Déconnecter); the
    // reply trimmed.
    static Step_Link::Answer Ask_Again_Over_Relay(Step_Link& link, const QString& query,
                                                  const std::function<bool()>& halted = {});
    // The module answers in plain text: a delete or a C1 control character is line noise.
    static bool Is_Noise(const QString& line);

private:
    struct Due_Frame {
        QString frame;
        command_catalogue::Expected_Reply expected;
        int64_t until = 0;
        bool silence_counted = false;
    };
    struct Retired {
        QString frame;
        bool silence_counted = false;
    };
    struct Held_Line {
        uint64_t id = 0;
        QString text;
        command_catalogue::Reply read;
    };
    void Note_Due(const Exchange& e, bool silence_counted);
    // Removes the due frame whose reply `line` is (the rule above; `only_frame` that frame alone)
    // and returns it; nullopt when none. A reply that names its vehicle is kept as that frame's
    // late answer (unless `keep` is false: the frame on the link takes it too).
    std::optional<Retired> Retire(const QString& line, const QString* only_frame = nullptr, bool keep = true);
    // The earlier due frame that a line fitting the exchange on the link could answer rather.
    std::optional<QString> Earlier_Frame_Answered(const Exchange& on_link, const QString& line) const;
    // Whether the line completes the dropped fragment into a reply of a due frame.
    bool Completes_Fragment(const QString& line) const;
    // A line dropped: listed, traced, and a sign unless it was the late reply of a frame whose
    // silence its caller counted.
    void Report_Dropped(const QString& line, const QString& pending_frame, bool list, const std::optional<Retired>& late_for);

    std::deque<Due_Frame> due_;
    std::deque<Due_Frame> overdue_;
    std::deque<Late_Answer> late_answers_;
    std::optional<Held_Line> held_;
    uint64_t signs_ = 0;
    uint64_t lines_ended_ = 0;
    uint64_t heard_exchange_ = 0;
    int line_chars_ = 0;
    int64_t last_char_tick_ = 0;
    // The start of the last line dropped as a fragment, until the next line ends.
    std::optional<QString> fragment_;
    std::vector<command_catalogue::Expected_Reply> fragment_fits_;  // the replies it may begin
    int64_t last_drop_trace_ = -1000000;
    int drops_untraced_ = 0;
};
