/*
 * Plays a radio master with a fleet of vehicles behind it, answering frames inside the simulator
 * and text commands from a test. A frame enters through the raw handler, is logged with its fleet
 * time and is then dispatched by its catalogue row. A wake-up gives vehicles a time window, and
 * the listing, status, reading, signal and relay answers depend on that window. A status request
 * that is answered also picks the vehicle that later relayed commands reach. Shared state is
 * guarded by the simulator's recursive mutex, except the atomic time offset.
 */
#include "module_sim/rf_fleet.h"

#include "module_sim/rf_master.h"

#include "link/command_catalogue.h"

#include <QStringList>
#include <chrono>
#include <cmath>

namespace modsim {

namespace {

// The steady clock keeps fleet time from jumping when the system time is changed. Its epoch is
// arbitrary, so only differences from start_real_ms_ mean something.
int64_t real_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Share of the "total" growth each counter gets: normal, total, with delay, stopped, running.
constexpr std::array<double, 5> kShare{0.5, 1.0, 0.1, 0.3, 0.2};

QByteArray from_control(const QString& s) { return s.toLatin1().replace('_', ' '); }

}  // namespace

// The handler captures this object by pointer, so the fleet must outlive the last frame the
// simulator serves.
Fleet::Fleet(Simulator& sim) : sim_(sim), start_real_ms_(real_ms()) {
    // Every frame goes through the log first; relayed frames are served here too.
    sim_.add_raw_handler([this](const QByteArray& frame) { return on_frame(frame); });
}

// Stored creation and wake times are not converted, so replace the clock before adding vehicles.
// An empty function brings back the real-time clock.
void Fleet::set_clock(std::function<int64_t()> clock) {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    clock_ = std::move(clock);
}

// Callers such as on_frame() already hold the mutex, which works because it is recursive.
int64_t Fleet::now() const {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    return (clock_ ? clock_() : real_ms() - start_real_ms_) + advanced_.load();
}

void Fleet::advance(int64_t ms) { advanced_ += ms; }

// A vehicle whose number is already present is replaced as a whole but keeps its place in the
// listing order. Its counters start again from base, because created_ms is stamped anew.
void Fleet::add_vehicle(Fleet_Vehicle v) {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    v.created_ms = now();
    for (auto& existing : vehicles_)
        if (existing.number == v.number) {
            existing = v;
            return;
        }
    vehicles_.push_back(std::move(v));
}

bool Fleet::remove_vehicle(const QByteArray& number) {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    for (auto it = vehicles_.begin(); it != vehicles_.end(); ++it)
        if (it->number == number) {
            vehicles_.erase(it);
            return true;
        }
    return false;
}

// Call with the mutex held. The pointer goes into vehicles_, so adding or removing a vehicle can
// invalidate it.
Fleet_Vehicle* Fleet::find(const QByteArray& number) {
    for (auto& v : vehicles_)
        if (v.number == number) return &v;
    return nullptr;
}

bool Fleet::set_in_range(const QByteArray& number, bool in_range) {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    Fleet_Vehicle* v = find(number);
    if (!v) return false;
    v->in_range = in_range;
    // Leaving range drops the wake window, so a vehicle that comes back stays silent until another
    // RFRW1 wakes it.
    if (!in_range) v->awake_from = v->awake_until = -1;
    return true;
}

bool Fleet::set_status(const QByteArray& number, uint8_t status) {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    Fleet_Vehicle* v = find(number);
    if (!v) return false;
    v->status = status;
    return true;
}

bool Fleet::set_answers_rfsr(const QByteArray& number, bool answers) {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    Fleet_Vehicle* v = find(number);
    if (!v) return false;
    v->answers_rfsr = answers;
    return true;
}

// Rebuilds the whole list, so repeaters that were set down come up again; a negative count gives
// none.
void Fleet::set_repeaters(int count) {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    repeaters_up_.assign(static_cast<size_t>(std::max(0, count)), true);
}

bool Fleet::set_repeater_up(int repeater, bool up) {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    if (repeater < 1 || repeater > static_cast<int>(repeaters_up_.size())) return false;
    repeaters_up_[static_cast<size_t>(repeater - 1)] = up;
    return true;
}

std::vector<Fleet_Vehicle> Fleet::vehicles() const {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    return vehicles_;
}

// Derived afresh from the elapsed time, so nothing has to tick. With base 0 and rate 2, 10000 ms
// after creation give 20 s of growth and the counters 10, 20, 2, 6 and 4. A time before creation
// counts as no growth.
std::array<long long, 5> Fleet::counters(const Fleet_Vehicle& v, int64_t now) const {
    const double seconds = std::max<int64_t>(0, now - v.created_ms) / 1000.0 * v.rate;
    std::array<long long, 5> c{};
    for (size_t k = 0; k < 5; ++k) c[k] = static_cast<long long>(std::floor(v.base[k] + kShare[k] * seconds));
    return c;
}

// An unknown number yields five zeros, the same as a new vehicle with base 0.
std::array<long long, 5> Fleet::counters_of(const QByteArray& number) const {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    for (const auto& v : vehicles_)
        if (v.number == number) return counters(v, now());
    return {};
}

std::vector<Fleet_Reading> Fleet::readings() const {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    return readings_;
}

std::vector<Fleet_Frame> Fleet::frames() const {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    return frames_;
}

void Fleet::clear_frames() {
    std::lock_guard<std::recursive_mutex> g(sim_.mutex());
    frames_.clear();
}

// The window includes its start and excludes its end. With a latency of 150 and awake_ms 120000, a
// wake-up at 1000 makes the vehicle awake from 1150 up to, but not including, 121150.
bool Fleet::awake(const Fleet_Vehicle& v, int64_t now) const {
    return v.in_range && v.awake_from >= 0 && now >= v.awake_from && now < v.awake_until;
}

// Returning std::nullopt leaves the frame to other handlers, while an empty QByteArray claims it
// and stays silent.
std::optional<QByteArray> Fleet::on_frame(const QByteArray& frame) {
    // Runs on the simulator's thread with its lock held.
    const int64_t t = now();
    frames_.push_back({t, frame});
    const command_catalogue::Fleet_Row* row = command_catalogue::Find_Fleet(QString::fromLatin1(frame));
    // Leaving here keeps last_was_wake_ as it is, so a frame outside the fleet catalogue does not
    // break a run of wake-ups.
    if (!row || !frame.startsWith(row->mnemonic)) return std::nullopt;
    const QByteArray arg = frame.mid(static_cast<qsizetype>(qstrlen(row->mnemonic)));
    // Read the flag before the next line overwrites it, since RFRW1 needs to know about the frame
    // before this one.
    const bool after_wake = last_was_wake_;
    last_was_wake_ = row->id == command_catalogue::Fleet::RFRW1 && arg.isEmpty();
    // A repeater named by its PAN number, when that repeater is up.
    auto repeater_up = [&] {
        // Text that is not a number converts to 0, which the lower bound refuses.
        const int repeater = arg.toInt();
        return repeater >= 1 && repeater <= static_cast<int>(repeaters_up_.size()) &&
               repeaters_up_[static_cast<size_t>(repeater - 1)];
    };
    using command_catalogue::Fleet;
    switch (row->id) {
    case Fleet::RFTX: return on_relayed(arg);
    case Fleet::RFRW1: {
        if (!arg.isEmpty()) return std::nullopt;
        for (auto& v : vehicles_) {
            if (!v.in_range) continue;
            // An awake vehicle has its window extended from now. One still waking matches neither
            // branch and keeps its schedule: with a latency of 150, wake-ups at 0 and 100 still
            // wake it at 150, so repeated wake-ups cannot put it off.
            if (awake(v, t)) v.awake_until = t + v.awake_ms;
            else if (v.awake_from < 0 || t >= v.awake_until) {
                v.awake_from = t + v.wake_latency_ms;
                v.awake_until = v.awake_from + v.awake_ms;
            }
        }
        // A wake-up after the round ran dry, or one of a run of wake-ups (a scan's wake phase),
        // starts a new round; the single wake-ups the program sends to one vehicle while it
        // lists the others (each followed by that vehicle's check) do not.
        if (round_exhausted_ || after_wake) {
            listed_.clear();
            round_exhausted_ = false;
        }
        return QByteArray();
    }
    case Fleet::RFLS: {
        if (arg != "0" && arg != "1") return std::nullopt;
        // Each frame lists at most one vehicle, in the order of vehicles_. The search starts from
        // the front each time, so a vehicle that wakes late is still found in the same round.
        for (const auto& v : vehicles_) {
            if (!awake(v, t)) continue;
            if (std::find(listed_.begin(), listed_.end(), v.number) != listed_.end()) continue;
            listed_.push_back(v.number);
            return line(v.number + ' ' + QByteArray::number(v.status));
        }
        // listed_ is kept here, so vehicles already listed stay silent until a wake-up starts the
        // next round.
        round_exhausted_ = true;
        return QByteArray();
    }
    case Fleet::RFSR: {
        Fleet_Vehicle* v = find(arg);
        // A silent answer leaves the previous relay target in place.
        if (!v || !awake(*v, t) || !v->answers_rfsr) return QByteArray();
        relay_target_ = v->number;
        return line(v->number + ' ' + QByteArray::number(v->status));
    }
    case Fleet::RFIL: {
        Fleet_Vehicle* v = find(arg);
        if (!v || !awake(*v, t) || !v->answers_rfil) return QByteArray();
        const auto c = counters(*v, t);
        // The recorded counters are the very values sent, so a test can compare the reply with
        // readings().
        readings_.push_back({t, v->number, c});
        // Clears bit 2 and keeps the others, for example status 5 becomes 1.
        v->status = static_cast<uint8_t>(v->status & ~4);
        QByteArray out = v->number + ' ' + v->install_date + ' ' + v->version;
        for (long long n : c) out += ' ' + QByteArray::number(n);
        return line(out);
    }
    case Fleet::RFGS: {
        Fleet_Vehicle* v = find(arg);
        if (!v || !awake(*v, t)) return QByteArray();
        return line(v->signal);
    }
    case Fleet::RFPS: return repeater_up() ? line("180") : QByteArray();
    case Fleet::RFPC: return repeater_up() ? line(QByteArray::number(arg.toInt())) : QByteArray();
    case Fleet::RFDT: {
        if (!arg.isEmpty()) return std::nullopt;
        QByteArray out;
        // With repeaters 1 and 3 up and 2 down, the text is "1 3".
        for (size_t r = 0; r < repeaters_up_.size(); ++r)
            if (repeaters_up_[r]) out += (out.isEmpty() ? "" : " ") + QByteArray::number(static_cast<int>(r + 1));
        return out.isEmpty() ? QByteArray() : line(out);
    }
    }
    return std::nullopt;
}

std::optional<QByteArray> Fleet::on_relayed(const QByteArray& inner) {
    Fleet_Vehicle* v = find(relay_target_);
    if (!v || !awake(*v, now())) return QByteArray();
    const QByteArray ok = line(sim_.options_locked().set_reply);
    // This test must come before the NSER prefix test, which would otherwise take "?" as the new
    // number.
    if (inner == "NSER?") return line(v->number);
    if (inner.startsWith("NSER") && inner.size() > 4) {
        v->number = inner.mid(4);
        // The target is held by number, so it has to follow the renaming or the next relayed
        // command would find no vehicle.
        relay_target_ = v->number;
        return ok;
    }
    const QByteArray mnemonic = inner.left(4);
    if (inner.size() == 5 && inner.endsWith('?')) {
        const auto it = v->image.find(mnemonic);
        if (it != v->image.end()) return line(it->second);
        return std::nullopt;  // the module defaults answer
    }
    if (inner.size() > 4 && !inner.contains('?')) {
        // The first four characters are the key and the rest is the value: "RFEN1" stores "1",
        // which "RFEN?" then returns.
        v->image[mnemonic] = inner.mid(4);
        return ok;
    }
    return std::nullopt;
}

QString Fleet::control(const QString& command) {
    const QStringList w = command.simplified().split(' ', Qt::SkipEmptyParts);
    if (w.isEmpty()) return "ERR empty";
    const QString& c = w[0];
    auto number = [&](int i) { return i < w.size() ? from_control(w[i]) : QByteArray(); };
    if (c == "add" && w.size() >= 2) {
        Fleet_Vehicle v;
        v.number = number(1);
        // An unknown field returns before add_vehicle(), so a faulty command adds nothing. The key
        // and read fields each change one bit of the default status 1: "key=0 read=1" gives 4.
        for (int i = 2; i < w.size(); ++i) {
            const QString key = w[i].section('=', 0, 0), value = w[i].section('=', 1);
            if (key == "key") v.status = static_cast<uint8_t>((v.status & ~1) | (value.toInt() ? 1 : 0));
            else if (key == "read") v.status = static_cast<uint8_t>((v.status & ~4) | (value.toInt() ? 4 : 0));
            else if (key == "range") v.in_range = value.toInt() != 0;
            else if (key == "latency") v.wake_latency_ms = value.toInt();
            else if (key == "signal") v.signal = value.toLatin1();
            else if (key == "rate") v.rate = value.toDouble();
            else return "ERR unknown field " + key;
        }
        add_vehicle(v);
        return "OK";
    }
    if (c == "rfmaster" && w.size() == 2) {
        const int pans = w[1].toInt();
        // Text that is not a number becomes 0 and is refused. The upper bound also keeps the count
        // within the int16_t that master_block() casts it to.
        if (pans < 1 || pans > 16383) return "ERR bad PAN count";
        set_rf_block(sim_, master_block(pans));
        set_repeaters(pans - 1);
        return "OK";
    }
    if (c == "rfforget" && w.size() == 1) {
        forget_rf_block(sim_);
        return "OK";
    }
    if (c == "remove" && w.size() == 2) return remove_vehicle(number(1)) ? "OK" : "ERR no vehicle";
    if (c == "range" && w.size() == 3) return set_in_range(number(1), w[2].toInt() != 0) ? "OK" : "ERR no vehicle";
    if (c == "status" && w.size() == 3) return set_status(number(1), static_cast<uint8_t>(w[2].toInt())) ? "OK" : "ERR no vehicle";
    if (c == "rfil" && w.size() == 3) {
        // The lock is taken here because the pointer from find() is written through directly; the
        // neighbouring commands lock inside the methods they call.
        std::lock_guard<std::recursive_mutex> g(sim_.mutex());
        Fleet_Vehicle* v = find(number(1));
        if (!v) return "ERR no vehicle";
        v->answers_rfil = w[2].toInt() != 0;
        return "OK";
    }
    if (c == "rfsr" && w.size() == 3) return set_answers_rfsr(number(1), w[2].toInt() != 0) ? "OK" : "ERR no vehicle";
    if (c == "repeaters" && w.size() == 2) {
        set_repeaters(w[1].toInt());
        return "OK";
    }
    // Every word other than "up" takes the repeater down.
    if (c == "repeater" && w.size() == 3) return set_repeater_up(w[1].toInt(), w[2] == "up") ? "OK" : "ERR no repeater";
    if (c == "advance" && w.size() == 2) {
        advance(w[1].toLongLong());
        return "OK";
    }
    if (c == "time") return QString::number(now());
    if (c == "readings") return QString::number(readings().size());
    if (c == "frames") return QString::number(frames().size());
    if (c == "fault" && w.size() >= 2) {
        const auto f = fault_from_name(w[1]);
        if (!f) return "ERR unknown fault";
        // An omitted AFTER or COUNT is passed as 0.
        sim_.set_fault(*f, w.size() > 2 ? w[2].toInt() : 0, w.size() > 3 ? w[3].toInt() : 0);
        return "OK";
    }
    return "ERR unknown command";
}

}  // namespace modsim
