#pragma once
// Process-wide state reset for tests: every module that owns globals registers a reset
// function once (usually through a static GlobalReset object in its .cpp).
#include <functional>

void register_global_reset(std::function<void()> fn);
void reset_globals_for_tests();

struct GlobalReset {
    explicit GlobalReset(std::function<void()> fn) { register_global_reset(std::move(fn)); }
};
