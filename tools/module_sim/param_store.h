#pragma once
// The module's parameter store: every parameter of the command catalogue, the installation
// date, the five idle counters (and counter 6) as the module keeps them, answering queries and
// set commands with the module's grammar:
//   - queries "MNEM?", "MNEM?" & index, "AVL" & d & "?" & k (RIHT answers one value for any d);
//   - set frames: a four-character prefix (mnemonic, or stem and digit(s): "CON1", "AV21",
//     "TOS0") and the value at once; packed values index * 256 + byte; "SPDL" as two bytes;
//   - "EIDL1" to "EIDL5" reset one idle counter, "IDLT" & (n * 256 + byte) stages byte n (0 to
//     19, low byte first per counter) and "RIDL" applies the staged bytes; "DISP?3" to "DISP?7"
//     read a counter once it has been reset or written (or set by a test): until then the live
//     status channels (when installed after the store) answer with a running module's values.
// It rejects (answers the simulator's unknown reply, "ERRO") a frame of a known mnemonic with a
// malformed or out-of-range index or value, and a set command within the wake-up time after
// "WKUP". Values the module keeps once (RIHT, the idle block's unindexed inputs, ALBE, ALVB)
// are one value. Accepted set commands get the simulator's set reply ("OK").
//
// All calls on a store that is installed in a running simulator must hold the simulator's lock
// (Simulator::with_lock).
#include "config/config_image.h"
#include "link/command_catalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace modsim {

class Simulator;

class ParamStore {
public:
    // Seeded from the default configuration image.
    ParamStore();

    // Reply text (without CR) to a frame, std::nullopt when the frame is none of the store's
    // commands. ok_reply/reject_reply are the texts for accepted and refused commands; now_ms
    // the simulator's clock.
    std::optional<QByteArray> answer(const QByteArray& frame, const QByteArray& ok_reply,
                                     const QByteArray& reject_reply, int64_t now_ms);

    // Every value as the module would hold it after receiving this image (values kept once are
    // taken from relay 1 / OUT1). Fields the image cannot express leave the store unchanged.
    void load(const Config_Image& image);
    // The value the module holds for (slot, sub) of a catalogue row: one byte of a packed row,
    // the whole value of a "SPDL" output, the one value of a shared row.
    long long value(const command_catalogue::Row& row, int slot = 0, int sub = 0) const;
    void set_value(const command_catalogue::Row& row, int slot, int sub, long long v);
    QString vehicle_number() const { return vehicle_number_; }

    // Idle counters 1 to 5 (k = 0 to 4). A counter the store holds is answered by "DISP?"
    // k + 3; one it does not hold yet is left to the status channels.
    uint32_t counter(int k) const { return counters_.at(static_cast<size_t>(k)); }
    bool holds_counter(int k) const { return held_.at(static_cast<size_t>(k)); }
    void set_counter(int k, uint32_t v) {
        counters_.at(static_cast<size_t>(k)) = v;
        held_.at(static_cast<size_t>(k)) = true;
    }
    // The module counts: counter k goes up by `seconds` (from 0 when the store did not hold it
    // yet; wrapping at 2^32 as the module's does). counted(k) is every second counted so,
    // whatever resets and writes came between: what an exact record of the counter must sum to.
    void count(int k, uint32_t seconds) {
        const auto i = static_cast<size_t>(k);
        counters_.at(i) = (held_.at(i) ? counters_.at(i) : 0u) + seconds;
        held_.at(i) = true;
        counted_.at(i) += seconds;
    }
    uint64_t counted(int k) const { return counted_.at(static_cast<size_t>(k)); }

    // Frames refused so far (their text), and the wake-up time in ms during which set commands
    // after "WKUP" are refused (default 150; 0 = never).
    QStringList rejected() const { return rejected_; }
    void clear_rejected() { rejected_.clear(); }
    void set_wake_time_ms(int ms) { wake_ms_ = ms; }
    // Called for every "WKUP" the simulator receives.
    void note_wake_up(int64_t now_ms) { last_wake_ms_ = now_ms; }

private:
    struct Target {
        const command_catalogue::Row* row = nullptr;
        int position = 0;  // value position for queries of indexed rows
    };
    enum class Outcome { Reply, Refused, Not_Mine };
    Outcome answer_query(const QByteArray& frame, QByteArray& reply) const;
    Outcome answer_set(const QByteArray& frame, int64_t now_ms);
    Outcome answer_counters(const QByteArray& frame, QByteArray& reply);
    std::vector<long long>& values_of(const command_catalogue::Row* row);
    const std::vector<long long>* values_of(const command_catalogue::Row* row) const;

    std::map<QByteArray, Target> queries_;       // exact query text -> value
    std::map<QByteArray, bool> query_mnemonics_; // text before "?" of every query
    std::map<QByteArray, const command_catalogue::Row*> set_prefixes_;  // 4-char prefix
    std::map<QByteArray, Target> set_targets_;   // prefix -> value position (digit forms)
    std::map<const command_catalogue::Row*, std::vector<long long>> values_;
    QString vehicle_number_;
    std::array<uint32_t, 5> counters_{};
    std::array<bool, 5> held_{};
    std::array<uint64_t, 5> counted_{};
    std::array<int, 20> staged_bytes_{};  // -1: not written since the last "RIDL"
    QStringList rejected_;
    int wake_ms_ = 150;
    int64_t last_wake_ms_ = -1000000;
};

// Adds the parameter store to a simulator (its answers after the handlers added before it).
void install_param_store(Simulator& sim);
// The store installed in a simulator, or null. Use it under the simulator's lock.
ParamStore* param_store(Simulator& sim);

}  // namespace modsim
