#pragma once
// A module on a pseudo-terminal with every simulator handler, the configuration window's serial
// control opened on it and handed to the transport, and helpers to read the frames the module
// received and its parameter store.
#include "config/config_image.h"
#include "link/command_catalogue.h"
#include "module_sim/param_store.h"
#include "module_sim/sim_runner.h"
#include "support/connected_module.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace transfer_test {


class Module_Link {
public:
    explicit Module_Link(modsim::Options options = testenv::fast_sim_options());
    ~Module_Link();

    modsim::Simulator& sim() { return run_.sim(); }
    bool ok() const { return ok_; }
    // The frames the module received since the last clear.
    QStringList Frames();
    void Clear() { run_.sim().clear_frames(); }
    // Runs f(store) under the simulator's lock.
    template <class F>
    auto With_Store(F&& f) {
        return run_.sim().with_lock([&] { return f(*modsim::param_store(run_.sim())); });
    }
    QStringList Rejected();

private:
    modsim::SimRunner run_;
    bool ok_ = false;
};

// A configuration image whose every sent field holds a value of its own, none of them the
// default: sample values generated row by row from the command catalogue (distinct per relay
// and output, so values kept once by the module differ in the image), a vehicle number with
// blanks around it, an installation date and time, a radio address.
Config_Image Sample_Image();

// Text of the fields where two images differ (catalogue rows, then the text fields).
QString Differences(const Config_Image& a, const Config_Image& b);

// Pairs of consecutive frames the module received that break one answer per frame at reply
// latency `latency_ms`: the second went out before the first one's reply could have come
// although that reply could be taken for its own; or, the first left unanswered (from 1½
// time-outs on), the second waited for a late reply it could not have taken (but for the board
// test, which waits for a quiet line on purpose).
QStringList Misplaced(const std::vector<modsim::FrameRecord>& frames, double latency_ms);

// What a plan of the catalogue sends, so that the sequences and the bar values follow the rows
// instead of counting them by hand (a parameter added moves them with it): the commands it sends
// (a value carried by two commands counting two on an upload), and the progress steps counted
// before the first step of the row whose query (or, on an upload, set) mnemonic is `mnemonic`.
int Commands(command_catalogue::Block b, command_catalogue::Direction d, int from = 1, int to = 127);
int Steps_Before(command_catalogue::Block b, command_catalogue::Direction d, const char* mnemonic, int from = 1,
                 int to = 127);
// The frames a whole-image download or upload sends over a clean link, from the plans: every
// block's commands (each relay's and each output's blocks), the board test the RF block begins
// with and, on an upload, the wake-ups the blocks that wake the module begin with (the start
// block two, each relay's one).
int Whole_Image_Frames(command_catalogue::Direction d);
// `part` appears in `whole` in its order (other frames between its frames allowed); the first
// frame of `part` not found in order otherwise.
QString Missing_In_Order(const QStringList& part, const QStringList& whole);

}  // namespace transfer_test
