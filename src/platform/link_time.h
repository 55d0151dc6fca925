#pragma once
// Wall time the program has spent on the module link: sending frames, waiting for replies and
// the pauses of the protocol. Measured by the outermost Scope only (a reply wait inside a send
// counts once), so that a caller can tell its own work from the link's:
//     const int64_t link0 = link_time::total_us();  ...  own = wall - (link_time::total_us() - link0)
#include <cstdint>

namespace link_time {

// Microseconds spent inside outermost Scopes since the program started.
int64_t total_us();

class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    int64_t start_ns_ = -1;  // -1: an inner scope, not measured
};

}  // namespace link_time
