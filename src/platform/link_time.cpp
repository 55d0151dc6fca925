/*
 * Adds up steady-clock time from the opening of an outermost scope to its closing.
 */
#include "platform/link_time.h"

#include <chrono>

namespace link_time {

namespace {

int depth = 0;
int64_t total_ns = 0;

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int64_t total_us() { return total_ns / 1000; }

Scope::Scope() {
    if (depth++ == 0) start_ns_ = now_ns();
}

Scope::~Scope() {
    --depth;
    // Inner scopes still hold -1 here and add nothing.
    if (start_ns_ >= 0) total_ns += now_ns() - start_ns_;
}

}  // namespace link_time
