/*
 * Answers "DISP?" queries with numbers computed on demand from the elapsed time and the model, so
 * no timer or background update is needed. A query passes from the installed handler through
 * handle() and reply() to value(), and a pin found on the way replaces the computed result. The
 * handler closure owns the state; a mutex-guarded registry keyed by simulator address holds weak
 * references so that tests can reach the same object.
 */
#include "module_sim/status_channels.h"

#include "module_sim/module_sim.h"

#include <cmath>
#include <mutex>

namespace modsim {

namespace {

// A triangle wave between -amplitude and +amplitude with the given period.
int wobble(int64_t ms, int64_t period_ms, int amplitude) {
    if (amplitude == 0 || period_ms <= 0) return 0;
    const int64_t phase = ms % period_ms;
    const double x = double(phase) / double(period_ms);  // 0..1
    // Starts at the bottom, not the centre: with period 20000 and amplitude 6, 0 ms gives -6, 5000
    // ms gives 0 and 10000 ms gives +6.
    const double tri = x < 0.5 ? (4.0 * x - 1.0) : (3.0 - 4.0 * x);
    return int(std::lround(tri * amplitude));
}

// The masks keep a negative or oversized low word from spilling into the high one; words(1, 5) is
// 65541.
uint32_t words(uint32_t high, uint32_t low) { return (high & 0xFFFFu) << 16 | (low & 0xFFFFu); }

std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}
std::map<Simulator*, std::weak_ptr<StatusChannels>>& registry() {
    static std::map<Simulator*, std::weak_ptr<StatusChannels>> r;
    return r;
}

}  // namespace

uint32_t StatusChannels::value(int channel, int64_t ms) const {
    if (auto it = pinned_.find(channel); it != pinned_.end()) return it->second;
    const Model& m = model_;
    // Freezing t at 0 also freezes everything derived from seconds.
    const int64_t t = m.moving ? ms : 0;
    const auto w = [&](int64_t period, int amp) { return m.moving ? wobble(ms, period, amp) : 0; };
    const uint32_t seconds = uint32_t(t / 1000);
    switch (channel) {
        case 0: {
            // Input 0 blinks every 2 s; relay 0 is on, relay 1 follows input 0.
            const uint32_t blink = (seconds / 2) % 2;
            // At 2 s blink is 1, giving words(3, 5) = 196613.
            return words(0x0001u | (blink << 1), blink | 0x0004u);
        }
        case 1:
            return words(uint32_t(m.outside_count + w(20000, 6)), uint32_t(m.inside_count + w(30000, 3)));
        case 2:
            return uint32_t(std::max(0, m.idle_period_us + w(4000, 2000)));
        case 3: case 4: case 5: case 6: case 7:
            return uint32_t(3600 * (channel - 2)) + seconds;  // idle counters, seconds
        case 8:
            return words(uint32_t(m.battery2_count), uint32_t(m.battery_count + w(10000, 4)));
        case 9:
            // A start time in the future clamps to 0; 16384 ms after the start reads 1000.
            return uint32_t(std::max<int64_t>(0, t - (m.moving ? state_zero_ms_ : 0)) / 16.384);  // 16.384 ms ticks
        case 10:
            return words(uint32_t(m.analog_counts[1]), uint32_t(m.analog_counts[0] + w(8000, 2)));
        case 11:
            return words(uint32_t(m.analog_counts[3]), uint32_t(m.analog_counts[2]));
        case 12:
            // 125 s gives high 5, low 2.
            return words(seconds % 60, (seconds / 60) % 65536);  // high seconds, low minutes
        case 13:
            return words(m.state_high, m.state_low);
        case 14:
            return (seconds / 3) % 4;
        case 15:
            if (m.counter6_unset) return 4294967295u;
            return uint32_t((ms - counter6_zero_ms_) / 1000);
        case 16:
            return ((seconds / 5) % 2) << 2;  // brake output blinks
        default:
            return 0;
    }
}

QByteArray StatusChannels::reply(int channel, int64_t ms) const {
    // Text pins are looked up here only, so value() does not see them.
    if (auto it = pinned_text_.find(channel); it != pinned_text_.end()) return line(it->second);
    return line(QByteArray::number(qulonglong(value(channel, ms))));
}

void StatusChannels::pin(int channel, uint32_t v) {
    // Text wins in reply(), so a leftover text pin would hide the new number.
    pinned_text_.erase(channel);
    pinned_[channel] = v;
}

void StatusChannels::pin_text(int channel, const QByteArray& text) {
    pinned_.erase(channel);
    pinned_text_[channel] = text;
}

void StatusChannels::unpin(int channel) {
    pinned_.erase(channel);
    pinned_text_.erase(channel);
}

std::optional<QByteArray> StatusChannels::handle(const QByteArray& frame, int64_t ms) {
    if (frame.startsWith("DISP?")) {
        bool ok = false;
        const int channel = frame.mid(5).toInt(&ok);
        // The range check must precede the index into the 17-element queries_.
        if (!ok || channel < 0 || channel > 16) return std::nullopt;
        ++queries_[size_t(channel)];
        return reply(channel, ms);
    }
    if (frame == "EIDL6") {
        model_.counter6_unset = false;
        counter6_zero_ms_ = ms;
        ++counter6_resets_;
        return line("OK");
    }
    return std::nullopt;
}

void install_status_channels(Simulator& sim) {
    auto state = std::make_shared<StatusChannels>();
    {
        std::lock_guard<std::mutex> g(registry_mutex());
        // Installing again on the same simulator replaces the entry.
        registry()[&sim] = state;
    }
    sim.add_handler([&sim, state](const QByteArray& frame) -> std::optional<QByteArray> {
        return state->handle(frame, sim.elapsed_ms());
    });
}

StatusChannels* status_channels(Simulator& sim) {
    std::lock_guard<std::mutex> g(registry_mutex());
    auto it = registry().find(&sim);
    if (it == registry().end()) return nullptr;
    // The temporary shared_ptr ends with this statement, so the raw pointer stays valid only while
    // the handler keeps the state alive; an expired entry yields nullptr.
    return it->second.lock().get();
}

}  // namespace modsim
