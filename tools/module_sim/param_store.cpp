/*
 * Keeps the simulated module's parameter values in memory and answers the frames that read, set,
 * reset or commit them. The constructor turns the rows of the command catalogue into lookup tables
 * and loads the default image. A frame then goes through answer, which tries the counters first,
 * then a table lookup as a query or a set, and either replies, refuses or passes the frame on.
 * install_param_store ties a store to a simulator with two handlers, and param_store finds that
 * store again through a registry guarded by its own mutex.
 */
#include "module_sim/param_store.h"

#include "link/default_image.h"
#include "module_sim/module_sim.h"
#include "platform/runtime/vb.h"

#include <QRegularExpression>
#include <memory>
#include <mutex>

namespace modsim {

namespace cc = command_catalogue;

namespace {

// A whole number as the module reads it: an optional "-" and 1 to 11 digits, nothing else.
bool parse_number(const QByteArray& text, long long& v) {
    // The pattern is stricter than toLongLong alone, which would also take a leading "+" or blanks
    // around the digits. Eleven digits always fit a long long, so range checks are left to the
    // callers.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,11}$"));
    if (!re.match(QString::fromLatin1(text)).hasMatch()) return false;
    bool ok = false;
    v = text.toLongLong(&ok);
    return ok;
}

// Text rows never fit a number, and Milli shares the 32-bit signed range of Long.
bool fits(cc::Width w, long long v) {
    switch (w) {
    case cc::Width::Byte: return v >= 0 && v <= 255;
    case cc::Width::Integer: return v >= -32768 && v <= 32767;
    case cc::Width::Long:
    case cc::Width::Milli: return v >= INT32_MIN && v <= INT32_MAX;
    case cc::Width::Word: return v >= 0 && v <= 65535;
    case cc::Width::Text: return false;
    }
    return false;
}

// Values the simulator itself answers (board check and versions).
bool answered_elsewhere(const cc::Row& r) {
    return r.query && (QByteArray(r.query) == "OVER" || QByteArray(r.query) == "HVER");
}

// The MASK answer is computed from IPUL when asked, so load skips this row.
bool is_mask(const cc::Row& r) { return r.query && QByteArray(r.query) == "MASK"; }

// A Byte_Pair slot takes two entries, low byte first: slot 1 lives in entries 2 and 3.
int storage_size(const cc::Row& r) {
    return r.form == cc::Form::Byte_Pair ? 2 * r.slot_count : cc::Module_Value_Count(r);
}

}  // namespace

// The tables keep pointers to the catalogue's rows, so the rows must stay in place for as long as
// the store lives.
ParamStore::ParamStore() {
    // -1 marks a byte as not staged, because 0 is a valid byte value.
    staged_bytes_.fill(-1);
    for (const cc::Row& r : cc::Rows()) {
        if (answered_elsewhere(r)) continue;
        if (r.form != cc::Form::Text) values_[&r].assign(static_cast<size_t>(storage_size(r)), 0);
        if (r.query) {
            for (int slot = 0; slot < r.slot_count; ++slot)
                for (int sub = 0; sub < r.sub_count; ++sub) {
                    // For a Byte_Pair row the position is the slot, which answer_query doubles to
                    // reach the low byte. For other rows it is the direct index into the row's
                    // values.
                    const int pos = r.form == cc::Form::Byte_Pair ? slot
                                                                  : cc::Module_Position(r, slot, sub);
                    const QByteArray q = cc::Query_Text(r, slot, sub).toLatin1();
                    queries_[q] = {&r, pos};
                }
            query_mnemonics_[QByteArray(r.query)] = true;
        }
        if (!r.set) continue;
        switch (r.form) {
        // The index digit becomes part of the key: a stem with first 1 and two slots is entered as
        // stem1 and stem2. answer_set looks up four characters, so stem and digits together must
        // be that long.
        case cc::Form::Digit:
            for (int slot = 0; slot < r.slot_count; ++slot)
                set_targets_[QByteArray(r.set) + QByteArray::number(r.first + slot)] = {&r, slot};
            break;
        case cc::Form::Digit_Pair:
            for (int slot = 0; slot < r.slot_count; ++slot)
                for (int sub = 0; sub < r.sub_count; ++sub)
                    set_targets_[QByteArray(r.set) + QByteArray::number(r.first + slot) +
                                 QByteArray::number(sub)] = {&r, cc::Module_Position(r, slot, sub)};
            break;
        // These commands carry no index in their key. Packed and Byte_Pair rows take it from the
        // number that follows; other rows write entry 0.
        default: set_prefixes_[QByteArray(r.set)] = &r; break;
        }
    }
    // Must come last: set_value ignores rows whose values have not been allocated yet.
    load(modKestrelOn::Default_Config_Image());
}

// Creates an empty entry for a row without storage; set_value takes that as nothing to write. The
// const overload returns nullptr instead.
std::vector<long long>& ParamStore::values_of(const cc::Row* row) { return values_[row]; }

const std::vector<long long>* ParamStore::values_of(const cc::Row* row) const {
    auto it = values_.find(row);
    return it == values_.end() ? nullptr : &it->second;
}

long long ParamStore::value(const cc::Row& row, int slot, int sub) const {
    const std::vector<long long>* v = values_of(&row);
    if (!v || v->empty()) return 0;
    if (row.form == cc::Form::Byte_Pair)
        return v->at(static_cast<size_t>(2 * slot)) + 256 * v->at(static_cast<size_t>(2 * slot + 1));
    return v->at(static_cast<size_t>(cc::Module_Position(row, slot, sub)));
}

// Splits a Byte_Pair value the way value() joins it: 1000 is stored as 232 and 3, and 232 + 256 *
// 3 gives 1000 again.
void ParamStore::set_value(const cc::Row& row, int slot, int sub, long long v) {
    std::vector<long long>& s = values_of(&row);
    if (s.empty()) return;
    if (row.form == cc::Form::Byte_Pair) {
        s.at(static_cast<size_t>(2 * slot)) = v % 256;
        s.at(static_cast<size_t>(2 * slot + 1)) = v / 256;
        return;
    }
    s.at(static_cast<size_t>(cc::Module_Position(row, slot, sub))) = v;
}

void ParamStore::load(const Config_Image& image) {
    const Config_Image img = cc::With_Shared_Values(image);
    for (const cc::Row& r : cc::Rows()) {
        if (answered_elsewhere(r) || is_mask(r)) continue;
        if (r.form == cc::Form::Text) {
            vehicle_number_ = cc::Module_Text(r, img);
            continue;
        }
        if (!r.get) continue;
        // A row for which the module holds one value is read once, at slot 0 and sub 0, whatever
        // its slot and sub counts say.
        const int slot_count = cc::Module_Value_Count(r) == 1 ? 1 : r.slot_count;
        const int subs = cc::Module_Value_Count(r) == 1 ? 1 : r.sub_count;
        for (int slot = 0; slot < slot_count; ++slot)
            for (int sub = 0; sub < subs; ++sub) {
                try {
                    const long long v = cc::Module_Value(r, img, slot, sub);
                    // A value outside its row's width is dropped without notice and the earlier
                    // one stays. Byte_Pair rows are not held to the width.
                    if (fits(r.width, v) || r.form == cc::Form::Byte_Pair) set_value(r, slot, sub, v);
                } catch (const vb::VbError&) {
                    // A value the module could not receive: the store keeps its own.
                }
            }
    }
}

// Returns std::nullopt for a frame that is not the store's, so that later handlers can have it. A
// refused frame gets reject_reply and its text is added to rejected_.
std::optional<QByteArray> ParamStore::answer(const QByteArray& frame, const QByteArray& ok_reply,
                                             const QByteArray& reject_reply, int64_t now_ms) {
    QByteArray reply = ok_reply;
    Outcome o = answer_counters(frame, reply);
    if (o == Outcome::Not_Mine) {
        if (frame.contains('?')) {
            o = answer_query(frame, reply);
        } else {
            o = answer_set(frame, now_ms);
            reply = ok_reply;
        }
    }
    switch (o) {
    case Outcome::Reply: return reply;
    case Outcome::Refused: rejected_ << QString::fromLatin1(frame); return reject_reply;
    case Outcome::Not_Mine: break;
    }
    return std::nullopt;
}

ParamStore::Outcome ParamStore::answer_counters(const QByteArray& frame, QByteArray& reply) {
    long long v = 0;
    if (frame.startsWith(cc::Counter_Query)) {
        // Status channels other than the counters, and counters never reset or written, are
        // left to the status channels.
        if (!parse_number(frame.mid(5), v) || v < cc::Counter_First_Channel ||
            v >= cc::Counter_First_Channel + cc::Counter_Count ||
            !held_[static_cast<size_t>(v - cc::Counter_First_Channel)])
            return Outcome::Not_Mine;
        // Channels count up from Counter_First_Channel, so the channel two above it answers
        // counter index 2.
        reply = QByteArray::number(counters_[static_cast<size_t>(v - cc::Counter_First_Channel)]);
        return Outcome::Reply;
    }
    if (frame.startsWith(cc::Counter_Reset)) {
        if (frame == "EIDL6") return Outcome::Not_Mine;  // counter 6 is a status channel
        // Counters are numbered from 1 in the frame and from 0 in the store: "EIDL1" clears index
        // 0. A missing number is refused too.
        if (!parse_number(frame.mid(4), v) || v < 1 || v > cc::Counter_Count)
            return Outcome::Refused;
        set_counter(static_cast<int>(v - 1), 0);
        return Outcome::Reply;
    }
    if (frame.startsWith(cc::Counter_Byte)) {
        // The number carries index * 256 + byte, where index 4 * k + j means byte j of counter k,
        // lowest first. For example, 1546 is index 6 with byte 10, which is byte 2 of counter 1.
        // Nothing changes in the counter until the commit.
        if (!parse_number(frame.mid(4), v) || v < 0 || v / 256 >= 20) return Outcome::Refused;
        staged_bytes_[static_cast<size_t>(v / 256)] = static_cast<int>(v % 256);
        return Outcome::Reply;
    }
    if (frame == cc::Counter_Commit) {
        for (int k = 0; k < cc::Counter_Count; ++k) {
            uint32_t c = counters_[static_cast<size_t>(k)];
            bool written = false;
            for (int j = 0; j < 4; ++j) {
                const int b = staged_bytes_[static_cast<size_t>(4 * k + j)];
                // A byte that was not staged keeps the counter's present value.
                if (b < 0) continue;
                // Replaces only byte j: 0x11223344 with 0xAA staged for j = 1 becomes 0x1122AA44.
                c = (c & ~(0xFFu << (8 * j))) | (static_cast<uint32_t>(b) << (8 * j));
                written = true;
            }
            // Counters without staged bytes are not touched, so a commit does not make them count
            // as written.
            if (written) set_counter(k, c);
        }
        // Emptied so that the next commit applies only bytes staged after this one.
        staged_bytes_.fill(-1);
        return Outcome::Reply;
    }
    return Outcome::Not_Mine;
}

// Expects a "?" in the frame, which answer has checked; the mnemonic is cut off at that place.
// Query texts must match exactly.
ParamStore::Outcome ParamStore::answer_query(const QByteArray& frame, QByteArray& reply) const {
    auto it = queries_.find(frame);
    if (it == queries_.end()) {
        // A known mnemonic asked with a bad index is refused; anything else is not ours.
        const QByteArray head = frame.left(frame.indexOf('?'));
        if (query_mnemonics_.count(head)) return Outcome::Refused;
        // Covers a three-character mnemonic followed by an index digit that has no entry in
        // queries_.
        if (head.size() == 4 && query_mnemonics_.count(head.left(3)) && QChar(head.at(3)).isDigit())
            return Outcome::Refused;
        return Outcome::Not_Mine;
    }
    const cc::Row& r = *it->second.row;
    const int p = it->second.position;
    if (r.form == cc::Form::Text) {
        reply = vehicle_number_.toLatin1();
    } else if (is_mask(r)) {
        // The mask is the complement of IPUL at the same position: an IPUL value of 3 gives 252.
        // The catalogue must therefore contain an IPUL row.
        reply = QByteArray::number(255 - value(*cc::Find(QStringLiteral("IPUL")), p));
    } else {
        // The pointer is not null here, since the constructor allocates values for each non-text
        // row it enters in queries_.
        const std::vector<long long>& v = *values_of(&r);
        if (r.form == cc::Form::Byte_Pair)
            reply = QByteArray::number(v.at(static_cast<size_t>(2 * p)) +
                                       256 * v.at(static_cast<size_t>(2 * p + 1)));
        else
            reply = QByteArray::number(v.at(static_cast<size_t>(p)));
    }
    return Outcome::Reply;
}

// The first four characters choose the row and the rest is the value. The wake-up check comes
// after the lookup, so foreign frames are still passed on while the module wakes, and counters and
// queries do not wait for it.
ParamStore::Outcome ParamStore::answer_set(const QByteArray& frame, int64_t now_ms) {
    if (frame.size() < 4) return Outcome::Not_Mine;
    const QByteArray prefix = frame.left(4);
    const QByteArray rest = frame.mid(4);
    const cc::Row* row = nullptr;
    int position = 0;
    if (auto t = set_targets_.find(prefix); t != set_targets_.end()) {
        row = t->second.row;
        position = t->second.position;
    } else if (auto p = set_prefixes_.find(prefix); p != set_prefixes_.end()) {
        row = p->second;
    } else {
        // A stem with an index outside its range ("CON5", "AV14") is refused.
        for (const auto& t2 : set_targets_) {
            // Reading the character after the stem relies on stems in set_targets_ being shorter
            // than four characters.
            const QByteArray stem(t2.second.row->set);
            if (prefix.startsWith(stem) && QChar(prefix.at(stem.size())).isDigit())
                return Outcome::Refused;
        }
        return Outcome::Not_Mine;
    }
    // Still waking up (a wake-up from before the simulator started again is long past).
    if (now_ms >= last_wake_ms_ && now_ms - last_wake_ms_ < wake_ms_) return Outcome::Refused;
    if (row->form == cc::Form::Text) {
        // Up to 20 printable ASCII characters are taken; an empty text is accepted and clears the
        // stored one.
        if (rest.size() > 20) return Outcome::Refused;
        for (char ch : rest)
            if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126)
                return Outcome::Refused;
        vehicle_number_ = QString::fromLatin1(rest);
        return Outcome::Reply;
    }
    long long v = 0;
    if (!parse_number(rest, v)) return Outcome::Refused;
    std::vector<long long>& store = values_of(row);
    if (row->form == cc::Form::Packed || row->form == cc::Form::Byte_Pair) {
        // The number is entry * 256 + byte: 770 puts 2 into entry 3. In a Byte_Pair row that is
        // the high byte of slot 1, so a whole value takes two frames.
        if (v < 0 || v / 256 >= static_cast<long long>(store.size())) return Outcome::Refused;
        store[static_cast<size_t>(v / 256)] = v % 256;
    } else {
        if (!fits(row->width, v)) return Outcome::Refused;
        store.at(static_cast<size_t>(position)) = v;
    }
    return Outcome::Reply;
}

namespace {

std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}
// Holds weak pointers, so an entry does not keep a store alive; once its store is gone,
// param_store returns nullptr for it.
std::map<Simulator*, std::weak_ptr<ParamStore>>& registry() {
    static std::map<Simulator*, std::weak_ptr<ParamStore>> r;
    return r;
}

}  // namespace

// The second handler owns the store, which therefore lives as long as the simulator keeps that
// handler. Handlers are asked in the order added, so one added earlier can take a frame before the
// store sees it.
void install_param_store(Simulator& sim) {
    auto store = std::make_shared<ParamStore>();
    {
        std::lock_guard<std::mutex> g(registry_mutex());
        registry()[&sim] = store;
    }
    std::weak_ptr<ParamStore> weak = store;
    // Sees every frame first (and passes it on) to note the wake-ups that others answer.
    sim.add_raw_handler([&sim, weak](const QByteArray& frame) -> std::optional<QByteArray> {
        // Raw handlers get the frame with its relay prefix, so it is removed here before
        // comparing.
        const QByteArray inner =
            frame.startsWith(cc::Relay_Prefix) ? frame.mid(static_cast<qsizetype>(qstrlen(cc::Relay_Prefix))) : frame;
        if (inner == cc::Wake_Up)
            if (auto s = weak.lock()) s->note_wake_up(sim.elapsed_ms());
        return std::nullopt;
    });
    sim.add_handler([&sim, store](const QByteArray& frame) -> std::optional<QByteArray> {
        // No extra locking is needed, because handlers run with the simulator's mutex held.
        const Options& o = sim.options_locked();
        const std::optional<QByteArray> reply =
            store->answer(frame, o.set_reply, o.unknown_reply, sim.elapsed_ms());
        if (!reply) return std::nullopt;
        // An empty array tells the simulator to stay silent; passing an empty text through line()
        // would send a lone CR.
        return reply->isEmpty() ? QByteArray() : line(*reply);
    });
}

// The pointer does not own the store and is valid only while the simulator keeps its handlers. The
// simulator's thread changes the store under the simulator's mutex, so use it inside with_lock()
// while the simulator runs.
ParamStore* param_store(Simulator& sim) {
    std::lock_guard<std::mutex> g(registry_mutex());
    auto it = registry().find(&sim);
    if (it == registry().end()) return nullptr;
    return it->second.lock().get();
}

}  // namespace modsim
