/*
 * Keeps reset callbacks in a function-local static, so modules can register during static
 * initialisation in any order.
 */
#include "platform/globals.h"
#include <vector>

static std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}

void register_global_reset(std::function<void()> fn) { resets().push_back(std::move(fn)); }

void reset_globals_for_tests() {
    for (auto& fn : resets()) fn();
}
