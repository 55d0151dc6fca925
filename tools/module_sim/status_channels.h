#pragma once
// The module's live status channels: "DISP?0" to "DISP?16" answer one decimal number each
// (high word x 65536 + low word where a channel holds two words). Left alone the values move
// with the simulator's clock, as a running module's do: inputs and relays blink, temperatures
// and the battery drift, the engine speed wanders around idle, the counters and the state timer
// count up. Tests may pin any channel to a fixed value or reply text.
//
// "EIDL6" resets counter 6 (channel 15), which reads 4294967295 ("not running") until then when
// Model::counter6_unset is set. "WKUP" restarts the state timer (channel 9): the module wakes
// into a new state.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace modsim {

class Simulator;

class StatusChannels {
public:
    // What the moving values centre on.
    struct Model {
        int outside_count = 909;      // sensor 0 count (20 degrees C with no offset)
        int inside_count = 915;       // sensor 1 count
        int battery_count = 678;      // 12.6 V with a voltage factor of 53.8
        int battery2_count = 0;
        int idle_period_us = 85714;   // 700 RPM with an RPM factor of 1
        std::array<int, 4> analog_counts{100, 200, 300, 400};
        uint32_t state_low = 0x0005;  // state bits: stop signal, running
        uint32_t state_high = 0;      // error and signal bits
        bool counter6_unset = false;  // channel 15 answers 4294967295 until "EIDL6"
        bool moving = true;           // false: every channel holds its centre value
    };

    // The value a channel answers at `elapsed_ms` since the simulator started (pins included).
    uint32_t value(int channel, int64_t elapsed_ms) const;
    // The reply bytes (text + CR) to "DISP?<channel>".
    QByteArray reply(int channel, int64_t elapsed_ms) const;

    // Fixes a channel's value, or its exact reply text (which may be empty or not a number).
    void pin(int channel, uint32_t value);
    void pin_text(int channel, const QByteArray& text);
    void unpin(int channel);

    Model& model() { return model_; }
    // The state timer counts from `elapsed_ms` (negative: it has run longer than the simulator).
    void restart_state_timer(int64_t elapsed_ms) { state_zero_ms_ = elapsed_ms; }
    int counter6_resets() const { return counter6_resets_; }
    std::array<int, 17> queries() const { return queries_; }  // "DISP?n" received, per channel

    // Called by the handler (under the simulator's lock).
    std::optional<QByteArray> handle(const QByteArray& frame, int64_t elapsed_ms);

private:
    Model model_;
    std::map<int, uint32_t> pinned_;
    std::map<int, QByteArray> pinned_text_;
    std::array<int, 17> queries_{};
    int counter6_resets_ = 0;
    int64_t counter6_zero_ms_ = 0;
    int64_t state_zero_ms_ = 0;
};

// Installs the "DISP?" and "EIDL6" handler on the simulator.
void install_status_channels(Simulator& sim);
// The status channels installed on `sim` (nullptr when none). Use under sim.with_lock().
StatusChannels* status_channels(Simulator& sim);

}  // namespace modsim
