#pragma once
// One exchange at a time, judged on the simulator's frame log: no frame reached the module while
// the module's answer to the frame before it was owed. A frame whose reply began within its reply
// time-out (as the program counts it from its write) is owed that reply whole before the next
// frame arrives; a frame whose reply came later than that, or that got none, owes nothing (the
// program gave up on it). Two frames the simulator read from the port together cannot be judged
// (its thread was kept from running; either may have been written long before).
#include "link/clsCommunicationProcess.h"
#include "module_sim/module_sim.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace testenv {

// The frames that came while the answer to the frame before them was owed, each described with
// that frame and the times; empty when none.
inline QStringList Frames_Sent_While_Owed(const std::vector<modsim::FrameRecord>& frames) {
    QStringList found;
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        const modsim::FrameRecord& f = frames[i];
        const modsim::FrameRecord& g = frames[i + 1];
        if (f.reply_start_ms < 0 || f.reply_end_ms < 0) continue;
        // Read together (the simulator's thread kept from running meanwhile): when the program
        // wrote the second one cannot be told from here.
        if (g.read == f.read) continue;
        // A simulator started afresh (a port unplugged and plugged in again) counts from 0 again.
        if (g.ms < f.ms) continue;
        // The frame's own bytes took this long on the line before it counted as received: the
        // program's time-out began before f.ms by that much (and a millisecond of rounding).
        const double on_line_ms = (f.frame.size() + 1) * 10.0 / 57600.0 * 1000.0 + 1.0;
        const double timeout = clsCommunicationProcess::Reply_Timeout(QString::fromLatin1(f.frame));
        if (f.reply_start_ms - static_cast<double>(f.ms) > timeout - on_line_ms) continue;  // late: given up
        if (static_cast<double>(g.ms) + 1.0 >= f.reply_end_ms) continue;
        found << QStringLiteral("%1 at %2 ms while %3 (at %4 ms) was owed its reply, which ended at %5 ms")
                     .arg(QString::fromLatin1(g.frame))
                     .arg(g.ms)
                     .arg(QString::fromLatin1(f.frame))
                     .arg(f.ms)
                     .arg(f.reply_end_ms, 0, 'f', 1);
    }
    return found;
}

}  // namespace testenv
