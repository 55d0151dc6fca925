/*
 * Answers version, mode and wake-up commands out of the simulator's Options. One handler does it
 * all: a query reports the current value, a set command overwrites it for later queries, and an
 * unknown frame gives nullopt so that handlers added afterwards get their turn.
 */
#include "module_sim/link_handlers.h"

#include "module_sim/module_sim.h"
#include "module_sim/status_channels.h"

namespace modsim {

namespace {

// "MNEM" followed by a whole number (optionally signed); false for anything else.
bool set_value(const QByteArray& frame, const QByteArray& mnemonic, long& value) {
    // A bare mnemonic has no number to read. "VLIR11000" yields 11000, while "VLIR?" fails in
    // toLong.
    if (!frame.startsWith(mnemonic) || frame.size() == mnemonic.size()) return false;
    bool ok = false;
    value = frame.mid(mnemonic.size()).toLong(&ok);
    return ok;
}

}  // namespace

void install_link_handlers(Simulator& sim) {
    sim.add_handler([&sim](const QByteArray& frame) -> std::optional<QByteArray> {
        Options& o = sim.options_locked();  // handlers run with the lock held
        // With an empty set_reply the command still takes effect and counts as handled, but
        // nothing is sent back.
        const QByteArray ok = o.set_reply.isEmpty() ? QByteArray() : line(o.set_reply);
        if (frame == "OVER?") return line(QByteArray::number(o.over));
        if (frame == "VLIR?") return line(QByteArray::number(static_cast<qlonglong>(o.vlir)));
        if (frame == "WKUP") {
            if (StatusChannels* channels = status_channels(sim)) channels->restart_state_timer(sim.elapsed_ms());
            return ok;
        }
        struct Mode {
            const char* mnemonic;
            int* value;
        };
        const Mode modes[] = {{"ARTC", &o.artc}, {"STFO", &o.stfo}, {"FORT", &o.fort}};
        for (const Mode& m : modes) {
            if (frame == QByteArray(m.mnemonic) + '?') return line(QByteArray::number(*m.value));
            long v = 0;
            if (set_value(frame, m.mnemonic, v)) {
                *m.value = static_cast<int>(v);
                return ok;
            }
        }
        long v = 0;
        if (set_value(frame, "VLIR", v)) {
            o.vlir = v;
            return ok;
        }
        return std::nullopt;
    });
}

}  // namespace modsim
