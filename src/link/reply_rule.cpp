#include "link/reply_rule.h"

#include "platform/clock.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"

#include <algorithm>

namespace {

using command_catalogue::Expected_Reply;
using command_catalogue::Reply;
using command_catalogue::Reply_Fits;
using command_catalogue::Reply_Shape;

// A frame whose reply names the vehicle it answers for (a vehicle's status, a list turn's vehicle
// heard, a reading): such a reply says what it answers whenever it comes.
bool names_its_vehicle(const Expected_Reply& e) {
    return e.shape == Reply_Shape::Vehicle_Status || e.shape == Reply_Shape::Idle_Reading;
}

}  // namespace

// ---- What a line is --------------------------------------------------------------------------------

void Reply_Rule::Char_Arrived(int64_t now) {
    ++line_chars_;
    last_char_tick_ = now;
}

Reply_Rule::Line_End Reply_Rule::Line_Ended(const QString& text, Exchange& on_link, bool caller_waiting, int64_t now) {
    line_chars_ = 0;
    ++lines_ended_;
    Forget_Past(now);
    // The first line after a fragment was dropped may be its rest: read with the fragment's start,
    // it is a late reply of the frame it answers, or no reply at all; never the answer of the
    // frame on the link, nor a reply in its own right ("0 5" of "V10 5").
    if (fragment_) {
        const QString whole = *fragment_ + text;
        const bool rest = Completes_Fragment(whole);
        fragment_.reset();
        fragment_fits_.clear();
        if (rest) {
            const std::optional<Retired> late = Retire(whole);
            if (!late && on_link.open) heard_exchange_ = on_link.id;
            Report_Dropped(whole, on_link.open ? on_link.frame : QString(), true, late);
            return {Verdict::Dropped, std::nullopt, late.has_value()};
        }
    }
    if (on_link.open) {
        // An empty line or a refusal tells nothing of whose it is: taken only when no late reply
        // is due.
        std::optional<Reply> read = Reply_Fits(on_link.expected, text);
        const bool tells_whose = read && !read->answers_any && on_link.expected.shape != Reply_Shape::Any;
        if (tells_whose && held_ && held_->id == on_link.id) {
            // A second line for this frame: the one held was the late reply of the earlier frame
            // (replies come in the order of their frames), and this one may be its own.
            const std::optional<Retired> late = Retire(held_->text);
            Report_Dropped(held_->text, on_link.frame, true, late);
            held_.reset();
        }
        const std::optional<QString> earlier = tells_whose ? Earlier_Frame_Answered(on_link, text) : std::nullopt;
        if (earlier && *earlier == on_link.frame) {
            // The late reply of the same question asked again (the radio relay's ask-again): it
            // answers this frame either way. That frame is answered; this one's own reply, should
            // it still come, changes nothing read.
            (void)Retire(text, &on_link.frame, false);
            Note_Due(on_link, true);
        } else if (earlier) {
            // The line could be this frame's answer or the late reply of an earlier frame still
            // due. It is held: another line before the time-out shows it was the earlier frame's;
            // none, and it was this frame's after all. Either way this frame's answer is owed
            // until then, and no frame goes out before.
            held_ = Held_Line{on_link.id, text, std::move(*read)};
            return {Verdict::Held, std::nullopt, false};
        }
        if (read && (due_.empty() || !read->answers_any)) {
            on_link.open = false;
            if (Is_Noise(text)) ++signs_;
            return {Verdict::Taken, std::move(read), false};
        }
        // A line of another shape (or an empty line or a refusal while late replies are due): an
        // earlier frame's late reply, or this frame's answer, unreadable.
        const std::optional<Retired> late = Retire(text);
        if (!late) heard_exchange_ = on_link.id;
        Report_Dropped(text, on_link.frame, true, late);
        return {Verdict::Dropped, std::nullopt, late.has_value()};
    }
    const std::optional<Retired> late = Retire(text);
    // A caller still waiting for an exchange that has just ended must not see this line.
    if (late || caller_waiting) {
        Report_Dropped(text, QString(), true, late);
        return {Verdict::Dropped, std::nullopt, late.has_value()};
    }
    // Nothing on the link: the receive side lists it as it lists every line.
    Report_Dropped(text, QString(), false, std::nullopt);
    return {Verdict::Stray, std::nullopt, false};
}

std::optional<Reply> Reply_Rule::Exchange_Unanswered(Exchange& on_link, bool silence_counted) {
    on_link.open = false;
    if (held_ && held_->id == on_link.id) {
        // No line came after the one held: it was this frame's answer, the earlier frame it could
        // also answer having stayed silent. Whose it was could not be told at once: a sign.
        Held_Line held = std::move(*held_);
        held_.reset();
        ++signs_;
        return std::move(held.read);
    }
    // Its reply may still be on its way, up to the latest a reply can come; unless a line of
    // another shape came for it: that was its answer, unreadable.
    if (!Heard_During(on_link)) Note_Due(on_link, silence_counted);
    return std::nullopt;
}

void Reply_Rule::Frame_Written() { held_.reset(); }

void Reply_Rule::Asked_Again(const Exchange& last) {
    const int64_t until = last.written + int64_t{command_catalogue::Late_Reply_Limit_Timeouts} * last.timeout;
    for (Due_Frame& d : due_)
        if (d.frame == last.frame && d.until == until) d.silence_counted = true;
}

void Reply_Rule::Note_Due(const Exchange& e, bool silence_counted) {
    if (e.expected.shape == Reply_Shape::None || e.timeout <= 0) return;
    due_.push_back({e.frame, e.expected, e.written + int64_t{command_catalogue::Late_Reply_Limit_Timeouts} * e.timeout, silence_counted});
}

std::optional<Reply_Rule::Retired> Reply_Rule::Retire(const QString& line, const QString* only_frame, bool keep) {
    // Among `frames`, the one the line answers: the oldest that asked for the vehicle the line
    // names, else the oldest it fits (overdue frames only by a reply that says something).
    auto retire = [&](std::deque<Due_Frame>& frames, bool overdue) -> std::optional<Retired> {
        auto chosen = frames.end();
        std::optional<Reply> chosen_read;
        for (auto it = frames.begin(); it != frames.end(); ++it) {
            if (only_frame && it->frame != *only_frame) continue;
            std::optional<Reply> read = Reply_Fits(it->expected, line);
            if (!read || (overdue && read->answers_any)) continue;
            const bool named = !read->answers_any && !it->expected.vehicle.isEmpty();
            if (named) {
                chosen = it;
                chosen_read = std::move(read);
                break;
            }
            if (chosen == frames.end()) {
                chosen = it;
                chosen_read = std::move(read);
                // An empty line or the refusal, or a line no named frame could take: the oldest.
                if (chosen_read->answers_any) break;
            }
        }
        if (chosen == frames.end()) return std::nullopt;
        if (keep && !chosen_read->answers_any && names_its_vehicle(chosen->expected)) {
            late_answers_.push_back({chosen->frame, std::move(*chosen_read)});
            if (late_answers_.size() > Late_Answers_Kept) late_answers_.pop_front();
        }
        Retired retired{chosen->frame, chosen->silence_counted};
        frames.erase(chosen);
        return retired;
    };
    if (std::optional<Retired> retired = retire(due_, false)) return retired;
    return retire(overdue_, true);
}

std::optional<QString> Reply_Rule::Earlier_Frame_Answered(const Exchange& on_link, const QString& line) const {
    // The oldest due frame that the line fits. A frame that names the vehicle the line names keeps
    // its reply from an earlier frame that names none (a list turn): that reply would have named
    // its own vehicle.
    const bool names_asked = !on_link.expected.vehicle.isEmpty();
    for (const Due_Frame& d : due_) {
        if (names_asked && d.expected.vehicle.isEmpty()) continue;
        const std::optional<Reply> read = Reply_Fits(d.expected, line);
        if (read && !read->answers_any) return d.frame;
    }
    return std::nullopt;
}

// ---- Lines still arriving ----------------------------------------------------------------------

void Reply_Rule::Drop_Fragment(const QString& text, const Exchange& last) {
    if (line_chars_ == 0 && text.isEmpty()) return;
    // A sign. Its rest, should it still come, is read with it (Line_Ended).
    line_chars_ = 0;
    ++signs_;
    fragment_ = text;
    // The replies it may be the start of: the last frame's, and every frame's still due. (A reply
    // of no known shape, which any text completes, cannot be told from a whole line.)
    fragment_fits_.clear();
    auto may_begin = [this](const Expected_Reply& e) {
        if (e.shape != Reply_Shape::None && e.shape != Reply_Shape::Any) fragment_fits_.push_back(e);
    };
    may_begin(last.expected);
    for (const Due_Frame& d : due_) may_begin(d.expected);
    for (const Due_Frame& d : overdue_) may_begin(d.expected);
}

bool Reply_Rule::Completes_Fragment(const QString& whole) const {
    for (const Expected_Reply& e : fragment_fits_) {
        const std::optional<Reply> read = Reply_Fits(e, whole);
        if (read && !read->answers_any) return true;
    }
    return false;
}

// ---- When a frame may go out --------------------------------------------------------------------

void Reply_Rule::Forget_Past(int64_t now) {
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->until > now) {
            ++it;
            continue;
        }
        if (names_its_vehicle(it->expected)) {
            overdue_.push_back(*it);
            if (overdue_.size() > Late_Answers_Kept) overdue_.pop_front();
        }
        it = due_.erase(it);
    }
}

int64_t Reply_Rule::Mistakable_Until(const Expected_Reply& next, int64_t now) const {
    int64_t until = 0;
    for (const Due_Frame& d : due_)
        if (d.until > now && command_catalogue::Could_Be_Mistaken(d.expected, next)) until = std::max(until, d.until);
    return until;
}

int64_t Reply_Rule::Due_Until() const {
    int64_t until = 0;
    for (const Due_Frame& d : due_) until = std::max(until, d.until);
    return until;
}

int Reply_Rule::Due(int64_t now) const {
    int n = 0;
    for (const Due_Frame& d : due_) n += d.until > now ? 1 : 0;
    return n;
}

// ---- Late answers and signs -----------------------------------------------------------------------

std::vector<Reply_Rule::Late_Answer> Reply_Rule::Take_Late_Answers() {
    std::vector<Late_Answer> out(std::make_move_iterator(late_answers_.begin()), std::make_move_iterator(late_answers_.end()));
    late_answers_.clear();
    return out;
}

void Reply_Rule::Forget() {
    due_.clear();
    overdue_.clear();
    late_answers_.clear();
    fragment_.reset();
    fragment_fits_.clear();
    last_drop_trace_ = -1000000;
    drops_untraced_ = 0;
}

Step_Link::Answer Reply_Rule::Ask_Again_Over_Relay(Step_Link& link, const QString& query, const std::function<bool()>& halted) {
    Step_Link::Answer a = link.Query_Frame(query);
    if (a.reply.isEmpty() && link.Relayed() && !link.Link_Refused() && !(halted && halted())) {
        link.Asked_Again();
        a = link.Query_Frame(query);
    }
    return a;
}

bool Reply_Rule::Is_Noise(const QString& line) {
    for (const QChar ch : line)
        if (ch.unicode() == 0x7f || (ch.unicode() >= 0x80 && ch.unicode() < 0xa0)) return true;
    return false;
}

void Reply_Rule::Report_Dropped(const QString& line, const QString& pending_frame, bool list, const std::optional<Retired>& late_for) {
    // A line that answers no frame awaiting one is a sign, and so is a late reply: what was read
    // as its frame's silence may have been that frame's value. The late reply of a frame whose
    // caller counted its silence (an answer as an event), taken in the order of the frames, is
    // accounted for: no sign. (A line more than the frames' replies shows all the same: the last
    // line finds no frame to answer.) An empty line or a refusal tells nothing of whose it is.
    const bool accounted = late_for && late_for->silence_counted && !command_catalogue::Answers_Any_Frame(line);
    if (!accounted) ++signs_;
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
