#include "shell/modTime.h"

#include "platform/link_time.h"
#include "platform/clock.h"
#include "platform/runtime/vb.h"

namespace modTime {

int64_t Tick_Count() { return kclock::tick_count(); }

void Wait_Milliseconds(int64_t ms) {
    const link_time::Scope waiting;  // a pause is no work of the caller's
    // A wait of 0 (or less) returns before any turn of the window loop.
    if (ms <= 0) return;
    kclock::wait_ms(ms);
}

int64_t Elapsed_Milliseconds(int64_t start) { return Tick_Count() - start; }

QString Time_Stamp_Text() {
    const vb::DateTime now = vb::Now();
    return QStringLiteral("%1:%2:%3.%4")
        .arg(now.hour, 2, 10, QLatin1Char('0'))
        .arg(now.minute, 2, 10, QLatin1Char('0'))
        .arg(now.second, 2, 10, QLatin1Char('0'))
        .arg(now.msec, 3, 10, QLatin1Char('0'));
}

}  // namespace modTime
