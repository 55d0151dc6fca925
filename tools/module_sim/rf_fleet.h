#pragma once
// The RF master radio with a fleet behind it, served by the module simulator.
//
//   RFRW1        wakes every vehicle in range (each after its own wake latency); starts a new
//                listing round when the last one ended in silence or when it directly follows
//                another wake-up (a scan's wake phase: a scan stopped mid-round and started again
//                lists every vehicle again); no reply.
//   RFLS0/RFLS1  the next awake vehicle not yet listed in this round, "number status"; silence
//                once every awake vehicle has been listed.
//   RFSR<n>      "n status" when vehicle n is awake, in range and answers it; silence otherwise.
//                The vehicle that answers becomes the target of relayed "RFTX" commands.
//   RFIL<n>      "n yyyymmddhhmmss version c0 c1 c2 c3 c4" (counters in seconds, growing with
//                fleet time); clears the vehicle's read-request bit; every answer is recorded.
//   RFGS<n>      the vehicle's signal strength (text as configured, so tests can send "300").
//   RFPS<r>      repeater r's signal strength when it is up.
//   RFDT         the numbers of the repeaters that are up, blank-separated; silence when none.
//   RFPC<r>      "r" when repeater r is up.
//   RFTX<cmd>    relayed to the target vehicle when it is awake: "XXXX?" queries answer from the
//                vehicle's own image when it holds the value, else from the module defaults;
//                set commands store into the vehicle's image; "NSER<new>" renumbers the vehicle.
//
// Vehicles stay awake for awake_ms of fleet time after they woke. Fleet time is milliseconds from
// a clock that tests may replace (so weeks of fleet time pass in a test), plus what advance()
// added. Every frame is logged with its fleet time.
//
// The control channel (control()) takes one text command and returns one text answer, so a test
// or a script driving the program (stdin with --fleet) can change the fleet, inject faults and
// advance time:
//   add NUMBER [key=0|1] [read=0|1] [range=0|1] [latency=MS] [signal=TEXT] [rate=X]
//   remove NUMBER | range NUMBER 0|1 | status NUMBER BYTE | rfil NUMBER 0|1 | rfsr NUMBER 0|1
//   repeaters COUNT | repeater R up|down | advance MS | time | readings | frames
//   rfmaster PANS (the module becomes the RF master of PANS PANs, PANS - 1 repeaters up)
//   rfforget (the module's RF settings back to its defaults)
//   fault none|no-reply|garbled|disconnect [AFTER [COUNT]]
// Answers: "OK", a value, or "ERR <reason>". Vehicle numbers may hold inner blanks; in the
// control channel write them with "_" for a blank ("BUS_12").
#include "module_sim/module_sim.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <vector>

namespace modsim {

struct Fleet_Vehicle {
    QByteArray number;
    uint8_t status = 1;           // bit 0 key on, bit 2 asks for a reading
    bool in_range = true;
    bool answers_rfil = true;
    bool answers_rfsr = true;     // false: listed, but silent to its status request
    int wake_latency_ms = 150;
    int awake_ms = 120000;
    QByteArray signal = "200";
    QByteArray install_date = "20190412083000";
    QByteArray version = "2.5";
    std::array<double, 5> base{};   // counters at creation, seconds
    double rate = 1.0;              // seconds of "total" counter per fleet second
    // Filled by the fleet.
    int64_t created_ms = 0;
    int64_t awake_from = -1, awake_until = -1;
    std::map<QByteArray, QByteArray> image;  // relayed set values by mnemonic
};

struct Fleet_Reading {
    int64_t ms;                 // fleet time of the answer
    QByteArray vehicle;
    std::array<long long, 5> counters;
};

struct Fleet_Frame {
    int64_t ms;
    QByteArray frame;
};

class Fleet {
public:
    // Installs the RF handlers on the simulator (before or after it started).
    explicit Fleet(Simulator& sim);

    // Fleet time: clock() + advanced. The default clock is real milliseconds since creation.
    void set_clock(std::function<int64_t()> clock);
    int64_t now() const;
    void advance(int64_t ms);

    void add_vehicle(Fleet_Vehicle v);
    bool remove_vehicle(const QByteArray& number);
    bool set_in_range(const QByteArray& number, bool in_range);
    bool set_status(const QByteArray& number, uint8_t status);
    bool set_answers_rfsr(const QByteArray& number, bool answers);
    void set_repeaters(int count);           // repeaters 1..count, all up
    bool set_repeater_up(int repeater, bool up);
    std::vector<Fleet_Vehicle> vehicles() const;
    // The counters a vehicle would report now.
    std::array<long long, 5> counters_of(const QByteArray& number) const;

    std::vector<Fleet_Reading> readings() const;
    std::vector<Fleet_Frame> frames() const;
    void clear_frames();

    QString control(const QString& command);

private:
    std::optional<QByteArray> on_frame(const QByteArray& frame);
    std::optional<QByteArray> on_relayed(const QByteArray& inner);
    Fleet_Vehicle* find(const QByteArray& number);
    bool awake(const Fleet_Vehicle& v, int64_t now) const;
    std::array<long long, 5> counters(const Fleet_Vehicle& v, int64_t now) const;

    Simulator& sim_;
    std::function<int64_t()> clock_;
    std::atomic<int64_t> advanced_{0};
    int64_t start_real_ms_ = 0;
    std::vector<Fleet_Vehicle> vehicles_;
    std::vector<bool> repeaters_up_;
    std::vector<QByteArray> listed_;  // vehicles listed in the current round
    bool round_exhausted_ = true;     // the round answered silence
    bool last_was_wake_ = false;      // the previous fleet frame was a wake-up
    QByteArray relay_target_;
    std::vector<Fleet_Reading> readings_;
    std::vector<Fleet_Frame> frames_;
};

}  // namespace modsim
